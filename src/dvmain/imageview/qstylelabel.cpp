/*
 * Paints a translucent box and two fixed strings, placed from the top-left corner of the area
 * being repainted rather than from that of the widget.
 */
#include "qstylelabel.h"

#include <QPaintEvent>
#include <QPainter>

QStyleLabel::QStyleLabel(QWidget* parent)
    : QLabel(parent)
{}

void QStyleLabel::paintEvent(QPaintEvent* event)
{
    const QRect area = event->rect();
    QPainter painter(this);
    painter.setBrush(QColor(100, 0, 42, 50));
    painter.setPen(Qt::black);
    painter.drawRect(area);
    painter.drawText(area.topLeft() + QPoint(10, 32), "testpainter");
    painter.drawText(area.topLeft() + QPoint(10, 64), "testpainter2");
}
