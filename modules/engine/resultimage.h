#pragma once

#include "matcher.h"

#include <QImage>

/// The image with the outline, centre and direction of the part drawn on it in colour.
QImage drawMatch(const cv::Mat& image, const Match& match);
