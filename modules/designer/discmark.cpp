/*
 * Draws the overlay in the painter's current coordinates: a filled path dims the corners, then
 * outline and centre cross are stroked twice.
 */
#include "discmark.h"

#include <QPainter>
#include <QPainterPath>

void paintDiscMark(QPainter& painter, const QRectF& square, const QColor& color)
{
    constexpr QColor kShade(0, 0, 0, 120);
    constexpr double kCrossShare = 0.1; // of the side, for each arm

    // Under the path's default odd-even rule the ellipse cuts a hole in the rectangle, so the fill
    // leaves the disc clear.
    QPainterPath corners;
    corners.addRect(square);
    corners.addEllipse(square);

    const QPointF centre = square.center();
    const double arm = square.width() * kCrossShare;
    QPainterPath lines = corners;
    for (const QPointF reach : {QPointF(arm, 0), QPointF(0, arm)}) {
        lines.moveTo(centre - reach);
        lines.lineTo(centre + reach);
    }

    painter.setRenderHint(QPainter::Antialiasing);
    painter.fillPath(corners, kShade);
    painter.strokePath(lines, QPen(kShade, 3.5)); // keeps the lines visible on a bright part
    painter.strokePath(lines, QPen(color, 1.5));
}
