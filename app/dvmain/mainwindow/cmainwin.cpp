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
#include "timetexts.h"
#include "vqbase/stationfolder.h"
#include "vqgui/dialogs.h"

#include <QCloseEvent>
#include <QDir>
#include <QTranslator>

using namespace std::chrono_literals;

// The order matters: the log opens before anything can write to it, the settings are read before
// the language is chosen from them, and the modules are loaded before the stations use the engine.
// Findings about files are collected and reported only after initUi(), when the language is set
// too.
CMainWin::CMainWin(QWidget* parent)
    : QMainWindow(parent)
{
    m_ui.setupUi(this);
    SystemLog::dvSysLog::instance()->init();
    std::vector<FileNotice> notices = checkLog();
    for (FileNotice& notice : loadSettings())
        notices.push_back(std::move(notice));
    setLanguage(dvSysConfig::instance()->language_select);
    setWindowIcon(QIcon(kAppIcon));

    loadModules();
    for (FileNotice& notice : loadSerialPort())
        notices.push_back(std::move(notice));
    loadUserCtrl();

    initUi();
    initStatusBar();
    startDiskCleanThreads();
    logEvent("系统启动");
    for (const FileNotice& notice : notices)
        reportOnBothStations(notice);

    openResultDatabase();
    initTestMode();
    connect(&m_systemConfiguration, &QDeviceMgrUI::sgChangeLanguage, this, &CMainWin::onLanguageChange);
    // A station bound to another solution runs, and shows, a model of that solution.
    connect(&m_systemConfiguration, &QDeviceMgrUI::sgBindingsChanged, this, [this] {
        for (const int station : kStationNumbers)
            selectRunningModel(station);
    });
    initStations();
    m_calibration = std::make_unique<dvImageCaliUI>();
    m_secondTimerId = startTimer(1s);
    // Set last, when the database, the stations and the calibration exist.
    m_running = true;
}

