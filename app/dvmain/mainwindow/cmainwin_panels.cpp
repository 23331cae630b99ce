// CMainWin: the tool bar and the two station panels.

#include "cmainwin.h"

#include "imageview/roiimgviewer.h"
#include "settings/dvglobalconfig.h"
#include "settings/viewerzoom.h"
#include "station/istation.h"
#include "station/iygctrl.h"

#include <QMenu>
#include <QToolButton>

namespace {

// Builds the two station panels and the tool bar menus, then routes images, model names and result
// lines to the panel of their station. createPanel's results are kept in state(1) and state(2), so
// initUi must run before any other method here touches a panel. Incoming calls bring a station
// number, or a solution that the settings map to one, and isStation drops those that match no
// panel. A viewer's zoom signal goes the other way, from sender() back to the station.
constexpr int kMaxResultLines = 200;
// Counts the whole document, because the limit on lines alone would let a few very long ones pile
// up.
constexpr int kMaxResultCharacters = 50000;
constexpr int kMenuButtonPixelSize = 16;

} // namespace

void CMainWin::initUi()
{
    state(1).panel = createPanel(m_ui.yg_lb_station_name_1, m_ui.widget_A, m_ui.yg_text_edit_result_1, 'A');
    state(2).panel = createPanel(m_ui.yg_lb_station_name_2, m_ui.widget_B, m_ui.yg_text_edit_result_2, 'B');

    m_toolsButton = addMenuButton(":/toolbar/Resource/toolBar/setting.png",
                                  {m_ui.actionStandard, m_ui.actionSystem, m_ui.actionTest});
    m_helpButton = addMenuButton(":/toolbar/Resource/toolBar/help.png", {m_ui.actionHelp});
    m_ui.mainToolBar->addSeparator();
    m_ui.main_action_userManager->setVisible(false);
    setCaptionsOutsideForm();

    // The menu entries are these same QAction objects, so one connection covers an action wherever
    // it is shown.
    for (const QAction* action :
         {m_ui.actionSetting, m_ui.actionManage, m_ui.actionTest, m_ui.actionHelp, m_ui.action_Check,
          m_ui.actionSystem, m_ui.main_Login_action, m_ui.main_action_userManager, m_ui.actionStandard})
        connect(action, &QAction::triggered, this, &CMainWin::onActionClicked);
    // With automatic connections, an emit from another thread is queued and reaches the widgets in
    // the window's own thread.
    connect(this, &CMainWin::sgShowImg, this, &CMainWin::onShowImage);
    connect(this, &CMainWin::sgShowLog, this, &CMainWin::onShowLog);
    connect(this, &CMainWin::sgShowSrcImg, &m_cameraDialog, &QCamSetDlg::onShowImage);
    m_cameraDialog.setTrigger([this](const QString& cameraKey) { fireCameraOf(cameraKey); });
}

CMainWin::Panel CMainWin::createPanel(QLabel* modelName, QWidget* placeholder, QTextEdit* results,
                                      QChar letter)
{
    const QString zoomKey = QString("ShowImg/Scale") + letter;

    auto* viewer = new RoiImgViewer(placeholder);
    viewer->setObjectName(QString("m_ImgViewer_") + letter);
    // Restored before sgImageScale is connected, so that setting the zoom does not save it again
    // through onImageScale.
    viewer->setViewScale(savedViewerZoom(zoomKey));
    viewer->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(viewer, &RoiImgViewer::sgImageScale, this, &CMainWin::onImageScale);
    connect(viewer, &RoiImgViewer::customContextMenuRequested, this, &CMainWin::onPopMenu);
    auto* layout = new QGridLayout(placeholder);
    layout->setContentsMargins({});
    layout->addWidget(viewer);

    results->document()->setMaximumBlockCount(kMaxResultLines);
    return {modelName, viewer, results, zoomKey};
}

QToolButton* CMainWin::addMenuButton(const QString& icon, const QList<QAction*>& entries)
{
    auto* menu = new QMenu(this);
    menu->addActions(entries);

    auto* button = new QToolButton(this);
    button->setMenu(menu);
    button->setIcon(QIcon(icon));
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    button->setPopupMode(QToolButton::InstantPopup);
    QFont font = button->font();
    font.setPixelSize(kMenuButtonPixelSize);
    font.setBold(false);
    button->setFont(font);
    m_ui.mainToolBar->addWidget(button);
    return button;
}

// The pointer is only compared, not dereferenced. A sender that is neither panel's viewer gives
// kNoStation, which the caller has to sort out.
int CMainWin::stationOfViewer(const QObject* viewer)
{
    for (const int station : kStationNumbers) {
        if (viewer == state(station).panel.viewer)
            return station;
    }
    return kNoStation;
}

void CMainWin::showRunningModels()
{
    for (const QString& key : m_stationCtrl->stationKeys()) {
        // Asked for its line, a station without a model would select its first one.
        if (IStation* station = m_stationCtrl->station(key); !station->currentModel().isEmpty())
            emit station->sgUpdateLable();
    }
}

void CMainWin::onShowImage(int station, QImage image)
{
    if (isStation(station))
        state(station).panel.viewer->setImage(image);
}

void CMainWin::onShowName(QString solution, QString name)
{
    if (const int station = dvGlobalConfig::instance()->stationOfSolution(solution); isStation(station))
        state(station).panel.modelName->setText(name);
}

void CMainWin::onShowLog(int station, QString line)
{
    if (!isStation(station))
        return;
    QTextEdit* results = state(station).panel.results;
    const int characters = results->document()->characterCount() - 1; // less the closing paragraph mark
    // Checked before the append, so the last line may carry the text past the limit. At 50000
    // characters the text stays; at 50001 the next call clears it and starts again with its own
    // line.
    if (characters > kMaxResultCharacters)
        results->clear();
    results->append(line);
}

void CMainWin::onImageScale(double zoom)
{
    if (const int station = stationOfViewer(sender()); isStation(station))
        saveViewerZoom(state(station).panel.zoomKey, zoom);
}
