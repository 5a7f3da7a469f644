// Cost of a log line for the writing thread (stamp, tag, queue) and for the
// logic thread's poll that writes the queued lines to the dated file.
#include "TLogManager.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace {

std::string BenchLogName()
{
    const char* tmp = std::getenv("STATION_TEST_TMP");
    std::filesystem::path dir = std::filesystem::path(tmp ? tmp : "/tmp") / "log_bench";
    std::filesystem::create_directories(dir);
    return (dir / "bench.log").string();
}

tavik_sdl2::TLogManager& SharedLog()
{
    static std::unique_ptr<tavik_sdl2::TLogManager> log = [] {
        auto manager = std::make_unique<tavik_sdl2::TLogManager>();
        manager->Init(BenchLogName(), nullptr, nullptr, false);
        return manager;
    }();
    return *log;
}

const char* const TYPICAL_TEXT = "MoneyAcceptor: bill stacked, channel %d, value %d cents";

// One formatted line queued by a caller thread.
void BM_WriteLogQueue(benchmark::State& state)
{
    tavik_sdl2::TLogManager& log = SharedLog();
    int i = 0;
    for (auto _ : state) {
        log.WriteLog(0x603, 0, TYPICAL_TEXT, i & 15, 500);
        if ((++i & 4095) == 0 && state.thread_index() == 0) {
            state.PauseTiming();
            log.Poll(); // keep the queue from growing without bound
            state.ResumeTiming();
        }
    }
    if (state.thread_index() == 0)
        log.Poll();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_WriteLogQueue);
BENCHMARK(BM_WriteLogQueue)->Threads(4)->UseRealTime();

// The poll's share per line: take the batch, write, hand to the hook.
void BM_PollWritesToFile(benchmark::State& state)
{
    tavik_sdl2::TLogManager& log = SharedLog();
    const int batch = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        for (int i = 0; i < batch; ++i)
            log.WriteLog(0x603, 0, TYPICAL_TEXT, i & 15, 500);
        state.ResumeTiming();
        log.Poll();
    }
    state.SetItemsProcessed(state.iterations() * batch);
}
BENCHMARK(BM_PollWritesToFile)->Arg(1)->Arg(100)->Arg(1000);

} // namespace
