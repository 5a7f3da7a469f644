// A frame drawn in part over the kept one shows the same pixels as the same
// screen drawn whole, on the back buffer and on the window: the time bar
// stepping (also under a translucent veil and under a widget that draws
// straight on the renderer), a widget over another moved, recoloured or
// hidden; a new slide, a change of screen, a moved component and a lost
// target draw whole. Under the screen saver's slide show a step draws
// nothing, and a new slide only the slide. A screen where nothing changes
// draws nothing.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <functional>
#include <string>
#include <vector>

#include "TFrameChange.h"
#include "Ticks.h"
#include "components/TScrollingComponent.h"
#include "guisan/sdl/sdltexture.hpp"
#include "guisan/sdl/sdltexturegraphics.hpp"
#include "support/TestImages.h"
#include "support/ToolkitGuiModule.h"
#include "terminal/gui/comp/TStyleTimeBar.h"

using tavik_sdl2::TApplication;

namespace {

// Window, toolkit top and saver slides share this size, and kW is also the row length by which
// Difference turns a pixel's index into a place: index 2010 is (10, 10).
constexpr int kW = 200;
constexpr int kH = 120;

// Draws a translucent band straight on the renderer over its whole area, as
// the board draws its layers: a frame drawn in part must clip it too.
class StraightBand : public gcn::Widget {
public:
    // Takes only the offsets from the clip area and fills the widget's full size, not the clipped
    // one. Nothing here cuts the fill down to a part, so only the renderer's own clip can do that.
    void draw(gcn::Graphics* graphics) override
    {
        SDL_Renderer* renderer = static_cast<gcn::SDLTextureGraphics*>(graphics)->getTarget();
        const gcn::ClipRectangle& at = graphics->getCurrentClipArea();
        const SDL_Rect band = {at.xOffset, at.yOffset, getWidth(), getHeight()};
        // Blending makes a second fill visible: over the screen's red of 30 the first gives about
        // 118 and another on top of it about 172.
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, 255, 128, 0, 100);
        SDL_RenderFillRect(renderer, &band);
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    }
    bool foldsItsLook() const override { return true; }
};

// Renders into a texture of its own and back, as a caption is made: the
// change of target drops the renderer's clip.
class OwnTarget : public gcn::Widget {
public:
    // The texture is borrowed. The fixture passes it through Keep, which leaves it to TearDown to
    // destroy.
    explicit OwnTarget(SDL_Texture* texture) : mTexture(texture) {}
    void draw(gcn::Graphics* graphics) override
    {
        SDL_Renderer* renderer = static_cast<gcn::SDLTextureGraphics*>(graphics)->getTarget();
        // The frame may itself be going into a texture, so the target is read first and put back.
        // Going back to nullptr would send whatever is drawn next to the window.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, mTexture);
        SDL_SetRenderTarget(renderer, previous);
    }
    bool foldsItsLook() const override { return true; }

private:
    SDL_Texture* mTexture;
};

