#include "pyramid.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>

Pyramid::Pyramid(const cv::Mat& picture, int topLevel)
    : m_levels(topLevel + 1)
{
    if (picture.channels() == 1)
        m_levels[0] = picture;
    else
        cv::cvtColor(picture, m_levels[0], cv::COLOR_BGR2GRAY);

    // Pixel i of a level lies on pixel 2i of the one below, so positions scale without an offset.
    for (int level = 1; level <= topLevel; ++level)
        cv::pyrDown(m_levels[level - 1], m_levels[level]);
}

cv::Point2d Pyramid::centre() const
{
    return {(m_levels[0].cols - 1) / 2.0, (m_levels[0].rows - 1) / 2.0};
}

double Pyramid::radius() const
{
    return std::min(m_levels[0].cols, m_levels[0].rows) / 2.0;
}

// cv::remap would round every position to 1/32 pixel and every grey to a whole number.
cv::Mat1f Pyramid::sample(int level, const Pose& pose, const Offsets& offsets) const
{
    const cv::Mat1b& picture = m_levels[level];
    const cv::Point2f origin = pose.centre / pixelSize(level);
    const auto cosine = static_cast<float>(pose.scale * std::cos(pose.angle) / pixelSize(level));
    const auto sine = static_cast<float>(pose.scale * std::sin(pose.angle) / pixelSize(level));
    // Just short of the last pixel, so that there is always a next one.
    const float maxX = std::nextafter(static_cast<float>(picture.cols - 1), 0.0F);
    const float maxY = std::nextafter(static_cast<float>(picture.rows - 1), 0.0F);
    const size_t stride = picture.step;

    cv::Mat1f greys(1, static_cast<int>(offsets.size()));
    auto* grey = greys.ptr<float>();
    for (const cv::Point2f& offset : offsets) {
        const float x = std::clamp(origin.x + offset.x * cosine + offset.y * sine, 0.0F, maxX);
        const float y = std::clamp(origin.y + offset.y * cosine - offset.x * sine, 0.0F, maxY);
        const int column = static_cast<int>(x);
        const int row = static_cast<int>(y);
        const uchar* above = picture.data + row * stride + column;
        const uchar* below = above + stride;
        const float upper = above[0] + (x - column) * (above[1] - above[0]);
        const float lower = below[0] + (x - column) * (below[1] - below[0]);
        *grey++ = upper + (y - row) * (lower - upper);
    }
    return greys;
}
