/*
 * Runs a small number dialog. Both buttons share one slot, which tells them apart by sender:
 * Cancel rejects, while OK accepts only once the spin box's text has been taken.
 */
#include "qplcindexui.h"

#include "vqgui/numberfield.h"

#include <QEvent>

#include <utility>

QPLCIndexUI::QPLCIndexUI(QWidget* parent)
    : QDialog(parent)
{
    m_ui.setupUi(this);
    for (const QPushButton* button : {m_ui.BtnPCLIndexOK, m_ui.BtnPCLIndexCancel})
        connect(button, &QPushButton::clicked, this, &QPLCIndexUI::onButtonClicked);
}

void QPLCIndexUI::setTitle(QString title)
{
    m_title = std::move(title);
    setWindowTitle(m_title);
}

void QPLCIndexUI::setValue(int index)
{
    m_ui.spBxPLCEdit->setValue(index);
}

int QPLCIndexUI::value() const
{
    return m_ui.spBxPLCEdit->value();
}

void QPLCIndexUI::changeEvent(QEvent* event)
{
    // Retranslating may overwrite the window title with the form's own, so a title given by the
    // caller is set again afterwards.
    if (event->type() == QEvent::LanguageChange) {
        m_ui.retranslateUi(this);
        if (!m_title.isEmpty())
            setWindowTitle(m_title);
    }
    QDialog::changeEvent(event);
}

void QPLCIndexUI::onButtonClicked()
{
    if (sender() == m_ui.BtnPCLIndexOK && takeSpinBoxText(m_ui.spBxPLCEdit, m_ui.label->text()))
        accept();
    else if (sender() == m_ui.BtnPCLIndexCancel)
        reject();
}
