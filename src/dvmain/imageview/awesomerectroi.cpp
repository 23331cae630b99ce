/*
 * Turns presses and drags into moving, resizing or turning a rectangle that is centred on its own
 * origin. Where a press lands decides which of the three it begins; each drag step carries that
 * out, applies the limit and then reports the change, until the release ends it. Position and
 * rotation live in the graphics item, the size in the area, from which setArea() derives the zones
 * that presses and cursors are tested against. Resizing therefore re-centres the area and shifts
 * the item to make up for it.
 */
#include "awesomerectroi.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kBorderWidth = 5;
constexpr double kHandleWidth = 10;
constexpr double kAxisLength = 4;
constexpr int kShadeAlpha = 50;
constexpr QSizeF kMinimumSize(1, 1);
constexpr float kHalfTurn = 3.1416F;

constexpr RectHandle kCorners[] = {{RectHandle::Left, RectHandle::Top},
                                   {RectHandle::Right, RectHandle::Top},
                                   {RectHandle::Left, RectHandle::Bottom},
                                   {RectHandle::Right, RectHandle::Bottom}};

QRectF grown(const QRectF& rect, double margin)
{
    return rect.adjusted(-margin, -margin, margin, margin);
}

QPointF cornerOf(const QRectF& rect, RectHandle corner)
{
    return {corner.horizontal == RectHandle::Left ? rect.left() : rect.right(),
            corner.vertical == RectHandle::Top ? rect.top() : rect.bottom()};
}

/// A corner that stays in place while the handle is dragged.
QPointF anchorOf(const QRectF& rect, RectHandle handle)
{
    return {handle.horizontal == RectHandle::Left ? rect.right() : rect.left(),
            handle.vertical == RectHandle::Top ? rect.bottom() : rect.top()};
}

/// The side or corner beyond which the point lies.
RectHandle sideBeyond(const QRectF& rect, QPointF point)
{
    RectHandle side;
    if (point.x() < rect.left())
        side.horizontal = RectHandle::Left;
    else if (point.x() > rect.right())
        side.horizontal = RectHandle::Right;

    if (point.y() < rect.top())
        side.vertical = RectHandle::Top;
    else if (point.y() > rect.bottom())
        side.vertical = RectHandle::Bottom;
    return side;
}

/// The eighth of the circle in which a side or corner lies, clockwise from the right; the inside counts as
/// below.
int octantOf(RectHandle side)
{
    // Indexed by the enum values, so rows and columns depend on the order in which RectHandle
    // declares them. The right side is 0, the lower right corner 1, the bottom 2.
    constexpr int kByVerticalAndHorizontal[3][3] = {{2, 4, 0}, {6, 5, 7}, {2, 3, 1}};
    return kByVerticalAndHorizontal[side.vertical][side.horizontal];
}

/// The nearest eighth of a turn, 0 to 7.
int rotationStep(double degrees)
{
    // fmod keeps the sign, so -90 stays negative and becomes 270 below. Its step is then ceil((270
    // - 22.5) / 45) = 6.
    float angle = std::fmod(float(degrees), 360.0F);
    if (angle < 0)
        angle += 360.0F;
    return angle > 22.5F && angle < 337.5F ? int(std::ceil((angle - 22.5F) / 45.0F)) : 0;
}

Qt::CursorShape resizeCursorShape(RectHandle handle, int step)
{
    constexpr Qt::CursorShape kShapes[] = {Qt::SizeHorCursor, Qt::SizeFDiagCursor, Qt::SizeVerCursor,
                                           Qt::SizeBDiagCursor};
    // Opposite handles share a cursor, hence four shapes for eight octants. The right side has
    // octant 0; on a rectangle turned by 90 degrees, step 2 gives it the vertical cursor.
    return kShapes[(octantOf(handle) + step) % std::size(kShapes)];
}

} // namespace

AwesomeRectRoi::AwesomeRectRoi(const RoiStyle* style, QSizeF size, QGraphicsItem* parent)
    : RoiItem(style, AwesomeRoiType::Rect, parent)
{
    setFlags(ItemIsMovable);
    setArea(centeredArea(size));
}

