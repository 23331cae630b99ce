/*
 * Shows an image with named regions on it and turns mouse and keys into selecting, pixel picking
 * and drawing. The map rois owns the regions; registerRoi() is the way in, and names, colours,
 * limits and connects each one. They are all given the shared m_style, and updateStyle() has them
 * refit their shapes when its sizes change. The member mode decides where a press, move or release
 * goes, and m_style.pickDirection is non-zero while a sweep over regions runs. Regions are
 * children of the image item, so their coordinates differ from pixel coordinates by imageOffset().
 */
#include "awesomeimgviewer.h"

#include "awesomeaffineroi.h"
#include "awesomepointroi.h"
#include "awesomerectroi.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int kHandleScreenPixels = 15;
constexpr double kMinimumLabelPointSize = 0.1;
constexpr QPoint kPipetteTip(4, 26);

constexpr QColor kPreviewColor(20, 20, 20);
constexpr double kDrawnPointRadius = 2;
constexpr double kClickTolerance = 4;

constexpr QColor kSingleRectColor(0, 200, 0);
constexpr QColor kSingleRectSelectedColor(0, 200, 111);
constexpr int kSingleRectMinimumSide = 100;
constexpr int kSingleRectsPerImageSide = 5;

constexpr QColor kDefaultRectColor(230, 200, 0);
constexpr QColor kDefaultRectSelectedColor(230, 200, 111);
constexpr int kDefaultRectMinimumSide = 50;

bool isDetectName(const QString& name)
{
    // Case counts, and the word may stand anywhere in the name. This test splits the regions into
    // detection regions and filters, for reports and signals.
    return name.contains("Detect");
}

/// Mapping through the zoom can turn 100 into 99.99999999999999, which a caller would truncate to pixel 99.
QPointF withoutNoise(QPointF point)
{
    constexpr double kStepsPerPixel = 1e6;
    return QPointF(std::round(point.x() * kStepsPerPixel), std::round(point.y() * kStepsPerPixel))
           / kStepsPerPixel;
}

/// Turns a missing position or size into a square in the image's top-left corner.
void defaultToSquare(QPointF& pos, QSizeF& size, int side)
{
    // One missing part replaces both, and a position of exactly (0, 0) counts as missing. The
    // position is a centre: a side of 100 gives (49, 49).
    if (!pos.isNull() && !size.isEmpty())
        return;
    const int center = side / 2 - 1;
    pos = QPoint(center, center);
    size = QSize(side, side);
}

void setRectGeometry(AwesomeRoiBase* roi, QPointF pos, QSizeF size)
{
    // A null region, as firstDetectRoi() may return, and any other kind of region fail the cast
    // and are left alone.
    if (auto* rectRoi = dynamic_cast<AwesomeRectRoi*>(roi)) {
        rectRoi->setPos(pos);
        rectRoi->setArea(AwesomeRectRoi::centeredArea(size));
    }
}

} // namespace

AwesomeImgViewer::AwesomeImgViewer(QWidget* parent)
    : dvImgViewer(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setRenderHint(QPainter::Antialiasing);
    // Labels and handle marks reach beyond the bounds of their regions, and would leave trails.
    setViewportUpdateMode(FullViewportUpdate);
}

AwesomeImgViewer::~AwesomeImgViewer() = default;

// Images

QGraphicsPixmapItem* AwesomeImgViewer::setImage(const QImage& image)
{
    QGraphicsPixmapItem* item = dvImgViewer::setImage(image);
    imageLoaded = true;
    updateStyle();
    for (const auto& [name, roi] : rois)
        applyLimit(*roi);
    return item;
}

void AwesomeImgViewer::clear()
{
    // rois owns the regions, but the image item is their parent and would delete its children with
    // it, so they go first.
    while (!rois.empty())
        removeRoi(rois.begin()->first);
    previewItem = nullptr;
    overlayItem = nullptr;
    overlayImage = {};
    drawPoints.clear();
    drawType = AwesomeRoiType::None;
    dvImgViewer::clear();

    setImage(QImage(":/imagena.png"))->setFlag(QGraphicsItem::ItemIsMovable, false);
    // setImage() has just set this to true; the picture shown in an empty viewer must not count as
    // one to pick pixels from.
    imageLoaded = false;
}

