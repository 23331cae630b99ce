/*
 * Draws and moves a circle whose centre is the item's origin, so pos() alone is the marked point.
 * A press selects the circle before the base item handles it. Each drag step of an unlocked circle
 * moves it, pulls it back to the limit and only then emits roiChanged, so that receivers read the
 * corrected position.
 */
#include "awesomepointroi.h"

AwesomePointRoi::AwesomePointRoi(const RoiStyle* style, double radius, QGraphicsItem* parent)
    : RoiItem(style, AwesomeRoiType::Point, parent)
{
    setFlags(ItemIsMovable);
    setRadius(radius);
}

void AwesomePointRoi::setRadius(double radius)
{
    prepareGeometryChange();
    setRect(-radius, -radius, 2 * radius, 2 * radius);
}

void AwesomePointRoi::setCrossRotation(double angle)
{
    setRotation(angle);
    // No method clears this flag, so the cross stays once it is shown.
    crossVisible = true;
    update();
}

bool AwesomePointRoi::keepInsideLimit()
{
    // Without a valid limit the shift is zero: the point stays and the result is true. Otherwise
    // true means that the centre was already inside.
    const QPointF shift = limitRect().isValid() ? offsetIntoLimit(pos()) : QPointF();
    setPos(pos() + shift);
    return shift.isNull();
}

QRectF AwesomePointRoi::boundingRect() const
{
    // A radius of 10 and a pen width of 1 reach 11 sideways and 21 up and down.
    const QPointF reach(radius() + penWidth(), 2 * radius() + penWidth());
    return {-reach, reach};
}

QPainterPath AwesomePointRoi::shape() const
{
    QPainterPath disc;
    disc.addEllipse(rect());
    return disc;
}

void AwesomePointRoi::paintRoi(QPainter* painter, const QWidget* widget) const
{
    const QColor color = currentColor(widget);
    painter->setPen(QPen(color, penWidth()));
    painter->drawEllipse(rect());
    drawPointLabel(painter, widget);
    if (crossVisible) {
        painter->setPen(QPen(color, penWidth() / 2));
        painter->drawLine(QLineF(0, -radius(), 0, radius()));
        painter->drawLine(QLineF(-radius(), 0, radius(), 0));
    }
}

void AwesomePointRoi::drawPointLabel(QPainter* painter, const QWidget* widget) const
{
    drawLabelIn(painter, widget, pointLabelRect());
}

void AwesomePointRoi::updateMoveCursor()
{
    if (flags().testFlag(ItemIsMovable))
        setViewCursor(Qt::SizeAllCursor);
}

void AwesomePointRoi::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    selectByPress(event->modifiers());
    RoiItem::mousePressEvent(event);
}

void AwesomePointRoi::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (isLocked()) {
        emit roiLockIng();
        return;
    }
    RoiItem::mouseMoveEvent(event);
    keepInsideLimit();
    emit roiChanged();
}