CMainWin::~CMainWin()
{
    m_running = false;
    m_autoTrigger.reset();
    // The saving threads finish their files, and may still log; the rows of the files written are given
    // their paths while the database is there.
    while (!m_savingThreads.empty()) {
        // The path is a copy because the map's key disappears with its entry. The loop ends only
        // because endSaveImage() takes that entry out of m_savingThreads.
        const QString path = m_savingThreads.begin()->first;
        m_savingThreads.begin()->second.thread->wait();
        endSaveImage(path);
    }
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
    // The camera windows are plain members and are destroyed after this body, when the module is
    // already gone. Their destructors therefore must not call it.
    m_cameraModule.reset();
    m_calibration.reset();

    stopDiskCleanThreads();
    dvSysConfig::release();
    removeTranslators();
    // The log is released last, since the steps before it may still write entries.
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

std::vector<CMainWin::FileNotice> CMainWin::checkLog()
{
    // An unopened log is reported alone; the question of a replaced log arises only once one is
    // open.
    const SystemLog::dvSysLog* log = SystemLog::dvSysLog::instance();
    if (!log->isOpen())
        return {{QT_TR_NOOP("日志数据库打开失败,运行记录不能保存:%1"), log->path()}};
    if (log->keptForeignLog())
        return {{QT_TR_NOOP("日志数据库的表结构不符,已另存为.bad文件并新建日志:%1"), log->path()}};
    return {};
}

std::vector<CMainWin::FileNotice> CMainWin::loadSettings()
{
    const SettingsFindings system = dvSysConfig::instance()->readConfig();
    saveSystemSettings(); // so that the file lists every key
    const SettingsFindings station = dvGlobalConfig::instance()->readConfig();

    const QString stationSettings = dvGlobalConfig::instance()->filePath();
    const QString systemSettings = QDir::cleanPath(systemSettingsPath());
    std::vector<FileNotice> notices;
    for (const auto& [findings, path] :
         {std::pair(system, systemSettings), std::pair(station, stationSettings)}) {
        // Keys and texts are parallel lists. A key speed with the text abc becomes the detail
        // speed=abc, which fills %2 of the message.
        for (int index = 0; index < findings.mistypedKeys.size(); ++index) {
            notices.push_back({QT_TR_NOOP("配置项[%2]类型错误,已取默认值:%1"), path,
                               findings.mistypedKeys[index] + '=' + findings.mistypedTexts[index]});
        }
        if (findings.state == SettingsFindings::Empty)
            notices.push_back({QT_TR_NOOP("配置文件为空,各项设置取默认值:%1"), path});
        if (findings.state == SettingsFindings::Damaged)
            notices.push_back({QT_TR_NOOP("配置文件已损坏,无法读取的设置取默认值:%1"), path});
    }
    // Runs after both files are read, because it compares the bindings just loaded.
    if (std::optional<FileNotice> notice = unbindSharedSolution())
        notices.push_back(std::move(*notice));
    return notices;
}

std::optional<CMainWin::FileNotice> CMainWin::unbindSharedSolution()
{
    dvGlobalConfig* settings = dvGlobalConfig::instance();
    // A copy, so the name is still there for the warning and the notice after the setting is
    // cleared. With A and A, station 2 ends up empty; A and B, or two empty bindings, stay as they
    // are.
    const QString shared = settings->station_solution_2;
    if (shared.isEmpty() || shared != settings->station_solution_1)
        return std::nullopt;
    // The PLC's choice of model and the model's line find a station by its solution, and so station 1 only:
    // online, station 2 would never have a model and its triggers no answer. In memory only: the file keeps
    // the binding until the station settings are next written, by any window that writes them.
    const QString path = settings->filePath();
    qWarning("%s: both stations are bound to the solution \"%s\", which only station 1 runs now",
             qUtf8Printable(path), qUtf8Printable(shared));
    settings->station_solution_2.clear();
    return FileNotice{QT_TR_NOOP("两个工位不能绑定同一个解决方案[%2],工位2视为没有检测方案:%1"), path,
                      shared};
}

void CMainWin::saveSystemSettings()
{
    if (!dvSysConfig::instance()->writeConfig())
        logEvent("系统配置保存失败:" + systemSettingsPath());
}

void CMainWin::reportOnBothStations(const FileNotice& notice)
{
    const auto filledIn = [&notice](const QString& text) {
        // A null detail means that the text has no %2. Both values go into one arg() call, so a
        // path that itself contains %2 is not filled in by mistake.
        return notice.detail.isNull() ? text.arg(notice.path) : text.arg(notice.path, notice.detail);
    };
    // The log gets the text as written in the source, whereas the panels get it in the chosen
    // language.
    logEvent(filledIn(notice.text));
    const QString line = clockText() + ':' + filledIn(tr(notice.text));
    for (const int station : kStationNumbers)
        emit sgShowLog(station, line);
}

void CMainWin::openResultDatabase()
{
    const QString path = resultDatabasePath();
    // SQLite creates a missing database file but not its folder.
    QFileInfo(path).dir().mkpath(".");
    m_database = std::make_unique<StationDB>(path, "QSQLITE");
    // After a failure m_database still points to an object; only the operator is told that results
    // are not stored.
    if (!m_database->init())
        reportOnBothStations({QT_TR_NOOP("结果数据库打开失败,检测结果不能保存:%1"), path});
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
    // The stations exist only after init(). Connecting before the models are selected below lets a
    // name announced during the selection reach the panel.
    for (const QString& key : m_stationCtrl->stationKeys())
        connect(m_stationCtrl->station(key), &IStation::sgShowModeName, this, &CMainWin::onShowName);

    for (const int station : kStationNumbers) {
        selectRunningModel(station);
        state(station).triggerFilter.setSingleShot(true);
        // Qt's default coarse timer may be off by 5 percent, 50 ms in a second; the precise type
        // keeps the time in which triggers are ignored close to its setting.
        state(station).triggerFilter.setTimerType(Qt::PreciseTimer);
    }

    // hasStation2() counts these names, so they must be filled in before it is asked.
    m_solutionNames = m_engine->solutionMgr()->solutions().keys();
    if (!hasStation2())
        m_ui.groupBox_2->hide();
}

void CMainWin::selectRunningModel(int station)
{
    const StationSettings settings = dvGlobalConfig::instance()->station(station);
    m_stationCtrl->ISelModel(settings.solution, settings.runModel);
    // A name that the station doesn't hold selects its first model, which is then the one that runs. Only in
    // memory: the file keeps the name until the operator saves the settings.
    const QString selected = m_stationCtrl->currentModel(settings.solution);
    // An empty name means that the station has no current model, and the setting is left alone. If
    // the settings name A, which is missing, and the station chose B, the switch from A to B is
    // logged and B is kept.
    if (selected.isEmpty() || selected == settings.runModel)
        return;
    logEvent(QString("★工位%1:运行型号[%2]不存在,切换型号为[%3],时间:%4")
                 .arg(QString::number(station), settings.runModel, selected, clockText()));
    // The object is const and yet assignable here, so its member refers to the stored setting and
    // this changes dvGlobalConfig itself. The log entry above needs the old name and so comes
    // first.
    settings.runModel = selected;
}

void CMainWin::stopDiskCleanThreads()
{
    // stop() asks the thread's own work to end, quit() its event loop, and wait() blocks until it
    // has finished. Clearing the list earlier would destroy running QThreads, which aborts the
    // program.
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
    // Checked in debug builds only, so callers must pass 1 or 2. Station 1 is element 0 and
    // station 2 element 1; a 0 would reach before the array.
    Q_ASSERT(isStation(station));
    return m_stations[station - 1];
}

bool CMainWin::hasStation2() const
{
    // One solution serves station 1 alone; from two on there is a station 2. Before initStations()
    // the list is empty and the answer is no.
    return m_solutionNames.size() > 1;
}

bool CMainWin::isKnownSolution(const QString& solution) const
{
    // Needs the controller that initStations() creates. A solution without a station yields null
    // and counts as unknown.
    return m_stationCtrl->station(solution) != nullptr;
}
