// Bet commands that act on several cells or the whole table: the maximum bet,
// the clear button, undo, the repeat commands and the memory game, and the
// opening and closing steps every group command shares. No command books a
// stake itself: every chip passes through _AddBet with all its checks.
#include <cstdint>
#include <string>

#include "TApplication.h"
#include "terminal/round/TBetHistory.h"
#include "terminal/round/TBets.h"
#include "TLangMessages.h"
#include "terminal/round/TRouletteClient.h"
#include "TTimedTaskHandler.h"
#include "terminal/round/TBoardView.h"

using namespace tavik_sdl2;

// ---- group commands ----------------------------------------------------------------------

void TRouletteClient::SelectDefaultChip()
{
    // A group command with the eraser selected would ask _AddBet for a value of 0 and place
    // nothing, so the second chip of the stake is chosen first.
    if (GetBettingChipValue() == 0 && Bets && Bets->getStake())
        SetBettingChipValue(static_cast<int>(Bets->getStake()->ChipValues[1]));
}

// Common start of the group commands: 0 means go on, anything else is handed back by the caller as
// its own result. The refusal comes first, so a closed table changes neither the chip nor the undo
// history. A null sound is silent.
int TRouletteClient::OpenGroupCommand(const char* sound)
{
    if (!AreBetsAllowed()) {
        Raise("ClientBetsDeniedNoneGiven");
        return -1;
    }
    SelectDefaultChip();
    if (BetUndoRedo)
        BetUndoRedo->CreateSnap(0, false);
    if (sound)
        Sound(sound);
    return 0;
}

// The armed state is dropped before the event is raised, so a handler already finds the command
// over.
int TRouletteClient::RefusePendingCell()
{
    OnFunctionPendingClear();
    Raise("ClientWrongBetTypeNoneGiven", PackedCurrentCell());
    return -2;
}

int TRouletteClient::ArmPendingCommand(bool& pending, const std::function<void(TBoardView*)>& mark)
{
    // This clears all three pending flags, including the one passed in, so it must run before the
    // flag is set. It also ends another armed command, which keeps at most one waiting.
    OnFunctionPendingClear();
    pending = true;
    if (BoardView())
        DeferBoard(mark);
    // The timer limits the wait; OnFunctionPendingClear stops it again.
    if (pPendingFunctionClearTimer)
        pPendingFunctionClearTimer->Enable();
    return -2;
}

int TRouletteClient::CloseGroupCommand(int result)
{
    // Raised whatever the result, so a partly refused group closes the same way as a full one.
    Raise("ToggleTrackMode");
    return result;
}

int TRouletteClient::PlaceChips(const TGridCell* cells, size_t count)
{
    int combined = 0;
    // Goes on after a refusal, so later cells still get their chance. The codes are merged bit by
    // bit: -20 and -10 become -2. Only zero or not zero can be read from the result, not the
    // reason.
    for (size_t i = 0; i < count; ++i)
        combined |= _AddBet(cells[i].x, cells[i].y, BettingChipValue);
    return combined;
}

int TRouletteClient::PlaceNumbers(const int* numbers, size_t count)
{
    int combined = 0;
    for (size_t i = 0; i < count; ++i) {
        int x = -1, y = -1;
        // A number without a cell on this grid is skipped and does not count as a refusal; without
        // a book the result is 0.
        if (Bets && Bets->GetNumberXY(numbers[i], x, y) == 0)
            combined |= _AddBet(x, y, BettingChipValue);
    }
    return combined;
}

void* TRouletteClient::PackedCurrentCell() const
{
    // The row goes above the low eight bits and the column into them: x = 12 and y = 3 give 3 *
    // 256 + 12 = 780. No current cell is -1.
    const intptr_t packed = (CurrBetX < 0 || CurrBetY < 0) ? -1 : ((CurrBetY << 8) | CurrBetX);
    return reinterpret_cast<void*>(packed);
}

// Asks credits for each cell just before placing on it and visits each cell once. Returns 1 when
// nothing was refused, also for an empty table, and -2 when any stake was.
int TRouletteClient::PlaceTable(const std::function<int64_t(int x, int y)>& credits)
{
    // Cells without a stake are not placements: a table that uses up the
    // credit exactly is all placed, not refused by the empty cells after it.
    int combined = 0;
    for (int x = 0; x < betgrid::WIDTH; ++x)
        for (int y = 0; y < betgrid::HEIGHT; ++y) {
            const int64_t value = credits(x, y);
            if (value > 0)
                combined |= _AddBet(x, y, static_cast<int>(value));
        }
    return combined != 0 ? -2 : 1;
}

// ---- maximum bet ---------------------------------------------------------------------------

