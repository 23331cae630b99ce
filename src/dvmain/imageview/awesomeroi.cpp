/*
 * Keeps the state that regions of all shapes share and derives their look from it: colour, pen
 * width, layer, label and handles. The setters announce a change through prepareChange() before
 * they touch a field, and the flags go through setState(), which also updates the layer. Sizes and
 * font come from a style that is held by pointer and not owned, with defaults when there is none.
 * Geometry is left to the shapes, which supply points() and keepInsideLimit().
 */
#include "awesomeroi.h"

#include <QApplication>
#include <QGraphicsItem>
#include <QGraphicsView>

#include <algorithm>
#include <array>

namespace {

constexpr QColor kDefaultNormalColor(0, 200, 0);
constexpr QColor kDefaultSelectedColor(200, 0, 0);
constexpr int kLighterPercent = 150;
constexpr int kFadedAlpha = 30;

constexpr double kHandleSizePerPenWidth = 24.0;
constexpr double kHighlightedPenFactor = 1.5;

constexpr QPointF kLabelOffset(15, -7);
constexpr QSizeF kLabelSize(15, 15);

constexpr int kRotationCursorCount = 8;

// The order of the names is the stacking order, since the values serve as z values.
enum Layer { IdleLayer, HoveredLayer, FadedLayer, SelectedLayer };

} // namespace

AwesomeRoiBase::AwesomeRoiBase(const RoiStyle* style, AwesomeRoiType type)
    : m_style(style)
    , m_type(type)
{}

QRectF AwesomeRoiBase::roiRect()
{
    const QGraphicsItem* item = graphicsItem();
    return item ? item->boundingRect() : QRectF();
}

void AwesomeRoiBase::updateZValue()
{
    // The first state that holds decides, so a selected region is on top whether or not it is
    // faded.
    graphicsItem()->setZValue(m_selected  ? SelectedLayer
                              : m_hovered ? HoveredLayer
                              : m_faded   ? FadedLayer
                                          : IdleLayer);
}

void AwesomeRoiBase::setId(const QString& id)
{
    prepareChange();
    m_id = id;
}

bool AwesomeRoiBase::setState(bool& flag, bool value)
{
    // An unchanged flag ends here, which keeps setSelected() from emitting toggledPick when
    // nothing was toggled.
    if (flag == value)
        return false;
    prepareChange();
    flag = value;
    updateZValue();
    return true;
}

void AwesomeRoiBase::setHovered(bool hovered)
{
    setState(m_hovered, hovered);
}

void AwesomeRoiBase::setSelected(bool selected)
{
    if (setState(m_selected, selected))
        emit toggledPick(selected);
}

void AwesomeRoiBase::setFaded(bool faded)
{
    setState(m_faded, faded);
}

void AwesomeRoiBase::selectByPress(Qt::KeyboardModifiers modifiers)
{
    // The viewer has toggled the region already if this press started a sweep.
    if (m_style && m_style->pickDirection != 0)
        return;
    // With Shift or Ctrl a press toggles; without them it selects, and a region that is already
    // selected stays so.
    setSelected(modifiers & (Qt::ShiftModifier | Qt::ControlModifier) ? !m_selected : true);
}

void AwesomeRoiBase::setLimitRect(const QRectF& limit)
{
    prepareChange();
    m_limit = limit;
    // Applied at once, so a region that is outside the new limit moves without waiting for a drag.
    keepInsideLimit();
}

QPointF AwesomeRoiBase::offsetIntoLimit(QPointF point) const
{
    // Point and limit are both in the parent's coordinates. With a limit from (0, 0) to (100, 80),
    // the point (110, -5) gives (-10, 5), and a point inside gives (0, 0). The limit has to be
    // valid, as qBound needs its lower bound not to exceed the upper one.
    return QPointF(qBound(m_limit.left(), point.x(), m_limit.right()),
                   qBound(m_limit.top(), point.y(), m_limit.bottom()))
           - point;
}

void AwesomeRoiBase::showLabel()
{
    setState(m_labelVisible, true);
}

void AwesomeRoiBase::hideLabel()
{
    setState(m_labelVisible, false);
}

QRectF AwesomeRoiBase::labelRect() const
{
    return labelRectAt(kLabelOffset);
}

QRectF AwesomeRoiBase::labelRectAt(QPointF offset) const
{
    if (!m_labelVisible || m_id.isEmpty())
        return {};
    // value(0) falls back to the origin if a shape has no points.
    return {points().value(0) + offset, kLabelSize};
}

