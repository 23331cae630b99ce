#include "lookalikes.h"

#include "eachof.h"

#include <opencv2/core.hpp>
#include <opencv2/imgproc.hpp>

#include <algorithm>
#include <iterator>
#include <map>
#include <numeric>

namespace {

constexpr double kSameAngle = 2 * CV_PI / 180;

// A mark is a difference that is among the largest, stands out from the other differences, and is more
// than sampling between pixels leaves. That changes a grey by up to an eighth of its second differences,
// whatever the contrast of the part; the noise of a taught camera picture adds some more.
constexpr double kMarkShareOfLargest = 0.6;
constexpr double kMarkTimesTypicalDifference = 7.5;
constexpr double kMarkTimesSamplingError = 3.2;
constexpr double kSamplingErrorShare = 0.125;

/// At 0 the marks look like the template, at 1 like its look-alike. A covered mark gives one half.
/// A pose that the marks tell apart from the one chosen must stray clearly further.
constexpr double kMaxStraying = 0.45;
constexpr double kClearMargin = 0.3;
// A faint mark is barely more than the noise of the teaching shot, which its marks hold and a picture doesn't
// share: at the right pose, a picture may stray from them by about one half. A spot of belt may by chance
// stray so little at a wrong pose, so this far only where no faint sight clearly chooses within kMaxStraying.
// A small mark that stands out, such as a dimple on a tooth, holds that noise too, so it is also seen this
// far where it is seen at no pose within kMaxStraying.
constexpr double kMaxFaintStraying = 0.55;
// A look-alike that the disc shows no more than this many times as badly as the best one at the level of
// choice may still be the part, and only its marks can tell. At teaching, those that the disc shows so near
// the likest one are the template's copies, where it shows every other one at least kMissOfNoCopy times as
// badly as the likest.
constexpr double kMaxMissOverBest = 2;
constexpr double kMissOfNoCopy = 4;

// At the fine level, in its pixels: the width of the smallest mark, and the margin around the template's
// own mark that holds its surroundings.
constexpr int kMarkWidth = 5;
constexpr int kAreaMargin = 6;
// In a small area, where the look-alikes spread from their median by more than this share of the template's
// largest difference to it, they differ among themselves, such as by the grain of the belt between the teeth.
constexpr double kMostSpreadOfMark = 0.15;
// In a teaching shot, a spot of belt seen through a hole, or of the grain beside a strip of a mark at a
// tooth's root, may stand out more than the mark itself, so the spots that come this near the strongest are
// each looked at, at most so many with it: each spot of belt is one more chance that a picture happens to
// show it clearly at a wrong pose, though the mark, where the picture shows it, has the widest margin.
constexpr double kNearlyStrongest = 0.75;
constexpr size_t kMostSpots = 4;
// At the fine level, in its pixels: surroundings twice as wide as the detail's own, against which a dimple
// keeps a third to a half of its depth, where those leave mainly its rim.
constexpr double kMarkSurroundings = 4;
// Where a look-alike, or the copies alone, differ from the template by less than this share of how much most
// look-alikes do, they have what lies there in common with it, such as a hole.
constexpr double kLeastShareOfTypical = 0.7;
// At the fine level, as a share of the mean grey over that width. A dimple 30 grey levels deep on a part
// of 170 comes to 0.057 to 0.09 there, the edges of a symmetric part after the moves to its look-alikes to
// at most 0.042; against the copies alone and the wider surroundings, the dimple to about 0.1 to 0.14, the
// belt between a symmetric part's teeth to 0.09 to 0.11, which leaves such a mark faint.
constexpr double kLeastFineMark = 0.05;
// A spot that reaches this share of each bar of its size, or that passes them but not the bar of sampling,
// is a faint mark: a shallow dimple whose teaching picture's noise blurs it, a strip of one at a tooth's
// root, or what sampling and noise leave on a symmetric part. Which it is only a picture can tell, so a
// faint mark decides only where a picture shows it with the clear margin.
constexpr double kFaintShare = 0.7;

double rootMeanSquare(const cv::Mat1f& row)
{
    return cv::norm(row) / std::sqrt(row.cols);
}

/// How badly a detail, by its likeness, misses the one that it was compared with.
double missOf(double likeness)
{
    return std::max(0.0, 1 - likeness); // rounding may pass 1
}

/// The median of the values, which it reorders.
float medianOf(std::vector<float>& values)
{
    const auto middle = values.begin() + values.size() / 2;
    std::nth_element(values.begin(), middle, values.end());
    return *middle;
}

float median(const cv::Mat1f& row)
{
    std::vector<float> values(row.begin(), row.end());
    return medianOf(values);
}

/// Pixel by pixel, the median of the rows.
cv::Mat1f medianByPixel(const std::vector<cv::Mat1f>& rows)
{
    cv::Mat1f medians(1, rows.front().cols);
    // Over a whole disc and many look-alikes, this is much of a teaching's work; each pixel stands alone.
    cv::parallel_for_(cv::Range(0, medians.cols), [&](const cv::Range& range) {
        std::vector<float> values(rows.size());
        for (int i = range.start; i < range.end; ++i) {
            for (size_t j = 0; j < rows.size(); ++j)
                values[j] = rows[j](i);
            medians(i) = medianOf(values);
        }
    });
    return medians;
}

/// Pixel by pixel, the least of what is kept, if anything, and of the sizes given by their index.
void keepLeast(cv::Mat1f& kept, const std::vector<cv::Mat1f>& sizes, const std::vector<size_t>& among)
{
    if (among.empty())
        return;
    if (kept.empty())
        kept = sizes[among.front()].clone();
    // Over a whole disc at full size and many look-alikes, one thread would hold up a teaching; each pixel
    // stands alone.
    cv::parallel_for_(cv::Range(0, kept.cols), [&](const cv::Range& range) {
        float* const least = kept.ptr<float>();
        for (const size_t i : among) {
            const float* const row = sizes[i].ptr<float>();
            for (int j = range.start; j < range.end; ++j)
                least[j] = std::min(least[j], row[j]);
        }
    });
}

/// Whether one of the poses is turned by about the angle.
bool isAnyAtAngle(const std::vector<Pose>& poses, double angle)
{
    return std::any_of(poses.begin(), poses.end(),
                       [angle](const Pose& pose) { return sizeOfTurn(pose.angle - angle) < kSameAngle; });
}

/// One move for each look-alike, leaving out the template itself.
std::vector<Pose> movesOf(const Pyramid& taught, const std::vector<Pose>& poses)
{
    std::vector<Pose> moves;
    for (const Pose& pose : poses) {
        const Pose move{pose.centre - taught.centre(), pose.angle};
        if (!isAnyAtAngle(moves, move.angle) && sizeOfTurn(move.angle) >= kSameAngle)
            moves.push_back(move);
    }
    return moves;
}

/// The indices from 0 to one below the count.
std::vector<size_t> indicesBelow(size_t count)
{
    std::vector<size_t> indices(count);
    std::iota(indices.begin(), indices.end(), 0);
    return indices;
}

/// The template as it looks after the move.
Pose movedBy(const Pyramid& taught, const Pose& move)
{
    return Pose{taught.centre()}.moved(move);
}

/// The template's detail less the detail of the look-alike after the move.
cv::Mat1f differenceTo(const DetailView& view, const cv::Mat1f& detail, const cv::Mat1f& other,
                       const Pose& move)
{
    cv::Mat1f difference = detail - other;
    // A part that was taught off-centre turns about another point, which takes some of the disc out of
    // itself.
    for (int i = 0; i < difference.cols; ++i) {
        if (cv::norm(move.map(view.offsets()[i])) > view.radius())
            difference(i) = 0;
    }
    return difference;
}

/// Whether the largest of the differences, by their size, stand out from the others; a share below 1 lowers
/// the bar for a faint mark.
bool standsOut(const cv::Mat1f& sizes, double share = 1)
{
    const double largest = cv::norm(sizes, cv::NORM_INF);
    return largest > 0 && largest >= share * kMarkTimesTypicalDifference * rootMeanSquare(sizes);
}

/// Whether the largest of the differences, by their size, are more than sampling between pixels leaves,
/// given the curvature of the greys compared.
bool exceedsSampling(const cv::Mat1f& sizes, const cv::Mat1f& curvature)
{
    const double largest = cv::norm(sizes, cv::NORM_INF);
    double marked = 0;
    double samplingError = 0;
    for (int i = 0; i < sizes.cols; ++i) {
        if (sizes(i) >= kMarkShareOfLargest * largest) {
            marked += sizes(i);
            samplingError += kSamplingErrorShare * curvature(i);
        }
    }
    return marked >= kMarkTimesSamplingError * samplingError;
}

cv::Mat1f keptLargest(cv::Mat1f difference)
{
    const double largest = cv::norm(difference, cv::NORM_INF);
    difference.setTo(0, cv::abs(difference) < kMarkShareOfLargest * largest);
    return difference;
}

/// The template's detail less the look-alike's where that stands out, given the curvature of the
/// template's greys; empty when nothing does.
cv::Mat1f findMarks(const DetailView& view, const cv::Mat1f& detail, const cv::Mat1f& curvature,
                    const Pyramid& taught, const Pose& move)
{
    cv::Mat1f otherCurvature;
    const cv::Mat1f other = view.look(taught, movedBy(taught, move), &otherCurvature);
    const cv::Mat1f difference = differenceTo(view, detail, other, move);
    const cv::Mat1f sizes = cv::abs(difference);
    return standsOut(sizes) && exceedsSampling(sizes, curvature + otherCurvature) ? keptLargest(difference)
                                                                                  : cv::Mat1f();
}

/// In a small area, the template's detail less each look-alike's where that is among the largest, leaving
/// out what the look-alike shares with the template: where it differs from it far less than most do, such as
/// through a hole that a copy has too, only the grain of the belt differs, and a picture shows other grain.
/// So it leaves out, too, where the look-alikes differ among themselves.
std::vector<cv::Mat1f> marksInSpot(const DetailView& view, const cv::Mat1f& detail, const Pyramid& taught,
                                   const std::vector<Pose>& moves)
{
    std::vector<cv::Mat1f> differences = eachOf(moves.size(), [&](size_t i) {
        return differenceTo(view, detail, view.look(taught, movedBy(taught, moves[i])), moves[i]);
    });
    std::vector<cv::Mat1f> sizes;
    for (const cv::Mat1f& difference : differences)
        sizes.push_back(cv::abs(difference));
    // There a picture differs from them all once more, by other grain; the marks hold only what the
    // look-alikes agree on, such as the plain part where the template has its mark. It takes three of them or
    // more to tell where they spread.
    cv::Mat1b spread;
    if (moves.size() >= 3) {
        const cv::Mat1f middle = medianByPixel(differences);
        std::vector<cv::Mat1f> deviations;
        for (const cv::Mat1f& difference : differences)
            deviations.push_back(cv::abs(difference - middle));
        spread = medianByPixel(deviations) > kMostSpreadOfMark * cv::norm(middle, cv::NORM_INF);
    }
    std::vector<cv::Mat1f> marks;
    const cv::Mat1f typical = medianByPixel(sizes);
    for (size_t i = 0; i < moves.size(); ++i) {
        differences[i].setTo(0, sizes[i] < kLeastShareOfTypical * typical);
        if (!spread.empty())
            differences[i].setTo(0, spread);
        marks.push_back(keptLargest(differences[i]));
    }
    return marks;
}

} // namespace

