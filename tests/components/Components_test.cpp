/*
 * Draws GUI components with a software renderer and checks them by the colour of single pixels
 * read back, or by the frame, position or window they report. Time comes from a clock the tests
 * move by hand, so a sprite frame, a ticker offset or a slide position can be worked out before it
 * is checked. Work that components put off runs when a test asks for it:
 * app.ExecuteDeferredDrawMethods for queued draw work, app.ProcessTasks for timed tasks. The usual
 * order is to change a component, advance the clock, run the queued work, clear, draw and read.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <fstream>

#include "Ticks.h"
#include "components/TImageList.h"
#include "components/TScrollingComponent.h"
#include "components/TSpriteAnimation.h"
#include "components/Tlabel.h"
#include "support/PoisonedObject.h"
#include "support/SoftwareWindowTest.h"
#include "support/TestImages.h"

namespace {

// The position in this list is the frame number in a test strip. The five colours differ from each
// other and from the black background, so one pixel tells which frame was drawn.
const std::vector<SDL_Color> kColours = {{255, 0, 0, 255}, {0, 255, 0, 255}, {0, 0, 255, 255}, {255, 255, 0, 255},
                                         {0, 255, 255, 255}};

// Drops the top byte of the pixel, so that it compares equal to what RgbOf packs.
uint32_t Rgb(uint32_t pixel)
{
    return pixel & 0xFFFFFF;
}

// Packs red highest and blue lowest: {255, 255, 0} becomes 0xFFFF00.
uint32_t RgbOf(const SDL_Color& c)
{
    return (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
}

class ComponentDrawTest : public SoftwareWindowTest {
protected:
    // Fills with opaque black, which makes a later At() of 0 mean that nothing was drawn there.
    void Clear()
    {
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
    }
    uint32_t At(int x, int y) { return Rgb(ReadPixel(renderer, x, y)); }
    // Writes a strip of 10 by 10 cells, cell i in colour i modulo 5, side by side or stacked
    // downwards. A failed write is recorded but does not stop the test, and the path is returned
    // either way.
    std::string Strip(const std::string& name, int frames, bool vertical = false)
    {
        std::string path = TestImagePath(name);
        std::vector<SDL_Color> colours;
        for (int i = 0; i < frames; ++i)
            colours.push_back(kColours[size_t(i) % kColours.size()]);
        EXPECT_TRUE(WriteStripPng(path, 10, 10, colours, vertical));
        return path;
    }

    tavik_sdl2::ManualTicks ticks;
};

// Draws once 42 ms (one frame at the default rate) after the previous draw
// and returns the colour drawn at the sprite, 0 for nothing drawn.
uint32_t Step(ComponentDrawTest* test, TSpriteAnimation& sprite, tavik_sdl2::ManualTicks& ticks,
              SDL_Renderer* renderer)
{
    (void)test;
    ticks.Advance(42);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    sprite.draw();
    // (5, 5) is the middle of a 10 by 10 sprite placed at the origin.
    return Rgb(ReadPixel(renderer, 5, 5));
}

} // namespace

TEST_F(ComponentDrawTest, SpriteStripModesPlayTheirFrames)
{
    const std::string path = Strip("strip.png", 4);
    // Entry 0 is the first draw and each later entry is one Step. LOOP shows its last frame for
    // two steps before going back to 0, so a round of four frames takes five steps. ONCE draws
    // nothing after frame 3.
    struct Case {
        TSpriteAnimation::TAnimationMode mode;
        std::vector<int> frames; // -1: nothing drawn
    } cases[] = {
        {TSpriteAnimation::LOOP, {0, 1, 2, 3, 3, 0, 1, 2, 3, 0}},
        {TSpriteAnimation::ONCE, {0, 1, 2, 3, -1, -1}},
    };
    for (const Case& c : cases) {
        TSpriteAnimation sprite(renderer, 0, 0, 10, 10, path, c.mode, "sprite");
        ASSERT_EQ(4, sprite.GetNumFrames());
        Clear();
        sprite.draw(); // the first draw advances nothing
        EXPECT_EQ(RgbOf(kColours[0]), At(5, 5));
        std::vector<int> seen;
        for (size_t i = 1; i < c.frames.size(); ++i) {
            uint32_t colour = Step(this, sprite, ticks, renderer);
            // Stays -1 if the pixel matches none of the four frame colours, as black does.
            int frame = -1;
            for (int f = 0; f < 4; ++f)
                if (colour == RgbOf(kColours[size_t(f)]))
                    frame = f;
            seen.push_back(frame);
        }
        EXPECT_EQ(std::vector<int>(c.frames.begin() + 1, c.frames.end()), seen) << "mode " << c.mode;
        // By now both sprites have run past their last frame, yet the looping one must not report
        // an end.
        EXPECT_EQ(c.mode == TSpriteAnimation::ONCE, sprite.FinishPlaying());
    }
}

TEST_F(ComponentDrawTest, SpriteTimingAndDestinationFrames)
{
    const std::string path = Strip("strip10.png", 5, true);
    TSpriteAnimation sprite(renderer, 0, 0, 10, 10, path, TSpriteAnimation::NONE, "sprite");
    ASSERT_EQ(5, sprite.GetNumFrames()); // cut downwards
    sprite.draw();
    // With true the frame is a destination to walk to, not a jump: one frame time later the sprite
    // is at 1, not 3.
    sprite.SetFrame(3, true);
    ticks.Advance(42);
    sprite.draw();
    EXPECT_EQ(1, sprite.GetCurrentFrame());
    // 500 ms is worth more than eleven frames, far beyond the two that are left to the
    // destination.
    ticks.Advance(500);
    sprite.draw();
    EXPECT_EQ(3, sprite.GetCurrentFrame()); // stops at the destination
    // A fractional position is taken along the whole strip: half of five frames is frame 2. As a
    // whole number 0.5 would have become frame 0.
    sprite.SetFrame(0.5, false);
    EXPECT_EQ(2, sprite.GetCurrentFrame());
    // SetFrame limits a number that is too high to the last frame, while GetFrame below answers
    // null for one.
    sprite.SetFrame(99, false);
    EXPECT_EQ(4, sprite.GetCurrentFrame());
    EXPECT_EQ(nullptr, sprite.GetFrame(5));
    SDL_Texture* frame = Keep(sprite.GetFrame(1));
    ASSERT_NE(nullptr, frame);

    // 100 ms at the default rate: two frames and a fraction carried over.
    TSpriteAnimation loop(renderer, 0, 0, 10, 10, path, TSpriteAnimation::LOOP, "loop");
    loop.draw();
    ticks.Advance(100);
    loop.draw();
    EXPECT_EQ(2, loop.GetCurrentFrame());
    // The draw at 100 ms used 84 ms for two frames and must keep the other 16. 16 + 26 = 42
    // completes the third frame; without the remainder the sprite would stay at 2.
    ticks.Advance(26); // 0.38 + 0.62 = one more frame
    loop.draw();
    EXPECT_EQ(3, loop.GetCurrentFrame());
}

TEST_F(ComponentDrawTest, SpriteAtlasIsCutOffTheDrawThread)
{
    const std::string image = Strip("atlas.png", 3);
    // The sprite is given this stem without an extension, and the descriptor is written to the
    // stem plus ".xml".
    const std::string stem = TestImagePath("atlas");
    {
        // The enclosing block closes the stream, so the whole descriptor is on disk before the
        // sprite reads it.
        std::ofstream xml(stem + ".xml");
        const std::string file = image.substr(image.rfind('/') + 1);
        // Four entries give three frames, because "bad" has no y and is left out. Entry "a" is a
        // 10 by 10 picture placed at (2, 1) inside an original size of 14 by 12.
        xml << "<TextureAtlas imagePath=\"" << file << "\" blendMode=\"NONE\">\n"
            << "<sprite n=\"a\" x=\"0\" y=\"0\" w=\"10\" h=\"10\" oX=\"2\" oY=\"1\" oW=\"14\" oH=\"12\"/>\n"
            << "<sprite n=\"b\" x=\"10\" y=\"0\" w=\"10\" h=\"10\"/>\n"
            << "<sprite n=\"bad\" x=\"10\" w=\"10\" h=\"10\"/>\n"
            << "<sprite n=\"c\" x=\"20\" y=\"0\" w=\"10\" h=\"10\"/>\n"
            << "</TextureAtlas>\n";
    }
    TSpriteAnimation sprite(renderer, 0, 0, 14, 12, stem, TSpriteAnimation::LOOP, "atlas");
    EXPECT_EQ(3, sprite.GetNumFrames()); // known before the loader ends
    EXPECT_EQ(14, sprite.GetOriginalWidth());
    EXPECT_EQ("NONE", sprite.BlendMode());
    // The pixels can be checked only after this wait, since the frames are prepared on another
    // thread.
    sprite.WaitForLoader();
    Clear();
    sprite.draw();
    // The sprite is as large as the original, 14 by 12, so nothing is scaled: the picture covers x
    // 2 to 11 and y 1 to 10. (3, 2) lies inside it and (1, 0) in the empty border.
    EXPECT_EQ(RgbOf(kColours[0]), At(3, 2));  // drawn at its offset
    EXPECT_EQ(0u, At(1, 0));

    // Broken descriptors give no frames and never hang.
    const std::vector<std::string> broken = {"<TextureAtlas><sprite x='0'", "<Other/>",
                                             "<TextureAtlas><sprite x='0' y='0' w='5' h='5'/></TextureAtlas>"};
    // In order: XML that breaks off, a wrong root element, and an atlas that names no image.
    for (const std::string& text : broken) {
        // The temporary stream is closed at the end of the statement, before the sprite opens the
        // file.
        std::ofstream(stem + "_bad.xml", std::ios::trunc) << text;
        TSpriteAnimation bad(renderer, 0, 0, 10, 10, stem + "_bad", TSpriteAnimation::LOOP, "bad");
        EXPECT_EQ(0, bad.GetNumFrames()) << text;
        bad.draw();
    }
    // An atlas whose image is missing: the loader still ends; frames draw nothing.
    std::ofstream(stem + "_noimg.xml", std::ios::trunc)
        << "<TextureAtlas imagePath='none.png'><sprite x='0' y='0' w='5' h='5'/></TextureAtlas>";
    TSpriteAnimation noImage(renderer, 0, 0, 10, 10, stem + "_noimg", TSpriteAnimation::LOOP, "noimg");
    noImage.WaitForLoader();
    noImage.draw();
    for (const char* suffix : {".xml", "_bad.xml", "_noimg.xml"})
        std::remove((stem + suffix).c_str());
}

// Two atlases loading at once: each loader thread reads the pixel format
// that SDL may have made for the other one's picture (the thread sanitizer
// must see the order between them).
TEST_F(ComponentDrawTest, TwoAtlasesLoadAtOnceAndEachDrawsItsOwnFrames)
{
    std::vector<std::string> stems;
    for (int atlas = 0; atlas < 2; ++atlas) {
        // Atlas 0 has two cells and cuts at x = 0, which is red; atlas 1 has three and cuts at x =
        // 10, which is green.
        const std::string image = Strip("pair" + std::to_string(atlas) + ".png", 2 + atlas);
        const std::string stem = TestImagePath("pair" + std::to_string(atlas));
        std::ofstream(stem + ".xml") << "<TextureAtlas imagePath=\"" << image.substr(image.rfind('/') + 1)
                                     << "\" blendMode=\"NONE\"><sprite x=\"" << 10 * atlas
                                     << "\" y=\"0\" w=\"10\" h=\"10\"/></TextureAtlas>";
        stems.push_back(stem);
    }
    // Both sprites are constructed before either is waited for, so that their loads can overlap.
    TSpriteAnimation first(renderer, 0, 0, 10, 10, stems[0], TSpriteAnimation::NONE, "first");
    TSpriteAnimation second(renderer, 0, 0, 10, 10, stems[1], TSpriteAnimation::NONE, "second");
    first.WaitForLoader();
    second.WaitForLoader();
    Clear();
    first.draw();
    EXPECT_EQ(RgbOf(kColours[0]), At(5, 5));
    Clear();
    second.draw();
    EXPECT_EQ(RgbOf(kColours[1]), At(5, 5));
    for (const std::string& stem : stems)
        std::remove((stem + ".xml").c_str());
}

namespace {
// Makes a component whose target texture is one solid colour. The texture is also put in the keep
// list, so it can still be reached once the component is gone. The name comes from the colour: red
// gives "block16711680".
tavik_sdl2::TGuiComponent* Block(SDL_Renderer* renderer, int w, int h, const SDL_Color& c, std::vector<SDL_Texture*>* keep)
{
    auto* block = new tavik_sdl2::TGuiComponent(renderer, 0, 0, w, h, "block" + std::to_string(RgbOf(c)));
    block->mpTargetTexture = MakeTexture(renderer, w, h, c.r, c.g, c.b);
    keep->push_back(block->mpTargetTexture);
    return block;
}
} // namespace

TEST_F(ComponentDrawTest, TickerMovesItsRowRightToLeftAndRepeatsIt)
{
    TScrollingComponent ticker(renderer, 0, 0, 60, 20, "ticker");
    ticker.SetSpacingFixed(0);
    // The sign gives the direction and carries over into the duration. The 5000 ms are the time to
    // move by the ticker's own width of 60 pixels.
    ticker.SetScrollSpeedRelative(-20);
    EXPECT_EQ(-5000, ticker.ScrollDuration());
    // Position -1 appends, and so does 7, which is beyond the end. Position 1 then puts green
    // between red and blue.
    ticker.AddContent(Block(renderer, 30, 20, kColours[0], &textures), -1, TScrollingComponent::CENTER);
    ticker.AddContent(Block(renderer, 30, 20, kColours[2], &textures), 7, TScrollingComponent::CENTER);
    ticker.AddContent(Block(renderer, 30, 20, kColours[1], &textures), 1, TScrollingComponent::CENTER);
    ASSERT_EQ(3, ticker.NumberOfChildren());
    Clear();
    ticker.draw();
    // Row: red, green, blue.
    EXPECT_EQ(RgbOf(kColours[0]), At(5, 10));
    EXPECT_EQ(RgbOf(kColours[1]), At(35, 10));
    // Each 30-pixel child moves in 30 * 5000 / 60 = 2500 ms; after 1250 ms the row is 15 pixels left.
    ticks.Advance(1250);
    Clear();
    ticker.draw();
    // Shifted 15 pixels left, red covers x -15 to 14, green 15 to 44 and blue 45 to 74.
    EXPECT_EQ(RgbOf(kColours[0]), At(10, 10));
    EXPECT_EQ(RgbOf(kColours[1]), At(20, 10));
    EXPECT_EQ(RgbOf(kColours[2]), At(50, 10));
    // A full cycle later it stands the same; the row repeats without a gap.
    ticks.Advance(7500);
    // The row is 90 pixels long, three children of 2500 ms each, so 7500 ms bring it back to the
    // same offset.
    Clear();
    ticker.draw();
    EXPECT_EQ(RgbOf(kColours[0]), At(10, 10));
    EXPECT_EQ(RgbOf(kColours[2]), At(50, 10));

    // A negative wait keeps the row still at the padding.
    ticker.SetWaitDuration(-1);
    // The row stands 15 pixels into its 90. The other 75 take 6250 ms, so this step passes the end
    // of the cycle, where the wait takes hold.
    ticks.Advance(7500);
    ticker.SetPadding(5);
    Clear();
    ticker.draw();
    EXPECT_EQ(0u, At(2, 10));
    EXPECT_EQ(RgbOf(kColours[0]), At(6, 10));
    ticker.RemoveAllContents();
    EXPECT_EQ(0, ticker.NumberOfChildren());
}

TEST_F(ComponentDrawTest, ScrollingImageStepsThroughItsFrames)
{
    const std::string wide = TestImagePath("wide.png");
    ASSERT_TRUE(WriteStripPng(wide, 20, 10, {kColours[0], kColours[1], kColours[2]}));
    // Three pictures 20 wide give windows at x 0, 20 and 40. Three steps forward from 0 end back
    // at 0 with wrapping and stop at 40 without it. Stepping back from 0 with wrapping goes to 40
    // first.
    struct Case {
        bool wrap;
        std::vector<int> next, previous;
    } cases[] = {{true, {20, 40, 0}, {40, 20, 0}}, {false, {20, 40, 40}, {20, 0, 0}}};
    for (const Case& c : cases) {
        TScrollingImage image(renderer, 0, 0, 20, 10, "slides");
        image.LoadImage(wide);
        // With true the window moves along x, the direction in which the strip is laid out.
        image.setOrientation(true);
        image.SetFromBegin(c.wrap);
        std::vector<int> next, previous;
        for (int i = 0; i < 3; ++i) {
            image.ShowNext();
            next.push_back(image.Window().x);
        }
        if (!c.wrap)
            image.ShowNext(); // stays at the end
        for (int i = 0; i < 3; ++i) {
            image.ShowPrevious();
            previous.push_back(image.Window().x);
        }
        EXPECT_EQ(c.next, next);
        if (c.wrap) {
            EXPECT_EQ(c.previous, previous);
        }
        image.ShowLast();
        EXPECT_EQ(40, image.Window().x);
        // The texture for the chosen window is made here, so this has to run between a step and
        // the draw that shows it.
        app.ExecuteDeferredDrawMethods(renderer);
        Clear();
        image.draw();
        EXPECT_EQ(RgbOf(kColours[2]), At(5, 5));
        // Each step's frame shows that step's picture, the texture of the
        // last step rewritten, not kept as it was.
        image.ShowFirst();
        // The first pass shows what ShowFirst chose; only the later ones step on.
        for (int frame = 0; frame < 3; ++frame) {
            if (frame > 0)
                image.ShowNext();
            app.ExecuteDeferredDrawMethods(renderer);
            Clear();
            image.draw();
            EXPECT_EQ(RgbOf(kColours[frame]), At(5, 5)) << frame;
        }
    }
    // 50 wide in windows of 20: two whole frames of 25, stepped by 20.
    const std::string odd = TestImagePath("odd.png");
    ASSERT_TRUE(WriteStripPng(odd, 25, 10, {kColours[0], kColours[1]}));
    TScrollingImage image(renderer, 0, 0, 20, 10, "odd");
    image.LoadImage(odd);
    image.setOrientation(true);
    EXPECT_EQ(25, image.Window().w);
    image.ShowNext();
    EXPECT_EQ(20, image.Window().x);
    app.ExecuteDeferredDrawMethods(renderer);
    // Deleted before the next frame: the texture it asked for is never made
    // for it (the frame would otherwise write into freed memory).
    auto* gone = new TScrollingImage(renderer, 0, 0, 20, 10, "gone");
    gone->LoadImage(wide);
    gone->setOrientation(true);
    gone->ShowNext();
    delete gone;
    app.ExecuteDeferredDrawMethods(renderer);
    std::remove(wide.c_str());
    std::remove(odd.c_str());
}

namespace {
// Stands in for a render counter: the test reads how often the label reported a new texture.
class CountingListener : public LabelChangedListener {
public:
    void OnLabelChanged(SDL_Texture*) override { ++count; }
    int count = 0;
};

// The tests that use this path need the font installed there; the label rendering test stops at
// its null check if it cannot be opened.
std::string FontPath()
{
    return "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
}
} // namespace

TEST_F(ComponentDrawTest, TextLabelRendersOnlyWhenChangedAndPlacesByAlignment)
{
    // SDL_ttf is initialised once for the whole process, so TTF_Init is called only if no earlier
    // test has done it.
    ASSERT_EQ(0, TTF_WasInit() ? 0 : TTF_Init());
    TTF_Font* font = TTF_OpenFont(FontPath().c_str(), 12);
    ASSERT_NE(nullptr, font);
    {
        Tlabel label(renderer, 10, 5, 100, 40, "Hi", font, SDL_Color{255, 255, 255, 255}, "label");
        CountingListener listener;
        label.SetLabelChangedListener(&listener);
        label.SetText("Bet");
        EXPECT_EQ("Bet", label.GetText()); // before any draw
        label.SetAlignment(CENTER_CENTER);
        label.draw();
        // Text and alignment were both changed before the first draw, and together they cost one
        // render.
        EXPECT_EQ(1, listener.count);
        const SDL_Rect src = label.getSrcRect();
        const SDL_Rect dst = label.getDestRect();
        // The label box starts at (10, 5) and is 100 by 40, so its centre is (60, 25). A text 21
        // pixels wide would start at 60 - 10 = 50.
        EXPECT_EQ(10 + 50 - src.w / 2, dst.x);
        EXPECT_EQ(5 + 20 - src.h / 2, dst.y);
        label.SetText("Bet");
        label.draw();
        label.SetAlignment(CENTER_CENTER);
        label.draw();
        EXPECT_EQ(1, listener.count); // nothing changed
        label.SetColor(SDL_Color{255, 0, 0, 255});
        label.draw();
        EXPECT_EQ(2, listener.count);
        // An empty text leaves the label without a text texture and without a shadow texture.
        label.SetText("");
        label.draw();
        EXPECT_EQ(nullptr, label.GetTargetTexture());
        EXPECT_EQ(nullptr, label.ShadowTexture());

        // Shadow offset -2: left of and below the text.
        label.SetText("Wi");
        label.SetColor(SDL_Color{0, 0, 0, 255});
        label.SetShadow(true, -2, SDL_Color{0, 0, 255, 255});
        label.SetAlignment(LEFT_UP);
        Clear();
        // The text is black here, so the background has to be white for text and shadow to stand
        // out.
        SDL_SetRenderDrawColor(renderer, 255, 255, 255, 255);
        SDL_RenderClear(renderer);
        label.draw();
        int blue = 0;
        const SDL_Rect at = label.getDestRect();
        // Looks at the two columns just left of the text, which the text itself does not reach, so
        // whatever is not white there belongs to the shadow. Testing for non-white also counts
        // edge pixels blended with the background.
        for (int x = at.x - 2; x < at.x; ++x)
            for (int y = at.y; y < at.y + at.h + 2; ++y)
                if (Rgb(ReadPixel(renderer, x, y)) != 0xFFFFFF)
                    ++blue;
        EXPECT_GT(blue, 0);
    }
    {
        Tlabel noFont(renderer, 0, 0, 50, 20, "later", nullptr, SDL_Color{255, 255, 255, 255}, "nofont");
        // Without a font the draw makes no texture, but the text is kept and rendered by the first
        // draw after SetFont.
        noFont.draw();
        EXPECT_EQ(nullptr, noFont.GetTargetTexture());
        noFont.SetFont(font);
        noFont.draw();
        EXPECT_NE(nullptr, noFont.GetTargetTexture());
    }
    // The labels use this font, so it is closed after the blocks above have destroyed them.
    TTF_CloseFont(font);
}

// Counts the shows that reach it.
class ShowCountingLabel : public Tlabel {
public:
    using Tlabel::Tlabel;
    void onShow() override { ++shows; }
    // Static, so the count outlives the labels and covers them all; the test sets it to zero
    // first.
    static inline int shows = 0;
};

TEST_F(ComponentDrawTest, TextLabelShowQueuedForTheDrawThreadDoesNothingOnceTheLabelIsGone)
{
    ShowCountingLabel::shows = 0;
    ShowCountingLabel living(renderer, 0, 0, 50, 20, "Win", nullptr, SDL_Color{255, 255, 255, 255}, "living");
    living._setVisible(false);
    living.ShowFor(0);
    PoisonedObject<ShowCountingLabel> gone(renderer, 0, 0, 50, 20, "Win", nullptr, SDL_Color{255, 255, 255, 255},
                                           "gone");
    gone->_setVisible(false);
    gone->ShowFor(0);
    // The show of this label is still queued when it is destroyed. If the queue reached it after
    // all, the count below would be 2 instead of 1.
    gone.Destroy();
    app.ExecuteDeferredDrawMethods(renderer);
    EXPECT_EQ(1, ShowCountingLabel::shows);
}

TEST_F(ComponentDrawTest, TextLabelSlidesInStaysAndSlidesOut)
{
    ASSERT_EQ(0, TTF_WasInit() ? 0 : TTF_Init());
    TTF_Font* font = TTF_OpenFont(FontPath().c_str(), 12);
    // The slide starts at the right edge of the screen, so this width gives the starting x of 200.
    app.GetOrSetParam("ScreenW", "200", "", "", 15, true);
    tavik_sdl2::TGuiComponent parent(renderer, 0, 0, 200, 50, "parent");
    auto* label = new Tlabel(renderer, 20, 10, 100, 20, "Win", font, SDL_Color{255, 255, 255, 255}, "slide");
    parent.AddComponent(label);
    // The resting position depends on the size of the rendered text, so the texture has to exist
    // before it is read.
    label->updateCachedTextures();
    const int restX = label->getDestRect().x;
    label->SetAnimation(Tlabel::LEFT);
    EXPECT_EQ(200, label->AnimationStart().x);
    label->_setVisible(false);
    label->ShowFor(3000);
    EXPECT_TRUE(label->isVisible());
    EXPECT_TRUE(label->IsShowing());
    int runs = 0;
    // The limit on runs makes a slide that never arrives fail the count below instead of hanging
    // the test.
    while (label->mOrigPosX != restX && runs < 500) {
        ticks.Advance(31);
        app.ProcessTasks(tavik_sdl2::TASK_NORMAL);
        ++runs;
    }
    // Rounded up, because an odd distance needs one more run: from 200 to 21 is 179 pixels, or 90
    // runs.
    EXPECT_EQ((200 - restX + 1) / 2, runs); // 2 pixels a run
    ticks.Advance(3001);
    app.ProcessTasks(tavik_sdl2::TASK_NORMAL); // the one-shot hide
    EXPECT_FALSE(label->IsShowing());
    // Hiding has two stages: IsShowing ends at once, while the label may stay visible until it has
    // slid out.
    for (int i = 0; i < 200 && label->isVisible(); ++i) {
        ticks.Advance(31);
        app.ProcessTasks(tavik_sdl2::TASK_NORMAL);
    }
    EXPECT_FALSE(label->isVisible());
    EXPECT_EQ(200, label->mOrigPosX);
    // A label deleted with its tasks registered leaves none behind.
    label->ShowFor(3000);
    parent.RemoveComponent(label, true);
    ticks.Advance(31);
    app.ProcessTasks(tavik_sdl2::TASK_NORMAL);
    TTF_CloseFont(font);
}

TEST_F(ComponentDrawTest, ImageListShowsSlidesAndClears)
{
    app.GetOrSetParam("ScreenW", "200", "", "", 15, true);
    tavik_sdl2::TGuiComponent parent(renderer, 0, 0, 64, 64, "parent");
    auto* list = new TImageList(renderer, 3, 0, 10, 10, "images");
    parent.AddComponent(list);
    list->pushImage(Keep(MakeTexture(renderer, 10, 10, 255, 0, 0)));
    list->pushImage(Keep(MakeTexture(renderer, 10, 10, 0, 255, 0)));
    list->LoadImage("");
    list->DisplayImage(1, 0);
    EXPECT_EQ(1, list->CurrentIndex());
    Clear();
    list->draw();
    EXPECT_EQ(0x00FF00u, At(5, 5));
    list->DisplayImage(3, 0); // beyond the count: nothing changes
    EXPECT_EQ(1, list->CurrentIndex());
    list->DisplayImage(2, 0); // equal to the count: no image
    Clear();
    list->draw();
    EXPECT_EQ(0u, At(5, 5));

    list->SetAnimation(TImageList::LEFT);
    // With an animation set the list starts at the screen width, 200, and slides to its own x of
    // 3.
    list->DisplayImage(0, 1000);
    int runs = 0;
    while (list->mOrigPosX != 3 && runs < 100) {
        ticks.Advance(31);
        app.ProcessTasks(tavik_sdl2::TASK_DRAW);
        ++runs;
    }
    // 197 pixels at 5 a run, rounded up, are 40 runs. These slides run as TASK_DRAW tasks, where
    // the text label uses TASK_NORMAL.
    EXPECT_EQ((200 - 3 + 4) / 5, runs);
    list->Hide();
    // The index becomes -1 when the slide out is over, so the tasks have to be run until then.
    for (int i = 0; i < 100 && list->CurrentIndex() != -1; ++i) {
        ticks.Advance(31);
        app.ProcessTasks(tavik_sdl2::TASK_DRAW);
    }
    EXPECT_EQ(-1, list->CurrentIndex());
    parent.RemoveComponent(list, true);
    ticks.Advance(31);
    // Both kinds of task are run after the list is deleted, so that one left behind in either
    // would be called.
    app.ProcessTasks(tavik_sdl2::TASK_DRAW);
    app.ProcessTasks(tavik_sdl2::TASK_NORMAL);
}
