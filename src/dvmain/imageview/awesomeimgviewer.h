#pragma once

#include "awesomeroi.h"
#include "dvimgviewer.h"

#include <QMap>

#include <limits>
#include <map>
#include <memory>

/// A viewer with rectangles, quadrilaterals and points that the operator edits, each known by its name.
///
/// Regions are reported in pixels from the image's top-left corner. Some operations take item coordinates
/// instead: pixels minus (width / 2.0, height / 2.0). Regions keep their item coordinates under a new image,
/// and one that is added while no image is shown never shows. A name that contains "Detect" marks a detection
/// region; all others are filter regions.
class AwesomeImgViewer : public dvImgViewer
{
    Q_OBJECT

public:
    /// As the rotation of a point: no cross.
    static constexpr double kNoRotation = std::numeric_limits<double>::max();

    explicit AwesomeImgViewer(QWidget* parent = nullptr);
    ~AwesomeImgViewer() override;

    QGraphicsPixmapItem* setImage(const QImage& image) override;
    /// Deletes the regions and the overlay and shows a placeholder.
    void clear() override;
    /// Lays a second image over the first.
    QGraphicsPixmapItem* setOverlayImage(const QImage& image);

    void resetZoom();
    void resetZoomOnNewImage();

    // The id is the region's name and label. A null id gives a running number; a region of the same name is
    // replaced. A negative size gives a faded region, an invalid colour the default.

    /// The position is in item coordinates, the size is the radius.
    void addPointRoi(QPointF pos, double size, double rotation, const QString& id = {}, QColor color = {},
                     QColor selectedColor = {});
    /// The position is the centre, in pixels.
    void addRectRoi(QPointF pos, QSizeF size, double rotation, const QString& id = {}, QColor color = {},
                    QColor selectedColor = {});
    /// The corners are in item coordinates, clockwise from the top-left one.
    void addAffineRoi(QPointF c0, QPointF c1, QPointF c2, QPointF c3, const QString& id = {},
                      QColor color = {}, QColor selectedColor = {});
    /// A yellow rectangle with the rotation last given to the single or the detection region. A null position
    /// or an empty size gives the largest square in the image's top-left corner.
    void addDefaultRectRoi(QPointF pos, QSizeF size, double ignored, const QString& id);

    /// On: a green rectangle replaces all regions; a null position or an empty size gives a default square.
    /// Off: only ends the one-region mode.
    void setSingleRectRoi(bool on, QPointF pos, QSizeF size, double rotation, const QString& id);
    /// The same with a quadrilateral; a null corner stands for the image's.
    void setSingleAffineRoi(bool on, QPointF c0, QPointF c1, QPointF c2, QPointF c3, const QString& id);

    // The position is the centre, in item coordinates. A region that is no rectangle stays as it is.
    void setDetectRoiGeometry(QPointF pos, QSizeF size);
    void setRoiGeometry(QPointF pos, QSizeF size, const QString& name);

    void setRoisRotation(double angle);
    void setRoisLocked(bool locked);
    void setRoiLabelsVisible(bool visible);
    /// Selects this region and no other.
    void selectRoi(const QString& name);

    /// Deletes every region, and begins the one-region mode.
    void clearRois();
    /// Deletes the regions whose name contains "Filter".
    void removeFilterRois();

    // In the order of the names; lists are appended to.
    void collectRoiInfos(QVector<AwesomeRoiInfo>& infos) const;
    void detectRoiInfo(AwesomeRoiInfo& info) const;
    void filterRoiInfos(QList<AwesomeRoiInfo>& infos) const;
    QMap<QString, QVector<QPoint>> filterRoiPoints() const;
    QStringList filterRoiNames() const;

    /// On: the next drag draws a region of the draw type, which clear() resets to none.
    void setDrawMode(bool on);
    void setDrawType(AwesomeRoiType type) { drawType = type; }
    /// On: a press toggles a region, and those that the drag sweeps over follow. The regions become immovable
    /// for good.
    void setPickMode(bool on);
    /// On: a press only reports its pixel.
    void setPixelPickMode(bool on);

signals:
    /// At each step of a drag on a detection region.
    void roiChanged(AwesomeRoiInfo roiInfo);
    /// At each step of a drag on a filter region.
    void filterroiChanged(AwesomeRoiInfo roiInfo, QString strID);
    /// The viewer itself never emits this.
    void imgRefreshClicked();
    /// A press inside the image.
    void pixelClicked(QPoint pos);
    /// At each step of a drag on a locked point.
    void roiLockIng(QString strID);

public slots:
    /// In pick mode, and unless in one-region mode: unfades and deselects the selected regions.
    void onBtnAddClicked(bool isChecked);
    // The operator cannot take regions away in this viewer: these two have no effect.
    void onBtnDeleteClicked() {}
    void onBtnSubClicked(bool /*isChecked*/) {}
    void onBtnHideRoiPressed();
    void onBtnHideRoiReleased();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    // For a subclass to switch on.
    QColor defaultColor;
    QColor defaultSelectedColor;
    bool limitToImage = false; ///< keeps regions one pixel inside the image

private:
    enum class Mode { Normal, DrawArmed, Drawing, PixelPick };

    void onRoiSelected(bool isSelected);
    void onRoiChanged();
    void onRoiLockIng();

    void registerRoi(std::unique_ptr<AwesomeRoiBase> roi, const QString& id, QColor color,
                     QColor selectedColor);
    QString nextRoiName(const QString& id);
    void removeRoi(const QString& name);
    void resetRois(bool on);
    AwesomeRoiBase* firstDetectRoi() const;
    AwesomeRoiInfo makeRoiInfo(AwesomeRoiBase& roi) const;
    /// Appends the region's points in pixels.
    void fillInfoPoints(AwesomeRoiBase& roi, AwesomeRoiInfo& info) const;
    void applyLimit(AwesomeRoiBase& roi) const;

    void updateStyle();
    float handleSizeFromView() const;
    /// The item coordinates of the image's top-left corner.
    QPointF imageOffset() const;
    QPointF imagePointOf(const QMouseEvent* event) const;

    void reportClickedPixel(QPoint viewPos);
    AwesomeRoiBase* roiAt(QPointF imagePoint) const;
    void deselectAllExcept(const QObject* kept);
    void beginSweep(AwesomeRoiBase& roi);
    void continueSweep(QPointF imagePoint);

    void setDrawPoint(const QMouseEvent* event, int index);
    QRectF drawnRect() const;
    void updatePreview();
    void addDrawnRoi();
    void cancelDrawing();

    RoiStyle m_style; // before the regions, which point to it
    std::map<QString, std::unique_ptr<AwesomeRoiBase>> rois;
    int idCounter = 0;
    double roiRotation = 0.0;

    bool imageLoaded = false; ///< the placeholder doesn't count
    QGraphicsPixmapItem* overlayItem = nullptr;
    QImage overlayImage; ///< shares its pixels with the overlay item

    Mode mode = Mode::Normal;
    AwesomeRoiType drawType = AwesomeRoiType::None;
    QList<QPointF> drawPoints; ///< where the drag began and where it is, in item coordinates
    QGraphicsPathItem* previewItem = nullptr;
};
