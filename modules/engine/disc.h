#pragma once

#include "pyramid.h"

/// The pixels of one level that lie within a share of the disc's radius, in every `stride`th row and column.
/// The outermost pixel is left out, as it is mixed with whatever surrounds the part.
std::vector<cv::Point> discPixels(const Pyramid& taught, int level, double share = 1, int stride = 1);

Offsets offsetsOf(const std::vector<cv::Point>& pixels, const Pyramid& taught, int level);

/// The greys with a mean of 0 and a standard deviation of 1; all 0 when they are equal.
cv::Mat1f standardised(const cv::Mat1f& greys);

/// The template's disc at one level, to compare with a picture. A large one is thinned to an even grid.
class Disc
{
public:
    Disc(const Pyramid& taught, int level);

    int level() const { return m_level; }
    const Offsets& offsets() const { return m_offsets; }
    /// Standardised, one for each offset.
    const cv::Mat1f& greys() const { return m_greys; }

    /// What the picture shows under the offsets.
    cv::Mat1f sample(const Pyramid& picture, const Pose& pose) const;
    /// The normalised correlation with the picture, from -1 to 1.
    double score(const Pyramid& picture, const Pose& pose) const;

private:
    int m_level;
    Offsets m_offsets;
    cv::Mat1f m_greys;
};
