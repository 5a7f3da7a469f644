// The board draws a frame only when its look changes: an idle board with
// chips draws nothing over a second; a chip placed or removed, a round's
// phase, faint chips, possible wins, the marker, a forced opaque frame and
// the view switch each draw and the board then rests; the win's chip
// animations draw every turn while they move and rest once they stop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "support/BoardStation.h"
#include "support/LookTurns.h"
#include "terminal/gui/comp/TBoardButton.h"
#include "terminal/round/TBets.h"
#include "terminal/gui/styles/KORVA/TBoardGraphicsKORVA.h"

namespace {

class BoardIdleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(b.loadResult, 0);
        b.cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 100000);
        b.cs.OpenBets();
        board.OnBetsOpen();
        b.cs.client->SetBettingChipValue(5);
        b.cs.client->AddBet(15, 7);
        // The bet's chip and its hints a moment later.
        turns.Frames(60);
    }
    // Turns until the board rests for `calm` turns (at most `limit`): the
    // frames drawn on the way. The bet hints follow a change 500 ms later.
    int UntilRest(int limit, int& turnsTaken, int calm = 40)
    {
        int frames = 0, quiet = 0;
        for (turnsTaken = 0; turnsTaken < limit && quiet < calm; ++turnsTaken) {
            const bool drawn = turns.Turn();
            frames += drawn ? 1 : 0;
            quiet = drawn ? 0 : quiet + 1;
        }
        return frames;
    }
    void Win(const char* animation, int number)
    {
        b.cs.st.Param("WIN_CHIP_ANIMATION", animation);
        board.OnBetsClose();
        b.cs.bets->Calculate(number);
        board.AfterCalculateWins("", reinterpret_cast<void*>(intptr_t(number)), nullptr);
    }

    BoardStation b{boardgeo::STYLE_KORVA, false};
    TBoardGraphics& board = *b.board;
    LookTurns turns{b.h};
};

TEST_F(BoardIdleTest, AnIdleBoardDrawsNoFrame)
{
    EXPECT_FALSE(turns.look.HasUnknown());
    EXPECT_EQ(turns.Second(), 0);
    EXPECT_EQ(turns.Second(), 0);
}

TEST_F(BoardIdleTest, EachChangeDrawsAndTheBoardRestsAgain)
{
    const std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"chip placed", [&] { b.cs.client->AddBet(12, 3); }},
        {"chip removed", [&] { board.clrBet(12, 3); }},
        {"faint chips", [&] { board.setChipsTransparent(0); }},
        {"opaque chips", [&] { board.setChipsOpaque(); }},
        {"possible wins shown, then hidden", [&] { board.showPossibleWinsOnButtons(300); }},
        {"marker hidden", [&] {
             board.setCurrent(12, 3);
             board.setCurrent(-1, -1);
         }},
        {"forced opaque frame", [&] { board.setForceOpaqueOnNextDraw(true); }},
        {"bets close", [&] { board.OnBetsClose(); }},
        {"next round's clear", [&] {
             board.clearButtons();
             board.clearChips();
         }},
    };
    for (const auto& change : changes) {
        change.second();
        int taken = 0;
        EXPECT_GE(UntilRest(120, taken), 1) << change.first;
        EXPECT_LT(taken, 120) << change.first;
        EXPECT_EQ(turns.Second(), 0) << change.first;
    }
}

TEST_F(BoardIdleTest, TheViewSwitchDrawsItsCrossFadeThenRests)
{
    for (intptr_t view : {1, 2}) {
        board.ToggleTrackVisibility("", reinterpret_cast<void*>(view), nullptr);
        int taken = 0;
        // One step every 30 ms over 14 steps.
        EXPECT_GE(UntilRest(120, taken, 6), 13) << view;
        EXPECT_EQ(board.getTrackAlpha(), view == 1 ? 255 : 0);
        EXPECT_EQ(turns.Second(), 0) << view;
    }
}

