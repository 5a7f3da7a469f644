#pragma once
// The roulette game client: owns the player's bets of the round, checks and
// books every chip (locks, credit, limits), saves and commits the bets when
// betting closes, pays the wins for the master's win number and recovers the
// bets of a round a restart interrupted. Abstract: the station's standalone
// client supplies the balance manager and the two meter hooks and registers
// the instance as "GameClient1".
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <list>
#include <string>
#include <vector>

#include "TAnyGameClient.h"
#include "ThreadSafeProperty.h"

class TBets;
class TBetHistory;
class THistorySnap;
class TBoardView;
class TDBManager;
class TRouletteDBSrv;
namespace tavik_sdl2 {
class TTimedTaskHandler;
}

class TRouletteClient : public TAnyGameClient {
public:
    static constexpr int MAX_BET_CHIP = 33333;
    static constexpr int MAX_BET_VALUE = 100000;

    // A bet cell of a group command, and a fixed set of them.
    struct TGridCell {
        int x, y;
    };
    struct TCellSet {
        const TGridCell* cells;
        size_t count;
    };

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
    int64_t GetClientMaxPossibleWin() const;
    int64_t GetPossibleWinCredits(int winNum);
    bool IsPlayerPresent() override;
    // The view that shows the round, null for none: the board hands itself
    // in once it has loaded (from any thread) and takes itself back.
    TBoardView* BoardView() const { return pBoardView.load(); }
    void SetBoardView(TBoardView* view) { pBoardView.store(view); }

    // ---- the game client's operations
    bool IsGameError() override;
    int IsBigWin() override;
    int ClearBets() override;
    void SetVirtualCreditCoefficient(long Factor) override;
    bool WereWinsHandled(uint64_t ForGameID) override;
    // 1 the round's wins were handled, 0 not, -1 the database did not answer.
    int WinsHandledState(uint64_t ForGameID);
    virtual void OnRestoreBet(int64_t credits) = 0;
    // The round's result is settled; mRoundWagered: it had stakes on the table.
    virtual void OnGameResult() = 0;
    bool mRoundWagered = false;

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
    // 0 registered; REGISTER_GAME_PLAYED the game was played before (a
    // repeated id, or the master went back to a closed game); -3 refused.
    static constexpr int REGISTER_GAME_PLAYED = -4;
    // With the master's last win numbers, they are kept as the round's key.
    int RegisterClient(long GameID, const std::vector<int>* masterHistory = nullptr);
    int UnregisterClient(long GameID);
    // The game the database has the station registered in; -1 none, below
    // -1 when the lookup failed (never taken for "none").
    long _registeredGameID();
    int PrepareForBets();
    void AllowBets();
    void DenyBets();
    // The last round's bet and win stay shown into the new round's first
    // seconds, then go while bets are still open: a round whose bets closed
    // within them keeps its own.
    void ClearLastRoundFiguresWhileBetsOpen();
    // Tells the master the possible wins in cents when bets start closing,
    // and again once they are final if late bets changed them.
    int OnBetsClosing();
    int OnBetsFinal();
    void SaveBets();
    int CalculateWins(int WinNum);

    // ---- recovery after a restart
    // Whether the bets saved for the game were placed in an earlier round
    // under the same id (the master reused it); false when unknown.
    bool SavedBetsOfAnEarlierRound(uint64_t game);
    // Whether bets saved for the game are still waiting for their win or
    // refund; true when the database did not answer.
    bool SavedBetsUnsettled(uint64_t game);
    // The numbers the master drew since the station registered in the game,
    // from the round's key and the master's last win numbers now (newest
    // first): DRAWS_NOT_KEYED without a key or without any numbers on either
    // side, DRAWS_UNKNOWN when the two lists do not tell, DRAWS_UNREAD when
    // the database did not answer.
    static constexpr int DRAWS_UNKNOWN = -1;
    static constexpr int DRAWS_NOT_KEYED = -2;
    static constexpr int DRAWS_UNREAD = -3;
    int DrawsSinceRegistration(uint64_t game, const std::vector<int>& masterHistory);
    // The master opened the game's bets again: its round starts afresh here.
    // False when the key could not be kept.
    bool RenewRoundKey(uint64_t game, const std::vector<int>& masterHistory);
    int RecoverBets();
    int RestoreBetsCredit(bool LeaveBetsOnTable);
    int _restoreSnap(THistorySnap* pSnap);

    // ---- bet commands: maximum bet, clear, undo, repeat, memory game
    int MaxBet(bool asMagicRing);
    int ButtonClear(bool AllowClearAll);
    int BetsUndo();
    virtual int RepeatBetsFromPreviousGame();
    virtual int RepeatBetsFromGame(long GameId);
    virtual int GetBetsValueFromGame(long GameId);
    virtual int RepeatBets();
    virtual int RepeatLastBet();
    int MemoryGame();

