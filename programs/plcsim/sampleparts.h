#pragma once

// Camera pictures of parts on a conveyor belt, drawn at exactly known poses. All are 8-bit grey.

#include <opencv2/core/mat.hpp>

#include <functional>

namespace SampleParts {

/// What a part looks like at one point.
struct Surface
{
    double grey = 0;
    double opacity = 1; ///< 0 where the belt shows through
};

/// A round part.
struct Part
{
    int diameter = 0; ///< pixels
    /// Takes a point in pixels from the centre of the unturned part, y downwards. It is asked once for each
    /// pixel, so it must be smooth at that scale. The outer edge is cut for it.
    std::function<Surface(cv::Point2d)> surfaceAt;
};

struct Pose
{
    cv::Point2d centre; ///< pixel centres lie at whole numbers
    double angle = 0;   ///< degrees, counter-clockwise as displayed
};

/// The camera and the light. Equal shots give equal pictures.
struct Shot
{
    cv::Size size{1280, 1024};
    int seed = 1;                ///< chooses the stretch of belt, the noise and the direction of the slope
    double noise = 5;            ///< standard deviation, grey levels
    double blur = 0.8;           ///< standard deviation, pixels
    double brightness = 1;       ///< 1 is that of the template
    double lightingSlope = 0.15; ///< the change of brightness over the picture's width
};

/// An alloy wheel that only its valve hole, 3 % of the diameter wide, keeps from being symmetric.
Part wheel(int diameter, int spokes);

cv::Mat drawEmptyBelt(const Shot& shot = {});
cv::Mat drawOnBelt(const Part& part, const Pose& pose, const Shot& shot = {});

/// A clean square picture that the unturned part just fills.
cv::Mat drawTemplate(const Part& part);

} // namespace SampleParts
