#include "matcher.h"

#include "eachof.h"

#include <opencv2/core.hpp>

#include <algorithm>

namespace {

// The template's diameter, in pixels.
constexpr int kMinDiameter = 16;
constexpr int kCoarseDiameter = 32;
constexpr int kChoiceDiameter = 160;
constexpr int kFineDiameter = 320; // where a mark of 3 % of the diameter is at least five pixels across
// The finest level at which marks are looked at is no coarser than this, where a mark 12 pixels across on a
// large part is still six.
constexpr int kMaxFinestLevel = 1;

constexpr size_t kCandidates = 12;
constexpr size_t kThinning = 3; // one candidate in so many goes on to the next level

constexpr double kMinScore = 0.8;
constexpr double kMinLookAlikeScore = 0.7;
constexpr double kMinTurn = 2 * CV_PI / 180; // to a look-alike
constexpr double kMaxOverhang = 1;           // pixels
// A part this much larger or smaller than the template is another product, such as the next size of a wheel.
constexpr double kMaxSizeChange = 0.015;

// The mean squared gradient in the template's weakest direction: by itself, and against the strongest.
constexpr double kMinGradient = 0.5;
constexpr double kMinGradientRatio = 0.02;
constexpr double kGradientRadius = 0.85; // keeps both neighbours of each pixel inside the template

/// The first level at which the diameter is below the limit.
int levelBelow(int limit, int diameter)
{
    int level = 0;
    while (diameter >> level >= limit)
        ++level;
    return level;
}

bool isPicture(const cv::Mat& image)
{
    const int type = image.type();
    return !image.empty() && image.dims == 2 && (type == CV_8UC1 || type == CV_8UC3 || type == CV_8UC4);
}

/// A blank template, or one of parallel lines, would fit well in many places.
bool fixesPosition(const Pyramid& taught)
{
    const cv::Mat1b& top = taught[taught.topLevel()];
    const std::vector<cv::Point> pixels = discPixels(taught, taught.topLevel(), kGradientRadius);
    cv::Matx22d spread;
    for (const auto [x, y] : pixels) {
        const cv::Vec2d gradient((top(y, x + 1) - top(y, x - 1)) / 2.0,
                                 (top(y + 1, x) - top(y - 1, x)) / 2.0);
        spread += gradient * gradient.t() / static_cast<double>(pixels.size());
    }
    cv::Vec2d strengths;
    cv::eigen(spread, strengths);
    return strengths[1] >= std::max(kMinGradient, kMinGradientRatio * strengths[0]);
}

void keepBest(std::vector<Candidate>& candidates, size_t count)
{
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& a, const Candidate& b) { return a.score > b.score; });
    candidates.resize(std::min(count, candidates.size()));
}

bool liesInside(cv::Point2d centre, double radius, cv::Size size)
{
    const double room =
        std::min({centre.x, centre.y, size.width - 1 - centre.x, size.height - 1 - centre.y}) + 0.5;
    return radius <= room + kMaxOverhang;
}

} // namespace

Matcher::Matcher(const cv::Mat& templateImage)
    : m_size(templateImage.size())
{
    const int diameter = std::min(m_size.width, m_size.height);
    if (diameter < kMinDiameter)
        return;

    const Pyramid taught(templateImage, levelBelow(kCoarseDiameter, diameter));
    if (!fixesPosition(taught))
        return;

    m_radius = taught.radius();
    m_choiceLevel = levelBelow(kChoiceDiameter, diameter);
    const int markLevel = std::min(levelBelow(kFineDiameter, diameter), m_choiceLevel);
    m_fineLevel = std::min(markLevel, kMaxFinestLevel);
    const size_t levels = taught.topLevel() + 1;
    m_discs = eachOf(levels, [&taught](size_t level) { return Disc(taught, static_cast<int>(level)); });
    m_refiners = eachOf(levels, [&taught](size_t level) { return Refiner(taught, static_cast<int>(level)); });
    m_coarseSearch.emplace(taught);
    m_lookAlikes.emplace(taught, m_choiceLevel, LookAlikes::FineLevels{m_fineLevel, markLevel},
                         posesInItself(taught));
    m_spokeCheck.emplace(m_discs[m_choiceLevel], m_lookAlikes->axis());
}

Match Matcher::find(const cv::Mat& image) const
{
    if (!isPicture(image))
        return {MatchError::NoImage};
    if (image.cols < m_size.width || image.rows < m_size.height)
        return {MatchError::ImageTooSmall};
    if (!m_coarseSearch)
        return {MatchError::UnusableTemplate};

    const Pyramid picture(image, topLevel());
    const Candidate best = bestCandidate(picture);
    if (best.score < kMinLookAlikeScore)
        return {MatchError::NoPart, m_discs[0].score(picture, best.pose)};
    return measure(picture, best.pose);
}

