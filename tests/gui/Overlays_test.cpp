// The table pictures of the style with their fall-backs, the help pages'
// slides and page steps, and the screen saver's idle rule, on real
// pictures in an image folder and a software renderer.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include "TLangMessages.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/player/THelpSystem2.h"
#include "terminal/gui/comp/TTableSurfaces.h"
#include "terminal/gui/panel/TPanelBase.h"
#include "terminal/gui/system/TTablePictures.h"

namespace {

// Paints small pictures into the harness's image folder, runs the picture loader and the help
// pager on them, and compares the surfaces, slide counts and pixels that come out. The loader
// leaves its results in static members of TTableSurfaces and TPanelBase, so the picture tests end
// with a Release, and the one that makes panel images drops those by hand. The help tests share a
// fixture whose screen is exactly one slide large, and they take each page object through Load,
// Show, stepping and Unload in that order.
TEST(TablePictures, FileNamesAndFallbacks)
{
    WidgetHarness h(64, 64);
    // The slash has to be part of the string: the names are joined straight onto the folder, as
    // the FileName check further down shows.
    const std::string folder = h.dir.string() + "/";
    // A double-zero KORVA station with every look.
    for (const char* name : {"00_Screen64_normal.png", "00_Screen64_hover.png", "00_Screen64_disable_win.png",
                             "00_Track64_normal.png", "00_Track64_hover.png", "00_Track64_disable_win.png"})
        h.WritePng(name, 64, 64, 0x336699);
    TTablePictures::Load(folder, 64, true, tavik_sdl2::KORVA_FLAVOUR);
    EXPECT_NE(TTableSurfaces::psfcNormal, nullptr);
    EXPECT_NE(TTableSurfaces::psfcDisabled, nullptr);
    // The combined file fills psfcDisabled alone, so a null psfcWin is the right result here and
    // not a failed load.
    EXPECT_EQ(TTableSurfaces::psfcWin, nullptr) << "no separate disabled look is looked for";
    EXPECT_NE(TTableSurfaces::psfcTrackHover, nullptr);

    // A single-zero FYO station without the combined look: the win picture
    // stands in for it, the disabled one is loaded apart, no racetrack.
    for (const char* name : {"Screen64_normal.png", "Screen64_hover.png", "Screen64_win.png", "Screen64_disable.png",
                             "Track64_normal.png"})
        h.WritePng(name, 64, 64, 0x996633);
    // The double-zero files are still in the folder, but with the flag false the names carry no
    // "00_" and only the new set matches.
    TTablePictures::Load(folder, 64, false, tavik_sdl2::FYO_FLAVOUR);
    EXPECT_NE(TTableSurfaces::psfcDisabled, nullptr);
    EXPECT_NE(TTableSurfaces::psfcWin, nullptr);
    // Track64_normal.png does exist, so one track picture by itself is not enough to give this
    // station a racetrack.
    EXPECT_EQ(TTableSurfaces::psfcTrackNormal, nullptr);
    // The name is put together as folder, "00_", "Track", size and ending. It is pure string work:
    // no 1920 picture exists here.
    EXPECT_EQ(TTablePictures::FileName("/x/", true, true, "1920", "_normal.png"), "/x/00_Track1920_normal.png");
    TTablePictures::Release();
    // Release also clears the static pointers, so later code can test them for null.
    EXPECT_EQ(TTableSurfaces::psfcNormal, nullptr);
}

// The normal screen is decoded straight into the background's texture on
// the software renderer: the background and the decoded screen the board
// cuts from hold the image loader's pixels, colours and alpha alike, and
// outlive the decoded looks' release.
TEST(TablePictures, TheNormalScreenDecodedIntoTheBackgroundKeepsTheLoadersPixels)
{
    WidgetHarness h(64, 48);
    const std::string folder = h.dir.string() + "/";
    SDL_Surface* painted = SDL_CreateRGBSurfaceWithFormat(0, 64, 48, 32, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_NE(painted, nullptr);
    // Red grows with x, green with y and blue with their sum, so a shift by one row or column or a
    // swap of channels changes the values. Pixel (10, 20) becomes 0xFF28641E. Rows 40 to 47 get
    // alpha 0x80 to prove that partial transparency survives too.
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            static_cast<Uint32*>(painted->pixels)[y * painted->pitch / 4 + x] =
                (y < 40 ? 0xFF000000u : 0x80000000u) | static_cast<Uint32>(x * 4) << 16 | static_cast<Uint32>(y * 5) << 8 |
                static_cast<Uint32>((x + y) & 0xFF);
    ASSERT_EQ(IMG_SavePNG(painted, (folder + "Screen64_normal.png").c_str()), 0);
    SDL_FreeSurface(painted);
    for (const char* name : {"Screen64_hover.png", "Screen64_disable_win.png"})
        h.WritePng(name, 64, 48, 0x123456);
    SDL_Surface* loaded = IMG_Load((folder + "Screen64_normal.png").c_str());
    ASSERT_NE(loaded, nullptr);
    // The image loader may return another pixel layout; converting to ARGB8888 lets both pictures
    // be compared as whole 32-bit words.
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(expected, nullptr);

    TTablePictures::Load(folder, 64, false, tavik_sdl2::FYO_FLAVOUR);
    TTablePictures::MakePanelImages(h.canvas.renderer, 64, 48);
    ASSERT_NE(TTableSurfaces::psfcNormal, nullptr);
    ASSERT_NE(TPanelBase::pimgNormal, nullptr);
    // Borrowed from pimgNormal, which must keep its reference until the last use of the texture
    // below.
    SDL_Texture* background = TPanelBase::pimgNormal->getSurface();
    int access = -1;
    // SDL_CreateTextureFromSurface makes static textures, so streaming access tells that the
    // pixels were not uploaded that way.
    SDL_QueryTexture(background, nullptr, &access, nullptr, nullptr);
    EXPECT_EQ(access, SDL_TEXTUREACCESS_STREAMING) << "decoded into the background";
    // Differences are counted and checked once, since a check per pixel could print 3072 failures.
    // Each surface is walked with its own pitch because the row lengths may differ.
    int differ = 0;
    for (int y = 0; y < 48; ++y)
        for (int x = 0; x < 64; ++x)
            differ += static_cast<const Uint32*>(TTableSurfaces::psfcNormal->pixels)[y * TTableSurfaces::psfcNormal->pitch / 4 + x] !=
                      static_cast<const Uint32*>(expected->pixels)[y * expected->pitch / 4 + x];
    EXPECT_EQ(differ, 0) << "pixels of the decoded screen unlike the image loader's";

    // Shown after the looks are let go: the loader's colours where the
    // picture is opaque.
    TTablePictures::Release();
    // Without blending the copy puts down the texture's own colours, unmixed with the black
    // beneath.
    SDL_SetTextureBlendMode(background, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(h.canvas.renderer, 0, 0, 0, 255);
    SDL_RenderClear(h.canvas.renderer);
    SDL_RenderCopy(h.canvas.renderer, background, nullptr, nullptr);
    differ = 0;
    // Stops before the half-transparent rows, and the mask leaves alpha out: only opaque colours
    // are compared on the screen.
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 64; ++x)
            differ += (h.Pixel(x, y) & 0xFFFFFF) !=
                      (static_cast<const Uint32*>(expected->pixels)[y * expected->pitch / 4 + x] & 0xFFFFFF);
    EXPECT_EQ(differ, 0) << "pixels of the background unlike the image loader's";
    SDL_FreeSurface(expected);
    // These images are static and would otherwise stay behind for later tests. They are let go
    // before the harness with its renderer leaves scope, and set to null so that nobody finds a
    // stale pointer.
    for (gcn::SDLTexture** image : {&TPanelBase::pimgNormal, &TPanelBase::pimgHover, &TPanelBase::pimgDisable}) {
        if (*image != nullptr)
            gcn::Image::decRef(*image);
        *image = nullptr;
    }
}

class HelpPages : public ::testing::Test {
protected:
    HelpPages() : h(64, 48)
    {
        // The size set here matches the pages the tests build, so one slide is 64 by 48 and every
        // strip can be measured in multiples of it.
        h.app.SetParam("ScreenW", "64", PARAM_CACHE);
        h.app.SetParam("ScreenH", "48", PARAM_CACHE);
        catalogue = new TLangMessages();
        catalogue->Init(&h.app, "LangMessages1", nullptr, -1);
    }
    // Paints one strip and returns how many slides the pager finds in it. The file is overwritten
    // on each call, so a new THelpSystem2 is needed to decode the new size. The count has to be
    // read between Show, which decodes, and Unload.
    int SlidesOf(int w, int hgt)
    {
        h.WritePng("Help_11.png", w, hgt, 0x202020);
        THelpSystem2 help(h.canvas.renderer, 0, 0, 64, 48, "Help1");
        help.Load(nullptr);
        EXPECT_EQ(help.SlideCount(), 0) << "decoded when first shown";
        help.Show();
        const int slides = help.SlideCount();
        help.Unload();
        return slides;
    }
    WidgetHarness h;
    TLangMessages* catalogue = nullptr;
};

TEST_F(HelpPages, SlidesStackedOrSideBySide)
{
    EXPECT_EQ(SlidesOf(64, 48 * 6), 6);
    EXPECT_EQ(SlidesOf(64 * 6, 48), 6);
    EXPECT_EQ(SlidesOf(64, 48), 1);
    // The height would divide into six, but a width of 60 is not the page's 64, and the strip is
    // refused instead of scaled.
    EXPECT_EQ(SlidesOf(60, 48 * 6), 0) << "fits neither arrangement";
}

TEST_F(HelpPages, PageStepsStopAtTheEnds)
{
    // Three slides side by side, starting at 0, 64 and 128 in the strip.
    h.WritePng("Help_11.png", 64 * 3, 48, 0x202020);
    THelpSystem2 help(h.canvas.renderer, 0, 0, 64, 48, "Help1");
    ASSERT_EQ(help.Load(nullptr), 0);
    help.Show();
    // A step returns 1 when the page changed and 0 when there was nowhere to go.
    EXPECT_EQ(help.PrevHelp(), 0);
    EXPECT_EQ(help.NextHelp(), 1);
    EXPECT_EQ(help.NextHelp(), 1);
    EXPECT_EQ(help.NextHelp(), 0) << "on the last slide";
    // The position is an offset in pixels, two slides of 64, and the refused step before it has
    // not moved it.
    EXPECT_EQ(help.Position(), 128);
    help.FirstHelp();
    EXPECT_EQ(help.Position(), 0);
    help.Unload();
}

// Each page shows its own part of the strip, pixel for pixel, whatever the
// strip's arrangement and pixel format: a page of another's part or moved by
// a row or column shows a mark out of place.
TEST_F(HelpPages, EachPageShowsItsPartOfTheStrip)
{
    constexpr int kPages = 3;
    const uint32_t colours[kPages] = {0x2040A0, 0xA02040, 0x40A020};
    // Gives the colour page should show at (x, y). The 4 by 4 mark moves 9 pixels per page,
    // covering columns 5 to 8, 14 to 17 and 23 to 26, which tells the pages apart. The two lit
    // corners are the same on every page and catch a shift by a single pixel.
    const auto expected = [&](int page, int x, int y) {
        const bool mark = x >= 5 + page * 9 && x < 9 + page * 9 && y >= 11 && y < 15;
        return mark || (x == 63 && y == 47) || (x == 0 && y == 0) ? 0xF0F0F0u : colours[page];
    };
    struct Case {
        bool stacked;
        Uint32 format;
    };
    for (const Case c : {Case{false, SDL_PIXELFORMAT_ARGB8888}, Case{true, SDL_PIXELFORMAT_ARGB8888},
                         Case{false, SDL_PIXELFORMAT_RGB24}, Case{true, SDL_PIXELFORMAT_RGB24}}) {
        SCOPED_TRACE(std::string(c.stacked ? "stacked " : "side by side ") + SDL_GetPixelFormatName(c.format));
        SDL_Surface* strip = SDL_CreateRGBSurfaceWithFormat(0, c.stacked ? 64 : 64 * kPages,
                                                            c.stacked ? 48 * kPages : 48, 32, c.format);
        ASSERT_NE(strip, nullptr);
        for (int page = 0; page < kPages; ++page)
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x) {
                    const uint32_t rgb = expected(page, x, y);
                    // Pixel (5, 3) of page 1 lands at (5, 51) in a stacked strip and at (69, 3) in
                    // one laid side by side.
                    SDL_Rect at = {x + (c.stacked ? 0 : page * 64), y + (c.stacked ? page * 48 : 0), 1, 1};
                    // Filling a one-pixel rectangle works for three-byte and four-byte pixels
                    // alike, which writing through a Uint32 pointer would not.
                    SDL_FillRect(strip, &at, SDL_MapRGB(strip->format, rgb >> 16, (rgb >> 8) & 0xFF, rgb & 0xFF));
                }
        ASSERT_EQ(IMG_SavePNG(strip, (h.dir / "Help_11.png").string().c_str()), 0);
        SDL_FreeSurface(strip);

        THelpSystem2 help(h.canvas.renderer, 0, 0, 64, 48, "Help1");
        ASSERT_EQ(help.Load(nullptr), 0);
        help.Show();
        ASSERT_EQ(help.SlideCount(), kPages);
        for (int page = 0; page < kPages; ++page) {
            // Black is no expected colour, so a spot that draw leaves untouched counts as wrong
            // and the previous page cannot show through.
            SDL_SetRenderDrawColor(h.canvas.renderer, 0, 0, 0, 255);
            SDL_RenderClear(h.canvas.renderer);
            help.draw();
            const std::vector<uint32_t> shown = h.canvas.Pixels();
            int wrong = 0;
            for (int y = 0; y < 48; ++y)
                for (int x = 0; x < 64; ++x)
                    wrong += shown[static_cast<size_t>(y) * 64 + x] != expected(page, x, y);
            EXPECT_EQ(wrong, 0) << "page " << page;
            // After the last page this step is refused, which does no harm because the loop ends
            // there.
            help.NextHelp();
        }
        help.Unload();
    }
}

} // namespace
