#pragma once

#include <QPointF>

struct StationSettings;

/// A point of the image as the first and the second position value of a result frame.
QPointF toMillimetres(QPointF pixel, const StationSettings& settings);
