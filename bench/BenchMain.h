#pragma once
// A benchmark program whose fixture lives for the whole run (a station with
// its database thread) ends it after the last benchmark: an attachment left
// open holds the database client's shutdown at exit for ever.
#include <benchmark/benchmark.h>

#include <functional>

namespace bench {

inline int RunThenEnd(int argc, char** argv, const std::function<void()>& end)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    end();
    return 0;
}

} // namespace bench
