#include "refiner.h"

#include "disc.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

namespace {

constexpr size_t kMaxPixels = 12000;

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

/// One level of the template, and how its greys change with each unknown.
class Derivatives
{
public:
    Derivatives(const Pyramid& taught, int level)
        : m_grey(taught[level])
        , m_centre(taught.centre() / Pyramid::pixelSize(level))
        , m_radius(taught.radius() / Pyramid::pixelSize(level))
    {
        cv::Sobel(m_grey, m_dx, CV_32F, 1, 0, 1, 0.5);
        cv::Sobel(m_grey, m_dy, CV_32F, 0, 1, 1, 0.5);
        cv::Laplacian(m_grey, m_curvature, CV_32F);
    }

    Terms at(cv::Point pixel) const
    {
        const cv::Point2d p = (cv::Point2d(pixel) - m_centre) / m_radius;
        const double grey = m_grey(pixel);
        const double dx = m_dx(pixel);
        const double dy = m_dy(pixel);
        return {-dx, -dy, dy * p.x - dx * p.y, grey, grey * p.x, grey * p.y, 1, p.x, p.y, m_curvature(pixel)};
    }

private:
    cv::Mat1b m_grey;
    cv::Point2d m_centre;
    double m_radius;
    cv::Mat1f m_dx;
    cv::Mat1f m_dy;
    cv::Mat1f m_curvature;
};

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
    const Derivatives derivatives(taught, level);
    const std::vector<cv::Point> pixels = mostTelling(discPixels(taught, level), derivatives);
    m_offsets = offsetsOf(pixels, taught, level);

    using Square = cv::Matx<double, TermCount, TermCount>;
    Square normal = Square::eye() * kRidge;
    for (const cv::Point& pixel : pixels) {
        const Terms terms = derivatives.at(pixel);
        normal += terms * terms.t();
    }
    const Square inverse = normal.inv(cv::DECOMP_CHOLESKY);
    m_centreUncertainty = std::sqrt(inverse(ShiftX, ShiftX) + inverse(ShiftY, ShiftY));

    m_solution.create(Gain + 1, static_cast<int>(pixels.size()));
    for (int i = 0; i < m_solution.cols; ++i) {
        const Terms weights = inverse * derivatives.at(pixels[i]);
        for (int term = 0; term < m_solution.rows; ++term)
            m_solution(term, i) = static_cast<float>(weights[term]);
    }
}

bool Refiner::refine(const Pyramid& picture, Pose& pose) const
{
    const bool isFinal = m_level == 0;
    for (int count = 0; count < (isFinal ? kMaxFinalSteps : kMaxSteps); ++count) {
        const cv::Mat1f greys = picture.sample(m_level, pose, m_offsets);
        const auto solve = [&](Term term) { return m_solution.row(term).dot(greys); };
        const double gain = solve(Gain);
        if (gain < kMinGain)
            return false;

        cv::Vec3d step = cv::Vec3d(solve(ShiftX), solve(ShiftY), solve(Turn)) / gain;
        const double length = cv::norm(step);
        step *= Pyramid::pixelSize(m_level) * kLongestStep / std::max(length, kLongestStep);
        pose = pose.moved({{step[ShiftX], step[ShiftY]}, step[Turn] / m_radius});
        if (length < (isFinal ? kFinalRestingStep : kRestingStep))
            return true;
    }
    return false;
}
