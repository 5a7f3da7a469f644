#pragma once
// Two sides of a comparison run interleaved in one loop: each iteration runs
// side A and side B once, in turn first, so both meet the same database
// (grown by the same rows), the same peer and the same moment of a shared
// machine. Reported per side: wall microseconds and the CPU of the whole
// process (every thread: the database thread, link threads), and B's time
// over A's.
#include <benchmark/benchmark.h>

#include <time.h>

#include <chrono>
#include <functional>

namespace bench {

struct Side {
    std::function<void()> run;
    double wallUs = 0, cpuUs = 0;
};

inline double ProcessCpuUs()
{
    timespec t;
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e6 + t.tv_nsec / 1e3;
}

inline void Measure(Side& side)
{
    const auto start = std::chrono::steady_clock::now();
    const double cpu = ProcessCpuUs();
    side.run();
    side.cpuUs += ProcessCpuUs() - cpu;
    side.wallUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
}

inline void RunInterleaved(benchmark::State& state, Side& a, Side& b)
{
    bool aFirst = true;
    for (auto _ : state) {
        Measure(aFirst ? a : b);
        Measure(aFirst ? b : a);
        aFirst = !aFirst;
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["A_us"] = a.wallUs / n;
    state.counters["B_us"] = b.wallUs / n;
    state.counters["A_cpu_us"] = a.cpuUs / n;
    state.counters["B_cpu_us"] = b.cpuUs / n;
    state.counters["B_over_A"] = a.wallUs > 0 ? b.wallUs / a.wallUs : 0;
}

} // namespace bench
