// Placing, moving and clearing single bets: the one placement routine and the
// one clearing routine every chip passes through.
#include "TApplication.h"
#include "terminal/round/TBetHistory.h"
#include "terminal/round/TBets.h"
#include "TLangMessages.h"
#include "terminal/round/TRouletteClient.h"
#include "calclient/calclient_drv.h"
#include "terminal/round/TBoardView.h"

using namespace tavik_sdl2;

// Returns 0 when the chip lies or there was nothing to place, and a negative code when it was
// refused. The amount is a wish: it may be raised to the cell's minimum or cut to the credit or
// the limit before it is booked.
int TRouletteClient::_AddBet(int x, int y, int Value)
{
    TBalanceManager* bm = BalanceManager();
    if (mRecovering) {
        // A saved stake of a round whose credit already left the balance:
        // placed without checks of locks or credit. The round's bet credit
        // is set from its bookings once every stake lies (ReplaceSavedBets).
        if (Value <= 0 || !Bets || Bets->checkBet(x, y) != 0)
            return 0;
        const int before = Bets->getBet(x, y);
        if (Bets->addBetXY(x, y, Value) != 0)
            return -1;
        const int after = Bets->getBet(x, y);
        // The lambda carries the stake by value, so the board shows the amount of this step even
        // if the book has moved on when the task runs.
        if (after != before)
            DeferBoard([x, y, after](TBoardView* b) { b->OnStakeChanged(x, y, after); });
        return 0;
    }

    if (GetPlayboardLock()) {
        Raise("PlayboardLockOnNoneGiven");
        return -41;
    }
    // Has to come before AreBetsAllowed, which is false under a lock too: otherwise a locked
    // client would report -10 instead of -40.
    if (Lock.IsLocked()) {
        Raise("ClientLockOnNoneGiven");
        return -40;
    }
    if (!AreBetsAllowed()) {
        Raise("ClientBetsDeniedNoneGiven");
        return -10;
    }
    // In kiosk mode this stays 0 and is not read again, since each later use is behind the same
    // mode test.
    int64_t bettable = 0;
    if (!mKioskMode) {
        bettable = BettableCredit();
        if (bettable <= 0) {
            Raise("ClientNotEnoughCreditNoneGiven");
            return -20;
        }
    }
    // A cell that takes no bet counts as nothing to do, not as a refusal, so it does not spoil the
    // combined result of a group command.
    if (Value <= 0 || !Bets || Bets->checkBet(x, y) != 0)
        return 0;

    const int onCell = Bets->getBet(x, y);
    const int min = Bets->GetMinimalLimit(x, y);
    // Held in 64 bits so that adding a large request to the stake on the cell cannot overflow
    // before the cuts below.
    int64_t value = Value;
    // On an empty cell with a minimum of 10, a chip of 5 becomes 10.
    if (min > 0 && onCell + value < min)
        value = min;
    if (!mKioskMode) {
        if (value > bettable)
            value = bettable;
        // The credit cut can push the stake below the minimum again: minimum 10 with 6 left gives
        // 6. If the setting allows it and nothing is staked yet, the minimum is switched off for
        // this placement; otherwise the event is raised and addBetXY still decides.
        if (min > 0 && onCell + value < min) {
            if (IgnoreMinimalBetIfNotEnoughBalance != 0 && GetBetCredit() == 0)
                Bets->DisableMinimumBetLimits();
            else
                Raise("ClientBetsLimitedMIN");
        }
    }
    const int64_t total = onCell + value;
    // The new stake must survive the conversion to virtual credits and back unchanged, or the
    // amount shown and the amount booked would differ.
    if (VirtualCreditToCredit(CreditToVirtualCredit(total)) != total) {
        // The minimum may have been switched off above, so each way out from here on switches it
        // back on, or it would stay off for later bets.
        Bets->EnableMinimumBetLimits();
        Raise("ClientNotEnoughCreditNoneGiven");
        return -20;
    }
    if (!mKioskMode) {
        const int room = Bets->GetValueToLimit(x, y);
        // A negative room means no cap. With 3 left to the limit a chip of 5 becomes 3; with 0
        // left the value becomes 0 and the placement ends in the refusal below.
        if (room >= 0 && value > room) {
            value = room;
            if (room == 0)
                Raise("ClientBetsLimitedMAX");
            if (min > 0 && onCell + value < min)
                Raise("ClientBetsLimitedMIN");
        }
    }
    const int before = onCell;
    if (value <= 0 || Bets->addBetXY(x, y, static_cast<int>(value)) != 0) {
        Raise("ClientBetsLimited");
        Bets->EnableMinimumBetLimits();
        return -1;
    }
    Bets->EnableMinimumBetLimits();

    // The chip is on the book: its credit moves into the round's bet. A
    // shortfall (another thread took credit meanwhile) takes the chip back.
    if (bm) {
        const int64_t rest = bm->IncrementBet(value);
        if (rest != 0 && !mKioskMode) {
            // Writes the old stake back instead of clearing the cell, so chips that lay there
            // before this call remain. The table's maximum win was worked out with the chip and
            // has to be calculated again.
            TBetField* f = Bets->GetBetField(x, y);
            f->betCredit = before;
            Bets->BookChanged();
            Bets->CalculateTableMaxWinCredits();
            Raise("ClientNotEnoughCreditNoneGiven");
            return -20;
        }
    }
    // The board is told only after the balance has taken the credit, so a chip taken back above is
    // not drawn. Without a view the bet still counts and 0 is returned.
    const int after = Bets->getBet(x, y);
    if (!BoardView())
        LogLine(2, "No board view: the bet on %d,%d is not shown", x, y);
    else if (after != before)
        DeferBoard([x, y, after](TBoardView* b) { b->OnStakeChanged(x, y, after); });
    calclientdrv::SetBetFlag(CurrentRPC());
    return 0;
}

