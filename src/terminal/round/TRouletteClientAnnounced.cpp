// Announced bets: the classic sectors of the wheel in their board and
// racetrack forms, the red and black bets of each side of the wheel and the
// finals. Each puts a fixed set of chips on the grid through _AddBet.
#include "TApplication.h"
#include "terminal/round/TBets.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/round/TBoardView.h"

using namespace tavik_sdl2;

using Cell = TRouletteClient::TGridCell;

namespace {

// ---- board forms, single zero
const Cell kBigSeries[] = {{1, 2}, {1, 2}, {19, 4}, {19, 4}, {5, 5}, {9, 1}, {13, 1}, {15, 5}, {23, 3}};
// Each entry is one chip on one grid cell, given as x and y, so the length of a list is the number
// of chips the bet costs: four here, five in kOrphans, six in kSerie58.
const Cell kZeroGame[] = {{18, 3}, {1, 1}, {9, 1}, {23, 3}};
const Cell kOrphans[] = {{2, 5}, {5, 1}, {11, 3}, {13, 3}, {23, 5}};
const Cell kSerie58[] = {{5, 3}, {8, 4}, {11, 5}, {16, 2}, {19, 1}, {23, 1}};

// ---- board forms, double zero, by style
const Cell kBigSeriesNaro[] = {{0, 1}, {2, 1},  {2, 5},  {6, 3},  {8, 1},  {8, 5}, {10, 1},
                               {10, 5}, {16, 1}, {18, 1}, {18, 5}, {20, 3}, {24, 1}};
const Cell kBigSeriesZelk[] = {{1, 1},  {2, 5},  {5, 3},  {9, 1},  {9, 5}, {14, 5},
                               {17, 1}, {17, 5}, {20, 3}, {24, 1}, {24, 5}};
const Cell kBigSeriesDz[] = {{1, 1}, {2, 5}, {6, 3}, {9, 1}, {9, 5}, {17, 1}, {18, 5}, {20, 3}, {24, 1}};
const Cell kZeroGameDz[] = {{0, 1}, {2, 5}, {9, 5}, {17, 1}, {24, 1}};
const Cell kOrphansNaro[] = {{4, 1},  {4, 3},  {12, 1}, {12, 3}, {14, 1}, {14, 3},
                             {14, 5}, {16, 5}, {22, 1}, {22, 3}, {22, 5}, {24, 5}};
const Cell kOrphansZelk[] = {{4, 1}, {6, 5}, {8, 3}, {13, 2}, {22, 4}};
const Cell kOrphansDz[] = {{4, 2}, {13, 2}, {15, 5}, {22, 2}, {23, 5}};
const Cell kSerie58Naro[] = {{0, 5},  {2, 3},  {4, 5},  {6, 1},  {6, 5},  {8, 3}, {10, 3},
                             {12, 5}, {16, 3}, {18, 3}, {20, 1}, {20, 5}, {24, 3}};
const Cell kSerie58Zelk[] = {{0, 5}, {2, 3}, {4, 5}, {6, 1}, {10, 3}, {12, 5}, {17, 3}, {21, 1}, {20, 5}, {24, 3}};
const Cell kSerie58Dz[] = {{0, 5}, {2, 3}, {5, 5}, {6, 1}, {9, 3}, {12, 5}, {17, 3}, {20, 1}, {20, 5}, {24, 3}};

// ---- racetrack forms with straight-ups (00 is 37)
const int kTrackBigSeries[] = {22, 18, 29, 7, 28, 12, 35, 3, 26, 0, 32, 15, 19, 4, 21, 2, 25};
// With kTrackOrphansDz and kTrackSerie58Dz this list covers the 38 pockets exactly once: 13 + 12 +
// 13. A number moved into one list has to leave the other, or it is staked by two sectors.
const int kTrackBigSeriesDz[] = {16, 4, 23, 35, 14, 2, 0, 28, 9, 26, 30, 11, 7};
// These seven numbers all stand in kTrackBigSeries as well, so playing both bets puts two chips on
// each of them.
const int kTrackZeroGame[] = {12, 35, 3, 26, 0, 32, 15};
// The single-zero sectors share no number either: 17 in the big series, 8 here and 12 in
// kTrackSerie58 make the 37 pockets.
const int kTrackOrphans[] = {9, 31, 14, 20, 1, 17, 34, 6};
const int kTrackOrphansDz[] = {33, 21, 6, 18, 31, 19, 20, 32, 17, 5, 22, 34};
const int kTrackSerie58[] = {33, 16, 24, 5, 10, 23, 8, 30, 11, 36, 13, 27};
const int kTrackSerie58Dz[] = {8, 12, 29, 25, 10, 27, 37, 1, 13, 36, 24, 3, 15};

// ---- racetrack forms with racetrack splits
const Cell kTrackBigSeriesSplits[] = {{2, 10}, {4, 10}, {6, 10}, {8, 10}, {10, 10}, {0, 9}, {2, 9}, {4, 9}, {6, 9}};
// These are grid cells that go straight to PlaceChips. The int tables above hold wheel numbers,
// which PlaceNumbers must first turn into cells.
const Cell kTrackBigSeriesSplitsDz[] = {{6, 10}, {8, 10}, {10, 10}, {0, 5}, {1, 9}, {3, 9}, {5, 9}};
const Cell kTrackZeroGameSplits[] = {{7, 10}, {9, 10}, {0, 3}, {1, 9}};
const Cell kTrackOrphansSplits[] = {{0, 10}, {10, 3}, {23, 9}, {8, 9}, {9, 9}};
const Cell kTrackOrphansSplitsDz[] = {{4, 10}, {2, 10}, {0, 10}, {7, 9}, {9, 9}, {11, 9}};
const Cell kTrackSerie58Splits[] = {{21, 9}, {19, 9}, {17, 9}, {15, 9}, {13, 9}, {11, 9}};
const Cell kTrackSerie58SplitsDz[] = {{13, 9}, {15, 9}, {17, 9}, {0, 1}, {20, 9}, {22, 9}, {24, 9}};

// ---- red and black on each side of the wheel
const int kRedLeft[] = {12, 7, 18, 9, 14, 1};
const int kRedLeftDz[] = {23, 16, 21, 18, 19, 12};
const int kBlackLeft[] = {28, 29, 22, 31, 20, 33};
const int kBlackLeftDz[] = {4, 33, 6, 31, 8, 29};
const int kRedRight[] = {21, 25, 34, 27, 36, 30};
const int kRedRightDz[] = {30, 7, 32, 5, 34, 3};
const int kBlackRight[] = {4, 2, 17, 6, 13, 11};
const int kBlackRightDz[] = {11, 20, 17, 22, 15, 24};

// Takes the count from the array type, so a table can gain or lose entries without a length to
// keep in step. The result only points at the array, which is fine for these tables because they
// live as long as the program.
template <size_t N>
TRouletteClient::TCellSet Set(const Cell (&cells)[N])
{
    return {cells, N};
}

} // namespace

