#pragma once

#include "roiitem.h"

#include <array>

/// What a press on a quadrilateral has grabbed.
struct AffineDirections
{
    enum Handle { NoHandle, CornerHandle, EdgeHandle };
    enum Target { NoTarget, Top, Bottom, Left, Right, Corner };

    Handle handle = NoHandle;
    Target target = NoTarget;
    int index = -1; ///< the corner, or the one at which the edge starts

    bool isActive() const { return handle != NoHandle && target != NoTarget; }
    /// For a corner: the same grab, aimed at the horizontal or the vertical edge that ends in it.
    AffineDirections toEdge(bool vertical) const;
};

/// A region with four free corners. Dragging a corner stretches one of its edges about that edge's middle;
/// dragging an edge slides it along itself. It cannot be moved as a whole, and knows no limit and no label.
class AwesomeAffineRoi final : public RoiItem<QGraphicsPolygonItem>
{
public:
    /// Clockwise from the top-left one.
    using Corners = std::array<QPointF, 4>;

    AwesomeAffineRoi(const RoiStyle* style, const Corners& corners, QGraphicsItem* parent);

    void setCorners(const Corners& newCorners);

    QList<QPointF> points() const override { return {corners.begin(), corners.end()}; }
    void updateShape() override { setCorners(corners); }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    void paintRoi(QPainter* painter, const QWidget* widget) const override;
    void updateHoverCursor(QPointF pos) override;
    bool isHandleGrabbed() const override { return activeDir.isActive(); }

    /// How far an edge can be grabbed on either side of it.
    double edgeReach() const { return handleSize() / 4; }
    AffineDirections hitTest(QPointF pos) const;
    /// The band in which a press grabs that edge.
    const QPolygonF& band(AffineDirections::Target edge) const;
    void dragCorner(QPointF pos);
    void dragEdge(QPointF pos);
    void moveEdge(Corners moved, QPointF offset, AffineDirections dir);

    Corners corners;
    // Where a press grabs nothing, and where it grabs an edge.
    QPolygonF innerPolygon;
    QPolygonF leftBand;
    QPolygonF rightBand;
    QPolygonF topBand;
    QPolygonF bottomBand;
    AffineDirections activeDir;
    Corners pressCorners;
    QPointF lastPos; ///< of the press, or of the last move while an edge is dragged
};
