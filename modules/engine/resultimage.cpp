#include "resultimage.h"

#include "interfaces/matimage.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace {

constexpr QRgb kOutlineColour = qRgb(0, 230, 80);
constexpr QRgb kDirectionColour = qRgb(255, 60, 40);

// A grey image gives up its two brightest levels for these colours, and so stays at one byte a pixel.
// The PLC waits while it is drawn, and a true-colour copy would take longer than the search.
constexpr int kOutlineIndex = 255;
constexpr int kDirectionIndex = 254;
constexpr int kBrightestGrey = 253;

constexpr int kImageWidthsPerLine = 320;
constexpr double kCrossSize = 0.25; // of the radius
constexpr double kArrowTip = 0.1;   // of the radius

void draw(cv::Mat& canvas, const Match& match, const cv::Scalar& outline, const cv::Scalar& direction)
{
    const int line = std::max(canvas.cols / kImageWidthsPerLine, 1);
    const cv::Point centre = match.pose.centre;
    cv::circle(canvas, centre, cvRound(match.radius), outline, line);
    cv::drawMarker(canvas, centre, outline, cv::MARKER_CROSS, cvRound(kCrossSize * match.radius), line);
    cv::arrowedLine(canvas, centre, match.pose.map({match.radius, 0}), direction, line, cv::LINE_8, 0,
                    kArrowTip);
}

cv::Mat pixelsOf(QImage& image)
{
    return {image.height(), image.width(), CV_8UC(image.depth() / 8), image.bits(),
            static_cast<size_t>(image.bytesPerLine())};
}

/// The colour's bytes in the order of the image, which is Format_RGB888 or Format_ARGB32.
cv::Scalar bytesOf(QRgb colour, const QImage& image)
{
    return image.format() == QImage::Format_RGB888
               ? cv::Scalar(qRed(colour), qGreen(colour), qBlue(colour))
               : cv::Scalar(qBlue(colour), qGreen(colour), qRed(colour), qAlpha(colour));
}

} // namespace

QImage drawMatch(const cv::Mat& image, const Match& match)
{
    QImage result = cvMat2QImage_2(image);
    cv::Mat canvas = pixelsOf(result);
    if (image.channels() == 1) {
        cv::threshold(canvas, canvas, kBrightestGrey, 0, cv::THRESH_TRUNC);
        draw(canvas, match, kOutlineIndex, kDirectionIndex);
        result.setColor(kOutlineIndex, kOutlineColour);
        result.setColor(kDirectionIndex, kDirectionColour);
    } else {
        draw(canvas, match, bytesOf(kOutlineColour, result), bytesOf(kDirectionColour, result));
    }
    return result;
}
