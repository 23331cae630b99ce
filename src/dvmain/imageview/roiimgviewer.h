#pragma once

#include "dvimgviewer.h"

#include <QMap>

#include <list>

/// One finished rectangle of a RoiImgViewer.
struct DV_ROI_NODE
{
    QString id;         ///< the time of its creation, unless addRoi() gave another
    double ratio = 1.0; ///< the viewer's image ratio
    QString viewId;
    QGraphicsRectItem* item = nullptr; ///< owned by the scene
    bool flag = true;                  ///< false: restored with a colour of its own
};

/// A viewer whose image stays put and on which the left mouse button draws, selects and moves lines and
/// rectangles. A selected rectangle is resized by its edges and deleted with the Delete key.
///
/// Shapes are in scene coordinates, which are pixels while the images keep the size of the first.
/// A node stays at its address until its rectangle is deleted.
class RoiImgViewer : public dvImgViewer
{
    Q_OBJECT

public:
    enum DrawMode { DrawLine, DrawRect, DrawNone };
    enum Edge { LeftEdge, RightEdge, TopEdge, BottomEdge, NoEdge };

    explicit RoiImgViewer(QWidget* parent = nullptr);
    ~RoiImgViewer() override;

    QGraphicsPixmapItem* setImage(const QImage& image) override;
    void clear() override;

    void setDrawMode(DrawMode mode) { m_drawMode = mode; }

    /// Restores a saved rectangle; the colour applies when the flag is false.
    void addRoi(QRectF rect, double ratio, const QString& viewId, const QString& id, bool flag, QColor color);
    /// Adds a rectangle as if it were drawn, and leaves the viewer drawing rectangles. The ratio is not used.
    void addRoi(QRectF rect, double ratio, const QString& id);
    /// Adds a line as if it were drawn, and leaves the viewer drawing nothing. The text is not used.
    void addRoi(QLineF line, const QString& text);

    /// Deletes the finished shapes of a QGraphicsItem::type() (negative: all) and the one being drawn.
    void clearItems(int type);
    /// Deletes all finished shapes.
    void clearAllItems();

    QGraphicsItem* selectedItem() const;
    DV_ROI_NODE* lastNode();
    DV_ROI_NODE* nodeOfItem(const QGraphicsItem* item);

    /// Near a corner the vertical edge wins.
    static Edge hitRectEdge(QRectF rect, QPointF point, float tolerance);
    /// Always NoEdge: lines have no grab points.
    static Edge hitLineEnd(QLineF line, QPointF point, float tolerance);
    static QRectF inflatedRect(QRectF rect, float margin);

signals:
    /// At every release of the left button while the item is selected.
    void roiChanged(QGraphicsItem* pItem);
    /// A drawn shape is finished; a rectangle has no node yet.
    void roiAdded(QGraphicsItem* pItem);
    void roiSelectionChanged(DV_ROI_NODE* pSelectedRoiNode);

public slots:
    void updateSelectedRoiNode();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    // The drawing cycle; each step acts on the shape of the current mode.
    void beginDrawing(QPointF scenePos);
    void continueDrawing(QPointF scenePos);
    QGraphicsItem* drawingItem() const;
    QGraphicsItem* takeDrawingItem();
    void createDrawingItem();
    void updateDrawingItem();
    void finishDrawingItem();
    void discardDrawingItem();
    void forgetDrawingItems();

    void registerItem(QGraphicsItem* item);
    void deleteItem(QGraphicsItem* item);
    void deleteItems(int type);

    Edge edgeAt(const QGraphicsItem& item, QPoint viewPos) const;
    void dragGrabbedEdge(QGraphicsRectItem& item, QPoint viewPos);

    Edge m_grabbedEdge = NoEdge;
    DrawMode m_drawMode = DrawNone;
    QLineF m_drawingLine;
    QRectF m_drawingRect;
    QGraphicsLineItem* m_drawingLineItem = nullptr;
    QGraphicsRectItem* m_drawingRectItem = nullptr;
    QMap<int, QList<QGraphicsItem*>> m_items; ///< the finished shapes by type
    std::list<DV_ROI_NODE> m_nodes;
    DV_ROI_NODE* m_selectedNode = nullptr;
};
