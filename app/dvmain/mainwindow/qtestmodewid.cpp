/*
 * Turns clicks on the panel's buttons into one signal that carries the matching mode.
 */
#include "qtestmodewid.h"

QTestModeWid::QTestModeWid(QWidget* parent)
    : QWidget(parent)
{
    m_ui.setupUi(this);
    // All push buttons share one slot that tells them apart by sender(). setupUi must have created
    // them by now, or there would be nothing to connect.
    for (const QPushButton* button : findChildren<QPushButton*>())
        connect(button, &QPushButton::clicked, this, &QTestModeWid::onButtonClicked);
}

void QTestModeWid::changeEvent(QEvent* event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        m_ui.retranslateUi(this);
}

void QTestModeWid::onButtonClicked()
{
    const QObject* button = sender();
    if (button == m_ui.yg_test_btn_start)
        emit sgTestMode(TestModeStart);
    else if (button == m_ui.yg_test_btn_stop)
        emit sgTestMode(TestModeStop);
    else if (button == m_ui.yg_test_btn_snap_cam1)
        emit sgTestMode(TestModeSnap1);
    else if (button == m_ui.yg_test_btn_snap_cam2)
        emit sgTestMode(TestModeSnap2);
}
