#pragma once
// Board snapshots and the bounded history that keeps them: the undo history
// of the round (100 boards) and the saved boards of past rounds (30).
#include <vector>

#include "terminal/round/TBetStake.h"

class TBets;
namespace tavik_sdl2 {
class TAppModule;
}

// A full copy of the board: every cell record of the active stake.
class THistorySnap {
public:
    THistorySnap(TBets* bets, TBetStake* stake, int id);

    // Copies every cell record of mpStake and recomputes the total.
    void Load();
    // True when every cell's credits equal those of the bet book's active
    // stake now.
    bool isUpToDate() const;
    int SnapId() const { return mSnapId; }

    TBetField mBetsTable[betgrid::WIDTH][betgrid::HEIGHT];
    TBetStake* mpStake = nullptr;
    int TotalBetsValue = 0;
    int mSnapId = 0;
    TBets* mpBets = nullptr;
};

class TBetHistory {
public:
    TBetHistory(tavik_sdl2::TAppModule* client, TBets* bets, int maxLength);
    ~TBetHistory();
    TBetHistory(const TBetHistory&) = delete;
    TBetHistory& operator=(const TBetHistory&) = delete;

    void CreateSnap(int id, bool force);
    THistorySnap* getUndoSnap(bool pop);
    THistorySnap* getLastSnap();
    THistorySnap* getRedoSnap(bool advance);
    THistorySnap* getSnapByID(int id);
    void DropLastSnap();
    void ClearHistory();

    int Size() const { return static_cast<int>(BetHistory.size()); }
    int Position() const { return HistoryLast; }

private:
    std::vector<THistorySnap*> BetHistory;
    tavik_sdl2::TAppModule* pClient;
    TBets* pBets;
    int mHistoryMaxLength;
    int HistoryLast = 0;
};