// The flavour matters on a double-zero table only; with a single zero the last argument is used
// whatever the flavour. A flavour without lists of its own falls to otherStyles.
int TRouletteClient::PlaceBoardForm(TCellSet naro, TCellSet zelk, TCellSet otherStyles, TCellSet singleZero)
{
    const TCellSet& set = !doubleZero                       ? singleZero
                          : TerminalFlavour == NARO_FLAVOUR ? naro
                          : TerminalFlavour == ZELK_FLAVOUR ? zelk
                                                            : otherStyles;
    // A cell listed twice gets two chips, as each entry is a separate _AddBet call: the nine
    // entries of kBigSeries stake nine chips on seven cells.
    return PlaceChips(set.cells, set.count);
}

// Frame shared by the fixed sectors. The opening step takes its undo snapshot before place runs,
// so one snapshot covers the whole set rather than each chip.
int TRouletteClient::RunFixedSet(const std::function<int()>& place)
{
    const int open = OpenGroupCommand();
    // When betting is refused, place is not called, and the current cell stays as it was.
    if (open != 0)
        return open;
    // A sector has no single cell of its own, so the current cell is dropped before the chips go
    // down. Finali and MaxBet start from that cell and find none afterwards.
    SetCurrentBet(-1, -1);
    return CloseGroupCommand(place());
}

int TRouletteClient::BigSeries()
{
    return RunFixedSet([this] {
        return PlaceBoardForm(Set(kBigSeriesNaro), Set(kBigSeriesZelk), Set(kBigSeriesDz), Set(kBigSeries));
    });
}

int TRouletteClient::ZerroGame()
{
    // Double zero has one list of five chips for all flavours here, so the choice by style in
    // PlaceBoardForm is not needed.
    return RunFixedSet([this] { return doubleZero ? PlaceChips(kZeroGameDz) : PlaceChips(kZeroGame); });
}

int TRouletteClient::Orphans()
{
    return RunFixedSet([this] {
        return PlaceBoardForm(Set(kOrphansNaro), Set(kOrphansZelk), Set(kOrphansDz), Set(kOrphans));
    });
}

int TRouletteClient::Serie58()
{
    return RunFixedSet([this] {
        return PlaceBoardForm(Set(kSerie58Naro), Set(kSerie58Zelk), Set(kSerie58Dz), Set(kSerie58));
    });
}

int TRouletteClient::TrackBigSeries(bool AsChevalsBet)
{
    // The split form costs fewer chips than the straight-ups: 9 against 17 with a single zero, 7
    // against 13 with a double zero.
    return RunFixedSet([this, AsChevalsBet] {
        if (AsChevalsBet)
            return doubleZero ? PlaceChips(kTrackBigSeriesSplitsDz) : PlaceChips(kTrackBigSeriesSplits);
        return doubleZero ? PlaceNumbers(kTrackBigSeriesDz) : PlaceNumbers(kTrackBigSeries);
    });
}