// Handles a press on a cell. What it does depends on the state, tested in this order: eraser on an
// empty table, an armed command, eraser, maximum chip, wide bet, plain chip.
int TRouletteClient::AddBet(int x, int y)
{
    if (!AreBetsAllowed()) {
        Raise(Lock.IsIDLocked(LOCK_ID_GENERAL) ? "ClientLockOnNoneGiven" : "ClientBetsDeniedNoneGiven");
        return -1;
    }
    // Chip value 0 is the eraser. With nothing staked there is nothing to erase, so it is put down
    // and a chip is picked instead; the press itself places no bet.
    if (GetBettingChipValue() == 0 && GetBetCredit() == 0) {
        if (TBoardView* board = BoardView())
            board->OnEraserDropped();
        if (Bets && Bets->getStake())
            SetBettingChipValue(static_cast<int>(Bets->getStake()->ChipValues[1]));
        return 0;
    }
    mCountBettingClear = 0;
    // RepeatLastBet doubles this cell later, so it is remembered separately from the current cell,
    // which clearing resets.
    mLastX = x;
    mLastY = y;
    mLateralWidth = 1;
    // Taken before the press is handed on, so the snapshot holds the table as it was before any
    // chip of this press.
    if (BetUndoRedo)
        BetUndoRedo->CreateSnap(0, false);

    if (mFunctionFinaliPending)
        return Finali(x, y);
    if (mFunctionMagicRingPending)
        return MagicRing(x, y);
    if (mFunctionSnakePending)
        return Snake(x, y);

    bool started = false;
    if (BettingChipValue == 0) {
        // The result in the eraser and maximum chip branches is 1 only if the sound started; 0
        // covers both a refusal and a silent success.
        if (_ClrBet(x, y) != 0)
            return 0;
        Sound("bet_clear_current.wav", &started);
        return started ? 1 : 0;
    }
    if (BettingChipValue == MAX_BET_CHIP) {
        // The oversized request relies on _AddBet to cut it down to the credit and the room left
        // on the cell.
        if (_AddBet(x, y, MAX_BET_VALUE) != 0)
            return 0;
        Sound("bet_place_normal.wav", &started);
        return started ? 1 : 0;
    }
    if (BettingChipValue < 0)
        return -3;
    if (WideBetValue > 0 && Bets && Bets->getBetType(x, y) == BET_PLAIN) {
        if (TerminalFlavour == 7 || TerminalFlavour == 9) {
            const std::string text =
                pLangMessages ? pLangMessages->GetMessage2(1568, "Using wide bet") : std::string("Using wide bet");
            // The event receives a pointer into this text, so it is kept in a member that outlives
            // the call. A width of 2 gives "Using wide bet +2".
            PopupMessageString = text + " +" + std::to_string(WideBetValue);
            Raise("ShowPopupMessage", const_cast<char*>(PopupMessageString.c_str()));
        }
        return Lateral(WideBetValue, 5);
    }
    const int r = _AddBet(x, y, BettingChipValue);
    // _AddBet also returns 0 for a cell that takes no bet, so the cell is checked again before the
    // sound is played.
    if (r == 0 && Bets && Bets->checkBet(x, y) == 0)
        Sound("bet_place_normal.wav");
    return r;
}

int TRouletteClient::AddBet(int x, int y, int CreditBetValue)
{
    // Sets no snapshot and plays no sound, and returns 0 even if the bet was refused: a caller
    // that must know has to read the stake. A negative value is ignored.
    mLateralWidth = 1;
    if (CreditBetValue == 0)
        _ClrBet(x, y);
    else if (CreditBetValue > 0)
        _AddBet(x, y, CreditBetValue);
    return 0;
}

