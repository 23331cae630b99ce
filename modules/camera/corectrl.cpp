/*
 * Keeps a record for each listed camera and turns requests by key into changes of state. Opening,
 * closing, starting and stopping end in enter() or refuse(), which update the record or the stored
 * reason before they tell the status callback; triggers and edits of the list log what fails.
 * Images come back through deliver() on the camera's own thread, so the image callback has a
 * mutex, while the other members have none. After the list may have been read again, followList()
 * brings the records in line with it.
 */
#include "corectrl.h"

#include "vqbase/stationfolder.h"

#include <QDir>

namespace {

constexpr char kUnknownCamera[] = "there is no such camera";

// A relative folder is taken from the station folder, an absolute one stays as it is. Empty must
// stay empty: absoluteFilePath() would turn it into the station folder itself, and
// whyItCannotRun() could no longer tell that none is set.
QString imageFolderOf(const CameraOption& option)
{
    return option.folder.isEmpty() ? QString() : QDir(stationPath({})).absoluteFilePath(option.folder);
}

void warn(const QString& key, const QString& what, const QString& reason)
{
    qWarning("Camera \"%s\" is not %s: %s", qUtf8Printable(key), qUtf8Printable(what),
             qUtf8Printable(reason));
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
        // A running camera has a device: enterIfOpen() refuses the state without one, and
        // closeCamera() replaces the state when it drops the device.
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
    // Laid over the stored values; size and format follow from the device once it has read an
    // image.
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
        return refuse(key, CameraOpened, noSuchCamera());
    // An open camera gets no second device. It reports its present state again, so a running one
    // answers with CameraRunning, not CameraOpened.
    if (camera->device)
        return enter(key, camera->status);
    if (const QString fault = whyItCannotRun(*option); !fault.isEmpty())
        return refuse(key, CameraOpened, fault);

    try {
        // The key is captured by value, since the lambda outlives this call. If construction
        // throws, as std::thread does when it can't start, device stays empty and the camera keeps
        // its former state.
        camera->device = std::make_unique<VirtualCamera>(
            imageFolderOf(*option), [this, key](const QImage& image) { deliver(key, image); });
    } catch (const std::exception& error) {
        return refuse(key, CameraOpened, QString::fromLocal8Bit(error.what()));
    }
    enter(key, CameraOpened);
}

void CoreCtrl::closeCamera(const QString& key)
{
    Camera* camera = find(key);
    if (!camera)
        return refuse(key, CameraClosed, noSuchCamera());
    // Joins the camera's thread, so this waits for an image callback under way and must not be
    // called from within one.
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

QString CoreCtrl::refusalReason(const QString& key)
{
    const auto found = m_refusals.find(key);
    return found != m_refusals.end() ? found->second : QString();
}

void CoreCtrl::removeCamera(const QString& key)
{
    // Closed before followList() drops the record, because followList() reports no state. The
    // record stays when a skipped entry with the same serial moves up in the list.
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
    // Needed even when saving fails, as the file may have been read again before the write.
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
        // Creates the record, without which openCamera() would refuse the key. The reference stays
        // good while other records are added, as a std::map doesn't move its elements.
        const Camera& camera = m_cameras[key];
        openCamera(key);
        if (camera.device)
            startCamera(key);
    }
}

void CoreCtrl::uninitialize()
{
    // Ends the camera threads without reporting a state. Exposure and gain not yet saved go with
    // the list below.
    m_cameras.clear();
    m_refusals.clear();
    m_list = {};
}

/// Empty for a virtual camera with a folder that holds an image it can read.
QString CoreCtrl::whyItCannotRun(const CameraOption& option)
{
    if (option.type != CameraTypeVirtual) {
        const QString type = CameraTypeNames.value(option.type, QString::number(option.type));
        return tr("只能打开虚拟相机(类型100),这台相机的类型是 %1").arg(type);
    }
    const QString folder = imageFolderOf(option);
    if (folder.isEmpty())
        return tr("相机没有设置图片目录");
    // No image is decoded here, so a camera may open and still deliver a null image for a damaged
    // file.
    switch (ImageFolder(folder).contents()) {
    case ImageFolder::Contents::Missing:
        return tr("相机的图片目录不存在: %1").arg(folder);
    case ImageFolder::Contents::NoImages:
        return tr("相机的图片目录中没有PNG、JPEG或BMP图片: %1").arg(folder);
    case ImageFolder::Contents::NoReadableImage:
        return tr("相机的图片目录中没有能读取的图片: %1").arg(folder);
    case ImageFolder::Contents::Images:
        break;
    }
    return {};
}

QString CoreCtrl::noSuchCamera()
{
    return tr("没有这台相机");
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
    // With A and B on record and A and C in the list, B is erased, which ends its thread, A keeps
    // its state and device, and C starts as CameraInitialized.
    for (auto camera = m_cameras.begin(); camera != m_cameras.end();)
        camera = serials.contains(camera->first) ? std::next(camera) : m_cameras.erase(camera);
    for (const QString& serial : serials)
        m_cameras.try_emplace(serial);
}

/// Runs on the camera's thread.
void CoreCtrl::deliver(const QString& key, const QImage& image)
{
    std::unique_lock lock(m_imageCallbackMutex);
    // Called as a copy with the mutex released, so that the callback may itself call
    // setImageCallback(). An image already on its way still goes to the callback that was set
    // before.
    const CameraImageCallback callback = m_imageCallback;
    lock.unlock();
    if (callback)
        callback(key, image);
}

void CoreCtrl::enterIfOpen(const QString& key, emVqCameraStatus status)
{
    const Camera* camera = find(key);
    if (!camera || !camera->device)
        return refuse(key, status, camera ? tr("相机没有打开") : noSuchCamera());
    enter(key, status);
}

void CoreCtrl::enter(const QString& key, emVqCameraStatus status)
{
    // Cleared before the callback runs, so that refusalReason() gives no outdated reason from
    // within it.
    m_refusals.erase(key);
    m_cameras[key].status = status;
    if (m_statusCallback)
        m_statusCallback(key, status, true);
}

void CoreCtrl::refuse(const QString& key, emVqCameraStatus wanted, const QString& reason)
{
    warn(key, CameraStatusNames.value(wanted).toLower(), reason);
    // Stored before the callback runs, which can then ask for it. The camera's own state is left
    // as it was.
    m_refusals[key] = reason;
    if (m_statusCallback)
        m_statusCallback(key, wanted, false);
}

extern "C" Q_DECL_EXPORT void* Lib_CoreCtrl_Init(void*)
{
    // Converted to the interface before it becomes void*, because Lib_CoreCtrl_Free() casts back
    // to that type. Null when memory runs out.
    return static_cast<ICoreCtrl*>(new (std::nothrow) CoreCtrl);
}

extern "C" Q_DECL_EXPORT void* Lib_CoreCtrl_Free(void* coreCtrl)
{
    delete static_cast<ICoreCtrl*>(coreCtrl);
    return nullptr;
}
