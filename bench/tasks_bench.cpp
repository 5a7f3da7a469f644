// One timed-task pass over N registered tasks, with every task due and with
// none due.
#include <benchmark/benchmark.h>

#include <memory>

#include "TTaskMan.h"
#include "Ticks.h"

using namespace tavik_sdl2;

namespace {

struct Counter {
    long calls = 0;
    void Poll() { ++calls; }
};

// The hand-driven clock costs a lock per reading; the SDL clock is what the
// station runs on.
void RunPasses(benchmark::State& state, uint32_t interval, bool manualClock)
{
    std::unique_ptr<ManualTicks> clock(manualClock ? new ManualTicks(1000) : nullptr);
    TTaskMan manager;
    Counter counter;
    const int tasks = static_cast<int>(state.range(0));
    for (int i = 0; i < tasks; ++i)
        manager.AddTimedTask(new TtthMember<Counter, void>(&counter, &Counter::Poll, interval,
                                                           TTimedTaskHandler::ENDLESS, "Counter::Poll"),
                             TASK_NORMAL);
    manager.ProcessTasks(TASK_NORMAL); // takes the pending tasks over

    for (auto _ : state) {
        if (clock)
            clock->Advance(1);
        manager.ProcessTasks(TASK_NORMAL);
    }
    state.SetItemsProcessed(state.iterations() * tasks);
    state.counters["runs_per_pass"] = static_cast<double>(counter.calls) / static_cast<double>(state.iterations());
}

void BM_TaskPassAllDue(benchmark::State& state)
{
    RunPasses(state, 0, true);
}

void BM_TaskPassNoneDue(benchmark::State& state)
{
    RunPasses(state, 1000000, true);
}

void BM_TaskPassNoneDueSdlClock(benchmark::State& state)
{
    RunPasses(state, 1000000, false);
}

BENCHMARK(BM_TaskPassAllDue)->RangeMultiplier(10)->Range(1, 10000);
BENCHMARK(BM_TaskPassNoneDue)->RangeMultiplier(10)->Range(1, 10000);
BENCHMARK(BM_TaskPassNoneDueSdlClock)->RangeMultiplier(10)->Range(1, 10000);

} // namespace