// Returns 0 when the stake is gone, 1 when the book did not clear the cell and -1 when betting is
// closed. ButtonClear uses the 1 as its cue to clear the whole table.
int TRouletteClient::_ClrBet(int x, int y)
{
    if (!mRecovering && !AreBetsAllowed()) {
        Raise("ClientBetsDeniedNoneGiven");
        return -1;
    }
    Raise("ClientClearBet");
    // Read before the book is cleared, because the same amount goes back to the balance
    // afterwards.
    const int stake = Bets ? Bets->getBet(x, y) : 0;
    if (stake == 0)
        Raise("ClientClearEmptyBet");
    SetCurrentBet(-1, -1);
    if (!Bets || Bets->clrBetXY(x, y) != 0)
        return 1;
    if (TBalanceManager* bm = BalanceManager())
        bm->DecrementBet(stake);
    DeferBoard([x, y](TBoardView* b) { b->OnStakeRemoved(x, y); });
    calclientdrv::SetBetFlag(CurrentRPC());
    return 0;
}

int TRouletteClient::ClrBet(int x, int y)
{
    // An empty cell takes no snapshot, so undo does not gain a step for it here.
    if (AreBetsAllowed() && GetBet(x, y) > 0 && BetUndoRedo)
        BetUndoRedo->CreateSnap(0, false);
    // _ClrBet forgets the current cell: every width works around the centre
    // that was current when the clear began.
    if (WideBetValue != 0) {
        const int centre = LateralCentre();
        // Works from the outside in: with a width of 2 it clears width 2, then width 1, and the
        // pressed cell goes last through _ClrBet.
        for (int width = WideBetValue; width >= 1; --width)
            centre >= 0 ? _LateralClearAround(centre, width) : _LateralClear(width);
    }
    if (GetBet(x, y) > 0)
        Sound("bet_clear_current.wav");
    return _ClrBet(x, y);
}

int TRouletteClient::ClrLastBet()
{
    // The coordinates are passed by value, so they hold even though the clear sets the current
    // cell to -1, -1 on the way.
    return ClrBet(CurrBetX, CurrBetY);
}

int TRouletteClient::MoveBet(int fromX, int fromY, int toX, int toY)
{
    if (!AreBetsAllowed()) {
        Raise("ClientBetsDeniedNoneGiven");
        return -1;
    }
    if (BetUndoRedo)
        BetUndoRedo->CreateSnap(0, false);
    mLateralWidth = 1;
    const int stake = GetBet(fromX, fromY);
    if (stake <= 0)
        return -1;
    // The clear must come first: it returns the stake to the balance, from which _AddBet takes it
    // again. The other way round the player would need the credit twice.
    _ClrBet(fromX, fromY);
    // A refused target leaves the stake back in the balance: say so.
    return _AddBet(toX, toY, stake) == 0 ? 0 : -2;
}

int TRouletteClient::SetBettingChipValue(int VirtualCredit)
{
    // The argument is in virtual credits but the chip is stored in credits. The event carries the
    // virtual amount itself in the pointer, not an address to read from.
    const int credits = static_cast<int>(VirtualCreditToCredit(VirtualCredit));
    if (BettingChipValue != credits) {
        Sound("chip_select.wav");
        BettingChipValue = credits;
        Raise("ClientOnChipValueChange", reinterpret_cast<void*>(static_cast<intptr_t>(VirtualCredit)));
    }
    return 0;
}

int TRouletteClient::GetBettingChipValue() const
{
    const int64_t v = CreditToVirtualCredit(BettingChipValue);
    // A negative stored value reads as 0 here, so callers that test for 0 treat it like the
    // eraser.
    return v < 0 ? 0 : static_cast<int>(v);
}

void TRouletteClient::SetWideBet(int Value)
{
    if (Value != WideBetValue)
        Sound("radiobtn_press.wav");
    WideBetValue = Value;
}

int TRouletteClient::GetBet(int x, int y) const
{
    return Bets ? Bets->getBet(x, y) : 0;
}

void TRouletteClient::SetCurrentBet(int x, int y)
{
    CurrBetX = x;
    CurrBetY = y;
    DeferBoard([x, y](TBoardView* b) { b->OnCurrentCellChanged(x, y); });
}

void TRouletteClient::SetEraser(int x, int y)
{
    DeferBoard([x, y](TBoardView* b) { b->OnEraserMoved(x, y); });
}

bool TRouletteClient::AreBetsAllowed() const
{
    return BetsAllowed && !Lock.IsLocked();
}

int TRouletteClient::CheckBetsBoardCompatibility() const
{
    // With the toggle allowed, or with no book, the answer is 3 without looking at the bets.
    if (AllowBoardTrackToggle != 0)
        return 3;
    return Bets ? Bets->CheckBetsBoardCompatibility() : 3;
}

void TRouletteClient::OnFunctionPendingClear()
{
    // Stopped even if nothing is armed. The board hears of it only when one of the three commands
    // was really waiting.
    if (pPendingFunctionClearTimer)
        pPendingFunctionClearTimer->Disable();
    if (!mFunctionFinaliPending && !mFunctionMagicRingPending && !mFunctionSnakePending)
        return;
    DeferBoard([](TBoardView* b) { b->OnCommandDone(); });
    mFunctionFinaliPending = mFunctionMagicRingPending = mFunctionSnakePending = false;
}
