#pragma once

#include "ui_qplcindexui.h"

/// Asks for a model's PLC index: the number, 0 to 1000, that the PLC sends to switch a station to it.
/// The dialog is accepted only with a number in that range in the field; an empty field gets a box.
class QPLCIndexUI : public QDialog
{
    Q_OBJECT

public:
    explicit QPLCIndexUI(QWidget* parent = nullptr);

    /// Sets the window title, which then outlasts a language change.
    void setTitle(QString title);
    /// A value outside the range becomes the nearest bound.
    void setValue(int index);
    int value() const;

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void onButtonClicked();

private:
    Ui_QPLCIndexUI m_ui{};
    QString m_title;
};
