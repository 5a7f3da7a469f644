// The client's operations of one game round: register, open and close the
// bets, send the possible wins, save and commit the bets, pay the wins,
// unregister.
#include <cctype>

#include "MyUtilsTime.h"
#include "RollbackTransaction.h"
#include "TApplication.h"
#include "terminal/round/TBetHistory.h"
#include "terminal/round/TBets.h"
#include "TDBManager.h"
#include "TLangMessages.h"
#include "terminal/round/TRouletteClient.h"
#include "TRouletteDBSrv.h"
#include "terminal/round/TRoundKey.h"
#include "TTaskAdapters.h"
#include "calclient/calclient_cmd.h"
#include "calclient/calclient_drv.h"
#include "terminal/round/TBoardView.h"

using namespace tavik_sdl2;

namespace {

// The event level travels as a number inside a pointer argument, not as an address.
void* Level(int level)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(level));
}

} // namespace

// Books the station into a game. Returns 0 when registered, REGISTER_GAME_PLAYED when the id
// belongs to a round already played or closed, and -3 for any other failure, a silent database
// included. The client's fields change only on success.
int TRouletteClient::RegisterClient(long GameID, const std::vector<int>* masterHistory)
{
    // A null history and an empty one are kept apart: for null, the request further down passes no
    // key at all instead of this empty text.
    const std::string key = masterHistory ? roundkey::Text(*masterHistory) : std::string();
    const std::string clientID = pApplication ? pApplication->ClientID() : std::string();
    const int64_t credit = BettableCredit();
    const int lang = pLangMessages ? pLangMessages->CurrentLanguageID.load() : -1;
    TRouletteDBSrv::SavedRound played;
    const int result = pDBMngr->ExecuteSync<TRouletteDBSrv, int>(
        [&](TRouletteDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            // A game id this station has saved bets of was played here: the
            // master repeats it for another round, which cannot be booked
            // apart from the first.
            if (srv->GetSavedRound(clientID, static_cast<uint64_t>(GameID), played) == 0 && played.saved)
                return 2;
            return srv->RegisterClient(clientID, static_cast<uint64_t>(GameID), static_cast<int>(credit), lang,
                                       masterHistory ? &key : nullptr);
        },
        -5678, 0, false, true, false);
    if (result == 2) {
        LogLine(5, "Game %ld was played here already: the master repeats its id for another round. Not taking part "
                   "in it.", GameID);
        return REGISTER_GAME_PLAYED;
    }
    if (result == -2) {
        LogLine(5, "Game %ld is closed already: the master went back to a game played before. Not taking part in it.",
                GameID);
        return REGISTER_GAME_PLAYED;
    }
    if (result != 0) {
        LogLine(5, "Trying to register in game %ld, but seems that I am(%s) already registred in %ld! Return CODE:%d",
                GameID, clientID.c_str(), RegisteredGameID, result);
        return -3;
    }
    // The flag is cleared before the event, so the selection is shown once, at the first
    // successful registration after it was set.
    if (mFlagOnPowerUpShowVirtualCreditCoeficient) {
        mFlagOnPowerUpShowVirtualCreditCoeficient = 0;
        Raise("VirtualCreditSelectShow");
    }
    cWonCredit = 0;
    // UnregisterClient sets RegisteredGameID back to 0 but leaves mLastValidGameID, which still
    // names the round afterwards.
    RegisteredGameID = mLastValidGameID = GameID;
    return 0;
}

// A GameID other than the registered one is only logged; the request goes out for the id passed
// in.
int TRouletteClient::UnregisterClient(long GameID)
{
    if (RegisteredGameID != GameID)
        LogLine(4, "Trying to unregister from game %ld, should be %ld. Trying to unregister anyway...", GameID,
                RegisteredGameID);
    const std::string clientID = pApplication ? pApplication->ClientID() : std::string();
    const int result = pDBMngr->ExecuteSync<TRouletteDBSrv, int>(
        [&](TRouletteDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            return srv->UnregisterClient(clientID, static_cast<uint64_t>(GameID));
        },
        -5678, 0, false, true, false);
    // Both results end the registration. Any other, such as the -5678 of a request that was not
    // answered, keeps RegisteredGameID, so the call can be repeated.
    if (result == 0 || result == -2) {
        RegisteredGameID = 0;
        return 0;
    }
    return result;
}

