// The GUI module's class-wide image helpers: loaded copies, sub-images and
// slides, transparent layers, keyed surfaces, and PNG files with text
// chunks, written by the module and read back with libpng.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <png.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "support/SoftwareWindowTest.h"

using namespace tavik_sdl2;

namespace {

// The process id keeps test runs side by side from sharing a file. The path is only built here,
// not noted for removal, which suits names that are meant to be missing.
std::string TestFile(const std::string& name)
{
    const char* base = std::getenv("STATION_TEST_TMP");
    return std::string(base ? base : "/tmp") + "/guiimg_" + std::to_string(getpid()) + "_" + name;
}

bool FileExists(const std::string& path)
{
    // F_OK asks only whether the path exists, not whether it can be read.
    return access(path.c_str(), F_OK) == 0;
}

class ImageHelpersTest : public SoftwareWindowTest {
protected:
    void TearDown() override
    {
        // The base class is torn down first, then the files go. A noted file that was never
        // written just makes remove fail, and that result is ignored.
        SoftwareWindowTest::TearDown();
        for (const std::string& file : files)
            std::remove(file.c_str());
    }
    std::string File(const std::string& name)
    {
        // The path is noted before anything is written, so the file is removed even when an ASSERT
        // leaves the test early.
        files.push_back(TestFile(name));
        return files.back();
    }
    // A strip of three 10 by 10 slides: red, green, blue.
    SDL_Texture* Strip(bool vertical)
    {
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormat(0, vertical ? 10 : 30, vertical ? 30 : 10, 32, SDL_PIXELFORMAT_ARGB8888);
        // The values are in ARGB order with full alpha, the same order in which the tests compare
        // the pixels they read.
        const Uint32 colours[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
        for (int i = 0; i < 3; ++i) {
            SDL_Rect slide = {vertical ? 0 : i * 10, vertical ? i * 10 : 0, 10, 10};
            SDL_FillRect(surface, &slide, colours[i]);
        }
        // The texture holds its own copy of the pixels, so the surface can be freed straight
        // after.
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        return Keep(texture);
    }
    // The top-left pixel of a texture, read from it as a render target copy.
    uint32_t PixelOf(SDL_Texture* texture, int x = 0, int y = 0)
    {
        // Reading goes through the render target, so the texture must have been created with
        // target access. The earlier target is put back to keep later drawing where it was.
        SDL_Texture* previous = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, texture);
        uint32_t pixel = ReadPixel(renderer, x, y);
        SDL_SetRenderTarget(renderer, previous);
        return pixel;
    }

