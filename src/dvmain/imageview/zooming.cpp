#include "zooming.h"

#include <QGraphicsView>
#include <QWheelEvent>

#include <cmath>

int WheelNotches::add(const QWheelEvent& event)
{
    m_remainder += event.angleDelta().y();
    const int notches = m_remainder / QWheelEvent::DefaultDeltasPerStep;
    m_remainder -= notches * QWheelEvent::DefaultDeltasPerStep;
    return notches;
}

double zoomed(double value, int notches, ZoomStep step)
{
    return value * std::pow(notches > 0 ? step.in : step.out, std::abs(notches));
}

QPointF viewCenter(const QGraphicsView& view)
{
    return view.mapToScene(view.width() / 2, view.height() / 2);
}

QImage coarsened(const QImage& image, double ratio, ResampleFunction resample)
{
    return resample(resample(image, ratio, Qt::SmoothTransformation), 1.0 / ratio, Qt::FastTransformation);
}

QSize reducedSize(QSize size, double ratio)
{
    return QSize(int(size.width() * ratio), int(size.height() * ratio)).expandedTo({1, 1});
}

QPixmap sharedPixmap(const QImage& image)
{
    return QPixmap::fromImage(image, Qt::NoFormatConversion);
}
