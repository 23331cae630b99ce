#pragma once

#include "imageview/dvimgviewer.h"

/// Shows an image, and lets the operator put one square on it.
///
/// The left button draws a new square, moves it by its disc, or resizes it about its centre by a corner; the
/// arrow keys move it by a pixel. The other buttons pan. The image stays at the scene's origin, so scene
/// coordinates are those of the image.
class TeachView : public dvImgViewer
{
    Q_OBJECT

public:
    explicit TeachView(QWidget* parent);

    /// Zooms to the whole image. Like clear(), it removes the square.
    QGraphicsPixmapItem* setImage(const QImage& image) override;
    void clear() override;

    /// In image pixels; it may reach beyond the image. Empty while there is none.
    QRect square() const { return m_square; }

signals:
    void sgSquareChanged();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void drawForeground(QPainter* painter, const QRectF& exposed) override;

private:
    enum class Drag { None, Draw, Move, Resize, Pan };

    Drag dragStartingAt(QPoint position) const;
    void dragTo(QPoint position);
    void showCursorFor(Drag drag);
    void setSquare(const QRect& square);
    QRectF squareInView() const;

    QRect m_square;

    Drag m_drag = Drag::None;
    QPointF m_dragOrigin; ///< in the scene
    QRect m_squareBeforeDrag;
};
