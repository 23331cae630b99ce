#pragma once

#include "awesomeroi.h"
#include "painterstateguard.h"

#include <QGraphicsItem>
#include <QGraphicsSceneHoverEvent>

/// Joins AwesomeRoiBase to one of Qt's shape items, with the hovering and painting that all regions share.
template <class ShapeItem>
class RoiItem : public AwesomeRoiBase, public ShapeItem
{
public:
    // A region has a selection and a type of its own; those of the graphics item are not used.
    using AwesomeRoiBase::isSelected;
    using AwesomeRoiBase::setSelected;
    using AwesomeRoiBase::type;

    QGraphicsItem* graphicsItem() final { return this; }

    void paint(QPainter* painter, const QStyleOptionGraphicsItem* /*option*/, QWidget* widget) final
    {
        const PainterStateGuard guard(painter);
        painter->setBrush(Qt::NoBrush);
        paintRoi(painter, widget);
    }

protected:
    RoiItem(const RoiStyle* style, AwesomeRoiType type, QGraphicsItem* parent)
        : AwesomeRoiBase(style, type)
        , ShapeItem(parent)
    {
        this->setAcceptHoverEvents(true);
    }

    void setViewCursor(const QCursor& cursor) { setSceneCursor(this->scene(), cursor); }

    void hoverMoveEvent(QGraphicsSceneHoverEvent* event) final
    {
        if (isHandleGrabbed())
            return;
        updateHoverCursor(event->pos());
        setHovered(true);
    }

    void hoverLeaveEvent(QGraphicsSceneHoverEvent* /*event*/) final
    {
        setViewCursor(Qt::ArrowCursor);
        setHovered(false);
    }

private:
    virtual void paintRoi(QPainter* painter, const QWidget* widget) const = 0;
    /// Shows what a press at the position would start.
    virtual void updateHoverCursor(QPointF pos) = 0;
    virtual bool isHandleGrabbed() const { return false; }

    void prepareChange() final { this->prepareGeometryChange(); }
};
