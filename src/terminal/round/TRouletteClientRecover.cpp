// Recovery of an interrupted round after a restart, and putting a board
// snapshot back on the table.
#include "RollbackTransaction.h"
#include "TApplication.h"
#include "terminal/round/TBetHistory.h"
#include "terminal/round/TBets.h"
#include "TDBManager.h"
#include "TLangMessages.h"
#include "terminal/round/TRouletteClient.h"
#include "TRouletteDBSrv.h"
#include "terminal/round/TRoundKey.h"
#include "terminal/round/TBoardView.h"

using namespace tavik_sdl2;

namespace {

// Carries a small number in a pointer-sized argument; it must not be dereferenced. The step
// through intptr_t keeps the cast valid where pointers are wider than int.
void* Level(int level)
{
    return reinterpret_cast<void*>(static_cast<intptr_t>(level));
}

// What the round's bets took from the station, kind by kind, less what a
// restore has given back already: a round is refunded exactly as it was
// booked.
credit::CreditArray BookedBet(TGameDBSrv* srv, const std::string& client, uint64_t game)
{
    // Pairs each kind of credit with the transfer type it is booked under; a kind missing here
    // would be left out of the refund.
    static const struct {
        credit::CreditType kind;
        int type;
    } kinds[] = {{credit::CREDIT_RESTRICTED, 10}, {credit::CREDIT_CASHABLE, 11}, {credit::CREDIT_NON_RESTRICTED, 12}};
    credit::CreditArray booked;
    for (const auto& k : kinds) {
        // Bets run from client to roulette and restores the other way, so the two queries swap the
        // parties. With 500 booked and 200 given back, 300 is still held.
        const int64_t held =
            srv->GetTransferredCredits(client, "ROULETTE", game, "", k.type) -
            srv->GetTransferredCredits("ROULETTE", client, game, TBalanceManager::SOURCE_ROULETTE_RESTORE, k.type);
        // More given back than booked counts as nothing held, never as a negative amount.
        booked[k.kind] = held > 0 ? held : 0;
    }
    return booked;
}

// The station's saved round of the game; -4 when the database did not answer.
int ReadSavedRound(TDBManager* db, TApplication* app, uint64_t game, TRouletteDBSrv::SavedRound& round)
{
    const std::string clientID = app ? app->ClientID() : std::string();
    return db->ExecuteSync<TRouletteDBSrv, int>(
        [&](TRouletteDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) { return srv->GetSavedRound(clientID, game, round); },
        -4, 0, false, true, false);
}

} // namespace

// Shared first step of RecoverBets and RestoreBetsCredit: puts the saved chips back and reads what
// was booked for them. Returns 0 when restored, a negative value on an error and a positive one
// when there was nothing to restore. savedCredit may be null; booked must not be, and is filled
// only on success.
int TRouletteClient::ReplaceSavedBets(int64_t* savedCredit, int64_t* total, credit::CreditArray* booked)
{
    const std::string clientID = pApplication ? pApplication->ClientID() : std::string();
    const uint64_t game = static_cast<uint64_t>(RegisteredGameID);
    // The balance, the locks and the other threads' view stay as they are:
    // the placements of the recovery skip those checks instead.
    mRecovering = true;
    // The limits and mRecovering are switched here and switched back after the request whatever
    // its result, so no early return may come between the two places.
    Bets->DisableBetLimits();
    const int result = pDBMngr->ExecuteSync<TRouletteDBSrv, int>(
        [&](TRouletteDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            const int restored = srv->RestoreClientBets(clientID, game, savedCredit, total);
            if (restored == 0)
                *booked = BookedBet(srv, clientID, game);
            return restored;
        },
        -4, 0, false, true, false);
    Bets->EnableBetLimits();
    mRecovering = false;
    // The chips stand for the round's bet as it was booked.
    if (result == 0)
        if (TBalanceManager* bm = BalanceManager()) {
            // The bet credit is replaced and not added to, so a repeated recovery does not count
            // the same bet twice.
            ScopedLock lock(bm->BalanceLock());
            bm->GetBetCredit(true) = *booked;
        }
    return result;
}

