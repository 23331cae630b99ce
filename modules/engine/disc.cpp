/*
 * Scores how well a picture matches a taught disc at one pyramid level. The constructor lays a
 * thinned grid over the disc and keeps its offsets and standardised greys; score() samples the
 * picture at those offsets and correlates the two.
 */
#include "disc.h"

#include <opencv2/core.hpp>

#include <algorithm>

namespace {

constexpr double kMaxPointsAcross = 160;
constexpr double kMinDeviation = 0.01;

// Rounded up: 400 level pixels across give 2.5, so 3. A result of 0 would keep the loops in
// discPixels from ending.
int strideFor(const Pyramid& taught, int level)
{
    return cvCeil(2 * taught.radius() / Pyramid::pixelSize(level) / kMaxPointsAcross);
}

} // namespace

std::vector<cv::Point> discPixels(const Pyramid& taught, int level, double share, int stride)
{
    const cv::Point2d centre = taught.centre() / Pyramid::pixelSize(level);
    const double radius = share * taught.radius() / Pyramid::pixelSize(level) - 1;
    std::vector<cv::Point> pixels;
    for (int y = 0; y < taught[level].rows; y += stride) {
        for (int x = 0; x < taught[level].cols; x += stride) {
            const cv::Point2d offset = cv::Point2d(x, y) - centre;
            if (offset.dot(offset) <= radius * radius)
                pixels.emplace_back(x, y);
        }
    }
    return pixels;
}

Offsets offsetsOf(const std::vector<cv::Point>& pixels, const Pyramid& taught, int level)
{
    const cv::Point2d centre = taught.centre();
    Offsets offsets;
    offsets.reserve(pixels.size());
    for (const cv::Point& pixel : pixels)
        offsets.emplace_back(cv::Point2d(pixel) * Pyramid::pixelSize(level) - centre);
    return offsets;
}

cv::Mat1f standardised(const cv::Mat1f& greys)
{
    cv::Scalar mean;
    cv::Scalar deviation;
    cv::meanStdDev(greys, mean, deviation);
    // A nearly flat patch becomes all 0 and scores 0, rather than having its noise blown up.
    const double scale = deviation[0] < kMinDeviation ? 0 : 1 / deviation[0];
    cv::Mat1f result;
    greys.convertTo(result, CV_32F, scale, -mean[0] * scale);
    return result;
}

// sample() reads m_level and m_offsets, so both must be declared before m_greys.
Disc::Disc(const Pyramid& taught, int level)
    : m_level(level)
    , m_offsets(offsetsOf(discPixels(taught, level, 1, strideFor(taught, level)), taught, level))
    , m_greys(standardised(sample(taught, {taught.centre()})))
{}

cv::Mat1f Disc::sample(const Pyramid& picture, const Pose& pose) const
{
    return picture.sample(m_level, pose, m_offsets);
}

double Disc::score(const Pyramid& picture, const Pose& pose) const
{
    // The squares of standardised greys sum to their count, hence the division; rounding may pass
    // 1.
    return std::clamp(standardised(sample(picture, pose)).dot(m_greys) / m_greys.cols, -1.0, 1.0);
}
