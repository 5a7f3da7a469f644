// The keys more than one style panel handles alike: each a step of the
// style's action that takes its own ids and leaves the others; where the
// styles differ, the style's row of hooks says how.
#include "terminal/gui/styles/TStylePanel.h"

#include <cstdint>

#include "MyUtils.h"
#include "TAnyGameClient.h"
#include "TApplication.h"
#include "TBalanceManager.h"
#include "TLangMessages.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TOdoCounter.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/player/TKioskTicketsPanel.h"
#include "terminal/gui/player/TRNGMenuPanel.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"
#include "terminal/round/TRouletteClient.h"

using tavik_sdl2::pApp;

// Hands out the three value labels as pointers, in the order credit, bet, win. They are null here
// whenever the members are, so a receiver has to cope with a style that built no such row.
TStylePanel::BalanceCounters TStylePanel::Counters() const
{
    return {polCurrentCreditValue, polCurrentBetValue, polCurrentWinValue};
}

// With withWin false the win entry goes in as null instead of being dropped, so the list keeps
// three places and only credit and bet are named.
void TStylePanel::HoldCounters(uint32_t ms, bool withWin)
{
    const BalanceCounters counters = Counters();
    NoCount(ms, {counters.credit, counters.bet, withWin ? counters.win : nullptr});
}

// A press on btnChip1 turns the eraser on and any other id turns it off, so this has to see the
// presses of the other keys too, not just those of the chip row.
void TStylePanel::SetEraserByPress(const std::string& id)
{
    if (!mHooks.eraserOnBoard)
        return;
    const bool eraser = id == "btnChip1";
    if (TBoardGraphics* board = BoardGraphics()) {
        // Asked before the eraser is switched off: once setEraserEnabled(false) has run, the test
        // could no longer tell that the eraser had been in use, and the cell would not be let go
        // with -1, -1.
        if (!eraser && mHooks.eraserLeavesCell && board->IsEraserEnabled())
            pRoulette->SetCurrentBet(-1, -1);
        board->setEraserEnabled(eraser);
    }
    // Chip slot 0 is the eraser's, so leaving the eraser must not leave that slot chosen. With
    // index 0 and a press on another key, the index becomes 1 and the stake is chips[1]; with
    // index 3 nothing changes.
    if (eraser || !mHooks.eraserLeavesChip || CurrentChipIndex != 0)
        return;
    const uint64_t* chips = StakeChipValues();
    CurrentChipIndex = 1;
    // Without a list of chip values the betting chip is set to 0, while the index still moves to
    // 1.
    pRoulette->SetBettingChipValue(chips != nullptr ? static_cast<int>(chips[1]) : 0);
}

// Looks only at mWarnAfterPress, so it belongs after the steps of the action; a step that wants
// the warning held back must say so before this runs.
void TStylePanel::FinishAction()
{
    if (mWarnAfterPress)
        ShowNoCreditWarning();
}

// True means the id was this step's, not that a game was started: a refused press is swallowed as
// well, so no later step sees it.
bool TStylePanel::StartAction(const std::string& id)
{
    if (id != "btnStart")
        return false;
    NoWarningAfterPress();
    const TStyleHooks::StartButton button = mHooks.startButton;
    // START_ANY starts without asking the button. START_WHEN_SHOWN asks whether it is visible, the
    // remaining choice whether it is enabled, and for both a missing button refuses the press.
    if (button != TStyleHooks::START_ANY &&
        (pBtnStart == nullptr ||
         !(button == TStyleHooks::START_WHEN_SHOWN ? pBtnStart->isVisible() : pBtnStart->isEnabled())))
        return true;
    TBalanceManager* balance = Balance();
    // Two ways to see credit: startOnAnyBalance asks the balance object itself, where a missing
    // object counts as no credit; otherwise any total other than 0 will do.
    const bool credit = mHooks.startOnAnyBalance ? balance != nullptr && balance->GetBalance().IsStrictlyPositive(true)
                                                 : BalanceTotal() != 0;
    if (!credit)
        return true;
    SendGameStart(mHooks.startAnnounced);
    if (button == TStyleHooks::START_ANY || pBtnStart == nullptr)
        return true;
    // Hides or greys the button by the same property the check at the top reads, so a second press
    // is refused until something shows or enables it again.
    if (button == TStyleHooks::START_WHEN_SHOWN)
        pBtnStart->setVisible(false);
    else
        pBtnStart->setEnabled(false);
    if (mHooks.startClearsCaption)
        pBtnStart->setCaption("", 0);
    return true;
}

