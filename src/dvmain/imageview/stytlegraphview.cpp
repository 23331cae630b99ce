#include "stytlegraphview.h"

#include <QLabel>
#include <QMouseEvent>

#include <algorithm>

namespace {

constexpr double kMinimumWheelScale = 0.05;
constexpr double kNoMinimumScale = 0.0;
constexpr int kNotchesPerStep = 2;

} // namespace

StytleGraphView::StytleGraphView(QWidget* parent)
    : StytleGraphView(nullptr, parent)
{
    m_imageRatio = 1.0;
    m_ownScene = std::make_unique<QGraphicsScene>();
    setScene(m_ownScene.get());
}

StytleGraphView::StytleGraphView(QGraphicsScene* scene, QWidget* parent)
    : QGraphicsView(scene, parent)
{
    setResizeAnchor(AnchorUnderMouse);
    setTransformationAnchor(AnchorUnderMouse);
}

StytleGraphView::~StytleGraphView() = default;

QGraphicsPixmapItem* StytleGraphView::setImage(const QImage& image)
{
    m_image = image;
    if (!m_imageItem) {
        m_imageItem = scene()->addPixmap({});
        m_imageItem->setShapeMode(QGraphicsPixmapItem::BoundingRectShape);
    }
    m_imageItem->setPixmap(sharedPixmap(reducedImage(Qt::KeepAspectRatio)));
    if (m_fitToView)
        fitImage();
    m_imageItem->setFlag(QGraphicsItem::ItemIsMovable);
    return m_imageItem;
}

void StytleGraphView::setPixmap(const QPixmap& pixmap)
{
    setImage(pixmap.toImage());
}

void StytleGraphView::clear()
{
    m_imageItem = nullptr;
    m_image = {};
    scene()->clear();
}

QImage StytleGraphView::reducedImage(Qt::AspectRatioMode aspect) const
{
    if (m_image.isNull())
        return {};
    return m_image.scaled(reducedSize(m_image.size(), m_imageRatio), aspect, Qt::SmoothTransformation);
}

void StytleGraphView::fitImage()
{
    if (m_image.isNull())
        return;
    applyScale(std::min({double(width()) / m_image.width(), double(height()) / m_image.height(), 1.0}));
    centerOn(0, 0);
}

void StytleGraphView::applyScale(double scale)
{
    setTransform(QTransform::fromScale(scale, scale));
    emit imgScaled(transform(), viewCenter(*this));
}

void StytleGraphView::scaleImg(QTransform tf, QPoint center)
{
    setTransform(tf);
    centerOn(center);
}

void StytleGraphView::moveImg(QPoint pos)
{
    if (m_imageItem)
        m_imageItem->setPos(pos);
}

void StytleGraphView::selectPixel(QPoint pos)
{
    if (!m_infoLabel)
        return;
    m_infoLabel->setText(m_image.valid(pos) ? QString("Position:[%1,%2]").arg(pos.x()).arg(pos.y())
                                            : "out of image...");
}

void StytleGraphView::scaleImageWithFixedViewSize()
{
    if (m_image.isNull())
        return;
    m_imageItem->setPixmap(sharedPixmap(m_resampleFunction
                                            ? coarsened(m_image, m_imageRatio, m_resampleFunction)
                                            : reducedImage(Qt::IgnoreAspectRatio)));
    emit imgScaledWidthFixedSize(m_imageRatio);
}

void StytleGraphView::enlargeImg()
{
    zoomBy(kNotchesPerStep, kNoMinimumScale);
}

void StytleGraphView::zoomOutImg()
{
    zoomBy(-kNotchesPerStep, kNoMinimumScale);
}

void StytleGraphView::zoomBy(int notches, double minimumScale)
{
    if (!m_imageItem)
        return;
    if (m_fixedSizeMode) {
        m_imageRatio = std::min(zoomed(m_imageRatio, notches), 1.0);
        scaleImageWithFixedViewSize();
    } else {
        m_imageItem->setTransformOriginPoint(0, 0);
        applyScale(std::max(zoomed(transform().m11(), notches), minimumScale));
    }
}

void StytleGraphView::mouseMoveEvent(QMouseEvent* event)
{
    QGraphicsView::mouseMoveEvent(event);
    if (m_imageItem) {
        const QPoint point = m_imageItem->mapFromScene(mapToScene(event->pos())).toPoint();
        if (m_infoLabel)
            selectPixel(point);
        else
            emit pixelSelected(point);
    }
    if (m_imageItem && m_imageItem->isSelected())
        emit imgMoved(m_imageItem->scenePos());
}

void StytleGraphView::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_imageItem)
        m_imageItem->setSelected(false);
    QGraphicsView::mouseReleaseEvent(event);
}

void StytleGraphView::wheelEvent(QWheelEvent* event)
{
    if (m_imageItem && !m_fixedSizeMode)
        m_imageItem->setTransformationMode(Qt::SmoothTransformation);
    if (const int notches = m_wheel.add(*event))
        zoomBy(notches, kMinimumWheelScale);
}

void StytleGraphView::closeEvent(QCloseEvent*)
{
    deleteLater();
}