// The members are public because the changes in kChanges are free functions and lambdas that reach
// into the fixture from outside the class.
class PartRedrawTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
        module = new ToolkitGuiModule();
        ASSERT_EQ(0, module->OpenSoftwareWindow(kW, kH));
        app.UseGui(module);
        // Valid only once the window is open. The textures made below all belong to this renderer.
        renderer = module->GetRenderer();
        app.setStatus(TApplication::APP_RUNNING);
        graphics.setRenderer(renderer, kW, kH);
        gui.setGraphics(&graphics);
        gui.setDrawLogicInDraw(false);
        top = new gcn::Container();
        top->setDimension(gcn::Rectangle(0, 0, kW, kH));
        top->setOpaque(false);
        gui.setTop(top);

        screen = Box(gcn::Color(30, 60, 90), 0, 0, kW, kH, top);
        bar = new TStyleTimeBar();
        bar->setSize(120, 10);
        screen->add(bar, 10, 10);
        owned.push_back(bar);
        bar->SetFullImage(Picture(120, 10, 220, 0, 0));
        bar->SetEmptyImage(Picture(120, 10, 0, 0, 220));
        bar->SetRunToLeft();
        // Starts at 100 without a glide, so that the later moves to 40 and to 0 both have a way to
        // go.
        bar->SetPosition(100, false);
        // Translucent, one over the other: a part drawn twice would blend twice.
        card = Box(gcn::Color(200, 200, 0, 128), 40, 30, 80, 40, screen);
        // Shares the area from 70 to 120 by 50 to 70 with the card. Moved to x 90 it leaves a
        // strip of that area and covers new ground on its right, so the part has to hold both its
        // old and its new place.
        chip = Box(gcn::Color(0, 200, 200, 128), 70, 50, 60, 40, screen);
        ownTarget =
            new OwnTarget(Keep(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 8, 8)));
        // Lies inside the bar's strip, 10 to 130 by 10 to 20, so a step of the bar reaches it too.
        // It is added before the band, which makes the band the next widget to draw after the
        // change of target.
        ownTarget->setDimension(gcn::Rectangle(20, 12, 8, 8));
        ownTarget->setVisible(false);
        screen->add(ownTarget);
        owned.push_back(ownTarget);
        band = new StraightBand();
        // Wider and higher than the bar's strip: without a clip, its fill during a step would
        // blend again over pixels the part leaves alone.
        band->setDimension(gcn::Rectangle(0, 5, kW, 30));
        band->setVisible(false);
        screen->add(band);
        owned.push_back(band);
        menu = Box(gcn::Color(90, 30, 30), 0, 0, kW, kH, top);
        // The menu covers the whole screen and is added after it, so it stays hidden until a test
        // changes screens.
        menu->setVisible(false);
        module->toolkit = &gui;

        const std::string strip = TestImagePath("part-redraw-slides.png");
        ASSERT_TRUE(WriteStripPng(strip, kW, kH, {SDL_Color{255, 0, 0, 90}, SDL_Color{0, 255, 0, 90}}));
        slides = new TScrollingImage(renderer, 0, 0, kW, kH, "Slides");
        slides->LoadImage(strip);
        slides->setOrientation(true);
        slides->SetFromBegin(true);
        slides->_setVisible(false);
        module->AddComponent(slides);
        // Translucent, over the toolkit: what changes under it shows through.
        veil = new tavik_sdl2::TGuiComponent(renderer, 20, 20, 160, 80, "Veil");
        veil->mpTargetTexture = MakeTexture(renderer, 160, 80, 255, 255, 255, 100);
        veil->_setVisible(false);
        module->AddComponent(veil);
    }
    void TearDown() override
    {
        app.setStatus(TApplication::APP_STARTUP);
        module->RemoveComponent(slides, true);
        SDL_DestroyTexture(veil->mpTargetTexture);
        module->RemoveComponent(veil, true);
        // The toolkit lets go of its top before the widgets under it are deleted.
        gui.setTop(nullptr);
        // Last made goes first, so the children of the screen are deleted before the screen. The
        // top is not in the list and follows after the loop.
        for (auto it = owned.rbegin(); it != owned.rend(); ++it)
            delete *it;
        delete top;
        for (gcn::Image* image : images)
            delete image;
        // Textures go before DestroyWindow: SDL frees a renderer's textures along with the
        // renderer, and destroying one after that would use a dead pointer.
        for (SDL_Texture* texture : textures)
            SDL_DestroyTexture(texture);
        app.UseGui(nullptr);
        module->DestroyWindow();
        delete module;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Makes an opaque box, adds it to the parent and notes it in owned, so callers never delete
    // it. The place is relative to the parent; as the top and the screen both stand at (0, 0), it
    // is the place in the window too.
    gcn::Container* Box(const gcn::Color& colour, int x, int y, int w, int h, gcn::Container* parent)
    {
        auto* box = new gcn::Container();
        box->setOpaque(true);
        box->setBaseColor(colour);
        box->setDimension(gcn::Rectangle(x, y, w, h));
        parent->add(box);
        owned.push_back(box);
        return box;
    }
    SDL_Texture* Keep(SDL_Texture* texture)
    {
        textures.push_back(texture);
        return texture;
    }
    gcn::Image* Picture(int w, int h, Uint8 r, Uint8 g, Uint8 b)
    {
        images.push_back(new gcn::SDLTexture(MakeTexture(renderer, w, h, r, g, b), true));
        return images.back();
    }
    // One draw turn 16 ms on; true when it drew a frame.
    bool Turn()
    {
        ticks.Advance(16);
        // The frame counter tells whether a frame was drawn; the result of draw cannot, since it
        // is 0 either way.
        const auto before = module->DrawnFrames();
        EXPECT_EQ(0, module->draw());
        return module->DrawnFrames() > before;
    }
    // Turns until one draws nothing; the frames drawn.
    int Settle()
    {
        int frames = 0;
        // The turn is taken before the count is checked, so a screen that never rests stops after
        // 21 turns with a result of 20. One already at rest gives 0.
        while (Turn() && frames < 20)
            ++frames;
        return frames;
    }
    // The kept frame.
    std::vector<uint32_t> Pixels() { return Read(module->BackBuffer()); }
    // The window, as the last present left it.
    std::vector<uint32_t> WindowPixels() { return Read(nullptr); }
    // Reads a texture, or the window for nullptr, and puts the earlier target back, so that a look
    // at the pixels does not change where the next frame goes. Each value is 0xAARRGGBB.
    std::vector<uint32_t> Read(SDL_Texture* from)
    {
        std::vector<uint32_t> pixels(static_cast<size_t>(kW * kH));
        SDL_Texture* target = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, from);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), kW * 4);
        SDL_SetRenderTarget(renderer, target);
        return pixels;
    }
    // Empty when the pictures are equal, so tests compare it with "" and a failure prints the
    // count and the first place. Both pictures must have the same size, since the loop runs by the
    // first one.
    static std::string Difference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b)
    {
        int count = 0;
        std::string first;
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] == b[i])
                continue;
            if (count++ == 0) {
                char text[96];
                std::snprintf(text, sizeof text, "first at (%zu, %zu): %08X against %08X", i % kW, i / kW, a[i],
                              b[i]);
                first = text;
            }
        }
        return count == 0 ? std::string() : std::to_string(count) + " pixels differ, " + first;
    }

    // Declared first, the clock is built before the members below and destroyed after them. It is
    // moved on by hand, in Turn and in the tests.
    tavik_sdl2::ManualTicks ticks{1000};
    GuiTestApplication app;
    ToolkitGuiModule* module = nullptr;
    SDL_Renderer* renderer = nullptr;
    gcn::SDLTextureGraphics graphics;
    gcn::Gui gui;
    gcn::Container* top = nullptr;
    gcn::Container* screen = nullptr;
    gcn::Container* card = nullptr;
    gcn::Container* chip = nullptr;
    gcn::Container* menu = nullptr;
    TStyleTimeBar* bar = nullptr;
    StraightBand* band = nullptr;
    OwnTarget* ownTarget = nullptr;
    // Holds what went through Keep; the textures behind Picture and the veil are not in it.
    std::vector<SDL_Texture*> textures;
    TScrollingImage* slides = nullptr;
    tavik_sdl2::TGuiComponent* veil = nullptr;
    // Every widget but the top, in the order made, which TearDown relies on.
    std::vector<gcn::Widget*> owned;
    std::vector<gcn::Image*> images;
};

