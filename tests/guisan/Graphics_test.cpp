/*
 * Pins down the drawing rules of the SDL toolkit graphics by reading pixels back from a canvas. A
 * typical test opens a frame with _beginDraw, pushes a clip area, draws in that area's
 * coordinates, pops it and closes the frame. Colour, alpha, padding, scale, resize and alignment
 * are set on the graphics object apart from the drawing calls that use them, so tests put back
 * what later draws must not see. Where only the position of a text matters, RecordingFont takes
 * the place of a real font and notes the coordinates it is given.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include "guisan.hpp"
#include "support/ToolkitCanvas.h"

namespace {

// Colours are written as 0xRRGGBB without alpha, the form in which the canvas reports its pixels.
constexpr uint32_t kRed = 0xFF0000;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlack = 0x000000;

// A texture of one colour wrapped as a toolkit image (owned by the test).
gcn::SDLTexture* SolidImage(SDL_Renderer* renderer, int w, int h, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    // The texture takes its own copy of the pixels, so the surface can be freed at once.
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return new gcn::SDLTexture(texture, true);
}

// An opaque green surface, which the caller must release with SDL_FreeSurface.
SDL_Surface* SolidSurface(int w, int h)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, 0, 255, 0, 255));
    return surface;
}

// Records where and what a font was asked to draw.
class RecordingFont : public gcn::Font {
public:
    // An odd width per character, so that centring a single letter shows which way the half is
    // rounded.
    int getWidth(const std::string& text) const override { return 7 * static_cast<int>(text.size()); }
    int getHeight() const override { return 10; }
    void drawString(gcn::Graphics*, const std::string& text, int x, int y) override
    {
        lastText = text;
        lastX = x;
        lastY = y;
    }
    SDL_Surface* drawString2(gcn::Graphics*, const std::string&, int, int) override { return nullptr; }
    int setRotation(double rotationDeg) override
    {
        rotation = rotationDeg;
        return 0;
    }
    std::string lastText;
    // A position no test expects, so a drawString that never came can't pass for a correct one.
    int lastX = -1000;
    int lastY = -1000;
    double rotation = 0;
};

} // namespace

TEST(GcnGraphics, ClipAreasNestClampAndIntersect)
{
    ToolkitCanvas canvas(100, 100);
    gcn::Graphics& g = canvas.graphics;
    g._beginDraw();
    EXPECT_TRUE(g.pushClipArea(gcn::Rectangle(0, 0, 100, 100)));
    // The left edge is clamped before the cut: ten more columns stay visible.
    EXPECT_TRUE(g.pushClipArea(gcn::Rectangle(-10, 0, 50, 50)));
    const gcn::ClipRectangle& child = g.getCurrentClipArea();
    // The request covers columns -10 to 39. Clamping moves x to 0 but keeps the width of 50, so
    // columns 0 to 49 are visible.
    EXPECT_EQ(gcn::Rectangle(0, 0, 50, 50), static_cast<const gcn::Rectangle&>(child));
    // The offset keeps the requested position: the child's own x 0 still lies at canvas x -10.
    EXPECT_EQ(-10, child.xOffset);
    EXPECT_EQ(0, child.yOffset);
    // Filling the child's own (0,0)-(60,60) paints only the clip area.
    g.setColor(gcn::Color(255, 0, 0));
    // With the offset this covers canvas columns -10 to 49 and rows 0 to 59, cut to 50 by 50. A
    // fill only 50 wide would stop at column 39.
    g.fillRectangle(gcn::Rectangle(0, 0, 60, 60));
    g.popClipArea();
    // Wholly outside: still pushed, empty, and reported.
    EXPECT_FALSE(g.pushClipArea(gcn::Rectangle(200, 200, 10, 10)));
    EXPECT_EQ(0, g.getCurrentClipArea().width);
    // The colour is still red, so a pixel painted through the empty area would spoil the exact
    // count below.
    g.fillRectangle(gcn::Rectangle(0, 0, 10, 10));
    // The push that returned false needs its pop like the others; the next pop removes the 100 x
    // 100 area.
    g.popClipArea();
    g.popClipArea();
    g._endDraw();

    EXPECT_EQ(kRed, canvas.Pixel(0, 0));
    EXPECT_EQ(kRed, canvas.Pixel(49, 49));
    EXPECT_EQ(kBlack, canvas.Pixel(50, 10));
    EXPECT_EQ(kBlack, canvas.Pixel(10, 50));
    EXPECT_EQ(50 * 50, canvas.Count(kRed));
    // Both areas are popped and the frame is closed, so the stack is empty and either call has to
    // throw.
    EXPECT_THROW(g.popClipArea(), gcn::Exception);
    EXPECT_THROW(g.getCurrentClipArea(), gcn::Exception);
}

TEST(GcnGraphics, DrawingOutsideAFrameThrows)
{
    ToolkitCanvas canvas(20, 20);
    gcn::SDLTextureGraphics& g = canvas.graphics;
    // Declared after the canvas, so the texture is destroyed before the canvas and its renderer
    // go.
    std::unique_ptr<gcn::SDLTexture> image(SolidImage(canvas.renderer, 4, 4, 255, 0, 0));
    SDL_Surface* surface = SolidSurface(4, 4);
    EXPECT_THROW(g.fillRectangle(gcn::Rectangle(0, 0, 5, 5)), gcn::Exception);
    EXPECT_THROW(g.drawPoint(1, 1), gcn::Exception);
    EXPECT_THROW(g.drawLine(0, 0, 5, 5), gcn::Exception);
    EXPECT_THROW(g.drawHLine(0, 0, 5), gcn::Exception);
    EXPECT_THROW(g.drawVLine(0, 0, 5), gcn::Exception);
    EXPECT_THROW(g.drawImage(image.get(), 0, 0), gcn::Exception);
    EXPECT_THROW(g.drawImageText(image.get(), 0, 0, 4, 4, 0, false), gcn::Exception);
    EXPECT_THROW(g.drawSDLSurface(surface, {0, 0, 4, 4}, {0, 0, 4, 4}), gcn::Exception);
    SDL_FreeSurface(surface);
    // Colour, alpha and font need no frame.
    g.setColor(gcn::Color(1, 2, 3));
    g.setAlpha(100);
    EXPECT_EQ(100, g.getAlpha());
    EXPECT_EQ(0, canvas.Count(kRed));
}

TEST(GcnGraphics, LinesClipLikeTheBackEndSays)
{
    ToolkitCanvas canvas(60, 60);
    gcn::SDLTextureGraphics& g = canvas.graphics;
    g._beginDraw();
    // Covers canvas pixels 10 to 29 in both directions; the coordinates below are relative to its
    // corner.
    g.pushClipArea(gcn::Rectangle(10, 10, 20, 20));
    g.setColor(gcn::Color(255, 0, 0));
    // The row just below the area is still drawn; one further is not.
    g.drawHLine(-5, 20, 50);
    g.drawHLine(0, 21, 5);
    // Row 20 of the area is canvas row 30. The line from -5 to 50 would span canvas x 5 to 60 and
    // is cut to 10 to 29, which is 20 pixels.
    EXPECT_EQ(20, canvas.Count(kRed, 0, 30, 60, 1));
    EXPECT_EQ(0, canvas.Count(kRed, 0, 31, 60, 1));
    EXPECT_EQ(kRed, canvas.Pixel(10, 30));
    EXPECT_EQ(kRed, canvas.Pixel(29, 30));
    // The right edge is strict, unlike the bottom one: x 30 stays black.
    EXPECT_EQ(kBlack, canvas.Pixel(30, 30));
    canvas.Clear(0, 0, 0);
    // A vertical line given as a line is clipped; a diagonal one is not.
    g.drawLine(5, 5, 5, 40);
    // Unlike drawHLine, this line gets no extra row at the bottom: it would run from y 15 to 45
    // and stops at 29.
    EXPECT_EQ(15, canvas.Count(kRed, 15, 0, 1, 60)); // y 15 to 29
    canvas.Clear(0, 0, 0);
    g.drawLine(5, 5, 40, 40);
    // The end point (40, 40) plus the area's offset of 10, well outside the area.
    EXPECT_EQ(kRed, canvas.Pixel(50, 50));
    canvas.Clear(0, 0, 0);
    // Points: right and bottom edges are outside.
    g.drawPoint(19, 19);
    g.drawPoint(20, 5);
    // (19, 19) is the last pixel inside, at canvas (29, 29). The other point would be at x 30 and
    // is dropped.
    EXPECT_EQ(1, canvas.Count(kRed));
    g.popClipArea();
    g._endDraw();
}

TEST(GcnGraphics, LinesLandOnTheSamePixelsUnderAScale)
{
    ToolkitCanvas canvas(40, 40);
    gcn::SDLTextureGraphics& g = canvas.graphics;
    g._beginDraw();
    g.setScale(2.0f, 2.0f);
    g.setColor(gcn::Color(255, 0, 0));
    // The line keeps its canvas position under a scale of 2: it runs from x 10 to 30 in row 20,
    // not from 20 to 60 in row 40.
    g.drawHLine(10, 20, 30);
    g.setScale(1.0f, 1.0f);
    g._endDraw();
    EXPECT_EQ(kRed, canvas.Pixel(10, 20));
    EXPECT_EQ(kRed, canvas.Pixel(30, 20));
    // The black checks keep a few pixels' distance from both ends, so they don't fix how wide an
    // end may come out.
    EXPECT_EQ(kBlack, canvas.Pixel(8, 20));
    EXPECT_EQ(kBlack, canvas.Pixel(34, 20));
}

TEST(GcnGraphics, PrimitivesRestoreTheRendererColour)
{
    ToolkitCanvas canvas(10, 10);
    gcn::SDLTextureGraphics& g = canvas.graphics;
    // Set directly on the renderer, with values the red fill doesn't use, so a colour left behind
    // by the fill would be noticed.
    SDL_SetRenderDrawColor(canvas.renderer, 1, 2, 3, 4);
    g._beginDraw();
    g.setColor(gcn::Color(255, 0, 0));
    g.fillRectangle(gcn::Rectangle(0, 0, 3, 3));
    g._endDraw();
    Uint8 r, gr, b, a;
    SDL_GetRenderDrawColor(canvas.renderer, &r, &gr, &b, &a);
    EXPECT_EQ(1, r);
    EXPECT_EQ(4, a);
    // Shows that the fill did paint its 3 x 3 pixels, and so had to change the renderer's colour
    // in between.
    EXPECT_EQ(9, canvas.Count(kRed));
}

TEST(GcnGraphics, TextIsAnchoredByAlignment)
{
    ToolkitCanvas canvas(10, 10);
    RecordingFont font;
    gcn::Graphics& g = canvas.graphics;
    // Without a font, drawText throws. No frame is opened in this test, since the recording font
    // paints nothing.
    EXPECT_THROW(g.drawText("a", 0, 0), gcn::Exception);
    g.setFont(&font);
    struct Case {
        unsigned int alignment;
        int x;
    };
    // "ab" is 14 wide; "a" 7 wide (halving truncates).
    for (const Case& c : {Case{gcn::Graphics::LEFT, 20}, Case{gcn::Graphics::CENTER, 13},
                          Case{gcn::Graphics::RIGHT, 6}}) {
        g.drawText("ab", 20, 3, c.alignment);
        // LEFT starts at the anchor 20, CENTER half the width before it (20 - 7 = 13) and RIGHT
        // the full width before it (20 - 14 = 6).
        EXPECT_EQ(c.x, font.lastX) << c.alignment;
        EXPECT_EQ(3, font.lastY);
        // The alignment outlives the call; drawSDLSurface uses the last one set.
        EXPECT_EQ(static_cast<int>(c.alignment), g.getAlignment());
    }
    g.drawText("a", 20, 0, gcn::Graphics::CENTER);
    // Half of 7 is cut to 3, so the text starts at 20 - 3 = 17.
    EXPECT_EQ(17, font.lastX);
    // An empty text draws nothing and keeps the alignment.
    font.lastText = "untouched";
    g.drawText("", 0, 0, gcn::Graphics::RIGHT);
    EXPECT_EQ("untouched", font.lastText);
    // Still the value of the call before: the RIGHT passed with the empty text was not stored.
    EXPECT_EQ(gcn::Graphics::CENTER, g.getAlignment());
    EXPECT_THROW(g.drawText("a", 0, 0, 7), gcn::Exception);
    g.setRotation(45);
    // The graphics hand the angle on to the current font.
    EXPECT_EQ(45, font.rotation);
}

TEST(GcnGraphics, ImagesAreClippedAndFittedIntoTheirBox)
{
    ToolkitCanvas canvas(300, 120);
    gcn::SDLTextureGraphics& g = canvas.graphics;
    std::unique_ptr<gcn::SDLTexture> image(SolidImage(canvas.renderer, 200, 40, 255, 0, 0));
    SDL_Rect ink;

    struct Case {
        int alignment;
        bool resize;
        int padding;
        // Where the ink ends up on the canvas, after the area's offset and clipping.
        SDL_Rect expected;
    };
    // Box 120 x 100 at x 150 inside an area at (10, 10): the image keeps its
    // top edge; only the width is aligned.
    const Case cases[] = {
        {gcn::Graphics::LEFT, true, 20, {160, 10, 100, 20}},
        {gcn::Graphics::LEFT, false, 20, {160, 10, 140, 40}},
        {gcn::Graphics::RIGHT, true, 20, {60, 10, 100, 20}},
        {gcn::Graphics::CENTER, true, 20, {110, 10, 100, 20}},
        {gcn::Graphics::CENTER, true, 0, {100, 10, 120, 24}},
    };
    for (const Case& c : cases) {
        canvas.Clear(0, 0, 0);
        g._beginDraw();
        g.pushClipArea(gcn::Rectangle(10, 10, 290, 110));
        g.setPadding(c.padding);
        // The anchor x 150 is canvas x 160. Padding 20 leaves 120 - 20 = 100 pixels, so the 200 x
        // 40 image becomes 100 x 20: LEFT starts at 160, RIGHT at 160 - 100 = 60, CENTER at 160 -
        // 50 = 110. With padding 0 it becomes 120 x 24 and starts at 100. Without resize it stays
        // 200 wide and is cut at the area's right edge, 300, leaving 140.
        g.drawImageText(image.get(), 150, 0, 120, 100, c.alignment, c.resize);
        g.popClipArea();
        g._endDraw();
        // Fatal because ink is not valid without any drawn pixel.
        ASSERT_TRUE(canvas.Ink(kBlack, ink));
        EXPECT_EQ(c.expected.x, ink.x) << c.alignment << c.resize;
        EXPECT_EQ(c.expected.y, ink.y);
        EXPECT_EQ(c.expected.w, ink.w) << c.alignment << c.resize;
        EXPECT_EQ(c.expected.h, ink.h);
    }
    g.setPadding(0);

    // A plain image draw is clipped to the area; the renderer's clip
    // rectangle is put back.
    canvas.Clear(0, 0, 0);
    g._beginDraw();
    g.pushClipArea(gcn::Rectangle(50, 50, 30, 30));
    // The image would cover canvas x 40 to 239 and y 40 to 79; the area leaves 50 to 79 in both
    // directions.
    g.drawImage(image.get(), -10, -10);
    g.popClipArea();
    g._endDraw();
    ASSERT_TRUE(canvas.Ink(kBlack, ink));
    EXPECT_EQ(50, ink.x);
    EXPECT_EQ(50, ink.y);
    EXPECT_EQ(30, ink.w);
    EXPECT_EQ(30, ink.h);
    SDL_Rect clip;
    SDL_RenderGetClipRect(canvas.renderer, &clip);
    // The full canvas width again, not the 30 of the area.
    EXPECT_EQ(300, clip.w);

    // Scaled into a rectangle with resize, and drawn at half alpha.
    canvas.Clear(0, 0, 0);
    g._beginDraw();
    g.setAlpha(128);
    // Here the image is stretched to exactly 20 x 10, from 5:1 to 2:1, whereas drawImageText keeps
    // the proportions.
    g.drawImage(image.get(), 0, 0, 0, 0, 20, 10, 0.0, true);
    g.setAlpha(255);
    g._endDraw();
    ASSERT_TRUE(canvas.Ink(kBlack, ink));
    EXPECT_EQ(20, ink.w);
    EXPECT_EQ(10, ink.h);
    const int red = static_cast<int>(canvas.Pixel(5, 5) >> 16);
    // Full red at alpha 128 over black gives about 128; the 2 allow for rounding in the blend.
    EXPECT_NEAR(128, red, 2);

    // Only SDL textures can be drawn.
    g._beginDraw();
    // Null doesn't count as an SDL texture either. The frame is open, so the exception can't be
    // the one for drawing outside a frame.
    EXPECT_THROW(g.drawImage2(nullptr, gcn::Rectangle(), gcn::Rectangle(), 0.0), gcn::Exception);
    g._endDraw();
}

TEST(GcnGraphics, SurfacesShrinkIntoTheClipAreaByTheLastAlignment)
{
    ToolkitCanvas canvas(200, 120);
    gcn::SDLTextureGraphics& g = canvas.graphics;
    RecordingFont font;
    g.setFont(&font);
    SDL_Surface* surface = SolidSurface(300, 30);
    struct Case {
        unsigned int alignment;
        int dstX;
        // The 300 x 30 surface is halved to 150 x 15 to fit the area's width, then placed within
        // its destination rectangle. LEFT keeps the corner. CENTER moves it by (300 - 150) / 2 =
        // 75 and (30 - 15) / 2 = 7. RIGHT puts it against the right end, -100 + 300 - 150 = 50,
        // and also 7 down.
        SDL_Rect expected; // before clipping to the 150 x 100 area
    };
    const Case cases[] = {
        {gcn::Graphics::LEFT, 0, {0, 0, 150, 15}},
        {gcn::Graphics::CENTER, 0, {75, 7, 150, 15}},
        {gcn::Graphics::RIGHT, -100, {50, 7, 150, 15}},
    };
    SDL_Rect ink;
    for (const Case& c : cases) {
        canvas.Clear(0, 0, 0);
        g._beginDraw();
        g.pushClipArea(gcn::Rectangle(0, 0, 150, 100));
        // drawSDLSurface takes no alignment of its own. RecordingFont paints nothing, so this call
        // leaves only the alignment behind.
        g.drawText("x", 0, 0, c.alignment); // sets the alignment
        g.setResize(true);
        g.drawSDLSurface(surface, {0, 0, 300, 30}, {c.dstX, 0, 300, 30});
        g.setResize(false);
        g.popClipArea();
        g._endDraw();
        ASSERT_TRUE(canvas.Ink(kBlack, ink));
        // The area ends at 150, so the CENTER case shows 150 - 75 = 75 columns and the RIGHT case
        // 150 - 50 = 100.
        const int right = c.expected.x + c.expected.w < 150 ? c.expected.x + c.expected.w : 150;
        EXPECT_EQ(c.expected.x, ink.x) << c.alignment;
        EXPECT_EQ(c.expected.y, ink.y) << c.alignment;
        EXPECT_EQ(right - c.expected.x, ink.w) << c.alignment;
        EXPECT_EQ(c.expected.h, ink.h) << c.alignment;
    }
    // Without resize the surface keeps its size (clipped to the area).
    canvas.Clear(0, 0, 0);
    g._beginDraw();
    g.pushClipArea(gcn::Rectangle(0, 0, 150, 100));
    g.drawSDLSurface(surface, {0, 0, 300, 30}, {0, 0, 300, 30});
    g.popClipArea();
    g._endDraw();
    ASSERT_TRUE(canvas.Ink(kBlack, ink));
    EXPECT_EQ(150, ink.w);
    EXPECT_EQ(30, ink.h);
    EXPECT_EQ(kGreen, canvas.Pixel(10, 10));
    SDL_FreeSurface(surface);
}
