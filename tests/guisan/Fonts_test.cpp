/*
 * Checks how gcn::SDLTrueTypeFont measures text and where its ink lands on a canvas. The fixture
 * opens one font per test, and Draw paints a text in a frame of its own and returns the rectangle
 * its ink covers. Most checks compare such rectangles with each other or with the font's own
 * measurements, so they don't hang on the exact shape of a glyph. The default font is tested
 * without the fixture, and the last test runs a shell script and opens the font files it leaves
 * behind.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>

#include <unistd.h>

#include "MyUtilsFiles.h"

#include "guisan.hpp"
#include "support/ToolkitCanvas.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"

namespace {

// The fixture's tests need this face installed: the font's constructor throws when it can't open a
// file, and that fails SetUp.
const char* const kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

class GcnTrueType : public ::testing::Test {
protected:
    void SetUp() override
    {
        // SDL_ttf must be running before a font is opened. A fatal failure in SetUp makes gtest
        // skip the test body, so no body runs with a null font.
        ASSERT_EQ(0, TTF_Init());
        font = std::make_unique<gcn::SDLTrueTypeFont>(kFontFile, 20);
    }
    void TearDown() override
    {
        // The font has to be closed while SDL_ttf is still running. Left to the member's
        // destructor, it would be closed after TTF_Quit.
        font.reset();
        TTF_Quit();
    }
    // The ink of one text drawn white on black at (x, y).
    SDL_Rect Draw(ToolkitCanvas& canvas, const std::string& text, int x, int y, double rotation = 0.0)
    {
        // Wipes the previous draw, so that the returned rectangle measures this text alone.
        canvas.Clear(0, 0, 0);
        canvas.graphics.setFont(font.get());
        canvas.graphics.setColor(gcn::Color(255, 255, 255));
        canvas.graphics._beginDraw();
        // An unrotated call never touches the rotation, so an angle left over from an earlier draw
        // would show in its ink.
        if (rotation != 0.0)
            canvas.graphics.setRotation(rotation);
        canvas.graphics.drawText(text, x, y);
        canvas.graphics._endDraw();
        SDL_Rect ink = {0, 0, 0, 0};
        canvas.Ink(0x000000, ink);
        return ink;
    }
    std::unique_ptr<gcn::SDLTrueTypeFont> font;
};

} // namespace

TEST_F(GcnTrueType, MeasuresAndPlacesTextWithRowSpacing)
{
    ToolkitCanvas canvas(160, 80);
    const int height = TTF_FontHeight(font->getTTFFont());
    EXPECT_EQ(height, font->getHeight());
    EXPECT_GT(font->getWidth("Hello"), font->getWidth("Hi"));
    const SDL_Rect plain = Draw(canvas, "Hello", 10, 10);
    EXPECT_GE(plain.x, 10);
    // One pixel of tolerance past the measured width.
    EXPECT_LE(plain.x + plain.w, 10 + font->getWidth("Hello") + 1);

    font->setRowSpacing(6);
    EXPECT_EQ(height + 6, font->getHeight());
    // Half of the row spacing goes above the text: 6 moves the ink down by 3.
    EXPECT_EQ(plain.y + 3, Draw(canvas, "Hello", 10, 10).y);
    font->setRowSpacing(-3);
    // The half is rounded down, not towards zero: -3 moves the ink up by 2, where a plain -3 / 2
    // would give 1.
    EXPECT_EQ(plain.y - 2, Draw(canvas, "Hello", 10, 10).y);
    font->setRowSpacing(0);

    // Glyph spacing is only kept.
    font->setGlyphSpacing(5);
    EXPECT_EQ(5, font->getGlyphSpacing());
    EXPECT_EQ(plain.w, Draw(canvas, "Hello", 10, 10).w);
}

TEST_F(GcnTrueType, RotationAppliesToTheNextTextOnly)
{
    ToolkitCanvas canvas(160, 160);
    const SDL_Rect upright = Draw(canvas, "Rotate", 10, 10);
    EXPECT_GT(upright.w, upright.h);
    const SDL_Rect turned = Draw(canvas, "Rotate", 10, 10, 90);
    EXPECT_GT(turned.h, turned.w); // the text runs upwards
    // A quarter turn swaps width and height; the 3 pixels allow for the redrawn glyph edges.
    EXPECT_NEAR(upright.w, turned.h, 3);
    const SDL_Rect next = Draw(canvas, "Rotate", 10, 10);
    EXPECT_EQ(upright.w, next.w);
    // A negative angle is ignored and cleared.
    const SDL_Rect negative = Draw(canvas, "Rotate", 10, 10, -90);
    EXPECT_EQ(upright.w, negative.w);
}

TEST_F(GcnTrueType, CentredTextShrinksIntoItsAreaWhenResizing)
{
    ToolkitCanvas canvas(200, 60);
    canvas.graphics.setFont(font.get());
    canvas.graphics.setColor(gcn::Color(255, 255, 255));
    canvas.graphics.setResize(true);
    canvas.graphics._beginDraw();
    canvas.graphics.pushClipArea(gcn::Rectangle(0, 0, 60, 60));
    canvas.graphics.drawText("A rather long caption", 30, 0, gcn::Graphics::CENTER);
    canvas.graphics.popClipArea();
    canvas.graphics._endDraw();
    canvas.graphics.setResize(false);
    SDL_Rect ink;
    // Fatal on purpose: ink has no starting value, so it can't be compared unless something was
    // drawn.
    ASSERT_TRUE(canvas.Ink(0x000000, ink));
    // Shrunk to the 60 pixels wide area instead of cut.
    EXPECT_LE(ink.x + ink.w, 60);
    // The lower bound rules out a text shrunk far below the room it has.
    EXPECT_GT(ink.w, 40);
}

TEST_F(GcnTrueType, FailuresAreToolkitExceptions)
{
    try {
        gcn::SDLTrueTypeFont missing("/no/such/font.ttf", 12);
        // Reached only if the constructor did not throw. FAIL returns from the test rather than
        // throwing, so the handler below doesn't see it.
        FAIL();
    } catch (const gcn::Exception& e) {
        EXPECT_FALSE(e.getMessage().empty());
    }
    // Only the SDL graphics can draw it.
    class NotSdl : public gcn::Graphics {
    public:
        void drawImage2(const gcn::Image*, const gcn::Rectangle&, const gcn::Rectangle&, double) override {}
        void drawImage(const gcn::Image*, int, int, int, int, int, int, double, bool) override {}
        void drawImageText(const gcn::Image*, int, int, int, int, int, bool) override {}
        void drawPoint(int, int) override {}
        void drawLine(int, int, int, int) override {}
        void drawRectangle(const gcn::Rectangle&) override {}
        void fillRectangle(const gcn::Rectangle&) override {}
        void setScale(float, float) override {}
        void getScale(float&, float&) override {}
        // Kept in a member because getColor returns a reference, which must outlive the call.
        void setColor(const gcn::Color& c) override { color = c; }
        const gcn::Color& getColor() const override { return color; }
        void setAlpha(int) override {}
        int getAlpha() const override { return 255; }
        void setPadding(int) override {}
        void setResize(bool) override {}
        gcn::Color color;
    } notSdl;
    EXPECT_THROW(font->drawString(&notSdl, "x", 0, 0), gcn::Exception);
    // Empty text gives null even with these graphics, where "x" in the line above is refused with
    // an exception.
    EXPECT_EQ(nullptr, font->drawString2(&notSdl, "", 0, 0));
    // drawString2 hands the surface over instead of drawing it.
    ToolkitCanvas canvas(10, 10);
    canvas.graphics.setFont(font.get());
    // No frame is opened around this call. The returned surface belongs to the caller, which frees
    // it below.
    SDL_Surface* surface = canvas.graphics.drawText2("Hi", 0, 0);
    ASSERT_NE(nullptr, surface);
    EXPECT_EQ(font->getWidth("Hi"), surface->w);
    SDL_FreeSurface(surface);
    EXPECT_EQ(0, canvas.Count(0xFFFFFF));
}

TEST(GcnDefaultFont, DrawsEightPixelBoxes)
{
    ToolkitCanvas canvas(40, 10);
    gcn::DefaultFont font;
    // Eight pixels for each of the three characters.
    EXPECT_EQ(24, font.getWidth("abc"));
    EXPECT_EQ(8, font.getHeight());
    canvas.graphics.setFont(&font);
    canvas.graphics.setColor(gcn::Color(255, 0, 0));
    canvas.graphics._beginDraw();
    canvas.graphics.drawText("abc", 2, 1);
    canvas.graphics._endDraw();
    // Three outlines at x, x + 8 and x + 16.
    for (int x : {2, 10, 18, 9, 17, 25}) {
        // A box spans x to x + 7: the first runs from 2 to 9 and the next starts at 10. Drawn at y
        // 1, its top row is 1 and its bottom row 8.
        EXPECT_EQ(0xFF0000u, canvas.Pixel(x, 1)) << x;
        EXPECT_EQ(0xFF0000u, canvas.Pixel(x, 8)) << x;
    }
    // Inside the first box, which is an outline and not filled.
    EXPECT_EQ(0u, canvas.Pixel(5, 4));
    // One column past the last box: 2 + 24 = 26.
    EXPECT_EQ(0u, canvas.Pixel(26, 1));
    EXPECT_EQ(nullptr, font.drawString2(&canvas.graphics, "abc", 0, 0));
}

TEST_F(GcnTrueType, TheStylesFontNamesOpenFromTheFreeFaces)
{
    const std::filesystem::path folder = std::filesystem::path(std::getenv("STATION_TEST_TMP")) /
                                         ("gcn-style-fonts-" + std::to_string(getpid()));
    // The process id keeps parallel runs apart. A run that ended early never reached the clean-up
    // at the bottom, so a folder of the same name may still exist.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the text is on disk before
    // the script starts.
    std::ofstream(folder / "BalanceFont.ttf") << "the style's own"; // kept as it is
    const std::string script = std::string(std::getenv("STATION_SOURCE_DIR")) + "/scripts/style-fonts.sh";
    ASSERT_EQ(0, MyUtils::RunProcess({"sh", script, folder.string()}));
    for (const char* name : {"AppFont.ttf", "AppFontBold.ttf", "AppFontSlim.ttf", "AppFontNoBld.ttf",
                             "NumbersHistoryFont.ttf", "GameStatusFont.ttf", "PlayChipFont.ttf",
                             "BoardChipsFont.ttf"}) {
        // The constructor is the main check: it throws if the script left no usable font under
        // this name.
        gcn::SDLTrueTypeFont styleFont((folder / name).string(), 16);
        EXPECT_GT(styleFont.getWidth("Credit"), 0) << name;
    }
    // The file still holds the plain text written above, so it can't be opened as a font. A face
    // put in its place by the script would open.
    EXPECT_THROW(gcn::SDLTrueTypeFont((folder / "BalanceFont.ttf").string(), 16), gcn::Exception);
    // Running it again changes nothing.
    EXPECT_EQ(0, MyUtils::RunProcess({"sh", script, folder.string()}));
    std::filesystem::remove_all(folder);
}
