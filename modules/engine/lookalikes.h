#pragma once

#include "disc.h"

#include <optional>

/// The turns after which the template looks nearly the same, such as from one spoke to the next, and the
/// marks that tell them apart, such as a valve hole.
///
/// A mark is far too small to outweigh, in the correlation of the whole disc, the belt that shows between
/// the spokes. So the marks are looked at by themselves.
class LookAlikes
{
public:
    LookAlikes() = default;
    /// The poses are those at which the template was found in itself.
    LookAlikes(const Pyramid& taught, const Disc& disc, const std::vector<Pose>& poses);

    /// Of a pose that fits and its look-alikes, the one that the picture shows.
    /// Nothing when the marks are not clearly seen at any of them.
    std::optional<Pose> resolve(const Pyramid& picture, const Disc& disc, const Pose& fitting) const;

private:
    struct LookAlike
    {
        Pose move;
        Offsets marks;        ///< empty when no difference stands out
        cv::Mat1f greys;      ///< of the moved template at the marks, standardised
        cv::Mat1f difference; ///< from there to the template's own greys
    };

    static LookAlike describe(const Pyramid& taught, const Disc& disc, const Pose& move);

    std::vector<LookAlike> m_lookAlikes;
};