std::vector<Pose> Matcher::posesInItself(const Pyramid& taught) const
{
    // One pose for each look-alike, the template itself left out: many candidates come to the same one.
    std::vector<Pose> poses;
    const auto isNew = [&poses](double angle) {
        return sizeOfTurn(angle) >= kMinTurn
               && std::none_of(poses.begin(), poses.end(), [angle](const Pose& pose) {
                      return sizeOfTurn(pose.angle - angle) < kMinTurn;
                  });
    };
    // The starts are refined and scored side by side, then kept in order where they are new and alike enough.
    const auto tried = [&](const std::vector<Candidate>& starts, int fromLevel) {
        return eachOf(starts.size(), [&](size_t i) {
            Candidate candidate = starts[i];
            for (int level = fromLevel; level >= m_choiceLevel; --level)
                m_refiners[level].refine(taught, candidate.pose);
            candidate.score = m_discs[m_choiceLevel].score(taught, candidate.pose);
            return candidate;
        });
    };
    const auto keepIfNew = [&](const Candidate& candidate) {
        if (isNew(candidate.pose.angle) && candidate.score >= kMinLookAlikeScore)
            poses.push_back(candidate.pose);
    };
    for (const Candidate& candidate : tried(m_coarseSearch->bestPlaces(taught), topLevel()))
        keepIfNew(candidate);

    // The searched angles are too far apart to meet every one of many look-alikes, such as a gear's teeth,
    // and the top level is too coarse to tell one tooth from the next. Each multiple of the smallest turn
    // between two of those found is tried as well, from where the teeth show.
    std::vector<double> angles{0, 2 * CV_PI};
    for (const Pose& pose : poses)
        angles.push_back(pose.angle - 2 * CV_PI * std::floor(pose.angle / (2 * CV_PI)));
    std::sort(angles.begin(), angles.end());
    double smallestTurn = 2 * CV_PI;
    for (size_t i = 1; i < angles.size(); ++i) {
        if (angles[i] - angles[i - 1] >= kMinTurn)
            smallestTurn = std::min(smallestTurn, angles[i] - angles[i - 1]);
    }
    const int turns = cvRound(2 * CV_PI / smallestTurn);
    std::vector<Candidate> multiples;
    for (int i = 1; i < turns; ++i) {
        if (isNew(2 * CV_PI * i / turns)) // else it would come to one already found
            multiples.push_back({{taught.centre(), 2 * CV_PI * i / turns}});
    }
    const std::vector<Candidate> refinedMultiples = tried(multiples, m_choiceLevel);
    for (size_t i = 0; i < multiples.size(); ++i) {
        if (isNew(multiples[i].pose.angle)) // or one refined from an earlier multiple came to it
            keepIfNew(refinedMultiples[i]);
    }

    // Faint marks are told apart at a finer level, with the moves as exact as it shows them.
    return eachOf(poses.size(), [&](size_t i) {
        Pose pose = poses[i];
        for (int level = m_choiceLevel - 1; level >= m_fineLevel; --level)
            m_refiners[level].refine(taught, pose);
        return pose;
    });
}

Candidate Matcher::bestCandidate(const Pyramid& picture) const
{
    std::vector<Candidate> candidates = m_coarseSearch->anglePeaks(picture);
    keepBest(candidates, kCandidates);
    for (int level = topLevel(); level >= m_choiceLevel; --level) {
        for (Candidate& candidate : candidates) {
            m_refiners[level].refine(picture, candidate.pose);
            candidate.score = m_discs[level].score(picture, candidate.pose);
        }
        keepBest(candidates, candidates.size() / kThinning + 1);
    }
    return candidates.front();
}

Match Matcher::measure(const Pyramid& picture, const Pose& fitting) const
{
    // The marks that tell the look-alikes apart are small, and on a part of another size they lie elsewhere.
    Pose sized = fitting;
    m_refiners[m_choiceLevel].refine(picture, sized, Refiner::Sizing::Measured);
    LookAlikes::Choice resolved = m_lookAlikes->resolve(picture, sized);
    Pose pose = resolved.pose.value_or(sized);
    bool settled = false;
    for (int level = m_choiceLevel; level >= 0; --level)
        settled = m_refiners[level].refine(picture, pose, Refiner::Sizing::Measured);

    // A faint mark, such as a shallow dimple, may show only finer than the level of choice: once the pose
    // is exact, the marks are looked at there, and they have the last word unless they are faint and the
    // picture doesn't show them plainly.
    const auto fits = [&](const Pose& turned) {
        return m_discs[0].score(picture, turned) >= kMinScore && m_spokeCheck->passes(picture, turned);
    };
    if (const auto finely = m_lookAlikes->resolveFinely(picture, pose, resolved.ruledOut, fits)) {
        resolved = *finely;
        if (resolved.pose && sizeOfTurn(resolved.pose->angle - pose.angle) >= kMinTurn) {
            pose = *resolved.pose;
            for (int level = m_fineLevel; level >= 0; --level)
                settled = m_refiners[level].refine(picture, pose, Refiner::Sizing::Measured);
        }
    }

    const double score = m_discs[0].score(picture, pose);
    if (score < kMinScore)
        return {MatchError::NoPart, score};
    if (!liesInside(pose.centre, m_radius * pose.scale, picture[0].size()))
        return {MatchError::CutByBorder, score};
    if (std::abs(pose.scale - 1) > kMaxSizeChange)
        return {MatchError::OtherSize, score};
    if (!m_spokeCheck->passes(picture, pose))
        return {MatchError::OtherPattern, score};
    if (!resolved.pose)
        return {MatchError::UnclearDirection, score};
    if (!resolved.isClear || !settled)
        return {MatchError::Unsettled, score};
    return {MatchError::None, score, pose, m_radius};
}
