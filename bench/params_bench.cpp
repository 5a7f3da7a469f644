// A parameter read through the manager: GetParam of a cached parameter, the
// read every module makes on the logic thread, often each turn.
#include <benchmark/benchmark.h>

#include <string>

#include "TParamMan.h"

namespace {

void BM_GetCachedParam(benchmark::State& state)
{
    tavik_sdl2::TParamMan manager;
    manager.UpdateClientID("T_1", "");
    const int cached = static_cast<int>(state.range(0));
    for (int i = 0; i < cached; ++i)
        manager.SetParam("PARAM_" + std::to_string(i), i, PARAM_CACHE);
    const std::string name = "PARAM_" + std::to_string(cached / 2);

    for (auto _ : state) {
        tavik_sdl2::TAppParam* p = manager.GetParam(name, tavik_sdl2::PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(BM_GetCachedParam)->Arg(50)->Arg(500)->Arg(2000);

} // namespace
