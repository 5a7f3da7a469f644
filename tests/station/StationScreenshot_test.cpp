// The F6 screenshot in the whole station: the key, pressed again and again
// before the win number, asks the draw thread for one picture at a time; the
// picture is the player screen, and the round goes on.
#include "StationScreen.h"

#include <set>
#include <string>

#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/system/TSystemGUI.h"

namespace station_test {
namespace {

class StationScreenshot : public StationScreenFixture {
protected:
    void Step(StationUnderTest& station, const char* state)
    {
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, state)) << State(station);
    }

    static void PressF6() { PressKey(SDLK_F6, SDL_SCANCODE_F6); }
};

TEST_F(StationScreenshot, F6AroundTheWinNumberTakesPicturesAndThePlayGoesOn)
{
    PayIn(1000);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        Step(station, "New Game Init");
        Step(station, "AllowBets");
        OnLogic(station, [&] { EXPECT_EQ(station.pClient->AddBet(12, 3, 5), 0); });
        Step(station, "BetsClosing");
        Step(station, "CloseBets");
        // A key held down or hammered: thirty presses in the queue at once.
        for (int i = 0; i < 30; ++i)
            PressF6();
        sim.Control("sim.step", 1);   // the win number
        ASSERT_TRUE(WaitForState(station, "New Game Init")) << State(station);

        auto* pictures = dynamic_cast<TLastGames*>(station.GetModuleByName("LastGames1"));
        ASSERT_NE(pictures, nullptr);
        ASSERT_TRUE(WaitFor([&] {
            bool pending = true;
            OnLogic(station, [&] { pending = pictures->ScreenshotPending(); });
            return (!pending && !Pictures().empty()) || (usleep(20000), false);
        }));
        pictures->WaitForWriters();
        // One picture asked for at a time: the presses that come while one is
        // taken ask for nothing more.
        EXPECT_LE(Pictures().size(), 5u);
        for (const std::string& file : Pictures())
            EXPECT_GT(Colours(file), 20u) << file << ": not the player screen";

        // The station plays on: the next round opens its bets.
        sim.Control("sim.step", 1);
        sim.Control("sim.step", 1);
        Step(station, "New Game Init");
        Step(station, "AllowBets");
    });
}

} // namespace
} // namespace station_test
