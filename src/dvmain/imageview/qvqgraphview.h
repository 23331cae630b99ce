#pragma once

#include <QFrame>

class StytleGraphView;

/// A preview above a line that tells the position under the mouse. A new picture keeps the zoom.
class QVqGraphView : public QFrame
{
    Q_OBJECT

public:
    explicit QVqGraphView(QWidget* parent = nullptr);

    void setPixmap(const QPixmap& pixmap);

private:
    StytleGraphView* m_view;
};
