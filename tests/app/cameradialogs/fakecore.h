/*
 * Takes the place of the camera module behind a window under test. A test fills the records with
 * add(), lets the window work, and then compares the list of calls, where each request is one
 * entry such as "open A". Requests leave the records as they are, so a camera's state changes only
 * when the test edits a record or sends a report itself.
 */
#pragma once

#include "interfaces/icorectrl.h"

#include <utility>

/// A camera module that notes what it is asked to do and reports nothing by itself.
class FakeCore : public ICoreCtrl
{
public:
    QMap<QString, CameraOption> cameras;
    // Listed by cameraKeys() after the others, though cameraOption() finds nothing under them.
    QStringList keysWithoutRecord;
    QStringList calls;
    // Whatever setStatusCallback() was given last; a test calls it to play a status report, from
    // another thread if it likes.
    CameraStatusCallback report;

    // Returns the record itself, so that a test can go on to set fields, as in add("A").exposure =
    // -5.
    CameraOption& add(const QString& key)
    {
        CameraOption& camera = cameras[key];
        camera.serial = key;
        camera.showName = "Name of " + key;
        return camera;
    }

    QStringList cameraKeys() override { return cameras.keys() + keysWithoutRecord; }

    QMap<QString, QString> cameraNameMap() override
    {
        QMap<QString, QString> names;
        for (const CameraOption& camera : qAsConst(cameras))
            names.insert(camera.serial, camera.showName);
        return names;
    }

    bool cameraOption(const QString& key, CameraOption* out) override
    {
        *out = cameras.value(key);
        // An unknown key gives false together with a default record, so nothing of an earlier
        // camera stays in the caller's variable.
        return cameras.contains(key);
    }

    void softTrigger(const QStringList& keys) override { note("trigger", keys.join(',')); }
    void openCamera(const QString& key) override { note("open", key); }
    void closeCamera(const QString& key) override { note("close", key); }
    void startCamera(const QString& key) override { note("start", key); }
    void stopCamera(const QString& key) override { note("stop", key); }
    QString refusalReason(const QString& key) override { return "reason for " + key; }
    void removeCamera(const QString& key) override { note("remove", key); }
    bool addCamera(const QString& serial, const CameraOption&) override { return note("add", serial); }
    void endCameraSetting(const QString& key, bool keep) override { note(keep ? "keep" : "drop", key); }
    // The value is noted, as in "gain A 12", and left unchanged although it comes by reference.
    void setGain(const QString& key, qint32& gain) override { note("gain", key, gain); }
    void setExposure(const QString& key, qint32& exposure) override { note("exposure", key, exposure); }
    bool saveCameraConfig() override { return note("save", "all"); }

    void setStatusCallback(CameraStatusCallback callback) override { report = std::move(callback); }
    void setQueryCallback(CoreQueryCallback) override {}
    void setImageCallback(CameraImageCallback) override {}
    void setParamCallback(CameraParamCallback) override {}
    void initialize() override {}
    void uninitialize() override {}

private:
    bool note(const QString& operation, const QString& argument)
    {
        calls += operation + ' ' + argument;
        // Makes addCamera() and saveCameraConfig() succeed; failing saves are tested with the real
        // module.
        return true;
    }

    void note(const QString& operation, const QString& key, qint32 value)
    {
        note(operation, key + ' ' + QString::number(value));
    }
};