    // Paths handed out by File, removed in TearDown.
    std::vector<std::string> files;
};

TEST_F(ImageHelpersTest, SlidesComeFromVerticalAndHorizontalStrips)
{
    // The same three slides are cut from a 10 by 30 and a 30 by 10 strip, so the direction has to
    // be worked out from the texture's size.
    for (bool vertical : {true, false}) {
        SDL_Texture* strip = Strip(vertical);
        const uint32_t expected[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
        for (int i = 0; i < 3; ++i) {
            SDL_Texture* slide = Keep(TAppGuiModule::GetSlideFromImage(strip, 10, 10, i));
            ASSERT_NE(nullptr, slide) << i;
            int w = 0, h = 0;
            SDL_QueryTexture(slide, nullptr, nullptr, &w, &h);
            EXPECT_EQ(10, w);
            EXPECT_EQ(10, h);
            // The pixel is taken from the middle of the slide. An offset wrong by a whole slide
            // shows as another colour.
            EXPECT_EQ(expected[i], PixelOf(slide, 5, 5)) << (vertical ? "vertical " : "horizontal ") << i;
        }
        // Indexes run from 0 to 2, so 3 is the first one past the strip.
        EXPECT_EQ(nullptr, TAppGuiModule::GetSlideFromImage(strip, 10, 10, 3));
        EXPECT_EQ(nullptr, TAppGuiModule::GetSlideFromImage(strip, 10, 10, -1));
        // A width of 7 matches neither side of the strip, so no direction fits; a zero size is
        // refused as well.
        EXPECT_EQ(nullptr, TAppGuiModule::GetSlideFromImage(strip, 7, 7, 0));
        EXPECT_EQ(nullptr, TAppGuiModule::GetSlideFromImage(strip, 0, 0, 0));
    }
    EXPECT_EQ(nullptr, TAppGuiModule::GetSlideFromImage(nullptr, 10, 10, 0));
}

TEST_F(ImageHelpersTest, LayersAreTransparentInEveryStyle)
{
    for (TFlavour flavour : {KORVA_FLAVOUR, NARO_FLAVOUR}) {
        TerminalFlavour = flavour;
        // An unusual colour is set so that a layer which leaves its own clearing colour behind is
        // noticed below.
        SDL_SetRenderDrawColor(renderer, 1, 2, 3, 4);
        SDL_Texture* target = SDL_GetRenderTarget(renderer);
        SDL_Texture* layer = Keep(TAppGuiModule::CreateLayer(TAppGuiModule::mGlobalPixelFormat, 6, 5, true, 9, 8, 7));
        ASSERT_NE(nullptr, layer);
        uint32_t pixel = PixelOf(layer, 3, 3);
        EXPECT_EQ(0u, pixel >> 24);
        // Both styles give zero alpha, but they differ in the colour beneath it: one keeps the
        // given 9, 8, 7 as 0x090807, the other clears it to 0.
        EXPECT_EQ(flavour == KORVA_FLAVOUR ? 0x090807u : 0u, pixel & 0xFFFFFF);
        SDL_BlendMode mode;
        SDL_GetTextureBlendMode(layer, &mode);
        EXPECT_EQ(SDL_BLENDMODE_BLEND, mode);
        // The renderer's target and colour are put back.
        EXPECT_EQ(target, SDL_GetRenderTarget(renderer));
        Uint8 r, g, b, a;
        SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
        EXPECT_EQ(1, r);
        EXPECT_EQ(4, a);
    }
    // The flavour is a global, so it is reset for the tests that run after this one.
    TerminalFlavour = UNKNOWN_FLAVOUR;
}

TEST_F(ImageHelpersTest, LoadImageReturnsABlendingCopy)
{
    std::string file = File("load.png");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 4, 3, 32, SDL_PIXELFORMAT_ARGB8888);
    // Half-transparent on purpose: blending this picture onto an empty texture would scale its
    // colours, 0x10 to about 0x08. An exact match later shows that the copy was made without
    // blending.
    SDL_FillRect(surface, nullptr, 0x80102030);
    ASSERT_EQ(0, IMG_SavePNG(surface, file.c_str()));
    SDL_FreeSurface(surface);

    SDL_Texture* image = Keep(TAppGuiModule::LoadImage(file));
    ASSERT_NE(nullptr, image);
    int w = 0, h = 0;
    SDL_QueryTexture(image, nullptr, nullptr, &w, &h);
    EXPECT_EQ(4, w);
    EXPECT_EQ(3, h);
    // The copy keeps the picture's own alpha.
    EXPECT_EQ(0x80102030u, PixelOf(image, 1, 1));

    testing::internal::CaptureStdout();
    // A missing file and an empty name both give null and not an exception, so callers have to
    // test the result.
    EXPECT_EQ(nullptr, TAppGuiModule::LoadImage(TestFile("missing.png")));
    EXPECT_EQ(nullptr, TAppGuiModule::LoadImage(""));
    EXPECT_EQ(nullptr, TAppGuiModule::LoadSurface(TestFile("missing.png")));
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(std::string::npos, out.find("TAppGuiModule::LoadImage: Unable to load image file: " + TestFile("missing.png")));
    EXPECT_NE(std::string::npos, out.find("Error loading: " + TestFile("missing.png")));

    // The surface belongs to the caller, who frees it.
    SDL_Surface* loaded = TAppGuiModule::LoadSurface(file);
    ASSERT_NE(nullptr, loaded);
    SDL_BlendMode mode;
    SDL_GetSurfaceBlendMode(loaded, &mode);
    EXPECT_EQ(SDL_BLENDMODE_BLEND, mode);
    SDL_FreeSurface(loaded);
}

// An area of a decoded picture as a texture: the picture's own pixels,
// alpha included, in every pixel format a decoder hands out, a key made
// transparent; an area not inside the picture gives none.
TEST_F(ImageHelpersTest, TextureFromSurfaceHoldsTheAreasPixels)
{
    struct Case {
        Uint32 format;
        bool keyed;
    };
    // Two formats carry alpha in different channel orders and two have none. The colour key is
    // tried on a 32-bit format without alpha, where the key is the only source of transparency.
    for (const Case c : {Case{SDL_PIXELFORMAT_ARGB8888, false}, Case{SDL_PIXELFORMAT_ABGR8888, false},
                         Case{SDL_PIXELFORMAT_RGB24, false}, Case{SDL_PIXELFORMAT_RGB888, true}}) {
        SCOPED_TRACE(SDL_GetPixelFormatName(c.format));
        // Wide enough that its rows take more than one band of the copy.
        const int W = 700, H = 230;
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, W, H, 0, c.format);
        ASSERT_NE(nullptr, picture);
        // Without an alpha mask the picture is opaque, and the texture must then read back as 255.
        const bool alpha = picture->format->Amask != 0;
        // Each channel follows its own pattern with its own modulus, so swapped channels or a
        // shifted row show up. At x 13, y 21 it gives red 13, green 21, blue 34 and alpha 13 * 7 +
        // 21 = 112.
        const auto colour = [&](int x, int y) {
            const Uint8 a = alpha ? static_cast<Uint8>((x * 7 + y) % 256) : 255;
            return std::array<Uint8, 4>{static_cast<Uint8>(x % 251), static_cast<Uint8>(y % 241),
                                        static_cast<Uint8>((x + y) % 239), a};
        };
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const std::array<Uint8, 4> v = colour(x, y);
                SDL_Rect at = {x, y, 1, 1};
                // Filling a one-pixel rectangle stores the mapped value without blending and
                // leaves the 3-byte and 4-byte layouts to SDL.
                SDL_FillRect(picture, &at, SDL_MapRGBA(picture->format, v[0], v[1], v[2], v[3]));
            }
        // The area starts away from the corner and ends at 663 by 211, inside the picture, so
        // ignoring the offset or the source's row length would give wrong pixels.
        const SDL_Rect area = {13, 21, 650, 190};
        // Red never exceeds 250 in the pattern, so this key colour occurs only where it is painted
        // on purpose.
        const Uint32 key = SDL_MapRGB(picture->format, 255, 0, 255);
        if (c.keyed) {
            // Placed relative to the area, so the patch appears at columns 4 to 6 and rows 5 to 6
            // of the texture.
            SDL_Rect keyed = {area.x + 4, area.y + 5, 3, 2};
            SDL_FillRect(picture, &keyed, key);
            SDL_SetColorKey(picture, SDL_TRUE, key);
        }
        SDL_Texture* texture = Keep(TAppGuiModule::TextureFromSurface(picture, area.x, area.y, area.w, area.h));
        ASSERT_NE(nullptr, texture);
        int w = 0, h = 0;
        SDL_QueryTexture(texture, nullptr, nullptr, &w, &h);
        EXPECT_EQ(area.w, w);
        EXPECT_EQ(area.h, h);
        SDL_BlendMode mode;
        SDL_GetTextureBlendMode(texture, &mode);
        EXPECT_EQ(SDL_BLENDMODE_BLEND, mode);
        std::vector<Uint32> shown(static_cast<size_t>(w) * h);
        // The pixels are read back with the texture as target, in ARGB whatever the source format
        // was, with rows packed at 4 bytes a pixel.
        SDL_SetRenderTarget(renderer, texture);
        SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, shown.data(), w * 4);
        SDL_SetRenderTarget(renderer, nullptr);
        // Mismatches are counted and checked once, since 650 * 190 separate checks could print
        // 123500 failures.
        int wrong = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const std::array<Uint8, 4> v = colour(area.x + x, area.y + y);
                Uint32 expected = static_cast<Uint32>(v[3]) << 24 | v[0] << 16 | v[1] << 8 | v[2];
                // These bounds are the painted patch in texture coordinates, the upper ones
                // exclusive.
                if (c.keyed && x >= 4 && x < 7 && y >= 5 && y < 7)
                    expected = 0x00FF00FF;
                const Uint32 got = shown[static_cast<size_t>(y) * w + x];
                // Where full transparency is expected only the alpha is compared, because the
                // colour beneath has no visible effect. Elsewhere all four channels must match
                // exactly.
                wrong += (expected >> 24) == 0 ? (got >> 24) != 0 : got != expected;
            }
        EXPECT_EQ(0, wrong);
        // 690 + 11 is one column past the width of 700. The area is refused as a whole, not cut
        // down to fit, and so are a negative origin and an empty width.
        EXPECT_EQ(nullptr, TAppGuiModule::TextureFromSurface(picture, W - 10, 0, 11, 5));
        EXPECT_EQ(nullptr, TAppGuiModule::TextureFromSurface(picture, 0, -1, 5, 5));
        EXPECT_EQ(nullptr, TAppGuiModule::TextureFromSurface(picture, 0, 0, 0, 5));
        SDL_FreeSurface(picture);
    }
    EXPECT_EQ(nullptr, TAppGuiModule::TextureFromSurface(nullptr, 0, 0, 1, 1));
}