    // ---- announced bets
    int BigSeries();
    int ZerroGame();
    int Orphans();
    int Serie58();
    int TrackBigSeries(bool AsChevalsBet);
    int TrackZerroGame(bool AsChevalsBet);
    int TrackOrphans(bool AsChevalsBet);
    int TrackSerie58(bool AsChevalsBet);
    int RedLeftTrack();
    int BlackLeftTrack();
    int RedRightTrack();
    int BlackRightTrack();
    int Finali();
    // A touch while the finals are pending: the cell becomes current first.
    int Finali(int x, int y);

    // ---- neighbour bets
    int Lateral(int width, int flags);
    int _Lateral(int width, int ChipValue);
    int _LateralCavalTrack(int width, int ChipValue);
    int _LateralClear(int width);
    int OnLateralWidthReset(tavik_sdl2::TTimedTaskHandler* task, void* user);

    // ---- pattern bets
    int RedSplit();
    int BlackSplit();
    int RedSnake();
    int BlackSnake();
    int PrisonBets();
    int Snake();
    int MagicRing();
    int HotNumbers(int NumbersCount);
    int ColdNumbers(int NumbersCount);
    // Touches while the snake or the magic ring is pending.
    int MagicRing(int x, int y);
    int Snake(int x, int y);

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
    std::atomic<TBoardView*> pBoardView{nullptr};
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
    // Hands a change to the board view on the draw thread; nothing without a view.
    void DeferBoard(std::function<void(TBoardView*)> call);
    // The master link of the current wheel or RNG source, null for none.
    virtual void* CurrentRPC() const;
    // The id of the current wheel or RNG source, empty for none.
    virtual std::string CurrentSourceID() const;
    std::string Money(int64_t credits);
    // Clears the table and gives the uncommitted bet back (no blow check).
    void ClearTable();
    // Places the saved bets of the registered game back on the board as a
    // recovery (no lock or credit checks, limits off); -4 read failed, 1 no
    // row, -3 the book did not take every saved stake.
    // Puts the saved bets of the registered game back on the book; `booked`
    // receives what the round's bets took of each credit kind, net of any
    // restore already given back.
    int ReplaceSavedBets(int64_t* savedCredit, int64_t* total, credit::CreditArray* booked);

    // ---- group commands
    // Bets check (-1 with "ClientBetsDeniedNoneGiven"), chip default, undo
    // snapshot and the sound (none for null); 0 when the command may go on.
    int OpenGroupCommand(const char* sound = "bet_place_group.wav");
    // Cancels pending commands and refuses the current cell; -2.
    int RefusePendingCell();
    // Sets a pending command that the next touch completes, marks the board
    // and starts the pending-command timer; -2.
    int ArmPendingCommand(bool& pending, const std::function<void(TBoardView*)>& mark);
    // With no chip selected, the stake's second chip.
    void SelectDefaultChip();
    // Shows the view that holds every bet; passes the result on.
    int CloseGroupCommand(int result);
    // One chip of the selected value per cell, in order, each placed whatever
    // the earlier ones returned; the OR of the results.
    int PlaceChips(const TGridCell* cells, size_t count);
    template <size_t N>
    int PlaceChips(const TGridCell (&cells)[N])
    {
        return PlaceChips(cells, N);
    }
    // The same on the straight-ups of the numbers (00 is 37).
    int PlaceNumbers(const int* numbers, size_t count);
    template <size_t N>
    int PlaceNumbers(const int (&numbers)[N])
    {
        return PlaceNumbers(numbers, N);
    }
    // Opening steps, no current cell, the placements, closing step.
    int RunFixedSet(const std::function<int()>& place);
    // A board form: its set on a single-zero table, else by style.
    int PlaceBoardForm(TCellSet naro, TCellSet zelk, TCellSet otherStyles, TCellSet singleZero);
    // The current cell as action data: y in the high byte, x low; -1 none.
    void* PackedCurrentCell() const;
    // Places every cell's stake of a table given per cell (cells without one
    // are left alone); -2 when a placement did not return 0, else 1.
    int PlaceTable(const std::function<int64_t(int x, int y)>& credits);
    // The previous round's stake of a cell, in credits.
    int64_t RepeatValue(int x, int y);
    // Hot (true) or cold numbers of the last 200 rounds of the current source:
    // reads them on the database thread and places them later; -4 when there
    // is no database.
    int HotColdBets(int NumbersCount, bool hot);
    // Places the numbers read (least frequent first) on the logic thread;
    // nothing when the read failed (-4).
    int PlaceHotCold(const std::vector<int>& numbers, int read, int NumbersCount, bool hot);
    // Clears the racetrack splits of the numbers width places around the
    // wheel position centre.
    int _LateralClearAround(int centre, int width);
    // The wheel position of the number on the current cell; -1 when the
    // current cell is no straight-up.
    int LateralCentre() const;

    // While set (logic thread blocked in the recovery's request), the
    // placement books the saved stakes without locks, credit or limits.
    bool mRecovering = false;
    // The possible wins the master was last told, 0 to 36 and 00.
    std::vector<int64_t> mToldWinCents;
    std::vector<int64_t> PossibleWinCents();

private:
    friend class TRouletteDBSrv;
};
