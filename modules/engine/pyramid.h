#pragma once

#include "pose.h"

#include <opencv2/core/mat.hpp>

#include <vector>

/// Points of the template, in full-size pixels from its centre.
using Offsets = std::vector<cv::Point2f>;

/// A picture in grey, halved again and again. Level 0 is the full size.
class Pyramid
{
public:
    /// The picture has one, three (BGR) or four (BGRA) 8-bit channels and is at least two pixels wide and
    /// high at the top level.
    Pyramid(const cv::Mat& picture, int topLevel);

    /// How many full-size pixels one pixel of the level is wide.
    static double pixelSize(int level) { return 1 << level; }

    int topLevel() const { return static_cast<int>(m_levels.size()) - 1; }
    const cv::Mat1b& operator[](int level) const { return m_levels[level]; }

    cv::Point2d centre() const;
    /// Of the largest disc around centre().
    double radius() const;

    /// One row with the grey under each offset of a template that lies at the pose.
    /// Beyond the border, the border's grey goes on.
    cv::Mat1f sample(int level, const Pose& pose, const Offsets& offsets) const;

private:
    std::vector<cv::Mat1b> m_levels;
};
