#pragma once

#include "cameradialogs/qcameramgrui.h"
#include "cameradialogs/qcamsetdlg.h"
#include "imagepaths.h"
#include "interfaces/scomframe.h"
#include "qtestmodewid.h"
#include "setupdialogs/qaboutui.h"
#include "setupdialogs/qdevicemgrui.h"
#include "setupdialogs/qmodelmangerui.h"
#include "ui_cmainwin.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class AutoTrigger;
class CDllCoreCtrl;
class CDllDesigner;
class CDllDetectorEngine;
class dvImageCaliUI;
class ICoreCtrl;
class IDesigner;
class IDetectorEngine;
class ISerialPort;
class ISolution;
class IUserCtrl;
class IYgCtrl;
class QDiskCleanThread;
class QToolButton;
class QTranslator;
class RoiImgViewer;
class SaveImgThread;
class StationDB;
struct AlgoResult;
struct DetectResult;

/// The model that the PLC has chosen for one station.
struct PlcModelState
{
    int plcIndex = 0;
    bool valid = false; ///< the last heartbeat, in online mode, named a model of the station
    QString model;
};

/// The main window, and the owner of everything else: constructing it starts the station and destroying it
/// stops it. It leads each inspection from the PLC's trigger over camera and engine to the result frame.
///
/// Everything runs on the GUI thread; the callbacks that the modules invoke on theirs only queue their
/// arguments. Stations are numbered 1 and 2. Each group of members below has a source file of its own.
class CMainWin : public QMainWindow
{
    Q_OBJECT

public:
    /// When a module that the station needs is missing, this says so and ends the process with exit code 1.
    explicit CMainWin(QWidget* parent = nullptr);
    ~CMainWin() override;

    // The modules' callbacks; any thread.
    void onSerialFrame(const SComFrame* frame);
    void onCameraImage(const QString& cameraKey, QImage image);
    void onCameraParams(const QString& cameraKey, const QVariantMap& params);
    QVariant onCoreQuery(int query);
    void onDetectResult(QVariantMap result);

    void openAllCameras();

signals:
    void sgRecvData(SComFrame frame);
    void sgShowSrcImg(QString cameraKey, QImage image);
    void sgShowImg(int station, QImage image);
    void sgShowLog(int station, QString line);
    void sgSelModel(int station, QString model);
    void sgSendChangeUI(QString user, QString level);

public slots:
    // PLC
    void onHeardBit();
    void onAppanalysis(SComFrame frame);

    // Inspection
    void onTestMode(int mode);
    void onTrigImage();
    void onSnapImage(int station = -1);

    // Panels. What is meant for no station is ignored.
    void onShowImage(int station, QImage image);
    void onShowName(QString solution, QString name);
    void onShowLog(int station, QString line);
    void onImageScale(double zoom);

    // Actions
    void onActionClicked();
    void onPopMenu(QPoint position);
    void onLogInOut(QString user, int level, int state);
    void onChangeUI(QString user, int level);
    void onSlotAddNewModel(QString model);
    void onSlotDelOldModel(QString model);

