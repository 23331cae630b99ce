#include "lookalikes.h"

#include <opencv2/core.hpp>

#include <algorithm>

namespace {

constexpr double kSameAngle = 2 * CV_PI / 180;

// A mark is a difference that is among the largest, stands out from the other differences, and is more
// than interpolation or the grain of a belt leaves.
constexpr double kMarkShareOfLargest = 0.6;
constexpr double kMarkTimesTypicalDifference = 7.5;
constexpr double kMarkTimesTypicalDetail = 2;

/// At 0 the marks look like the template, at 1 like its look-alike. A covered mark gives one half.
constexpr double kMaxStraying = 0.3;

/// From 0 to pi.
double sizeOfTurn(double angle)
{
    return std::abs(std::remainder(angle, 2 * CV_PI));
}

double rootMeanSquare(const cv::Mat1f& row)
{
    return cv::norm(row) / std::sqrt(row.cols);
}

} // namespace

LookAlikes::LookAlikes(const Pyramid& taught, int level, const std::vector<Pose>& poses)
    : m_view(taught, level)
    , m_detail(m_view.look(taught, {taught.centre()}))
{
    for (const Pose& pose : poses) {
        const Pose move{pose.centre - taught.centre(), pose.angle};
        const bool isKnown =
            std::any_of(m_lookAlikes.begin(), m_lookAlikes.end(), [&](const LookAlike& known) {
                return sizeOfTurn(known.move.angle - move.angle) < kSameAngle;
            });
        if (!isKnown && sizeOfTurn(move.angle) >= kSameAngle)
            m_lookAlikes.push_back({move, findMarks(taught, move)});
    }
}

cv::Point2d LookAlikes::axis() const
{
    const auto widest =
        std::max_element(m_lookAlikes.begin(), m_lookAlikes.end(), [](const auto& a, const auto& b) {
            return sizeOfTurn(a.move.angle) < sizeOfTurn(b.move.angle);
        });
    if (widest == m_lookAlikes.end())
        return {};
    // The one point that the move leaves in its place.
    const auto [shift, angle, scale] = widest->move;
    return (shift + cv::Point2d(shift.y, -shift.x) / std::tan(angle / 2)) / 2;
}

std::optional<Pose> LookAlikes::resolve(const Pyramid& picture, const Pose& fitting) const
{
    std::vector<Pose> poses{fitting};
    for (const LookAlike& lookAlike : m_lookAlikes)
        poses.push_back(fitting.moved(lookAlike.move));

    std::optional<Pose> best;
    double bestLikeness = -1;
    for (const Pose& pose : poses) {
        const cv::Mat1f seen = m_view.look(picture, pose);
        const double likeness = seen.dot(m_detail);
        if (likeness > bestLikeness && showsMarks(seen)) {
            best = pose;
            bestLikeness = likeness;
        }
    }
    return best;
}

cv::Mat1f LookAlikes::findMarks(const Pyramid& taught, const Pose& move) const
{
    cv::Mat1f difference = m_detail - m_view.look(taught, Pose{taught.centre()}.moved(move));
    // A part that was taught off-centre turns about another point, which takes some of the disc out of
    // itself.
    for (int i = 0; i < difference.cols; ++i) {
        if (cv::norm(move.map(m_view.offsets()[i])) > m_view.radius())
            difference(i) = 0;
    }

    const double largest = cv::norm(difference, cv::NORM_INF);
    if (largest < kMarkTimesTypicalDifference * rootMeanSquare(difference)
        || largest < kMarkTimesTypicalDetail * rootMeanSquare(m_detail))
        return {};
    difference.setTo(0, cv::abs(difference) < kMarkShareOfLargest * largest);
    return difference;
}

bool LookAlikes::showsMarks(const cv::Mat1f& seen) const
{
    const cv::Mat1f missing = m_detail - seen;
    return std::all_of(m_lookAlikes.begin(), m_lookAlikes.end(), [&missing](const LookAlike& other) {
        return other.marks.empty() || other.marks.dot(missing) <= kMaxStraying * other.marks.dot(other.marks);
    });
}