// The id is taken even when the panel is missing or the change is refused. A style without
// denomiChecked opens the choice without asking CanChangeDenomination.
bool TStylePanel::DenomiAction(const std::string& id)
{
    if (id != "btnDenomi")
        return false;
    // The key goes through the same predicate as the greyed button.
    if (pVirtualCreditSelectPanel != nullptr && (!mHooks.denomiChecked || CanChangeDenomination()))
        pVirtualCreditSelectPanel->HotChange();
    return true;
}

bool TStylePanel::PayAction(const std::string& id)
{
    if (id != "btnPay")
        return false;
    // Such a style pays only with money to bet and an empty table: 500 of credit with 20 staked is
    // refused here, before any logging.
    if (mHooks.payNeedsFreeCredit && (BettableTotal() <= 0 || BetOnTable() != 0))
        return true;
    // With DenomiHotChange at 2 the press skips both the PayoutButtonDisabled check and the log
    // line, yet still reaches PayPressed.
    const bool pays = DenomiHotChange != 2;
    if (pays && PayoutButtonDisabled == 1) {
        NoWarningAfterPress();
        return true;
    }
    // PAY_LOGGED writes the line for each press that gets this far, PAY_LOGGED_WHEN_PAYABLE only
    // if CanPayOut agrees. Both are settled before PayPressed, so the log tells the state at the
    // press, not after it.
    const bool logged = mHooks.payLog == TStyleHooks::PAY_LOGGED ||
                        (mHooks.payLog == TStyleHooks::PAY_LOGGED_WHEN_PAYABLE && CanPayOut());
    if (pays && logged && pApp != nullptr)
        pApp->WriteLog(1, 0, std::string("Player pressed PayOut button."));
    PayPressed();
    return true;
}

// With lockNeedsCredit the money decides and the button is not asked: a stake on the table is
// enough even when the credit is 0. Otherwise a missing button counts as greyed.
bool TStylePanel::LockAction(const std::string& id)
{
    if (id != "btnLock")
        return false;
    // The key does what the button would: nothing while it is greyed.
    const bool allowed = mHooks.lockNeedsCredit ? BettableTotal() > 0 || BetOnTable() > 0
                                                : pBtnLock != nullptr && pBtnLock->isEnabled();
    if (allowed)
        myLock();
    return true;
}

bool TStylePanel::LanguageAction(const std::string& id)
{
    if (id != "btnLang")
        return false;
    if (pLangMessages != nullptr)
        pLangMessages->NextLanguage();
    // Comes after NextLanguage so that the captions are written in the language just chosen.
    if (mHooks.languageRecaptions)
        Recaption();
    return true;
}

bool TStylePanel::MaxAction(const std::string& id)
{
    if (id != "btnMax")
        return false;
    // Off the straight-up board the press does nothing for a style with keysNeedStraightUp, but
    // the id still counts as handled.
    if (!mHooks.keysNeedStraightUp || OnStraightUp())
        pRoulette->MaxBet(false);
    return true;
}

bool TStylePanel::NeighbourAction(const std::string& id)
{
    const bool first = id == "btnNeighb";
    if (!first && id != "btnNeighb1")
        return false;
    // Only btnNeighb is held to the time gate, and a gate of 0 ms switches it off. A press that
    // comes too soon also keeps the warning away.
    if (first && mHooks.neighbourGateMs != 0 && !PressGateOpen(mLastActionTime, mHooks.neighbourGateMs)) {
        NoWarningAfterPress();
        return true;
    }
    if (mHooks.keysNeedStraightUp && !OnStraightUp())
        return true;
    const TStyleHooks::Lateral& lateral = first ? mHooks.neighbour : mHooks.neighbour1;
    // A width of 0 in the style's row stands for LateralMaxWidth: a row with width 2 sends 2, a
    // row with width 0 sends the panel's maximum.
    pRoulette->Lateral(lateral.width != 0 ? lateral.width : static_cast<int>(LateralMaxWidth), lateral.mode);
    return true;
}

// With repeatsLastBet two keys share this step: btnRepeat calls RepeatLastBet and btnDoubleUp
// calls RepeatBets. Without it btnRepeat calls RepeatBets and btnDoubleUp is left to other steps.
bool TStylePanel::RepeatAction(const std::string& id)
{
    const bool doubled = mHooks.repeatsLastBet && id == "btnDoubleUp";
    if (id != "btnRepeat" && !doubled)
        return false;
    // The state of pBtnRepeat governs both keys, so btnDoubleUp is refused too while the repeat
    // button is greyed or missing.
    if (mHooks.repeatNeedsEnabled && (pBtnRepeat == nullptr || !pBtnRepeat->isEnabled()))
        return true;
    if (mHooks.repeatsLastBet && !doubled)
        pRoulette->RepeatLastBet();
    else
        pRoulette->RepeatBets();
    HoldCounters(100, false);
    return true;
}

