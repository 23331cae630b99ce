#pragma once

#include "pyramid.h"

struct Candidate
{
    Pose pose;
    double score = -1;
};

/// Correlates the template's disc with a picture at the top level: at every pixel, every few degrees.
class CoarseSearch
{
public:
    explicit CoarseSearch(const Pyramid& taught);

    /// For each angle in turn, the place where the disc fits best. It may reach a little beyond the border.
    std::vector<Candidate> bestPlaces(const Pyramid& picture) const;
    /// Those of bestPlaces() that fit better than the angles on either side.
    std::vector<Candidate> anglePeaks(const Pyramid& picture) const;

private:
    int m_level;
    int m_reach;                    ///< the disc's radius, in whole pixels of the level
    std::vector<cv::Point> m_shape; ///< the disc's pixels, from its centre
    cv::Mat1s m_turned; ///< a row for each angle: the standardised greys of the shape, in fixed point
};
