#pragma once

// What dvImgViewer and StytleGraphView have in common.

#include <QImage>

class QGraphicsView;
class QWheelEvent;

/// The factors of one wheel notch.
struct ZoomStep
{
    double in;
    double out;
};

inline constexpr ZoomStep kTenPercentStep{1.1, 0.9};

/// Adds a wheel's turns up into whole notches. A high-resolution wheel or a touchpad sends a small part of a
/// notch at a time, which taken alone would never make one.
class WheelNotches
{
public:
    /// The notches that the event completes, positive away from the user.
    int add(const QWheelEvent& event);

private:
    int m_remainder = 0; ///< less than a notch, in the units of QWheelEvent::angleDelta()
};
double zoomed(double value, int notches, ZoomStep step = kTenPercentStep);

/// The scene point in the middle of the widget.
QPointF viewCenter(const QGraphicsView& view);

/// Scales an image by a factor; the mode is a Qt::TransformationMode.
using ResampleFunction = QImage (*)(QImage image, double factor, int mode);

/// Reduces the image smoothly and enlarges it again without smoothing.
QImage coarsened(const QImage& image, double ratio, ResampleFunction resample);

/// Truncated, but never below one pixel.
QSize reducedSize(QSize size, double ratio);

/// A pixmap that shares the image's pixels, whatever their format. Painting converts only those that show.
QPixmap sharedPixmap(const QImage& image);
