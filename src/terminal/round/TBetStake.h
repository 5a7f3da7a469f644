#pragma once
// A stake: one set of table limits and chip values read from the parameters,
// with the 286 cell records of the bet grid that hold the player's bets of
// that stake. Stakes are told apart by their stake value, the straight-up
// minimum in virtual credits.
#include <cstdint>
#include <set>
#include <string>

#include "terminal/round/TBetGrid.h"
#include "calclient/TRouletteStake.h"

class TDBManager;
namespace tavik_sdl2 {
class TAppParam;
}

// The record of one cell.
class TBetField {
public:
    TBetField() = default;
    TBetField(const TBetField&) = default;
    TBetField(TBetField&&) = default;
    TBetField& operator=(const TBetField&) = default;
    TBetField& operator=(TBetField&&) = default;

    // Sets Numbers, Name, MessageID and builds NumbersStr.
    void SetName(const std::set<int>& numbers, const std::string& name, int messageID);

    int betCredit = 0;
    int64_t wonCredit = 0;
    int oldCredit = 0;
    EBetStyle betType = BET_NONE;
    int betRepeatBets_virtual = 0;
    int betMemoryGame_virtual = 0;
    int64_t SimulateWinCredit = 0;
    double SimulateBetMoney = 0.0;
    std::string Name;
    std::string NumbersStr;
    int MessageID = -1;
    std::set<int> Numbers;
    int fieldEnabled = 1;
};

class TBetStake : public TRouletteStake {
public:
    // Stake id 0 to 7 reads keys "STAKE<id>_...", -1 the keys without prefix.
    TBetStake(int stakeID, bool doubleZero);
    // A stake with the given limits and no parameters (tools and benchmarks).
    TBetStake(int stakeID, bool doubleZero, const TRouletteStake& limits);
    ~TBetStake();
    TBetStake(const TBetStake&) = delete;
    TBetStake& operator=(const TBetStake&) = delete;

    int StakeID() const { return mStakeID; }
    bool HasCells() const { return BetsTable[0][0] != nullptr; }

    int mStakeValueCredits = 0;
    TBetField* BetsTable[betgrid::WIDTH][betgrid::HEIGHT] = {};
    TDBManager* pDBMngr = nullptr;

private:
    void BuildCells(bool doubleZero);
    void ReadParameters();

    const int mStakeID;
    tavik_sdl2::TAppParam* pMinTableParam = nullptr;
    uint32_t mMinTableListener = 0;
};
