/*
 * Keeps the balance, the bet being placed and the one committed round. IncrementBet and
 * DecrementBet change cBetCredit, CommitBets copies it to LastCommitedBetCredits under a round id,
 * and then WinCreditsPayin books the win and closes the round or RestoreBet hands the bet back. A
 * GameRoundID of 0 means that no round is open, and CommitBets refuses a new round until it is 0
 * again. The bookings themselves are left to the internal methods called from here.
 */
#include "TBalanceManager.h"

#include "TApplication.h"
#include "TLogManager.h"

using credit::CREDIT_CASHABLE;
using credit::CREDIT_NON_RESTRICTED;
using credit::CREDIT_RESTRICTED;
using credit::CreditArray;
using tavik_sdl2::logman::WriteLog;

namespace {

constexpr int64_t kKioskCashable = 1000000000;

int64_t Smaller(int64_t a, int64_t b)
{
    return a < b ? a : b;
}

} // namespace

TBalanceManager::TBalanceManager()
{
    if (tavik_sdl2::pApp) {
        tavik_sdl2::TAppParam* kiosk = tavik_sdl2::pApp->GetOrSetParam(
            "KIOSK_MODE", "0", "Kiosk Mode",
            "If is kiosk mode enabled, bets are allowed without credit and we play with tickets.",
            tavik_sdl2::PARAM_READ_MINE_OR_GROUP_WRITE_GROUP);
        mKioskMode = kiosk && kiosk->AsInteger(0) != 0;
    }
}

TBalanceManager::~TBalanceManager() = default;

bool TBalanceManager::IsExternalBonus(const std::string& source)
{
    // A bonus-spin bonus is paid after the round's own win has closed the
    // round, so it is booked like a win from outside the round.
    return source == SOURCE_EXTERNAL_BONUS || source == SOURCE_EXTERNAL_BONUS_HANDPAY ||
           source == SOURCE_JACKPOT_WIN || source == SOURCE_BONUS_SPIN_WIN;
}

CreditArray TBalanceManager::GetBalance() const
{
    // Kiosk mode reports a fixed cashable amount in place of cCredit, so bets are covered without
    // a real balance; SetBalance then ignores the amount but still marks the balance as known.
    if (mKioskMode)
        return CreditArray(CREDIT_CASHABLE, kKioskCashable);
    return cCredit.getCopy();
}

void TBalanceManager::SetBalance(const CreditArray& balance)
{
    if (!mKioskMode)
        cCredit = balance;
    mBalanceKnown = true;
}

CreditArray& TBalanceManager::GetBetCredit(bool uncommitted)
{
    return uncommitted ? cBetCredit : LastCommitedBetCredits;
}

CreditArray TBalanceManager::GetBettableCredit() const
{
    return GetBalance() - cBetCredit;
}

int64_t TBalanceManager::IncrementBet(int64_t value)
{
    // Restricted credits go first and cashable ones last. With 30 restricted and 100 cashable
    // free, a bet of 50 takes 30 and 20 and returns 0; a bet of 200 returns the uncovered 70 and
    // books nothing.
    const CreditArray bettable = GetBettableCredit();
    CreditArray parts;
    for (credit::CreditType type : {CREDIT_RESTRICTED, CREDIT_NON_RESTRICTED, CREDIT_CASHABLE}) {
        const int64_t part = Smaller(bettable[type] > 0 ? bettable[type] : 0, value);
        parts[type] = part > 0 ? part : 0;
        value -= parts[type];
    }
    if (value != 0)
        return value;
    cBetCredit += parts;
    return 0;
}

int64_t TBalanceManager::DecrementBet(int64_t value)
{
    CreditArray parts;
    // The reverse order of IncrementBet, so cashable credits are given back first. A value above
    // the current bet changes nothing, and the uncovered rest is returned.
    for (credit::CreditType type : {CREDIT_CASHABLE, CREDIT_NON_RESTRICTED, CREDIT_RESTRICTED}) {
        const int64_t part = Smaller(cBetCredit[type] > 0 ? cBetCredit[type] : 0, value);
        parts[type] = part > 0 ? part : 0;
        value -= parts[type];
    }
    if (value != 0)
        return value;
    cBetCredit -= parts;
    return 0;
}

