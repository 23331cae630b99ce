#pragma once

#include "pyramid.h"

/// Shows the fine detail of the template's disc at one level, without lighting, stains and shadows.
class DetailView
{
public:
    DetailView(const Pyramid& taught, int level);

    /// The square around the disc, row by row.
    const Offsets& offsets() const { return m_offsets; }
    /// Of the disc, in full-size pixels.
    double radius() const { return m_radius; }

    /// The detail that the picture has under each offset, scaled to a length of 1; 0 outside the disc.
    /// The curvature of the greys, on the same scale, tells how much sampling them between pixels may change
    /// them.
    cv::Mat1f look(const Pyramid& picture, const Pose& pose, cv::Mat1f* curvature = nullptr) const;

private:
    int m_level;
    double m_radius;
    Offsets m_offsets;
    cv::Mat1f m_inside;        ///< 1 in the disc, else 0
    cv::Mat1f m_blurredInside; ///< how much of each pixel's surroundings lies in the disc
};
