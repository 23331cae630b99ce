#pragma once

#include "zooming.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsView>

#include <memory>

class QLabel;

/// Shows one image, which the wheel zooms and the mouse drags, and reports the pixel under the mouse.
///
/// The origin of the image item is the centre of the image: a position in pixels is a position in the item
/// plus half the image size. Closing the viewer deletes it.
class dvImgViewer : public QGraphicsView
{
    Q_OBJECT

public:
    explicit dvImgViewer(QWidget* parent = nullptr);
    /// Shows the image in a scene that stays the caller's.
    dvImgViewer(QGraphicsScene* scene, QWidget* parent);
    ~dvImgViewer() override;

    /// Shares the image's pixels instead of copying them. The zoom and the item's position stay.
    virtual QGraphicsPixmapItem* setImage(const QImage& image);
    /// Deletes every item of the scene. viewScale() becomes 1, but the view keeps its zoom.
    virtual void clear();
    virtual double viewScale() const { return m_viewScale; }
    virtual void setViewId(const QString& id) { m_viewId = id; }
    virtual QString viewId() const { return m_viewId; }

    /// The image last set; null after clear().
    const QImage& image() const { return m_image; }
    /// Null before the first setImage() and after clear().
    QGraphicsPixmapItem* imageItem() const { return m_imageItem; }
    void centerImageItem();

    /// A scale below 0.01 is ignored.
    void setViewScale(double scale);
    /// Whether the scale was applied.
    bool applyScale(double scale);

    /// In fixed-size mode the wheel leaves the zoom alone and changes the image ratio: the share of the
    /// image's resolution that is shown.
    bool isFixedSizeMode() const { return m_fixedSizeMode; }
    double imageRatio() const { return m_imageRatio; }
    void setImageRatio(double ratio) { m_imageRatio = ratio; }
    ResampleFunction resampleFunction() const { return m_resampleFunction; }

    /// Whether each new image is centred at zoom 1.
    bool resetOnNewImage() const { return m_resetOnNewImage; }
    void setResetOnNewImage(bool reset) { m_resetOnNewImage = reset; }

    /// Position, RGB and HSV of a pixel, with the hue halved to 0..179.
    static QString pixelInfoText(QPoint pos, QRgb rgb);

signals:
    void imgScaled(QTransform tf, QPointF center);
    void imgMoved(QPointF pos);
    /// The pixel under the moving mouse; it may lie outside the image.
    void pixelSelected(QPoint pos);
    void imgScaledWithFixedSize(double scale);
    /// The zoom that a wheel step applied.
    void sgImageScale(double scale);

public slots:
    // The first three take the signals of another viewer, so that this one follows it.
    void scaleImg(QTransform tf, QPointF center);
    void moveImg(QPointF pos);
    void selectPixel(QPoint pos);
    void scaleImageWithFixedViewSize();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    /// The image pixel under a point of the viewport. Needs an image item.
    QPoint pixelAt(QPoint viewPos) const;

    // For a subclass to switch on.
    bool m_fixedSizeMode = false;
    ResampleFunction m_resampleFunction = nullptr; ///< replaces QImage::scaled() in fixed-size mode
    QLabel* m_pixelInfoLabel = nullptr;            ///< gets the readout in place of pixelSelected()

private:
    void placeImageItem();
    void forgetBrokenDrag();
    void zoomView(int notches);
    void zoomResolution(int notches);

    WheelNotches m_wheel;
    std::unique_ptr<QGraphicsScene> m_ownScene;
    QGraphicsPixmapItem* m_imageItem = nullptr;
    QImage m_image;
    QString m_viewId;
    double m_viewScale = 1.0;
    double m_imageRatio = 1.0;
    bool m_resetOnNewImage = false;
};
