#pragma once

#include "cameralist.h"
#include "interfaces/icorectrl.h"
#include "virtualcamera.h"

#include <QCoreApplication>

#include <map>
#include <memory>

/// The camera-control module. It drives virtual cameras; those of other types are listed, but do not open,
/// and neither does a virtual camera whose folder holds no image it can read.
/// Adding or removing a camera saves the list at once. A request that is refused is reported with the state
/// it asked for and ok false.
class CoreCtrl : public ICoreCtrl
{
    Q_DECLARE_TR_FUNCTIONS(CoreCtrl)

public:
    QStringList cameraKeys() override;
    void softTrigger(const QStringList& keys) override;
    QMap<QString, QString> cameraNameMap() override;
    bool cameraOption(const QString& key, CameraOption* out) override;

    void openCamera(const QString& key) override;
    void closeCamera(const QString& key) override;
    void startCamera(const QString& key) override;
    void stopCamera(const QString& key) override;
    QString refusalReason(const QString& key) override;

    void removeCamera(const QString& key) override;
    bool addCamera(const QString& serial, const CameraOption& option) override;
    void endCameraSetting(const QString& key, bool keep) override;
    void setGain(const QString& key, qint32& gain) override;
    void setExposure(const QString& key, qint32& exposure) override;
    bool saveCameraConfig() override;

    /// Virtual cameras have no queries and no parameters of their own, so these two callbacks never run.
    void setQueryCallback(CoreQueryCallback) override {}
    void setParamCallback(CameraParamCallback) override {}
    void setImageCallback(CameraImageCallback callback) override;
    void setStatusCallback(CameraStatusCallback callback) override;

    /// Reads the list, then opens and starts every camera.
    void initialize() override;
    void uninitialize() override;

private:
    struct Camera
    {
        emVqCameraStatus status = CameraInitialized;
        std::unique_ptr<VirtualCamera> device; ///< set while the camera is open
    };

    static QString whyItCannotRun(const CameraOption& option);
    static QString noSuchCamera();
    Camera* find(const QString& key);
    void followList();
    void deliver(const QString& key, const QImage& image);
    void enterIfOpen(const QString& key, emVqCameraStatus status);
    void enter(const QString& key, emVqCameraStatus status);
    void refuse(const QString& key, emVqCameraStatus wanted, const QString& reason);

    CameraList m_list;
    std::map<QString, QString> m_refusals;
    CameraStatusCallback m_statusCallback;
    std::mutex m_imageCallbackMutex;
    CameraImageCallback m_imageCallback;
    std::map<QString, Camera> m_cameras; // last, so that their threads end before the callback goes
};