// Asks the database instead of the RegisteredGameID member, so the answer also holds after a
// restart. -4 means that no answer came and is not a game id.
long TRouletteClient::_registeredGameID()
{
    const std::string clientID = pApplication ? pApplication->ClientID() : std::string();
    return static_cast<long>(pDBMngr->ExecuteSync<TRouletteDBSrv, int64_t>(
        [&](TRouletteDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            return srv->IsClientInGame(clientID, nullptr);
        },
        int64_t(-4), 0, false, true, false));
}

// Resets what belonged to the last round before bets open. A kiosk leaves before the table is
// cleared, so its chips and wins stay.
int TRouletteClient::PrepareForBets()
{
    if (!mKioskMode && BetUndoRedo)
        BetUndoRedo->ClearHistory();
    mFunctionFinaliPending = mFunctionMagicRingPending = mFunctionSnakePending = false;
    if (TBalanceManager* bm = BalanceManager())
        bm->OnBetsOpen();
    // The balances start at -1 because 0 is a balance a player can really have; the bet and win
    // amounts start at 0.
    mlLastBetsOpenBalanceCredits = mlLastBetsCloseBalanceCredits = -1;
    mlLastGameFinishedBalanceCredits = -1;
    mlLastGameBetValueCredits = mlLastGameWinValueCredits = 0;
    if (mKioskMode)
        return 0;
    ResetAllBets();
    Bets->clearWins();
    return Bets->clearBetsNewGame();
}

// Runs some time after AllowBets, when the bets may have closed again. The test keeps it from
// wiping the figures of the round then in play.
void TRouletteClient::ClearLastRoundFiguresWhileBetsOpen()
{
    if (!BetsAllowed)
        return;
    ClearGuiBetCredit();
    ClearWonCredit();
}

// A call while bets are open already does nothing, so no second timer is started and no second
// group of events is written.
void TRouletteClient::AllowBets()
{
    if (BetsAllowed)
        return;
    if (pApplication) {
        pApplication->AddTimedTask(
            new TtthMember<TRouletteClient, void>(this, &TRouletteClient::ClearLastRoundFiguresWhileBetsOpen, 4000,
                                                  TTimedTaskHandler::EXECUTE_ONCE,
                                                  "TRouletteClient::ClearLastRoundFiguresWhileBetsOpen, 4000"),
            TASK_NORMAL);
    }
    PushGameEvent("BetsOpen:GameID: " + std::to_string(RegisteredGameID), Level(1), 0);
    PushGameEvent("BetsOpen:Time: " + MyUtils::GetCurrentTimeStampString(), Level(1), 0);
    PushGameEvent("BetsOpen:Balance: " + Money(BalanceTotal()), Level(4), static_cast<int32_t>(BettableCredit()));
    PushGameEvent("", Level(0), 0);
    // The opening balance is taken before BetsAllowed is set, so no bet accepted through that flag
    // can have lowered it.
    mlLastBetsOpenBalanceCredits = BalanceTotal();
    BetsAllowed = true;
}

// In kiosk mode bets stay open at all times: the assignment then gives true.
void TRouletteClient::DenyBets()
{
    BetsAllowed = mKioskMode;
}

// One entry for each number, indexed by the number itself, with 37 as the double zero. All 38
// entries are there on a single-zero wheel too.
std::vector<int64_t> TRouletteClient::PossibleWinCents()
{
    std::vector<int64_t> cents(38, 0);
    for (int n = 0; n <= 37; ++n)
        cents[n] = CreditsToCents(Bets->CalculatePossibleWinCredits(n));
    return cents;
}

// Sends the figures and remembers them in mToldWinCents, which OnBetsFinal compares with, so this
// call has to come first in a round.
int TRouletteClient::OnBetsClosing()
{
    mToldWinCents = PossibleWinCents();
    return calclientdrv::RegisterWinValues(CurrentRPC(), mToldWinCents);
}

int TRouletteClient::OnBetsFinal()
{
    // Late bets are taken while bets close: the master is told the final
    // figures when they differ from the ones it had.
    std::vector<int64_t> cents = PossibleWinCents();
    // Equal figures need no second call to the master, and 0 is returned without one.
    if (cents == mToldWinCents)
        return 0;
    mToldWinCents = cents;
    return calclientdrv::RegisterWinValues(CurrentRPC(), mToldWinCents);
}

// Empties the table without asking whether bets are allowed, unlike ClearBets, because SaveBets
// needs it after the bets have closed.
void TRouletteClient::ClearTable()
{
    Raise("ClientClearBets");
    Bets->BtnClearBets();
    DeferBoard([](TBoardView* b) { b->OnBookCleared(); });
    SetCurrentBet(-1, -1);
    ResetAllBets();
}

