#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>

#include <cstdio>
#include <fstream>

#include "TBitmapFont.h"
#include "components/TGlyphLabel.h"
#include "support/SoftwareWindowTest.h"
#include "support/TestImages.h"

namespace {

// A generated bitmap font: "A" a red block 10 x 10 (advance 10), "B" a green one.
class GlyphLabelTest : public SoftwareWindowTest {
protected:
    void SetUp() override
    {
        SoftwareWindowTest::SetUp();
        stem = TestImagePath("blocks");
        atlas = stem + ".png";
        ASSERT_TRUE(WriteStripPng(atlas, 10, 10, {SDL_Color{255, 0, 0, 255}, SDL_Color{0, 255, 0, 255}}));
        const std::string file = atlas.substr(atlas.rfind('/') + 1);
        std::ofstream(stem + ".fnt")
            << "<?xml version=\"1.0\"?>\n<font><info face=\"blocks\" padding=\"0,0,0,0\"/>"
            << "<common lineHeight=\"10\" base=\"10\"/><pages><page id=\"0\" file=\"" << file << "\"/></pages>"
            << "<chars count=\"2\">"
            << "<char id=\"65\" x=\"0\" y=\"0\" width=\"10\" height=\"10\" xoffset=\"0\" yoffset=\"0\" xadvance=\"10\"/>"
            << "<char id=\"66\" x=\"10\" y=\"0\" width=\"10\" height=\"10\" xoffset=\"0\" yoffset=\"0\" "
               "xadvance=\"10\"/>"
            << "</chars></font>\n";
    }
    void TearDown() override
    {
        TBitmapFont::CleanupBitmapFonts();
        std::remove(atlas.c_str());
        std::remove((stem + ".fnt").c_str());
        SoftwareWindowTest::TearDown();
    }
    std::string stem, atlas;
};

} // namespace

TEST_F(GlyphLabelTest, RendersOnlyWhenTextOrAlignmentChanges)
{
    TGlyphLabel label(renderer, 0, 0, 40, 20, "AB", stem, "label");
    ASSERT_NE(nullptr, label.Font());
    label.draw();
    label.SetText("AB");
    label.draw();
    EXPECT_EQ(1, label.RenderCount());
    label.SetText("BA");
    label.draw();
    EXPECT_EQ(2, label.RenderCount());
    label.SetAlignment(LEFT_UP);
    label.draw();
    EXPECT_EQ(3, label.RenderCount());
    EXPECT_EQ(25, label.TextureWidth());
    // The font was registered once and is shared by the next label.
    TGlyphLabel second(renderer, 0, 0, 40, 20, "A", stem, "second");
    EXPECT_EQ(label.Font(), second.Font());
    label.SetText("");
    label.draw();
    EXPECT_EQ(nullptr, label.GetTargetTexture());
}

TEST_F(GlyphLabelTest, PlacementFittingAndScaling)
{
    struct Case {
        const char* what;
        int x, y, w, h;
        const char* text;
        TAlignment align;
        int fit; // 0 off, 1 fit, 2 shrink only
        double fx, fy;
        SDL_Rect expected;
    } cases[] = {
        // The font renders a text 5 pixels wider than its glyphs.
        {"centred", 0, 0, 40, 20, "A", CENTER_CENTER, 0, 1, 1, {12, 5, 15, 10}},
        {"bottom right", 0, 0, 40, 20, "A", RIGHT_DOWN, 0, 1, 1, {25, 10, 15, 10}},
        {"oversize starts at the left edge", 5, 0, 15, 10, "AAA", CENTER_CENTER, 0, 1, 1, {5, 0, 35, 10}},
        {"fitted and centred", 0, 0, 30, 4, "AA", CENTER_CENTER, 1, 1, 1, {10, 0, 10, 4}},
        {"fit enlarges to the nearer edges", 0, 0, 60, 20, "A", CENTER_CENTER, 1, 1, 1, {15, 0, 30, 20}},
        {"shrink only never enlarges", 0, 0, 60, 20, "A", CENTER_CENTER, 2, 1, 1, {22, 5, 15, 10}},
        {"scaled about its centre", 0, 0, 40, 20, "AA", CENTER_CENTER, 0, 1.5, 1.5, {0, 2, 38, 15}},
        {"one factor of 1 leaves it unscaled", 0, 0, 40, 20, "AA", CENTER_CENTER, 0, 1.5, 1.0, {7, 5, 25, 10}},
    };
    for (const Case& c : cases) {
        TGlyphLabel label(renderer, c.x, c.y, c.w, c.h, c.text, stem, "label");
        label.SetAlignment(c.align);
        if (c.fit == 1)
            label.SetResize(true);
        if (c.fit == 2)
            label.SetResizeOnlyDown(true);
        label.SetResizeFactor(c.fx, c.fy);
        label.draw();
        const SDL_Rect r = label.LastDrawRect();
        EXPECT_EQ(c.expected.x, r.x) << c.what;
        EXPECT_EQ(c.expected.y, r.y) << c.what;
        EXPECT_EQ(c.expected.w, r.w) << c.what;
        EXPECT_EQ(c.expected.h, r.h) << c.what;
    }
}

TEST_F(GlyphLabelTest, DrawsTheGlyphPixelsAndMissingFontsDrawNothing)
{
    TGlyphLabel label(renderer, 0, 0, 20, 10, "AB", stem, "label");
    label.SetAlignment(LEFT_UP);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    label.draw();
    EXPECT_EQ(255, Red(ReadPixel(renderer, 5, 5)));
    EXPECT_EQ(255, Green(ReadPixel(renderer, 15, 5)));

    TGlyphLabel missing(renderer, 0, 0, 20, 10, "AB", TestImagePath("nofont"), "missing");
    EXPECT_EQ(nullptr, missing.Font());
    missing.draw();
    EXPECT_EQ(nullptr, missing.GetTargetTexture());
    EXPECT_EQ(15, hexCharToInt('f'));
    EXPECT_EQ(15, hexCharToInt('F'));
    EXPECT_EQ(9, hexCharToInt('9'));
}
