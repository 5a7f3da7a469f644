/*
 * Checks that the GUI draws a frame when a component has changed and none when all stand still.
 * The fixture puts components into the running GUI module and compares its count of drawn frames
 * before and after a turn. Tests let the components settle, make a change or move the clock, and
 * look at which turns drew. Components go in through Add, so that TearDown can remove them before
 * the fonts they use are closed.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "TApplication.h"
#include "TBitmapFont.h"
#include "Ticks.h"
#include "components/TControlCyphers2.h"
#include "components/TControlCyphers3.h"
#include "components/TGlyphLabel.h"
#include "components/TImageList.h"
#include "components/TScrollingComponent.h"
#include "components/TSpriteAnimation.h"
#include "components/Tlabel.h"
#include "support/SoftwareWindowTest.h"
#include "support/TestImages.h"

using tavik_sdl2::TApplication;

namespace {

// The station's components in a running GUI module: a turn in which none
// of them changed draws nothing, and each of their changes is drawn in the
// next turn.
class IdleRedrawTest : public SoftwareWindowTest {
protected:
    // The base SetUp comes first, since the rest relies on what it prepares. The application is
    // set to running last, when all files are in place.
    void SetUp() override
    {
        SoftwareWindowTest::SetUp();
        if (!TTF_WasInit()) {
            ASSERT_EQ(0, TTF_Init());
        }
        font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 12);
        ASSERT_NE(nullptr, font);
        strip = TestImagePath("idle-strip.png");
        ASSERT_TRUE(WriteStripPng(strip, 10, 10,
                                  {SDL_Color{255, 0, 0, 255}, SDL_Color{0, 255, 0, 255}, SDL_Color{0, 0, 255, 255},
                                   SDL_Color{255, 255, 0, 255}}));
        cells = TestImagePath("idle-cells.png");
        std::vector<SDL_Color> colours;
        // Eleven cells, 0 to 10, stacked downwards and told apart by their red value, which
        // reaches 200 and so fits a byte.
        for (int d = 0; d <= 10; ++d)
            colours.push_back(SDL_Color{Uint8(d * 20), 100, 100, 255});
        ASSERT_TRUE(WriteStripPng(cells, 8, 10, colours, true));
        glyphs = TestImagePath("idle-glyphs");
        ASSERT_TRUE(WriteStripPng(glyphs + ".png", 10, 10, {SDL_Color{255, 0, 0, 255}}));
        const std::string page = glyphs.substr(glyphs.rfind('/') + 1) + ".png";
        // Describes a font with one character, code 65 or "A", which is why the glyph label tests
        // use only that letter. The page is named without its directory.
        std::ofstream(glyphs + ".fnt")
            << "<?xml version=\"1.0\"?>\n<font><info face=\"idle\" padding=\"0,0,0,0\"/>"
            << "<common lineHeight=\"10\" base=\"10\"/><pages><page id=\"0\" file=\"" << page << "\"/></pages>"
            << "<chars count=\"1\"><char id=\"65\" x=\"0\" y=\"0\" width=\"10\" height=\"10\" xoffset=\"0\" "
               "yoffset=\"0\" xadvance=\"10\"/></chars></font>\n";
        app.setStatus(TApplication::APP_RUNNING);
    }
    void TearDown() override
    {
        app.setStatus(TApplication::APP_STARTUP);
        // The order matters: the components go first, then the cached bitmap fonts and the TTF
        // font that they draw with, and the base fixture last.
        for (tavik_sdl2::TGuiComponent* component : added)
            gui->RemoveComponent(component, true);
        TBitmapFont::CleanupBitmapFonts();
        for (const std::string& path : {strip, cells, glyphs + ".png", glyphs + ".fnt"})
            std::remove(path.c_str());
        TTF_CloseFont(font);
        SoftwareWindowTest::TearDown();
    }

    // Hands the component to the GUI and notes it for TearDown, which deletes it, so a test must
    // not delete it too. Returning T* keeps the concrete type for the caller.
    template <class T>
    T* Add(T* component)
    {
        EXPECT_EQ(component, gui->AddComponent(component));
        added.push_back(component);
        return component;
    }
    // Runs one turn of the GUI and tells from the frame counter whether it drew. The clock is left
    // alone, so callers decide how much time passes between turns.
    bool TurnDraws()
    {
        const auto before = gui->DrawnFrames();
        EXPECT_EQ(0, gui->draw());
        return gui->DrawnFrames() > before;
    }
    // Turns until one draws nothing; false when every one of them drew.
    bool Settles(int turns = 30)
    {
        for (int i = 0; i < turns; ++i) {
            if (!TurnDraws())
                return true;
            // The clock moves only after a turn that drew. With the default of 30 turns a
            // component has at most 480 ms to come to rest.
            ticks.Advance(16);
        }
        return false;
    }
    // How many of so many 16 ms turns draw.
    int DrawnTurns(int turns)
    {
        int drawn = 0;
        for (int i = 0; i < turns; ++i) {
            // Time passes before the turn, so n calls cover n * 16 ms.
            ticks.Advance(16);
            drawn += TurnDraws() ? 1 : 0;
        }
        return drawn;
    }

    tavik_sdl2::ManualTicks ticks{1000};
    TTF_Font* font = nullptr;
    std::string strip, cells, glyphs;
    std::vector<tavik_sdl2::TGuiComponent*> added;
};

} // namespace

TEST_F(IdleRedrawTest, StillComponentsDrawNothingAndEachChangeIsDrawnNextTurn)
{
    auto* label = Add(new Tlabel(renderer, 0, 0, 60, 14, "Bets", font, SDL_Color{255, 255, 255, 255}, "label"));
    auto* glyph = Add(new TGlyphLabel(renderer, 0, 20, 30, 10, "A", glyphs, "glyph"));
    ASSERT_NE(nullptr, glyph->Font());
    auto* images = Add(new TImageList(renderer, 40, 20, 10, 10, "images"));
    images->pushImage(Keep(MakeTexture(renderer, 10, 10, 255, 0, 0)));
    images->pushImage(Keep(MakeTexture(renderer, 10, 10, 0, 0, 255)));
    images->DisplayImage(0, 0);
    auto* sprite = Add(new TSpriteAnimation(renderer, 0, 40, 10, 10, strip, TSpriteAnimation::NONE, "sprite"));
    ASSERT_EQ(4, sprite->GetNumFrames());
    auto* counter = Add(new TControlCyphers3(renderer, 20, 40, 40, 12, 0, "", "counter"));
    counter->SetFont(font, SDL_Color{255, 255, 255, 255});
    counter->SetFinalValue(250);
    // The glide to a new value lasts four seconds, far longer than Settles waits, so it is cut
    // short here.
    counter->ResetAnimation();
    auto* rolls = Add(new TControlCyphers2(renderer, 0, 52, 24, 10, 3, cells, "", "", "rolls"));
    ASSERT_EQ(3, rolls->Positions());
    rolls->SetValue(5, true);

    ASSERT_TRUE(Settles());
    // Settles stops at the first quiet turn; these five show that the quiet lasts.
    for (int i = 0; i < 5; ++i) {
        ticks.Advance(16);
        EXPECT_FALSE(TurnDraws()) << "idle turn " << i;
    }

    // The changes run in this order on the same components and build on each other. Each one has
    // to differ from the state before it, such as the image going from 0 to 1 or the rolls from 5
    // to 7, or there would be nothing to draw.
    struct Change {
        const char* what;
        std::function<void()> make;
    } changes[] = {
        {"label text", [&] { label->SetText("Wins"); }},
        {"label colour", [&] { label->SetColor(SDL_Color{255, 0, 0, 255}); }},
        {"label shadow", [&] { label->SetShadow(true, 2, SDL_Color{0, 0, 0, 255}); }},
        {"label alignment", [&] { label->SetAlignment(RIGHT_DOWN); }},
        {"glyph text", [&] { glyph->SetText("AA"); }},
        {"glyph offset", [&] { glyph->SetOffset(2, 1); }},
        {"glyph scale", [&] { glyph->SetResizeFactor(1.5, 1.5); }},
        {"image shown", [&] { images->DisplayImage(1, 0); }},
        {"sprite frame", [&] { sprite->SetFrame(2, false); }},
        {"counter scale", [&] { counter->SetDecimalScale(0.5f, 1.0f); }},
        {"rolls at once", [&] { rolls->SetValue(7, true); }},
    };
    for (const Change& change : changes) {
        change.make();
        ticks.Advance(16);
        EXPECT_TRUE(TurnDraws()) << change.what;
        EXPECT_TRUE(Settles()) << change.what << " (never settles)";
    }
    EXPECT_EQ("Wins", label->GetText());
    EXPECT_EQ(2, sprite->GetCurrentFrame());
}

// What moves by itself is drawn on the turns it moves, and only then.
TEST_F(IdleRedrawTest, AnimationsDrawWhileTheyMoveAndStopDrawingWhenStill)
{
    auto* sprite = Add(new TSpriteAnimation(renderer, 0, 0, 10, 10, strip, TSpriteAnimation::NONE, "sprite"));
    auto* counter = Add(new TControlCyphers3(renderer, 0, 20, 60, 12, 0, "", "counter"));
    counter->SetFont(font, SDL_Color{255, 255, 255, 255});
    auto* rolls = Add(new TControlCyphers2(renderer, 0, 40, 24, 10, 3, cells, "", "", "rolls"));
    rolls->SetValue(0, true);
    ASSERT_TRUE(Settles());

    // After standing long the sprite walks its frames at its own rate (a
    // step every 42 ms, each step drawn) instead of jumping over the time
    // it stood.
    ticks.Advance(5000);
    EXPECT_FALSE(TurnDraws());
    sprite->SetFrame(3, true);
    // 20 turns are 320 ms, and the three steps to frame 3 need 126 ms. Three drawn turns are one
    // for each step; a fourth is tolerated.
    const int walkTurns = DrawnTurns(20);
    EXPECT_GE(walkTurns, 3);
    EXPECT_LE(walkTurns, 4);
    EXPECT_EQ(3, sprite->GetCurrentFrame());
    EXPECT_TRUE(Settles());

    // A looping sprite draws at its frame rate, not at every turn.
    auto* loop = Add(new TSpriteAnimation(renderer, 20, 0, 10, 10, strip, TSpriteAnimation::LOOP, "loop"));
    // 42 turns are 672 ms, which is 16 frames of 42 ms; the bounds leave room for where the first
    // step falls.
    const int loopTurns = DrawnTurns(42);
    EXPECT_GE(loopTurns, 15);
    EXPECT_LE(loopTurns, 18);
    loop->Hide();
    // Hiding needs one more frame, to take the sprite off the screen.
    EXPECT_TRUE(TurnDraws());
    EXPECT_TRUE(Settles());

    // The counter glides for four seconds: drawn all along, then still.
    counter->SetFinalValue(1234);
    // 4000 / 16 is 250 turns, of which at least 245 must draw.
    EXPECT_GE(DrawnTurns(4000 / 16), 4000 / 16 - 5);
    ticks.Advance(1000);
    // Whether this turn draws is left open, since the last step of the glide may fall on it.
    TurnDraws();
    EXPECT_TRUE(Settles());
    EXPECT_EQ(1234, counter->ShownValue());

    // The rolling digits are drawn while they roll, then no more.
    rolls->SetValueAnimate(3);
    const int rollTurns = DrawnTurns(200);
    // More than one drawn turn means that the digits rolled instead of jumping; fewer than 200
    // means that they stopped within the 3200 ms.
    EXPECT_GT(rollTurns, 1);
    EXPECT_LT(rollTurns, 200);
    EXPECT_EQ(3, rolls->GetDisplayedNumber());
    EXPECT_TRUE(Settles());
}

TEST_F(IdleRedrawTest, TickerDrawsWhileItsRowMovesAndNotWhileItWaits)
{
    auto* ticker = Add(new TScrollingComponent(renderer, 0, 0, 60, 20, "ticker"));
    ticker->SetSpacingFixed(0);
    ticker->SetScrollSpeedRelative(-20);
    auto* item = new tavik_sdl2::TGuiComponent(renderer, 0, 0, 30, 20, "item");
    item->mpTargetTexture = Keep(MakeTexture(renderer, 30, 20, 255, 0, 0));
    ticker->AddContent(item, -1, TScrollingComponent::CENTER);
    auto* caption = new Tlabel(renderer, 0, 0, 30, 20, "News", font, SDL_Color{255, 255, 255, 255}, "caption");
    ticker->AddContent(caption, -1, TScrollingComponent::CENTER);

    // 60 pixels in 5 s: a pixel every 83 ms, so most 16 ms turns move nothing.
    const int drawn = DrawnTurns(60);
    // 60 turns are 960 ms. In whole numbers 960 / 84 is 11 and 960 / 83 + 2 is 13, so 11 to 13
    // turns may draw.
    EXPECT_GE(drawn, 60 * 16 / 84);
    EXPECT_LE(drawn, 60 * 16 / 83 + 2);

    // A negative wait holds the row from the next cycle on: nothing more to
    // draw, though a caption's new text still is.
    ticker->SetWaitDuration(-1);
    // The row is 60 pixels long and takes 5 s for a cycle, so 20 s are sure to reach the point
    // where it is held.
    ticks.Advance(20000);
    TurnDraws();
    EXPECT_TRUE(Settles());
    // The caption is a child of the ticker, so its change has to cause a draw although the row
    // itself stands still.
    caption->SetText("More news");
    EXPECT_TRUE(TurnDraws());
    EXPECT_TRUE(Settles());
}