// Closes the player's part in the betting: records the figures, turns down a bet under the table
// minimum, then saves the chips and commits the credit together. If either fails, the table is
// cleared, so no chips stand for a bet that was not booked.
void TRouletteClient::SaveBets()
{
    if (mKioskMode)
        return;
    TBalanceManager* bm = BalanceManager();
    const int64_t betAmount = bm ? bm->GetBetCredit(true).Total() : 0;
    mlLastBetsCloseBalanceCredits = BettableCredit();
    PushGameEvent("BetsClose:GameID: " + std::to_string(RegisteredGameID), Level(1), 0);
    PushGameEvent("BetsClose:Time: " + MyUtils::GetCurrentTimeStampString(), Level(1), 0);
    PushGameEvent("BetsClose:PlayerBET: " + Money(betAmount), Level(1), static_cast<int32_t>(betAmount));
    PushGameEvent("BetsClose:Balance: " + Money(mlLastBetsCloseBalanceCredits), Level(4),
                  static_cast<int32_t>(mlLastBetsCloseBalanceCredits));
    SetCurrentBet(-1, -1);
    // The snapshot is taken before any of the branches that clear the table, and for a round
    // without bets too.
    GameBetHistory->CreateSnap(static_cast<int>(RegisteredGameID), true);
    mlLastGameBetValueCredits = betAmount;
    // Without a balance manager betAmount is 0, so this return is also what allows bm to be used
    // below without a null test.
    if (betAmount <= 0) {
        PushGameEvent("", Level(0), 0);
        return;
    }

    // The table minimum is a stake parameter in virtual credits.
    const int64_t minimum = VirtualCreditToCredit(static_cast<int64_t>(Bets->getStake()->PlayboardLimitMin));
    // Both sides are in credits by now. With a minimum of 50, a bet of 49 is cleared and one of 50
    // is accepted.
    if (betAmount < minimum) {
        LogLine(7, "SaveBets, minimal bet not reached by player(%ld<%ld).  Bets cleared.", static_cast<long>(betAmount),
                static_cast<long>(minimum));
        PushGameEvent("BetsClose:ERROR:Player did not reach table min bet(" + std::to_string(betAmount) + "<" +
                          std::to_string(minimum) + ").",
                      Level(3), 0);
        PushGameEvent("BetsClose:ERROR:Bets were restored to player balance.", Level(3), 0);
        PushGameEvent("", Level(0), 0);
        ClearTable();
        Raise("ClientBetsTableMINLimited");
        return;
    }

    const std::string clientID = pApplication ? pApplication->ClientID() : std::string();
    const int gameID = static_cast<int>(RegisteredGameID);
    const int64_t playCredit = BettableCredit();
    const int checkTime = static_cast<int>(BetsCloseCheckTimeSeconds);
    const int onTable = Bets->Count();
    // The save and the commit of the bet credit are one transaction: a crash
    // between them leaves either both or neither.
    int saveResult = -4;
    bool commitFailed = false;
    const int result = pDBMngr->ExecuteSync<TRouletteDBSrv, int>(
        [&](TRouletteDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) -> int {
            // Reset on each run because the request may be retried; a failure left from an earlier
            // attempt would otherwise lead to the wrong message.
            commitFailed = false;
            saveResult = srv->SaveClientBets(clientID, static_cast<uint64_t>(gameID), playCredit, checkTime);
            // Every result but 0 throws, which undoes whatever the save has written and makes
            // ExecuteSync return non-zero.
            switch (saveResult) {
            case 0:
                LogLine(0, "Saved bets to database for game(%d); amount=%d credits.", gameID, onTable);
                break;
            case -2:
                LogLine(7, "SaveBets. Can not save client bets. Result=%d", saveResult);
                throw RollbackTransaction("insert failed");
            case -5:
                LogLine(0,
                        "TOO LATE(%ds) for saving bets history in game(%d). Clearing table(%d credits)! Someone may "
                        "be cheating.",
                        checkTime, gameID, onTable);
                throw RollbackTransaction("too late");
            case -4:
                LogLine(0, "General error while saving bets history in game(%d). Clearing table(%d credits)!", gameID,
                        onTable);
                throw RollbackTransaction("error saving bets");
            default:
                throw RollbackTransaction("unknown error");
            }
            // A retried request finds its own earlier commit in memory only.
            if (bm->ActiveGameround() == static_cast<uint64_t>(gameID))
                bm->ResetGameround();
            // Runs inside the same transaction as the save, so throwing here takes the saved bets
            // back as well.
            if (!bm->CommitBets("Roulette", static_cast<uint64_t>(gameID))) {
                commitFailed = true;
                throw RollbackTransaction("commit failed");
            }
            return 0;
        },
        -4, 0, false, true, false);

    if (result != 0) {
        // Nothing of the round is booked: the round in memory goes as well.
        if (bm->ActiveGameround() == static_cast<uint64_t>(gameID))
            bm->ResetGameround();
        // saveResult can be 0 here although commitFailed is false: the save and CommitBets went
        // through, but the transaction itself did not. That is reported as a commit error too. A
        // request that never ran keeps the initial -4 and goes to the other branch.
        if (commitFailed || saveResult == 0) {
            LogLine(0, "Error while commiting bets in game(%d). Clearing table(%d credits)!", gameID, onTable);
        } else {
            LogLine(0, "Saving bets history returned error(%d). Clearing table(%d credits)!", saveResult, onTable);
            if (saveResult == -5 && pApplication) {
                // gameID is captured by value because RegisteredGameID may have changed by the
                // time the deferred call runs.
                pApplication->Defer(
                    [this, gameID]() {
                        PushGameEvent("BetsClose:ERROR:TOO LATE for placing bets in game " + std::to_string(gameID),
                                      Level(3), 0);
                        PushGameEvent("BetsClose:ERROR:Clearing all bets. Someone may be cheating!!", Level(3), 0);
                        PushGameEvent("", Level(0), 0);
                    },
                    false, false);
                Raise("ClientBetsTooLate");
            }
        }
        ClearTable();
        return;
    }
    if (pApplication)
        pApplication->Defer([this]() { PushGameEvent("", Level(0), 0); }, false, false);
    // Reached only with a booked bet; a round without bets and each failure have returned before.
    Raise("ClientAfterBet");
}

