#pragma once

#include "ui_qcameramgrui.h"
#include "vqbase/dvbdefine.h"

#include <QImage>
#include <QStandardItemModel>
#include <QWidget>

#include <memory>

class ICoreCtrl;
class QCameraConfigUI;
class QCamSettingDlg;

/// The list of all cameras, from which the operator adds, previews and removes them, with each camera's state
/// as the module reports it. Its owner gives it the camera module and the images, and saves the configuration
/// when the list changes.
/// Hiding or destroying it never calls the module, which may be gone by then.
class QCameraMgrUI : public QWidget
{
    Q_OBJECT

public:
    explicit QCameraMgrUI(QWidget* parent = nullptr);
    ~QCameraMgrUI() override;

    /// Takes over the module's status callback, and refills the table. Either of the two may be destroyed
    /// first.
    void setCameraMgr(ICoreCtrl* core);
    void refreshTable();

signals:
    /// The operator has added or removed a camera.
    void sgCamerasChanged();

public slots:
    /// Passes the image on to the preview of the settings dialog.
    void onShowImage(QString serial, QImage img);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onButtonClicked();
    void onDoubleClicked(QModelIndex index);

private:
    void followReport(const QString& key, emVqCameraStatus status, bool ok);
    void setUpTable();
    void addCamera();
    void modifyCurrentCamera();
    void removeCurrentCamera();
    void openSettings(const QString& key);
    bool confirmRemoval(const QString& key);
    void inform(const QString& text);

    Ui_QCameraMgrUI m_ui;
    QStandardItemModel m_model;
    ICoreCtrl* m_core = nullptr;
    std::unique_ptr<QCamSettingDlg> m_settingsDialog;
    std::unique_ptr<QCameraConfigUI> m_addForm;
};