QGraphicsPixmapItem* AwesomeImgViewer::setOverlayImage(const QImage& image)
{
    overlayImage = image;
    if (!overlayItem)
        overlayItem = scene()->addPixmap({});
    overlayItem->setPixmap(sharedPixmap(overlayImage));
    // As a child with the same offset, the overlay lines up with the image pixel for pixel and
    // moves with it.
    overlayItem->setParentItem(imageItem());
    overlayItem->setOffset(imageOffset());
    return overlayItem;
}

void AwesomeImgViewer::resetZoom()
{
    applyScale(1.0);
}

void AwesomeImgViewer::resetZoomOnNewImage()
{
    resetZoom();
    setResetOnNewImage(true);
}

void AwesomeImgViewer::updateStyle()
{
    if (!imageItem())
        return;
    // Sizes are in scene units and shrink as the view zooms in, so marks and labels keep their
    // size on the screen. A handle of 15 with a font height of 20 gives a factor of 0.725, and 10
    // points become 7.25.
    const float handleSize = handleSizeFromView();
    QFont font = QApplication::font();
    const float factor = (handleSize - 0.5F) / float(QFontMetrics(font).height());
    // Beyond a zoom of 30 the handle is under 0.5 and the factor negative; QFont takes only sizes
    // above zero.
    font.setPointSizeF(std::max(font.pointSizeF() * factor, kMinimumLabelPointSize));

    m_style.handleSize = handleSize;
    m_style.font = font;
    for (const auto& [name, roi] : rois)
        roi->updateShape();
}

float AwesomeImgViewer::handleSizeFromView() const
{
    return float(std::abs(mapToScene(0, kHandleScreenPixels).y() - mapToScene(0, 0).y()));
}

QPointF AwesomeImgViewer::imageOffset() const
{
    return imageItem() ? imageItem()->offset() : QPointF();
}

QPointF AwesomeImgViewer::imagePointOf(const QMouseEvent* event) const
{
    // The result is in the image item's coordinates, the ones regions are placed in, not in
    // pixels.
    return imageItem() ? imageItem()->mapFromScene(mapToScene(event->pos())) : QPointF();
}

// Adding and removing regions

void AwesomeImgViewer::addPointRoi(QPointF pos, double size, double rotation, const QString& id, QColor color,
                                   QColor selectedColor)
{
    // A negative size means a faded point of that magnitude. The position is in the image item's
    // coordinates, while addRectRoi() takes pixels and adds the offset itself.
    auto roi = std::make_unique<AwesomePointRoi>(&m_style, std::abs(size), imageItem());
    roi->setFaded(size < 0);
    roi->setPos(pos);
    if (rotation != kNoRotation)
        roi->setCrossRotation(rotation);
    registerRoi(std::move(roi), id, color, selectedColor);
}

void AwesomeImgViewer::addRectRoi(QPointF pos, QSizeF size, double rotation, const QString& id, QColor color,
                                  QColor selectedColor)
{
    const QSizeF extent(std::abs(size.width()), std::abs(size.height()));
    auto roi = std::make_unique<AwesomeRectRoi>(&m_style, extent, imageItem());
    // isValid() fails as soon as one side is negative: (-40, 20) makes a faded region of 40 by 20.
    roi->setFaded(!size.isValid());
    roi->setPos(pos + imageOffset());
    QGraphicsItem* item = roi->graphicsItem();
    registerRoi(std::move(roi), id, color, selectedColor);
    item->setRotation(rotation);
}

void AwesomeImgViewer::addAffineRoi(QPointF c0, QPointF c1, QPointF c2, QPointF c3, const QString& id,
                                    QColor color, QColor selectedColor)
{
    const AwesomeAffineRoi::Corners corners{c0, c1, c2, c3};
    registerRoi(std::make_unique<AwesomeAffineRoi>(&m_style, corners, imageItem()), id, color, selectedColor);
}