TEST_F(ImageHelpersTest, SubSurfaceCutsIntoAMagentaKeyedSurface)
{
    SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 20, 20, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(source, nullptr, 0xFF00FF00);
    SDL_Rect corner = {10, 10, 10, 10};
    SDL_FillRect(source, &corner, 0xFF0000FF);
    // The cut starts exactly at the blue corner, so its first pixel is blue; one pixel too early
    // in either direction would give green.
    SDL_Surface* cut = TAppGuiModule::SubSurface(source, 10, 10, 5, 5);
    ASSERT_NE(nullptr, cut);
    EXPECT_EQ(5, cut->w);
    EXPECT_EQ(32, cut->format->BitsPerPixel);
    // The result has 32 bits a pixel but no alpha channel, so its transparency rests on the colour
    // key alone.
    EXPECT_EQ(0u, cut->format->Amask);
    Uint32 key = 0;
    ASSERT_EQ(0, SDL_GetColorKey(cut, &key));
    // The top byte is unused in this format, so it is masked off before comparing.
    EXPECT_EQ(0xFF00FFu, key & 0xFFFFFF);
    EXPECT_EQ(0x0000FFu, *static_cast<Uint32*>(cut->pixels) & 0xFFFFFF);
    SDL_FreeSurface(cut);
    SDL_FreeSurface(source);
    EXPECT_EQ(nullptr, TAppGuiModule::SubSurface(nullptr, 0, 0, 1, 1));
    EXPECT_EQ(nullptr, TAppGuiModule::SubImage(nullptr, 0, 0, 1, 1));

    SDL_Rect* rect = TAppGuiModule::CreateRect(1, 2, 3, 4);
    // The pointer leads to a global and must not be freed. A caller that needs the values beyond
    // the next call has to copy them.
    EXPECT_EQ(&GlobalRect, rect);
    EXPECT_EQ(4, rect->h);
    // The next call overwrites the shared rectangle.
    TAppGuiModule::CreateRect(5, 6, 7, 8);
    EXPECT_EQ(5, rect->x);
    // The second helper has its own rectangle, so one from each can be in use at the same time,
    // for example as source and destination.
    EXPECT_EQ(&GlobalRect2, TAppGuiModule::CreateRect2(0, 0, 1, 1));
    EXPECT_EQ(5, rect->x);
}