void AwesomeRectRoi::setArea(QRectF newArea)
{
    // With a handle size of 8 and an area from -50 to 50, rect() reaches 58, handleOuter 52 and
    // handleInner 48 to either side. The band for resizing is thus 4 wide and the ring for turning
    // 6. After a change of the handle size these zones are stale until updateShape() runs this
    // again.
    const double size = handleSize();
    prepareGeometryChange();
    setRect(grown(newArea, size));
    area = newArea;
    handleInner = grown(newArea, -size / 4);
    handleOuter = grown(newArea, size / 4);
    setTransformOriginPoint(newArea.center());
}

QRectF AwesomeRectRoi::centeredArea(QSizeF size)
{
    return {QPointF(-size.width() / 2, -size.height() / 2), size};
}

QList<QPointF> AwesomeRectRoi::points() const
{
    return {area.topLeft(), area.topRight(), area.bottomRight(), area.bottomLeft()};
}

bool AwesomeRectRoi::keepInsideLimit()
{
    if (!limitRect().isValid())
        return true;

    bool wasInside = true;
    // Each corner is mapped anew, so it sees the shifts made for the corners before it. A
    // rectangle wider than the limit ends up flush on one side and sticks out on the other.
    for (const RectHandle corner : kCorners) {
        const QPointF shift = offsetIntoLimit(mapToParent(cornerOf(area, corner)));
        if (shift != QPointF()) {
            setPos(pos() + shift);
            wasInside = false;
        }
    }
    // Drags the corners that are still outside onto the limit. With a limit from 0 to 100, an
    // unturned rectangle from -10 to 110 leaves the first loop at -20 to 100, and its left corner
    // is then pulled to 0.
    for (const RectHandle corner : kCorners) {
        const QPointF point = mapToParent(cornerOf(area, corner));
        const QPointF shift = offsetIntoLimit(point);
        if (shift != QPointF())
            moveHandle(mapFromParent(point + shift), corner);
    }
    return wasInside;
}

QRectF AwesomeRectRoi::boundingRect() const
{
    // The shade is painted over the whole limit, far outside rect(), so the bounds have to cover
    // it.
    return shadesSurroundings() ? mapRectFromParent(limitRect()) : rect();
}

QPainterPath AwesomeRectRoi::shape() const
{
    const QRectF outer = rect();
    QPainterPath path;
    // The four bands overlap at the corners; the odd-even rule would leave holes there.
    path.setFillRule(Qt::WindingFill);
    if (isHighlighted()) {
        path.addRect(outer);
        return path;
    }
    // Measured inwards from rect(), which lies one handle size outside the area, so the frame
    // reaches equally far to both sides of the border. Presses further inside go to whatever lies
    // below.
    const double band = std::trunc(2 * handleSize());
    path.addRect(outer.left(), outer.top(), outer.width(), band);
    path.addRect(outer.left(), outer.bottom() - band, outer.width(), band);
    path.addRect(outer.left(), outer.top(), band, outer.height());
    path.addRect(outer.right() - band, outer.top(), band, outer.height());
    return path;
}

void AwesomeRectRoi::paintRoi(QPainter* painter, const QWidget* widget) const
{
    const QColor color = currentColor(widget);
    painter->setPen(QPen(color, kBorderWidth));
    painter->drawRect(area);
    drawLabel(painter, widget);
    if (isHighlighted()) {
        // drawAxes() takes its colour from the pen that drawHandles() leaves behind, so the order
        // matters.
        drawHandles(painter, color, kHandleWidth);
        drawAxes(painter);
    }
    if (shadesSurroundings())
        shadeSurroundings(painter, color);
}

void AwesomeRectRoi::drawAxes(QPainter* painter) const
{
    const QColor color = painter->pen().color();
    const QPointF center = area.center();
    // The solid lines point to the rectangle's own right and top, the dotted ones to its left and
    // bottom, which shows how far it is turned.
    for (const auto& [style, length] : {std::pair(Qt::SolidLine, kAxisLength), {Qt::DotLine, -kAxisLength}}) {
        painter->setPen(QPen(color, kBorderWidth, style));
        painter->drawLine(center, center + QPointF(length, 0));
        painter->drawLine(center, center + QPointF(0, -length));
    }
}

