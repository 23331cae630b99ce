/*
 * Shows a quadrilateral and lets the mouse reshape it. A press asks hitTest() what it grabbed and
 * keeps the answer in activeDir; each move then goes through dragCorner() or dragEdge() to
 * moveEdge(), and the release clears the grab. The corners change only in setCorners(), which also
 * derives the polygons that hitTest() searches, so the two cannot drift apart. Corner drags are
 * worked out from the corners at the press, edge drags step by step from the current ones.
 */
#include "awesomeaffineroi.h"

#include "guihelpers.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace {

using Corners = AwesomeAffineRoi::Corners;

constexpr double kMinimumEdgeLength = 2;

enum CornerIndex { TopLeft, TopRight, BottomRight, BottomLeft };

/// Runs to the right or downwards.
struct Edge
{
    AffineDirections::Target target;
    CornerIndex from;
    CornerIndex to;
    bool vertical;
};

// In the order in which they are hit.
constexpr Edge kEdges[] = {{AffineDirections::Left, TopLeft, BottomLeft, true},
                           {AffineDirections::Right, TopRight, BottomRight, true},
                           {AffineDirections::Top, TopLeft, TopRight, false},
                           {AffineDirections::Bottom, BottomLeft, BottomRight, false}};

Edge edgeOf(AffineDirections::Target target)
{
    // The target must be one of the four edges; Corner has no entry in the table, which is why a
    // corner grab goes through toEdge() first.
    return *std::find_if(std::begin(kEdges), std::end(kEdges),
                         [target](const Edge& edge) { return edge.target == target; });
}

/// Closed; a negative distance moves the corners outwards.
QPolygonF insetPolygon(const Corners& corners, double d)
{
    const QPointF first = corners[TopLeft] + QPointF(d, d);
    return QPolygonF({first, corners[TopRight] + QPointF(-d, d), corners[BottomRight] + QPointF(-d, -d),
                      corners[BottomLeft] + QPointF(d, -d), first});
}

QPolygonF edgeBand(const Corners& corners, const Edge& edge, double halfWidth)
{
    // The band widens along x or y, not at right angles to the edge, so on a slanted edge it is a
    // parallelogram.
    const QPointF across = edge.vertical ? QPointF(halfWidth, 0) : QPointF(0, halfWidth);
    const QPointF from = corners[edge.from];
    const QPointF to = corners[edge.to];
    return QPolygonF({from - across, from + across, to + across, to - across, from - across});
}

} // namespace

AffineDirections AffineDirections::toEdge(bool vertical) const
{
    if (vertical)
        return {handle, index == TopLeft || index == BottomLeft ? Left : Right, index};
    return {handle, index == TopLeft || index == TopRight ? Top : Bottom, index};
}

AwesomeAffineRoi::AwesomeAffineRoi(const RoiStyle* style, const Corners& corners, QGraphicsItem* parent)
    : RoiItem(style, AwesomeRoiType::Affine, parent)
{
    setCorners(corners);
}

void AwesomeAffineRoi::setCorners(const Corners& newCorners)
{
    // The reach follows the handle size, so updateShape() passes the unchanged corners through
    // here again to refit the polygons.
    const double reach = edgeReach();
    innerPolygon = insetPolygon(newCorners, reach);
    leftBand = edgeBand(newCorners, edgeOf(AffineDirections::Left), reach);
    rightBand = edgeBand(newCorners, edgeOf(AffineDirections::Right), reach);
    topBand = edgeBand(newCorners, edgeOf(AffineDirections::Top), reach);
    bottomBand = edgeBand(newCorners, edgeOf(AffineDirections::Bottom), reach);
    prepareGeometryChange();
    // Wider than the drawn outline, so that the outer half of each band belongs to the item too.
    setPolygon(insetPolygon(newCorners, -reach));
    corners = newCorners;
    setTransformOriginPoint(polygonCenter(innerPolygon));
}

void AwesomeAffineRoi::paintRoi(QPainter* painter, const QWidget* widget) const
{
    const QColor color = currentColor(widget);
    painter->setPen(QPen(color, penWidth()));
    painter->drawPolygon(corners.data(), int(corners.size()));
    if (isHighlighted())
        drawHandles(painter, color, 2 * penWidth());
}

