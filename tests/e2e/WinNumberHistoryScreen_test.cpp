// The win-number history of the NARO, NARO2, PERUX and TRIVEXA screens on
// the whole station, read back as a player sees it, with a history of
// two-digit numbers of every colour: each ball whole inside its bar, no ball
// over another, each number inside its ball's face (the face on both sides
// of it) and readable on it; the same while the station is locked.
#include "e2e/NaroPeruxTrivexaStyles.h"

#include <cmath>
#include <string>
#include <vector>

#include "support/MoneyInvariant.h"
#include "support/PlayerScreenReading.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleNumberBar2.h"
#include "terminal/gui/styles/TBottomPanel.h"

namespace station_test {
namespace {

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

    // A ball as drawn: where, the number on it and its text colour.
    struct Ball {
        SDL_Rect area;
        std::string number;
        Uint32 text;
    };

    static Uint32 Rgb(const gcn::Color& c) { return Uint32(c.r) << 16 | Uint32(c.g) << 8 | Uint32(c.b); }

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
                                         Rgb(button->isEnabled() ? button->TextColor : button->TextColorDisabled)});
                return balls;
            }
            for (const TStyleNumberBar::TPlacedBall& placed : numbers->PlacedBalls()) {
                const gcn::Rectangle& a = placed.area;
                balls.push_back({SDL_Rect{bar.x + a.x, bar.y + a.y, a.width, a.height},
                                 TNumberTiles::NumberText(numbers->numbers[placed.slot].Number),
                                 Rgb(numbers->TextColor)});
            }
            return balls;
        });
    }

    static double Luminance(Uint32 c)
    {
        double l = 0;
        const double weights[] = {0.0722, 0.7152, 0.2126};
        for (int k = 0; k < 3; ++k) {
            const double v = (c >> (8 * k) & 0xFF) / 255.0;
            l += weights[k] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
        }
        return l;
    }

    static double Contrast(Uint32 a, Uint32 b)
    {
        const double la = Luminance(a), lb = Luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    }

    static std::string Named(const Ball& b)
    {
        return "ball " + b.number + " at " + std::to_string(b.area.x) + "," + std::to_string(b.area.y) + " " +
               std::to_string(b.area.w) + "x" + std::to_string(b.area.h);
    }

    // What is wrong with the balls on the screen, one line each.
    static std::string Faults(const SDL_Surface* screen, const SDL_Rect& bar, const std::vector<Ball>& balls)
    {
        std::string faults;
        const SDL_Rect whole{0, 0, screen->w, screen->h};
        for (size_t i = 0; i < balls.size(); ++i) {
            const Ball& b = balls[i];
            SDL_Rect inside{};
            if (!SDL_IntersectRect(&b.area, &bar, &inside) || !SDL_RectEquals(&inside, &b.area) ||
                !SDL_IntersectRect(&b.area, &whole, &inside) || !SDL_RectEquals(&inside, &b.area)) {
                faults += Named(b) + " cut by its bar or the screen\n";
                continue;
            }
            for (size_t j = i + 1; j < balls.size(); ++j)
                if (SDL_HasIntersection(&b.area, &balls[j].area))
                    faults += Named(b) + " over " + Named(balls[j]) + "\n";
            faults += Face(screen, b);
        }
        return faults;
    }

    // The number's strokes (its text colour) and the face beside them on
    // both sides: inside the ball (its ring or edge still lies further
    // out), one colour, and the number readable on it (a number running
    // over a light ring has the ring beside it).
    static std::string Face(const SDL_Surface* screen, const Ball& b)
    {
        int left = b.area.x + b.area.w, right = -1, top = b.area.y + b.area.h, bottom = -1;
        for (int y = b.area.y; y < b.area.y + b.area.h; ++y)
            for (int x = b.area.x; x < b.area.x + b.area.w; ++x)
                if (NearColour(PictureAt(screen, x, y), b.text, 12)) {
                    left = std::min(left, x), right = std::max(right, x);
                    top = std::min(top, y), bottom = std::max(bottom, y);
                }
        if (right < 0)
            return Named(b) + ": no number drawn\n";
        if (left - 2 < b.area.x || right + 2 >= b.area.x + b.area.w)
            return Named(b) + ": the number runs to the ball's edge\n";
        const int middle = (top + bottom) / 2;
        const Uint32 before = PictureAt(screen, left - 2, middle), after = PictureAt(screen, right + 2, middle);
        // Out from the face to the ball's edge: something else (the ring,
        // the edge) before the area ends.
        const auto enclosed = [&](int from, int step, Uint32 face) {
            for (int x = from; x >= b.area.x && x < b.area.x + b.area.w; x += step)
                if (!NearColour(PictureAt(screen, x, middle), face, 12))
                    return true;
            return false;
        };
        if (!enclosed(left - 3, -1, before) || !enclosed(right + 3, 1, after))
            return Named(b) + ": the number runs out of its ball\n";
        std::string faults;
        if (!NearColour(before, after, 40))
            faults += Named(b) + ": not one face on both sides of the number\n";
        for (Uint32 face : {before, after})
            if (Contrast(b.text, face) < 4) {
                faults += Named(b) + ": number hard to read beside it (contrast " +
                          std::to_string(Contrast(b.text, face)) + ")\n";
                break;
            }
        return faults;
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
            faults = screen ? Faults(screen.get(), bar, balls) : "no picture";
            return faults.empty() || (usleep(20000), false);
        })) << balls.size() << " balls\n" << faults;
        Keep(screen, "history-" + step);
    }
};

TEST_P(WinNumberHistoryScreen, EveryBallWholeApartAndItsNumberReadableInside)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        ASSERT_NE(Panel(station), nullptr);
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
    EXPECT_EQ(Balance(), 1000);
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(Styles, WinNumberHistoryScreen, ::testing::ValuesIn(kNaroPeruxTrivexaStyles), StyleName);

} // namespace
} // namespace station_test