// What lies over the screen in a case. BAND switches on the widget that changes the target as well
// as the band.
enum Cover { BARE, VEIL, SAVER, BAND };

// What the turn after a change must do: PART raises the part count by one, WHOLE draws without
// raising it, NONE draws no frame.
enum Frame { PART, WHOLE, NONE };

struct Change {
    // Becomes part of the test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    Cover cover;
    // Runs on a settled screen, just before the one turn that is checked.
    std::function<void(PartRedrawTest&)> apply;
    Frame frame;
    // Seen on the screen (the saver's slides hide what is under them).
    bool shows;
};

void TimeBarStep(PartRedrawTest& t)
{
    // Sets a new goal with a glide, then lets one step time pass. The next Turn adds its 16 ms, so
    // a step is due when it draws.
    t.bar->SetPosition(40, true);
    t.ticks.Advance(TStyleTimeBar::kStepMs);
}

// Only the table's cases need a parameter; the TEST_F tests below use the plain fixture.
class PartRedrawCases : public PartRedrawTest, public ::testing::WithParamInterface<Change> {
};

const Change kChanges[] = {
    {"TimeBarStep", BARE, TimeBarStep, PART, true},
    {"TimeBarStepUnderAVeil", VEIL, TimeBarStep, PART, true},
    {"TimeBarStepUnderTheSaver", SAVER, TimeBarStep, NONE, false},
    {"TimeBarStepUnderABandDrawnStraight", BAND, TimeBarStep, PART, true},
    {"WidgetOverAnotherMoved", BARE, [](PartRedrawTest& t) { t.chip->setX(90); }, PART, true},
    {"WidgetOverAnotherRecolouredUnderAVeil", VEIL,
     [](PartRedrawTest& t) { t.chip->setBaseColor(gcn::Color(250, 0, 250, 100)); }, PART, true},
    {"WidgetOverAnotherHidden", BARE, [](PartRedrawTest& t) { t.chip->setVisible(false); }, PART, true},
    {"NextSlide", SAVER, [](PartRedrawTest& t) { t.slides->ShowNext(); }, WHOLE, true},
    {"ChangeOfScreen", BARE,
     [](PartRedrawTest& t) {
         // Both changes fall before the same turn, so one frame shows the swap.
         t.screen->setVisible(false);
         t.menu->setVisible(true);
     },
     WHOLE, true},
    {"ComponentMoved", VEIL, [](PartRedrawTest& t) { t.veil->setX(30); }, WHOLE, true},
};

