// Neighbour bets: a number with the numbers beside it on the wheel, widened
// press by press, in one press of a fixed width, without the centre, or as
// the wide bet of a single touch (covered with racetrack splits).
#include "terminal/round/TBets.h"
#include "terminal/round/TRouletteClient.h"
#include "TTimedTaskHandler.h"

using namespace tavik_sdl2;

namespace {

// The racetrack split that covers the number and the one after it on the
// wheel; false when the number is not on this wheel.
bool TrackSplitOf(int number, bool doubleZero, int& x, int& y)
{
    const int* wheel = betgrid::WheelFromZero(doubleZero);
    const int pockets = betgrid::PocketCount(doubleZero);
    for (int k = 0; k < pockets; ++k)
        if (wheel[k] == number) {
            x = betgrid::TrackCellX(k);
            y = betgrid::TrackCellY(k);
            return true;
        }
    // On false, x and y keep whatever the caller had in them, so the result has to be tested
    // before the cell is used.
    return false;
}

} // namespace

// Gives the wheel index of the selected number, not the number itself, so that callers can step
// along the wheel by adding or subtracting a width. It is -1 without a table, without a selected
// cell, or when the cell is not a single number.
int TRouletteClient::LateralCentre() const
{
    if (!Bets || CurrBetX < 0 || CurrBetY < 0 || Bets->getBetType(CurrBetX, CurrBetY) != BET_PLAIN)
        return -1;
    return Bets->FindNumberIndex(CurrBetX, CurrBetY);
}

// Mode picks the shape of the bet and width, capped at 10, its reach to each side. A refused group
// command or a missing centre returns before anything pending is cleared, so nothing has changed
// by then.
int TRouletteClient::Lateral(int width, int Mode)
{
    const int open = OpenGroupCommand(nullptr);
    if (open != 0)
        return open;
    if (LateralCentre() < 0)
        return RefusePendingCell();
    OnFunctionPendingClear();
    Sound("bet_place_group.wav");

    int w = width > 10 ? 10 : width;
    const int chip = BettingChipValue;
    switch (Mode) {
    case 2:
        if (pLateralTimer) {
            pLateralTimer->SetInterval(20000);
            pLateralTimer->Enable();
        }
        // The centre is left out while mLateralWidth is still 1, the first press after a reset;
        // later presses include it.
        for (int j = w; j >= (mLateralWidth == 1 ? 1 : 0); --j)
            _Lateral(j, chip);
        ++mLateralWidth;
        return 0;
    case 4:
        if (pLateralTimer) {
            pLateralTimer->SetInterval(900);
            pLateralTimer->Enable();
        }
        // With width 3, three presses place rings 1, 2 and 3 and leave mLateralWidth at 4. The
        // fourth finds 3 < 4 and adds a chip to rings 3 to 0 without widening further.
        if (w > 0 && w < mLateralWidth) {
            for (int j = mLateralWidth - 1; j >= 0; --j)
                _Lateral(j, chip);
            return 0;
        }
        if (GetBet(CurrBetX, CurrBetY) <= 0)
            _AddBet(CurrBetX, CurrBetY, chip);
        {
            const int n = mLateralWidth;
            mLateralWidth = n + 1;
            return _Lateral(n, chip);
        }
    case 5:
        // Each split covers two pockets, hence the step of 2. Width 5 places splits for distances
        // 5-4 and 3-2 on both sides, then single chips at distance 1 and on the centre: 11
        // numbers.
        while (w > 1) {
            _LateralCavalTrack(w, chip);
            w -= 2;
        }
        if (w == 1) {
            _Lateral(1, chip);
            w = 0;
        }
        _Lateral(w, chip);
        return 0;
    case 6:
        for (int j = w; j >= 1; --j)
            _Lateral(j, chip);
        return 0;
    default:
        return 0;
    }
}

