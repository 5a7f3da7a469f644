// The win-number history of the NARO, NARO2, PERUX and TRIVEXA screens on
// the whole station, read back as a player sees it, with a history of
// two-digit numbers of every colour: each ball whole inside its bar, no ball
// over another, each number inside its ball's face (the face on both sides
// of it) and readable on it; the same while the station is locked.
#include "e2e/NaroPeruxTrivexaStyles.h"

#include <cmath>
#include <string>
#include <vector>

#include "support/BallReading.h"
#include "support/PlayerScreenReading.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleNumberBar2.h"
#include "terminal/gui/styles/TBottomPanel.h"

namespace station_test {
namespace {

using screenballs::Ball;

class WinNumberHistoryScreen : public StyleScreenFixture {
protected:
    WinNumberHistoryScreen()
    {
        // The newest last: 19 red, 20 black, 0 green, then two digits of
        // both colours down the bar.
        const int numbers[] = {33, 14, 28, 36, 11, 30, 26, 27, 22, 12, 35, 18, 29, 23, 31, 32, 10, 25,
                               24, 16, 13, 34, 15, 21, 17, 0, 20, 19};
        int game = 0;
        for (int number : numbers)
            tdb.Exec("INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_STEP, WIN_NUM) VALUES (?, 'WHEEL_1', 50, ?)",
                     {std::to_string(++game), std::to_string(number)});
    }

    // The history bar's area and its balls, read on the draw thread.
    static std::vector<Ball> Balls(StationUnderTest& station, SDL_Rect& bar)
    {
        return OnDraw<std::vector<Ball>>(station, [&] {
            std::vector<Ball> balls;
            TStyleNumberBar* numbers = Panel(station)->pWinNumbers;
            bar = DrawnArea(numbers);
            if (auto* buttons = dynamic_cast<TStyleNumberBar2*>(numbers)) {
                for (TStyleButton2* button : buttons->Buttons)
                    if (button != nullptr && button->isVisible() && !button->getCaption().empty())
                        balls.push_back({DrawnArea(button), button->getCaption(),
                                         screenballs::Rgb(button->isEnabled() ? button->TextColor : button->TextColorDisabled)});
                return balls;
            }
            for (const TStyleNumberBar::TPlacedBall& placed : numbers->PlacedBalls()) {
                const gcn::Rectangle& a = placed.area;
                balls.push_back({SDL_Rect{bar.x + a.x, bar.y + a.y, a.width, a.height},
                                 TNumberTiles::NumberText(numbers->numbers[placed.slot].Number),
                                 screenballs::Rgb(numbers->TextColor)});
            }
            return balls;
        });
    }

    void Check(StationUnderTest& station, const std::string& step)
    {
        SCOPED_TRACE(step);
        SDL_Rect bar{};
        std::vector<Ball> balls;
        std::string faults;
        ScreenPicture screen(nullptr, SDL_FreeSurface);
        EXPECT_TRUE(WaitFor([&] {
            balls = Balls(station, bar);
            if (balls.size() < 5)
                return usleep(20000), false;
            screen = Screen(station);
            faults = screen ? screenballs::Faults(screen.get(), bar, balls) : "no picture";
            return faults.empty() || (usleep(20000), false);
        })) << balls.size() << " balls\n" << faults;
        Keep(screen, "history-" + step);
    }
};

TEST_P(WinNumberHistoryScreen, EveryBallWholeApartAndItsNumberReadableInside)
{
    Play([&](StationUnderTest& station) {
        ASSERT_NE(Panel(station)->pWinNumbers, nullptr);
        Check(station, "bets-open");
        // Locked, the panel takes no touch; the history reads the same.
        OnLogic(station, [&] { station.pClient->Lock.LockID(TBottomPanel::USER_LOCK_ID); });
        ASSERT_TRUE(WaitFor([&] {
            return OnDraw<bool>(station, [&] { return Panel(station)->pLockOverlay->isVisible(); }) ||
                   (usleep(20000), false);
        }));
        Check(station, "locked");
        OnLogic(station, [&] { station.pClient->Lock.UnlockID(TBottomPanel::USER_LOCK_ID); });
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, WinNumberHistoryScreen, ::testing::ValuesIn(kNaroPeruxTrivexaStyles), StyleName);

} // namespace
} // namespace station_test
