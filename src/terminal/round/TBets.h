#pragma once
// The bet book, module "Bets1": the credits the player has placed on each
// cell of the bet grid for the current round, the table limits of the active
// stake, the repeat and memory amounts, and the win calculation for a win
// number (for real, and in simulation: the table's maximum win, the win of
// one number, the kinds of bet covering a number, the kiosk money share).
//
// It has no lock of its own: the game client changes it on the logic thread.
#include <cstdint>
#include <map>
#include <utility>

#include "IBetBook.h"
#include "TAppModule.h"
#include "terminal/round/TBetGrid.h"
#include "terminal/round/TBetStake.h"

class TDBManager;
class TAnyGameClient;

class TBets : public tavik_sdl2::TAppModule, public IBetBook {
public:
    static_assert(GRID_WIDTH == betgrid::WIDTH && GRID_HEIGHT == betgrid::HEIGHT, "one bet grid");
    static constexpr int STAKE_SLOTS = 8;

    // Bits of IsNumberCovered.
    enum ECoverBits {
        COVER_PLAIN = 0x2,
        COVER_CAVAL = 0x4,
        COVER_TRASV = 0x8,
        COVER_CARRE = 0x10,
        COVER_FIFTH = 0x20,
        COVER_SIXTH = 0x40,
        COVER_HLINE = 0x80,
        COVER_THIRD = 0x100,
        COVER_COLOR = 0x200,
        COVER_ODEVN = 0x400,
        COVER_PHALF = 0x800,
        COVER_TRACK = 0x1000,
    };

    TBets() = default;
    ~TBets() override;

    int Load(void* initData) override;
    int Unload() override;

    // ---- stakes
    TBetStake* getStake() const { return pStake; }
    TBetStake* getStake(int slot) const;
    bool setStake(int stakeValue);
    int getNextStakeValueCredits(int stakeValue) const;
    int getPreviousStakeValueCredits(int stakeValue) const;
    int getMinimalStakeValueCredits() const;
    int getMaximalStakeValueCredits() const;
    int isStakeConfigured(int stakeValue) const;
    void SetMaxBet(uint64_t maxCredits);

    // ---- cells
    int checkBet(int x, int y) const;
    TBetField* GetBetField(int x, int y) const;
    int getBet(int x, int y) const override;
    int64_t getWin(int x, int y) const;
    int getBetType(int x, int y) const;
    void setBetType(int x, int y, int style);
    int64_t Count() const;
    int CountChipsOnPlayboard() const;
    int addBetXY(int x, int y, int credits);
    int clrBetXY(int x, int y);
    int clearBetsNewGame();
    int BtnClearBets();
    int clearWins();
    int StoreInMemory();
    int ClearMemory();

    // ---- limits
    void EnableBetLimits() { FieldLimitsEnabled = MinimumFieldLimitsEnabled = true; }
    void DisableBetLimits() { FieldLimitsEnabled = MinimumFieldLimitsEnabled = false; }
    void EnableMinimumBetLimits() { MinimumFieldLimitsEnabled = true; }
    void DisableMinimumBetLimits() { MinimumFieldLimitsEnabled = false; }
    int CheckMinimal(int x, int y, int credits) const;
    int CheckLimit(int x, int y, int credits) const;
    int GetValueToLimit(int x, int y) const;
    int GetMinimalLimit(int x, int y) const;
    int GetMaximalLimit(int x, int y) const;

    // ---- numbers
    int GetNumberXY(int number, int& x, int& y) const;
    static int GetNumberFromXY(int x, int y);
    int FindNumberIndex(int x, int y) const;
    int GetNumberByIndex(int position) const;
    static int numToColor(int number) { return betgrid::NumberColor(number); }
    int PocketCount() const { return doubleZero ? 38 : 37; }

    // ---- win calculation
    // Wins are 64-bit: a cell's stake times its multiplier passes 32 bits
    // long before the stake itself does.
    int64_t Calculate(int winNumber);
    // The plain win of the last calculation (0 without one): kept until the
    // book or its wins change, as the lights ask for it every turn.
    int64_t isPlainWin() const;
    int64_t CalculateTableMaxWinCredits();
    int64_t GetMaxWinCredits() const { return currentTableMaxWinCredits; }
    int64_t CalculatePossibleWinCredits(int number);
    // A round's win is told to the master in cents as a 32-bit value and
    // passed on in credits the same way: a bet whose possible win does not
    // fit is never taken.
    bool WinFits(int64_t credits) const;
    double KioskCalculateBetsOnNumber(int number);
    // The kinds of bet with credit that win on a number. The masks of all
    // numbers are worked out once after each change of the book and read
    // from there until the next one: the number lights ask every turn.
    int IsNumberCovered(int number);
    // Every change of a cell's credit or kind, or of the stake in use, made
    // outside the book's own calls must be told here.
    void BookChanged() { ++mRevision; }
    // Changes of the book so far, and how often the masks were worked out.
    uint64_t Revision() const { return mRevision; }
    uint64_t CoverComputations() const { return mCoverComputations; }
    uint64_t PlainWinComputations() const { return mPlainWinComputations; }
    int CheckBetsBoardCompatibility() const;

    TBetStake* pStake = nullptr;
    TBetStake* Stakes[STAKE_SLOTS] = {};
    int doubleZero = 0;
    int Numbers[38] = {};
    int curBetX = -1, curBetY = -1;
    int LastClearedBetX = -1, LastClearedBetY = -1;
    uint32_t LastClearedBetTimestamp = 0;
    int64_t currentTableMaxWinCredits = 0;
    tavik_sdl2::TAppModule* pClient = nullptr;
    TAnyGameClient* pGameClient = nullptr;  // pClient as the game client, when it is one
    TDBManager* pDBMngr = nullptr;
    bool FieldLimitsEnabled = true;
    bool MinimumFieldLimitsEnabled = true;
    int tmpOldCredit = 0;

protected:
    // Conversions through the game client (no conversion without one).
    int64_t VirtualToCredits(int64_t virtualCredits) const;
    int64_t CreditsToVirtual(int64_t credits) const;
    double CreditsToMoney(int64_t credits) const;

private:
    enum EFamily {
        F_PLAIN, F_CAVAL, F_TRACK, F_CARRE, F_TRASV, F_FIFTH, F_SIXTH,
        F_THIRD, F_HLINE, F_COLOR, F_ODEVN, F_PHALF
    };

    TBetField* Field(int x, int y) const { return pStake ? pStake->BetsTable[x][y] : nullptr; }
    // The styles set on cells since start (a layout's switched-off cells),
    // given again to the stakes a reload builds.
    std::map<std::pair<int, int>, int> mStyleOverrides;
    void ApplyStyle(int x, int y, int style);
    int writeWin(int x, int y, EBetStyle style, bool simulate);
    void PayFamily(EFamily family, int number, int x, int y, bool simulate);
    void ResetSimulation();
    int64_t SumSimulatedWins() const;
    int CoverMask(int number);

    uint64_t mRevision = 1;
    uint64_t mCoverRevision = 0;
    uint64_t mCoverComputations = 0;
    int mCover[38] = {};
    // Moves with every write of a cell's won credit.
    uint64_t mWinRevision = 1;
    mutable uint64_t mPlainWinRevision = 0, mPlainWinOfWins = 0;
    mutable uint64_t mPlainWinComputations = 0;
    mutable int64_t mPlainWin = 0;
    void FreeStakes();
};
