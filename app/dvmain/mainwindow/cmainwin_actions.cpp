// CMainWin: the actions of the tool bar and the viewers' context menu, and who may use them.

#include "cmainwin.h"

#include "interfaces/icorectrl.h"
#include "interfaces/idesigner.h"
#include "interfaces/idetectorengine.h"
#include "interfaces/iuserctrl.h"
#include "settings/dvglobalconfig.h"
#include "setupdialogs/dvimagecaliui.h"
#include "station/autotrigger.h"
#include "vqbase/dvuserlevel.h"
#include "vqbase/stationfolder.h"
#include "vqgui/dialogs.h"

#include <QFileInfo>
#include <QMenu>
#include <QProcess>

namespace {

#ifdef Q_OS_WIN
constexpr char kReportProgram[] = "Tallybookd.exe";
#else
constexpr char kReportProgram[] = "Tallybookd";
#endif

// logInOrOut() and showUserManager() end here when m_userCtrl is null, so the click still gets an
// answer. A missing user module does not stop the station.
void showFunctionDisabled()
{
    showMessageBox(nullptr, {QMessageBox::Information,
                             QObject::tr("提示"),
                             QObject::tr("该功能未启用."),
                             {{QMessageBox::Yes, QObject::tr("确认")}},
                             kNoticeIcon});
}

// Anything but Yes counts as a refusal, and logInOrOut() then leaves the user logged in.
bool confirmLogout(const QString& user)
{
    return showMessageBox(nullptr, {QMessageBox::Information,
                                    QObject::tr("提示"),
                                    QObject::tr("你确定要注销%1 ?").arg(user),
                                    {{QMessageBox::Yes, "确认"}, {QMessageBox::No, "取消"}},
                                    kNoticeIcon})
           == QMessageBox::Yes;
}

} // namespace

// One slot serves all these actions and tells them apart by sender(), so it has to be reached
// through a signal. It checks no rights itself: onChangeUI() disables or hides the actions that
// need an administrator.
void CMainWin::onActionClicked()
{
    const QObject* action = sender();
    if (action == m_ui.actionSetting)
        m_designer->showDesigner(this);
    else if (action == m_ui.actionManage)
        presentDialog(m_modelManager, this, Modality::Modal);
    else if (action == m_ui.actionTest)
        presentDialog(m_testPanel, this, Modality::Modeless);
    else if (action == m_ui.actionHelp)
        presentDialog(m_aboutBox, this, Modality::Modal, kAppIcon);
    else if (action == m_ui.action_Check)
        startReportProgram();
    else if (action == m_ui.actionSystem)
        showSystemConfiguration();
    else if (action == m_ui.main_Login_action)
        logInOrOut();
    else if (action == m_ui.main_action_userManager)
        showUserManager();
    else if (action == m_ui.actionStandard)
        showCalibration();
}

void CMainWin::startReportProgram()
{
    // The station starts the report program as its own child, not through a double fork, so that it collects
    // the program's end itself: a detached program is left to the system's first process, which in a
    // container may never collect it. Like a detached program it shares the station's terminal and outlives
    // the station: its QProcess has no parent and is deleted only when the program has ended.
    const QString program = stationPath(kReportProgram);
    // The path is captured by value because a copy of this lambda lives on in the errorOccurred
    // handler, which can run after this function has returned.
    const auto cannotStart = [program] { qWarning("Cannot start %s", qUtf8Printable(program)); };
    // A missing file also counts as not executable, so both cases end here before a QProcess is
    // made that would need deleting.
    if (!QFileInfo(program).isExecutable())
        return cannotStart();
    auto* report = new QProcess;
    report->setProcessChannelMode(QProcess::ForwardedChannels);
    report->setInputChannelMode(QProcess::ForwardedInputChannel);
    // Relative paths in the report program resolve against the application's folder, whatever the
    // station's current directory is.
    report->setWorkingDirectory(QCoreApplication::applicationDirPath());
    // QProcess does not emit finished() for a program that failed to start, so deletion needs two
    // ways: this one after a run, and the error handler below for a failed start.
    connect(report, qOverload<int, QProcess::ExitStatus>(&QProcess::finished), report, &QObject::deleteLater);
    // errorOccurred also reports crashes and read or write errors of a program that did start.
    // Those are left alone here, since finished() still follows the program's end and deletes the
    // object.
    connect(report, &QProcess::errorOccurred, report, [report, cannotStart](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        cannotStart();
        report->deleteLater();
    });
    // The handlers are connected before this call because a failed start can be reported from
    // within start() itself.
    report->start(program, QStringList());
}