// ---------------------------------------------------------------------------
// PNG files

struct PngContents {
    // The zero defaults are what a caller sees when the file can't be opened.
    png_uint_32 width = 0, height = 0;
    int bitDepth = 0, colourType = 0;
    std::vector<std::pair<std::string, std::string>> texts;
    std::vector<uint8_t> firstRow;
    // True if text was already known when the header had been read, before any image data.
    bool textBeforeImage = false;
};

// Reads the file with libpng alone.
PngContents ReadPng(const std::string& file)
{
    PngContents contents;
    FILE* fp = std::fopen(file.c_str(), "rb");
    if (fp == nullptr)
        return contents;
    // With null handlers libpng uses its default error handling, so this reader is meant for
    // complete PNG files.
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_init_io(png, fp);
    png_read_info(png, info);
    png_get_IHDR(png, info, &contents.width, &contents.height, &contents.bitDepth, &contents.colourType, nullptr,
                 nullptr, nullptr);
    png_textp texts = nullptr;
    int count = 0;
    // png_read_info stops at the first image data chunk, so the texts found at this point stand
    // ahead of the picture in the file.
    png_get_text(png, info, &texts, &count);
    contents.textBeforeImage = count > 0;
    for (int i = 0; i < count; ++i)
        contents.texts.emplace_back(texts[i].key, std::string(texts[i].text, texts[i].text_length));
    std::vector<uint8_t> row(png_get_rowbytes(png, info));
    // One buffer per row, each of the size libpng reports. The pointers lead into these vectors,
    // which must not be resized before the image is read.
    std::vector<std::vector<uint8_t>> rows(contents.height, row);
    std::vector<png_bytep> pointers;
    for (auto& r : rows)
        pointers.push_back(r.data());
    png_read_image(png, pointers.data());
    png_read_end(png, info);
    contents.firstRow = rows.empty() ? std::vector<uint8_t>() : rows[0];
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(fp);
    return contents;
}

