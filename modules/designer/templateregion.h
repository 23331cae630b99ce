#pragma once

// From an image file and a square on it to a template.

#include <QImage>

#include <opencv2/core/mat.hpp>

inline constexpr int kMinTemplateSide = 32;

enum class RegionFault { None, Missing, Outside, Tiny, Blank };

/// Format_Grayscale8 or Format_RGB888, whatever the file holds. Null when it cannot be read.
QImage readTeachingImage(const QString& path);

/// Why the square of such an image cannot be a template.
RegionFault findRegionFault(const QImage& image, const QRect& square);

cv::Mat cutTemplate(const QImage& image, const QRect& square);
