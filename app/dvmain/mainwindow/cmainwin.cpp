// CMainWin: start-up and tear-down.

#include "cmainwin.h"

#include "corectrl/cdllcorectrl.h"
#include "corectrl/cdlldesigner.h"
#include "corectrl/cdlldetectorengine.h"
#include "database/stationdb.h"
#include "dvsyslog.h"
#include "interfaces/iserialport.h"
#include "interfaces/iuserctrl.h"
#include "qdiskcleanthread/qdiskcleanthread.h"
#include "saveimgthread.h"
#include "settings/dvglobalconfig.h"
#include "settings/dvsysconfig.h"
#include "setupdialogs/dvimagecaliui.h"
#include "station/autotrigger.h"
#include "station/istation.h"
#include "station/ygctrl.h"
#include "stationlog.h"
#include "vqbase/stationfolder.h"
#include "vqgui/dialogs.h"

#include <QCloseEvent>
#include <QDir>
#include <QTranslator>

using namespace std::chrono_literals;

CMainWin::CMainWin(QWidget* parent)
    : QMainWindow(parent)
{
    m_ui.setupUi(this);
    SystemLog::dvSysLog::instance()->init();
    loadSettings();
    setWindowIcon(QIcon(kAppIcon));

    loadModules();
    loadSerialPort();
    loadUserCtrl();

    initUi();
    initStatusBar();
    startDiskCleanThreads();
    logEvent("系统启动");

    openResultDatabase();
    initTestMode();
    connect(&m_systemConfiguration, &QDeviceMgrUI::sgChangeLanguage, this, &CMainWin::onLanguageChange);
    initStations();
    m_calibration = std::make_unique<dvImageCaliUI>();
    m_secondTimerId = startTimer(1s);
    m_running = true;
}

CMainWin::~CMainWin()
{
    m_running = false;
    m_autoTrigger.reset();
    m_database.reset();
    m_userCtrl.reset();

    m_heartbeatTimer.stop();
    if (m_serialPort)
        m_serialPort->close();
    m_serialPort.reset();

    // The designer and the stations' tables use the engine, so they go before it.
    m_designer.reset();
    m_designerModule.reset();
    m_stationCtrl.reset();
    m_engineModule.reset();
    m_cameraModule.reset();
    m_calibration.reset();

    // The saving threads finish their files, and may still log.
    m_savingThreads.clear();
    stopDiskCleanThreads();
    dvSysConfig::release();
    removeTranslators();
    SystemLog::dvSysLog::release();
}

void CMainWin::closeEvent(QCloseEvent* event)
{
    const auto answer = showMessageBox(
        this, {QMessageBox::NoIcon,
               QObject::tr("警告"),
               QObject::tr("本检测系统正在运行，您真的要关闭？"),
               {{QMessageBox::Ok, QObject::tr("确定")}, {QMessageBox::Cancel, QObject::tr("取消")}}});
    event->setAccepted(answer == QMessageBox::Ok);
}

void CMainWin::loadSettings()
{
    dvSysConfig* system = dvSysConfig::instance();
    system->readConfig();
    saveSystemSettings(); // so that the file lists every key
    dvGlobalConfig::instance()->readConfig();
    setLanguage(system->language_select);
}

void CMainWin::saveSystemSettings()
{
    if (!dvSysConfig::instance()->writeConfig())
        logEvent("系统配置保存失败:" + systemSettingsPath());
}

void CMainWin::openResultDatabase()
{
    const QString path = resultDatabasePath();
    QFileInfo(path).dir().mkpath(".");
    m_database = std::make_unique<StationDB>(path, "QSQLITE");
    if (!m_database->init())
        logEvent("结果数据库打开失败:" + path);
}

void CMainWin::initTestMode()
{
    m_autoTrigger = std::make_unique<AutoTrigger>();
    connect(m_autoTrigger.get(), &AutoTrigger::sgTrig, this, &CMainWin::onTrigImage);
    connect(&m_testPanel, &QTestModeWid::sgTestMode, this, &CMainWin::onTestMode);
}

void CMainWin::initStations()
{
    m_stationCtrl = std::make_unique<CYgCtrl>(m_engine);
    m_stationCtrl->init();
    m_modelManager.setStationCtrl(m_stationCtrl.get());
    for (const QString& key : m_stationCtrl->stationKeys())
        connect(m_stationCtrl->station(key), &IStation::sgShowModeName, this, &CMainWin::onShowName);

    for (const int station : kStationNumbers) {
        const StationSettings settings = dvGlobalConfig::instance()->station(station);
        m_stationCtrl->ISelModel(settings.solution, settings.runModel);
        state(station).triggerFilter.setSingleShot(true);
        state(station).triggerFilter.setTimerType(Qt::PreciseTimer);
    }

    m_solutionNames = m_engine->solutionMgr()->solutions().keys();
    if (!hasStation2())
        m_ui.groupBox_2->hide();
}

void CMainWin::stopDiskCleanThreads()
{
    for (const auto& thread : m_diskCleanThreads) {
        thread->stop();
        thread->quit();
        thread->wait();
    }
    m_diskCleanThreads.clear();
}

bool CMainWin::isStation(int station)
{
    return station == 1 || station == 2;
}

CMainWin::StationState& CMainWin::state(int station)
{
    Q_ASSERT(isStation(station));
    return m_stations[station - 1];
}

bool CMainWin::hasStation2() const
{
    return m_solutionNames.size() > 1;
}