TEST_P(PartRedrawCases, DrawsTheSamePixelsAsAWholeFrame)
{
    const Change& change = GetParam();
    // All covers are set from the case, so at most the chosen one is on. Settling then draws the
    // frames this causes, before anything is counted.
    slides->_setVisible(change.cover == SAVER);
    veil->_setVisible(change.cover == VEIL);
    band->setVisible(change.cover == BAND);
    ownTarget->setVisible(change.cover == BAND);
    Settle();
    const std::vector<uint32_t> before = Pixels();

    const auto parts = module->PartFrames();
    change.apply(*this);
    ASSERT_EQ(change.frame != NONE, Turn());
    EXPECT_EQ(change.frame == PART ? parts + 1 : parts, module->PartFrames());
    // With no new frame the last region would still be that of an earlier one.
    if (change.frame != NONE) {
        EXPECT_EQ(change.frame == WHOLE, module->LastRegion().Whole());
    }
    const std::vector<uint32_t> drawn = Pixels();
    const std::vector<uint32_t> shown = WindowPixels();
    // Without this, a change that altered no pixel would pass the comparisons below whatever was
    // drawn.
    EXPECT_EQ(change.shows, !Difference(before, shown).empty()) << "the change shows";

    // Asks for a whole frame of the same state. The pixels of the part must be read before this,
    // as the new frame replaces them.
    tavik_sdl2::MarkFrameChanged();
    ASSERT_TRUE(Turn());
    ASSERT_TRUE(module->LastRegion().Whole());
    // Under the saver the kept frame holds only the slide: the window shows
    // the same as after a whole frame.
    if (change.cover != SAVER) {
        EXPECT_EQ("", Difference(drawn, Pixels()));
    }
    EXPECT_EQ("", Difference(shown, WindowPixels()));
}

INSTANTIATE_TEST_SUITE_P(Changes, PartRedrawCases, ::testing::ValuesIn(kChanges),
                         [](const ::testing::TestParamInfo<Change>& info) { return std::string(info.param.name); });