// A failed read answers false here, whereas SavedBetsUnsettled answers true for it.
bool TRouletteClient::SavedBetsOfAnEarlierRound(uint64_t game)
{
    TRouletteDBSrv::SavedRound round;
    return ReadSavedRound(pDBMngr, pApplication, game, round) == 0 && round.earlierRound;
}

// A round that could not be read counts as unsettled, so a database failure is not taken for a
// finished round.
bool TRouletteClient::SavedBetsUnsettled(uint64_t game)
{
    TRouletteDBSrv::SavedRound round;
    return ReadSavedRound(pDBMngr, pApplication, game, round) != 0 || (round.saved && !round.settled);
}

// Compares the master's history kept at registration with the present one to tell how many draws
// have passed. The DRAWS_ codes keep apart a failed read, a round without a key and a key that can
// not be parsed, so the result must be checked against them before it is used as a count.
int TRouletteClient::DrawsSinceRegistration(uint64_t game, const std::vector<int>& masterHistory)
{
    const std::string clientID = pApplication ? pApplication->ClientID() : std::string();
    bool stored = false;
    std::string key;
    const int read = pDBMngr->ExecuteSync<TRouletteDBSrv, int>(
        [&](TRouletteDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            return srv->GetRoundKey(clientID, game, stored, key);
        },
        -4, 0, false, true, false);
    if (read != 0)
        return DRAWS_UNREAD;
    std::vector<int> then;
    if (!stored)
        return DRAWS_NOT_KEYED;
    // Comes after the test of stored: a key that was never written is a different case from one
    // that is unreadable.
    if (!roundkey::Parse(key, then))
        return DRAWS_UNKNOWN;
    // A master that reports no numbers at all tells nothing either way.
    if (then.empty() && masterHistory.empty())
        return DRAWS_NOT_KEYED;
    return roundkey::DrawsSince(then, masterHistory);
}

// Writes the key in the text form that DrawsSinceRegistration parses later. A failure is only
// logged here, so the caller has to look at the result.
bool TRouletteClient::RenewRoundKey(uint64_t game, const std::vector<int>& masterHistory)
{
    const std::string clientID = pApplication ? pApplication->ClientID() : std::string();
    const std::string key = roundkey::Text(masterHistory);
    const int result = pDBMngr->ExecuteSync<TRouletteDBSrv, int>(
        [&](TRouletteDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            return srv->SetRoundKey(clientID, game, key);
        },
        -4, 0, false, true, false);
    if (result != 0)
        LogLine(5, "Can not keep the round key of game %llu.", static_cast<unsigned long long>(game));
    return result == 0;
}

// Puts the chips back so that the round can go on, and gives no credit back to the player;
// RestoreBetsCredit does that.
int TRouletteClient::RecoverBets()
{
    if (mKioskMode)
        return 0;
    PushGameEvent("Recover:Restoring bets placement for game " + std::to_string(RegisteredGameID) + " if any..",
                  Level(1), 0);
    int64_t total = 0;
    credit::CreditArray booked;
    // No saved credit is asked for, since the bet stays on the table.
    const int result = ReplaceSavedBets(nullptr, &total, &booked);
    if (result != 0) {
        if (result < 0) {
            LogLine(4, "Error reading bets from database for game(%ld).", RegisteredGameID);
            PushGameEvent(result == -3 ? "Recover:Saved bets differ from the bets placed." :
                                         "Recover:Error reading bets from DB.",
                          Level(3), 0);
        } else {
            PushGameEvent("Recover:No bets in DB.", Level(1), 0);
        }
        PushGameEvent("", Level(0), 0);
        return result;
    }
    // Only a round whose chips are back reaches this point, so booked holds the amounts read along
    // with them.
    if (TBalanceManager* bm = BalanceManager())
        bm->StartRoundRestore(static_cast<uint64_t>(RegisteredGameID), booked);
    const std::string credit = pLangMessages ? pLangMessages->GetMessageInLine(709, "Credit")
                                             : TLangMessages::WordInLine("Credit", TLangMessages::DEFAULT_LANGUAGE);
    PushGameEvent("Recover:Bets(" + std::to_string(GetBetCredit()) + " " + credit +
                      ") placed to playboard.",
                  Level(1), 0);
    PushGameEvent("", Level(0), 0);
    return 0;
}

