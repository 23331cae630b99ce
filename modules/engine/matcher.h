#pragma once

#include "coarsesearch.h"
#include "lookalikes.h"
#include "refiner.h"
#include "spokecheck.h"

/// The numbers are stored with every result as its "error".
enum class MatchError {
    None = 0,
    NoPart = 1,
    NoImage = 2,
    ImageTooSmall = 3,
    UnusableTemplate = 4,
    CutByBorder = 5,
    UnclearDirection = 6,
    OtherPattern = 7,
    Unsettled = 8,
    Internal = 9,
    OtherSize = 10,
};

struct Match
{
    MatchError error = MatchError::None;
    double score = 0;
    Pose pose{};       ///< only without an error
    double radius = 0; ///< of the disc that was found
};

/// Finds the largest centred disc of a template in pictures, at any rotation, and only at its own size.
///
/// Both are halved until the template is tiny, and compared there at every place and angle. The best few
/// poses are refined down the pyramid until one is left; its size is measured, its look-alikes are ruled
/// out, and it is refined to full size. All that depends on the template alone is prepared by the
/// constructor.
class Matcher
{
public:
    /// The template has one, three (BGR) or four (BGRA) 8-bit channels.
    explicit Matcher(const cv::Mat& templateImage);

    Match find(const cv::Mat& image) const;

private:
    std::vector<Pose> posesInItself(const Pyramid& taught) const;
    Candidate bestCandidate(const Pyramid& picture) const;
    Match measure(const Pyramid& picture, const Pose& fitting) const;
    int topLevel() const { return static_cast<int>(m_discs.size()) - 1; }

    cv::Size m_size;
    double m_radius = 0;
    int m_choiceLevel = 0;           ///< where one pose is chosen
    int m_fineLevel = 0;             ///< the finest where faint marks are looked at
    std::vector<Disc> m_discs;       ///< by level
    std::vector<Refiner> m_refiners; ///< by level
    // None of these for an unusable template.
    std::optional<CoarseSearch> m_coarseSearch;
    std::optional<LookAlikes> m_lookAlikes;
    std::optional<SpokeCheck> m_spokeCheck;
};