// Settles the round for the drawn number and returns the win in virtual credits. 0 stands for a
// lost round and for kiosk mode, and a negative value for an error, so callers should test the
// sign first.
int TRouletteClient::CalculateWins(int WinNum)
{
    if (mKioskMode)
        return 0;
    // A number that is not on this wheel is never paid.
    if (WinNum < 0 || WinNum > (doubleZero ? 37 : 36)) {
        LogLine(7, "CalculateWins. Win number %d is not on this wheel.", WinNum);
        PushGameEvent("GameFinish:ERROR:Win number " + std::to_string(WinNum) + " is not on this wheel.", Level(3), 0);
        return -5;
    }
    cWonCredit = Bets->Calculate(WinNum);
    mlLastGameWinValueCredits = cWonCredit;
    mlLastGameFinishedBalanceCredits = BalanceTotal();
    cLastWonCredit = cWonCredit;
    // The bet credit, and the chip count after it, have to be read before ResetAllBets.
    cLastBetCredit = GetBetCredit();
    mRoundWagered = Bets->Count() > 0;
    ResetAllBets();

    TBalanceManager* bm = BalanceManager();
    const int64_t result =
        bm ? bm->WinCreditsPayin("Roulette", cWonCredit, static_cast<uint64_t>(RegisteredGameID)) : -1;
    // A failed payment returns before the round is marked as settled, so SavedBetsUnsettled still
    // reports it after a restart.
    if (result < 0) {
        LogLine(7, "CalculateWins. Can not execute transfer_credit for wins. Result=%ld", static_cast<long>(result));
        return static_cast<int>(result);
    }
    if (CheckBetsBoardCompatibility() == 0)
        LogLine(4, "Some bets were placed that can not be displayed on current view(table/track).");
    // The round's result is counted once: the mark tells a restart that a
    // round without a win transfer was settled too.
    const std::string clientID = pApplication ? pApplication->ClientID() : std::string();
    // Comes after the payment. If the station stops between the two, the booked win is still found
    // by WinsHandledState, which needs the mark only for rounds without a win.
    pDBMngr->ExecuteSync<TRouletteDBSrv, int>(
        [&](TRouletteDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            OnGameResult();
            return srv->MarkRoundSettled(clientID, static_cast<uint64_t>(RegisteredGameID));
        },
        -1, 0, false, true, false);
    PollCredits(true);
    PushGameEvent("GameFinish:GameID: " + std::to_string(RegisteredGameID), Level(1), 0);
    PushGameEvent("GameFinish:Time: " + MyUtils::GetCurrentTimeStampString(), Level(1), 0);
    PushGameEvent("GameFinish:PlayerWIN: " + Money(cWonCredit), Level(1), static_cast<int32_t>(cWonCredit));
    // The balance manager adds the booked win to the balance it holds, read
    // back or not: the win is in it already.
    mlLastGameFinishedBalanceCredits = BalanceTotal();
    PushGameEvent("GameFinish:Balance: " + Money(mlLastGameFinishedBalanceCredits), Level(4),
                  static_cast<int32_t>(BettableCredit()));
    PushGameEvent("", Level(0), 0);
    return static_cast<int>(CreditToVirtualCredit(cWonCredit));
}

