#include "refiner.h"

#include "disc.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace {

constexpr size_t kMaxPixels = 30000;

// The band-pass of the full-size level: a narrow blur less most of a wide one (deviations in pixels).
constexpr double kNarrowBlur = 1.3;
constexpr double kWideBlur = 2.3;
constexpr double kWideShare = 0.93;
constexpr double kMinBandContrast = 2;     // grey levels
constexpr double kBandPassedRadius = 0.96; // further out, the filter reaches what surrounds the part

// Steps are measured at the disc's edge, in pixels of the level.
constexpr double kLongestStep = 1.5;
constexpr double kRestingStep = 0.05;
constexpr double kFinalRestingStep = 0.004;
constexpr int kMaxSteps = 10;
constexpr int kMaxFinalSteps = 30;

constexpr double kMinGain = 0.02;
constexpr double kRidge = 1e-3; // keeps the fit solvable where the template leaves an unknown open

/// The unknowns of the fit. Only those up to Gain are wanted; the rest keep the light out of them.
enum Term {
    ShiftX,
    ShiftY,
    Turn,
    Grow,
    Gain,
    GainSlopeX,
    GainSlopeY,
    Bias,
    BiasSlopeX,
    BiasSlopeY,
    Blur,
    TermCount
};
using Terms = cv::Vec<double, TermCount>;

/// One level of the template, and how its greys change with each unknown. `edges` gives the gradients.
class Derivatives
{
public:
    Derivatives(const Pyramid& taught, int level, const cv::Mat& edges)
        : m_grey(taught[level])
        , m_centre(taught.centre() / Pyramid::pixelSize(level))
        , m_radius(taught.radius() / Pyramid::pixelSize(level))
    {
        cv::Sobel(edges, m_dx, CV_32F, 1, 0, 1, 0.5);
        cv::Sobel(edges, m_dy, CV_32F, 0, 1, 1, 0.5);
        cv::Laplacian(m_grey, m_curvature, CV_32F);
    }

    Terms at(cv::Point pixel) const
    {
        const cv::Point2d p = (cv::Point2d(pixel) - m_centre) / m_radius;
        const double grey = m_grey(pixel);
        const double dx = m_dx(pixel);
        const double dy = m_dy(pixel);
        return {-dx, -dy, dy * p.x - dx * p.y, -dx * p.x - dy * p.y, grey, grey * p.x, grey * p.y, 1,
                p.x, p.y, m_curvature(pixel)};
    }

private:
    cv::Mat1b m_grey;
    cv::Point2d m_centre;
    double m_radius;
    cv::Mat1f m_dx;
    cv::Mat1f m_dy;
    cv::Mat1f m_curvature;
};

cv::Mat1f bandPassed(const cv::Mat1f& greys)
{
    cv::Mat1f narrow;
    cv::Mat1f wide;
    cv::GaussianBlur(greys, narrow, {}, kNarrowBlur);
    cv::GaussianBlur(greys, wide, {}, kWideBlur);
    // A soft template has too little in that band, and no sharp edge that would need it.
    if (cv::norm(narrow, wide) < kMinBandContrast * std::sqrt(greys.total()))
        return wide;
    return narrow - kWideShare * wide;
}

/// The pixels that tell most about the pose. Shift and turn count alike, or a strong round rim would
/// crowd out the spokes.
std::vector<cv::Point> mostTelling(const std::vector<cv::Point>& pixels, const Derivatives& derivatives)
{
    if (pixels.size() <= kMaxPixels)
        return pixels;

    cv::Mat1f shift(1, static_cast<int>(pixels.size()));
    cv::Mat1f turn(shift.size());
    for (int i = 0; i < shift.cols; ++i) {
        const Terms terms = derivatives.at(pixels[i]);
        shift(i) = static_cast<float>(terms[ShiftX] * terms[ShiftX] + terms[ShiftY] * terms[ShiftY]);
        turn(i) = static_cast<float>(terms[Turn] * terms[Turn]);
    }
    const cv::Mat1f worth = shift / (cv::sum(shift)[0] + 1) + turn / (cv::sum(turn)[0] + 1);

    std::vector<float> ranking(worth.begin(), worth.end());
    const auto last = ranking.end() - kMaxPixels;
    std::nth_element(ranking.begin(), last, ranking.end());
    std::vector<cv::Point> chosen;
    for (int i = 0; i < worth.cols; ++i) {
        if (worth(i) >= *last)
            chosen.push_back(pixels[i]);
    }
    return chosen;
}

} // namespace

Refiner::Refiner(const Pyramid& taught, int level)
    : m_level(level)
    , m_radius(taught.radius())
{
    // Plain least squares weighs each pixel's error by its own terms. At full size the gradients among these
    // weights are band-passed instead: then neither the template's noise nor a darker or lighter belt on one
    // side of an edge moves the result much.
    const bool isFinal = level == 0;
    const Derivatives terms(taught, level, taught[level]);
    const Derivatives weights = isFinal ? Derivatives(taught, level, bandPassed(taught[level])) : terms;
    const std::vector<cv::Point> pixels =
        mostTelling(discPixels(taught, level, isFinal ? kBandPassedRadius : 1), weights);
    m_offsets = offsetsOf(pixels, taught, level);

    using Square = cv::Matx<double, TermCount, TermCount>;
    Square normal = Square::eye() * kRidge;
    for (const cv::Point& pixel : pixels) {
        // Entry by entry: forming each pixel's product as a matrix first takes most of the teaching.
        const Terms weight = weights.at(pixel);
        const Terms term = terms.at(pixel);
        for (int row = 0; row < TermCount; ++row) {
            for (int column = 0; column < TermCount; ++column)
                normal(row, column) += weight[row] * term[column];
        }
    }
    const Square inverse = normal.inv();

    m_solution.create(Gain + 1, static_cast<int>(pixels.size()));
    for (int i = 0; i < m_solution.cols; ++i) {
        const Terms weight = weights.at(pixels[i]);
        for (int term = 0; term < m_solution.rows; ++term) {
            double sum = 0; // only the rows of the unknowns that are wanted
            for (int k = 0; k < TermCount; ++k)
                sum += inverse(term, k) * weight[k];
            m_solution(term, i) = static_cast<float>(sum);
        }
    }
}

bool Refiner::refine(const Pyramid& picture, Pose& pose, Sizing sizing) const
{
    const bool resizes = sizing == Sizing::Measured;
    const bool isFinal = m_level == 0;
    for (int count = 0; count < (isFinal ? kMaxFinalSteps : kMaxSteps); ++count) {
        const cv::Mat1f greys = picture.sample(m_level, pose, m_offsets);
        const auto solve = [&](Term term) { return m_solution.row(term).dot(greys); };
        const double gain = solve(Gain);
        if (gain < kMinGain)
            return false;

        cv::Vec4d step =
            cv::Vec4d(solve(ShiftX), solve(ShiftY), solve(Turn), resizes ? solve(Grow) : 0) / gain;
        const double length = cv::norm(step);
        step *= Pyramid::pixelSize(m_level) * kLongestStep / std::max(length, kLongestStep);
        pose = pose.moved({{step[ShiftX], step[ShiftY]}, step[Turn] / m_radius, 1 + step[Grow] / m_radius});
        if (length < (isFinal ? kFinalRestingStep : kRestingStep))
            return true;
    }
    return false;
}
