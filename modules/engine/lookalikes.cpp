#include "lookalikes.h"

#include <opencv2/core.hpp>

#include <algorithm>

namespace {

constexpr double kSameAngle = 2 * CV_PI / 180;

// A mark is a difference that is among the largest, stands out from the other differences, and is more
// than sampling between pixels leaves. That changes a grey by up to an eighth of its second differences,
// whatever the contrast of the part; the noise of a taught camera picture adds some more.
constexpr double kMarkShareOfLargest = 0.6;
constexpr double kMarkTimesTypicalDifference = 7.5;
constexpr double kMarkTimesSamplingError = 2.5;
constexpr double kSamplingErrorShare = 0.125;

/// At 0 the marks look like the template, at 1 like its look-alike. A covered mark gives one half.
/// A pose that the marks tell apart from the one chosen must stray clearly further.
constexpr double kMaxStraying = 0.45;
constexpr double kClearMargin = 0.3;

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

LookAlikes::Choice LookAlikes::resolve(const Pyramid& picture, const Pose& fitting) const
{
    std::vector<Pose> poses{fitting};
    for (const LookAlike& lookAlike : m_lookAlikes)
        poses.push_back(fitting.moved(lookAlike.move));

    std::vector<double> strayings;
    Choice choice;
    double chosenStraying = 0;
    double bestLikeness = -1;
    for (const Pose& pose : poses) {
        const cv::Mat1f seen = m_view.look(picture, pose);
        strayings.push_back(straying(seen));
        const double likeness = seen.dot(m_detail);
        if (likeness > bestLikeness && strayings.back() <= kMaxStraying) {
            choice.pose = pose;
            chosenStraying = strayings.back();
            bestLikeness = likeness;
        }
    }
    if (!choice.pose)
        return choice;

    for (size_t i = 0; i < poses.size(); ++i) {
        if (strayings[i] < chosenStraying + kClearMargin && areToldApart(poses[i].angle - choice.pose->angle))
            choice.isClear = false;
    }
    return choice;
}

cv::Mat1f LookAlikes::findMarks(const Pyramid& taught, const Pose& move) const
{
    cv::Mat1f curvature;
    cv::Mat1f otherCurvature;
    m_view.look(taught, {taught.centre()}, &curvature);
    const cv::Mat1f other = m_view.look(taught, Pose{taught.centre()}.moved(move), &otherCurvature);
    cv::Mat1f difference = m_detail - other;
    // A part that was taught off-centre turns about another point, which takes some of the disc out of
    // itself.
    for (int i = 0; i < difference.cols; ++i) {
        if (cv::norm(move.map(m_view.offsets()[i])) > m_view.radius())
            difference(i) = 0;
    }

    const double largest = cv::norm(difference, cv::NORM_INF);
    double marked = 0;
    double samplingError = 0;
    for (int i = 0; i < difference.cols; ++i) {
        if (std::abs(difference(i)) >= kMarkShareOfLargest * largest) {
            marked += std::abs(difference(i));
            samplingError += kSamplingErrorShare * (curvature(i) + otherCurvature(i));
        }
    }
    if (largest < kMarkTimesTypicalDifference * rootMeanSquare(difference)
        || marked < kMarkTimesSamplingError * samplingError)
        return {};
    difference.setTo(0, cv::abs(difference) < kMarkShareOfLargest * largest);
    return difference;
}

double LookAlikes::straying(const cv::Mat1f& seen) const
{
    const cv::Mat1f missing = m_detail - seen;
    double largest = 0;
    for (const LookAlike& other : m_lookAlikes) {
        if (!other.marks.empty())
            largest = std::max(largest, other.marks.dot(missing) / other.marks.dot(other.marks));
    }
    return largest;
}

bool LookAlikes::areToldApart(double turn) const
{
    if (sizeOfTurn(turn) < kSameAngle)
        return false;
    const auto known =
        std::find_if(m_lookAlikes.begin(), m_lookAlikes.end(), [turn](const LookAlike& lookAlike) {
            return sizeOfTurn(lookAlike.move.angle - turn) < kSameAngle;
        });
    if (known != m_lookAlikes.end())
        return !known->marks.empty();
    return std::any_of(m_lookAlikes.begin(), m_lookAlikes.end(),
                       [](const LookAlike& lookAlike) { return !lookAlike.marks.empty(); });
}
