/*
 * Turns mouse and key input into one square in image pixels and paints it over the image. A press
 * picks the kind of drag and records its start; each move then works out the square afresh from
 * that start, so rounding does not add up, and a release ends the drag. Changes to the square go
 * through setSquare(), which repaints and signals. The square is kept in scene coordinates, while
 * hit tests and painting use the viewport's.
 */
#include "teachview.h"

#include "discmark.h"

#include <QApplication>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>
#include <array>

namespace {

constexpr double kHandleSide = 9; // screen pixels
constexpr double kFitShare = 0.98;
constexpr QColor kOutsideColor(255, 82, 82);

std::array<QPointF, 4> cornersOf(const QRectF& rect)
{
    return {rect.topLeft(), rect.topRight(), rect.bottomLeft(), rect.bottomRight()};
}

/// Half the side of the square around the origin whose outline passes through the point.
double reachOf(QPointF point)
{
    return qMax(qAbs(point.x()), qAbs(point.y()));
}

// The pressed corner stays fixed and the longer way sets the side. From (10, 10) towards (4, 13)
// the way is (-6, 3), so the side is 6 and the square spans x from 4 and y from 10.
QRect squareFrom(QPoint corner, QPoint towards)
{
    const QPoint way = towards - corner;
    const int side = qRound(reachOf(way));
    return {corner.x() - (way.x() < 0 ? side : 0), corner.y() - (way.y() < 0 ? side : 0), side, side};
}

// Grows each side by the change in the pointer's reach from the centre: from 5 to 8, a width of 10
// becomes 16. The lower limit keeps the square from vanishing or turning inside out: a width of 10
// shrinks by at most 4 on each side, to 2, and a width of 9 to 1.
QRect resizedAboutCentre(const QRect& square, QPointF from, QPointF to)
{
    const QPointF centre = QRectF(square).center();
    const int growth = qMax(qRound(reachOf(to - centre) - reachOf(from - centre)), -(square.width() - 1) / 2);
    return square.adjusted(-growth, -growth, growth, growth);
}

// A key other than an arrow gives a null step, by which keyPressEvent() knows to pass it on.
QPoint stepOfKey(int key)
{
    return {(key == Qt::Key_Right) - (key == Qt::Key_Left), (key == Qt::Key_Down) - (key == Qt::Key_Up)};
}

} // namespace

TeachView::TeachView(QWidget* parent)
    : dvImgViewer(parent)
{
    setBackgroundBrush(Qt::darkGray);
    setRenderHint(QPainter::SmoothPixmapTransform);
    viewport()->setMouseTracking(true);
}

QGraphicsPixmapItem* TeachView::setImage(const QImage& image)
{
    QGraphicsPixmapItem* item = dvImgViewer::setImage(image);
    centerImageItem();
    setSquare({});

    const QSizeF room = maximumViewportSize();
    // The tighter direction decides: an image of 2000 x 1000 in a room of 1000 x 800 gets 0.98 *
    // min(0.5, 0.8) = 0.49.
    setViewScale(kFitShare * qMin(room.width() / image.width(), room.height() / image.height()));
    return item;
}

void TeachView::clear()
{
    dvImgViewer::clear();
    // A button may still be down; without this, the next move would go on dragging the old square.
    m_drag = Drag::None;
    setSquare({});
}

void TeachView::mousePressEvent(QMouseEvent* event)
{
    if (image().isNull())
        return;
    m_drag = event->button() == Qt::LeftButton ? dragStartingAt(event->pos()) : Drag::Pan;
    m_dragOrigin = mapToScene(event->pos());
    m_squareBeforeDrag = m_square;
    showCursorFor(m_drag);
}

void TeachView::mouseDoubleClickEvent(QMouseEvent* event)
{
    mousePressEvent(event); // the base class would take hold of the image
}

void TeachView::mouseMoveEvent(QMouseEvent* event)
{
    if (m_drag == Drag::None)
        showCursorFor(dragStartingAt(event->pos()));
    else
        dragTo(event->pos());
    dvImgViewer::mouseMoveEvent(event); // notes where the wheel is to zoom
}