void AwesomeRoiBase::drawLabelIn(QPainter* painter, const QWidget* widget, const QRectF& box) const
{
    if (box.isNull())
        return;
    painter->setPen(currentColor(widget));
    painter->setFont(labelFont());
    // The font keeps its size on the screen, while the box shrinks with the zoom.
    painter->drawText(box, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextDontClip, m_id);
}

void AwesomeRoiBase::drawHandles(QPainter* painter, const QColor& color, double width) const
{
    painter->setPen(QPen(color.lighter(kLighterPercent), width));
    const QList<QPointF> corners = points();
    for (int i = 0; i < corners.size(); ++i) {
        painter->drawPoint(corners[i]);
        // The modulo pairs the last corner with the first, so four corners give eight handles, the
        // last one between corners 3 and 0.
        painter->drawPoint((corners[i] + corners[(i + 1) % corners.size()]) / 2);
    }
}

void AwesomeRoiBase::setNormalColor(const QColor& color)
{
    prepareChange();
    m_normalColor = color;
}

void AwesomeRoiBase::setSelectedColor(const QColor& color)
{
    prepareChange();
    m_selectedColor = color;
}

QColor AwesomeRoiBase::normalColor(const QWidget* widget) const
{
    if (m_normalColor.isValid())
        return m_normalColor;
    return widget ? widget->palette().color(QPalette::Text) : kDefaultNormalColor;
}

QColor AwesomeRoiBase::selectedColor(const QWidget* widget) const
{
    if (m_selectedColor.isValid())
        return m_selectedColor;
    return widget ? widget->palette().color(QPalette::Highlight) : kDefaultSelectedColor;
}

QColor AwesomeRoiBase::currentColor(const QWidget* widget) const
{
    QColor color = m_selected ? selectedColor(widget) : normalColor(widget);
    // Hovering lightens only the normal colour; a selected region keeps its own.
    if (m_hovered && !m_selected)
        color = color.lighter(kLighterPercent);
    if (m_faded)
        color.setAlpha(kFadedAlpha);
    return color;
}

double AwesomeRoiBase::penWidth() const
{
    const double size = handleSize();
    // A handle size of 48 gives 48 / 24 + 1 = 3, or 4.5 when highlighted. Below 24 the width is 1
    // before that factor.
    const double width = size >= kHandleSizePerPenWidth ? size / kHandleSizePerPenWidth + 1 : 1;
    return isHighlighted() ? width * kHighlightedPenFactor : width;
}

double AwesomeRoiBase::handleSize() const
{
    return m_style ? m_style->handleSize : RoiStyle().handleSize;
}

QFont AwesomeRoiBase::labelFont() const
{
    return m_style ? m_style->font : QApplication::font();
}

AwesomeRoiBase::Direction AwesomeRoiBase::unitDirection(QPointF from, QPointF to)
{
    const QLineF line(from, to);
    const double length = line.length();
    // Coinciding points have no direction; returning here avoids a division by zero. From (0, 0)
    // to (3, 4) the result is (0.6, 0.8) with length 5.
    if (qFuzzyIsNull(length))
        return {};
    return {line.dx() / length, line.dy() / length, length};
}

QCursor AwesomeRoiBase::rotationCursor(int index)
{
    // Images, unlike pixmaps, may outlive the application object.
    static const auto images = [] {
        std::array<QImage, kRotationCursorCount> loaded;
        // The files are named by their angle in degrees: index 3 loads the one for 135. They are
        // read once, at the first call.
        for (int i = 0; i < kRotationCursorCount; ++i)
            loaded[i].load(QString(":/cursor_rotate_%1.png").arg(i * 360 / kRotationCursorCount));
        return loaded;
    }();
    // Callers may pass a sum of octant and step, such as 7 + 7 = 14, which wraps to 6. The index
    // must not be negative, as the remainder would be too.
    return QCursor(QPixmap::fromImage(images[index % kRotationCursorCount]));
}

void AwesomeRoiBase::setSceneCursor(const QGraphicsScene* scene, const QCursor& cursor)
{
    // Only the scene's first view gets the cursor; without a scene or a view nothing happens.
    if (QGraphicsView* view = scene ? scene->views().value(0) : nullptr)
        view->setCursor(cursor);
}
