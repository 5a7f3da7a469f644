// Pattern bets: red and black splits, the snakes, the prison bets, the magic
// ring and the hot and cold numbers of the recorded results. The snake and
// the magic ring may wait for the player's next touch.
#include <memory>
#include <vector>

#include "TApplication.h"
#include "terminal/round/TBets.h"
#include "TDBManager.h"
#include "TRNGManager.h"
#include "TRouletteBaseDBSrv.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/round/TBoardView.h"

using namespace tavik_sdl2;

using Cell = TRouletteClient::TGridCell;

namespace {

const Cell kRedSplit[] = {{7, 1}, {13, 1}, {13, 5}, {19, 1}};
const Cell kBlackSplit[] = {{7, 3}, {9, 5}, {13, 3}, {19, 3}, {21, 5}};
const int kRedSnake[] = {1, 5, 9, 12, 14, 16, 19, 23, 27, 30, 32, 34};
const int kBlackSnake[] = {2, 6, 8, 10, 13, 17, 20, 24, 26, 28, 31, 35};
const int kPrison[] = {1, 2, 3, 7, 8, 9, 13, 14, 15, 19, 20, 21, 25, 26, 27, 31, 32, 33};

constexpr Cell kRedField{15, 7};
constexpr Cell kBlackField{11, 7};

// Rounds the hot and cold numbers are counted over.
constexpr int kHotColdRounds = 200;

} // namespace

int TRouletteClient::RedSplit()
{
    return RunFixedSet([this] { return PlaceChips(kRedSplit); });
}

int TRouletteClient::BlackSplit()
{
    return RunFixedSet([this] { return PlaceChips(kBlackSplit); });
}

int TRouletteClient::RedSnake()
{
    return RunFixedSet([this] { return PlaceNumbers(kRedSnake); });
}

int TRouletteClient::BlackSnake()
{
    return RunFixedSet([this] { return PlaceNumbers(kBlackSnake); });
}

int TRouletteClient::PrisonBets()
{
    return RunFixedSet([this] { return PlaceNumbers(kPrison); });
}

int TRouletteClient::Snake()
{
    const int open = OpenGroupCommand();
    if (open != 0)
        return open;
    const bool dz = doubleZero != 0;
    if (!mFunctionSnakePending) {
        SetCurrentBet(-1, -1);
        return ArmPendingCommand(mFunctionSnakePending, [dz](TBoardView* b) { b->OnSnakePending(dz); });
    }
    OnFunctionPendingClear();
    if (CurrBetX == kRedField.x && CurrBetY == kRedField.y)
        return RedSnake();
    if (CurrBetX == kBlackField.x && CurrBetY == kBlackField.y)
        return BlackSnake();
    return RefusePendingCell();
}

int TRouletteClient::Snake(int x, int y)
{
    SetCurrentBet(x, y);
    return Snake();
}

int TRouletteClient::MagicRing()
{
    if (!AreBetsAllowed()) {
        Raise("ClientBetsDeniedNoneGiven");
        return -1;
    }
    const bool plain = Bets && CurrBetX >= 0 && CurrBetY >= 0 && Bets->getBetType(CurrBetX, CurrBetY) == BET_PLAIN;
    if (!plain) {
        if (mFunctionMagicRingPending)
            return RefusePendingCell();
        const bool dz = doubleZero != 0;
        return ArmPendingCommand(mFunctionMagicRingPending, [dz](TBoardView* b) { b->OnMagicRingPending(dz); });
    }
    OnFunctionPendingClear();
    const int n = TBets::GetNumberFromXY(CurrBetX, CurrBetY);
    if (n == 0 || n == 37)
        return MaxBet(true);
    MaxBet(true);
    // The outside chances that hold the number.
    const Cell outside[] = {
        TBets::numToColor(n) == 1 ? kRedField : kBlackField,
        n % 2 != 0 ? Cell{19, 7} : Cell{7, 7},
        n <= 18 ? Cell{3, 7} : Cell{23, 7},
        n <= 12 ? Cell{5, 8} : (n <= 24 ? Cell{13, 8} : Cell{21, 8}),
        n % 3 == 0 ? Cell{25, 1} : (n % 3 == 2 ? Cell{25, 3} : Cell{25, 5}),
    };
    return CloseGroupCommand(PlaceChips(outside));
}

int TRouletteClient::MagicRing(int x, int y)
{
    SetCurrentBet(x, y);
    return MagicRing();
}

std::string TRouletteClient::CurrentSourceID() const
{
    RNGDataPtr current = TRNGManager::GetCurrent();
    return current ? current->Instance.ID : std::string();
}

int TRouletteClient::HotNumbers(int NumbersCount)
{
    return HotColdBets(NumbersCount, true);
}

int TRouletteClient::ColdNumbers(int NumbersCount)
{
    return HotColdBets(NumbersCount, false);
}

int TRouletteClient::HotColdBets(int NumbersCount, bool hot)
{
    if (!pDBMngr || !pApplication)
        return -4;
    const std::string source = CurrentSourceID();
    // The history is read on the database thread and the chips are placed
    // on the logic thread once the answer is there: a slow disk never holds
    // the screen. Bets are checked when the chips go down, not before.
    auto numbers = std::make_shared<std::vector<int>>();
    auto read = std::make_shared<int>(-4);
    pDBMngr->ExecuteReadAsync(
        [source, numbers, read](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            auto* roulette = dynamic_cast<TRouletteBaseDBSrv*>(srv);
            if (roulette)
                *read = roulette->LoadHotCold(kHotColdRounds, source, *numbers);
        },
        [this, numbers, read, NumbersCount, hot](bool ran) {
            const int result = ran ? *read : -4;
            pApplication->Defer([this, numbers, result, NumbersCount, hot]() {
                PlaceHotCold(*numbers, result, NumbersCount, hot);
            });
        });
    return 0;
}

int TRouletteClient::PlaceHotCold(const std::vector<int>& numbers, int read, int NumbersCount, bool hot)
{
    // A failed read says nothing about the history: no chip is placed on a
    // list that may be partial or old.
    if (read != 0) {
        LogLine(2, "Hot/cold numbers: the win-number history could not be read (%d).", read);
        return -4;
    }
    {
        ScopedLock lock(HotColdNumbers);
        HotColdNumbers->assign(numbers.begin(), numbers.end());
    }
    const int open = OpenGroupCommand();
    if (open != 0)
        return open;
    SetCurrentBet(-1, -1);
    int combined = 0;
    int placed = 0;
    // The list runs from the least to the most frequent number.
    auto place = [&](int number) {
        if (placed++ < NumbersCount)
            combined |= PlaceNumbers(&number, 1);
    };
    if (hot)
        for (auto it = numbers.rbegin(); it != numbers.rend(); ++it)
            place(*it);
    else
        for (int number : numbers)
            place(number);
    return CloseGroupCommand(combined);
}
