#pragma once

#include "ui_qaboutui.h"

/// Shows the version lines of the system.
class QAboutUI : public QWidget
{
    Q_OBJECT

public:
    explicit QAboutUI(QWidget* parent = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    Ui_QAboutUI m_ui{};
};
