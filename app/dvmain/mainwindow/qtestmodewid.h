#pragma once

#include "ui_qtestmodewid.h"

#include <QWidget>

enum emTestMode : int {
    TestModeStart = 0, ///< fire both cameras at an interval
    TestModeStop = 1,
    TestModeSnap1 = 2, ///< fire the camera of station 1 once
    TestModeSnap2 = 3,
};

/// The panel that runs inspections without the PLC. It only says what the operator asks for.
class QTestModeWid : public QWidget
{
    Q_OBJECT

public:
    explicit QTestModeWid(QWidget* parent = nullptr);

signals:
    /// Carries an emTestMode.
    void sgTestMode(int mode);

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onButtonClicked();

private:
    Ui_QTestModeWid m_ui;
};
