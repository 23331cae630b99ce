/*
 * Sets up a form and translates it anew whenever the application's language changes.
 */
#include "qaboutui.h"

#include <QEvent>

QAboutUI::QAboutUI(QWidget* parent)
    : QWidget(parent)
{
    m_ui.setupUi(this);
}

void QAboutUI::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui.retranslateUi(this);
    QWidget::changeEvent(event);
}
