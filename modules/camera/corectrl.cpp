#include "corectrl.h"

#include "vqbase/stationfolder.h"

#include <QDir>

namespace {

constexpr char kUnknownCamera[] = "there is no such camera";

QString imageFolderOf(const CameraOption& option)
{
    return option.folder.isEmpty() ? QString() : QDir(stationPath({})).absoluteFilePath(option.folder);
}

void warn(const QString& key, const QString& what, const char* reason)
{
    qWarning("Camera \"%s\" is not %s: %s", qUtf8Printable(key), qUtf8Printable(what), reason);
}

} // namespace

QStringList CoreCtrl::cameraKeys()
{
    return m_list.serials();
}

void CoreCtrl::softTrigger(const QStringList& keys)
{
    for (const QString& key : keys) {
        const Camera* camera = find(key);
        if (camera && camera->status == CameraRunning)
            camera->device->trigger();
        else
            warn(key, "triggered", camera ? "it is not running" : kUnknownCamera);
    }
}

QMap<QString, QString> CoreCtrl::cameraNameMap()
{
    QMap<QString, QString> names;
    for (const QString& key : m_list.serials())
        names.insert(key, m_list.option(key).value_or(CameraOption()).showName);
    return names;
}

bool CoreCtrl::cameraOption(const QString& key, CameraOption* out)
{
    const Camera* camera = find(key);
    const auto stored = m_list.option(key);
    if (!camera || !stored || !out)
        return false;
    *out = *stored;
    out->status = camera->status;
    if (camera->device)
        camera->device->describe(*out);
    return true;
}

void CoreCtrl::openCamera(const QString& key)
{
    Camera* camera = find(key);
    const auto option = m_list.option(key);
    if (!camera || !option)
        return refuse(key, CameraOpened, kUnknownCamera);
    if (option->type != CameraTypeVirtual)
        return refuse(key, CameraOpened, "only virtual cameras (type 100) can be driven");
    if (camera->device)
        return enter(key, camera->status);

    try {
        camera->device = std::make_unique<VirtualCamera>(
            imageFolderOf(*option), [this, key](const QImage& image) { deliver(key, image); });
    } catch (const std::exception& error) {
        return refuse(key, CameraOpened, error.what());
    }
    enter(key, CameraOpened);
}

void CoreCtrl::closeCamera(const QString& key)
{
    Camera* camera = find(key);
    if (!camera)
        return refuse(key, CameraClosed, kUnknownCamera);
    camera->device.reset();
    enter(key, CameraClosed);
}

void CoreCtrl::startCamera(const QString& key)
{
    enterIfOpen(key, CameraRunning);
}

void CoreCtrl::stopCamera(const QString& key)
{
    enterIfOpen(key, CameraPaused);
}

void CoreCtrl::removeCamera(const QString& key)
{
    if (m_list.remove(key))
        closeCamera(key);
    else
        warn(key, "removed", kUnknownCamera);
    followList();
}

bool CoreCtrl::addCamera(const QString& serial, const CameraOption& option)
{
    const bool added = m_list.add(serial, option);
    if (!added)
        warn(serial, "added", "its serial is empty or in use");
    followList();
    return added;
}

void CoreCtrl::endCameraSetting(const QString& key, bool keep)
{
    if (keep && find(key))
        saveCameraConfig();
}

void CoreCtrl::setGain(const QString& key, qint32& gain)
{
    if (!m_list.setGain(key, gain))
        warn(key, "adjusted", kUnknownCamera);
}

void CoreCtrl::setExposure(const QString& key, qint32& exposure)
{
    if (!m_list.setExposure(key, exposure))
        warn(key, "adjusted", kUnknownCamera);
}

bool CoreCtrl::saveCameraConfig()
{
    const bool saved = m_list.save();
    followList();
    return saved;
}

void CoreCtrl::setImageCallback(CameraImageCallback callback)
{
    const std::lock_guard lock(m_imageCallbackMutex);
    m_imageCallback = std::move(callback);
}

void CoreCtrl::setStatusCallback(CameraStatusCallback callback)
{
    m_statusCallback = std::move(callback);
}

void CoreCtrl::initialize()
{
    m_list.load();
    for (const QString& key : m_list.serials()) {
        const Camera& camera = m_cameras[key];
        openCamera(key);
        if (camera.device)
            startCamera(key);
    }
}

void CoreCtrl::uninitialize()
{
    m_cameras.clear();
    m_list = {};
}

CoreCtrl::Camera* CoreCtrl::find(const QString& key)
{
    const auto found = m_cameras.find(key);
    return found != m_cameras.end() ? &found->second : nullptr;
}

/// The list may have changed in another program: cameras that it removed close, and those that it added are
/// there to be opened.
void CoreCtrl::followList()
{
    const QStringList serials = m_list.serials();
    for (auto camera = m_cameras.begin(); camera != m_cameras.end();)
        camera = serials.contains(camera->first) ? std::next(camera) : m_cameras.erase(camera);
    for (const QString& serial : serials)
        m_cameras.try_emplace(serial);
}

/// Runs on the camera's thread.
void CoreCtrl::deliver(const QString& key, const QImage& image)
{
    std::unique_lock lock(m_imageCallbackMutex);
    const CameraImageCallback callback = m_imageCallback;
    lock.unlock();
    if (callback)
        callback(key, image);
}

void CoreCtrl::enterIfOpen(const QString& key, emVqCameraStatus status)
{
    const Camera* camera = find(key);
    if (!camera || !camera->device)
        return refuse(key, status, camera ? "it is not open" : kUnknownCamera);
    enter(key, status);
}

void CoreCtrl::enter(const QString& key, emVqCameraStatus status)
{
    m_cameras[key].status = status;
    if (m_statusCallback)
        m_statusCallback(key, status, true);
}

void CoreCtrl::refuse(const QString& key, emVqCameraStatus wanted, const char* reason)
{
    warn(key, CameraStatusNames.value(wanted).toLower(), reason);
    if (m_statusCallback)
        m_statusCallback(key, wanted, false);
}

extern "C" Q_DECL_EXPORT void* Lib_CoreCtrl_Init(void*)
{
    return static_cast<ICoreCtrl*>(new (std::nothrow) CoreCtrl);
}

extern "C" Q_DECL_EXPORT void* Lib_CoreCtrl_Free(void* coreCtrl)
{
    delete static_cast<ICoreCtrl*>(coreCtrl);
    return nullptr;
}
