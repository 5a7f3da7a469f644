// The running KORVA station draws what changes in part and shows it in part:
// with bets open a step of the time bar is drawn over its strip alone, and
// under the screen saver what changes under it draws nothing. Read back from the window,
// the screen after such a turn is the screen a whole frame of the same state
// shows. The station's clock is held by the test between the turns, so the
// state stands still from the part to its whole redraw.
#include "station/StationScreen.h"

#include <atomic>
#include <unistd.h>

#include "KorvaStyleArt.h"
#include "TFrameChange.h"
#include "Ticks.h"
#include "components/TScrollingComponent.h"
#include "terminal/gui/comp/TStyleTimeBar.h"
#include "terminal/gui/player/TBoardPanel.h"
#include "terminal/gui/system/TScreenSaver.h"

namespace station_test {
namespace {

// The station's milliseconds stand until the test moves them on.
class HeldClock {
public:
    HeldClock() : mNow(tavik_sdl2::GetTicks())
    {
        tavik_sdl2::SetTickSource([this] { return mNow.load(); });
    }
    ~HeldClock() { tavik_sdl2::SetTickSource(nullptr); }
    HeldClock(const HeldClock&) = delete;
    HeldClock& operator=(const HeldClock&) = delete;
    // Moved on, then a moment of real time for the station's turns at it. A
    // resting draw turn sleeps in real time until what it waits for is due:
    // the jump wakes it, as the clock reaching that moment would.
    void Advance(uint32_t ms)
    {
        mNow += ms;
        tavik_sdl2::WakeDrawTurn();
        usleep(150000);
    }

private:
    std::atomic<uint32_t> mNow;
};

// The window as the last present left it, and the frames drawn up to it.
struct Shown {
    std::vector<uint32_t> pixels;
    uint64_t drawn = 0;
    uint64_t parts = 0;
    bool lastWhole = true;
    // The time bar's shown position, in thousandths.
    int bar = -1;
    // The toolkit's look: what its widgets show.
    uint64_t look = 0;
    // The board panel's drawings, of every kind.
    int boardDrawn = 0;
};

std::string Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, int width)
{
    if (a.size() != b.size())
        return "sizes differ";
    size_t count = 0;
    std::string first;
    for (size_t i = 0; i < a.size(); ++i) {
        if (a[i] == b[i])
            continue;
        if (count++ == 0)
            first = " first at (" + std::to_string(i % width) + ", " + std::to_string(i / width) + ")";
    }
    return count == 0 ? std::string() : std::to_string(count) + " pixels differ," + first;
}

// Kept as a picture where STYLE_SCREEN_DIR names a folder.
void Keep(const std::vector<uint32_t>& pixels, int width, const std::string& name)
{
    const char* keep = getenv("STYLE_SCREEN_DIR");
    if (keep == nullptr || width <= 0)
        return;
    const int height = static_cast<int>(pixels.size()) / width;
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), width, height, 32,
                                                              width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (picture != nullptr)
        IMG_SavePNG(picture, (std::string(keep) + "/redraw-" + name + ".png").c_str());
    SDL_FreeSurface(picture);
}

class StationRedraw : public StationScreenFixture {
protected:
    StationRedraw()
    {
        EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        Setting("TOUCH_TYPE", "1");
        // The window of the style's own size, as on the cabinet's screen: a
        // part is shown on the window in part only where it is not scaled.
        setenv("STATION_WINDOWED", "1", 1);
    }
    ~StationRedraw() override { unsetenv("STATION_WINDOWED"); }

