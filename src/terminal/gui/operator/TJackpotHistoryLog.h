#pragma once
// The history of the jackpot levels: the level rows of the jackpot phases,
// newest change first, and below them the stations taking part in the level
// selected above, reloaded whenever the selection moves.
#include <memory>
#include <string>

#include "terminal/gui/operator/TLogBase.h"

class TJackpotHistoryLog : public TLogBase {
public:
    TJackpotHistoryLog(gcn::Container* parent, int x, int y, int w, int h);
    ~TJackpotHistoryLog() override;

    int OnRefresh(bool disableCache) override;
    void OnMenuLanguageChange() override;
    // The clients of the master's current row, read at once.
    void ReloadDetailTable();

    TDBDataSet* DetailData() const { return pMyDataSet2.get(); }
    TDBGrid* DetailGrid() const { return pMyGrid2; }

private:
    std::unique_ptr<TDBDataSet> pMyDataSet2;
    TDBGrid* pMyGrid2 = nullptr;
};
