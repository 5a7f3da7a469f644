// Touches, mouse input and hardware bet buttons turned into bets by the
// playboard, on the real client and bet book over a station database, with
// a board whose hot spots are 40-pixel squares tiling the grid.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "Ticks.h"
#include "terminal/gui/player/TPlayboard.h"
#include "support/RouletteClientStation.h"

using namespace tavik_sdl2;

namespace {

constexpr int kCell = 40;

class PlayboardTest : public ::testing::Test {
protected:
    PlayboardTest()
    {
        TBoardGraphics::pbX = 10;
        TBoardGraphics::pbY = 20;
        TBoardGraphics::pbW = TBoardGraphics::W * kCell;
        TBoardGraphics::pbH = 9 * kCell;
        cs.board->Build(kCell);
        cs.st.Param("ScreenH", "600");
        pb = new TPlayboard();
        pb->Init(&cs.st.app(), "Playboard1", nullptr, -1);
        EXPECT_EQ(pb->Load(nullptr), 0);
        pb->Enable();
        cs.client->balance->PayIn(credit::CREDIT_CASHABLE, 1000);
        cs.OpenBets();
        cs.client->SetBettingChipValue(1);
    }

    // The screen point at the middle of a cell.
    static int X(int cellX) { return TBoardGraphics::pbX + cellX * kCell + kCell / 2; }
    static int Y(int cellY) { return TBoardGraphics::pbY + cellY * kCell + kCell / 2; }

    int Mouse(uint32_t type, int x, int y, uint32_t buttons = SDL_BUTTON_LMASK)
    {
        SDL_Event e{};
        e.type = type;
        if (type == SDL_MOUSEMOTION) {
            e.motion.x = x;
            e.motion.y = y;
            e.motion.state = buttons;
        } else {
            e.button.x = x;
            e.button.y = y;
        }
        return pb->Ioctl(TAppModule::IOCTL_SDL_EVENT, reinterpret_cast<unsigned long>(&e));
    }
    int Down(int cx, int cy) { return Mouse(SDL_MOUSEBUTTONDOWN, X(cx), Y(cy)); }
    int Move(int cx, int cy) { return Mouse(SDL_MOUSEMOTION, X(cx), Y(cy)); }
    int Up(int cx, int cy) { return Mouse(SDL_MOUSEBUTTONUP, X(cx), Y(cy)); }
    int Button(intptr_t x, intptr_t y)
    {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        e.user.code = 0x20001;
        e.user.data1 = reinterpret_cast<void*>(x);
        e.user.data2 = reinterpret_cast<void*>(y);
        return pb->Ioctl(TAppModule::IOCTL_SDL_EVENT, reinterpret_cast<unsigned long>(&e));
    }
    int Bet(int cx, int cy) { return cs.bets->getBet(cx, cy); }

    ManualTicks ticks{5000};
    RouletteClientStation cs;
    TPlayboard* pb = nullptr;
};

} // namespace

TEST_F(PlayboardTest, DragAndDropBetsOnReleaseAndMovesAHeldChip)
{
    pb->SetBetModeDrag();
    // A quick tap: one chip, on release.
    EXPECT_EQ(Down(12, 3), 1);
    EXPECT_EQ(Bet(12, 3), 0);
    ticks.Advance(80);
    EXPECT_EQ(Up(12, 3), 1);
    EXPECT_EQ(Bet(12, 3), 1);

    // Holding on an empty cell lifts nothing; the release bets once.
    Down(14, 3);
    for (int i = 0; i < 6; ++i) {
        ticks.Advance(50);
        Move(14, 3);
    }
    EXPECT_EQ(pb->pDraggedHotspot, nullptr);
    Up(14, 3);
    EXPECT_EQ(Bet(14, 3), 1);

    // Held on a chip for 250 ms, slid to 18 and released there: the bet moves.
    Down(12, 3);
    for (int i = 0; i < 5; ++i) {
        ticks.Advance(50);
        Move(12, 3);
    }
    ASSERT_NE(pb->pDraggedHotspot, nullptr);
    Move(13, 3);
    THotSpot* held = cs.board->HotSpotsTable[12][3];
    EXPECT_EQ(held->getDrawX(), X(13) - TBoardGraphics::pbX);
    Up(16, 3);   // number 23
    EXPECT_EQ(pb->pDraggedHotspot, nullptr);
    EXPECT_EQ(Bet(12, 3), 0);
    EXPECT_EQ(Bet(16, 3), 1);
    EXPECT_EQ(cs.client->CurrBetX, 16);
    // The chip left behind glides home, 40 pixels a tick.
    for (int i = 0; i < 4; ++i) {
        ticks.Advance(50);
        cs.st.app().ProcessTasks(TASK_NORMAL);
    }
    EXPECT_EQ(held->getDrawX(), held->GetSnapPointX());

    // A drag released off the board puts the chip back and keeps the bet.
    Down(16, 3);
    ticks.Advance(250);
    Move(16, 3);
    ASSERT_NE(pb->pDraggedHotspot, nullptr);
    EXPECT_EQ(Mouse(SDL_MOUSEBUTTONUP, 2000, 2000), 0);
    EXPECT_EQ(pb->pDraggedHotspot, nullptr);
    EXPECT_EQ(Bet(16, 3), 1);
    EXPECT_EQ(cs.client->GetBetCredit(), 2);
}

