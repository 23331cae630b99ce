/*
 * Keeps measured values in the order taken and derives nearest-rank percentiles from a sorted
 * copy.
 */
#include "samples.h"

#include <algorithm>
#include <cmath>

void Samples::add(std::chrono::steady_clock::duration duration)
{
    add(inMilliseconds(duration));
}

double Samples::percentile(double percent) const
{
    if (m_values.empty())
        return 0;
    std::vector<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    const auto rank = static_cast<size_t>(std::ceil(percent / 100 * static_cast<double>(sorted.size())));
    // With 4 values, 50 percent gives rank 2, the second smallest; the clamp lifts rank 0, from 0
    // percent, to 1.
    return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double inMilliseconds(std::chrono::steady_clock::duration duration)
{
    return std::chrono::duration<double, std::milli>(duration).count();
}
