#pragma once

#include <QLabel>

/// Paints a test pattern in place of its text.
class QStyleLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QStyleLabel(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
};
