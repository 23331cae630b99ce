// CMainWin: the status bar, and the one-second tick that also watches the PLC link.

#include "cmainwin.h"

#include "settings/dvglobalconfig.h"
#include "timetexts.h"

namespace {

// Creates the four status labels and renews them on each tick of the second timer. timerEvent
// calls updateStatusBar, which counts the running time and the PLC's silence before it writes the
// texts. A heartbeat in onAppanalysis sets m_silentSeconds to 0 and m_linkAlive to true, and the
// tick here takes the link down again. initStatusBar must run before the first tick, because the
// labels are used without a check.
constexpr int kMaxSilentSeconds = 5;
constexpr int kLabelStretch = 50;
constexpr int kTimeLabelHeight = 40;
constexpr char kPlainStyle[] = "font: 14px;";
constexpr char kLinkAliveStyle[] = "font: 14px;background-color: rgb(63, 170, 24);";
constexpr char kLinkLostStyle[] = "font: 14px;background-color: rgb(200, 10, 10);";

// The label has no parent yet; the status bar takes ownership when it is added.
QLabel* centredLabel(const QString& text)
{
    auto* label = new QLabel(text);
    label->setAlignment(Qt::AlignCenter);
    // A user name that contains markup is shown as it was typed.
    label->setTextFormat(Qt::PlainText);
    return label;
}

void showStatus(QLabel* label, const QString& text, const QString& style)
{
    label->setText(text);
    // Setting a style sheet restyles and lays out the widget, even when it is the same.
    if (label->styleSheet() != style)
        label->setStyleSheet(style);
}

} // namespace

void CMainWin::initStatusBar()
{
    m_timeLabel = centredLabel(QObject::tr("系统时间"));
    m_modeLabel = centredLabel(QObject::tr("模式:"));
    m_userLabel = centredLabel(m_userCtrl ? QObject::tr("用户:无") : userStatusText());
    m_linkLabel = centredLabel(QObject::tr("连接状态:"));
    m_timeLabel->setMinimumHeight(kTimeLabelHeight);

    for (QLabel* label : {m_linkLabel, m_modeLabel, m_userLabel})
        m_ui.statusBar->addWidget(label, kLabelStretch);
    m_ui.statusBar->addPermanentWidget(m_timeLabel, kLabelStretch);
}

void CMainWin::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_secondTimerId)
        return;
    updateStatusBar();
    // Nothing announces that the designer has taught a running model.
    showRunningModels();
}

void CMainWin::updateStatusBar()
{
    ++m_runSeconds;
    // Starting from 0, five ticks without a heartbeat pass and the sixth marks the link as lost.
    // The count then starts again, but m_linkAlive stays false until a heartbeat arrives.
    if (++m_silentSeconds > kMaxSilentSeconds) {
        m_linkAlive = false;
        m_silentSeconds = 0;
    }

    const QString now = QDateTime::currentDateTime().toString("yyyy-MM-dd hh:mm:ss");
    showStatus(m_timeLabel, QString("%1 %2 %3").arg(now, tr("运行时长:"), runTimeText(m_runSeconds)),
               kPlainStyle);

    const bool online = dvGlobalConfig::instance()->onlineMode;
    showStatus(m_modeLabel,
               QObject::tr("检测模式：") + (online ? QObject::tr("在线模式") : QObject::tr("离线模式")),
               kPlainStyle);
    showStatus(m_linkLabel,
               QObject::tr("连接状态：") + (m_linkAlive ? QObject::tr("连接正常") : QObject::tr("连接异常")),
               m_linkAlive ? kLinkAliveStyle : kLinkLostStyle);
    m_userLabel->setText(userStatusText());
}

QString CMainWin::userStatusText() const
{
    if (!m_userCtrl)
        return QObject::tr("用户: %1").arg(QObject::tr("无法登录"));
    return QObject::tr("用户: %1").arg(m_userName.isEmpty() ? QObject::tr("未登录") : m_userName);
}