void CMainWin::showSystemConfiguration()
{
    // The lists are read afresh at each opening, so the dialog offers the cameras and solutions
    // known at that moment.
    const QStringList solutions = m_engine->solutionMgr()->solutions().keys();
    m_systemConfiguration.setBindingLists(m_cameras->cameraKeys(), solutions);
    // The second station is offered only with at least two solutions: one solution gives 1 > 1,
    // which is false, and hides it.
    m_systemConfiguration.setStation2Visible(solutions.size() > 1);
    presentDialog(m_systemConfiguration, this, Modality::Modeless, kAppIcon);
}

void CMainWin::showCalibration()
{
    m_calibration->setWindowTitle(tr("图像标定"));
    m_calibration->setStation2Visible(hasStation2());
    presentDialog(*m_calibration, this, Modality::Modal, kAppIcon);
}

// The viewer that sent the signal decides the station. The point passed in is ignored, as the menu
// opens at the mouse cursor.
void CMainWin::onPopMenu(QPoint)
{
    const int station = stationOfViewer(sender());
    const QString key =
        isStation(station) ? dvGlobalConfig::instance()->station(station).cameraKey : QString();
    // Two cases share this notice: a station with no camera bound, and a bound key that the camera
    // module does not list. Past this test the key names a listed camera.
    if (key.isEmpty() || !m_cameras->cameraKeys().contains(key)) {
        showMessageBox(this, {QMessageBox::Critical,
                              tr("提示"),
                              tr("请对该工位的相机进行绑定!"),
                              {{QMessageBox::Yes, tr("确认")}}});
        return;
    }

    QMenu menu;
    menu.addAction(tr("相机配置"))->setObjectName("setAction");
    // exec() returns null when the menu is dismissed. The menu has a single entry, so any other
    // result means that entry and needs no comparison.
    if (!menu.exec(QCursor::pos()))
        return;
    m_cameraDialog.setCamera(m_cameras, key);
    presentDialog(m_cameraDialog, this, Modality::Modal, kAppIcon);
}

void CMainWin::showUserManager()
{
    if (m_userCtrl)
        m_userCtrl->showUserManager(this);
    else
        showFunctionDisabled();
}

// Nothing in the window changes here. The module reports a login or logout through
// sgCurrentUserInfo, and onLogInOut() then updates the rights and the caption.
void CMainWin::logInOrOut()
{
    if (!m_userCtrl)
        showFunctionDisabled();
    else if (m_userCtrl->canLogin())
        m_userCtrl->showLogin(this);
    else if (confirmLogout(m_userCtrl->currentUser()))
        m_userCtrl->logout();
}

void CMainWin::onLogInOut(QString user, int level, int state)
{
    onChangeUI(user, level);
    m_userName = user;
    // State 0 means logged in and any other value logged out. The flag must be set before
    // showLoginCaption(), which reads it.
    m_loggedIn = state == 0;
    showLoginCaption();
}

// Applies the rights of a level to the window. A level outside the range from UserLevelNone to
// UserLevelRoot is ignored and leaves the rights as they were.
void CMainWin::onChangeUI(QString, int level)
{
    if (level < UserLevelNone || level > UserLevelRoot)
        return;
    const bool mayConfigure = level >= UserLevelAdministrator;
    m_ui.main_action_userManager->setVisible(mayConfigure);
    for (QAction* action : {m_ui.actionSystem, m_ui.actionTest, m_ui.actionStandard})
        action->setEnabled(mayConfigure);
    if (mayConfigure)
        return;

    // Disabling an action does not close what it opened. Both of these windows are modeless, so a
    // user can log out while they are still on the screen.
    m_systemConfiguration.hide();
    m_testPanel.hide();
    // A simulated run fires the cameras and answers the PLC; it ends with the right to stop it. The first
    // call comes before start-up has made the trigger.
    if (m_autoTrigger)
        m_autoTrigger->stop();
    if (m_calibration)
        m_calibration->hide();
}

void CMainWin::showLoginCaption()
{
    // The caption names what a click will do, not the present state: while someone is logged in it
    // offers the logout.
    m_ui.main_Login_action->setText(m_loggedIn ? QObject::tr("注 销") : QObject::tr("登 录"));
}

void CMainWin::onSlotAddNewModel(QString model)
{
    if (ISolution* solution = currentSolution()) {
        solution->addModel(model);
        solution->save(model);
    }
}

void CMainWin::onSlotDelOldModel(QString model)
{
    // The model is removed before the save, so that the saved solution no longer holds it. Without
    // a current solution nothing happens.
    if (ISolution* solution = currentSolution()) {
        solution->removeModel(model);
        solution->save({});
    }
}

// Can be null, which is why the callers test it. The engine itself must already be loaded.
ISolution* CMainWin::currentSolution() const
{
    return m_engine->solutionMgr()->currentSolution();
}