bool TStylePanel::ClearAction(const std::string& id)
{
    // Only btnUndo is filtered here; for other ids the answer of UndoOrClearAction tells whether
    // the key was taken.
    if (id == "btnUndo" && !mHooks.undoKey)
        return false;
    const BalanceCounters counters = Counters();
    return UndoOrClearAction(id, {counters.credit, counters.bet});
}

bool TStylePanel::OrphansPlainAction(const std::string& id)
{
    if (!mHooks.orphansPlainKey || id != "btnOrphans1")
        return false;
    pRoulette->TrackOrphans(false);
    return true;
}

bool TStylePanel::TrackAction(const std::string& id)
{
    if (id != "btnTrack")
        return false;
    // Not while chips fade: the views would cross mid-animation.
    TBoardGraphics* board = BoardGraphics();
    if (mHooks.trackWaitsForChips && (board == nullptr || board->isChipAnimationEnabled()))
        return true;
    SelectWideBet(0);
    // The 3 travels inside the pointer argument as a plain number; a listener must cast it back
    // and not follow it.
    Raise("ToggleTrackMode", reinterpret_cast<void*>(intptr_t(3)));
    return true;
}

bool TStylePanel::BalanceUnitAction(const gcn::ActionEvent& actionEvent)
{
    if (actionEvent.getId() != "btnCreditDisplayToggle")
        return false;
    // The base panel gets the event first, which is why this step takes the whole event and not
    // just the id. The caption below then reads ShowPlayerBalanceInCredit as that call left it.
    TBottomPanel::action(actionEvent);
    if (mHooks.unitCaption != TStyleHooks::UNIT_CAPTION_NONE && plCurrentCreditCaption != nullptr) {
        const std::string word = Text(1011, "Credit");
        const std::string unit = mHooks.unitCaption == TStyleHooks::UNIT_CAPTION_UPPER ? MyUtils::ToUppercase(word)
                                                                                       : MyUtils::ToLowercase(word);
        plCurrentCreditCaption->setCaption(ShowPlayerBalanceInCredit ? unit : Currency, 0);
    }
    // The figures jump to the other unit rather than rolling there.
    HoldCounters(100, true);
    OnShowCreditsVisibility();
    return true;
}

bool TStylePanel::HistoryAction(const gcn::ActionEvent& actionEvent)
{
    if (actionEvent.getId() != "historyButton")
        return false;
    const BalanceCounters counters = Counters();
    // Only a history game that could not be repeated suppresses the warning; the id is taken
    // either way.
    if (!RepeatHistoryGame(actionEvent, {counters.credit, counters.bet}))
        NoWarningAfterPress();
    return true;
}

bool TStylePanel::BetModeAction(const std::string& id)
{
    if (id != "btnBetMode")
        return false;
    SharedBoardAction(id);
    // Reads the radio after SharedBoardAction has handled the press, so the word follows the state
    // it left: "Drag&Drop" when selected, "Paint" otherwise, both in lower case.
    if (mHooks.betModeCaptioned && pBtnBetMode != nullptr)
        pBtnBetMode->setCaption(MyUtils::ToLowercase(pBtnBetMode->isSelected() ? Text(1706, "Drag&Drop")
                                                                               : Text(1707, "Paint")));
    return true;
}

bool TStylePanel::TicketAction(const std::string& id)
{
    if (id != "btnTicket")
        return false;
    // The key obeys the create button: missing or greyed, it blocks the panel, though the press is
    // still swallowed.
    if (pBtnCreateTicket != nullptr && pBtnCreateTicket->isEnabled() && pPnlKioskTickets != nullptr)
        pPnlKioskTickets->Show();
    return true;
}

bool TStylePanel::ScreenKeyAction(const std::string& id)
{
    // Opening and closing share one call, and the comparison with btnStatistics tells it which of
    // the two is meant.
    if (id == "btnStatistics" || id == "btnCloseStatistics") {
        ToggleStatistics(id == "btnStatistics", mHooks.statisticsRereads);
        NoWarningAfterPress();
    } else if (id == "btnLastGame") {
        ShowLastGames();
        NoWarningAfterPress();
    } else if (id == "btnSetRNG") {
        // Shown through Show so the chooser builds its entries.
        if (pBtnSetRNG != nullptr && pBtnSetRNG->isVisible() && pRNGPanel != nullptr)
            pRNGPanel->Show();
        if (mHooks.sourceKeyQuiet)
            NoWarningAfterPress();
    } else if (id == "btnMute") {
        OnToggleSound();
    } else if (id == "btnCreditsVisibility") {
        OnToggleCreditsVisibility();
    } else if (id == "btnShowPossibleWins") {
        Raise("TogglePossibleWinsOnNumbers", reinterpret_cast<void*>(intptr_t(mHooks.possibleWinsMs)));
    } else {
        return false;
    }
    return true;
}