void AwesomeImgViewer::addDefaultRectRoi(QPointF pos, QSizeF size, double /*ignored*/, const QString& id)
{
    // An image of 640 by 480 gives a side of 480, one of 40 by 30 the minimum of 50. The angle is
    // not the argument but roiRotation, last set by setSingleRectRoi() or setRoisRotation().
    defaultToSquare(pos, size,
                    std::max(kDefaultRectMinimumSide, std::min(image().width(), image().height())));
    addRectRoi(pos, size, roiRotation, id, kDefaultRectColor, kDefaultRectSelectedColor);
}

void AwesomeImgViewer::setSingleRectRoi(bool on, QPointF pos, QSizeF size, double rotation, const QString& id)
{
    resetRois(on);
    if (!on)
        return;
    const int longSide = std::max(image().width(), image().height());
    // A long side of 640 gives 128; one of 400 gives 80, which is raised to 100.
    defaultToSquare(pos, size, std::max(kSingleRectMinimumSide, longSide / kSingleRectsPerImageSide));
    addRectRoi(pos, size, rotation, id, kSingleRectColor, kSingleRectSelectedColor);
    roiRotation = rotation;
}

void AwesomeImgViewer::setSingleAffineRoi(bool on, QPointF c0, QPointF c1, QPointF c2, QPointF c3,
                                          const QString& id)
{
    resetRois(on);
    if (!on)
        return;
    const QRectF whole(imageOffset(), image().size());
    // Each corner is replaced on its own, so null ones can be mixed with given ones; (0, 0) counts
    // as null.
    addAffineRoi(c0.isNull() ? whole.topLeft() : c0, c1.isNull() ? whole.topRight() : c1,
                 c2.isNull() ? whole.bottomRight() : c2, c3.isNull() ? whole.bottomLeft() : c3, id);
}

void AwesomeImgViewer::registerRoi(std::unique_ptr<AwesomeRoiBase> roi, const QString& id, QColor color,
                                   QColor selectedColor)
{
    const QString name = nextRoiName(id);
    roi->setId(name);
    roi->setObjectName(name);
    roi->setNormalColor(color.isValid() ? color : defaultColor);
    roi->setSelectedColor(selectedColor.isValid() ? selectedColor : defaultSelectedColor);
    applyLimit(*roi);

    connect(roi.get(), &AwesomeRoiBase::toggledPick, this, &AwesomeImgViewer::onRoiSelected);
    connect(roi.get(), &AwesomeRoiBase::roiChanged, this, &AwesomeImgViewer::onRoiChanged);
    connect(roi.get(), &AwesomeRoiBase::roiLockIng, this, &AwesomeImgViewer::onRoiLockIng);

    // emplace() keeps an existing entry, so without this the new region would be dropped and the
    // old one stay.
    removeRoi(name);
    rois.emplace(name, std::move(roi));
}

QString AwesomeImgViewer::nextRoiName(const QString& id)
{
    // The counter also advances for a given id. From 2, with "3" and "4" in use, the next free
    // name is "5".
    ++idCounter;
    if (!id.isNull())
        return id;
    while (rois.count(QString::number(idCounter)) > 0)
        ++idCounter;
    return QString::number(idCounter);
}

void AwesomeImgViewer::applyLimit(AwesomeRoiBase& roi) const
{
    // One unit is cut off on each side: bounds from (0, 0) to (640, 480) become (1, 1) to (639,
    // 479).
    if (limitToImage && imageItem())
        roi.setLimitRect(imageItem()->boundingRect().adjusted(1, 1, -1, -1));
}

void AwesomeImgViewer::clearRois()
{
    resetRois(true);
}

void AwesomeImgViewer::resetRois(bool on)
{
    // Off lifts the exclusive flag but keeps the regions that exist.
    m_style.exclusiveRoi = on;
    while (on && !rois.empty())
        removeRoi(rois.begin()->first);
    scene()->update();
}

void AwesomeImgViewer::removeFilterRois()
{
    QStringList names;
    // Names are gathered first, because erasing inside a loop over rois would invalidate its
    // iterator.
    for (const auto& [name, roi] : rois)
        names.append(name);
    for (const QString& name : names.filter("Filter"))
        removeRoi(name);
}

void AwesomeImgViewer::removeRoi(const QString& name)
{
    // The name can be a reference to the key within the entry, as resetRois() and clear() pass it,
    // so it must not be read after erase().
    if (const auto found = rois.find(name); found != rois.end())
        rois.erase(found);
}