LookAlikes::LookAlikes(const Pyramid& taught, int level, FineLevels fineLevels,
                       const std::vector<Pose>& poses)
    : m_moves(movesOf(taught, poses))
    , m_sight(sightAt(DetailView(taught, level), taught))
    , m_fine(fineSight(taught, fineLevels, true))
{
    // A level coarser than the full size, a strip of a mark at a tooth's root is two pixels wide or less,
    // and the edge beside it blurs it into what sampling leaves there. A mark that stands out at a fine
    // level always has the last word, so the full size is looked at only where they show faint ones or
    // none. The look at the copies alone is for a mark beside a hole, wholly on the part, which the fine
    // levels show; at full size, where it would be a third of the work, it is left out.
    const auto isFaint = [](const Sight& sight) { return sight.isFaint; };
    if (fineLevels.finest > 0 && std::all_of(m_fine.begin(), m_fine.end(), isFaint)) {
        m_fullSize = fineSight(taught, {0, 0}, false);
        for (Sight& sight : m_fullSize)
            sight.isFaint = true;
    }
}

cv::Point2d LookAlikes::axis() const
{
    const auto widest = std::max_element(m_moves.begin(), m_moves.end(), [](const Pose& a, const Pose& b) {
        return sizeOfTurn(a.angle) < sizeOfTurn(b.angle);
    });
    if (widest == m_moves.end())
        return {};
    // The one point that the move leaves in its place.
    const auto [shift, angle, scale] = *widest;
    return (shift + cv::Point2d(shift.y, -shift.x) / std::tan(angle / 2)) / 2;
}

