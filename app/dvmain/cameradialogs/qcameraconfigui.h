#pragma once

#include "ui_qcameraconfigui.h"

#include <QDialog>

/// A new camera as the operator entered it.
struct CamConfigInfo
{
    qint32 type = 0; ///< an emVqCameraType
    QString showName;
    QString serial; ///< becomes the camera key
    QString folder; ///< the images of a virtual camera
};

/// The form for a new camera. It checks and stores nothing, and keeps its entries for the next opening.
class QCameraConfigUI : public QDialog
{
    Q_OBJECT

public:
    explicit QCameraConfigUI(QWidget* parent = nullptr);

    /// The entries exactly as typed, blanks included.
    CamConfigInfo cameraConfig() const;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onButtonClicked();

private:
    Ui_QCameraConfigUI m_ui;
};
