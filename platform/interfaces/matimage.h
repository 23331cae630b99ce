#pragma once

// Between the images of cameras and viewers and the matrices of the engine. Each result owns its pixels.

#include <QImage>

#include <opencv2/core/mat.hpp>

/// 32-bit formats give four channels (BGRA), Format_RGB888 three (BGR), Format_Grayscale8 and Format_Indexed8
/// one (the palette is not looked up). Any other format gives an empty matrix.
cv::Mat QImage2cvMat(QImage image);

/// One, three or four 8-bit channels give Format_Indexed8 with a grey palette, Format_RGB888 and
/// Format_ARGB32. Any other type gives a null image.
QImage cvMat2QImage_2(const cv::Mat& mat);
