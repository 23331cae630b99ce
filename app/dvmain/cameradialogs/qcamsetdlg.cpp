/*
 * Lets the operator watch one camera, trigger it and change its exposure and gain. setCamera()
 * chooses the module and the key that the later steps work with, and onShowImage() lets through
 * only images with that key. Apply sets the values in the module and then has the configuration
 * saved.
 */
#include "qcamsetdlg.h"

#include "imageview/qvqgraphview.h"
#include "interfaces/icorectrl.h"
#include "savecameras.h"
#include "vqgui/dialogs.h"
#include "vqgui/numberfield.h"

#include <QEvent>

QCamSetDlg::QCamSetDlg(QWidget* parent)
    : QWidget(parent)
    , m_preview(new QVqGraphView(this))
{
    m_ui.setupUi(this);
    // The preview fills the label's area without a margin. Adding it to this layout makes the
    // label its parent, so Qt deletes it with the form.
    auto* imageArea = new QGridLayout(m_ui.m_ImageLabel);
    imageArea->setContentsMargins({});
    imageArea->addWidget(m_preview);

    for (QPushButton* button : {m_ui.pushButton, m_ui.pushButton_2, m_ui.pushButton_3})
        connect(button, &QPushButton::clicked, this, &QCamSetDlg::onButtonClicked);
}

void QCamSetDlg::setCamera(ICoreCtrl* core, QString cameraKey)
{
    // Compare before the new key is moved in. Another camera must not appear under the old one's
    // picture, while reopening the same camera keeps its last picture.
    if (cameraKey != m_cameraKey)
        m_preview->setPixmap({});
    m_cameraKey = std::move(cameraKey);
    m_core = core;

    CameraOption option;
    const bool known = m_core && m_core->cameraOption(m_cameraKey, &option);
    m_ui.m_camSnlineEdit->setText(m_cameraKey);
    m_ui.lineEdit_2->setText(known ? QString::number(option.exposure) : QString());
    m_ui.lineEdit_3->setText(known ? QString::number(option.gain) : QString());
}

void QCamSetDlg::setTrigger(std::function<void(const QString& cameraKey)> trigger)
{
    m_trigger = std::move(trigger);
}

void QCamSetDlg::onShowImage(QString strKey, QImage img)
{
    if (!isHidden() && strKey == m_cameraKey)
        m_preview->setPixmap(QPixmap::fromImage(std::move(img)));
}

void QCamSetDlg::closeEvent(QCloseEvent*)
{
    // Qt sends this event for close(), but not for hide() or the destructor, so the module is told
    // only when the window is really closed.
    if (m_core)
        m_core->endCameraSetting(m_cameraKey, true);
}

void QCamSetDlg::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::LanguageChange)
        m_ui.retranslateUi(this);
}

void QCamSetDlg::onButtonClicked()
{
    if (!m_core)
        return;
    // A function given to setTrigger() takes precedence; the module is triggered directly only
    // when there is none.
    if (sender() == m_ui.pushButton_2 && m_trigger)
        m_trigger(m_cameraKey);
    else if (sender() == m_ui.pushButton_2)
        m_core->softTrigger({m_cameraKey});
    else if (sender() == m_ui.pushButton_3)
        applyValues();
}

void QCamSetDlg::applyValues()
{
    // Both fields are read before either value is set, so an unusable gain does not leave the
    // camera with a new exposure alone.
    auto exposure = readNumberField<qint32>(m_ui.lineEdit_2, m_ui.label_3->text(), NumberRule::Any);
    if (!exposure)
        return;
    auto gain = readNumberField<qint32>(m_ui.lineEdit_3, m_ui.label_4->text(), NumberRule::Any);
    if (!gain)
        return;

    m_core->setGain(m_cameraKey, *gain);
    m_core->setExposure(m_cameraKey, *exposure);
    // Saving reads the list again, which the camera program may have changed meanwhile.
    CameraOption stored;
    // When saving fails, saveCameras() has already shown its box and the lookup is skipped, so the
    // operator sees one message and not two.
    if (saveCameras(*m_core, this) && !m_core->cameraOption(m_cameraKey, &stored)) {
        showNotice(this, QMessageBox::Warning,
                   QObject::tr("相机 %1 已不在相机列表中,可能已在相机管理中删除:曝光值和增益值未保存。")
                       .arg(m_cameraKey));
    }
}
