/*
 * Loads an image in one of two pixel formats, checks whether a square on it can serve as a
 * template, and cuts it out as a matrix. The checks run from plain geometry to the pixels
 * themselves, and the first fault found is the one reported.
 */
#include "templateregion.h"

#include "interfaces/matimage.h"
#include "vqbase/imagefile.h"

#include <opencv2/imgproc.hpp>

namespace {

/// Judged on a coarse copy, as the search begins on one: there sensor noise does not pass for a pattern.
bool isDiscBlank(const QImage& square)
{
    constexpr int kSide = 32;
    constexpr int kRadius = kSide / 2 - 3; // clear of what the blur draws in from the corners
    constexpr double kMinDeviation = 3;    // grey levels

    cv::Mat coarse;
    cv::resize(QImage2cvMat(square.convertToFormat(QImage::Format_Grayscale8)), coarse, {kSide, kSide}, 0, 0,
               cv::INTER_AREA);
    cv::GaussianBlur(coarse, coarse, {3, 3}, 0);

    // Only pixels under the mask count, so a pattern confined to the square's corners does not
    // save a blank disc.
    cv::Mat disc = cv::Mat::zeros(coarse.size(), CV_8UC1);
    cv::circle(disc, {kSide / 2, kSide / 2}, kRadius, 1, cv::FILLED);
    cv::Scalar mean;
    cv::Scalar deviation;
    cv::meanStdDev(coarse, mean, deviation, disc);
    return deviation[0] < kMinDeviation;
}

} // namespace

QImage readTeachingImage(const QString& path)
{
    QString error;
    const QImage image = readWholeImage(path, error);
    if (image.isNull()) {
        qWarning("Cannot read %s: %s", qUtf8Printable(path), qUtf8Printable(error));
        return {};
    }
    return image.convertToFormat(image.allGray() ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
}

// The order matters: QImage::copy() fills what lies beyond the image with blank pixels, so the
// square must be known to lie inside before its greys are judged. Both side limits are themselves
// allowed.
RegionFault findRegionFault(const QImage& image, const QRect& square)
{
    if (square.isEmpty())
        return RegionFault::Missing;
    if (!image.rect().contains(square))
        return RegionFault::Outside;
    if (square.width() < kMinTemplateSide)
        return RegionFault::Tiny;
    if (square.width() > kMaxTemplateSide)
        return RegionFault::Huge;
    return isDiscBlank(image.copy(square)) ? RegionFault::Blank : RegionFault::None;
}

cv::Mat cutTemplate(const QImage& image, const QRect& square)
{
    return QImage2cvMat(image.copy(square));
}
