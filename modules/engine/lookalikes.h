#pragma once

#include "detailview.h"

#include <cstddef>
#include <functional>
#include <limits>
#include <optional>

/// The turns after which the template looks nearly the same, such as from one spoke to the next, and the
/// marks that tell them apart, such as a valve hole.
///
/// A mark is far too small to outweigh, in the correlation of the whole disc, the belt that shows between
/// the spokes. So the marks are looked at by themselves: over the whole disc at the level where one pose is
/// chosen, and, where the template has marks of its own, again at a finer level in the area around them,
/// where a faint mark stands well above what sampling between pixels and a camera's noise leave.
class LookAlikes
{
public:
    /// The finer levels at which the marks may stand out best: a small mark only at the finest, a large
    /// one where it is a few pixels across.
    struct FineLevels
    {
        int finest = 0;
        int coarsest = 0;
    };

    /// The poses are those at which the template was found in itself, as exactly as the finest of the fine
    /// levels shows.
    LookAlikes(const Pyramid& taught, int level, FineLevels fineLevels, const std::vector<Pose>& poses);

    /// The offset from the template's centre about which the look-alikes turn; 0 when there are none.
    cv::Point2d axis() const;

    struct Choice
    {
        std::optional<Pose> pose; ///< nothing when the marks are not clearly seen at any of them
        /// How much further the marks that are seen stray, towards a look-alike's, at the nearest of the
        /// others that they tell apart from it than at it; infinite where they tell none apart.
        double margin = std::numeric_limits<double>::infinity();
        bool isClear = true; ///< false when the margin is narrow: they are nearly as well seen at another
        /// Those that the look rules out: the marks stray there clearly further than at the best, or the
        /// disc misses the picture by several times as much.
        std::vector<Pose> ruledOut;
    };

    /// Of a pose that fits and its look-alikes, the one that the picture shows.
    Choice resolve(const Pyramid& picture, const Pose& fitting) const;

    /// The same by the marks alone, at the fine level where they stand out best, leaving out the angles
    /// that resolve() ruled out: in a small area, something else may look like the marks at a pose where
    /// the whole disc shows that the part isn't, such as a hole. The pose must be as exact as the full size
    /// gives. Nothing when neither the fine levels nor the full size have marks, or when they are faint and
    /// the picture doesn't clearly show any of them at one pose: they may be no marks at all. Where it
    /// clearly shows several faint ones, each at its pose, the one with the widest margin decides: a spot
    /// that is no mark may by chance look nearly like the template's at a wrong pose, but a mark looks far
    /// more unlike it at the others. Only where it clearly shows none so does a faint mark count that it
    /// shows about half: that much the noise of a teaching shot, which the marks hold, may leave of a mark
    /// that is there; so does a mark that stands out where the picture shows it at no pose otherwise. A
    /// choice of none where resolve() ruled out the pose and all its look-alikes.
    ///
    /// Where the picture shows none of the fine levels' marks clearly, the whole disc is looked at once more
    /// at full size, where a strip of a mark along the outline, such as at a tooth's root, keeps its width.
    /// There every mark is faint, and it decides only at a pose where the whole part fits, as `fits` tells:
    /// at full size, a spot of the belt between thin spokes may by chance look like the template's at a
    /// turn where the spokes aren't.
    std::optional<Choice> resolveFinely(const Pyramid& picture, const Pose& fitting,
                                        const std::vector<Pose>& ruledOut,
                                        const std::function<bool(const Pose&)>& fits) const;

private:
    /// What one level shows of the marks.
    struct Sight
    {
        DetailView view;
        cv::Mat1f detail;             ///< the template's own
        std::vector<cv::Mat1f> marks; ///< by look-alike: the template's detail less its; empty when
                                      ///< nothing stands out
        bool isFaint = false;         ///< whether the marks only come near to standing out, or stand
                                      ///< out no more than sampling may leave
    };

    /// What is taken over the width of a mark: the least of the sizes of the differences, the differences
    /// themselves, or the sizes of each look-alike's differences.
    enum class Averaging { Sizes, Differences, SizesByLookAlike };

    /// The template's detail over the whole disc at one level, against surroundings of some width, and how
    /// it differs from each look-alike's.
    struct Differences
    {
        DetailView whole;
        cv::Mat1f detail;
        cv::Mat1f curvature;
        std::vector<cv::Mat1f> toEach; ///< by look-alike
    };

    /// The greys of the whole square at one level, the template's own and after each move, which the
    /// views of that level share whatever the width of their surroundings.
    struct Greys
    {
        cv::Mat1f own;
        std::vector<cv::Mat1f> moved; ///< by look-alike
    };

    Sight sightAt(const DetailView& view, const Pyramid& taught) const;
    /// What the ways of looking show at the fine levels; the look at the copies alone only where asked for.
    std::vector<Sight> fineSight(const Pyramid& taught, FineLevels levels, bool amongCopiesToo) const;
    Greys greysAt(const Pyramid& taught, const DetailView& whole) const;
    /// From the greys that the views of the level share, or, where none are given, from each look-alike's
    /// greys as its difference is made.
    Differences differencesAt(const DetailView& whole, const Pyramid& taught, const Greys* shared) const;
    /// Against the look-alikes given by their index, all or the copies alone: one sight for each of the few
    /// spots that stand out nearly as much as the strongest, the strongest first; none when nothing does.
    /// The others are the look-alikes that aren't copies.
    std::vector<Sight> fineSightsAt(const Pyramid& taught, const Differences& differences,
                                    Averaging averaging, const std::vector<size_t>& among,
                                    const std::vector<size_t>& others) const;
    /// The indices of the template's copies: the look-alikes that the whole disc, at the level of choice,
    /// shows about as like it as the likest one, where it shows every other one, such as a turn by a few
    /// teeth that moves the holes, plainly less like it. All where it shows no such gap.
    std::vector<size_t> copiesAmong(const Pyramid& taught) const;
    /// The pose that fits and each of its look-alikes.
    std::vector<Pose> posesAround(const Pose& fitting) const;
    /// Of the poses, the one that the sights show: by the first mark that stands out and is seen, else by
    /// the faint one that the picture shows with the widest clear margin; nothing where it shows none so.
    /// A choice of none where a mark stands out but the picture shows it at no pose.
    std::optional<Choice> clearest(const std::vector<Sight>& sights, const Pyramid& picture,
                                   const std::vector<Pose>& poses) const;
    /// The marks are seen at a pose only where they stray at most so far.
    Choice choose(const Sight& sight, const Pyramid& picture, const std::vector<Pose>& poses,
                  double maxStraying) const;
    /// How far the marks that are seen stray from the template's towards a look-alike's, at most.
    static double straying(const Sight& sight, const cv::Mat1f& seen);
    /// Whether the marks tell apart two poses that differ by the turn.
    bool areToldApart(const Sight& sight, double turn) const;

    std::vector<Pose> m_moves; ///< from the template to each look-alike, in its own axes
    Sight m_sight;
    std::vector<Sight> m_fine;     ///< one whose marks stand out, or faint ones, each to be looked at
    std::vector<Sight> m_fullSize; ///< faint ones; none where the finest fine level is the full size or
                                   ///< a fine level's mark stands out
};
