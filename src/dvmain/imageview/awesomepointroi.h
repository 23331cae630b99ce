#pragma once

#include "roiitem.h"

/// A circle that marks one point, the item's position. A locked one reports each attempt to drag it.
class AwesomePointRoi final : public RoiItem<QGraphicsEllipseItem>
{
public:
    AwesomePointRoi(const RoiStyle* style, double radius, QGraphicsItem* parent);

    void setRadius(double radius);
    /// Shows a cross through the centre, turned by the angle in degrees.
    void setCrossRotation(double angle);

    QList<QPointF> points() const override { return {rect().center()}; }
    void updateShape() override { setRadius(radius()); }
    /// Only the centre is held inside.
    bool keepInsideLimit() override;
    /// The label lies to the lower right of the centre.
    QRectF pointLabelRect() const { return labelRectAt({}); }

    QRectF boundingRect() const override;
    QPainterPath shape() const override;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void paintRoi(QPainter* painter, const QWidget* widget) const override;
    void drawPointLabel(QPainter* painter, const QWidget* widget) const;
    void updateHoverCursor(QPointF /*pos*/) override { updateMoveCursor(); }
    void updateMoveCursor();
    double radius() const { return rect().width() / 2; }

    bool crossVisible = false;
};
