#pragma once

// From an image file and a square on it to a template.

#include "interfaces/idetectorengine.h"

#include <QImage>

#include <opencv2/core/mat.hpp>

enum class RegionFault { None, Missing, Outside, Tiny, Huge, Blank };

/// Format_Grayscale8 or Format_RGB888, whatever the file holds. Null when it cannot be taken whole, as
/// readWholeImage() takes a file.
QImage readTeachingImage(const QString& path);

/// Why the square of such an image cannot be a template.
RegionFault findRegionFault(const QImage& image, const QRect& square);

cv::Mat cutTemplate(const QImage& image, const QRect& square);
