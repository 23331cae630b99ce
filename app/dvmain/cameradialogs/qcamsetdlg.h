#pragma once

#include "ui_qcamsetdlg.h"

#include <QImage>
#include <QWidget>

#include <functional>

class ICoreCtrl;
class QVqGraphView;

/// The quick dialog of one station's camera: live images, a software trigger, exposure and gain.
/// Hiding or destroying it never calls the camera module, which may be gone by then.
class QCamSetDlg : public QWidget
{
    Q_OBJECT

public:
    explicit QCamSetDlg(QWidget* parent = nullptr);

    /// Turns the dialog to this camera. Exposure and gain are left empty when the module does not know it.
    void setCamera(ICoreCtrl* core, QString cameraKey);
    /// Fires the camera through this in place of the module, so that whoever handles the camera's images
    /// knows which of them answers this dialog.
    void setTrigger(std::function<void(const QString& cameraKey)> trigger);

public slots:
    /// Drops the images of other cameras, and all images while the dialog is hidden.
    void onShowImage(QString strKey, QImage img);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

private slots:
    void onButtonClicked();

private:
    void applyValues();

    Ui_QCamSetDlg m_ui;
    QVqGraphView* m_preview;
    QString m_cameraKey;
    ICoreCtrl* m_core = nullptr;
    std::function<void(const QString& cameraKey)> m_trigger;
};