int TRouletteClient::TrackZerroGame(bool AsChevalsBet)
{
    // No zero game on a double-zero wheel.
    return RunFixedSet([this, AsChevalsBet] {
        // The test sits inside the callable, so the opening and closing steps still run on a
        // double-zero table; the result is then 0 with no chip placed.
        if (doubleZero)
            return 0;
        return AsChevalsBet ? PlaceChips(kTrackZeroGameSplits) : PlaceNumbers(kTrackZeroGame);
    });
}

int TRouletteClient::TrackOrphans(bool AsChevalsBet)
{
    return RunFixedSet([this, AsChevalsBet] {
        if (AsChevalsBet)
            return doubleZero ? PlaceChips(kTrackOrphansSplitsDz) : PlaceChips(kTrackOrphansSplits);
        return doubleZero ? PlaceNumbers(kTrackOrphansDz) : PlaceNumbers(kTrackOrphans);
    });
}

int TRouletteClient::TrackSerie58(bool AsChevalsBet)
{
    return RunFixedSet([this, AsChevalsBet] {
        if (AsChevalsBet)
            return doubleZero ? PlaceChips(kTrackSerie58SplitsDz) : PlaceChips(kTrackSerie58Splits);
        return doubleZero ? PlaceNumbers(kTrackSerie58Dz) : PlaceNumbers(kTrackSerie58);
    });
}

int TRouletteClient::RedLeftTrack()
{
    return RunFixedSet([this] { return doubleZero ? PlaceNumbers(kRedLeftDz) : PlaceNumbers(kRedLeft); });
}

int TRouletteClient::BlackLeftTrack()
{
    return RunFixedSet([this] { return doubleZero ? PlaceNumbers(kBlackLeftDz) : PlaceNumbers(kBlackLeft); });
}

int TRouletteClient::RedRightTrack()
{
    return RunFixedSet([this] { return doubleZero ? PlaceNumbers(kRedRightDz) : PlaceNumbers(kRedRight); });
}

int TRouletteClient::BlackRightTrack()
{
    return RunFixedSet([this] { return doubleZero ? PlaceNumbers(kBlackRightDz) : PlaceNumbers(kBlackRight); });
}

// Bets on the numbers that share the last digit of the current cell. Without a usable cell it arms
// itself instead and waits: the next press reaches it again through AddBet and Finali(x, y).
int TRouletteClient::Finali()
{
    const int open = OpenGroupCommand();
    if (open != 0)
        return open;
    const bool current = CurrBetX >= 0 && CurrBetY >= 0;
    const int n = current ? TBets::GetNumberFromXY(CurrBetX, CurrBetY) : -1;
    const bool plain = current && Bets && Bets->getBetType(CurrBetX, CurrBetY) == BET_PLAIN;
    // An armed command takes only the digits 0 to 9, whereas a direct call accepts any plain
    // number up to 36 and reduces it to its last digit. 00 has no final, so 37 is turned away in
    // both cases.
    if (!plain || n == 37 || (mFunctionFinaliPending && n > 9)) {
        // A wrong cell while armed ends the command. The same cell while not armed starts the wait
        // below. Both give -2 and leave without CloseGroupCommand.
        if (mFunctionFinaliPending)
            return RefusePendingCell();
        const bool udn = TerminalFlavour == UDN_FLAVOUR;
        return ArmPendingCommand(mFunctionFinaliPending, [udn](TBoardView* b) { b->OnFinalePending(udn); });
    }
    OnFunctionPendingClear();
    // A cell already holding more (or other) than one chip keeps its stake.
    const int onCell = GetBet(CurrBetX, CurrBetY);
    // With a chip of 5, a cell holding 5 is staked again with the others, while a cell holding 20
    // is left at 20 and only the other numbers of the final get 5.
    const bool skipOwn = onCell != 0 && onCell != BettingChipValue;
    // Cell 17 gives d = 7 and the candidates 7, 17, 27 and 37; the last is above 36 and drops out,
    // which also keeps 00 from being staked. Cell 4 gives 4, 14, 24 and 34.
    const int d = n % 10;
    int combined = 0;
    for (int candidate : {d, d + 10, d + 20, d + 30}) {
        if (candidate > 36 || (candidate == n && skipOwn))
            continue;
        combined |= PlaceNumbers(&candidate, 1);
    }
    return CloseGroupCommand(combined);
}

int TRouletteClient::Finali(int x, int y)
{
    // The cell has to be set first, because the version without arguments reads its number from
    // CurrBetX and CurrBetY.
    SetCurrentBet(x, y);
    return Finali();
}