// Changing regions

void AwesomeImgViewer::setDetectRoiGeometry(QPointF pos, QSizeF size)
{
    setRectGeometry(firstDetectRoi(), pos, size);
}

void AwesomeImgViewer::setRoiGeometry(QPointF pos, QSizeF size, const QString& name)
{
    if (const auto found = rois.find(name); found != rois.end())
        setRectGeometry(found->second.get(), pos, size);
}

void AwesomeImgViewer::setRoisRotation(double angle)
{
    for (const auto& [name, roi] : rois)
        roi->graphicsItem()->setRotation(angle);
    // The angle is remembered for later default regions only if a detection region is there.
    if (firstDetectRoi())
        roiRotation = angle;
}

void AwesomeImgViewer::setRoisLocked(bool locked)
{
    for (const auto& [name, roi] : rois)
        roi->setLocked(locked);
}

void AwesomeImgViewer::setRoiLabelsVisible(bool visible)
{
    for (const auto& [name, roi] : rois)
        visible ? roi->showLabel() : roi->hideLabel();
}

void AwesomeImgViewer::onBtnHideRoiPressed()
{
    for (const auto& [name, roi] : rois)
        roi->graphicsItem()->hide();
}

void AwesomeImgViewer::onBtnHideRoiReleased()
{
    for (const auto& [name, roi] : rois)
        roi->graphicsItem()->show();
}

// Reporting regions

void AwesomeImgViewer::collectRoiInfos(QVector<AwesomeRoiInfo>& infos) const
{
    for (const auto& [name, roi] : rois)
        infos.append(makeRoiInfo(*roi));
}

void AwesomeImgViewer::detectRoiInfo(AwesomeRoiInfo& info) const
{
    if (AwesomeRoiBase* roi = firstDetectRoi())
        info = makeRoiInfo(*roi);
}

void AwesomeImgViewer::filterRoiInfos(QList<AwesomeRoiInfo>& infos) const
{
    for (const QString& name : filterRoiNames())
        infos.append(makeRoiInfo(*rois.at(name)));
}

QMap<QString, QVector<QPoint>> AwesomeImgViewer::filterRoiPoints() const
{
    QMap<QString, QVector<QPoint>> points;
    // toPolygon() rounds to the nearest whole pixel, so 99.6 becomes 100.
    for (const QString& name : filterRoiNames())
        points[name] = QPolygonF(makeRoiInfo(*rois.at(name)).points.toVector()).toPolygon();
    return points;
}

QStringList AwesomeImgViewer::filterRoiNames() const
{
    QStringList names;
    for (const auto& [name, roi] : rois) {
        if (!isDetectName(name))
            names.append(name);
    }
    return names;
}

AwesomeRoiBase* AwesomeImgViewer::firstDetectRoi() const
{
    for (const auto& [name, roi] : rois) {
        if (isDetectName(name))
            return roi.get();
    }
    return nullptr;
}

AwesomeRoiInfo AwesomeImgViewer::makeRoiInfo(AwesomeRoiBase& roi) const
{
    AwesomeRoiInfo info{roi.id(), {}, roi.type()};
    fillInfoPoints(roi, info);
    return info;
}

void AwesomeImgViewer::fillInfoPoints(AwesomeRoiBase& roi, AwesomeRoiInfo& info) const
{
    // mapToParent() applies the region's position and rotation. With an offset of (-320, -240),
    // (-220, -140) in the image item is pixel (100, 100).
    for (const QPointF& point : roi.points())
        info.points.append(withoutNoise(roi.graphicsItem()->mapToParent(point) - imageOffset()));
}

void AwesomeImgViewer::onRoiChanged()
{
    // sender() is set only while a connected signal is being delivered, so this slot must not be
    // called directly; the cast holds because registerRoi() connects nothing but regions.
    auto& roi = static_cast<AwesomeRoiBase&>(*sender());
    if (isDetectName(roi.objectName()))
        emit roiChanged(makeRoiInfo(roi));
    else
        emit filterroiChanged(makeRoiInfo(roi), roi.objectName());
}

void AwesomeImgViewer::onRoiLockIng()
{
    emit roiLockIng(sender()->objectName());
}

// Selection

