// The statistics window of the NARO, NARO2, PERUX and TRIVEXA screens on the
// whole station, opened by a touch on its button and read back as a player
// sees it: every text and block inside the window's frame and none over
// another, the history's and the hot and cold numbers each whole inside its
// ball and readable, the chart inside the window; the window closes by a
// touch where its way out is painted.
#include "e2e/NaroPeruxTrivexaStyles.h"

#include <string>
#include <vector>

#include "support/BallReading.h"
#include "support/PlayerScreenReading.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleCircleBar.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleNumberBlock.h"
#include "terminal/gui/styles/TBottomPanel.h"
#include "terminal/gui/styles/TStatisticsFrame.h"

namespace station_test {
namespace {

using screenballs::Ball;

class StatisticsScreen : public StyleScreenFixture {
protected:
    StatisticsScreen()
    {
        for (int game = 1; game <= 120; ++game)
            tdb.Exec("INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_STEP, WIN_NUM) VALUES (?, 'WHEEL_1', 50, ?)",
                     {std::to_string(game), std::to_string((game * 7 + 10) % 37)});
    }

    struct Part {
        std::string what;
        SDL_Rect area;
    };

    // What the open window shows: its area, its texts, buttons and blocks,
    // the chart, and the balls of each block (draw thread).
    struct Window {
        SDL_Rect area{};
        std::vector<Part> parts;
        std::vector<std::pair<SDL_Rect, std::vector<Ball>>> blocks;
        std::string overflowing;
    };

    static Window Read(StationUnderTest& station)
    {
        return OnDraw<Window>(station, [&] {
            Window w;
            TStatisticsFrame* frame = Panel(station)->pStat;
            w.area = DrawnArea(frame);
            for (gcn::Widget* child : frame->getChildren()) {
                if (!child->isVisible())
                    continue;
                SDL_Rect area = DrawnArea(child);
                std::string what = child->getId();
                if (auto* chart = dynamic_cast<TStyleCircleBar*>(child)) {
                    // The chart draws at its own place on the screen.
                    area = SDL_Rect{chart->getX(), chart->getY(), chart->getWidth(), chart->getHeight()};
                    what = "chart";
                } else if (auto* block = dynamic_cast<TStyleNumberBlock*>(child)) {
                    what = block == frame->pInnerNumberBar ? "history" : "hot or cold numbers";
                    std::vector<Ball> balls;
                    for (const TStyleNumberBlock::TPlacedBall& placed : block->PlacedBalls())
                        balls.push_back({SDL_Rect{area.x + placed.area.x, area.y + placed.area.y,
                                                  placed.area.width, placed.area.height},
                                         TNumberTiles::NumberText(block->numbers[placed.slot].Number),
                                         screenballs::Rgb(block->TextColor)});
                    w.blocks.push_back({area, balls});
                } else if (auto* label = dynamic_cast<TStyleLabel*>(child)) {
                    what = "\"" + label->getCaption() + "\"";
                    if (label->getCaption().empty())
                        continue;
                    if (label->getFont() != nullptr && label->getFont()->getWidth(label->getCaption()) > area.w)
                        w.overflowing += what + " wider than its box\n";
                    // A text is where its lines are drawn, not its whole box.
                    SDL_Rect text{area.x, area.y, 0, 0};
                    for (const auto& line : label->DrawMap()) {
                        const SDL_Rect drawn{area.x + line.second.x, area.y + line.second.y, line.second.width,
                                             line.second.height};
                        if (text.w == 0)
                            text = drawn;
                        else
                            SDL_UnionRect(&text, &drawn, &text);
                    }
                    if (text.w > 0)
                        area = text;
                } else if (auto* button = dynamic_cast<TStyleButton2*>(child)) {
                    // A picture under the chart, not a button; the touch
                    // areas round a window that closes by a touch beside it.
                    if (button->getCaption().empty() &&
                        (!button->isEnabled() || button->getActionEventId() == "btnCloseStatistics"))
                        continue;
                    what = "button " + button->getActionEventId() + " \"" + button->getCaption() + "\"";
                }
                w.parts.push_back({what, area});
            }
            return w;
        });
    }

