#pragma once

#include "ui_qaddmodeui.h"

/// Asks for the name of a new model. Only ASCII letters and digits can be entered.
class QAddModeUI : public QDialog
{
    Q_OBJECT

public:
    explicit QAddModeUI(QWidget* parent = nullptr);

    /// As typed; may be empty.
    QString modelName() const;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onButtonClicked();

private:
    Ui_QAddModeUI m_ui{};
};
