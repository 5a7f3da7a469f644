// What the round tells the board, and the marks of a bet command waiting
// for the touch that completes it: the cells it cannot complete are held,
// the chips fade for 5 s.
#include <vector>

#include "EBoardButtons.h"
#include "TBoardGraphics.h"

// Marks in two opposite ways. With isUDN the cells from 10 up and the outside bets get state 7 and
// 0 to 9 stay untouched; without it 0 to 9 themselves get state 3 and the rest stay untouched. The
// loops count through the enum, so the number cells must keep consecutive values.
void TBoardGraphics::MarkFinaleCells(bool isUDN)
{
    if (isUDN) {
        for (int b = B10; b <= B36; ++b)
            setButtonState(static_cast<EBoardButtons>(b), 7);
        for (EBoardButtons b : {B1ST12, B2ND12, B3RD12, B1TO18, BOOD, BRED, BBLACK, BEVEN, B19TO36, B12TO1, B22TO1,
                                B32TO1})
            setButtonState(b, 7);
    } else {
        for (int b = B_0; b <= B09; ++b)
            setButtonState(static_cast<EBoardButtons>(b), 3);
    }
    setChipsTransparent(5000);
}

void TBoardGraphics::MarkSnakeCells(bool isDoubleZero)
{
    std::vector<EBoardButtons> disabled = {B_0};
    if (isDoubleZero)
        disabled.push_back(BDBLZ);
    disabled.insert(disabled.end(), {B02, B03, B01});
    for (int b = B04; b <= B36; ++b)
        disabled.push_back(static_cast<EBoardButtons>(b));
    // BRED and BBLACK are left out here, unlike in the finale list, so those two cells keep the
    // state they had.
    disabled.insert(disabled.end(), {B1ST12, B2ND12, B3RD12, B1TO18, BOOD, BEVEN, B19TO36, B12TO1, B22TO1, B32TO1});
    for (EBoardButtons b : disabled)
        setButtonState(b, 7);
    setChipsTransparent(5000);
}

void TBoardGraphics::MarkMagicRingCells(bool isDoubleZero)
{
    for (int b = B_0; b <= B36; ++b)
        setButtonState(static_cast<EBoardButtons>(b), 3);
    // The double zero is not reached by the loop above and is marked only when the caller says the
    // game has one.
    if (isDoubleZero)
        setButtonState(BDBLZ, 3);
    setChipsTransparent(5000);
}

// Ends both effects of the Mark methods at once; without the second call the chips would stay
// faint until the 5 s delay ran out.
void TBoardGraphics::ClearCommandMarks()
{
    clearButtonsMarkedAll();
    setChipsOpaque();
}

// ---- what the round tells the board: each change drawn at once

void TBoardGraphics::OnStakeChanged(int x, int y, int credits) { setBet(x, y, credits); }
void TBoardGraphics::OnStakeRemoved(int x, int y) { clrBet(x, y); }
void TBoardGraphics::OnBookCleared() { clearChips(); }
void TBoardGraphics::OnCurrentCellChanged(int x, int y) { setCurrent(x, y); }
void TBoardGraphics::OnEraserMoved(int x, int y) { setEraser(x, y); }
void TBoardGraphics::OnEraserDropped() { setEraserEnabled(false); }
// Both coordinates must be zero or more, so cell (0, 0) counts as shown while -1 in either one
// means no current cell.
bool TBoardGraphics::ShowsCurrentCell() const { return getCurrentX() >= 0 && getCurrentY() >= 0; }
void TBoardGraphics::OnFinalePending(bool isUDN) { MarkFinaleCells(isUDN); }
void TBoardGraphics::OnSnakePending(bool isDoubleZero) { MarkSnakeCells(isDoubleZero); }
void TBoardGraphics::OnMagicRingPending(bool isDoubleZero) { MarkMagicRingCells(isDoubleZero); }
void TBoardGraphics::OnCommandDone() { ClearCommandMarks(); }