int TRouletteClient::MaxBet(bool asMagicRing)
{
    // Surrounds the current plain, split or corner cell with chips. Two lists are built: tested
    // decides whether the pattern already lies, placed says where chips go. They differ only by
    // the extra row of the magic ring.
    const int open = OpenGroupCommand();
    if (open != 0)
        return open;
    // Copied because everything below works around this centre.
    const int x = CurrBetX, y = CurrBetY;
    OnFunctionPendingClear();
    const int style = (Bets && x >= 0 && y >= 0) ? Bets->getBetType(x, y) : BET_NONE;
    if (style != BET_PLAIN && style != BET_CAVAL && style != BET_CARRE) {
        Raise("ClientWrongBetTypeNoneGiven", PackedCurrentCell());
        return -2;
    }

    const bool lastColumn = x == 24;
    std::vector<TGridCell> tested, placed;
    // Leaves out the cells to the right of column 24. In tested they would hold no stake and the
    // pattern could never count as complete.
    auto edge = [&](std::vector<TGridCell>& list, int cx, int cy) {
        if (!lastColumn)
            list.push_back({cx, cy});
    };
    // This cell has its neighbours on one side only: rows 0 to 5 of column 1, with row 6 added for
    // the magic ring.
    if (x == 0 && y == 3) {
        for (int cy = 0; cy <= 5; ++cy) {
            tested.push_back({1, cy});
            placed.push_back({1, cy});
        }
        if (asMagicRing)
            placed.push_back({1, 6});
    } else if (y == 1) {
        // For x = 4 this tests 3,1 and 3,2 and 4,2 and 5,1 and 5,2. Row 0 is not tested; the magic
        // ring adds its chips on 3,0 and 4,0 and 5,0.
        tested = {{x - 1, y}, {x - 1, y + 1}, {x, y + 1}};
        edge(tested, x + 1, y);
        edge(tested, x + 1, y + 1);
        placed = {{x - 1, y}, {x - 1, y + 1}, {x, y + 1}};
        if (asMagicRing)
            placed.insert(placed.end(), {{x - 1, y - 1}, {x, y - 1}, {x + 1, y - 1}});
        edge(placed, x + 1, y);
        edge(placed, x + 1, y + 1);
    } else if (y == 5) {
        // Mirror of the case above: the neighbours lie in rows 4 and 5, and the magic ring adds
        // row 6.
        tested = {{x - 1, y - 1}, {x, y - 1}, {x - 1, y}};
        edge(tested, x + 1, y - 1);
        edge(tested, x + 1, y);
        placed = {{x - 1, y - 1}, {x, y - 1}, {x - 1, y}};
        if (asMagicRing)
            placed.insert(placed.end(), {{x - 1, y + 1}, {x, y + 1}, {x + 1, y + 1}});
        edge(placed, x + 1, y);
        edge(placed, x + 1, y - 1);
    } else {
        // Away from both edges all eight neighbours are tested and staked, five in the last
        // column. The magic ring adds nothing here.
        tested = {{x - 1, y - 1}, {x, y - 1}, {x - 1, y}, {x - 1, y + 1}, {x, y + 1}};
        edge(tested, x + 1, y - 1);
        edge(tested, x + 1, y);
        edge(tested, x + 1, y + 1);
        placed = tested;
    }

    // The centre gets a chip when it has none, or when the pattern is
    // complete (a press on a full maximum bet adds one everywhere).
    bool complete = true;
    for (const TGridCell& c : tested)
        if (GetBet(c.x, c.y) <= 0)
            complete = false;
    int combined = 0;
    // If the centre is staked but one neighbour is empty, the centre is left alone while all the
    // neighbours get a chip, including those that have one.
    if (complete || GetBet(x, y) <= 0)
        combined |= _AddBet(x, y, BettingChipValue);
    combined |= PlaceChips(placed.data(), placed.size());
    return CloseGroupCommand(combined);
}

// ---- clearing and undo -------------------------------------------------------------------------

int TRouletteClient::ButtonClear(bool AllowClearAll)
{
    // Only these two flavours show a message; the clearing is the same for the others.
    const bool popups = TerminalFlavour == KORVA_FLAVOUR || TerminalFlavour == MORVELT_FLAVOUR;
    auto popup = [&](int id, const char* text) {
        PopupMessageString = pLangMessages ? pLangMessages->GetMessage2(id, text) : std::string(text);
        Raise("ShowPopupMessage", const_cast<char*>(PopupMessageString.c_str()));
    };
    const int r = ClrBet(CurrBetX, CurrBetY);
    // 1 says the book had no stake to take off the current cell, so with AllowClearAll a further
    // press clears the table. The method returns 1 only after that full clear.
    if (r == 1 && AllowClearAll) {
        if (ClearBets() != 0)
            return -1;
        if (popups)
            popup(1570, "All bets cleared");
        return 1;
    }
    if (popups)
        popup(1569, "Last bet cleared");
    return 0;
}

int TRouletteClient::BetsUndo()
{
    if (!BetsAllowed) {
        Raise("ClientBetsDeniedNoneGiven");
        return -1;
    }
    SelectDefaultChip();
    // The snapshot is looked up before the sound, so an empty history gives -1 in silence. No
    // snapshot of the present table is taken here, unlike in the repeat commands.
    THistorySnap* snap = BetUndoRedo ? BetUndoRedo->getUndoSnap(true) : nullptr;
    if (!snap)
        return -1;
    Sound("bet_clear_current.wav");
    return _restoreSnap(snap);
}