void AwesomeAffineRoi::updateHoverCursor(QPointF pos)
{
    setViewCursor(hitTest(pos).isActive() ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

AffineDirections AwesomeAffineRoi::hitTest(QPointF pos) const
{
    // The inside wins over the corners. With a handle size of 12 the reach is 3, so a press at (5,
    // 5) from an upright top-left corner grabs nothing, though it lies within 12 of it.
    if (innerPolygon.containsPoint(pos, Qt::WindingFill))
        return {};

    for (const CornerIndex corner : {TopLeft, TopRight, BottomRight, BottomLeft}) {
        const QPointF distance = pos - corners[corner];
        if (std::abs(distance.x()) <= handleSize() && std::abs(distance.y()) <= handleSize())
            return {AffineDirections::CornerHandle, AffineDirections::Corner, corner};
    }
    for (const Edge& edge : kEdges) {
        if (band(edge.target).containsPoint(pos, Qt::WindingFill))
            return {AffineDirections::EdgeHandle, edge.target, edge.from};
    }
    return {};
}

const QPolygonF& AwesomeAffineRoi::band(AffineDirections::Target edge) const
{
    switch (edge) {
    case AffineDirections::Left:
        return leftBand;
    case AffineDirections::Right:
        return rightBand;
    case AffineDirections::Top:
        return topBand;
    default:
        return bottomBand;
    }
}

void AwesomeAffineRoi::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    selectByPress(event->modifiers());
    activeDir = hitTest(event->pos());
    lastPos = event->pos();
    if (activeDir.isActive())
        pressCorners = corners;
    else
        RoiItem::mousePressEvent(event);
}

void AwesomeAffineRoi::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (isLocked())
        return;
    if (!activeDir.isActive())
        return RoiItem::mouseMoveEvent(event);

    if (activeDir.target == AffineDirections::Corner)
        dragCorner(event->pos());
    else
        dragEdge(event->pos());
    emit roiChanged();
}

void AwesomeAffineRoi::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    activeDir = {};
    RoiItem::mouseReleaseEvent(event);
}

// A way of (3, -8) since the press picks the vertical edge, and a tie the horizontal one. lastPos
// stays at the press during such a drag.
void AwesomeAffineRoi::dragCorner(QPointF pos)
{
    // Starting from the press each time lets the drag change over to the corner's other edge.
    const QPointF way = pos - lastPos;
    const bool vertical = std::abs(way.y()) > std::abs(way.x());
    moveEdge(pressCorners, pos - pressCorners[activeDir.index], activeDir.toEdge(vertical));
}

void AwesomeAffineRoi::dragEdge(QPointF pos)
{
    moveEdge(corners, pos - lastPos, activeDir);
    lastPos = pos;
}

void AwesomeAffineRoi::moveEdge(Corners moved, QPointF offset, AffineDirections dir)
{
    const Edge edge = edgeOf(dir.target);
    const Direction along = unitDirection(moved[edge.from], moved[edge.to]);
    const bool stretching = dir.handle == AffineDirections::CornerHandle;
    const bool atStart = dir.index == edge.from;

    double distance = edge.vertical ? offset.y() : offset.x();
    const bool shrinking = stretching && (atStart ? distance > 0 : distance < 0);
    // Both ends move, so an edge of 50 can lose 24 at each and keeps the minimum of 2. Below 2 the
    // slack is negative, which turns the move outwards and brings the edge up to 2.
    const double slack = (along.length - kMinimumEdgeLength) / 2;
    if (shrinking && std::abs(distance) > slack)
        distance = distance > 0 ? slack : -slack;

    // The pointer's way along one axis is spent along the edge: 10 to the right on a top edge
    // falling at 45 degrees gives about (7.07, 7.07).
    const QPointF shift = QPointF(along.ux, along.uy) * distance;
    moved[dir.index] += shift;
    // The opposite shift holds the middle of a stretched edge still; the same shift slides the
    // whole edge.
    moved[atStart ? edge.to : edge.from] += stretching ? -shift : shift;
    setCorners(moved);
}