TEST_F(BoardIdleTest, TheMarkerDrawsItsFramesOnlyAtItsPeriod)
{
    board.setCurrent(15, 7);
    ASSERT_GE(board.getCurrentX(), 0);
    const int frames = turns.Second();
    // Ten frame changes a second, each asked for and then shown.
    EXPECT_GE(frames, 10);
    EXPECT_LE(frames, 22);
    board.setCurrent(-1, -1);
    turns.Frames(2);
    EXPECT_EQ(turns.Second(), 0);
}

TEST_F(BoardIdleTest, TheWinsChipAnimationsDrawEveryTurnWhileTheyMove)
{
    // Fading lost chips: every turn until they are gone (about 1.1 s).
    Win("0", 17);
    EXPECT_EQ(turns.Frames(60), 60);
    int taken = 0;
    UntilRest(60, taken, 6);
    EXPECT_LT(taken, 60);
    EXPECT_EQ(board.ChipsAlpha(), 0);
    EXPECT_EQ(turns.Second(), 0);

    // Falling lost chips: every turn until they are below the board.
    board.OnBetsOpen();
    board.clearChips();
    b.cs.OpenBets();
    b.cs.client->AddBet(15, 7);
    turns.Frames(60);
    Win("1", 17);
    const int frames = UntilRest(400, taken, 6);
    EXPECT_LT(taken, 400);
    EXPECT_GE(frames, taken - 6);
    EXPECT_EQ(turns.Second(), 0);

    // A won chip turns for as long as it lies on the board.
    board.OnBetsOpen();
    board.clearChips();
    b.cs.OpenBets();
    b.cs.client->AddBet(12, 3);
    turns.Frames(60);
    Win("1", 17);
    EXPECT_EQ(turns.Second(), 60);
    EXPECT_EQ(turns.Second(), 60);
    board.OnBetsOpen();
    turns.Frames(6);
    EXPECT_EQ(turns.Second(), 0);
}

// The panels' "hide chips" and "possible wins" buttons raise actions the
// board answers: the first raise turns the look on, the second off again.
TEST_F(BoardIdleTest, TheChipTransparencyAndPossibleWinsTogglesReachTheBoard)
{
    const auto raise = [&](const char* action) {
        b.cs.st.app().GenerateAction(action, reinterpret_cast<void*>(intptr_t(5000)), tavik_sdl2::ACTION_ANY);
    };
    const auto until = [&](const std::function<bool()>& state) {
        for (int turn = 0; turn < 300; ++turn) {
            if (state())
                return true;
            b.Frame();
        }
        return state();
    };
    const int opaque = board.ChipsAlpha();
    raise("ToggleChipsTransparent");
    EXPECT_TRUE(until([&] { return board.ChipsAlpha() < opaque; }));
    raise("ToggleChipsTransparent");
    EXPECT_TRUE(until([&] { return board.ChipsAlpha() == opaque; }));

    int taken = 0;
    UntilRest(600, taken);
    raise("TogglePossibleWinsOnNumbers");
    EXPECT_GT(UntilRest(600, taken), 0) << "the possible wins are drawn";
    raise("TogglePossibleWinsOnNumbers");
    EXPECT_GT(UntilRest(600, taken), 0) << "and taken off again";
}

// Possible wins asked for right after a chip was placed, before that
// chip's bet hints came (500 ms later), stay their time.
TEST_F(BoardIdleTest, PossibleWinsAskedRightAfterABetStayTheirTime)
{
    const auto captioned = [&] {
        int cells = 0;
        for (int n = 0; n <= 36; ++n)
            if (TBoardButton* cell = board.Cell(false, n); cell != nullptr && !cell->GetButtonCaption().empty())
                ++cells;
        return cells;
    };
    b.cs.client->AddBet(12, 3);
    turns.Frames(6);  // the chip is drawn, its hints are due
    board.showPossibleWinsOnButtons(3000);
    const int shown = captioned();
    ASSERT_GT(shown, 0);
    turns.Second();
    EXPECT_EQ(captioned(), shown) << "the chip's hints took the possible wins off";
    turns.Frames(180);
    EXPECT_LT(captioned(), shown) << "their time is over";
}

} // namespace
