#pragma once

#include <chrono>
#include <vector>

/// Measured values of one figure, in the order taken.
class Samples
{
public:
    void add(double value) { m_values.push_back(value); }
    void add(std::chrono::steady_clock::duration duration);

    int count() const { return static_cast<int>(m_values.size()); }
    double median() const { return percentile(50); }
    /// By the nearest rank; 0 without values.
    double percentile(double percent) const;

private:
    std::vector<double> m_values;
};

/// The milliseconds of a duration.
double inMilliseconds(std::chrono::steady_clock::duration duration);
