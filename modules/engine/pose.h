#pragma once

#include <opencv2/core/types.hpp>

#include <cmath>

/// Where the template lies in a picture, in full-size pixels whose centres are at whole numbers.
struct Pose
{
    cv::Point2d centre;
    double angle = 0; ///< radians, counter-clockwise as displayed
    double scale = 1; ///< the part's size over the template's

    /// Where the point at this offset from the template's centre lies.
    cv::Point2d map(cv::Point2d offset) const
    {
        const double cosine = std::cos(angle);
        const double sine = std::sin(angle);
        return centre
               + scale
                     * cv::Point2d(offset.x * cosine + offset.y * sine, offset.y * cosine - offset.x * sine);
    }

    /// This pose after a move that is given in the template's own axes.
    Pose moved(const Pose& move) const { return {map(move.centre), angle + move.angle, scale * move.scale}; }
};

/// The size of a turn by this angle, whatever whole turns it holds: from 0 to pi.
inline double sizeOfTurn(double angle)
{
    return std::abs(std::remainder(angle, 2 * CV_PI));
}
