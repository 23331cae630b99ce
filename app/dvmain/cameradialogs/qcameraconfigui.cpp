/*
 * Collects the entries for a new camera and hands them over as a CamConfigInfo. Apply and close
 * only end the dialog with accept() or reject(); the caller checks that result and then reads
 * cameraConfig().
 */
#include "qcameraconfigui.h"

#include "vqbase/dvbdefine.h"

#include <QEvent>
#include <QFileDialog>

QCameraConfigUI::QCameraConfigUI(QWidget* parent)
    : QDialog(parent)
{
    m_ui.setupUi(this);
    for (QPushButton* button : {m_ui.m_pbApply, m_ui.m_pbClose, m_ui.m_pbSelectDir})
        connect(button, &QPushButton::clicked, this, &QCameraConfigUI::onButtonClicked);

    // The type number travels as the item's data, so cameraConfig() gets it back whatever text is
    // displayed. With no item selected, currentData() is invalid and the type becomes 0.
    for (auto type = CameraTypeNames.cbegin(); type != CameraTypeNames.cend(); ++type)
        m_ui.comboBox->addItem(type.value(), type.key());
}

CamConfigInfo QCameraConfigUI::cameraConfig() const
{
    CamConfigInfo entries;
    entries.type = m_ui.comboBox->currentData().toInt();
    entries.serial = m_ui.lineEdit->text();
    entries.showName = m_ui.lineEdit_2->text();
    entries.folder = m_ui.lineEdit_3->text();
    return entries;
}

void QCameraConfigUI::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui.retranslateUi(this);
}

void QCameraConfigUI::onButtonClicked()
{
    if (sender() == m_ui.m_pbApply)
        accept();
    else if (sender() == m_ui.m_pbClose)
        reject();
    else if (sender() == m_ui.m_pbSelectDir)
        m_ui.lineEdit_3->setText(QFileDialog::getExistingDirectory(this));
}
