#pragma once
// The abstract base of the game client module ("GameClient1"): the machine's
// lock registry and the reaction to it, the credit limits, the conversions
// between credits, money and display credits, the periodic credit poll through
// the balance manager, the game events of the game-history picture, and the
// demo and play modes. Bets and rounds belong to the derived client.
#include <atomic>
#include <cstdint>
#include <deque>
#include <mutex>
#include <optional>
#include <string>

#include "TAppModule.h"
#include "TBalanceManager.h"
#include "TLocks.h"

namespace tavik_sdl2 {
class TTimedTaskHandler;
}
class TLangMessages;

enum EOperationMode { OM_NORMAL = 0, OM_DEMO = 1, OM_DEMO_DEVELOPMENT = 2 };
enum EPlayMode { PM_NORMAL = 0, PM_RESUME = 1, PM_REPLAY = 2 };

// One line of the game-history picture. pUser carries a small kind number:
// 1 recovery figures, 2 bookings, 3 errors, 4 aborted pay-out; an empty line
// with a null user value ends a block.
struct TGameEvent {
    std::string Description;
    void* pUser = nullptr;
    int32_t UserID = 0;
};

class TAnyGameClient : public tavik_sdl2::TAppModule, public TLockListener {
public:
    // Lock ids of the machine registry that this base registers.
    enum ClientLockID : int32_t {
        LOCK_ID_GENERAL = 1,
        LOCK_ID_OUT_OF_ORDER = 4,
        LOCK_ID_USER = 15,
        LOCK_ID_UNFINISHED_GAME = 22,
        LOCK_ID_RESTART_REQUIRED = 30,
        LOCK_ID_GAME_CONFIG_MISSING = 31,
    };

    TAnyGameClient();
    ~TAnyGameClient() override;

    int Load(void* initData) override;
    int Poll() override;

    // ---- the client's own virtual operations
    virtual bool IsGameError() = 0;
    virtual int IsBigWin() = 0;
    virtual bool IsPlayerPresent();
    virtual int ClearBets() = 0;
    virtual void SetVirtualCreditCoefficient(long Factor);
    virtual void PauseCreditsPoll();
    virtual void ResumeCreditsPoll();
    virtual void DisableCreditsPoll();
    virtual void EnableCreditsPoll();
    virtual bool IsCreditPollEnabled() { return bCreditStatusPollAllowed; }
    virtual int IsInService() { return 0; }
    // The client's money engine, handed in by the client that owns it.
    virtual TBalanceManager* BalanceManager();
    virtual bool WereWinsHandled(uint64_t roundID);
    void OnUnlocked() override;
    void OnLocked(uint8_t level) override;
    void OnLockChanged(uint8_t level, bool newState) override;
    virtual int64_t GetGameroundID() { return 0; }

    // Release check of the "Out of order lock".
    bool CheckOutOfOrderOK() const;

    // ---- conversions
    // Money in currency units. MoneyToCredit truncates toward zero and never
    // goes below 0; an amount that is a whole number of credits but lies a
    // hair below it in binary (0.29 * 100) still counts whole.
    double CreditToMoney(int64_t credits) const;
    int64_t MoneyToCredit(double money) const;
    // The same in integer cents, for callers that keep money as cents.
    int64_t CreditToMoneyCents(int64_t credits) const;
    int64_t MoneyCentsToCredit(int64_t cents) const;
    int64_t CreditToVirtualCredit(int64_t credits) const;
    int64_t VirtualCreditToCredit(int64_t displayCredits) const;
    // A coefficient below 1 is refused (the pair stays as it was).
    void SetConversionCoefficients(int64_t CreditCoefficient, int64_t MoneyCoefficient);
    void GetConversionCoefficients(int64_t& CreditCoefficient, int64_t& MoneyCoefficient) const;
    int32_t GetVirtualCreditCoefficient() const { return VirtualCreditCoefficient ? VirtualCreditCoefficient : 1; }

    // ---- bets, wins and limits
    int64_t GetBetCredit();
    void SetGuiBetCreditToClient();
    void ClearGuiBetCredit() { cBetCreditGui = 0; }
    void ResetAllBets();
    int64_t GetWinCredit() const { return cWonCredit; }
    void ClearWonCredit() { cWonCredit = 0; }
    int64_t GetClientLastBet() const { return cLastBetCredit; }
    int64_t GetClientLastWin() const { return cLastWonCredit; }
    int64_t MaxBalance() const { return mMaxCreditsBalance; }
    int64_t MaxWinLimit() const { return mMaxWinLimit; }

    // ---- modes and ids
    EOperationMode GetModeOfOperation() const { return mMode; }
    void SetPlayMode(EPlayMode mode) { mPlayMode = mode; }
    EPlayMode GetPlayMode() const { return mPlayMode; }
    int32_t GetActiveGameID() const { return mActiveGameID.load(); }

    // ---- credit poll
    int PollCredits(bool Synchronous);

    // ---- game events (guarded: pushed from the logic and database threads,
    // read and popped by the picture writer); at most MAX_GAME_EVENTS, the
    // oldest dropped first
    static constexpr size_t MAX_GAME_EVENTS = 4096;
    void PushGameEvent(const std::string& Description, void* pUser, int32_t UserID);
    std::optional<TGameEvent> GetGameEvent(size_t index) const;
    bool GetGameEvent(size_t index, std::string* Description, void** pUser, int32_t* UserID) const;
    bool GetGameEvent(std::string* Description, void** pUser, int32_t* UserID) const;
    bool PopGameEvent();
    size_t CountGameEvents() const;

    int64_t mlLastGameFinishedBalanceCredits = 0;
    int64_t mlLastGameBetValueCredits = 0;
    int64_t mlLastGameWinValueCredits = 0;
    int32_t RestrictedCreditType = 0;
    int32_t NonRestrictedCreditType = 0;
    int32_t CashableCreditType = 0;
    int32_t WinCreditType = 0;
    TLocks Lock;
    std::atomic<int32_t> mActiveGameID{0};
    TLangMessages* pLangMessages = nullptr;

protected:
    int64_t cWonCredit = 0;
    int64_t cBetCreditGui = 0;
    int64_t mMaxCreditsBalance = 0;
    int64_t mMaxWinLimit = 0;
    int64_t cLastBetCredit = 0;
    int64_t cLastWonCredit = 0;
    int64_t MCoeff = 0;
    int64_t CCoeff = 0;
    int32_t VirtualCreditCoefficient = 0;
    bool bCreditStatusPollAllowed = true;
    tavik_sdl2::TTimedTaskHandler* ptaskModulePoll = nullptr;
    std::deque<TGameEvent> InGameEvents;
    mutable std::mutex mGameEventsMutex;
    EOperationMode mMode = OM_NORMAL;
    EPlayMode mPlayMode = PM_NORMAL;
    TBalanceManager* pMoneyEngine = nullptr;
};
