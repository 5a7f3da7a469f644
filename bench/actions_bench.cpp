// Dispatch of one raised action to N handlers through a logic turn: raise,
// sort into the queues, run the normal queue.
#include <benchmark/benchmark.h>

#include <string>

#include "TActionMan.h"

using namespace tavik_sdl2;

namespace {

struct Counter {
    long calls = 0;
    void OnAction() { ++calls; }
};

void BM_ActionDispatch(benchmark::State& state)
{
    TActionMan manager;
    Counter counter;
    const int handlers = static_cast<int>(state.range(0));
    for (int i = 0; i < handlers; ++i)
        manager.AddActionListener("SAEnterBetsOpen", new TahMember<Counter, void>(&counter, &Counter::OnAction,
                                                                               TActionHandler::ahtExecuteEndless),
                                  ACTION_NORMAL);
    // Neighbours in the registry that the scan has to pass by.
    for (int i = 0; i < 50; ++i)
        manager.AddActionListener("SAEnter" + std::to_string(i), new TahMember<Counter, void>(
                                      &counter, &Counter::OnAction, TActionHandler::ahtExecuteEndless),
                                  ACTION_NORMAL);

    for (auto _ : state) {
        manager.GenerateAction("SAEnterBetsOpen", nullptr, ACTION_ANY);
        manager.ProcessActions();
        manager.ExecuteActions(ACTION_NORMAL);
    }
    if (counter.calls != static_cast<long>(state.iterations()) * handlers)
        state.SkipWithError("handlers missed");
    state.SetItemsProcessed(state.iterations() * handlers);
}
BENCHMARK(BM_ActionDispatch)->RangeMultiplier(10)->Range(1, 10000);

} // namespace