LookAlikes::Choice LookAlikes::resolve(const Pyramid& picture, const Pose& fitting) const
{
    return choose(m_sight, picture, posesAround(fitting), kMaxStraying);
}

std::optional<LookAlikes::Choice>
LookAlikes::resolveFinely(const Pyramid& picture, const Pose& fitting, const std::vector<Pose>& ruledOut,
                          const std::function<bool(const Pose&)>& fits) const
{
    if (m_fine.empty() && m_fullSize.empty())
        return {};
    std::vector<Pose> poses = posesAround(fitting);
    const auto isRuledOut = [&ruledOut](const Pose& pose) { return isAnyAtAngle(ruledOut, pose.angle); };
    poses.erase(std::remove_if(poses.begin(), poses.end(), isRuledOut), poses.end());
    // Where the marks stray least, the whole disc may show that the part isn't, and at every other pose they
    // stray clearly further: then the marks are seen at none.
    if (poses.empty())
        return Choice{};
    if (auto choice = clearest(m_fine, picture, poses))
        return choice;
    auto choice = clearest(m_fullSize, picture, poses);
    return choice && choice->pose && fits(*choice->pose) ? choice : std::nullopt;
}

std::optional<LookAlikes::Choice> LookAlikes::clearest(const std::vector<Sight>& sights,
                                                       const Pyramid& picture,
                                                       const std::vector<Pose>& poses) const
{
    for (const double maxStraying : {kMaxStraying, kMaxFaintStraying}) {
        std::optional<Choice> best;
        for (const Sight& sight : sights) {
            Choice choice = choose(sight, picture, poses, maxStraying);
            if (!sight.isFaint && (choice.pose || maxStraying == kMaxFaintStraying))
                return choice;
            if (choice.pose && choice.isClear && (!best || choice.margin > best->margin))
                best = std::move(choice);
        }
        if (best)
            return best;
    }
    return {};
}