// Gives the bet of an interrupted round back. The chips are first restored to learn their total,
// then cleared unless LeaveBetsOnTable is set. Returns 0 when the credit is back, 1 when the
// balance manager is missing or refuses, and otherwise the result of ReplaceSavedBets.
int TRouletteClient::RestoreBetsCredit(bool LeaveBetsOnTable)
{
    PushGameEvent("Recover:Restoring bet credit for game " + std::to_string(RegisteredGameID) + " if any..", Level(1),
                  0);
    int64_t saved = 0, total = 0;
    credit::CreditArray booked;
    const int result = ReplaceSavedBets(&saved, &total, &booked);
    if (result != 0) {
        // Clears after a failure too, so that a restore which stopped part way leaves no chips
        // standing.
        ClearTable();
        if (result < 0) {
            LogLine(4, "Error reading bets from database for game(%ld); result=%d.", RegisteredGameID, result);
            PushGameEvent("Recover:Error reading bets for game " + std::to_string(RegisteredGameID) + ".", Level(3), 0);
        } else {
            PushGameEvent("Recover:No bets for game " + std::to_string(RegisteredGameID) + ".", Level(1), 0);
        }
        PushGameEvent("", Level(0), 0);
        return result;
    }
    // Has to be read before ClearTable empties the table; the messages below still need the
    // figure.
    const int64_t creditToRestore = Bets->Count();
    if (!LeaveBetsOnTable)
        ClearTable();
    TBalanceManager* bm = BalanceManager();
    if (!bm)
        return 1;
    bm->StartRoundRestore(static_cast<uint64_t>(RegisteredGameID), booked);
    // A refusal leaves before the erase, so the saved bets stay in the database.
    if (!bm->RestoreBet(saved, booked))
        return 1;
    const std::string clientID = pApplication ? pApplication->ClientID() : std::string();
    const int erased = pDBMngr->ExecuteSync<TRouletteDBSrv, int>(
        [&](TRouletteDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            return srv->EraseClientBets(clientID, static_cast<uint64_t>(RegisteredGameID));
        },
        -1, 0, false, true, false);
    // The credit is back by now, so a failed erase is logged and the restore still counts as done.
    if (erased != 0)
        LogLine(7, "Can not delete saved bets for game(%ld)", RegisteredGameID);
    OnRestoreBet(creditToRestore);
    LogLine(3, "%ld Bet credit from game(%ld) was restored to player balance.", static_cast<long>(creditToRestore),
            RegisteredGameID);
    PushGameEvent("Recover:Bet credit " + std::to_string(creditToRestore) + " was restored to player balance.",
                  Level(1), 0);
    PushGameEvent("", Level(0), 0);
    return 0;
}

// Replaces the table with the snapshot's chips. Returns 2 on success and -1 otherwise; a null
// snapshot or closed bets are refused before the present bets are touched.
int TRouletteClient::_restoreSnap(THistorySnap* pSnap)
{
    if (!pSnap)
        return -1;
    if (!BetsAllowed) {
        Raise("ClientBetsDeniedNoneGiven");
        return -1;
    }
    Raise("ClientClearBets");
    Bets->BtnClearBets();
    DeferBoard([](TBoardView* b) { b->OnBookCleared(); });
    SetCurrentBet(-1, -1);
    ResetAllBets();
    // The stake is set before PlaceTable so that the chips go down under the snapshot's own stake.
    // A snapshot without one keeps the current stake.
    if (pSnap->mpStake)
        Bets->setStake(pSnap->mpStake->mStakeValueCredits);
    const int placed = PlaceTable([pSnap](int x, int y) { return pSnap->mBetsTable[x][y].betCredit; });
    Raise("ToggleTrackMode");
    return placed == 1 ? 2 : -1;
}