// The entry borrows both strings, so they have to outlive it. The casts are needed because
// png_text holds non-const pointers.
png_text Chunk(const char* key, const char* text)
{
    png_text chunk;
    // Zeroing covers the fields not set below, which depend on how libpng was built.
    std::memset(&chunk, 0, sizeof(chunk));
    chunk.compression = PNG_TEXT_COMPRESSION_NONE;
    chunk.key = const_cast<char*>(key);
    chunk.text = const_cast<char*>(text);
    chunk.text_length = std::strlen(text);
    return chunk;
}

TEST_F(ImageHelpersTest, SavePngWritesRgbWithTextChunksFirst)
{
    std::string file = File("saved.png");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, 0xFF102030);
    SDL_Rect first = {0, 0, 1, 1};
    // The first pixel has a different value in each channel, so red and blue in the wrong order
    // would show.
    SDL_FillRect(surface, &first, 0xFFFF8000);
    png_text chunks[] = {Chunk("GameId", "12345"), Chunk("WinNumber", "17")};
    ASSERT_EQ(0, TAppGuiModule::SavePNG(surface, file.c_str(), chunks, 2));
    SDL_FreeSurface(surface);

    PngContents png = ReadPng(file);
    EXPECT_EQ(3u, png.width);
    EXPECT_EQ(2u, png.height);
    EXPECT_EQ(8, png.bitDepth);
    EXPECT_EQ(PNG_COLOR_TYPE_RGB, png.colourType);
    ASSERT_TRUE(png.textBeforeImage);
    ASSERT_EQ(2u, png.texts.size());
    EXPECT_EQ("GameId", png.texts[0].first);
    EXPECT_EQ("12345", png.texts[0].second);
    EXPECT_EQ("WinNumber", png.texts[1].first);
    // Three pixels of three bytes, red first and no alpha: the odd pixel, then the fill colour
    // twice.
    const std::vector<uint8_t> row = {0xFF, 0x80, 0x00, 0x10, 0x20, 0x30, 0x10, 0x20, 0x30};
    EXPECT_EQ(row, png.firstRow);

    // The module reads the chunks back into the caller's buffers.
    char keys[3][TAppGuiModule::PNG_INFO_KEY_BUFFER];
    char values[3][TAppGuiModule::PNG_INFO_TEXT_BUFFER];
    png_text read[3];
    for (int i = 0; i < 3; ++i) {
        read[i] = Chunk("", "");
        // The literals set by Chunk must be replaced with writable buffers before the call, since
        // the module copies into them.
        read[i].key = keys[i];
        read[i].text = values[i];
    }
    // The count works both ways: the number of entries offered going in, the number filled coming
    // out. Three offered and two in the file gives 2.
    int count = 3;
    ASSERT_EQ(0, TAppGuiModule::GetPNGInfo(file.c_str(), read, &count));
    EXPECT_EQ(2, count);
    EXPECT_STREQ("GameId", keys[0]);
    EXPECT_STREQ("12345", values[0]);
    EXPECT_EQ(5u, read[0].text_length);
    EXPECT_STREQ("17", values[1]);

    // With room for one entry, the second chunk is left out and the call still succeeds.
    count = 1;
    ASSERT_EQ(0, TAppGuiModule::GetPNGInfo(file.c_str(), read, &count));
    EXPECT_EQ(1, count);
}

