#include "terminal/round/TBetHistory.h"

#include "terminal/round/TBets.h"

THistorySnap::THistorySnap(TBets* bets, TBetStake* stake, int id) : mpStake(stake), mSnapId(id), mpBets(bets)
{
    Load();
}

void THistorySnap::Load()
{
    if (!mpStake)
        return;
    int64_t total = 0;
    for (int x = 0; x < betgrid::WIDTH; ++x)
        for (int y = 0; y < betgrid::HEIGHT; ++y)
            if (const TBetField* f = mpStake->BetsTable[x][y]) {
                mBetsTable[x][y] = *f;
                total += f->betCredit;
            }
    TotalBetsValue = static_cast<int>(total);
}

bool THistorySnap::isUpToDate() const
{
    if (!mpBets || !mpBets->getStake())
        return false;
    const TBetStake* stake = mpBets->getStake();
    for (int x = 0; x < betgrid::WIDTH; ++x)
        for (int y = 0; y < betgrid::HEIGHT; ++y) {
            const TBetField* f = stake->BetsTable[x][y];
            if ((f ? f->betCredit : 0) != mBetsTable[x][y].betCredit)
                return false;
        }
    return true;
}

TBetHistory::TBetHistory(tavik_sdl2::TAppModule* client, TBets* bets, int maxLength)
    : pClient(client), pBets(bets), mHistoryMaxLength(maxLength)
{
}

TBetHistory::~TBetHistory()
{
    ClearHistory();
}

void TBetHistory::CreateSnap(int id, bool force)
{
    // A change after undo forgets the undone boards.
    while (static_cast<int>(BetHistory.size()) > HistoryLast && !BetHistory.empty()) {
        delete BetHistory.back();
        BetHistory.pop_back();
    }
    if (!force && !BetHistory.empty() && BetHistory.back()->isUpToDate()) {
        HistoryLast = static_cast<int>(BetHistory.size());
        return;
    }
    BetHistory.push_back(new THistorySnap(pBets, pBets ? pBets->getStake() : nullptr, id));
    if (static_cast<int>(BetHistory.size()) > mHistoryMaxLength) {
        delete BetHistory.front();
        BetHistory.erase(BetHistory.begin());
    }
    HistoryLast = static_cast<int>(BetHistory.size());
}

THistorySnap* TBetHistory::getUndoSnap(bool pop)
{
    if (HistoryLast <= 0)
        return nullptr;
    if (pop)
        --HistoryLast;
    return HistoryLast < static_cast<int>(BetHistory.size()) ? BetHistory[HistoryLast] : nullptr;
}

THistorySnap* TBetHistory::getLastSnap()
{
    if (HistoryLast <= 0 || HistoryLast > static_cast<int>(BetHistory.size()))
        return nullptr;
    return BetHistory[HistoryLast - 1];
}

THistorySnap* TBetHistory::getRedoSnap(bool advance)
{
    if (HistoryLast < 0 || HistoryLast >= static_cast<int>(BetHistory.size()))
        return nullptr;
    THistorySnap* snap = BetHistory[HistoryLast];
    if (advance)
        ++HistoryLast;
    return snap;
}

THistorySnap* TBetHistory::getSnapByID(int id)
{
    for (THistorySnap* snap : BetHistory)
        if (snap->SnapId() == id)
            return snap;
    return nullptr;
}

void TBetHistory::DropLastSnap()
{
    if (BetHistory.empty())
        return;
    delete BetHistory.back();
    BetHistory.pop_back();
}

void TBetHistory::ClearHistory()
{
    for (THistorySnap* snap : BetHistory)
        delete snap;
    BetHistory.clear();
    HistoryLast = 0;
}