TEST_F(PlayboardTest, PaintRepeatsAHeldFingerAfterTheInitialDelay)
{
    pb->SetBetModePaint();
    Down(12, 3);
    std::vector<int> betTimes;
    int last = Bet(12, 3);
    EXPECT_EQ(last, 1);
    for (int t = 50; t <= 1200; t += 50) {
        ticks.Advance(50);
        Move(12, 3);
        if (Bet(12, 3) != last) {
            betTimes.push_back(t);
            last = Bet(12, 3);
        }
    }
    EXPECT_EQ(betTimes, (std::vector<int>{700, 900, 1100}));
    Up(12, 3);
    EXPECT_EQ(Bet(12, 3), 4);
}

// Number 1 is cell (2,5), 4 is (4,5), 7 is (6,5); the splits lie between.
TEST_F(PlayboardTest, PaintFillsTheCellsAFastFingerJumpedOver)
{
    pb->SetBetModePaint();
    Down(2, 5);
    Move(6, 5);
    for (int x : {2, 3, 4, 5, 6})
        EXPECT_EQ(Bet(x, 5), 1) << x;
    EXPECT_EQ(cs.client->GetBetCredit(), 5);
    // To the neighbour: no filling, one bet.
    Move(6, 4);
    EXPECT_EQ(Bet(6, 4), 1);
    EXPECT_EQ(cs.client->GetBetCredit(), 6);
    Up(6, 4);
    // The racetrack view fills nothing in between.
    cs.board->TrackMode = true;
    Down(2, 1);
    Move(6, 1);
    EXPECT_EQ(Bet(4, 1), 0);
    EXPECT_EQ(cs.client->GetBetCredit(), 8);
}

TEST_F(PlayboardTest, EraserPaintsOnADragAndDropBoardAndFollowsTheFinger)
{
    pb->SetBetModeDrag();
    for (int x : {12, 13, 14})
        ASSERT_EQ(cs.client->_AddBet(x, 3, 2), 0);
    cs.client->SetBettingChipValue(0);
    Down(12, 3);
    Move(14, 3);
    cs.st.app().ExecuteDeferredDrawMethods(nullptr);
    EXPECT_EQ(cs.board->Eraser()->getX(), X(14));
    for (int x : {12, 13, 14})
        EXPECT_EQ(Bet(x, 3), 0) << x;
    EXPECT_EQ(cs.client->GetBetCredit(), 0);
    Up(14, 3);
    cs.st.app().ExecuteDeferredDrawMethods(nullptr);
    EXPECT_EQ(cs.board->Eraser()->getX(), -100);
    EXPECT_EQ(cs.board->Eraser()->getY(), -100);
}

TEST_F(PlayboardTest, EventsThatPlaceNoBet)
{
    pb->SetBetModeDrag();
    const struct {
        intptr_t x, y;
    } ignored[] = {{12, 9}, {12, 10}, {26, 3}, {-1, 3}};
    for (const auto& b : ignored)
        EXPECT_EQ(Button(b.x, b.y), 0);
    EXPECT_EQ(cs.client->GetBetCredit(), 0);
    // A valid button: exactly one bet, and the event is still not used up.
    EXPECT_EQ(Button(12, 3), 0);
    EXPECT_EQ(Bet(12, 3), 1);
    // A motion without the left button, and a press off the board.
    EXPECT_EQ(Mouse(SDL_MOUSEMOTION, X(14), Y(3), 0), 0);
    EXPECT_EQ(Mouse(SDL_MOUSEBUTTONDOWN, 2000, 5), 0);
    EXPECT_EQ(cs.client->GetBetCredit(), 1);
    // A disabled playboard takes nothing.
    pb->Disable();
    EXPECT_EQ(Down(14, 3), 0);
    EXPECT_EQ(Up(14, 3), 0);
    EXPECT_EQ(cs.client->GetBetCredit(), 1);
}