void AwesomeRectRoi::shadeSurroundings(QPainter* painter, QColor color) const
{
    QPainterPath surroundings;
    // The path keeps the default odd-even rule, so the area inside the limit stays unfilled. The
    // limit is mapped to a polygon rather than a rectangle to stay exact when the item is turned.
    surroundings.addPolygon(mapFromParent(limitRect()));
    surroundings.addRect(area);
    color.setAlpha(kShadeAlpha);
    painter->fillPath(surroundings, color);
}

void AwesomeRectRoi::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    selectByPress(event->modifiers());
    // The handle found here is kept until the release, even if the pointer leaves its band.
    // Presses on a handle or in the ring are not passed on, so that the base item doesn't begin a
    // move.
    activeHandle = hitHandle(event->pos());
    if (activeHandle.isActive())
        return;
    if (handleOuter.contains(event->pos()))
        RoiItem::mousePressEvent(event);
    else
        rotating = true;
}

void AwesomeRectRoi::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    if (isLocked())
        return;
    if (activeHandle.isActive())
        moveHandle(event->pos(), activeHandle);
    else if (rotating)
        turn(event->lastPos(), event->pos());
    else
        RoiItem::mouseMoveEvent(event);
    // Runs after all three kinds of drag and before the signal, so receivers see the limited
    // geometry.
    keepInsideLimit();
    emit roiChanged();
}

void AwesomeRectRoi::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    activeHandle = {};
    rotating = false;
    RoiItem::mouseReleaseEvent(event);
}

RectHandle AwesomeRectRoi::hitHandle(QPointF pos) const
{
    // With handleInner reaching 48 and handleOuter 52 to the right, x = 50 at mid-height gives the
    // right side. A point inside handleInner gives no handle, and neither does one in the ring.
    return handleOuter.contains(pos) ? sideBeyond(handleInner, pos) : RectHandle();
}

void AwesomeRectRoi::moveHandle(QPointF pos, RectHandle handle)
{
    QRectF dragged = area;
    if (handle.horizontal == RectHandle::Left)
        dragged.setLeft(pos.x());
    else if (handle.horizontal == RectHandle::Right)
        dragged.setRight(pos.x());

    if (handle.vertical == RectHandle::Top)
        dragged.setTop(pos.y());
    else if (handle.vertical == RectHandle::Bottom)
        dragged.setBottom(pos.y());

    // Dragging a side past the opposite one gives a negative size, which becomes 1 here.
    const QRectF resized = centeredArea(dragged.size().expandedTo(kMinimumSize));
    if (resized == area)
        return;
    // Keeps the anchor in place although the area is centred again. If the right side goes from 50
    // to 70, the area changes from -50..50 to -60..60; the item moves by -50 - (-60) = 10, and the
    // left side stays where it was.
    setPos(mapToParent(anchorOf(area, handle) - anchorOf(resized, handle)));
    setArea(resized);
}

void AwesomeRectRoi::turn(QPointF from, QPointF to)
{
    // Adds only the angle swept in this step, so the rectangle doesn't jump to the pointer when a
    // turn begins. A step from the right of the centre to below it adds about 90 degrees, which is
    // clockwise as y points down.
    setRotation(rotation() + (angleAt(to) - angleAt(from)) / kHalfTurn * 180.0F);
    updateHoverCursor(to);
}

float AwesomeRectRoi::angleAt(QPointF pos) const
{
    const QPointF arm = pos - transformOriginPoint();
    return float(std::atan2(arm.y(), arm.x()));
}

void AwesomeRectRoi::updateHoverCursor(QPointF pos)
{
    const RectHandle handle = hitHandle(pos);
    const int step = rotationStep(rotation());
    // While turning, the rotation cursor stays even if the pointer comes inside. The sum can
    // exceed 7; rotationCursor() wraps it.
    if (rotating || !handleOuter.contains(pos))
        setViewCursor(rotationCursor(rotationOctant(pos) + step));
    else
        setViewCursor(handle.isActive() ? resizeCursorShape(handle, step) : Qt::SizeAllCursor);
}

int AwesomeRectRoi::rotationOctant(QPointF pos) const
{
    return octantOf(sideBeyond(area, pos));
}