// Folds "not handled" and "could not be read" into false; use WinsHandledState where the two must
// be told apart.
bool TRouletteClient::WereWinsHandled(uint64_t ForGameID)
{
    // A failed lookup says nothing was booked.
    return WinsHandledState(ForGameID) == 1;
}

// Returns 1 when the round's wins are dealt with, 0 when they are not, and -1 when the database
// gave no full answer. A win of 0 is decided by the settled mark, a win of 350 by whether the
// balance manager still holds the bets as unhandled.
int TRouletteClient::WinsHandledState(uint64_t ForGameID)
{
    const std::string clientID = pApplication ? pApplication->ClientID() : std::string();
    bool answered = false;
    TRouletteDBSrv::SavedRound round;
    const int won = pDBMngr->ExecuteSync<TRouletteDBSrv, int>(
        [&](TRouletteDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            answered = false;
            const int credits = srv->GetWinCreditForGame(clientID, ForGameID, &answered);
            // Both lookups must succeed: a win of 0 means nothing without the settled mark that
            // goes with it.
            if (answered && srv->GetSavedRound(clientID, ForGameID, round) != 0)
                answered = false;
            return credits;
        },
        -4, 0, false, true, false);
    if (!answered)
        return -1;
    // A lost round books no win: its mark says it was settled.
    if (won <= 0)
        return round.settled ? 1 : 0;
    TBalanceManager* bm = BalanceManager();
    // The condition reads as (bm && unhandled), so a booked win counts as handled when there is no
    // balance manager.
    return bm && bm->AreBetsUnhandled(ForGameID) ? 0 : 1;
}

void TRouletteClient::SetVirtualCreditCoefficient(long Factor)
{
    // Decided before the base class is called, on the state as it was then. A factor below 1 or
    // chips on the table mean refusal.
    const bool accepted = Factor >= 1 && GetBetCredit() == 0;
    TAnyGameClient::SetVirtualCreditCoefficient(Factor);
    const int chip = GetBettingChipValue();
    // A factor the base refused is not kept.
    if (!accepted)
        return;
    VirtualCreditCoefficient = static_cast<int32_t>(Factor);
    // The chip value was read before VirtualCreditCoefficient changed and is set again after it,
    // so that SetBettingChipValue works with the new factor.
    SetBettingChipValue(chip);
}

// The player's own clear, with the checks that ClearTable leaves out. Returns -1 while bets are
// closed, -2 when the game phase forbids it, and 0 otherwise, for an empty table as well.
int TRouletteClient::ClearBets()
{
    if (!BetsAllowed) {
        Raise("ClientBetsDeniedNoneGiven");
        return -1;
    }
    const int phase = calclientdrv::GamePhase(CurrentRPC());
    // The phase matters only with mDisableClearAllAfterBlow set and outside kiosk mode; clearing
    // is then possible in phases 21, 22 and 23 alone.
    if (!mKioskMode && mDisableClearAllAfterBlow != 0 && phase != 21 && phase != 22 && phase != 23)
        return -2;
    if (Bets->Count() != 0) {
        Sound("bet_clear_all.wav");
        // The snapshot for undo must be taken before the clear. An empty table adds none, so an
        // undo step is not spent on nothing.
        if (BetUndoRedo)
            BetUndoRedo->CreateSnap(0, false);
    }
    Raise("ClientClearBets");
    if (mKioskMode)
        Bets->clearBetsNewGame();
    else
        Bets->BtnClearBets();
    DeferBoard([](TBoardView* b) { b->OnBookCleared(); });
    SetCurrentBet(-1, -1);
    ResetAllBets();
    return 0;
}
