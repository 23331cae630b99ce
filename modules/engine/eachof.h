#pragma once

#include <opencv2/core/utility.hpp>

#include <cstddef>
#include <vector>

/// What the function gives for each index below the count, worked out side by side: teaching a template
/// repeats the same work for each of its look-alikes, and the first trigger of a model waits for it.
template <typename Function>
auto eachOf(size_t count, const Function& function)
{
    std::vector<decltype(function(size_t{}))> results(count);
    cv::parallel_for_(cv::Range(0, static_cast<int>(count)), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i)
            results[i] = function(static_cast<size_t>(i));
    });
    return results;
}
