/*
 * Generates small bitmap fonts on disk, loads them through TBitmapFont and checks the measures and
 * pixels of the text they render. SetUp writes the atlas, a test writes a descriptor that names
 * it, and Render puts the text on a canvas where glyphs are found by their colour. Fonts that load
 * completely enter the static list TBitmapFont::BitmapFonts, which outlives a test, so TearDown
 * clears it. A font on the stack must not be left in that list when it ends.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "TAppGuiModule.h"
#include "TBitmapFont.h"
#include "support/ToolkitCanvas.h"

namespace {

// A generated font: an atlas of solid blocks, one colour per glyph, and its
// descriptor. 'A' is red (10 wide, advance 12), 'B' green (9 wide, advance
// 11), 'C' blue (4 wide, 10 high at y offset 4); kerning A->B is -2.
class GcnBitmapFont : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One folder per test and process: tests run in parallel.
        folder = std::filesystem::path(std::getenv("STATION_TEST_TMP")) /
                 ("gcn-bitmap-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 32, 16, 32, SDL_PIXELFORMAT_ARGB8888);
        // The ground is transparent, so that only the blocks leave colour on the canvas.
        SDL_FillRect(atlas, nullptr, SDL_MapRGBA(atlas->format, 0, 0, 0, 0));
        SDL_Rect a = {0, 0, 10, 10}, b = {10, 0, 9, 10}, c = {20, 0, 4, 10};
        SDL_FillRect(atlas, &a, SDL_MapRGBA(atlas->format, 255, 0, 0, 255));
        SDL_FillRect(atlas, &b, SDL_MapRGBA(atlas->format, 0, 255, 0, 255));
        SDL_FillRect(atlas, &c, SDL_MapRGBA(atlas->format, 0, 0, 255, 255));
        IMG_SavePNG(atlas, (folder / "blocks.png").c_str());
        SDL_FreeSurface(atlas);
    }
    void TearDown() override
    {
        std::error_code ignored;
        // The overload with an error code does not throw, so a folder that cannot be removed does
        // not fail the test.
        std::filesystem::remove_all(folder, ignored);
        // Tests delete none of the fonts they make with new; they stand in the static list and are
        // left to this call.
        TBitmapFont::CleanupBitmapFonts();
        // The canvas goes with the fixture, so the static pointer to its renderer must not stay
        // behind.
        tavik_sdl2::TAppGuiModule::SetRendererStatic(nullptr);
    }
    // Writes the bytes unchanged and returns the full path. The stream is a temporary that closes
    // at the end of its statement, so the file is complete when a font opens it. A name used twice
    // replaces the earlier file.
    std::string Write(const std::string& name, const std::string& content)
    {
        const std::string path = (folder / name).string();
        std::ofstream(path, std::ios::binary) << content;
        return path;
    }
    // The extra text goes into the info tag as attributes. The page names its picture without a
    // folder, so the descriptor has to be written beside blocks.png.
    static std::string Descriptor(const std::string& infoExtra = "padding=\"0,0,0,0\"")
    {
        return "<?xml version=\"1.0\"?>\n<font>\n <info face=\"blocks\" " + infoExtra +
               "/>\n <common lineHeight=\"12\" base=\"10\"/>\n"
               " <pages><page id=\"0\" file=\"blocks.png\"/></pages>\n"
               " <chars count=\"3\">\n"
               "  <char id=\"65\" x=\"0\" y=\"0\" width=\"10\" height=\"10\" xoffset=\"0\" yoffset=\"0\" "
               "xadvance=\"12\"/>\n"
               "  <char id=\"66\" x=\"10\" y=\"0\" width=\"9\" height=\"10\" xoffset=\"0\" yoffset=\"0\" "
               "xadvance=\"11\"/>\n"
               "  <char id=\"67\" x=\"20\" y=\"0\" width=\"4\" height=\"10\" xoffset=\"0\" yoffset=\"4\" "
               "xadvance=\"5\"/>\n"
               " </chars>\n"
               " <kernings count=\"2\"><kerning first=\"65\" second=\"66\" amount=\"-2\"/>"
               "<kerning first=\"90\" second=\"65\" amount=\"7\"/></kernings>\n"
               "</font>\n";
    }
    // Renders the text and copies it to the canvas at (0, 0).
    SDL_Texture* Render(TBitmapFont& font, const std::string& text, TAlignment alignment, int& w, int& h)
    {
        // Clears what an earlier text left, which FirstColumn would otherwise find. The caller
        // destroys the returned texture; on nullptr the canvas stays black.
        canvas.Clear(0, 0, 0);
        SDL_Texture* texture = font.RenderText(canvas.renderer, text, &w, &h, alignment);
        if (texture != nullptr) {
            SDL_Rect where = {0, 0, w, h};
            SDL_RenderCopy(canvas.renderer, texture, nullptr, &where);
        }
        return texture;
    }
    // The leftmost column of the colour in row y, or -1.
    int FirstColumn(uint32_t rgb, int y)
    {
        // Matches the colour exactly. This works because the blocks are opaque and Render copies
        // the texture at its own size, without scaling.
        for (int x = 0; x < canvas.width; ++x)
            if (canvas.Pixel(x, y) == rgb)
                return x;
        return -1;
    }

    std::filesystem::path folder;
    ToolkitCanvas canvas{80, 60};
};

} // namespace

TEST_F(GcnBitmapFont, ReadsPaddingsAndBackground)
{
    struct Case {
        std::string info;
        int top, right, bottom, left;
        SDL_Color background;
    };
    // The first three values are top, right and bottom, and the last one is left: in "1,2,3,9,4"
    // the 9 is passed over, and a single 7 sets only the left. Without a background colour it is
    // opaque black.
    const Case cases[] = {
        {"padding=\"1,2,3,4\"", 1, 2, 3, 4, {0, 0, 0, 255}},
        {"padding=\"7\"", 0, 0, 0, 7, {0, 0, 0, 255}},
        {"padding=\"1,2,3,9,4\"", 1, 2, 3, 4, {0, 0, 0, 255}},
        {"padding=\"0,0,0,0\" backgroundColor=\"10,20,30,0\"", 0, 0, 0, 0, {10, 20, 30, 0}},
    };
    int n = 0;
    for (const Case& c : cases) {
        const std::string path = Write("pad" + std::to_string(n) + ".fnt", Descriptor(c.info));
        // The file name above uses the same number; it goes up only here, after both have been
        // built.
        TBitmapFont font(canvas.renderer, "pad" + std::to_string(n++), path);
        EXPECT_EQ(c.top, font.PaddingTop()) << c.info;
        EXPECT_EQ(c.right, font.PaddingRight()) << c.info;
        EXPECT_EQ(c.bottom, font.PaddingBottom()) << c.info;
        EXPECT_EQ(c.left, font.PaddingLeft()) << c.info;
        EXPECT_EQ(c.background.r, font.BackgroundColor().r);
        EXPECT_EQ(c.background.b, font.BackgroundColor().b);
        EXPECT_EQ(c.background.a, font.BackgroundColor().a);
        EXPECT_EQ(12, font.LineHeight());
        EXPECT_EQ(10, font.Baseline());
        EXPECT_EQ(10, font.MaxGlyphWidth());
        EXPECT_EQ(10, font.MaxGlyphHeight());
        // The font is on the stack and has entered itself in the list, so it is taken out before
        // it ends and TearDown does not meet it. The erase needs the font to be there, as erasing
        // the end of a list is undefined.
        TBitmapFont::BitmapFonts.erase(std::find(TBitmapFont::BitmapFonts.begin(), TBitmapFont::BitmapFonts.end(),
                                                 &font));
    }
}

TEST_F(GcnBitmapFont, MeasuresWithAdvanceAndKerningAndDrawsGlyphs)
{
    auto* font = new TBitmapFont(canvas.renderer, "blocks", Write("blocks.fnt", Descriptor()));
    ASSERT_EQ(font, TBitmapFont::FindBitmapFont("blocks"));
    // Names are looked up with their case.
    EXPECT_EQ(nullptr, TBitmapFont::FindBitmapFont("Blocks"));
    ASSERT_NE(nullptr, font->FindGlyph('A'));
    EXPECT_EQ(1u, font->FindGlyph('A')->kernings.size()); // the pair of a missing glyph is dropped
    int w = 0, h = 0;
    SDL_Texture* texture = Render(*font, "AB", LEFT_UP, w, h);
    ASSERT_NE(nullptr, texture);
    // 12 + 9 - 2 = 19 wide, plus 5.
    EXPECT_EQ(24, w);
    EXPECT_EQ(12, h);
    EXPECT_EQ(0, FirstColumn(0xFF0000, 2));
    EXPECT_EQ(10, FirstColumn(0x00FF00, 2)); // pen 12, kerned back by 2
    EXPECT_EQ(-1, FirstColumn(0x00FF00, 11)); // 10 high only
    SDL_DestroyTexture(texture);

    // Right aligned: the pen starts at 5.
    texture = Render(*font, "AB", RIGHT_CENTER, w, h);
    EXPECT_EQ(5, FirstColumn(0xFF0000, 2));
    EXPECT_EQ(15, FirstColumn(0x00FF00, 2));
    SDL_DestroyTexture(texture);

    // A glyph with y offset 4 and height 10 in a line 12 high: lh 14.
    texture = Render(*font, "AC", LEFT_UP, w, h);
    EXPECT_EQ(14, h);
    EXPECT_EQ(-1, FirstColumn(0x0000FF, 3));
    // There is no kerning for this pair, so the pen stands at the full advance of 12.
    EXPECT_EQ(12, FirstColumn(0x0000FF, 4));
    SDL_DestroyTexture(texture);

    // An empty text sets both sizes to 0, without the 5 spare pixels.
    EXPECT_EQ(nullptr, font->RenderText(canvas.renderer, "", &w, &h, LEFT_UP));
    EXPECT_EQ(0, w);
    EXPECT_EQ(0, h);
}

TEST_F(GcnBitmapFont, PlacesEveryLineByTheAlignmentColumn)
{
    auto* font = new TBitmapFont(canvas.renderer, "blocks", Write("blocks.fnt", Descriptor()));
    // Line 0 "A" is 10 wide, line 1 "AB" 19: the texture is 24 wide, 24 high.
    struct Case {
        // A plain number instead of the enum, so that the table can also hold the 9.
        unsigned int alignment;
        int firstLineX;
        int secondLineX;
    };
    const Case cases[] = {
        {LEFT_UP, 0, 0},        {CENTER_UP, 7, 3},      {RIGHT_UP, 14, 5},
        {LEFT_CENTER, 0, 0},    {CENTER_CENTER, 7, 3},  {RIGHT_CENTER, 14, 5},
        {LEFT_DOWN, 0, 0},      {CENTER_DOWN, 7, 3},    {RIGHT_DOWN, 14, 5},
        {9, 0, 0},
    };
    for (const Case& c : cases) {
        int w = 0, h = 0;
        SDL_Texture* texture = Render(*font, "A\nAB", static_cast<TAlignment>(c.alignment), w, h);
        ASSERT_NE(nullptr, texture);
        EXPECT_EQ(24, w);
        EXPECT_EQ(24, h); // 12 + one more line of 12
        EXPECT_EQ(c.firstLineX, FirstColumn(0xFF0000, 2)) << c.alignment;
        // Row 14 is the third row of the second line, which starts at 12. Both lines begin with
        // the red 'A', so the row tells them apart.
        EXPECT_EQ(c.secondLineX, FirstColumn(0xFF0000, 14)) << c.alignment;
        SDL_DestroyTexture(texture);
    }
}

TEST_F(GcnBitmapFont, TheGuiRendererMakesItsLayerThroughTheGuiModule)
{
    // The other tests leave the static renderer unset; here it is the same one that RenderText is
    // given.
    tavik_sdl2::TAppGuiModule::SetRendererStatic(canvas.renderer);
    auto* font = new TBitmapFont(canvas.renderer, "blocks", Write("blocks.fnt", Descriptor()));
    int w = 0, h = 0;
    SDL_Texture* texture = Render(*font, "BA", LEFT_UP, w, h);
    ASSERT_NE(nullptr, texture);
    EXPECT_EQ(0, FirstColumn(0x00FF00, 5));
    // Kerning holds for the ordered pair A, B only. In "BA" the pen moves by the full advance of
    // 11.
    EXPECT_EQ(11, FirstColumn(0xFF0000, 5));
    EXPECT_EQ(0u, canvas.Pixel(w - 1, 0)); // the spare pixels stay transparent
    SDL_DestroyTexture(texture);
}

TEST_F(GcnBitmapFont, ASecondFontOfTheSameFileSharesAndStaysUnregistered)
{
    const std::string path = Write("blocks.fnt", Descriptor());
    auto* first = new TBitmapFont(canvas.renderer, "first", path);
    {
        // Ends with the block, while the first font lives on. If it freed the shared glyphs, the
        // check after the block would meet them gone.
        TBitmapFont second(canvas.renderer, "second", path);
        EXPECT_EQ(first->GlyphTexture(), second.GlyphTexture());
        EXPECT_EQ(first->FindGlyph('A'), second.FindGlyph('A'));
        EXPECT_EQ(nullptr, TBitmapFont::FindBitmapFont("second"));
        // The second font is usable but not in the list, so it needs no erase before it ends.
        EXPECT_EQ(1u, TBitmapFont::BitmapFonts.size());
    }
    // The first one still owns intact glyphs.
    EXPECT_EQ(10, first->FindGlyph('A')->width);
}

TEST_F(GcnBitmapFont, BrokenTextIsSteppedOverNeverReadPast)
{
    auto* font = new TBitmapFont(canvas.renderer, "blocks", Write("blocks.fnt", Descriptor()));
    // A cut two-byte sequence, a byte that is never valid, a cut four-byte sequence, an encoded
    // surrogate and stray continuation bytes. The literals are split before "A" because A is a hex
    // digit and would otherwise become part of the escape.
    const std::string texts[] = {std::string("A\xC3"), std::string("\xFF" "A"), std::string("A\xF0\x9F"),
                                 std::string("\xED\xA0\x80" "A"), std::string("A\x80\x80")};
    for (const std::string& text : texts) {
        int w = 0, h = 0;
        SDL_Texture* texture = font->RenderText(canvas.renderer, text, &w, &h, LEFT_UP);
        ASSERT_NE(nullptr, texture);
        // The glyph's width of 10 plus 5. The bad bytes add nothing, and 'A' still counts as the
        // last glyph when they follow it.
        EXPECT_EQ(15, w); // only 'A' counts
        SDL_DestroyTexture(texture);
    }
}

TEST_F(GcnBitmapFont, IncompleteFontsAreEmptyAndUnregistered)
{
    // A missing file does not throw, unlike the malformed ones in the next test; it leaves a font
    // without glyphs.
    TBitmapFont missing(canvas.renderer, "missing", (folder / "nothing.fnt").string());
    int w = 0, h = 0;
    EXPECT_EQ(nullptr, missing.RenderText(canvas.renderer, "AB", &w, &h, LEFT_UP));
    // No glyph adds any width, so only the 5 spare pixels are left, while the height is 0.
    EXPECT_EQ(5, w);
    EXPECT_EQ(0, h);

    TBitmapFont noRoot(canvas.renderer, "noroot", Write("noroot.fnt", "<?xml version=\"1.0\"?><other/>"));
    EXPECT_EQ(nullptr, noRoot.FindGlyph('A'));

    std::string noChars = Descriptor();
    // Cuts from the opening tag through the closing one; the 9 is the length of "</chars>" and its
    // line break.
    noChars.erase(noChars.find(" <chars"), noChars.find("</chars>") + 9 - noChars.find(" <chars"));
    TBitmapFont metricsOnly(canvas.renderer, "metrics", Write("nochars.fnt", noChars));
    EXPECT_EQ(12, metricsOnly.LineHeight());
    EXPECT_NE(nullptr, metricsOnly.GlyphTexture());
    EXPECT_EQ(nullptr, metricsOnly.FindGlyph('A'));
    // These fonts are on the stack, so none may stand in the list when the test ends, not even the
    // one that has metrics and a texture.
    EXPECT_TRUE(TBitmapFont::BitmapFonts.empty());
}

TEST_F(GcnBitmapFont, MalformedDescriptorsAreErrorsNotCrashes)
{
    const std::string good = Descriptor();
    // Removes the first place where the piece occurs. The check catches a piece that no longer
    // matches the descriptor; without it the case would not test what it names.
    auto without = [&](const std::string& piece) {
        std::string text = good;
        const size_t at = text.find(piece);
        EXPECT_NE(std::string::npos, at) << piece;
        text.erase(at, piece.size());
        return text;
    };
    const std::string cases[] = {
        good.substr(0, good.size() / 2),                            // cut short
        good.substr(0, good.find("<char ") + 12),                   // cut inside a tag
        "<font><info padding=\"1\"/>",                              // unclosed
        "not xml at all <<<",                                       //
        without("<info face=\"blocks\" padding=\"0,0,0,0\"/>"),     // no info
        without(" padding=\"0,0,0,0\""),                            // no padding
        without(" <common lineHeight=\"12\" base=\"10\"/>\n"),      // no common
        without(" base=\"10\""),                                    // no base
        without("<pages><page id=\"0\" file=\"blocks.png\"/></pages>"), // no pages
        without(" file=\"blocks.png\""),                            // page without file
        without(" xadvance=\"12\""),                                // char attribute missing
        without(" amount=\"-2\""),                                  // kerning attribute missing
    };
    int n = 0;
    for (const std::string& content : cases) {
        // Every case has a file of its own, while the font name stays the same, so one lookup at
        // the end covers them all.
        const std::string path = Write("bad" + std::to_string(n) + ".fnt", content);
        EXPECT_THROW(TBitmapFont(canvas.renderer, "bad", path), std::runtime_error) << n;
        ++n;
    }
    // A constructor that throws leaves no object behind, so an entry in the list would point at
    // nothing.
    EXPECT_TRUE(TBitmapFont::BitmapFonts.empty());
    EXPECT_EQ(nullptr, TBitmapFont::FindBitmapFont("bad"));
}

TEST_F(GcnBitmapFont, AFontGeneratedFromATrueTypeFaceRendersText)
{
    // Atlas and descriptor made here from the installed DejaVu face.
    ASSERT_EQ(0, TTF_Init());
    TTF_Font* face = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24);
    ASSERT_NE(nullptr, face);
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, 128, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(atlas, nullptr, SDL_MapRGBA(atlas->format, 0, 0, 0, 0));
    std::string chars;
    int penX = 0;
    int advances[2] = {0, 0};
    int widths[2] = {0, 0};
    const Uint16 letters[2] = {'H', 'i'};
    for (int i = 0; i < 2; ++i) {
        int minx, maxx, miny, maxy, advance;
        TTF_GlyphMetrics(face, letters[i], &minx, &maxx, &miny, &maxy, &advance);
        SDL_Surface* glyph = TTF_RenderGlyph_Blended(face, letters[i], SDL_Color{255, 255, 255, 255});
        ASSERT_NE(nullptr, glyph);
        // Copies colour and alpha as they are. With blending on, the glyph would be mixed with the
        // atlas's ground instead.
        SDL_SetSurfaceBlendMode(glyph, SDL_BLENDMODE_NONE);
        SDL_Rect at = {penX, 0, glyph->w, glyph->h};
        SDL_BlitSurface(glyph, nullptr, atlas, &at);
        chars += "<char id=\"" + std::to_string(letters[i]) + "\" x=\"" + std::to_string(penX) +
                 "\" y=\"0\" width=\"" + std::to_string(glyph->w) + "\" height=\"" + std::to_string(glyph->h) +
                 "\" xoffset=\"0\" yoffset=\"0\" xadvance=\"" + std::to_string(advance) + "\"/>";
        advances[i] = advance;
        widths[i] = glyph->w;
        // Two empty columns between the glyphs keep one from showing at the edge of the other.
        penX += glyph->w + 2;
        SDL_FreeSurface(glyph);
    }
    const int lineHeight = TTF_FontLineSkip(face);
    IMG_SavePNG(atlas, (folder / "dejavu_0.png").c_str());
    SDL_FreeSurface(atlas);
    // The face is closed before the font is loaded: from here on only the picture and the
    // descriptor are needed.
    TTF_CloseFont(face);
    TTF_Quit();
    const std::string path = Write("dejavu.fnt", "<font><info padding=\"0,0,0,0\"/><common lineHeight=\"" +
                                                     std::to_string(lineHeight) +
                                                     "\" base=\"20\"/><pages><page id=\"0\" file=\"dejavu_0.png\"/>"
                                                     "</pages><chars>" +
                                                     chars + "</chars></font>");

    auto* font = new TBitmapFont(canvas.renderer, "dejavu", path);
    ASSERT_EQ(font, TBitmapFont::FindBitmapFont("dejavu"));
    int w = 0, h = 0;
    SDL_Texture* texture = Render(*font, "Hi", LEFT_UP, w, h);
    ASSERT_NE(nullptr, texture);
    // 'H' counts with its advance, 'i' as the last glyph with its width, plus the 5 spare pixels;
    // this descriptor has no kerning.
    EXPECT_EQ(advances[0] + widths[1] + 5, w);
    SDL_Rect ink;
    ASSERT_TRUE(canvas.Ink(0x000000, ink));
    // Not exactly 0, since a real letter may have some empty columns in front of its ink.
    EXPECT_LT(ink.x, 5);
    EXPECT_GT(ink.w, advances[0]); // both letters drawn
    EXPECT_LE(ink.x + ink.w, w);
    SDL_DestroyTexture(texture);
}
