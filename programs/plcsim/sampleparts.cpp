/*
 * Computes grey pictures of a wheel on a conveyor belt, repeatable from a seed. The scene is built
 * in floating point: random belt texture first, then the turned part blended over it pixel by
 * pixel, then light, blur and noise before rounding to 8 bits. One random generator, seeded from
 * the shot, runs through these steps, so the order of its draws is part of the result. Shapes are
 * given as depths, positive inside and negative outside, which coverage() turns into soft edges.
 */
#include "sampleparts.h"

#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <cmath>

namespace SampleParts {
namespace {

// The wheel's measures, as shares of its radius.
constexpr double kLipRadius = 0.95;
constexpr double kWindowOuterRadius = 0.82;
constexpr double kWindowInnerRadius = 0.29;
constexpr double kWindowCorner = 0.05;
constexpr double kBevelWidth = 0.03;
constexpr double kValveCircle = 0.89;
constexpr double kValveRadius = 0.03;
constexpr double kBoltCircle = 0.19;
constexpr double kBoltRadius = 0.028;
constexpr double kCapRadius = 0.11;

constexpr double kHoleGrey = 30;
constexpr double kBeltGrey = 58;
constexpr int kTemplateSeed = 7919;

/// The share of a pixel that lies inside a shape, given how many pixels its centre lies inside.
/// Its slope is a triangle two pixels wide, which leaves an edge where it is whatever the pixel grid.
double coverage(double depth)
{
    // Depth 0 gives 0.5 and depth 0.5 gives 0.875; from one pixel inside or outside, the result is
    // exactly 1 or 0.
    const double d = std::clamp(depth, -1.0, 1.0);
    return 0.5 + d - 0.5 * d * std::abs(d);
}

double mix(double from, double to, double share)
{
    return from + (to - from) * share;
}

double bell(double x, double width)
{
    return std::exp(-x * x / (width * width));
}

double length(double x, double y)
{
    return std::sqrt(x * x + y * y);
}

/// The depth inside two shapes at once, with the corner between them rounded.
double roundedIntersection(double a, double b, double corner)
{
    // Once either depth reaches the corner radius, the result is the smaller depth. Nearer the
    // corner, the distance from the arc's centre counts: with a corner of 0.05 and both depths 0
    // it is 0.05 - 0.071 = -0.021, so the sharp tip is cut off.
    const double gapA = corner - a;
    const double gapB = corner - b;
    return corner - (gapA > 0 && gapB > 0 ? length(gapA, gapB) : std::max(gapA, gapB));
}

/// The grey of the turned metal at a share of the radius.
double metalGrey(double r, double radius)
{
    const double face = 186 + 22 * bell(r - 0.52, 0.2) - 30 * bell(r - kBoltCircle, 0.07);
    const double rim =
        face - 24 * bell(r - kWindowOuterRadius - 0.02, 0.02) - 52 * bell(r - kLipRadius, 0.012);
    const double lip = rim + 28 * bell(r - 0.975, 0.014);
    const double cap = 140 + 62 * bell(r, 0.06) - 70 * bell(r - kCapRadius, 0.014);
    return mix(lip, cap, coverage((kCapRadius - r) * radius));
}

Surface wheelSurface(cv::Point2d point, double radius, int spokes)
{
    const cv::Point2d p = point / radius;
    const double r = length(p.x, p.y);
    // The valve lies to the right, in the middle between two spokes.
    const double sector = 2 * CV_PI / spokes;
    // Folds all sectors onto one half spoke, so that one spoke and one bolt hole describe them
    // all. With 5 spokes a sector is 72 degrees: a point at 0 degrees is 36 from its spoke, a
    // point at 36 degrees is 0 from it.
    const double fromSpoke = sector / 2 - std::abs(std::remainder(std::atan2(p.y, p.x), sector));
    const double along = r * std::cos(fromSpoke);
    const double across = r * std::sin(fromSpoke);

    const double halfSpoke = sector * (0.085 + 0.02 * (1 - r));
    const double inRing = std::min(kWindowOuterRadius - r, r - kWindowInnerRadius);
    const double inWindow = roundedIntersection(inRing, across - halfSpoke, kWindowCorner);
    // The greater of two depths joins two shapes. The valve hole is measured from the unfolded
    // point, so it appears once.
    const double inHole = std::max(kBoltRadius - length(along - kBoltCircle, across),
                                   kValveRadius - length(p.x - kValveCircle, p.y));

    const double groove = bell(across, halfSpoke / 4) * bell(r - 0.56, 0.2);
    const double grey = metalGrey(r, radius) - 45 * groove - 62 * bell(inWindow, kBevelWidth);
    const double metal = 1 - coverage(inWindow * radius);
    const double shadow = 0.5 * bell(inWindow, 2 * kBevelWidth);
    const double opacity = mix(shadow, 1, metal);
    // The shadow is black. Grey is divided by opacity because place() multiplies by it again,
    // which leaves just the metal's share. Where metal is 0 and inWindow is 0.06, opacity is 0.5 /
    // e = 0.18, and the belt is darkened by that share. The floor prevents 0 / 0 deep in a window.
    return {mix(grey, kHoleGrey, coverage(inHole * radius)) * metal / std::max(opacity, 1e-9), opacity};
}

/// Random blotches of about the given size.
cv::Mat1f blotches(cv::Size size, cv::Size grain, double deviation, cv::RNG& random)
{
    // Two extra cells keep the grid from being empty when the picture is smaller than a grain.
    cv::Mat1f coarse(size.height / grain.height + 2, size.width / grain.width + 2);
    random.fill(coarse, cv::RNG::NORMAL, 0, deviation);
    cv::Mat1f fine;
    cv::resize(coarse, fine, size, 0, 0, cv::INTER_CUBIC);
    return fine;
}

cv::Mat1f belt(cv::Size size, cv::RNG& random)
{
    cv::Mat1f scene = blotches(size, {70, 45}, 6, random); // stains
    scene += blotches(size, {120, 5}, 5, random);          // wear along the belt
    scene += blotches(size, {4, 4}, 6, random);            // the rubber's grain
    scene += kBeltGrey;
    return scene;
}

void place(const Part& part, const Pose& pose, cv::Mat1f& scene)
{
    const double radius = part.diameter / 2.0;
    const double cosine = std::cos(pose.angle * CV_PI / 180);
    const double sine = std::sin(pose.angle * CV_PI / 180);
    const cv::Rect around(cvFloor(pose.centre.x - radius) - 1, cvFloor(pose.centre.y - radius) - 1,
                          part.diameter + 4, part.diameter + 4);
    const cv::Rect box = around & cv::Rect({}, scene.size());

    for (int y = box.y; y < box.br().y; ++y) {
        for (int x = box.x; x < box.br().x; ++x) {
            const cv::Point2d d = cv::Point2d(x, y) - pose.centre;
            const double inside = coverage(radius - length(d.x, d.y));
            if (inside <= 0)
                continue;
            // Turns the offset back to the unturned part. At 90 degrees the point above the
            // centre, (0, -r), asks for (r, 0), so the part's right side appears on top.
            const Surface surface = part.surfaceAt({d.x * cosine - d.y * sine, d.x * sine + d.y * cosine});
            scene(y, x) = static_cast<float>(mix(scene(y, x), surface.grey, surface.opacity * inside));
        }
    }
}

void light(cv::Mat1f& scene, const Shot& shot, double direction)
{
    const cv::Point2d slope =
        cv::Point2d(std::cos(direction), std::sin(direction)) * shot.lightingSlope / scene.cols;
    for (int y = 0; y < scene.rows; ++y) {
        float* row = scene[y];
        // The factor is 1 in the middle of the picture. A slope of 0.15 pointing right runs from
        // 0.925 at the left edge to 1.075 at the right.
        const double atLeft = 1 + slope.y * (y - scene.rows / 2.0) - slope.x * scene.cols / 2.0;
        for (int x = 0; x < scene.cols; ++x)
            row[x] *= static_cast<float>(shot.brightness * (atLeft + slope.x * x));
    }
}

cv::Mat photograph(cv::Mat1f scene, const Shot& shot, cv::RNG& random)
{
    light(scene, shot, random.uniform(0.0, 2 * CV_PI));
    if (shot.blur > 0)
        cv::GaussianBlur(scene, scene, {}, shot.blur);
    // Noise is added after the blur, which would otherwise smooth it. The sum is rounded and
    // clipped to 0 to 255.
    cv::Mat1f noise(scene.size());
    random.fill(noise, cv::RNG::NORMAL, 0, shot.noise);
    cv::Mat picture;
    cv::add(scene, noise, picture, cv::noArray(), CV_8U);
    return picture;
}

} // namespace

Part wheel(int diameter, int spokes)
{
    return {diameter, [=](cv::Point2d point) { return wheelSurface(point, diameter / 2.0, spokes); }};
}

cv::Mat drawEmptyBelt(const Shot& shot)
{
    cv::RNG random(shot.seed);
    return photograph(belt(shot.size, random), shot, random);
}

cv::Mat drawOnBelt(const Part& part, const Pose& pose, const Shot& shot)
{
    cv::RNG random(shot.seed);
    cv::Mat1f scene = belt(shot.size, random);
    // Placing a part draws no random numbers, so an equal shot has the same belt, light and noise
    // as in drawEmptyBelt().
    place(part, pose, scene);
    return photograph(scene, shot, random);
}

cv::Mat drawTemplate(const Part& part)
{
    Shot shot;
    shot.size = {part.diameter, part.diameter};
    shot.seed = kTemplateSeed;
    shot.noise = 0;
    shot.lightingSlope = 0;
    // Pixel centres lie at whole numbers: for a diameter of 400 they run from 0 to 399, so the
    // middle is 199.5.
    const double middle = (part.diameter - 1) / 2.0;
    return drawOnBelt(part, {{middle, middle}, 0}, shot);
}

} // namespace SampleParts
