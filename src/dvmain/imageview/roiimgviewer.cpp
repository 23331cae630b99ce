#include "roiimgviewer.h"

#include "guihelpers.h"

#include <QMouseEvent>

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

constexpr float kEdgeTolerance = 10.0F;
constexpr int kDrawnPenWidth = 5;
constexpr int kAllTypes = -1;
constexpr auto kShapeFlags = QGraphicsItem::ItemIsMovable | QGraphicsItem::ItemIsSelectable;

QPen drawnPen()
{
    return {Qt::yellow, kDrawnPenWidth};
}

Qt::CursorShape cursorForEdge(RoiImgViewer::Edge edge)
{
    switch (edge) {
    case RoiImgViewer::LeftEdge:
    case RoiImgViewer::RightEdge:
        return Qt::SizeHorCursor;
    case RoiImgViewer::TopEdge:
    case RoiImgViewer::BottomEdge:
        return Qt::SizeVerCursor;
    case RoiImgViewer::NoEdge:
        break;
    }
    return Qt::ArrowCursor;
}

} // namespace

RoiImgViewer::RoiImgViewer(QWidget* parent)
    : dvImgViewer(parent)
{
    connect(scene(), &QGraphicsScene::selectionChanged, this, &RoiImgViewer::updateSelectedRoiNode);
}

RoiImgViewer::~RoiImgViewer()
{
    // The scene outlives this part of the object, and changes its selection when it deletes its items.
    disconnect(scene(), &QGraphicsScene::selectionChanged, this, &RoiImgViewer::updateSelectedRoiNode);
}

QGraphicsPixmapItem* RoiImgViewer::setImage(const QImage& image)
{
    QGraphicsPixmapItem* item = dvImgViewer::setImage(image);
    item->setFlag(QGraphicsItem::ItemIsMovable, false);
    return item;
}

void RoiImgViewer::clear()
{
    clearAllItems();
    forgetDrawingItems();
    dvImgViewer::clear();
}

void RoiImgViewer::addRoi(QRectF rect, double ratio, const QString& viewId, const QString& id, bool flag,
                          QColor color)
{
    QGraphicsRectItem* item = scene()->addRect(rect);
    item->setFlags(kShapeFlags);
    if (!flag)
        setShapePenColor(item, color);
    registerItem(item);
    *lastNode() = {id, ratio, viewId, item, flag};
}

void RoiImgViewer::addRoi(QRectF rect, double /*ratio*/, const QString& id)
{
    m_drawMode = DrawRect;
    m_drawingRect = rect;
    createDrawingItem();
    updateDrawingItem();
    finishDrawingItem();
    lastNode()->id = id;
}

void RoiImgViewer::addRoi(QLineF line, const QString& /*text*/)
{
    m_drawMode = DrawLine;
    m_drawingLine = line;
    createDrawingItem();
    updateDrawingItem();
    finishDrawingItem();
    m_drawMode = DrawNone;
}

void RoiImgViewer::clearItems(int type)
{
    deleteItems(type);
    discardDrawingItem();
}

void RoiImgViewer::clearAllItems()
{
    deleteItems(kAllTypes);
}

QGraphicsItem* RoiImgViewer::selectedItem() const
{
    return selectedItemOfScene(scene());
}

DV_ROI_NODE* RoiImgViewer::lastNode()
{
    return m_nodes.empty() ? nullptr : &m_nodes.back();
}

DV_ROI_NODE* RoiImgViewer::nodeOfItem(const QGraphicsItem* item)
{
    const auto found = std::find_if(m_nodes.begin(), m_nodes.end(),
                                    [item](const DV_ROI_NODE& node) { return node.item == item; });
    return found == m_nodes.end() ? nullptr : &*found;
}

RoiImgViewer::Edge RoiImgViewer::hitRectEdge(QRectF rect, QPointF point, float tolerance)
{
    if (!inflatedRect(rect, tolerance).contains(point))
        return NoEdge;
    if (std::abs(point.x() - rect.left()) < tolerance)
        return LeftEdge;
    if (std::abs(point.x() - rect.right()) < tolerance)
        return RightEdge;
    if (std::abs(point.y() - rect.top()) < tolerance)
        return TopEdge;
    if (std::abs(point.y() - rect.bottom()) < tolerance)
        return BottomEdge;
    return NoEdge;
}

RoiImgViewer::Edge RoiImgViewer::hitLineEnd(QLineF /*line*/, QPointF /*point*/, float /*tolerance*/)
{
    return NoEdge;
}

QRectF RoiImgViewer::inflatedRect(QRectF rect, float margin)
{
    return rect.adjusted(-margin, -margin, margin, margin);
}

void RoiImgViewer::updateSelectedRoiNode()
{
    DV_ROI_NODE* node = nodeOfItem(selectedItem());
    if (node == m_selectedNode)
        return;
    m_selectedNode = node;
    emit roiSelectionChanged(node);
}

void RoiImgViewer::mousePressEvent(QMouseEvent* event)
{
    if (!selectedItem())
        dvImgViewer::mousePressEvent(event);

    if (event->button() == Qt::LeftButton) {
        QGraphicsItem* item = selectedItem();
        if (!item)
            return beginDrawing(mapToScene(event->pos()));
        m_grabbedEdge = edgeAt(*item, event->pos());
        if (m_grabbedEdge != NoEdge)
            return item->setFlag(QGraphicsItem::ItemIsMovable, false);
    }
    dvImgViewer::mousePressEvent(event);
}

