#pragma once

#include "ui_qcamsettingdlg.h"
#include "vqbase/dvbdefine.h"

#include <QImage>
#include <QWidget>

#include <optional>

class ICoreCtrl;
struct CameraOption;

/// Shows one camera's values and images, and lets the operator open, run and trigger it.
/// The open and run buttons only ask for a change; they follow the state that the module reports, and a
/// request that the module refuses is explained in a box. The owner passes on the module's images and
/// status reports.
class QCamSettingDlg : public QWidget
{
    Q_OBJECT

public:
    explicit QCamSettingDlg(QWidget* parent = nullptr);

    void setCameraMgr(ICoreCtrl* core);

    /// Turns the dialog to this camera, unless the module has no cameras at all.
    void loadCamera(QString key);
    /// The same as loadCamera().
    void setCurrentCamera(QString key);

    /// Drops the images of other cameras.
    void showImage(QString key, QImage image);

    /// Takes one of the module's status reports, on any thread while the dialog lives.
    void onCameraStatus(const QString& key, emVqCameraStatus status, bool ok);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onButtonClicked();

private:
    void showOption(const CameraOption& option);
    void showType();
    void followReport(emVqCameraStatus status);
    void tellRefusal(emVqCameraStatus wanted);
    void setStatus(emVqCameraStatus status);
    void captionCameraButtons();
    void openOrClose();
    void startOrStop();

    Ui_QCamSettingDlg m_ui;
    ICoreCtrl* m_core = nullptr;
    QString m_cameraKey;
    emVqCameraStatus m_status = CameraUninitialized;
    std::optional<int> m_cameraType; ///< an emVqCameraType, once a camera is loaded
};
