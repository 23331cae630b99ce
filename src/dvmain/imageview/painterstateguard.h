#pragma once

#include <QPainter>

/// Restores the painter's state at the end of the scope.
class PainterStateGuard
{
public:
    explicit PainterStateGuard(QPainter* painter)
        : m_painter(painter)
    {
        m_painter->save();
    }
    ~PainterStateGuard() { m_painter->restore(); }
    Q_DISABLE_COPY_MOVE(PainterStateGuard)

private:
    QPainter* m_painter;
};
