/*
 * Displays one camera's option values and images and sends the operator's requests to the module.
 * setCameraMgr() must come before loadCamera(), which sets the key that images and status reports
 * are compared with. Accepted reports change m_status, from which the button captions and the
 * choice between opposite requests follow; refused ones end in a message box.
 */
#include "qcamsettingdlg.h"

#include "interfaces/icorectrl.h"
#include "vqgui/dialogs.h"

#include <QEvent>

namespace {

// Positions of the entries in the form's format list; showOption() selects by them.
constexpr int kGray8Item = 0;
constexpr int kRgb32Item = 1;

// A running or paused camera counts as open too, so the open button offers to close it.
bool isOpen(emVqCameraStatus status)
{
    return status == CameraOpened || status == CameraRunning || status == CameraPaused;
}

} // namespace

QCamSettingDlg::QCamSettingDlg(QWidget* parent)
    : QWidget(parent)
{
    m_ui.setupUi(this);
    setWindowIcon(QIcon(kNoticeIcon));

    for (QPushButton* button :
         {m_ui.btnOpenCam, m_ui.btnStartCam, m_ui.btnImgSizeApply,
          m_ui.vq_config_add_camera_open_virfolder_btn, m_ui.btn_add_camera_accept, m_ui.btn_camera_cancel})
        connect(button, &QPushButton::clicked, this, &QCamSettingDlg::onButtonClicked);
}

void QCamSettingDlg::setCameraMgr(ICoreCtrl* core)
{
    m_core = core;
}

void QCamSettingDlg::loadCamera(QString key)
{
    m_ui.cmb_camera_type->setEnabled(false);
    m_ui.edit_add_camera_sn->setEnabled(false);
    // Without a module or cameras the dialog keeps the key and values it had.
    if (!m_core || m_core->cameraKeys().isEmpty())
        return;

    // The picture belongs to the former key, so it is cleared before the key is replaced. Loading
    // the same camera again keeps it.
    if (key != m_cameraKey)
        m_ui.imgViewer->clear();
    m_cameraKey = std::move(key);
    m_ui.edit_add_camera_sn->setText(m_cameraKey);
    m_ui.edit_camera_showname->setText(m_core->cameraNameMap().value(m_cameraKey));

    CameraOption option;
    m_core->cameraOption(m_cameraKey, &option);
    showOption(option);
}

void QCamSettingDlg::setCurrentCamera(QString key)
{
    loadCamera(std::move(key));
}

void QCamSettingDlg::showImage(QString key, QImage image)
{
    if (key != m_cameraKey)
        return;
    // The viewer would leave the picture around the centre of the one before, partly out of reach.
    const bool resized = image.size() != m_ui.imgViewer->image().size();
    m_ui.imgViewer->setImage(image);
    if (resized)
        m_ui.imgViewer->centerImageItem();
}

void QCamSettingDlg::onCameraStatus(const QString& key, emVqCameraStatus status, bool ok)
{
    // A report from another thread is queued to this dialog's thread; one from that thread runs at
    // once. The key is compared inside, so a report that waited while another camera was loaded is
    // dropped.
    QMetaObject::invokeMethod(this, [this, key, status, ok] {
        if (key != m_cameraKey)
            return;
        if (ok)
            followReport(status);
        else if (isVisible())
            tellRefusal(status);
    });
}

void QCamSettingDlg::changeEvent(QEvent* event)
{
    if (event->type() != QEvent::LanguageChange)
        return;
    m_ui.retranslateUi(this);
    // These captions depend on the camera's state, which retranslateUi() knows nothing about, so
    // they are set again after it.
    captionCameraButtons();
    showType();
}

void QCamSettingDlg::onButtonClicked()
{
    if (!m_core)
        return;
    if (sender() == m_ui.btnOpenCam)
        openOrClose();
    else if (sender() == m_ui.btnStartCam)
        startOrStop();
    else if (sender() == m_ui.btn_add_camera_accept)
        m_core->softTrigger({m_cameraKey});
}

void QCamSettingDlg::showOption(const CameraOption& option)
{
    m_cameraType = option.type;
    showType();
    m_ui.spbImgStartX->setValue(0);
    m_ui.spbImgStartY->setValue(0);
    m_ui.spbImgHeight->setValue(option.height);
    m_ui.spbImgWidth->setValue(option.width);
    m_ui.spb_camera_exposure->setValue(option.exposure);
    m_ui.spb_camera_gain->setValue(option.gain);
    m_ui.cmb_camera_format->setCurrentIndex(option.format == PixelFormatGray8 ? kGray8Item : kRgb32Item);
    // The option carries the status as a plain number, so it is cast only when the table of names
    // contains it.
    if (CameraStatusNames.contains(option.status))
        setStatus(static_cast<emVqCameraStatus>(option.status));
}

/// The list holds the names of the types that the form offers, translated as the form translates them.
void QCamSettingDlg::showType()
{
    // Before the first camera is loaded there is no type to select. This can happen when the
    // language changes early.
    if (!m_cameraType)
        return;
    const QString name = CameraTypeNames.value(*m_cameraType);
    QComboBox* types = m_ui.cmb_camera_type;
    // The name must be translated just as the list entry is, or findText() returns -1 and nothing
    // is selected.
    types->setCurrentIndex(name.isEmpty() ? -1 : types->findText(tr(qUtf8Printable(name))));
}

void QCamSettingDlg::followReport(emVqCameraStatus status)
{
    if (status == CameraClosed)
        m_ui.btnStartCam->setEnabled(false);
    // Only closed, opened, running and paused are taken over; a report of another status leaves
    // m_status and the captions unchanged.
    if (status == CameraClosed || isOpen(status))
        setStatus(status);
}

/// After the request that was refused has returned, so that the box does not run inside the module.
void QCamSettingDlg::tellRefusal(emVqCameraStatus wanted)
{
    // The reason is fetched now and travels in the text, so the delayed box does not ask the
    // module again. Because this is the context object, Qt drops the call if the dialog is
    // destroyed first.
    const QString reason = m_core ? m_core->refusalReason(m_cameraKey) : QString();
    const QString text = wanted == CameraOpened ? tr("相机打开失败: %1") : tr("相机操作失败: %1");
    QMetaObject::invokeMethod(
        this, [this, text = text.arg(reason)] { showNotice(this, QMessageBox::Warning, text); },
        Qt::QueuedConnection);
}

void QCamSettingDlg::setStatus(emVqCameraStatus status)
{
    m_status = status;
    if (isOpen(m_status))
        m_ui.btnStartCam->setEnabled(true);
    captionCameraButtons();
}

void QCamSettingDlg::captionCameraButtons()
{
    // Opened or paused gives 关闭 and 运行, running gives 关闭 and 停止, and closed gives 打开 and 运行.
    m_ui.btnOpenCam->setText(isOpen(m_status) ? tr("关闭") : tr("打开"));
    m_ui.btnStartCam->setText(m_status == CameraRunning ? tr("停止") : tr("运行"));
}

void QCamSettingDlg::openOrClose()
{
    // m_status is not changed here. It follows when the module reports, so a refused request
    // leaves the captions correct.
    if (isOpen(m_status))
        m_core->closeCamera(m_cameraKey);
    else
        m_core->openCamera(m_cameraKey);
}

void QCamSettingDlg::startOrStop()
{
    // A paused camera is started again, not stopped. onButtonClicked() has already checked m_core.
    if (m_status == CameraRunning)
        m_core->stopCamera(m_cameraKey);
    else
        m_core->startCamera(m_cameraKey);
}
