/*
 * Shows one image as a pixmap item and turns mouse and wheel input into drags, zooms and signals.
 * The wheel either scales the view or, in fixed-size mode, rebuilds the pixmap at a coarser
 * resolution from m_image, which stays untouched. The item exists from the first setImage() until
 * clear(), so the handlers test for it. Another viewer can follow through scaleImg() and
 * moveImg(), which emit nothing back.
 */
#include "dvimgviewer.h"

#include <QDebug>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr double kMinimumScale = 0.01;
constexpr ZoomStep kResolutionStep{1.2, 0.8};

// Shrinks the image and enlarges it to its old size again, so pixel positions stay valid while
// detail is lost.
QImage coarsened(const QImage& image, double ratio)
{
    return image.scaled(reducedSize(image.size(), ratio), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .scaled(image.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

} // namespace

dvImgViewer::dvImgViewer(QWidget* parent)
    : dvImgViewer(nullptr, parent)
{
    m_ownScene = std::make_unique<QGraphicsScene>();
    // A handful of items needs no index, and an index loses track of regions whose bounds follow their state.
    m_ownScene->setItemIndexMethod(QGraphicsScene::NoIndex);
    setScene(m_ownScene.get());
}

dvImgViewer::dvImgViewer(QGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent)
{
    setResizeAnchor(AnchorUnderMouse);
    setTransformationAnchor(AnchorUnderMouse);
}

dvImgViewer::~dvImgViewer() = default;

QGraphicsPixmapItem* dvImgViewer::setImage(const QImage& image)
{
    m_image = image;
    if (!m_imageItem) {
        scene()->setBackgroundBrush(Qt::darkGray);
        m_imageItem = scene()->addPixmap({});
        // The default shape is a mask that would be computed anew for each image with an alpha channel.
        m_imageItem->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    }
    m_imageItem->setPixmap(sharedPixmap(m_image));
    placeImageItem();
    // This replaces all flags: code that makes the item selectable, which imgMoved() depends on,
    // has to do so again after each image.
    m_imageItem->setFlags(QGraphicsItem::ItemIsMovable);
    return m_imageItem;
}

void dvImgViewer::placeImageItem()
{
    // A position of (0, 0) counts as not yet placed. A first image of 640 x 480 in an empty scene
    // goes to (320, 240); the offset of (-320, -240) then makes it fill the scene rectangle from
    // (0, 0).
    if (m_imageItem->pos().isNull())
        centerImageItem();
    m_imageItem->setOffset(-m_image.width() / 2.0, -m_image.height() / 2.0);
    scene()->setSceneRect(m_image.rect());

    if (m_resetOnNewImage) {
        m_imageItem->setPos(0, 0);
        applyScale(1.0);
        centerOn(0, 0);
    }
}

void dvImgViewer::clear()
{
    m_viewScale = 1.0;
    m_viewId.clear();
    m_imageItem = nullptr;
    m_image = {};
    scene()->clear();
}

void dvImgViewer::centerImageItem()
{
    moveImg({scene()->width() / 2, scene()->height() / 2});
}

void dvImgViewer::setViewScale(double scale)
{
    applyScale(scale);
}

bool dvImgViewer::applyScale(double scale)
{
    // NaN passes the comparison, so qIsFinite() has to stop it, along with infinity.
    if (scale < kMinimumScale || !qIsFinite(scale))
        return false;
    m_viewScale = scale;
    setTransform(QTransform::fromScale(scale, scale));
    emit imgScaled(transform(), viewCenter(*this));
    return true;
}

QString dvImgViewer::pixelInfoText(QPoint pos, QRgb rgb)
{
    const QColor color(rgb);
    // Qt's hue runs to 359 and is -1 for greys: blue's 240 is printed as 120, and a grey's -1 / 2
    // as 0.
    const QColor hsv = color.toHsv();
    return QString("Position:[%1, %2]  Color(RGB):[%3, %4, %5] (HSV):[%6, %7, %8]")
        .arg(pos.x())
        .arg(pos.y())
        .arg(color.red())
        .arg(color.green())
        .arg(color.blue())
        .arg(hsv.hue() / 2)
        .arg(hsv.saturation())
        .arg(hsv.value());
}

// Leaves m_viewScale as it is, so viewScale() can differ from the zoom on screen.
void dvImgViewer::scaleImg(QTransform tf, QPointF center)
{
    setTransform(tf);
    centerOn(center);
}

void dvImgViewer::moveImg(QPointF pos)
{
    if (m_imageItem)
        m_imageItem->setPos(pos);
}

void dvImgViewer::selectPixel(QPoint pos)
{
    if (!m_pixelInfoLabel)
        return;
    // Reads the pixmap on show, so in fixed-size mode the values are those of the coarsened image.
    const QImage shown = m_imageItem ? m_imageItem->pixmap().toImage() : QImage();
    m_pixelInfoLabel->setText(shown.valid(pos) ? pixelInfoText(pos, shown.pixel(pos)) : "out of image...");
}

void dvImgViewer::scaleImageWithFixedViewSize()
{
    if (m_image.isNull())
        return;
    m_imageItem->setPixmap(sharedPixmap(m_resampleFunction
                                            ? coarsened(m_image, m_imageRatio, m_resampleFunction)
                                            : coarsened(m_image, m_imageRatio)));
    emit imgScaledWithFixedSize(m_imageRatio);
}

void dvImgViewer::mousePressEvent(QMouseEvent* event)
{
    // True only for the first button that goes down; a second one must not end a running drag.
    if (event->buttons() == event->button())
        forgetBrokenDrag();
    QGraphicsView::mousePressEvent(event);
}

void dvImgViewer::forgetBrokenDrag()
{
    // The scene remembers where a drag began until one of its items gets the release. If the dragged item was
    // deleted before that, the next item to be dragged would jump to the centre of the image.
    if (!m_imageItem)
        return;
    QGraphicsSceneMouseEvent release(QEvent::GraphicsSceneMouseRelease);
    scene()->sendEvent(m_imageItem, &release);
}

void dvImgViewer::mouseMoveEvent(QMouseEvent* event)
{
    if (m_imageItem) {
        const QPoint pixel = pixelAt(event->pos());
        if (m_pixelInfoLabel)
            selectPixel(pixel);
        else
            emit pixelSelected(pixel);
    }
    if (m_imageItem && m_imageItem->isSelected()) {
        qDebug() << m_imageItem->scenePos();
        emit imgMoved(m_imageItem->scenePos());
    }
    QGraphicsView::mouseMoveEvent(event);
}

void dvImgViewer::mouseReleaseEvent(QMouseEvent* event)
{
    // The base class can select the item on release, so the selection is dropped afterwards.
    QGraphicsView::mouseReleaseEvent(event);
    if (m_imageItem)
        m_imageItem->setSelected(false);
}

void dvImgViewer::wheelEvent(QWheelEvent* event)
{
    if (!m_imageItem)
        return;
    const int notches = m_wheel.add(*event);
    if (notches == 0)
        return;
    if (m_fixedSizeMode)
        zoomResolution(notches);
    else
        zoomView(notches);
}

void dvImgViewer::zoomView(int notches)
{
    // Starts from the transform because m_viewScale may lag behind it, as after clear() or
    // scaleImg().
    const double scale = zoomed(transform().m11(), notches);
    m_imageItem->setTransformOriginPoint(0, 0);
    if (applyScale(scale))
        emit sgImageScale(scale);
}

void dvImgViewer::zoomResolution(int notches)
{
    const int shortSide = std::max(1, std::min(m_image.width(), m_image.height()));
    // The lower bound leaves the short side one pixel: 1/480 for 640 x 480. As shortSide is at
    // least 1, the bounds stay in order even for a null image.
    m_imageRatio = std::clamp(zoomed(m_imageRatio, notches, kResolutionStep), 1.0 / shortSide, 1.0);
    scaleImageWithFixedViewSize();
}

void dvImgViewer::closeEvent(QCloseEvent*)
{
    deleteLater();
}

QPoint dvImgViewer::pixelAt(QPoint viewPos) const
{
    // Pixel n reaches from n to n + 1, so the nearest pixel centre decides.
    const QPointF position = m_imageItem->mapFromScene(mapToScene(viewPos)) - m_imageItem->offset();
    // toPoint() rounds: 2.9 becomes 2.4 and gives pixel 2, 3.0 becomes 2.5 and gives 3. Left of
    // the image, -0.3 gives -1, where cutting off the fraction would give pixel 0.
    return (position - QPointF(0.5, 0.5)).toPoint();
}