LookAlikes::Sight LookAlikes::sightAt(const DetailView& view, const Pyramid& taught) const
{
    cv::Mat1f curvature;
    Sight sight{view, view.look(taught, {taught.centre()}, &curvature), {}};
    sight.marks = eachOf(m_moves.size(), [&](size_t i) {
        return findMarks(view, sight.detail, curvature, taught, m_moves[i]);
    });
    return sight;
}

std::vector<LookAlikes::Sight> LookAlikes::fineSight(const Pyramid& taught, FineLevels levels,
                                                     bool amongCopiesToo) const
{
    // At the finest level a large mark, such as a dimple 24 pixels across on a large part, shows only as
    // a thin edge, which may not stand out from the grain of the belt and a camera's noise where the mark
    // is plain a level coarser. A small mark shows only at the finest.
    //
    // By the sizes of the differences, the noise of a teaching shot may hide a shallow mark that is small
    // on a large part, such as a dimple 12 pixels across on one of 800. The differences themselves, taken
    // over a mark's width, leave out that noise and the thin edges that the moves leave, and so show such a
    // mark; but they also show where the belt seen through one hole differs from that seen through another.
    // What stands out only so is therefore a faint mark, which decides only where a picture shows it plainly.
    //
    // Where a part has many look-alikes, the least of the sizes, taken pixel by pixel, may also wear away a
    // small mark beside a hole: the turns by a few teeth bring that hole's edge over the mark, each over
    // other pixels of it, and there its difference to the template is small. Each look-alike's sizes,
    // averaged over a mark's width before the least is taken, keep such a mark whole; but, like the
    // differences themselves, they show the belt seen through the holes, so what stands out so is faint too.
    // Where the disc plainly shows which look-alikes are copies of the template, this way looks again at the
    // copies alone, where the turns that bring a hole's edge over the mark wear nothing away. Over so few
    // look-alikes, though, the belt seen through the bore may stand out more than the mark, so that look
    // comes in addition to the one at all of them. Against one copy, the spot where the turn brings the
    // copy's mark stands out as much as the mark itself, and tells the two apart as well. The other ways need
    // the many look-alikes to wear a teaching shot's noise down; this one stands its least on the noise's
    // floor. Against so few, the grain of the belt seen through the holes stays in the least, as high as the
    // rim that the detail's narrow surroundings leave of a shallow dimple; so this look takes the detail
    // against wider surroundings, where the dimple keeps much of its depth and the grain, finer than a mark,
    // gains little.
    //
    // The ways may find faint marks in different spots, some of them no mark at all, so each gives its own
    // spots, and a picture is looked at by each: a spot that isn't the mark may, by chance, look in a picture
    // a little more like the template's at a wrong pose than at the others, but the mark itself shows
    // plainly. Where two show theirs equally well, the differences themselves come first, each look-alike's
    // sizes last, at all of them before at the copies.
    struct Way
    {
        Averaging averaging;
        const std::vector<size_t>* among;
        double surroundings = DetailView::kSurroundings;
    };
    const std::vector<size_t> all = indicesBelow(m_moves.size());
    const std::vector<size_t> copies = copiesAmong(taught);
    std::vector<size_t> others;
    std::set_difference(all.begin(), all.end(), copies.begin(), copies.end(), std::back_inserter(others));
    std::vector<Way> ways{
        {Averaging::Sizes, &all}, {Averaging::Differences, &all}, {Averaging::SizesByLookAlike, &all}};
    if (amongCopiesToo && copies.size() < m_moves.size())
        ways.push_back({Averaging::SizesByLookAlike, &copies, kMarkSurroundings});
    // The ways share the differences at each level and width of surroundings, and the greys that those take
    // at each level, which are most of the work. Only where a way takes other surroundings are the greys
    // taken again; else each look-alike's greys are sampled as its difference is made, and not kept, as over
    // the whole disc at full size they would hold much of a teaching's memory.
    const bool takesGreysAgain = std::any_of(ways.begin(), ways.end(), [](const Way& way) {
        return way.surroundings != DetailView::kSurroundings;
    });
    std::map<int, Greys> sampled;
    std::map<std::pair<int, double>, Differences> known;
    const auto shared = [&](int level, double surroundings) -> const Differences& {
        const std::pair<int, double> key{level, surroundings};
        auto found = known.find(key);
        if (found == known.end()) {
            const DetailView whole(taught, level, DetailView::Scaling::ByMeanGrey, {}, surroundings);
            if (!takesGreysAgain)
                return known.emplace(key, differencesAt(whole, taught, nullptr)).first->second;
            auto greys = sampled.find(level);
            if (greys == sampled.end())
                greys = sampled.emplace(level, greysAt(taught, whole)).first;
            found = known.emplace(key, differencesAt(whole, taught, &greys->second)).first;
        }
        return found->second;
    };
    std::vector<Sight> faint;
    for (const auto& [averaging, among, surroundings] : ways) {
        std::vector<Sight> faintHere;
        for (int level = levels.finest; level <= levels.coarsest; ++level) {
            std::vector<Sight> spots =
                fineSightsAt(taught, shared(level, surroundings), averaging, *among, others);
            if (!spots.empty() && !spots.front().isFaint) {
                if (averaging == Averaging::Sizes)
                    return {std::move(spots.front())};
                for (Sight& spot : spots)
                    spot.isFaint = true;
                faintHere = std::move(spots);
                break;
            }
            if (faintHere.empty())
                faintHere = std::move(spots);
        }
        const bool isLast = averaging == Averaging::SizesByLookAlike;
        faint.insert(isLast ? faint.end() : faint.begin(), std::make_move_iterator(faintHere.begin()),
                     std::make_move_iterator(faintHere.end()));
    }
    return faint;
}