    // Language
    void onLanguageChange(QString language);

protected:
    void timerEvent(QTimerEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    /// One station's widgets.
    struct Panel
    {
        QLabel* modelName = nullptr;
        RoiImgViewer* viewer = nullptr;
        QTextEdit* results = nullptr;
        QString zoomKey;
    };

    /// What the window keeps for one station.
    struct StationState
    {
        Panel panel;
        PlcModelState plcModel;
        QTimer triggerFilter; ///< runs while further triggers are ignored
    };

    /// What inspects the image that a trigger of a station's camera brings: the station, and its solution
    /// and model at the moment of the trigger.
    struct Trigger
    {
        int station = 0;
        QString solution;
        QString model;
    };

    static constexpr std::array kNoModelIndices = {-1, -1};

    /// A file that the start-up found unusable: a text of the window's context with %1 for the file's path,
    /// or for a reason that names the file, and, where the text has it, %2 for what in the file is wrong.
    struct FileNotice
    {
        const char* text;
        QString path;
        QString detail = {};
    };

    // Lifecycle
    static std::vector<FileNotice> checkLog();
    static std::vector<FileNotice> loadSettings();
    /// Station 2 bound to station 1's solution is bound to none, which is reported.
    static std::optional<FileNotice> unbindSharedSolution();
    static void saveSystemSettings();
    void reportOnBothStations(const FileNotice& notice);
    void openResultDatabase();
    void initTestMode();
    void initStations();
    void stopDiskCleanThreads();
    static bool isStation(int station);
    StationState& state(int station);
    bool hasStation2() const;
    /// Whether the engine holds the solution, and so the controller a station for it.
    bool isKnownSolution(const QString& solution) const;
    /// Runs the station on its running model, or on the model that the station chose in its place.
    void selectRunningModel(int station);

    // Modules
    bool loadModules();
    void loadCameraModule();
    std::vector<FileNotice> loadSerialPort();
    void loadUserCtrl();
    void startDiskCleanThreads();
    [[noreturn]] void failStartUp(const QString& reason);

    // Panels
    void initUi();
    Panel createPanel(QLabel* modelName, QWidget* placeholder, QTextEdit* results, QChar letter);
    QToolButton* addMenuButton(const QString& icon, const QList<QAction*>& entries);
    int stationOfViewer(const QObject* viewer);
    void showRunningModels();

    // PLC
    bool sendResult(int station, double angle, double x, double y);
    void handleTrigger(int station);
    bool passesTriggerFilter(int station);
    void refuseTrigger(int station);
    void switchModelByPlc(const SComFrame& frame);
    void takeModel(int station, int plcIndex, const QString& model);
    void takeUnknownIndex(int station, int plcIndex);
    void showUnknownIndex(int station, int plcIndex);

    // Inspection
    void fireCamera(int station);
    void fireCameraOf(const QString& cameraKey);
    /// The station with its solution and running model as they are now.
    static Trigger triggerNow(int station);
    /// Null when the camera takes software triggers now; else why not, for tr().
    const char* whyCameraCannotFire(const QString& cameraKey) const;
    void answerUnfiredTrigger(const Trigger& trigger, const QString& cameraKey, const char* reason);
    Trigger takeTrigger(const QString& cameraKey);
    void handleCameraImage(const QString& cameraKey, const QImage& image);
    void inspect(const Trigger& trigger, const QImage& image);
    /// The answer to a trigger of a station whose solution is empty or not the engine's.
    void refuseWithoutSolution(const Trigger& trigger);
    void queueDetectResult(std::optional<int> station, QVariantMap result);
    void handleDetectResult(int station, const DetectResult& result);
    /// The outcome goes to the result line, the reason to the log.
    void refuseResult(int station, const DetectResult& result, const QString& outcome, const QString& reason);
    void reportResult(int station, const DetectResult& result);
    /// Stores the row at once, without a path; the image being written to imagePath is named in it later.
    void storeResult(int station, const DetectResult& result, const QString& imagePath);
    void showResultLine(int station, const DetectResult& result, QPointF position);
    /// The path of the file, or an empty text when none is written.
    QString saveResultImage(int station, const QString& task, const QImage& image);
    QString saveSourceImage(int station, const QString& task, const QImage& image);
    QString saveImage(ImageKind kind, int station, const QString& task, const QImage& image);
    void startSaveImage(const QImage& image, const QString& folder, const QString& fileName);
    /// After its thread has finished: a row that names a file that was not written names none.
    void endSaveImage(const QString& path);

    // Status bar
    void initStatusBar();
    void updateStatusBar();
    QString userStatusText() const;

    // Actions
    void startReportProgram();
    void showSystemConfiguration();
    void showCalibration();
    void showUserManager();
    void logInOrOut();
    void showLoginCaption();
    ISolution* currentSolution() const;

    // Language
    void setLanguage(const QString& language);
    void loadTranslators(const QString& folder);
    void installTranslator(const QString& file);
    void removeTranslators();
    void setCaptionsOutsideForm();

    Ui_CMainWin m_ui;
    QToolButton* m_toolsButton = nullptr;
    QToolButton* m_helpButton = nullptr;
    QLabel* m_timeLabel = nullptr;
    QLabel* m_modeLabel = nullptr;
    QLabel* m_linkLabel = nullptr;
    QLabel* m_userLabel = nullptr;
    std::vector<std::unique_ptr<QTranslator>> m_translators;

    std::unique_ptr<CDllCoreCtrl> m_cameraModule;
    std::unique_ptr<CDllDetectorEngine> m_engineModule;
    std::unique_ptr<CDllDesigner> m_designerModule;
    ICoreCtrl* m_cameras = nullptr;
    IDetectorEngine* m_engine = nullptr;
    std::unique_ptr<IDesigner> m_designer;
    std::unique_ptr<ISerialPort> m_serialPort; ///< null without its module
    std::unique_ptr<IUserCtrl> m_userCtrl;     ///< null without its module

    std::unique_ptr<StationDB> m_database;
    std::unique_ptr<IYgCtrl> m_stationCtrl;
    std::unique_ptr<AutoTrigger> m_autoTrigger;
    std::vector<std::unique_ptr<QDiskCleanThread>> m_diskCleanThreads;
    /// An image file being written, and the result row that is to name it once it is written.
    struct ImageSaving
    {
        std::unique_ptr<SaveImgThread> thread;
        std::optional<qint64> row;
    };

    std::map<QString, ImageSaving> m_savingThreads; ///< by the path that each writes

    QTestModeWid m_testPanel;
    QModelMangerUI m_modelManager;
    QAboutUI m_aboutBox;
    QDeviceMgrUI m_systemConfiguration;
    QCamSetDlg m_cameraDialog;
    QCameraMgrUI m_cameraList;
    std::unique_ptr<dvImageCaliUI> m_calibration;

    /// False during start-up, whose message boxes deliver frames and images that nothing could serve yet.
    bool m_running = false;
    QStringList m_solutionNames;
    std::array<StationState, 2> m_stations;
    /// By camera key, oldest first. A camera answers each software trigger with one image, in order.
    std::map<QString, std::deque<Trigger>> m_pendingTriggers;
    std::array<int, 2> m_lastModelIndices = kNoModelIndices;
    QTimer m_heartbeatTimer;
    int m_secondTimerId = 0;
    qint64 m_runSeconds = 0;
    int m_silentSeconds = 0;
    bool m_linkAlive = false;
    QString m_userName;
    bool m_loggedIn = false;
};
