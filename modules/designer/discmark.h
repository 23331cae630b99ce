#pragma once

#include <QColor>
#include <QRectF>

class QPainter;

inline constexpr QColor kMarkColor(0, 230, 118);

/// Shows what the engine makes of a square: the disc that it matches, with the corners around it dimmed,
/// and the centre whose position it reports.
void paintDiscMark(QPainter& painter, const QRectF& square, const QColor& color = kMarkColor);