void AwesomeImgViewer::selectRoi(const QString& name)
{
    for (const auto& [roiName, roi] : rois)
        roi->setSelected(roiName == name);
}

void AwesomeImgViewer::onRoiSelected(bool isSelected)
{
    const bool extending = QApplication::keyboardModifiers() & (Qt::ShiftModifier | Qt::ControlModifier);
    // During a sweep, or with Shift or Ctrl held, several regions may be selected, so the others
    // are left alone.
    if (isSelected && m_style.pickDirection == 0 && !extending)
        deselectAllExcept(sender());
}

void AwesomeImgViewer::deselectAllExcept(const QObject* kept)
{
    for (const auto& [name, roi] : rois) {
        if (roi.get() != kept)
            roi->setSelected(false);
    }
}

AwesomeRoiBase* AwesomeImgViewer::roiAt(QPointF imagePoint) const
{
    // Where regions overlap, the first in map order wins, whichever is drawn on top.
    for (const auto& [name, roi] : rois) {
        if (roi->roiRect().contains(roi->graphicsItem()->mapFromParent(imagePoint)))
            return roi.get();
    }
    return nullptr;
}

void AwesomeImgViewer::setPickMode(bool on)
{
    m_style.pickMode = on;
    if (!on)
        return;
    for (const auto& [name, roi] : rois)
        roi->graphicsItem()->setFlag(QGraphicsItem::ItemIsMovable, false);
}

void AwesomeImgViewer::beginSweep(AwesomeRoiBase& roi)
{
    // Set first, so that onRoiSelected() sees the sweep when the selection changes. Starting on a
    // selected region gives -1, and the sweep then deselects what it crosses.
    m_style.pickDirection = roi.isSelected() ? -1 : 1;
    roi.setSelected(!roi.isSelected());
}

void AwesomeImgViewer::continueSweep(QPointF imagePoint)
{
    for (const auto& [name, roi] : rois) {
        const QGraphicsItem* item = roi->graphicsItem();
        if (item->boundingRect().contains(item->mapFromParent(imagePoint)))
            roi->setSelected(m_style.pickDirection > 0);
    }
}

void AwesomeImgViewer::onBtnAddClicked(bool /*isChecked*/)
{
    if (m_style.exclusiveRoi || !m_style.pickMode)
        return;
    for (const auto& [name, roi] : rois) {
        if (!roi->isSelected())
            continue;
        roi->setFaded(false);
        roi->setSelected(false);
        roi->setHovered(false);
    }
}

// Picking pixels

void AwesomeImgViewer::setPixelPickMode(bool on)
{
    if (!imageLoaded)
        return;
    imageItem()->setFlag(QGraphicsItem::ItemIsMovable, !on);
    setCursor(on ? QCursor(QPixmap(":/cursor_pipette.png"), kPipetteTip.x(), kPipetteTip.y())
                 : Qt::ArrowCursor);
    mode = on ? Mode::PixelPick : Mode::Normal;
}

void AwesomeImgViewer::reportClickedPixel(QPoint viewPos)
{
    if (!imageLoaded)
        return;
    if (const QPoint pixel = pixelAt(viewPos); image().valid(pixel))
        emit pixelClicked(pixel);
}

// Drawing

void AwesomeImgViewer::setDrawMode(bool on)
{
    mode = on ? Mode::DrawArmed : Mode::Normal;
    setCursor(on ? Qt::CrossCursor : Qt::ArrowCursor);
    // Disabled items receive no mouse events, so the regions do not react while a drawing is
    // armed.
    for (const auto& [name, roi] : rois)
        roi->graphicsItem()->setEnabled(!on);
}

void AwesomeImgViewer::setDrawPoint(const QMouseEvent* event, int index)
{
    // The list holds a start and an end: the first move finds one point and appends, later ones
    // overwrite index 1.
    if (index >= 0 && index < drawPoints.size())
        drawPoints[index] = imagePointOf(event);
    else
        drawPoints.append(imagePointOf(event));
    updatePreview();
}

QRectF AwesomeImgViewer::drawnRect() const
{
    // Needs at least one point. A drag up or to the left is normalised to a positive size.
    return QRectF(drawPoints.first(), drawPoints.last()).normalized();
}