TEST_F(PartRedrawTest, AStepOfTheTimeBarDrawsOnlyItsStripAndARestingScreenNothing)
{
    veil->_setVisible(true);
    Settle();
    bar->SetPosition(0, true);
    const auto frames = module->DrawnFrames();
    // The glide's steps, each drawn over the bar's strip alone.
    for (uint32_t waited = 0; waited < 2 * TStyleTimeBar::kGlideMs; waited += TStyleTimeBar::kStepMs / 4) {
        // Each pass moves the clock by a quarter step and Turn adds 16 ms, so the loop lasts more
        // than two glides. Passes with no step due draw nothing and are skipped; a frame drawn
        // after the glide's end would break the count below.
        ticks.Advance(TStyleTimeBar::kStepMs / 4);
        if (!Turn())
            continue;
        ASSERT_FALSE(module->LastRegion().Whole());
        ASSERT_EQ(1u, module->LastRegion().Areas().size());
        // The bar's own place and size: the part is neither widened nor split, even with the veil
        // shown.
        const SDL_Rect area = module->LastRegion().Areas().front();
        EXPECT_EQ(10, area.x);
        EXPECT_EQ(10, area.y);
        EXPECT_EQ(120, area.w);
        EXPECT_EQ(10, area.h);
    }
    EXPECT_EQ(TStyleTimeBar::kGlideMs / TStyleTimeBar::kStepMs, module->DrawnFrames() - frames);
    const auto rested = module->DrawnFrames();
    for (int turn = 0; turn < 30; ++turn)
        EXPECT_FALSE(Turn()) << turn;
    EXPECT_EQ(rested, module->DrawnFrames());
}

TEST_F(PartRedrawTest, UnderTheSaverTheStepsDrawNothingAndTheScreenAfterItIsTheWholeOne)
{
    slides->_setVisible(true);
    Settle();
    const std::vector<uint32_t> saver = WindowPixels();
    bar->SetPosition(0, true);
    const auto frames = module->DrawnFrames();
    for (uint32_t waited = 0; waited < 2 * TStyleTimeBar::kGlideMs; waited += TStyleTimeBar::kStepMs / 4) {
        ticks.Advance(TStyleTimeBar::kStepMs / 4);
        // The result is not looked at here; the unchanged frame count after the loop covers every
        // turn.
        Turn();
    }
    EXPECT_EQ(frames, module->DrawnFrames());
    EXPECT_EQ("", Difference(saver, WindowPixels()));

    slides->_setVisible(false);
    // The bar moved on unseen, so uncovering the screen must draw it whole and at its present
    // position.
    ASSERT_TRUE(Turn());
    EXPECT_TRUE(module->LastRegion().Whole());
    const std::vector<uint32_t> after = WindowPixels();
    tavik_sdl2::MarkFrameChanged();
    ASSERT_TRUE(Turn());
    EXPECT_EQ("", Difference(after, WindowPixels()));
    // The steps taken under the saver leave no frame waiting.
    EXPECT_EQ(0, Settle());
}

TEST_F(PartRedrawTest, OnAScreenTurnedOverAPartLandsWhereTheWholeFrameDoes)
{
    // The window is compared, not the kept frame: the part has to land in the right place after
    // the turn of the picture. The rotation is settled first so that the step is the only change.
    module->RotateScreen(true);
    tavik_sdl2::MarkFrameChanged();
    Settle();
    TimeBarStep(*this);
    const auto parts = module->PartFrames();
    ASSERT_TRUE(Turn());
    ASSERT_EQ(parts + 1, module->PartFrames());
    const std::vector<uint32_t> shown = WindowPixels();
    tavik_sdl2::MarkFrameChanged();
    ASSERT_TRUE(Turn());
    ASSERT_TRUE(module->LastRegion().Whole());
    EXPECT_EQ("", Difference(shown, WindowPixels()));
}

TEST_F(PartRedrawTest, ALostTargetDrawsTheWholeFrame)
{
    Settle();
    SDL_Event reset;
    SDL_zero(reset);
    reset.type = SDL_RENDER_TARGETS_RESET;
    // SDL_PushEvent gives 1 when the event was queued, 0 when it was filtered out and a negative
    // value on error.
    ASSERT_EQ(1, SDL_PushEvent(&reset));
    // Empties the queue, so the reset has been handled before the turn. The screen was at rest, so
    // the event is the only reason to draw.
    while (app.ProcessNextEvent() != 0) {
    }
    ASSERT_TRUE(Turn());
    EXPECT_TRUE(module->LastRegion().Whole());
}

} // namespace