    // Read on the draw thread before its turn draws: the call itself marks
    // the frame, so the turn it runs in draws whole. That frame is waited
    // for: drawn after the clock moved on, it would show the step whole.
    static Shown Window(StationUnderTest& station)
    {
        const Shown shown = Read(station);
        EXPECT_TRUE(WaitForStation([&] { return station.pGUI->DrawnFrames() > shown.drawn; }))
            << "the read's frame not drawn";
        return shown;
    }
    static Shown Read(StationUnderTest& station)
    {
        return OnDraw<Shown>(station, [&] {
            Shown shown;
            tavik_sdl2::TAppGuiModule* gui = station.pGUI;
            SDL_Renderer* renderer = gui->GetRenderer();
            shown.drawn = gui->DrawnFrames();
            shown.parts = gui->PartFrames();
            shown.lastWhole = gui->LastRegion().Whole();
            if (TBottomPanel* panel = dynamic_cast<TBottomPanel*>(Panel(station))) {
                shown.bar = panel->pTimeLeft != nullptr ? static_cast<int>(panel->pTimeLeft->mCurrentPos * 1000) : -1;
                if (panel->pBoardPanel != nullptr) {
                    const TBoardPanel::TFrameCounts& counts = panel->pBoardPanel->FrameCounts();
                    shown.boardDrawn = counts.direct + counts.whole + counts.parts + counts.kept;
                }
            }
            if (gcn::Gui* toolkit = station.pGUI->Toolkit())
                toolkit->foldLook(shown.look);
            SDL_Texture* target = SDL_GetRenderTarget(renderer);
            SDL_SetRenderTarget(renderer, nullptr);
            int w = 0, h = 0;
            SDL_GetRendererOutputSize(renderer, &w, &h);
            shown.pixels.resize(static_cast<size_t>(w) * h);
            SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.pixels.data(), w * 4);
            SDL_SetRenderTarget(renderer, target);
            return shown;
        });
    }
    static int Width(StationUnderTest& station)
    {
        return OnDraw<int>(station, [&] {
            int w = 0, h = 0;
            SDL_GetWindowSize(station.pGUI->getWindow(), &w, &h);
            return w;
        });
    }
    // The master's betting time moves on and the station's clock follows in
    // the time bar's steps, until the bar's glide has drawn a frame in part
    // that was the last one drawn; false when none came.
    bool StepUntilAPartIsShown(StationUnderTest& station, HeldClock& clock, Shown& shown)
    {
        for (int round = 0; round < 12; ++round) {
            sim.Control("sim.advance", 2000);
            const Shown before = Window(station);
            for (int step = 0; step < 6; ++step) {
                const uint64_t drawn = station.pGUI->DrawnFrames();
                clock.Advance(TStyleTimeBar::kStepMs);
                // A step that moved the bar draws a frame at the new time;
                // one that did not draws none, and the look ends after a while.
                for (int look = 0; look < 35 && station.pGUI->DrawnFrames() == drawn; ++look)
                    usleep(10000);
                shown = Window(station);
                if (shown.parts > before.parts && !shown.lastWhole && shown.bar != before.bar)
                    return true;
            }
        }
        return false;
    }
};

TEST_F(StationRedraw, WithBetsOpenAStepOfTheTimeBarShowsWhatAWholeFrameShows)
{
    Setting("SCREEN_SAVER", "0");
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 0));
        const int width = Width(station);
        HeldClock clock;
        Shown part;
        ASSERT_TRUE(StepUntilAPartIsShown(station, clock, part)) << "no step of the time bar drawn in part";
        // The read marked the frame: the turn drew it whole, at the same time.
        const Shown whole = Window(station);
        ASSERT_GT(whole.drawn, part.drawn);
        ASSERT_TRUE(whole.lastWhole);
        EXPECT_EQ(whole.bar, part.bar);
        Keep(part.pixels, width, "time-bar-step");
        EXPECT_EQ("", Difference(part.pixels, whole.pixels, width));
    });
}

TEST_F(StationRedraw, UnderTheSaverWhatChangesDrawsNothingAndItShowsWhatAWholeFrameShows)
{
    Setting("SCREEN_SAVER", "1");
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 0));
        const int width = Width(station);
        // The saver sleeps one minute in four, by the station's number.
        ASSERT_TRUE(WaitForStation([&] {
            return OnDraw<bool>(station, [&] {
                auto* saver = dynamic_cast<TScreenSaver*>(station.GetModuleByName("ScreenSaver1"));
                return saver != nullptr && saver->isVisible() && saver->Image() != nullptr &&
                       saver->Image()->getTexture() != nullptr;
            }) || (usleep(100000), false);
        })) << "no screen saver";
        HeldClock clock;
        const Shown first = Window(station);
        const Shown settled = Window(station);
        // The round goes on under it to its end, the station's clock in
        // steps of the time bar.
        for (const char* state : {"BetsClosing", "CloseBets", "New Game Init"}) {
            sim.Control("sim.step", 1);
            for (int step = 0; step < 40 && State(station) != state; ++step)
                clock.Advance(TStyleTimeBar::kStepMs / 2);
            EXPECT_EQ(state, State(station));
        }
        clock.Advance(TStyleTimeBar::kStepMs / 2);
        const Shown stepped = Window(station);
        EXPECT_NE(stepped.look, settled.look) << "nothing changed under the saver";
        EXPECT_EQ(stepped.parts, first.parts) << "drawn in part under the saver";
        // Its frames (a slide, a mark) draw it alone: not the board under it.
        EXPECT_GT(stepped.drawn, settled.drawn);
        EXPECT_EQ(stepped.boardDrawn, first.boardDrawn) << "the board drawn under the saver";
        const Shown whole = Window(station);
        ASSERT_GT(whole.drawn, stepped.drawn);
        ASSERT_TRUE(whole.lastWhole);
        EXPECT_EQ("", Difference(stepped.pixels, whole.pixels, width));
        Keep(stepped.pixels, width, "saver");
    });
}

} // namespace
} // namespace station_test