// ---- repeat ----------------------------------------------------------------------------------

int64_t TRouletteClient::RepeatValue(int x, int y)
{
    const TBetField* f = Bets->GetBetField(x, y);
    // Stored in virtual credits, so it is converted before it can be staked. The 0 for a cell
    // without a field makes PlaceTable skip it.
    return f ? VirtualCreditToCredit(f->betRepeatBets_virtual) : 0;
}

int TRouletteClient::RepeatBets()
{
    const int open = OpenGroupCommand("bet_repeat.wav");
    if (open != 0)
        return open;
    int result;
    // With nothing staked the remembered bets are laid. Otherwise each stake is added to itself:
    // 10 becomes 20, and not more, because no cell is visited twice.
    if (GetBetCredit() == 0)
        result = PlaceTable([this](int x, int y) { return RepeatValue(x, y); });
    else
        result = PlaceTable([this](int x, int y) { return static_cast<int64_t>(Bets->getBet(x, y)); });
    return CloseGroupCommand(result);
}

int TRouletteClient::RepeatLastBet()
{
    // Refuses without an event, which is why OpenGroupCommand is not used for the start.
    if (!AreBetsAllowed())
        return -1;
    SelectDefaultChip();
    if (BetUndoRedo)
        BetUndoRedo->CreateSnap(0, false);
    Sound("bet_repeat.wav");
    int result;
    TBoardView* board = BoardView();
    if (GetBetCredit() == 0) {
        result = PlaceTable([this](int x, int y) { return RepeatValue(x, y); });
    } else if (board && board->ShowsCurrentCell()) {
        // While the board shows a current cell, only the cell of the last press is doubled. The
        // result is brought to the 1 and -2 of PlaceTable so that all branches answer alike.
        result = _AddBet(mLastX, mLastY, GetBet(mLastX, mLastY)) != 0 ? -2 : 1;
    } else {
        result = PlaceTable([this](int x, int y) { return static_cast<int64_t>(Bets->getBet(x, y)); });
    }
    return CloseGroupCommand(result);
}

int TRouletteClient::RepeatBetsFromPreviousGame()
{
    if (!BetsAllowed) {
        Raise("ClientBetsDeniedNoneGiven");
        return -1;
    }
    // Reads the history of finished games, while the snapshot below goes to the undo history.
    // Looking up first means a missing game adds no undo step.
    THistorySnap* snap = GameBetHistory ? GameBetHistory->getLastSnap() : nullptr;
    if (!snap)
        return -1;
    if (BetUndoRedo)
        BetUndoRedo->CreateSnap(0, false);
    Sound("bet_repeat.wav");
    return _restoreSnap(snap);
}

int TRouletteClient::RepeatBetsFromGame(long GameId)
{
    if (!BetsAllowed) {
        Raise("ClientBetsDeniedNoneGiven");
        return -1;
    }
    THistorySnap* snap = GameBetHistory ? GameBetHistory->getSnapByID(static_cast<int>(GameId)) : nullptr;
    if (!snap)
        return -1;
    if (BetUndoRedo)
        BetUndoRedo->CreateSnap(0, false);
    Sound("bet_repeat.wav");
    const int res = _restoreSnap(snap);
    // The game is named in a popup only for this result of _restoreSnap, for example "Game: 1234";
    // the others are just returned.
    if (res == 2) {
        PopupMessageString = (pLangMessages ? pLangMessages->GetMessage2(768, "Game") : std::string("Game")) + ": " +
                             std::to_string(GameId);
        Raise("ShowPopupMessage", const_cast<char*>(PopupMessageString.c_str()));
    }
    return res;
}

int TRouletteClient::GetBetsValueFromGame(long GameId)
{
    THistorySnap* snap = GameBetHistory ? GameBetHistory->getSnapByID(static_cast<int>(GameId)) : nullptr;
    // 0 stands both for an unknown game and for one without bets.
    return snap ? snap->TotalBetsValue : 0;
}

// ---- memory game ------------------------------------------------------------------------------

int TRouletteClient::MemoryGame()
{
    if (!Bets)
        return -1;
    // One button for both directions: bets on the table are stored, an empty table is filled from
    // memory. Returns 1 for stored, 2 for restored in full and -1 if a stake was refused.
    if (Bets->Count() > 0) {
        Sound("bet_store_to_memory.wav");
        // The old memory goes first, so cells without a stake now do not keep an amount from an
        // earlier store.
        Bets->ClearMemory();
        Bets->StoreInMemory();
        return 1;
    }
    Sound("bet_restore_from_memory.wav");
    if (BetUndoRedo)
        BetUndoRedo->CreateSnap(0, false);
    const int result = PlaceTable([this](int x, int y) {
        const TBetField* f = Bets->GetBetField(x, y);
        return f ? VirtualCreditToCredit(f->betMemoryGame_virtual) : 0;
    });
    return CloseGroupCommand(result == 1 ? 2 : -1);
}
