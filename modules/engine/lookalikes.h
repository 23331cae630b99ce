#pragma once

#include "detailview.h"

#include <optional>

/// The turns after which the template looks nearly the same, such as from one spoke to the next, and the
/// marks that tell them apart, such as a valve hole.
///
/// A mark is far too small to outweigh, in the correlation of the whole disc, the belt that shows between
/// the spokes. So the marks are looked at by themselves.
class LookAlikes
{
public:
    /// The poses are those at which the template was found in itself.
    LookAlikes(const Pyramid& taught, int level, const std::vector<Pose>& poses);

    /// The offset from the template's centre about which the look-alikes turn; 0 when there are none.
    cv::Point2d axis() const;

    /// Of a pose that fits and its look-alikes, the one that the picture shows.
    /// Nothing when the marks are not clearly seen at any of them.
    std::optional<Pose> resolve(const Pyramid& picture, const Pose& fitting) const;

private:
    struct LookAlike
    {
        Pose move;
        cv::Mat1f marks; ///< the template's detail less the look-alike's; empty when nothing stands out
    };

    cv::Mat1f findMarks(const Pyramid& taught, const Pose& move) const;
    bool showsMarks(const cv::Mat1f& seen) const;

    DetailView m_view;
    cv::Mat1f m_detail; ///< the template's own
    std::vector<LookAlike> m_lookAlikes;
};
