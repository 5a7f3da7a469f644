#pragma once
// The abstract keeper of the player's money at one station: the balance (under
// its own recursive lock), the bet placed on the table but not yet committed,
// and the bet committed to the one game round that may be active. It decides
// how a bet is split over the credit kinds and runs the bookkeeping of a round;
// every database booking is left to the hooks of the derived class.
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>

#include "CreditArray.h"
#include "ThreadSafeProperty.h"

class TBalanceManager {
public:
    // Win sources named by the callers.
    static constexpr const char* SOURCE_ROULETTE = "Roulette";
    // The client text of a round's bet given back after a restart.
    static constexpr const char* SOURCE_ROULETTE_RESTORE = "Roulette Restore";
    static constexpr const char* SOURCE_JACKPOT_WIN = "Jackpot Win";
    static constexpr const char* SOURCE_BONUS_SPIN_WIN = "Bonus Spin Win";
    static constexpr const char* SOURCE_EXTERNAL_BONUS = "External Bonus";
    static constexpr const char* SOURCE_EXTERNAL_BONUS_HANDPAY = "External Bonus Handpay";

    // Codes of WinCreditsPayin.
    enum WinPayinResult : int64_t {
        WIN_OK = 0,
        WIN_NO_ACTIVE_ROUND = -1,
        WIN_ROUND_MISMATCH = -2,
        WIN_BOOKING_DIFFERS = -3,
        WIN_NO_BET = -4,
    };

    TBalanceManager();
    virtual ~TBalanceManager();
    TBalanceManager(const TBalanceManager&) = delete;
    TBalanceManager& operator=(const TBalanceManager&) = delete;

    // ---- hooks of the derived class
    virtual int Load(void* initData) = 0;
    virtual void OnEnable() = 0;
    virtual void OnDisable() = 0;
    virtual void OnClientLock(uint8_t level) = 0;
    virtual void OnBetsOpen() = 0;
    virtual bool IsPayinPossible() = 0;
    virtual bool IsPayoutPossible() = 0;
    virtual bool AreBetsUnhandled(uint64_t roundID) = 0;
    // 1 without polling while the poll is off, 0 when it polled (or queued it).
    virtual int getClientCredits(bool synchronous) = 0;
    virtual int64_t RoundCreditsForPayout(int64_t credits) { return credits; }

    // ---- balance and bets
    // A copy taken under the balance lock; in kiosk mode a fixed large
    // cashable balance.
    credit::CreditArray GetBalance() const;
    // Replaces the balance; nothing in kiosk mode.
    void SetBalance(const credit::CreditArray& balance);
    // False until a balance was set (read from the meters or booked): a
    // balance of 0 before that is not known to be empty.
    bool BalanceKnown() const { return mKioskMode || mBalanceKnown.load(); }
    // The uncommitted table bet (true) or the committed bet of the round.
    credit::CreditArray& GetBetCredit(bool uncommitted);
    credit::CreditArray GetBettableCredit() const;
    // 0 when the value was added to the table bet; otherwise what could not
    // be covered, and nothing changed.
    int64_t IncrementBet(int64_t value);
    int64_t DecrementBet(int64_t value);
    void ResetBets() { cBetCredit.Clear(); }

    // ---- game round
    uint64_t ActiveGameround() const { return GameRoundID; }
    credit::CreditArray& GetRestorableBet() { return LastCommitedBetCredits; }
    bool CommitBets(const std::string& source, uint64_t roundID);
    int64_t WinCreditsPayin(const std::string& winSource, int64_t credits, uint64_t roundID);
    void StartRoundRestore(uint64_t roundID, const credit::CreditArray& savedBet);
    bool RestoreBet(int64_t totalCreditsAtSave, const credit::CreditArray& savedBets);
    void ResetGameround();

    bool IsKioskMode() const { return mKioskMode; }
    static bool IsExternalBonus(const std::string& source);

    // The balance lock, for derived classes that hold it across a request.
    const ILockable& BalanceLock() const { return cCredit; }

protected:
    virtual bool _CommitBetsInternal(const std::string& source, uint64_t roundID) = 0;
    virtual bool _RestoreBetsInternal(const credit::CreditArray& toRestore, int64_t totalCreditsAtSave,
                                      const credit::CreditArray& savedBets) = 0;
    // Must return the credits it paid in.
    virtual int64_t _WinCreditsPayinInternal(const std::string& winSource, int64_t credits, uint64_t roundID) = 0;
    virtual void _HandleGameRoundCompleted(int64_t creditsWon) = 0;

    credit::CreditArray LastCommitedBetCredits;
    uint64_t GameRoundID = 0;
    credit::CreditArray cBetCredit;
    ThreadSafeProperty<credit::CreditArray, std::recursive_mutex> cCredit;
    int64_t cBetCreditGui = 0;
    int64_t mMaxCreditsBalance = 0;
    int64_t cLastBetCredit = 0;
    int64_t cLastWonCredit = 0;
    bool mKioskMode = false;
    std::atomic<bool> mBalanceKnown{false};
};
