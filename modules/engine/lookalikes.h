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

    struct Choice
    {
        std::optional<Pose> pose; ///< nothing when the marks are not clearly seen at any of them
        bool isClear = true;      ///< false when they are nearly as well seen at one that they tell apart
    };

    /// Of a pose that fits and its look-alikes, the one that the picture shows.
    Choice resolve(const Pyramid& picture, const Pose& fitting) const;

private:
    struct LookAlike
    {
        Pose move;
        cv::Mat1f marks; ///< the template's detail less the look-alike's; empty when nothing stands out
    };

    cv::Mat1f findMarks(const Pyramid& taught, const Pose& move) const;
    /// How far the marks that are seen stray from the template's towards a look-alike's, at most.
    double straying(const cv::Mat1f& seen) const;
    /// Whether the marks tell apart two poses that differ by the turn.
    bool areToldApart(double turn) const;

    DetailView m_view;
    cv::Mat1f m_detail; ///< the template's own
    std::vector<LookAlike> m_lookAlikes;
};
