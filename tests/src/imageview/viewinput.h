#pragma once

// Mouse input for a shown graphics view. It goes through the window, as an operator's does, so that grabs,
// hovering and modifier keys are real. Positions are in scene coordinates.

#include <QGraphicsView>
#include <QTest>

inline QImage greyImage(int width, int height)
{
    QImage image(width, height, QImage::Format_Grayscale8);
    image.fill(128);
    return image;
}

class ViewInput
{
public:
    /// Shows the view's window, large enough for an image of 640 x 480.
    explicit ViewInput(QGraphicsView& view)
        : m_view(view)
        , m_top(*view.window())
    {
        m_top.resize(800, 600);
        m_top.show();
        if (!QTest::qWaitForWindowExposed(&m_top))
            qFatal("The window doesn't show");
    }

    void moveTo(QPointF pos) const { QTest::mouseMove(m_top.windowHandle(), inWindow(pos)); }

    void press(QPointF pos, Qt::KeyboardModifiers keys = {}) const
    {
        moveTo(pos);
        QTest::mousePress(m_top.windowHandle(), Qt::LeftButton, keys, inWindow(pos));
    }

    void release(QPointF pos) const
    {
        QTest::mouseRelease(m_top.windowHandle(), Qt::LeftButton, {}, inWindow(pos));
    }

    void click(QPointF pos, Qt::KeyboardModifiers keys = {}) const
    {
        press(pos, keys);
        release(pos);
    }

    /// In two moves.
    void drag(QPointF from, QPointF to) const
    {
        press(from);
        moveTo((from + to) / 2);
        moveTo(to);
        release(to);
    }

    void key(Qt::Key key, Qt::KeyboardModifiers keys = {}) const
    {
        m_view.setFocus();
        QTest::keyClick(m_top.windowHandle(), key, keys);
    }

    void wheel(double notches) const
    {
        const QPoint pos = m_view.viewport()->rect().center();
        QWheelEvent event(pos, m_view.viewport()->mapToGlobal(pos), {},
                          {0, qRound(notches * QWheelEvent::DefaultDeltasPerStep)}, {}, {}, Qt::NoScrollPhase,
                          false);
        QCoreApplication::sendEvent(m_view.viewport(), &event);
    }

    /// What the view paints at the position.
    QColor colorAt(QPointF pos) const
    {
        return m_view.viewport()->grab().toImage().pixelColor(m_view.mapFromScene(pos));
    }

private:
    QPoint inWindow(QPointF pos) const { return m_view.viewport()->mapTo(&m_top, m_view.mapFromScene(pos)); }

    QGraphicsView& m_view;
    QWidget& m_top;
};
