#pragma once

#include "cameraoption.h"
#include "vqbase/dvbdefine.h"

#include <QImage>
#include <QStringList>
#include <QVariantMap>

#include <functional>

using CoreQueryCallback = std::function<QVariant(int query)>;
using CameraImageCallback = std::function<void(const QString& key, QImage image)>;
using CameraParamCallback = std::function<void(const QString& key, const QVariantMap& params)>;
using CameraStatusCallback = std::function<void(const QString& key, emVqCameraStatus status, bool ok)>;

/// The camera-control module "dvCoreCtrl", as its function Lib_CoreCtrl_Init returns it.
/// A camera's key is its serial number. All operations are called on the GUI thread; the module may run the
/// callbacks on threads of its own, until uninitialize() returns.
class ICoreCtrl
{
public:
    virtual ~ICoreCtrl() = default;

    virtual QStringList cameraKeys() = 0;
    /// Each camera's image arrives later through the image callback.
    virtual void softTrigger(const QStringList& keys) = 0;
    /// Key to display name.
    virtual QMap<QString, QString> cameraNameMap() = 0;
    /// Returns whether the record was filled.
    virtual bool cameraOption(const QString& key, CameraOption* out) = 0;

    // These four ask for a change; the status callback reports what became of it.
    virtual void openCamera(const QString& key) = 0;
    virtual void closeCamera(const QString& key) = 0;
    virtual void startCamera(const QString& key) = 0;
    virtual void stopCamera(const QString& key) = 0;
    /// Why the latest of those requests for the camera was refused, in the operator's language; empty when it
    /// was not.
    virtual QString refusalReason(const QString& key) = 0;

    virtual void removeCamera(const QString& key) = 0;
    /// Returns false when the camera is refused, as for an empty serial or one that is in use.
    virtual bool addCamera(const QString& serial, const CameraOption& option) = 0;
    /// The operator has finished adjusting the camera; with keep, its settings are to last.
    virtual void endCameraSetting(const QString& key, bool keep) = 0;
    virtual void setGain(const QString& key, qint32& gain) = 0;
    virtual void setExposure(const QString& key, qint32& exposure) = 0;
    /// Returns whether the configuration was stored.
    virtual bool saveCameraConfig() = 0;

    virtual void setQueryCallback(CoreQueryCallback callback) = 0;
    virtual void setImageCallback(CameraImageCallback callback) = 0;
    virtual void setParamCallback(CameraParamCallback callback) = 0;
    virtual void setStatusCallback(CameraStatusCallback callback) = 0;

    /// Called once, right after the init function.
    virtual void initialize() = 0;
    /// Called once, before the destructor.
    virtual void uninitialize() = 0;
};
