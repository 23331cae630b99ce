// CMainWin: bringing in the modules and starting the clean-up threads.

#include "cmainwin.h"

#include "corectrl/cdllcorectrl.h"
#include "corectrl/cdlldesigner.h"
#include "corectrl/cdlldetectorengine.h"
#include "diskcleansetup.h"
#include "dvsyslog.h"
#include "interfaces/iserialport.h"
#include "interfaces/iuserctrl.h"
#include "loader/dllloader.h"
#include "qdiskcleanthread/qdiskcleanthread.h"
#include "settings/dvsysconfig.h"
#include "stationlog.h"
#include "vqbase/dvuserlevel.h"
#include "vqgui/dialogs.h"

#include <cstdio>
#include <cstdlib>

using namespace std::chrono_literals;

namespace {

constexpr auto kHeartbeatInterval = 300ms;

/// The object that a library's factory makes; null without the library or the factory, and then the reason
/// is in error. The library is never unloaded.
template <class Interface>
std::unique_ptr<Interface> createFromLibrary(const QString& library, const char* factorySymbol,
                                             QString* error = nullptr)
{
    using Factory = Interface* (*)();
    CModuleLibrary file(library);
    // The cast checks nothing: the caller must pair the symbol with the interface that its factory
    // really returns.
    const auto factory = reinterpret_cast<Factory>(file.resolve(factorySymbol));
    // The error is set only when the factory cannot be resolved. A factory that itself returns
    // null leaves the text untouched.
    if (!factory && error)
        *error = file.errorString();
    return std::unique_ptr<Interface>(factory ? factory() : nullptr);
}

std::unique_ptr<QDiskCleanThread> startDiskClean(ImageKind kind)
{
    const DiskCleanSetup setup = diskCleanSetup(kind);
    auto thread = std::make_unique<QDiskCleanThread>();
    // Everything is set before start(), so the thread finds its complete setup from the beginning.
    thread->setMode(QDiskCleanThread::FolderMode);
    thread->setCleanEnabled(setup.cleanEnabled);
    thread->setDays(setup.days);
    thread->setPath(setup.path);
    thread->setSpaceSize(setup.spaceSize);
    thread->start();
    return thread;
}

} // namespace

// failStartUp() does not return, so after this function the cameras, the engine and the designer
// are all present and other methods use them without a test. The engine comes before the designer,
// which is given it.
bool CMainWin::loadModules()
{
    loadCameraModule();

    m_engineModule = std::make_unique<CDllDetectorEngine>();
    m_engine = m_engineModule->getInterface();
    if (!m_engine)
        failStartUp(tr("dvbengine模块加载失败,请检查!"));

    m_designerModule = std::make_unique<CDllDesigner>();
    m_designer.reset(m_designerModule->getInterface());
    if (!m_designer)
        failStartUp(tr("dvdesigner模块加载失败,请检查!"));
    m_designer->setEngine(m_engine);
    return true;
}

void CMainWin::loadCameraModule()
{
    m_cameraModule = std::make_unique<CDllCoreCtrl>(QStringList());
    m_cameras = m_cameraModule->getInterface();
    if (!m_cameras)
        failStartUp(tr("Corectrl模块加载失败,请检查!"));

    // The callbacks are set before openAllCameras() can start a camera, so that no image arrives
    // without a receiver.
    m_cameras->setQueryCallback([this](int query) { return onCoreQuery(query); });
    m_cameras->setParamCallback(
        [this](const QString& key, const QVariantMap& params) { onCameraParams(key, params); });
    m_cameras->setImageCallback([this](const QString& key, QImage image) { onCameraImage(key, image); });
    // A loaded module without a single camera is also fatal, not just a missing module.
    if (m_cameras->cameraKeys().isEmpty())
        failStartUp(tr("camera.json文件出错,请检查!"));
}

void CMainWin::failStartUp(const QString& reason)
{
    // Written before the message box, which blocks until someone answers it, so that the reason is
    // already on the error stream.
    std::fprintf(stderr, "%s\n", qUtf8Printable(reason));
    showMessageBox(
        this, {QMessageBox::Critical, tr("提示"), reason, {{QMessageBox::Yes, tr("确认")}}, kNoticeIcon});

    // _Exit() runs no destructors or exit handlers and need not flush streams, so the log is
    // released and the open output streams are flushed by hand first.
    SystemLog::dvSysLog::release();
    std::fflush(nullptr);
    // exit() would destroy static objects under the modules' running threads.
    std::_Exit(EXIT_FAILURE);
}

// Unlike the camera, engine and designer modules, this one may be missing: the station goes on and
// the notice is returned. An empty list means that the module was loaded, not that the port is
// open.
std::vector<CMainWin::FileNotice> CMainWin::loadSerialPort()
{
    QString error;
    m_serialPort = createFromLibrary<ISerialPort>("LinePortKitd", "SerialPortCreate", &error);
    if (!m_serialPort) {
        qWarning("Without its serial-port module the station cannot reach the PLC: %s",
                 qUtf8Printable(error));
        return {{QT_TR_NOOP("LinePortKitd模块加载失败,无法连接PLC:%1"), error}};
    }

    // Queued signals can carry only registered types, and sgRecvData needs this if frames arrive
    // on another thread. The receiver and the connection are in place before the port opens, so
    // that no early frame is lost.
    qRegisterMetaType<SComFrame>("SComFrame");
    m_serialPort->setReceiver<&CMainWin::onSerialFrame>(this);
    connect(this, &CMainWin::sgRecvData, this, &CMainWin::onAppanalysis);

    const QString port = dvSysConfig::instance()->COM_Port;
    const QString baudRate = QString::number(dvSysConfig::instance()->COM_Baute);
    // A port that does not open is reported but ends nothing; the heartbeat timer below starts all
    // the same.
    if (!m_serialPort->open(port, baudRate)) {
        showMessageBox(nullptr, {QMessageBox::Information,
                                 tr("提示"),
                                 QString("Com %1 %2 open failed").arg(port, baudRate),
                                 {{QMessageBox::Yes}, {QMessageBox::No}}});
    }

    connect(&m_heartbeatTimer, &QTimer::timeout, this, &CMainWin::onHeardBit);
    m_heartbeatTimer.start(kHeartbeatInterval);
    return {};
}

void CMainWin::loadUserCtrl()
{
    QString error;
    m_userCtrl = createFromLibrary<IUserCtrl>("QStaffDeskd", "UserCtrlCreate", &error);
    // Without the module nobody can log in, so what needs a login stays locked for good.
    onChangeUI({}, UserLevelNone);
    // The rights were locked just before this test, so that they are locked with and without the
    // module. With it, logins reach onLogInOut() through the connection below and can raise them.
    if (!m_userCtrl)
        return logEvent("QStaffDeskd模块加载失败,无法登录:" + error);
    connect(m_userCtrl.get(), &IUserCtrl::sgCurrentUserInfo, this, &CMainWin::onLogInOut);
}

void CMainWin::startDiskCleanThreads()
{
    for (const ImageKind kind : {ImageKind::Source, ImageKind::Result})
        m_diskCleanThreads.push_back(startDiskClean(kind));
}

// Opens each camera before starting it and does not stop at one that fails. Such a camera shows up
// at its next trigger, when whyCameraCannotFire() finds that it is not running.
void CMainWin::openAllCameras()
{
    for (const QString& key : m_cameras->cameraKeys()) {
        m_cameras->openCamera(key);
        m_cameras->startCamera(key);
    }
}
