#pragma once

#include "disc.h"

/// Compares only what changes as the part turns, such as spokes. Rim and hub fit at every angle, and where
/// they are heavy they alone give a wheel of another pattern a good score.
class SpokeCheck
{
public:
    /// The axis is the offset from the template's centre about which rim and hub are round.
    SpokeCheck(Disc disc, cv::Point2d axis);

    /// Always true for a template that is almost nothing but rings.
    bool passes(const Pyramid& picture, const Pose& pose) const;

private:
    cv::Mat1f withoutRings(const cv::Mat1f& greys) const;

    Disc m_disc;
    std::vector<int> m_ringOf; ///< for each offset of the disc
    std::vector<int> m_ringSizes;
    cv::Mat1f m_spokes; ///< the template without its rings, standardised; empty when too little is left
};