bool TBalanceManager::CommitBets(const std::string& source, uint64_t roundID)
{
    if (GameRoundID != 0) {
        WriteLog(7, GameRoundID,
                 "Cannot commit bets because a game round(%ld) with commited bets(%ld) is already in progress!",
                 static_cast<long>(GameRoundID), static_cast<long>(LastCommitedBetCredits.Total()));
        return false;
    }
    if (roundID == 0) {
        WriteLog(7, 0, "Cannot commit bets with game round ID 0!");
        return false;
    }
    GameRoundID = roundID;
    LastCommitedBetCredits = cBetCredit;
    const bool committed = _CommitBetsInternal(source, roundID);
    if (!committed)
        LastCommitedBetCredits.Clear();
    return committed;
}

int64_t TBalanceManager::WinCreditsPayin(const std::string& winSource, int64_t credits, uint64_t roundID)
{
    const bool external = IsExternalBonus(winSource);
    if (!external && credits != 0) {
        if (GameRoundID == 0 && roundID != 0) {
            WriteLog(7, roundID, "Cannot pay in win credits - no active game round!");
            return WIN_NO_ACTIVE_ROUND;
        }
        if (GameRoundID != 0 && roundID != 0 && roundID != GameRoundID) {
            WriteLog(7, roundID, "Cannot pay in win credits - round %ld does not match unfinished gameround %ld!",
                     static_cast<long>(roundID), static_cast<long>(GameRoundID));
            return WIN_ROUND_MISMATCH;
        }
    }

    int64_t code = WIN_OK;
    if (LastCommitedBetCredits.Total() > 0 || external) {
        // An external source is booked without a committed bet and even at 0 credits; a win of the
        // round needs a committed bet, and a zero win needs no booking.
        if (credits != 0 || external) {
            const uint64_t bookingRound = GameRoundID != 0 ? GameRoundID : roundID;
            const int64_t paid = _WinCreditsPayinInternal(winSource, credits, bookingRound);
            code = paid == credits ? WIN_OK : WIN_BOOKING_DIFFERS;
        }
    } else if (credits != 0) {
        WriteLog(3, roundID, "The bet for game round %ld is zero - not paying in win!", static_cast<long>(roundID));
        code = WIN_NO_BET;
    }

    // External wins return before the closing step, so the open round still waits for its own win.
    if (external)
        return code;
    if (roundID == 0) {
        WriteLog(3, 0, "Will not reset game round %d for unspecified gameID 0!", 0);
        return code;
    }
    if (GameRoundID != 0) {
        _HandleGameRoundCompleted(credits);
        // Only WIN_OK closes the round. When the booking paid a different amount, the id and the
        // bet stay, and CommitBets goes on refusing a new round.
        if (code == WIN_OK) {
            LastCommitedBetCredits.Clear();
            GameRoundID = 0;
        }
    }
    return code;
}

void TBalanceManager::StartRoundRestore(uint64_t roundID, const CreditArray& savedBet)
{
    // The saved bet is adopted only when no round is open; the other branches just log and leave
    // the active round as it is.
    if (GameRoundID == 0) {
        GameRoundID = roundID;
        LastCommitedBetCredits = savedBet;
        WriteLog(0, roundID, "Restoring round %ld with bet %ld!", static_cast<long>(roundID),
                 static_cast<long>(savedBet.Total()));
    } else if (GameRoundID != roundID) {
        WriteLog(7, roundID,
                 "Cannot restore game round, bacause a game round %ld with bets %ld is already in progress!",
                 static_cast<long>(GameRoundID), static_cast<long>(LastCommitedBetCredits.Total()));
    } else if (LastCommitedBetCredits != savedBet) {
        WriteLog(4, roundID, "Attempted restore of already active game %ld with bets that don't match (%ld vs %ld)!",
                 static_cast<long>(roundID), static_cast<long>(LastCommitedBetCredits.Total()),
                 static_cast<long>(savedBet.Total()));
    } else {
        WriteLog(1, roundID, "Re-attempting to play active game round %ld with bets %ld", static_cast<long>(roundID),
                 static_cast<long>(savedBet.Total()));
    }
}

bool TBalanceManager::RestoreBet(int64_t totalCreditsAtSave, const CreditArray& savedBets)
{
    if (LastCommitedBetCredits.IsEmpty() || GameRoundID == 0) {
        WriteLog(7, GameRoundID, "Cannot restore bets because there are none!");
        return false;
    }
    const bool restored = _RestoreBetsInternal(LastCommitedBetCredits, totalCreditsAtSave, savedBets);
    // Cleared whether or not the restore worked, so the same bet cannot be restored twice; this
    // has to follow the call above, which still needs the bet.
    LastCommitedBetCredits.Clear();
    GameRoundID = 0;
    return restored;
}

// Drops the round without booking a win or giving the bet back.
void TBalanceManager::ResetGameround()
{
    LastCommitedBetCredits.Clear();
    GameRoundID = 0;
}
