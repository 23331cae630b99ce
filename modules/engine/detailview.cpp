/*
 * Samples the greys under a grid of offsets at a given pose, subtracts from each a local mean
 * taken within the disc, and scales the rest. The grid, mask and blurred mask are computed once in
 * the constructor and reused for each look.
 */
#include "detailview.h"

#include <opencv2/imgproc.hpp>

namespace {

constexpr double kMargin = 1.5; // pixels of the level that are mixed with what surrounds the part
constexpr double kLeastShare = 1e-3;

cv::Mat1f blurred(const cv::Mat1f& square, double deviation)
{
    cv::Mat1f result;
    cv::GaussianBlur(square, result, {}, deviation, deviation, cv::BORDER_CONSTANT);
    return result;
}

} // namespace

DetailView::DetailView(const Pyramid& taught, int level, Scaling scaling, const cv::Rect& area,
                       double surroundings)
    : m_level(level)
    , m_scaling(scaling)
    , m_surroundings(surroundings)
    , m_radius(taught.radius() - kMargin * Pyramid::pixelSize(level))
{
    // With a taught radius of 80 and level pixels of 4, the radius is 80 - 1.5 * 4 = 74, the reach
    // 18 and the square 37 pixels wide.
    const int reach = cvFloor(m_radius / Pyramid::pixelSize(level));
    const cv::Rect square = area.empty() ? cv::Rect(-reach, -reach, 2 * reach + 1, 2 * reach + 1) : area;
    m_inside.create(square.size());
    for (int y = 0; y < square.height; ++y) {
        for (int x = 0; x < square.width; ++x) {
            m_offsets.push_back(cv::Point2f(square.tl() + cv::Point(x, y)) * Pyramid::pixelSize(level));
            m_inside(y, x) = cv::norm(m_offsets.back()) <= m_radius ? 1 : 0;
        }
    }
    m_insideArea = cv::countNonZero(m_inside);
    // The floor avoids division by zero far from the disc, where the mask discards the result
    // anyway.
    m_blurredInside = cv::max(blurred(m_inside, m_surroundings), kLeastShare);
}

cv::Mat1f DetailView::look(const Pyramid& picture, const Pose& pose, cv::Mat1f* curvature) const
{
    return detailOf(greys(picture, pose), curvature);
}

cv::Mat1f DetailView::greys(const Pyramid& picture, const Pose& pose) const
{
    return picture.sample(m_level, pose, m_offsets).reshape(1, m_inside.rows);
}

cv::Mat1f DetailView::detailOf(const cv::Mat1f& greys, cv::Mat1f* curvature) const
{
    // Dividing by the blurred mask makes this a mean of disc pixels alone. At the rim, where
    // perhaps half the weight lies inside, an even grey of 100 blurs to 50, and 50 / 0.5 is 100
    // again, so the rim shows no false detail.
    const cv::Mat1f surroundings = blurred(greys.mul(m_inside), m_surroundings) / m_blurredInside;
    cv::Mat1f detail = m_inside.mul(greys - surroundings);
    const double length =
        m_scaling == Scaling::ToUnitLength ? cv::norm(detail) : greys.dot(m_inside) / m_insideArea;
    // An even view, or an area without disc pixels, yields zeros instead of NaN.
    const double scale = length > 0 ? 1 / length : 0;
    if (curvature) {
        cv::Mat1f across;
        cv::Mat1f down;
        // A kernel size of 1 gives the plain second difference: greys 10, 20, 10 yield -20 before
        // scaling.
        cv::Sobel(greys, across, CV_32F, 2, 0, 1, scale, 0, cv::BORDER_REPLICATE);
        cv::Sobel(greys, down, CV_32F, 0, 2, 1, scale, 0, cv::BORDER_REPLICATE);
        *curvature = cv::Mat1f(m_inside.mul(cv::abs(across) + cv::abs(down))).reshape(1, 1);
    }
    detail *= scale;
    return detail.reshape(1, 1);
}
