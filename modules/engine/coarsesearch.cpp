#include "coarsesearch.h"

#include "disc.h"

#include <opencv2/core.hpp>
#include <opencv2/core/hal/intrin.hpp>

#include <algorithm>

namespace {

constexpr int kAngles = 45;
constexpr int kOverhang = 3;      // pixels of the top level
constexpr double kFixedOne = 512; // a sum over the largest disc stays far below 2^31
constexpr int kLanes = 8;
constexpr int kBlock = 2 * kLanes;

double angleAt(int index)
{
    return 2 * CV_PI * index / kAngles;
}

/// Half of a search is spent here. The length is a multiple of kBlock.
int dotProduct(const short* a, const short* b, int length)
{
    cv::v_int32x4 even = cv::v_setzero_s32();
    cv::v_int32x4 odd = cv::v_setzero_s32();
    for (int i = 0; i < length; i += kBlock) {
        even = cv::v_dotprod(cv::v_load(a + i), cv::v_load(b + i), even);
        odd = cv::v_dotprod(cv::v_load(a + i + kLanes), cv::v_load(b + i + kLanes), odd);
    }
    return cv::v_reduce_sum(even) + cv::v_reduce_sum(odd);
}

/// Copies the shape's greys around the centre into the patch; returns what turns its dot products into
/// scores.
double cutPatch(const cv::Mat1b& picture, cv::Point centre, const std::vector<cv::Point>& shape, short* patch)
{
    const uchar* origin = &picture(centre);
    const auto stride = static_cast<ptrdiff_t>(picture.step);
    int sum = 0;
    int squares = 0;
    for (const cv::Point& pixel : shape) {
        const short grey = origin[pixel.y * stride + pixel.x];
        *patch++ = grey;
        sum += grey;
        squares += grey * grey;
    }
    // A patch that varies by less than a grey level shows nothing but rounding.
    const auto count = static_cast<double>(shape.size());
    const double variance = std::max((squares - static_cast<double>(sum) * sum / count) / count, 1.0);
    return 1 / (kFixedOne * count * std::sqrt(variance));
}

/// Rounds so that the errors do not add up: a sum of zero stays zero, and so blind to a patch's brightness.
void toFixedPoint(const cv::Mat1f& values, short* fixed)
{
    double carry = 0;
    for (const float value : values) {
        carry += value * kFixedOne;
        *fixed = cv::saturate_cast<short>(carry);
        carry -= *fixed++;
    }
}

} // namespace

CoarseSearch::CoarseSearch(const Pyramid& taught)
    : m_level(taught.topLevel())
{
    const double radius = taught.radius() / Pyramid::pixelSize(m_level) - 1;
    m_reach = cvFloor(radius);
    Offsets offsets;
    for (int y = -m_reach; y <= m_reach; ++y) {
        for (int x = -m_reach; x <= m_reach; ++x) {
            if (x * x + y * y > radius * radius)
                continue;
            m_shape.emplace_back(x, y);
            offsets.push_back(cv::Point2f(m_shape.back()) * Pyramid::pixelSize(m_level));
        }
    }

    m_turned = cv::Mat1s::zeros(kAngles, static_cast<int>(cv::alignSize(m_shape.size(), kBlock)));
    for (int i = 0; i < kAngles; ++i)
        toFixedPoint(standardised(taught.sample(m_level, {taught.centre(), -angleAt(i)}, offsets)),
                     m_turned[i]);
}

std::vector<Candidate> CoarseSearch::bestPlaces(const Pyramid& picture) const
{
    cv::Mat1b padded;
    cv::copyMakeBorder(picture[m_level], padded, kOverhang, kOverhang, kOverhang, kOverhang,
                       cv::BORDER_REPLICATE | cv::BORDER_ISOLATED);

    std::vector<Candidate> best(kAngles);
    std::vector<short> patch(m_turned.cols);
    for (int y = m_reach; y < padded.rows - m_reach; ++y) {
        for (int x = m_reach; x < padded.cols - m_reach; ++x) {
            const double toScore = cutPatch(padded, {x, y}, m_shape, patch.data());
            const cv::Point2d centre =
                cv::Point2d(x - kOverhang, y - kOverhang) * Pyramid::pixelSize(m_level);
            for (int i = 0; i < kAngles; ++i) {
                const double score = toScore * dotProduct(patch.data(), m_turned[i], m_turned.cols);
                if (score > best[i].score)
                    best[i] = {{centre, angleAt(i)}, score};
            }
        }
    }
    return best;
}

std::vector<Candidate> CoarseSearch::anglePeaks(const Pyramid& picture) const
{
    const std::vector<Candidate> places = bestPlaces(picture);
    std::vector<Candidate> peaks;
    for (int i = 0; i < kAngles; ++i) {
        const double before = places[(i + kAngles - 1) % kAngles].score;
        const double after = places[(i + 1) % kAngles].score;
        if (places[i].score >= std::max(before, after))
            peaks.push_back(places[i]);
    }
    return peaks;
}