void RoiImgViewer::mouseMoveEvent(QMouseEvent* event)
{
    dvImgViewer::mouseMoveEvent(event);

    const bool dragging = event->buttons() == Qt::LeftButton;
    QGraphicsItem* item = selectedItem();
    if (auto* rectItem = qgraphicsitem_cast<QGraphicsRectItem*>(item)) {
        if (dragging)
            dragGrabbedEdge(*rectItem, event->pos());
        setCursor(cursorForEdge(edgeAt(*rectItem, event->pos())));
    } else if (!item && dragging) {
        continueDrawing(mapToScene(event->pos()));
    }
}

void RoiImgViewer::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_grabbedEdge = NoEdge;
        if (QGraphicsItem* item = selectedItem()) {
            item->setFlag(QGraphicsItem::ItemIsMovable);
            emit roiChanged(item);
        } else if (drawingItem()) {
            emit roiAdded(drawingItem());
            finishDrawingItem();
        }
    }
    dvImgViewer::mouseReleaseEvent(event);
}

void RoiImgViewer::wheelEvent(QWheelEvent* event)
{
    dvImgViewer::wheelEvent(event);
    if (m_selectedNode)
        m_selectedNode->ratio = imageRatio();
}

void RoiImgViewer::keyPressEvent(QKeyEvent* event)
{
    if (m_selectedNode && event->key() == Qt::Key_Delete)
        deleteItem(m_selectedNode->item);
}

void RoiImgViewer::beginDrawing(QPointF scenePos)
{
    m_drawingLine = {scenePos, scenePos};
    m_drawingRect = {scenePos, scenePos};
    createDrawingItem();
}

void RoiImgViewer::continueDrawing(QPointF scenePos)
{
    m_drawingLine.setP2(scenePos);
    m_drawingRect.setBottomRight(scenePos);
    updateDrawingItem();
}

QGraphicsItem* RoiImgViewer::drawingItem() const
{
    if (m_drawMode == DrawLine)
        return m_drawingLineItem;
    return m_drawMode == DrawRect ? m_drawingRectItem : nullptr;
}

QGraphicsItem* RoiImgViewer::takeDrawingItem()
{
    if (m_drawMode == DrawLine)
        return std::exchange(m_drawingLineItem, nullptr);
    return m_drawMode == DrawRect ? std::exchange(m_drawingRectItem, nullptr) : nullptr;
}

void RoiImgViewer::createDrawingItem()
{
    if (m_drawMode == DrawNone)
        return;
    if (drawingItem())
        return qWarning(m_drawMode == DrawLine ? "line item is already created"
                                               : "rect item is already created");

    if (m_drawMode == DrawLine)
        m_drawingLineItem = scene()->addLine(m_drawingLine);
    else
        m_drawingRectItem = scene()->addRect(m_drawingRect);
    drawingItem()->setFlags(kShapeFlags);
}

void RoiImgViewer::updateDrawingItem()
{
    if (m_drawMode == DrawNone)
        return;
    if (!drawingItem())
        return qWarning(m_drawMode == DrawLine ? "line item is not created" : "rect item is not created");

    if (m_drawMode == DrawLine) {
        m_drawingLineItem->setPen(drawnPen());
        m_drawingLineItem->setLine(m_drawingLine);
    } else {
        m_drawingRectItem->setPen(drawnPen());
        m_drawingRectItem->setRect(m_drawingRect);
    }
}

void RoiImgViewer::finishDrawingItem()
{
    if (QGraphicsItem* item = takeDrawingItem())
        registerItem(item);
}

void RoiImgViewer::discardDrawingItem()
{
    delete takeDrawingItem();
}

void RoiImgViewer::forgetDrawingItems()
{
    m_drawingLineItem = nullptr;
    m_drawingRectItem = nullptr;
}

void RoiImgViewer::registerItem(QGraphicsItem* item)
{
    m_items[item->type()].append(item);
    if (auto* rectItem = qgraphicsitem_cast<QGraphicsRectItem*>(item))
        m_nodes.push_back({timeIdText(), imageRatio(), viewId(), rectItem, true});
}

void RoiImgViewer::deleteItem(QGraphicsItem* item)
{
    // Leaving the scene deselects the item, so the selected node has moved on before its node goes.
    scene()->removeItem(item);
    m_items[item->type()].removeOne(item);
    m_nodes.remove_if([item](const DV_ROI_NODE& node) { return node.item == item; });
    delete item;
}

void RoiImgViewer::deleteItems(int type)
{
    const QList<int> types = type < 0 ? m_items.keys() : QList<int>{type};
    for (const int each : types) {
        while (!m_items[each].isEmpty())
            deleteItem(m_items[each].first());
    }
}

RoiImgViewer::Edge RoiImgViewer::edgeAt(const QGraphicsItem& item, QPoint viewPos) const
{
    const QPointF point = item.mapFromScene(mapToScene(viewPos));
    if (const auto* rectItem = qgraphicsitem_cast<const QGraphicsRectItem*>(&item))
        return hitRectEdge(rectItem->rect(), point, kEdgeTolerance);
    if (const auto* lineItem = qgraphicsitem_cast<const QGraphicsLineItem*>(&item))
        return hitLineEnd(lineItem->line(), point, kEdgeTolerance);
    return NoEdge;
}

void RoiImgViewer::dragGrabbedEdge(QGraphicsRectItem& item, QPoint viewPos)
{
    const QPointF point = item.mapFromScene(mapToScene(viewPos));
    QRectF rect = item.rect();
    switch (m_grabbedEdge) {
    case LeftEdge:
        rect.setLeft(point.x());
        break;
    case RightEdge:
        rect.setRight(point.x());
        break;
    case TopEdge:
        rect.setTop(point.y());
        break;
    case BottomEdge:
        rect.setBottom(point.y());
        break;
    case NoEdge:
        return;
    }
    item.setRect(rect);
}