void TeachView::mouseReleaseEvent(QMouseEvent* event)
{
    dragTo(event->pos());
    m_drag = Drag::None;
    showCursorFor(dragStartingAt(event->pos()));
}

void TeachView::keyPressEvent(QKeyEvent* event)
{
    const QPoint step = stepOfKey(event->key());
    if (m_square.isEmpty() || step.isNull())
        return dvImgViewer::keyPressEvent(event);
    setSquare(m_square.translated(step));
}

void TeachView::drawForeground(QPainter* painter, const QRectF& /*exposed*/)
{
    if (m_square.isEmpty())
        return;
    const QColor color = image().rect().contains(m_square) ? kMarkColor : kOutsideColor;
    const QPointF toHandleCorner(kHandleSide / 2, kHandleSide / 2);
    painter->save();
    // From here on the painter works in viewport pixels, which is why squareInView() supplies the
    // coordinates.
    painter->resetTransform(); // lines and handles keep their size at any zoom
    paintDiscMark(*painter, squareInView(), color);
    for (const QPointF corner : cornersOf(squareInView()))
        painter->fillRect(QRectF(corner - toHandleCorner, corner + toHandleCorner), color);
    painter->restore();
}

TeachView::Drag TeachView::dragStartingAt(QPoint position) const
{
    if (m_square.isEmpty())
        return Drag::Draw;
    const QRectF square = squareInView();
    const auto corners = cornersOf(square);
    // Handles take precedence over the disc, and can be grabbed up to 9 pixels from the corner on
    // either axis, twice as far as they are painted. On a square 20 pixels wide on screen they
    // therefore cover most of the disc.
    if (std::any_of(corners.begin(), corners.end(),
                    [position](QPointF corner) { return reachOf(position - corner) <= kHandleSide; }))
        return Drag::Resize;
    return QLineF(square.center(), position).length() <= square.width() / 2 ? Drag::Move : Drag::Draw;
}

void TeachView::dragTo(QPoint position)
{
    const QPointF point = mapToScene(position);
    const QPoint wayInView = position - mapFromScene(m_dragOrigin);
    switch (m_drag) {
    case Drag::None:
        break;
    case Drag::Draw: {
        // Measured on screen, so zoom does not matter. Too short a way brings back the earlier
        // square, so a mere click does not replace it.
        const bool isClick = wayInView.manhattanLength() < QApplication::startDragDistance();
        setSquare(isClick ? m_squareBeforeDrag : squareFrom(m_dragOrigin.toPoint(), point.toPoint()));
        break;
    }
    case Drag::Move:
        setSquare(m_squareBeforeDrag.translated((point - m_dragOrigin).toPoint()));
        break;
    case Drag::Resize:
        setSquare(resizedAboutCentre(m_squareBeforeDrag, m_dragOrigin, point));
        break;
    case Drag::Pan:
        // Scrolling moves the scene under the pointer, so the way is what is still missing since
        // the last scroll, not the whole drag. This puts the grabbed point back under the pointer.
        horizontalScrollBar()->setValue(horizontalScrollBar()->value() - wayInView.x());
        verticalScrollBar()->setValue(verticalScrollBar()->value() - wayInView.y());
        break;
    }
}

void TeachView::showCursorFor(Drag drag)
{
    static const QMap<Drag, Qt::CursorShape> shapes = {{Drag::Draw, Qt::CrossCursor},
                                                       {Drag::Move, Qt::SizeAllCursor},
                                                       {Drag::Resize, Qt::PointingHandCursor},
                                                       {Drag::Pan, Qt::ClosedHandCursor}};
    viewport()->setCursor(image().isNull() ? Qt::ArrowCursor : shapes.value(drag));
}

void TeachView::setSquare(const QRect& square)
{
    if (square == m_square)
        return;
    // Stored before the signal, so that a receiver calling square() gets the new one.
    m_square = square;
    viewport()->update();
    emit sgSquareChanged();
}

QRectF TeachView::squareInView() const
{
    // QRectF keeps the true right and bottom edges; those of a QRect lie one pixel short.
    return viewportTransform().mapRect(QRectF(m_square));
}
