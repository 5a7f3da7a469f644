// Board snapshots and the bounded undo and game histories over a loaded bet
// book.
#include <gtest/gtest.h>

#include "terminal/round/TBetHistory.h"
#include "terminal/round/TBets.h"
#include "support/RouletteStation.h"

using namespace tavik_sdl2;

namespace {

// Fills the module name GameClient1 with a Load that reports success and does no work, so the book
// can be loaded without a real game client.
class HistoryClientStandIn : public TAppModule {
public:
    int Load(void*) override { return 0; }
};

class BetHistoryTest : public ::testing::Test {
protected:
    BetHistoryTest()
    {
        (new HistoryClientStandIn())->Init(&st.app(), "GameClient1", nullptr, -1);
        bets = new TBets();
        bets->Init(&st.app(), "Bets1", nullptr, -1);
        EXPECT_EQ(bets->Load(nullptr), 0);
        bets->DisableBetLimits();
    }

    RouletteStation st;
    TBets* bets = nullptr;
};

} // namespace

TEST_F(BetHistoryTest, UndoWalksBackAndAChangeForgetsTheUndone)
{
    TBetHistory undo(nullptr, bets, 100);
    EXPECT_EQ(undo.getUndoSnap(true), nullptr);
    EXPECT_EQ(undo.getLastSnap(), nullptr);

    undo.CreateSnap(0, false);             // empty board
    bets->addBetXY(12, 3, 1);
    undo.CreateSnap(0, false);             // 1 on 17
    bets->addBetXY(12, 3, 2);
    undo.CreateSnap(0, false);             // 3 on 17
    undo.CreateSnap(0, false);             // unchanged: nothing new
    EXPECT_EQ(undo.Size(), 3);
    EXPECT_EQ(undo.getLastSnap()->TotalBetsValue, 3);
    EXPECT_TRUE(undo.getLastSnap()->isUpToDate());

    // The first undo hands back the newest snapshot, total 3, and the second the one before it,
    // total 1. The redo that follows finds that same snapshot, so the position now lies just
    // before it.
    THistorySnap* s = undo.getUndoSnap(true);
    EXPECT_EQ(s->TotalBetsValue, 3);
    s = undo.getUndoSnap(true);
    EXPECT_EQ(s->TotalBetsValue, 1);
    EXPECT_EQ(undo.getRedoSnap(false)->TotalBetsValue, 1);

    // The board as restored (1 on 17), then a new bet: the undone part goes.
    bets->BtnClearBets();
    bets->addBetXY(12, 3, 1);
    undo.CreateSnap(0, false);
    EXPECT_EQ(undo.Size(), 2);
    EXPECT_EQ(undo.Position(), 2);
    EXPECT_EQ(undo.getRedoSnap(true), nullptr);
}

TEST_F(BetHistoryTest, LengthLimitsAndGameLookup)
{
    TBetHistory undo(nullptr, bets, 100);
    // The totals run from 1 to 101 against a length of 100, so the snapshot with total 1 falls
    // out, and the walk back, which ends at nullptr, stops at total 2.
    for (int i = 0; i < 101; ++i) {
        bets->addBetXY(15, 7, 1);
        undo.CreateSnap(0, false);
    }
    EXPECT_EQ(undo.Size(), 100);
    THistorySnap* oldest = nullptr;
    while (THistorySnap* s = undo.getUndoSnap(true))
        oldest = s;
    EXPECT_EQ(oldest->TotalBetsValue, 2);

    TBetHistory games(nullptr, bets, 30);
    // With true as second argument an unchanged board is still stored, one snapshot per game. Game
    // 31 pushes game 1 out of the 30 places.
    for (int game = 1; game <= 31; ++game)
        games.CreateSnap(game, true);   // the same board each time, still kept
    EXPECT_EQ(games.Size(), 30);
    EXPECT_EQ(games.getSnapByID(1), nullptr);
    ASSERT_NE(games.getSnapByID(31), nullptr);
    EXPECT_EQ(games.getSnapByID(31)->mBetsTable[15][7].betCredit, 101);
    // Game 31 is the newest snapshot, so dropping the last one makes its lookup return nullptr.
    games.DropLastSnap();
    EXPECT_EQ(games.getSnapByID(31), nullptr);
    games.ClearHistory();
    EXPECT_EQ(games.getLastSnap(), nullptr);
}