LookAlikes::Greys LookAlikes::greysAt(const Pyramid& taught, const DetailView& whole) const
{
    return {whole.greys(taught, {taught.centre()}), eachOf(m_moves.size(), [&](size_t i) {
                return whole.greys(taught, movedBy(taught, m_moves[i]));
            })};
}

LookAlikes::Differences LookAlikes::differencesAt(const DetailView& whole, const Pyramid& taught,
                                                  const Greys* shared) const
{
    const auto greysAfter = [&](size_t i) {
        return shared ? shared->moved[i] : whole.greys(taught, movedBy(taught, m_moves[i]));
    };
    Differences differences{whole, {}, {}, {}};
    differences.detail =
        whole.detailOf(shared ? shared->own : whole.greys(taught, {taught.centre()}), &differences.curvature);
    differences.toEach = eachOf(m_moves.size(), [&](size_t i) {
        return differenceTo(whole, differences.detail, whole.detailOf(greysAfter(i)), m_moves[i]);
    });
    return differences;
}

std::vector<LookAlikes::Sight> LookAlikes::fineSightsAt(const Pyramid& taught, const Differences& differences,
                                                        Averaging averaging, const std::vector<size_t>& among,
                                                        const std::vector<size_t>& others) const
{
    // The template's own marks are where it differs from every look-alike after the moves; each look-alike's
    // own marks, the grain of the belt between the teeth and the noise of a camera picture differ from it in
    // other places for each. So the marks stand out in the least difference.
    const DetailView& whole = differences.whole;
    const cv::Mat1f& detail = differences.detail;
    const int level = whole.level();
    // A mark is several pixels across, a grain of the belt or of noise one or two. Where the template has
    // a mark of its own, its look-alikes show the plain part, which sampling changes little.
    const int side = cvRound(std::sqrt(detail.cols));
    const auto overMarkWidth = [side](const cv::Mat1f& row) {
        cv::Mat1f averaged;
        cv::blur(row.reshape(1, side), averaged, {kMarkWidth, kMarkWidth});
        return cv::Mat1f(averaged.reshape(1, 1));
    };
    const auto sizeOf = [&overMarkWidth, averaging](const cv::Mat1f& difference) -> cv::Mat1f {
        switch (averaging) {
        case Averaging::Sizes:
            return cv::abs(difference);
        case Averaging::Differences:
            return cv::abs(overMarkWidth(difference));
        case Averaging::SizesByLookAlike:
            return overMarkWidth(cv::abs(difference));
        }
        return {};
    };
    if (among.empty())
        return {};
    const auto sizesOfMove = [&](size_t i) { return sizeOf(differences.toEach[i]); };
    cv::Mat1f least;
    // The copies' holes lie where the template's do, so through them the copies differ from it only by the
    // belt; nearly every other look-alike brings the part over a hole, and differs from it there far more.
    // A mark differs from the copies as much as from most look-alikes, which show the plain part there too.
    // Much of the plain part goes as well, where a shot's noise happens to leave the copies nearer to it than
    // most look-alikes; a mark stands out from what is left.
    if (among.size() < m_moves.size()) {
        const std::vector<cv::Mat1f> sizes = eachOf(m_moves.size(), sizesOfMove);
        keepLeast(least, sizes, among);
        least.setTo(0, least < kLeastShareOfTypical * medianByPixel(sizes));
    }
    // Among all of them, the least through the template's holes is the copies', by the belt alone; where
    // every other look-alike covers the holes with the part, what the copies alone share with it is no mark
    // either. Over the whole disc at full size, every look-alike's sizes at once would hold much of a
    // teaching's memory, so both least are taken a few look-alikes at a time.
    else {
        cv::Mat1f leastOfOthers;
        const size_t batch = std::max(1, cv::getNumThreads());
        for (size_t first = 0; first < m_moves.size(); first += batch) {
            const std::vector<cv::Mat1f> sizes = eachOf(std::min(batch, m_moves.size() - first),
                                                        [&](size_t i) { return sizesOfMove(first + i); });
            std::vector<size_t> othersHere;
            for (size_t i = 0; i < sizes.size(); ++i) {
                if (std::binary_search(others.begin(), others.end(), first + i))
                    othersHere.push_back(i);
            }
            keepLeast(least, sizes, indicesBelow(sizes.size()));
            keepLeast(leastOfOthers, sizes, othersHere);
        }
        if (!others.empty())
            least.setTo(0, least < kLeastShareOfTypical * leastOfOthers);
    }
    if (averaging == Averaging::Sizes)
        least = overMarkWidth(least);
    // Averaged, the sizes of a camera's noise leave a floor over the whole disc; a mark stands out from it.
    if (averaging == Averaging::SizesByLookAlike)
        least = cv::max(least - median(least), 0);
    const double strongest = cv::norm(least, cv::NORM_INF);
    const auto standsOutBy = [&least, strongest](double share) {
        return strongest >= share * kLeastFineMark && standsOut(least, share);
    };
    if (!standsOutBy(kFaintShare))
        return {};

    // Grains of the belt seen through holes may come near the mark, or just above it; a picture shows the
    // belt there otherwise, and the mark as the template has it. So the spots that come nearest are each a
    // sight of their own, the strongest first.
    cv::Mat1i labels;
    cv::Mat1i stats;
    cv::Mat centroids;
    const int count =
        cv::connectedComponentsWithStats(keptLargest(least).reshape(1, side) > 0, labels, stats, centroids);
    std::vector<float> peaks(count); // by label; 0 is what no spot holds
    const cv::Mat1i labelled = labels.reshape(1, 1);
    for (int i = 0; i < least.cols; ++i)
        peaks[labelled(i)] = std::max(peaks[labelled(i)], least(i));
    std::vector<int> strongestFirst(count - 1);
    std::iota(strongestFirst.begin(), strongestFirst.end(), 1);
    std::stable_sort(strongestFirst.begin(), strongestFirst.end(),
                     [&peaks](int a, int b) { return peaks[a] > peaks[b]; });
    // The bar of sampling follows the template's own curvature, which is steep along the outline, so the two
    // edges of a strip of a mark at a tooth's root raise it above the strip. A faint mark decides only where
    // a picture shows it plainly, so what misses that bar still counts, as a faint mark: the least over all
    // the look-alikes, each sampled between other pixels, wears sampling down as it does a shot's noise.
    const bool isFaint = !standsOutBy(1) || !exceedsSampling(least, overMarkWidth(differences.curvature));
    std::vector<Sight> sights;
    for (const int label : strongestFirst) {
        if (sights.size() == kMostSpots || peaks[label] < kNearlyStrongest * peaks[strongestFirst.front()])
            break;
        cv::Rect area(stats(label, cv::CC_STAT_LEFT), stats(label, cv::CC_STAT_TOP),
                      stats(label, cv::CC_STAT_WIDTH), stats(label, cv::CC_STAT_HEIGHT));
        area = (area + cv::Point(-kAreaMargin, -kAreaMargin) + cv::Size(2 * kAreaMargin, 2 * kAreaMargin))
               & cv::Rect(0, 0, side, side);
        const DetailView view(taught, level, DetailView::Scaling::ByMeanGrey,
                              area - cv::Point(side / 2, side / 2), whole.surroundings());
        Sight sight{view, view.look(taught, {taught.centre()}), {}, isFaint};
        sight.marks = marksInSpot(view, sight.detail, taught, m_moves);
        sights.push_back(std::move(sight));
    }
    return sights;
}