// Bets on the two numbers exactly width pockets from the centre, not on those between, so callers
// loop over the widths. The second placement's result replaces the first.
int TRouletteClient::_Lateral(int width, int ChipValue)
{
    if (CurrBetX != -1 && CurrBetY != -1 && Bets->getBetType(CurrBetX, CurrBetY) != BET_PLAIN) {
        Raise("ClientWrongBetTypeNoneGiven", PackedCurrentCell());
        return -1;
    }
    const int i = LateralCentre();
    if (i < 0)
        return 0;
    int res = 0;
    int x = -1, y = -1;
    if (Bets->GetNumberXY(Bets->GetNumberByIndex(i - width), x, y) == 0 && Bets->getBetType(x, y) == BET_PLAIN)
        res = _AddBet(x, y, ChipValue);
    // At width 0 both sides are the centre itself; going on would place a second chip on it.
    if (width == 0)
        return res;
    if (Bets->GetNumberXY(Bets->GetNumberByIndex(i + width), x, y) == 0 && Bets->getBetType(x, y) == BET_PLAIN)
        res = _AddBet(x, y, ChipValue);
    return width > 17 ? 1 : res;
}

int TRouletteClient::_LateralCavalTrack(int width, int ChipValue)
{
    if (CurrBetX != -1 && CurrBetY != -1 && Bets->getBetType(CurrBetX, CurrBetY) != BET_PLAIN) {
        Raise("ClientWrongBetTypeNoneGiven", PackedCurrentCell());
        return -1;
    }
    const int i = LateralCentre();
    if (i < 0)
        return -1;
    int res = 0;
    int x = -1, y = -1;
    const int before = Bets->GetNumberByIndex(i - width);
    if (before < 0)
        return -1;
    if (TrackSplitOf(before, doubleZero != 0, x, y) && Bets->getBetType(x, y) == BET_CAVAL)
        res = _AddBet(x, y, ChipValue);
    if (width == 0)
        return res;
    // A track split starts at its number and covers the next pocket, so the far side starts one
    // pocket earlier. With centre index 10 and width 3, the splits cover 7-8 and 12-13.
    const int after = Bets->GetNumberByIndex(i + width - 1);
    if (after < 0)
        return -1;
    if (TrackSplitOf(after, doubleZero != 0, x, y) && Bets->getBetType(x, y) == BET_CAVAL)
        res = _AddBet(x, y, ChipValue);
    return width > 17 ? 1 : res;
}

int TRouletteClient::_LateralClear(int width)
{
    if (CurrBetX != -1 && CurrBetY != -1 && Bets->getBetType(CurrBetX, CurrBetY) != BET_PLAIN) {
        Raise("ClientWrongBetTypeNoneGiven", PackedCurrentCell());
        return -1;
    }
    return _LateralClearAround(LateralCentre(), width);
}

// Takes the centre as a wheel index, so it does not depend on the cell selected now.
int TRouletteClient::_LateralClearAround(int centre, int width)
{
    // Without a centre number there is nothing to clear around: the other
    // bets stay (the clear button then clears the table when allowed).
    if (centre < 0)
        return 0;
    int res = 0;
    int x = -1, y = -1;
    const int before = Bets->GetNumberByIndex(centre - width);
    if (before < 0)
        return -1;
    if (TrackSplitOf(before, doubleZero != 0, x, y))
        res = _ClrBet(x, y);
    if (width == 0)
        return res;
    const int after = Bets->GetNumberByIndex(centre + width);
    if (after < 0)
        return -1;
    if (TrackSplitOf(after, doubleZero != 0, x, y))
        res = _ClrBet(x, y);
    return width > 17 ? 1 : res;
}

// Ends a run of widening presses: the timer is stopped until a press enables it again, and the
// next press starts from width 1.
int TRouletteClient::OnLateralWidthReset(TTimedTaskHandler* task, void* /*user*/)
{
    if (task)
        task->Disable();
    else if (pLateralTimer)
        pLateralTimer->Disable();
    mLateralWidth = 1;
    return 0;
}
