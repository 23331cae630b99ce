/*
 * Subtracts from each grey the mean of its ring around the axis, and correlates what remains of
 * template and picture. The template is prepared once, the picture at each check. Both use the
 * ring table from the constructor, so samples must come in the order of the disc's offsets.
 */
#include "spokecheck.h"

#include <opencv2/core.hpp>

#include <algorithm>

namespace {

constexpr double kRingsPerPixel = 2;
constexpr double kMinShareOfVariance = 0.1;
constexpr double kMinCorrelation = 0.75; // a wheel that lacks every other spoke reaches the root of one half

} // namespace

SpokeCheck::SpokeCheck(Disc disc, cv::Point2d axis)
    : m_disc(std::move(disc))
{
    const double ringWidth = Pyramid::pixelSize(m_disc.level()) / kRingsPerPixel;
    // At level 2 a ring is 4 / 2 = 2 full-size pixels wide, so an offset 5 pixels from the axis
    // falls in ring 2.
    for (const cv::Point2f& offset : m_disc.offsets())
        m_ringOf.push_back(cvFloor(cv::norm(cv::Point2d(offset) - axis) / ringWidth));
    m_ringSizes.resize(*std::max_element(m_ringOf.begin(), m_ringOf.end()) + 1);
    for (const int ring : m_ringOf)
        ++m_ringSizes[ring];

    const cv::Mat1f spokes = withoutRings(m_disc.greys());
    // Without the ring means the overall mean is zero, so this mean square is the variance.
    if (spokes.dot(spokes) / spokes.cols >= kMinShareOfVariance)
        m_spokes = standardised(spokes);
}

bool SpokeCheck::passes(const Pyramid& picture, const Pose& pose) const
{
    if (m_spokes.empty())
        return true;
    const cv::Mat1f seen = standardised(withoutRings(m_disc.sample(picture, pose)));
    return seen.dot(m_spokes) / seen.cols >= kMinCorrelation;
}

cv::Mat1f SpokeCheck::withoutRings(const cv::Mat1f& greys) const
{
    std::vector<float> means(m_ringSizes.size());
    for (int i = 0; i < greys.cols; ++i)
        means[m_ringOf[i]] += greys(i) / m_ringSizes[m_ringOf[i]];

    cv::Mat1f rest(greys.size());
    for (int i = 0; i < greys.cols; ++i)
        rest(i) = greys(i) - means[m_ringOf[i]];
    return rest;
}
