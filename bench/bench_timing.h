// Timing for the benchmark programs that time whole steps themselves.
#ifndef NETQUILL_BENCH_TIMING_H
#define NETQUILL_BENCH_TIMING_H

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// Ms_Since is the time since start, in milliseconds.
inline double Ms_Since(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Median is the middle one of values (the upper one of an even count).
inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Median_Ms runs step 5 times (after prepare, untimed) and gives the median.
inline double Median_Ms(const std::function<void()>& prepare, const std::function<void()>& step)
{
    std::vector<double> ms;
    for (int run = 0; run < 5; ++run) {
        prepare();
        const auto start = std::chrono::steady_clock::now();
        step();
        ms.push_back(Ms_Since(start));
    }
    return Median(ms);
}

#endif