void AwesomeImgViewer::updatePreview()
{
    if (!imageItem())
        return;
    if (!previewItem) {
        previewItem = new QGraphicsPathItem(imageItem());
        previewItem->setPen(QPen(kPreviewColor, 1, Qt::DashLine));
    }

    // Without points or a type the path stays empty, which is how cancelDrawing() wipes the
    // preview.
    QPainterPath path;
    if (drawType == AwesomeRoiType::Point && !drawPoints.isEmpty())
        path.addEllipse(drawPoints.first(), kDrawnPointRadius, kDrawnPointRadius);
    else if (drawType != AwesomeRoiType::None && drawPoints.size() > 1)
        path.addRect(drawnRect());
    previewItem->setPath(path);
}

void AwesomeImgViewer::addDrawnRoi()
{
    if (!imageItem())
        return;
    const QRectF rect = drawnRect();
    switch (drawType) {
    case AwesomeRoiType::Rect:
        // The offset is taken off because addRectRoi() adds it again; the other two take the drawn
        // coordinates as they are.
        addRectRoi(rect.center() - imageOffset(), rect.size(), 0);
        break;
    case AwesomeRoiType::Affine:
        addAffineRoi(rect.topLeft(), rect.topRight(), rect.bottomRight(), rect.bottomLeft());
        break;
    case AwesomeRoiType::Point:
        // A drag from (10, 10) to (11, 12) makes 1 + 2 = 3 and counts as a click; 3 + 2 = 5 does
        // not, and no point is added.
        if (rect.width() + rect.height() < kClickTolerance)
            addPointRoi(drawPoints.first(), kDrawnPointRadius, kNoRotation);
        break;
    case AwesomeRoiType::None:
        break;
    }
}

void AwesomeImgViewer::cancelDrawing()
{
    mode = Mode::Normal;
    drawPoints.clear();
    updatePreview();
}

// Events

void AwesomeImgViewer::mousePressEvent(QMouseEvent* event)
{
    setCursor(Qt::PointingHandCursor);
    if (mode == Mode::Normal || mode == Mode::PixelPick)
        reportClickedPixel(event->pos());

    if (mode == Mode::DrawArmed) {
        setDrawPoint(event, 0);
        mode = Mode::Drawing;
        return deselectAllExcept(nullptr);
    }
    if (mode == Mode::PixelPick && imageLoaded)
        return;

    AwesomeRoiBase* hit = roiAt(imagePointOf(event));
    if (!hit)
        deselectAllExcept(nullptr);
    else if (m_style.pickMode)
        beginSweep(*hit);
    dvImgViewer::mousePressEvent(event);
}

void AwesomeImgViewer::mouseMoveEvent(QMouseEvent* event)
{
    if (mode == Mode::Drawing)
        setDrawPoint(event, 1);
    else if (m_style.pickDirection != 0)
        continueSweep(imagePointOf(event));
    else
        dvImgViewer::mouseMoveEvent(event);
}

void AwesomeImgViewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (mode == Mode::Drawing) {
        // The end point has to be set and the region built before cancelDrawing() empties the
        // points.
        setDrawPoint(event, 1);
        addDrawnRoi();
        cancelDrawing();
    } else if (m_style.pickDirection != 0) {
        setCursor(Qt::ArrowCursor);
        m_style.pickDirection = 0;
    } else if (mode != Mode::PixelPick) {
        setDrawMode(false);
    }
    dvImgViewer::mouseReleaseEvent(event);
}

void AwesomeImgViewer::wheelEvent(QWheelEvent* event)
{
    // The base class goes first, so that the sizes are measured at the new zoom.
    dvImgViewer::wheelEvent(event);
    updateStyle();
}

void AwesomeImgViewer::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_A && event->modifiers() == Qt::ControlModifier) {
        // Ctrl is held, so onRoiSelected() does not deselect the others at each step.
        for (const auto& [name, roi] : rois)
            roi->setSelected(true);
    } else if (event->key() == Qt::Key_Delete) {
        onBtnDeleteClicked();
    } else if (event->key() == Qt::Key_Escape && mode != Mode::Normal) {
        cancelDrawing();
    } else if (event->key() != Qt::Key_Insert) {
        dvImgViewer::keyPressEvent(event);
    }
}
