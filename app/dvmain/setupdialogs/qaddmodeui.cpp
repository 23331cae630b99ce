/*
 * Asks for a model name in a dialog whose two buttons end it as accepted or rejected; the caller
 * then reads modelName().
 */
#include "qaddmodeui.h"

#include <QEvent>
#include <QRegularExpressionValidator>

QAddModeUI::QAddModeUI(QWidget* parent)
    : QDialog(parent)
{
    m_ui.setupUi(this);
    for (const QPushButton* button : {m_ui.pushButton, m_ui.pushButton_2})
        connect(button, &QPushButton::clicked, this, &QAddModeUI::onButtonClicked);
    // The validator anchors the pattern itself; with a "$" it would let a pasted line end through.
    m_ui.lineEdit->setValidator(new QRegularExpressionValidator(QRegularExpression("[a-zA-Z0-9]+"), this));
}

QString QAddModeUI::modelName() const
{
    return m_ui.lineEdit->text();
}

void QAddModeUI::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui.retranslateUi(this);
    QDialog::changeEvent(event);
}

// accept() does not look at the text, so an empty name can come back accepted and the caller has
// to check for it.
void QAddModeUI::onButtonClicked()
{
    if (sender() == m_ui.pushButton)
        accept();
    else if (sender() == m_ui.pushButton_2)
        reject();
}
