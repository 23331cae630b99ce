#pragma once

#include "pyramid.h"

/// Improves a pose at one level by Gauss-Newton steps in x, y and angle, and in scale when asked.
///
/// The picture under the template is explained as the template, moved and resized a little, with another
/// brightness, lighting slope and sharpness. That fit is linear and its terms depend on the template alone,
/// so it is solved once; a step then costs one sampling and four dot products, five with the scale.
class Refiner
{
public:
    Refiner(const Pyramid& taught, int level);

    /// Whether the steps keep the pose's scale or change it to the part's size in the picture.
    enum class Sizing { Kept, Measured };

    /// Needs a start within about a pixel of the level. Returns whether the pose came to rest.
    bool refine(const Pyramid& picture, Pose& pose, Sizing sizing = Sizing::Kept) const;

private:
    int m_level;
    double m_radius; ///< full-size pixels
    Offsets m_offsets;
    cv::Mat1f m_solution; ///< each row turns the greys under the offsets into one unknown of the fit
};
