#include "lookalikes.h"

#include <opencv2/core.hpp>

#include <algorithm>

namespace {

constexpr double kSameAngle = 2 * CV_PI / 180;

// A mark is a difference that is among the largest, stands out from the others, and is more than
// interpolation leaves at an edge.
constexpr double kMarkShareOfLargest = 0.6;
constexpr double kMarkTimesTypical = 7;
constexpr double kMinMarkContrast = 0.5; // standard deviations of the template

/// 1: the marks look like the template, 0: like its look-alike. A covered mark gives one half.
constexpr double kMinAgreement = 0.75;

bool isSameTurn(double a, double b)
{
    return std::abs(std::remainder(a - b, 2 * CV_PI)) < kSameAngle;
}

} // namespace

LookAlikes::LookAlikes(const Pyramid& taught, const Disc& disc, const std::vector<Pose>& poses)
{
    for (const Pose& pose : poses) {
        const auto isSame = [&pose](const LookAlike& known) {
            return isSameTurn(known.move.angle, pose.angle);
        };
        if (!isSameTurn(pose.angle, 0) && std::none_of(m_lookAlikes.begin(), m_lookAlikes.end(), isSame))
            m_lookAlikes.push_back(describe(taught, disc, {pose.centre - taught.centre(), pose.angle}));
    }
}

LookAlikes::LookAlike LookAlikes::describe(const Pyramid& taught, const Disc& disc, const Pose& move)
{
    const cv::Mat1f moved = standardised(disc.sample(taught, Pose{taught.centre()}.moved(move)));
    cv::Mat1f difference = disc.greys() - moved;
    // A part that was taught off-centre turns about another point, which takes some of the disc out of
    // itself.
    const double radius = taught.radius() - Pyramid::pixelSize(disc.level());
    for (int i = 0; i < difference.cols; ++i) {
        if (cv::norm(move.map(disc.offsets()[i])) > radius)
            difference(i) = 0;
    }

    const double largest = cv::norm(difference, cv::NORM_INF);
    const double typical = cv::norm(difference) / std::sqrt(difference.cols);
    LookAlike lookAlike{move, {}, {}, {}};
    if (largest < std::max(kMarkTimesTypical * typical, kMinMarkContrast))
        return lookAlike;

    for (int i = 0; i < difference.cols; ++i) {
        if (std::abs(difference(i)) < kMarkShareOfLargest * largest)
            continue;
        lookAlike.marks.push_back(disc.offsets()[i]);
        lookAlike.greys.push_back(moved(i));
        lookAlike.difference.push_back(difference(i));
    }
    return lookAlike;
}

std::optional<Pose> LookAlikes::resolve(const Pyramid& picture, const Disc& disc, const Pose& fitting) const
{
    cv::Scalar mean;
    cv::Scalar deviation;
    cv::meanStdDev(disc.sample(picture, fitting), mean, deviation);
    const auto showsMarks = [&](const Pose& pose) {
        return std::all_of(m_lookAlikes.begin(), m_lookAlikes.end(), [&](const LookAlike& other) {
            if (other.marks.empty())
                return true;
            const cv::Mat1f seen =
                (picture.sample(disc.level(), pose, other.marks).t() - mean[0]) / deviation[0];
            return other.difference.dot(seen - other.greys)
                   > kMinAgreement * other.difference.dot(other.difference);
        });
    };

    std::vector<Pose> poses{fitting};
    for (const LookAlike& lookAlike : m_lookAlikes)
        poses.push_back(fitting.moved(lookAlike.move));

    std::optional<Pose> best;
    double bestScore = -1;
    for (const Pose& pose : poses) {
        const double score = showsMarks(pose) ? disc.score(picture, pose) : -1;
        if (score > bestScore) {
            best = pose;
            bestScore = score;
        }
    }
    return best;
}
