#pragma once
// Two sides of a comparison run interleaved in one loop: each iteration runs
// side A and side B once, in turn first, so both meet the same database
// (grown by the same rows), the same peer and the same moment of a shared
// machine. Reported per side: wall microseconds and the CPU of the whole
// process (every thread: the database thread, link threads), and B's time
// over A's, each under the side's name when it has one (A and B if not):
// "<B>_over_<A>" is the ratio the comparison is about, the median of the
// ratios of each iteration's pair, so that a stall of a loaded machine
// (which falls on one side of one pair) moves it little;
// "<B>_over_<A>_of_sums" divides the sums, as earlier figures did.
#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <vector>

namespace bench {

struct Side {
    std::function<void()> run;
    const char* name = nullptr;
    double wallUs = 0, cpuUs = 0;
};

inline double ProcessCpuUs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

// Runs the side once; its wall microseconds.
inline double Measure(Side& side)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ProcessCpuUs();
    side.run();
    side.cpuUs += ProcessCpuUs() - cpu;
    const double wall = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    side.wallUs += wall;
    return wall;
}

inline double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    const size_t half = values.size() / 2;
    std::nth_element(values.begin(), values.begin() + half, values.end());
    const double upper = values[half];
    if (values.size() % 2 != 0)
        return upper;
    return (*std::max_element(values.begin(), values.begin() + half) + upper) / 2;
}

inline void RunInterleaved(benchmark::State& state, Side& a, Side& b)
{
    bool aFirst = true;
    std::vector<double> ratios;
    for (auto _ : state) {
        const double first = Measure(aFirst ? a : b);
        const double second = Measure(aFirst ? b : a);
        const double wallA = aFirst ? first : second, wallB = aFirst ? second : first;
        if (wallA > 0)
            ratios.push_back(wallB / wallA);
        aFirst = !aFirst;
    }
    const double n = static_cast<double>(state.iterations());
    const std::string nameA = a.name ? a.name : "A", nameB = b.name ? b.name : "B";
    state.counters[nameA + "_us"] = a.wallUs / n;
    state.counters[nameB + "_us"] = b.wallUs / n;
    state.counters[nameA + "_cpu_us"] = a.cpuUs / n;
    state.counters[nameB + "_cpu_us"] = b.cpuUs / n;
    state.counters[nameB + "_over_" + nameA] = Median(ratios);
    state.counters[nameB + "_over_" + nameA + "_of_sums"] = a.wallUs > 0 ? b.wallUs / a.wallUs : 0;
}

} // namespace bench
