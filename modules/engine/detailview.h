#pragma once

#include "pyramid.h"

/// Shows the fine detail of the template's disc at one level, without lighting, stains and shadows.
class DetailView
{
public:
    /// To a length of 1, or as a share of the mean grey, which keeps a small area's detail comparable
    /// between places that show more of it and places that show less.
    enum class Scaling { ToUnitLength, ByMeanGrey };

    /// The detail of a pixel is how far it differs from its surroundings, a blur of this standard deviation
    /// in pixels of the level, which leaves out what is much wider: lighting, stains and shadows.
    static constexpr double kSurroundings = 2;

    /// Over the square around the disc, or only over an area of it, in pixels of the level from its centre.
    DetailView(const Pyramid& taught, int level, Scaling scaling = Scaling::ToUnitLength,
               const cv::Rect& area = {}, double surroundings = kSurroundings);

    /// The square or area, row by row.
    const Offsets& offsets() const { return m_offsets; }
    /// Of the disc, in full-size pixels.
    double radius() const { return m_radius; }
    int level() const { return m_level; }
    double surroundings() const { return m_surroundings; }

    /// The detail that the picture has under each offset, scaled; 0 outside the disc.
    /// The curvature of the greys, on the same scale, tells how much sampling them between pixels may change
    /// them.
    cv::Mat1f look(const Pyramid& picture, const Pose& pose, cv::Mat1f* curvature = nullptr) const;

    /// look() in two steps, for views of one level and area that share the greys, whatever the width of
    /// their surroundings: the greys under each offset, row by row, and their detail.
    cv::Mat1f greys(const Pyramid& picture, const Pose& pose) const;
    cv::Mat1f detailOf(const cv::Mat1f& greys, cv::Mat1f* curvature = nullptr) const;

private:
    int m_level;
    Scaling m_scaling;
    double m_surroundings;
    double m_radius;
    Offsets m_offsets;
    cv::Mat1f m_inside;        ///< 1 in the disc, else 0
    int m_insideArea = 0;      ///< pixels
    cv::Mat1f m_blurredInside; ///< how much of each pixel's surroundings lies in the disc
};