TEST_F(ImageHelpersTest, SavePngRefusals)
{
    std::string file = File("refused.png");
    // Each refusal has its own code: -7 for no surface, -6 for no file name, -3 for a file that
    // can't be opened. The surface is checked before the file is created, so nothing is left on
    // disk.
    EXPECT_EQ(-7, TAppGuiModule::SavePNG(nullptr, file.c_str(), nullptr, 0));
    EXPECT_FALSE(FileExists(file));
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 2, 2, 32, SDL_PIXELFORMAT_ARGB8888);
    EXPECT_EQ(-6, TAppGuiModule::SavePNG(surface, nullptr, nullptr, 0));
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // The folder doesn't exist, so opening fails and the system's error text goes to standard
    // output.
    EXPECT_EQ(-3, TAppGuiModule::SavePNG(surface, "/nonexistent-folder/x.png", nullptr, 0));
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, out.find("Error opening file: No such file or directory.\n"));

    // Without chunks: a plain picture, and the caller's entries stay as given.
    ASSERT_EQ(0, TAppGuiModule::SavePNG(surface, file.c_str(), nullptr, 0));
    SDL_FreeSurface(surface);
    png_text untouched = Chunk("k", "v");
    // If the file has no text chunks the count isn't set to 0: it stays at 4 even though the call
    // returns 0.
    int count = 4;
    EXPECT_EQ(0, TAppGuiModule::GetPNGInfo(file.c_str(), &untouched, &count));
    EXPECT_EQ(4, count);
    EXPECT_STREQ("k", untouched.key);
}

TEST_F(ImageHelpersTest, PngInfoNeverWritesPastTheBuffersOrEndsTheProgram)
{
    std::string file = File("long.png");
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
    // Longer than the text buffer, so the module has to shorten it.
    std::string longText(1000, 'x');
    png_text chunk = Chunk("Long", longText.c_str());
    ASSERT_EQ(0, TAppGuiModule::SavePNG(surface, file.c_str(), &chunk, 1));
    SDL_FreeSurface(surface);

    // Guard bytes behind each buffer.
    char key[TAppGuiModule::PNG_INFO_KEY_BUFFER + 8];
    char text[TAppGuiModule::PNG_INFO_TEXT_BUFFER + 8];
    // Each buffer has 8 spare bytes and is filled with a marker, so a write past the size the
    // module may use changes a marker.
    std::memset(key, '#', sizeof(key));
    std::memset(text, '#', sizeof(text));
    png_text read = Chunk("", "");
    read.key = key;
    read.text = text;
    int count = 1;
    ASSERT_EQ(0, TAppGuiModule::GetPNGInfo(file.c_str(), &read, &count));
    // One byte is kept for the terminator, which leaves room for PNG_INFO_TEXT_BUFFER - 1
    // characters. Building the string relies on that terminator being there.
    EXPECT_EQ(std::string(TAppGuiModule::PNG_INFO_TEXT_BUFFER - 1, 'x'), std::string(text));
    EXPECT_EQ('#', text[TAppGuiModule::PNG_INFO_TEXT_BUFFER]);
    EXPECT_EQ('#', key[TAppGuiModule::PNG_INFO_KEY_BUFFER]);

    // Not a PNG, truncated, missing, or missing arguments: -1.
    std::string notPng = File("not.png");
    FILE* fp = std::fopen(notPng.c_str(), "wb");
    std::fputs("plain text, no picture here", fp);
    std::fclose(fp);
    std::string truncated = File("truncated.png");
    {
        FILE* in = std::fopen(file.c_str(), "rb");
        // Forty bytes hold the 8-byte signature and the 25-byte header chunk, then break off
        // within the next chunk. The file therefore looks like a PNG at first and fails only later
        // in the read.
        std::vector<char> bytes(40);
        size_t n = std::fread(bytes.data(), 1, bytes.size(), in);
        std::fclose(in);
        FILE* out = std::fopen(truncated.c_str(), "wb");
        std::fwrite(bytes.data(), 1, n, out);
        std::fclose(out);
    }
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    // libpng's default on an error is to end the program; a return of -1 shows that the module
    // catches the error and hands it to the caller.
    EXPECT_EQ(-1, TAppGuiModule::GetPNGInfo(notPng.c_str(), &read, &count));
    EXPECT_EQ(-1, TAppGuiModule::GetPNGInfo(truncated.c_str(), &read, &count));
    EXPECT_EQ(-1, TAppGuiModule::GetPNGInfo(TestFile("absent.png").c_str(), &read, &count));
    EXPECT_EQ(-1, TAppGuiModule::GetPNGInfo(file.c_str(), nullptr, &count));
    EXPECT_EQ(-1, TAppGuiModule::GetPNGInfo(file.c_str(), &read, nullptr));
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    testing::internal::GetCapturedStderr();
    EXPECT_NE(std::string::npos, out.find("Can not load " + TestFile("absent.png") + "\n"));
}

} // namespace
