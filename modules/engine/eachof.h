#pragma once

#include <opencv2/core/utility.hpp>

#include <cstddef>
#include <optional>
#include <utility>
#include <vector>

/// What the function gives for each index below the count, worked out side by side: teaching a template
/// repeats the same work for each of its levels and look-alikes, which a model's first trigger waits for.
template <typename Function>
auto eachOf(size_t count, const Function& function)
{
    using Result = decltype(function(size_t{}));
    std::vector<std::optional<Result>> worked(count); // a result need not have an empty state
    cv::parallel_for_(cv::Range(0, static_cast<int>(count)), [&](const cv::Range& range) {
        for (int i = range.start; i < range.end; ++i)
            worked[i].emplace(function(static_cast<size_t>(i)));
    });
    std::vector<Result> results;
    results.reserve(count);
    for (std::optional<Result>& result : worked)
        results.push_back(std::move(*result));
    return results;
}