std::vector<size_t> LookAlikes::copiesAmong(const Pyramid& taught) const
{
    const std::vector<double> misses = eachOf(m_moves.size(), [&](size_t i) {
        return missOf(m_sight.view.look(taught, movedBy(taught, m_moves[i])).dot(m_sight.detail));
    });
    const std::vector<size_t> all = indicesBelow(m_moves.size());
    if (misses.empty())
        return all;
    const double leastMiss = *std::min_element(misses.begin(), misses.end());
    std::vector<size_t> copies;
    for (size_t i = 0; i < m_moves.size(); ++i) {
        if (misses[i] <= kMaxMissOverBest * leastMiss)
            copies.push_back(i);
        else if (misses[i] < kMissOfNoCopy * leastMiss)
            return all;
    }
    return copies;
}

std::vector<Pose> LookAlikes::posesAround(const Pose& fitting) const
{
    std::vector<Pose> poses{fitting};
    for (const Pose& move : m_moves)
        poses.push_back(fitting.moved(move));
    return poses;
}

LookAlikes::Choice LookAlikes::choose(const Sight& sight, const Pyramid& picture,
                                      const std::vector<Pose>& poses, double maxStraying) const
{
    std::vector<double> strayings;
    std::vector<double> misses;
    Choice choice;
    double chosenStraying = 0;
    double bestLikeness = -1;
    for (const Pose& pose : poses) {
        const cv::Mat1f seen = sight.view.look(picture, pose);
        strayings.push_back(straying(sight, seen));
        const double likeness = seen.dot(sight.detail);
        misses.push_back(missOf(likeness));
        if (likeness > bestLikeness && strayings.back() <= maxStraying) {
            choice.pose = pose;
            chosenStraying = strayings.back();
            bestLikeness = likeness;
        }
    }
    const double leastStraying = *std::min_element(strayings.begin(), strayings.end());
    const double leastMiss = *std::min_element(misses.begin(), misses.end());
    for (size_t i = 0; i < poses.size(); ++i) {
        if (strayings[i] >= leastStraying + kClearMargin || misses[i] > kMaxMissOverBest * leastMiss)
            choice.ruledOut.push_back(poses[i]);
    }
    if (!choice.pose)
        return choice;

    for (size_t i = 0; i < poses.size(); ++i) {
        if (areToldApart(sight, poses[i].angle - choice.pose->angle))
            choice.margin = std::min(choice.margin, strayings[i] - chosenStraying);
    }
    choice.isClear = choice.margin >= kClearMargin;
    return choice;
}

double LookAlikes::straying(const Sight& sight, const cv::Mat1f& seen)
{
    const cv::Mat1f missing = sight.detail - seen;
    double largest = 0;
    for (const cv::Mat1f& marks : sight.marks) {
        if (!marks.empty())
            largest = std::max(largest, marks.dot(missing) / marks.dot(marks));
    }
    return largest;
}

bool LookAlikes::areToldApart(const Sight& sight, double turn) const
{
    if (sizeOfTurn(turn) < kSameAngle)
        return false;
    for (size_t i = 0; i < m_moves.size(); ++i) {
        if (sizeOfTurn(m_moves[i].angle - turn) < kSameAngle)
            return !sight.marks[i].empty();
    }
    return std::any_of(sight.marks.begin(), sight.marks.end(),
                       [](const cv::Mat1f& marks) { return !marks.empty(); });
}