    static std::string Named(const Part& p)
    {
        return p.what + " at " + std::to_string(p.area.x) + "," + std::to_string(p.area.y) + " " +
               std::to_string(p.area.w) + "x" + std::to_string(p.area.h);
    }

    // Parts outside the window's frame (6 pixels) or over each other.
    static std::string Misplaced(const Window& w)
    {
        std::string found = w.overflowing;
        const SDL_Rect inner{w.area.x + 6, w.area.y + 6, w.area.w - 12, w.area.h - 12};
        for (size_t i = 0; i < w.parts.size(); ++i) {
            SDL_Rect in{};
            if (!SDL_IntersectRect(&w.parts[i].area, &inner, &in) || !SDL_RectEquals(&in, &w.parts[i].area))
                found += Named(w.parts[i]) + " not inside the window's frame\n";
            for (size_t j = i + 1; j < w.parts.size(); ++j)
                if (SDL_HasIntersection(&w.parts[i].area, &w.parts[j].area))
                    found += Named(w.parts[i]) + " over " + Named(w.parts[j]) + "\n";
        }
        return found;
    }

    // The way out: the window's own exit, else the panel's statistics button
    // (painted outside the window).
    static SDL_Point WayOut(StationUnderTest& station)
    {
        return OnDraw<SDL_Point>(station, [&] {
            TStatisticsFrame* frame = Panel(station)->pStat;
            const gcn::Widget* exit = frame->pBtnStatisticsClose != nullptr ? frame->pBtnStatisticsClose
                                                                             : Panel(station)->pBtnStatistics;
            return ShownOnScreen(exit) ? Centre(exit) : SDL_Point{-1, -1};
        });
    }

    static bool Up(StationUnderTest& station)
    {
        return OnDraw<bool>(station, [&] {
            TStatisticsFrame* frame = Panel(station)->pStat;
            return ShownOnScreen(frame) && frame->getY() == frame->FinalPosY;
        });
    }
};

TEST_P(StatisticsScreen, EveryPartInsideItsWindowTheNumbersReadableAndTheWayOutWhereItIsPainted)
{
    Play([&](StationUnderTest& station) {
        ASSERT_NE(Panel(station)->pStat, nullptr);
        const SDL_Point open = Find(station, [&] { return Panel(station)->pBtnStatistics; });
        ASSERT_GE(open.x, 0) << "no statistics button";
        Touch(open);
        ASSERT_TRUE(WaitFor([&] { return Up(station) || (usleep(20000), false); })) << "the window did not open";

        Window window;
        std::string faults;
        ScreenPicture screen(nullptr, SDL_FreeSurface);
        EXPECT_TRUE(WaitFor([&] {
            window = Read(station);
            size_t history = 0;
            for (const auto& block : window.blocks)
                history = std::max(history, block.second.size());
            if (history < 20)
                return usleep(20000), false;
            screen = Screen(station);
            if (!screen)
                return false;
            faults = Misplaced(window);
            for (const auto& [area, balls] : window.blocks)
                faults += screenballs::Faults(screen.get(), area, balls);
            return faults.empty() || (usleep(20000), false);
        })) << faults;
        Keep(screen, "statistics");

        // Its way out, touched where it is painted.
        const SDL_Point out = WayOut(station);
        ASSERT_GE(out.x, 0) << "no way out of the window";
        if (screen) {
            const SDL_Rect face{out.x - 20, out.y - 10, 40, 20};
            EXPECT_GT(Edges(screen.get(), face), 20) << "the way out at " << out.x << "," << out.y << " is not painted";
        }
        Touch(out);
        EXPECT_TRUE(WaitFor([&] {
            return OnDraw<bool>(station, [&] { return !Panel(station)->pStat->IsUp; }) || (usleep(20000), false);
        })) << "the window stayed open";
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, StatisticsScreen, ::testing::ValuesIn(kNaroPeruxTrivexaStyles), StyleName);

} // namespace
} // namespace station_test
