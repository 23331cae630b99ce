#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QObject>
#include <QRectF>

class QGraphicsItem;
class QGraphicsScene;
class QPainter;
class QWidget;

enum class AwesomeRoiType { None, Rect, Affine, Point };

/// What a viewer shares with all its regions.
struct RoiStyle
{
    double handleSize = 8.0;   ///< in image pixels
    QFont font;                ///< of the labels
    bool exclusiveRoi = false; ///< a rectangle shades the rest of its limit rectangle
    bool pickMode = false;     ///< regions are selected by pressing and sweeping over them
    int pickDirection = 0;     ///< the running sweep selects (1) or deselects (-1); 0: none runs
};

/// A region as a viewer reports it.
struct AwesomeRoiInfo
{
    QString id;
    QList<QPointF> points; ///< in pixels from the image's top-left corner: the four corners, or the centre
    AwesomeRoiType type = AwesomeRoiType::None;
};
Q_DECLARE_METATYPE(AwesomeRoiInfo)

/// State, colours, label and signals of a region of interest.
///
/// Each region is also a graphics item (see RoiItem) and a child of the viewer's image item. Its geometry is
/// in its own coordinates; its position and limit rectangle are in those of the image item.
class AwesomeRoiBase : public QObject
{
    Q_OBJECT

public:
    struct Direction
    {
        double ux = 0;
        double uy = 0;
        double length = 0;
    };

    virtual QGraphicsItem* graphicsItem() = 0;
    /// The corners or the centre, in the item's coordinates.
    virtual QList<QPointF> points() const { return {}; }
    /// Follows a change of the style's handle size.
    virtual void updateShape() {}
    /// Where a press counts as a press on this region.
    virtual QRectF roiRect();
    /// A locked region looks the same and can be selected, but doesn't follow the mouse.
    virtual void setLocked(bool locked) { m_locked = locked; }
    /// Returns true if the region was inside its limit rectangle already.
    virtual bool keepInsideLimit() { return true; }
    virtual void updateZValue();

    AwesomeRoiType type() const { return m_type; }
    QString id() const { return m_id; }
    void setId(const QString& id);

    bool isHovered() const { return m_hovered; }
    bool isSelected() const { return m_selected; }
    bool isHighlighted() const { return m_hovered || m_selected; }
    void setHovered(bool hovered);
    void setSelected(bool selected);
    void setFaded(bool faded);

    /// An invalid rectangle means no limit.
    void setLimitRect(const QRectF& limit);
    /// The shift that brings the point into the limit rectangle.
    QPointF offsetIntoLimit(QPointF point) const;

    void showLabel();
    void hideLabel();
    /// Where the id is drawn; null while no label shows.
    QRectF labelRect() const;

    // An invalid colour stands for that of the palette of the widget painted on, which may be null.
    void setNormalColor(const QColor& color);
    void setSelectedColor(const QColor& color);
    QColor normalColor(const QWidget* widget) const;
    QColor selectedColor(const QWidget* widget) const;
    QColor currentColor(const QWidget* widget) const;
    double penWidth() const;

    double handleSize() const;
    QFont labelFont() const;
    bool exclusiveRoi() const { return m_style && m_style->exclusiveRoi; }
    bool pickMode() const { return m_style && m_style->pickMode; }

    /// All zero for two equal points.
    static Direction unitDirection(QPointF from, QPointF to);
    /// The cursor for turning a region from the given eighth of the circle, counted clockwise from the right.
    static QCursor rotationCursor(int index);
    /// Sets the cursor of the scene's first view.
    static void setSceneCursor(const QGraphicsScene* scene, const QCursor& cursor);

signals:
    void toggledPick(bool isSelected);
    /// At each mouse move of a drag; never for geometry that the program sets.
    void roiChanged();
    /// At each mouse move of a drag on a locked point.
    void roiLockIng();

protected:
    /// The style may be null; otherwise it has to outlive the region.
    AwesomeRoiBase(const RoiStyle* style, AwesomeRoiType type);

    bool isLocked() const { return m_locked; }
    QRectF limitRect() const { return m_limit; }

    /// Selects the region, or toggles it while Shift or Ctrl is held.
    void selectByPress(Qt::KeyboardModifiers modifiers);

    /// A label's box at this offset from the first of points(); null while no label shows.
    QRectF labelRectAt(QPointF offset) const;
    void drawLabel(QPainter* painter, const QWidget* widget) const
    {
        drawLabelIn(painter, widget, labelRect());
    }
    void drawLabelIn(QPainter* painter, const QWidget* widget, const QRectF& box) const;
    /// Marks the corners and the middles of the sides, and leaves the painter with the marks' pen.
    void drawHandles(QPainter* painter, const QColor& color, double width) const;

private:
    /// Called before anything changes that the item's bounds or looks depend on.
    virtual void prepareChange() = 0;
    /// Returns whether the flag changed.
    bool setState(bool& flag, bool value);

    const RoiStyle* m_style;
    AwesomeRoiType m_type;
    QString m_id;
    QColor m_normalColor;
    QColor m_selectedColor;
    QRectF m_limit;
    bool m_labelVisible = false;
    bool m_hovered = false;
    bool m_selected = false;
    bool m_faded = false;
    bool m_locked = false;
};
