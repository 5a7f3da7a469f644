#pragma once
// The roulette game client: owns the player's bets of the round, checks and
// books every chip (locks, credit, limits), saves and commits the bets when
// betting closes, pays the wins for the master's win number and recovers the
// bets of a round a restart interrupted. Abstract: the station's standalone
// client supplies the balance manager and the two meter hooks and registers
// the instance as "GameClient1".
#include <cstdint>
#include <list>
#include <string>

#include "TAnyGameClient.h"
#include "ThreadSafeProperty.h"

class TBets;
class TBetHistory;
class THistorySnap;
class TBoardGraphics;
class TDBManager;
class TRouletteDBSrv;
namespace tavik_sdl2 {
class TTimedTaskHandler;
}

class TRouletteClient : public TAnyGameClient {
public:
    static constexpr int MAX_BET_CHIP = 33333;
    static constexpr int MAX_BET_VALUE = 100000;

    TRouletteClient();
    ~TRouletteClient() override;

    // ---- module
    int Load(void* initData) override;
    int Unload() override;
    void OnEnable() override;
    void OnDisable() override;

    void AutoPlay();
    bool IsAutoPlayEnabled() const;
    void ToggleAutoPlay();
    int GetClientMaxPossibleWin() const;
    int GetPossibleWinCredits(int winNum);
    bool IsPlayerPresent() override;
    TBoardGraphics* getBoardGraphics();

    // ---- the game client's operations
    bool IsGameError() override;
    int IsBigWin() override;
    int ClearBets() override;
    void SetVirtualCreditCoefficient(long Factor) override;
    bool WereWinsHandled(uint64_t ForGameID) override;
    virtual void OnRestoreBet(int64_t credits) = 0;
    virtual void OnGameResult() = 0;

    // ---- single bets
    int AddBet(int x, int y);
    int AddBet(int x, int y, int CreditBetValue);
    virtual int _AddBet(int x, int y, int Value);
    int ClrBet(int x, int y);
    int _ClrBet(int x, int y);
    int ClrLastBet();
    int MoveBet(int bet_from_x, int bet_from_y, int bet_to_x, int bet_to_y);
    int SetBettingChipValue(int VirtualCredit);
    int GetBettingChipValue() const;
    void SetWideBet(int Value);
    int GetBet(int x, int y) const;
    void SetCurrentBet(int x, int y);
    int GetCurrentBetX() const { return CurrBetX; }
    int GetCurrentBetY() const { return CurrBetY; }
    void SetEraser(int x, int y);
    bool AreBetsAllowed() const;
    bool GetPlayboardLock() const { return bPlayboardLock; }
    void LockPlayboard() { bPlayboardLock = true; }
    void UnlockPlayboard() { bPlayboardLock = false; }
    int CheckBetsBoardCompatibility() const;
    void OnFunctionPendingClear();

    // ---- round operations
    int RegisterClient(long GameID);
    int UnregisterClient(long GameID);
    // The game the database has the station registered in; -1 none, below
    // -1 when the lookup failed (never taken for "none").
    long _registeredGameID();
    int PrepareForBets();
    void AllowBets();
    void DenyBets();
    int OnBetsClosing();
    void SaveBets();
    int CalculateWins(int WinNum);

    // ---- recovery after a restart
    int RecoverBets();
    int RestoreBetsCredit(bool LeaveBetsOnTable);
    int _restoreSnap(THistorySnap* pSnap);

    // ---- bet commands with their own units (announced, neighbour and
    // pattern bets)
    int Finali(int x, int y);
    int MagicRing(int x, int y);
    int Snake(int x, int y);
    int Lateral(int width, int flags);
    int _LateralClear(int width);
    int OnLateralWidthReset(tavik_sdl2::TTimedTaskHandler* task, void* user);

    // ---- fields
    ThreadSafeProperty<std::list<int>> WinNumbers;
    ThreadSafeProperty<std::list<int>> GameIDs;
    ThreadSafeProperty<std::list<int>> HotColdNumbers;
    long RegisteredGameID = 0;
    bool mKioskMode = false;
    long mlLastBetsOpenBalanceCredits = -1;
    long mlLastBetsCloseBalanceCredits = -1;
    long mLastValidGameID = 0;
    TDBManager* pDBMngr = nullptr;
    TBetHistory* BetUndoRedo = nullptr;
    TBetHistory* GameBetHistory = nullptr;
    TBets* Bets = nullptr;
    TBoardGraphics* pBoardGraphics = nullptr;
    tavik_sdl2::TAppModule* pSA = nullptr;
    tavik_sdl2::TTimedTaskHandler* pAutoPlayTask = nullptr;
    int doubleZero = 0;
    int mFlagOnPowerUpShowVirtualCreditCoeficient = 0;
    bool bPlayboardLock = false;
    int CurrBetX = -1, CurrBetY = -1;
    long IgnoreMinimalBetIfNotEnoughBalance = 0;
    long BetsCloseCheckTimeSeconds = 5;
    long AllowBoardTrackToggle = 1;
    bool BetsAllowed = false;
    int BettingChipValue = 0;
    int WideBetValue = 0;
    tavik_sdl2::TTimedTaskHandler* pPendingFunctionClearTimer = nullptr;
    bool mFunctionFinaliPending = false;
    bool mFunctionMagicRingPending = false;
    bool mFunctionSnakePending = false;
    tavik_sdl2::TTimedTaskHandler* pLateralTimer = nullptr;
    int mLateralWidth = 1;
    int LateralMaxWidth = 0;
    long mDisableClearAllAfterBlow = 1;
    bool ForceGameHistoryImageEvenIfPlayerNotPresent = false;
    int mCountBettingClear = 0;
    int mLastX = -1, mLastY = -1;
    std::string PopupMessageString;

protected:
    // Credit of every kind as one amount.
    int64_t BettableCredit();
    int64_t BalanceTotal();
    // The cents of a credit amount, rounded, never cut.
    int64_t CreditsToCents(int64_t credits) const;
    void Raise(const char* action, void* data = nullptr);
    void LogLine(uint32_t type, const char* format, ...) __attribute__((format(printf, 3, 4)));
    void Sound(const char* file, bool* started = nullptr);
    void DeferBoard(std::function<void(TBoardGraphics*)> call);
    // The master link of the current wheel or RNG source, null for none.
    virtual void* CurrentRPC() const;
    std::string Money(int64_t credits);
    // Clears the table and gives the uncommitted bet back (no blow check).
    void ClearTable();
    // Places the saved bets of the registered game back on the board as a
    // recovery (no lock or credit checks, limits off); -4 read failed, 1 no
    // row, -3 the book did not take every saved stake.
    int ReplaceSavedBets(int64_t* savedCredit, int64_t* total);

    // While set (logic thread blocked in the recovery's request), the
    // placement books the saved stakes without locks, credit or limits.
    bool mRecovering = false;

private:
    friend class TRouletteDBSrv;
};
