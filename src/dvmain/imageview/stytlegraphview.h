#pragma once

#include "zooming.h"

#include <QGraphicsPixmapItem>
#include <QGraphicsView>

#include <memory>

class QLabel;

/// A preview of one image, which the wheel zooms and the mouse drags. The origin of the image item is the
/// image's top-left corner. Closing the view deletes it.
class StytleGraphView : public QGraphicsView
{
    Q_OBJECT

public:
    explicit StytleGraphView(QWidget* parent = nullptr);
    /// Shows images at half their size in a scene that stays the caller's.
    StytleGraphView(QGraphicsScene* scene, QWidget* parent);
    ~StytleGraphView() override;

    /// Shows the image scaled by imageRatio(); at ratio 1 its pixels are shared, not copied.
    QGraphicsPixmapItem* setImage(const QImage& image);
    void setPixmap(const QPixmap& pixmap);
    /// Deletes every item of the scene; the view keeps its zoom.
    virtual void clear();

    /// The image last set; null after clear().
    const QImage& image() const { return m_image; }

    void applyScale(double scale);

    /// The label gets the position under the mouse, in place of pixelSelected(). It stays the caller's.
    void setInfoLabel(QLabel* label) { m_infoLabel = label; }

    /// Whether each new image sets the zoom so that it fits, without being enlarged.
    bool fitToView() const { return m_fitToView; }
    void setFitToView(bool fit) { m_fitToView = fit; }

    /// In fixed-size mode zooming changes the image ratio instead of the view.
    bool isFixedSizeMode() const { return m_fixedSizeMode; }
    double imageRatio() const { return m_imageRatio; }
    void setImageRatio(double ratio) { m_imageRatio = ratio; }
    ResampleFunction resampleFunction() const { return m_resampleFunction; }

signals:
    void imgScaled(QTransform tf, QPointF center);
    void imgMoved(QPointF pos);
    void pixelSelected(QPoint pos);
    void imgScaledWidthFixedSize(double scale);

public slots:
    void scaleImg(QTransform tf, QPoint center);
    void moveImg(QPoint pos);
    void selectPixel(QPoint pos);
    void scaleImageWithFixedViewSize();
    /// Two wheel notches in.
    void enlargeImg();
    /// Two wheel notches out, without the wheel's lower limit.
    void zoomOutImg();

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

    // For a subclass to switch on.
    bool m_fixedSizeMode = false;
    ResampleFunction m_resampleFunction = nullptr; ///< replaces QImage::scaled() in fixed-size mode

private:
    QImage reducedImage(Qt::AspectRatioMode aspect) const;
    void fitImage();
    void zoomBy(int notches, double minimumScale);

    WheelNotches m_wheel;
    std::unique_ptr<QGraphicsScene> m_ownScene;
    QGraphicsPixmapItem* m_imageItem = nullptr;
    QLabel* m_infoLabel = nullptr;
    QImage m_image;
    double m_imageRatio = 0.5;
    bool m_fitToView = true;
};
