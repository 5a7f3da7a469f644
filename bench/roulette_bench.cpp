// The bet book's win calculation: settling a board with every cell of the
// grid staked for one win number, and the 38 possible wins sent to the master
// when bets close (the goal: the 38 values in under 100 us).
#include <benchmark/benchmark.h>

#include "terminal/round/TBets.h"

namespace {

// A bet book on a stake without limits, every bettable cell holding a chip.
struct FullBoard {
    explicit FullBoard(bool doubleZero)
    {
        bets.doubleZero = doubleZero ? 1 : 0;
        bets.Stakes[0] = new TBetStake(-1, doubleZero, TRouletteStake());
        bets.pStake = bets.Stakes[0];
        bets.DisableBetLimits();
        for (int x = 0; x < TBets::GRID_WIDTH; ++x)
            for (int y = 0; y < TBets::GRID_HEIGHT; ++y)
                if (bets.checkBet(x, y) == 0)
                    bets.GetBetField(x, y)->betCredit = 1 + (x + y) % 7;
    }
    TBets bets;
};

void BM_SettleFullBoard(benchmark::State& state)
{
    const bool doubleZero = state.range(0) != 0;
    FullBoard board(doubleZero);
    // Every number of the wheel in turn, 00 (37) included on a double-zero wheel.
    const int numbers = doubleZero ? 38 : 37;
    int number = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(board.bets.Calculate(number));
        number = (number + 1) % numbers;
    }
}
BENCHMARK(BM_SettleFullBoard)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_PossibleWins38(benchmark::State& state)
{
    FullBoard board(state.range(0) != 0);
    for (auto _ : state)
        for (int n = 0; n <= 37; ++n)
            benchmark::DoNotOptimize(board.bets.CalculatePossibleWinCredits(n));
}
BENCHMARK(BM_PossibleWins38)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_TableMaxWin(benchmark::State& state)
{
    FullBoard board(state.range(0) != 0);
    for (auto _ : state)
        benchmark::DoNotOptimize(board.bets.CalculateTableMaxWinCredits());
}
BENCHMARK(BM_TableMaxWin)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

} // namespace
