#pragma once

#include "roiitem.h"

/// A side or a corner of a rectangle.
struct RectHandle
{
    enum Horizontal { NoSide, Left, Right };
    enum Vertical { NoEnd, Top, Bottom };

    Horizontal horizontal = NoSide;
    Vertical vertical = NoEnd;

    bool isActive() const { return horizontal != NoSide || vertical != NoEnd; }
};

/// A rectangular region: dragging its inside moves it, its border resizes it, a ring around it turns it.
class AwesomeRectRoi final : public RoiItem<QGraphicsRectItem>
{
public:
    AwesomeRectRoi(const RoiStyle* style, QSizeF size, QGraphicsItem* parent);

    /// The area has to be centred on the item's origin, as those of centeredArea() are.
    void setArea(QRectF newArea);
    static QRectF centeredArea(QSizeF size);

    /// Clockwise from the top-left corner.
    QList<QPointF> points() const override;
    void updateShape() override { setArea(area); }
    QRectF roiRect() override { return rect(); }
    /// Moves the rectangle in, then shrinks what still sticks out.
    bool keepInsideLimit() override;

    QRectF boundingRect() const override;
    /// Only a frame along the border until the region is hovered or selected.
    QPainterPath shape() const override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void paintRoi(QPainter* painter, const QWidget* widget) const override;
    void drawAxes(QPainter* painter) const;
    void shadeSurroundings(QPainter* painter, QColor color) const;
    bool shadesSurroundings() const { return exclusiveRoi() && !limitRect().isNull(); }

    bool isHandleGrabbed() const override { return activeHandle.isActive(); }
    RectHandle hitHandle(QPointF pos) const;
    void moveHandle(QPointF pos, RectHandle handle);
    void turn(QPointF from, QPointF to);
    float angleAt(QPointF pos) const;

    void updateHoverCursor(QPointF pos) override;
    int rotationOctant(QPointF pos) const;

    QRectF area;
    // The handles lie between these two, the ring for turning between the outer one and rect().
    QRectF handleInner;
    QRectF handleOuter;
    RectHandle activeHandle;
    bool rotating = false;
};
