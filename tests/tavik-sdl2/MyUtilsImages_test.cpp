// Picture loading with extension fallback, the texture and surface caches,
// raw pixel access and the grayscale conversion, on real files written by
// SDL and SDL_image into the test folder.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "MyUtilsImages.h"

namespace {

std::string TestFolder()
{
    const char* base = std::getenv("STATION_TEST_TMP");
    std::string folder = std::string(base ? base : "/tmp") + "/images_" + std::to_string(getpid()) + "/";
    mkdir(folder.c_str(), 0755);
    return folder;
}

SDL_Surface* Filled(int w, int h, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
    return surface;
}

// Writes a picture of one colour; the extension picks the file format.
void WritePicture(const std::string& path, Uint8 r, Uint8 g, Uint8 b)
{
    SDL_Surface* surface = Filled(4, 4, r, g, b);
    std::string extension = path.substr(path.rfind('.'));
    int result = -1;
    if (extension == ".png")
        result = IMG_SavePNG(surface, path.c_str());
    else if (extension == ".jpg")
        result = IMG_SaveJPG(surface, path.c_str(), 95);
    else if (extension == ".bmp")
        result = SDL_SaveBMP(surface, path.c_str());
    SDL_FreeSurface(surface);
    ASSERT_EQ(0, result) << path;
}

uint32_t FirstPixelRGB(SDL_Surface* surface)
{
    SDL_Surface* argb = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
    uint32_t pixel = *static_cast<uint32_t*>(argb->pixels) & 0xFFFFFF;
    SDL_FreeSurface(argb);
    return pixel;
}

class MyUtilsImagesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO));
        folder = TestFolder();
        window = SDL_CreateWindow("images", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        renderer = SDL_CreateSoftwareRenderer(SDL_GetWindowSurface(window));
        MyUtils::SetImageDir(folder);
    }
    void TearDown() override
    {
        MyUtils::DestroyImages();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
        std::system(("rm -rf '" + folder + "'").c_str());
        SDL_Quit();
    }

    std::string folder;
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
};

TEST_F(MyUtilsImagesTest, MissingExtensionFallsBackAndSaysWhichFileLoaded)
{
    WritePicture(folder + "picture.jpg", 255, 0, 0);
    testing::internal::CaptureStdout();
    SDL_Surface* surface = MyUtils::LoadSurface(folder + "picture.png");
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    ASSERT_NE(nullptr, surface);
    SDL_FreeSurface(surface);
    EXPECT_NE(std::string::npos, out.find("Tried to load image file " + folder + "picture.png, but loaded " + folder +
                                          "picture.jpg!!!"))
        << out;
}

TEST_F(MyUtilsImagesTest, PathWithoutExtensionTakesTheFirstFormInOrder)
{
    // bmp comes after jpg in the order, so the red jpg wins.
    WritePicture(folder + "stem.bmp", 0, 0, 255);
    WritePicture(folder + "stem.jpg", 255, 0, 0);
    SDL_Surface* surface = MyUtils::LoadSurface(folder + "stem");
    ASSERT_NE(nullptr, surface);
    uint32_t pixel = FirstPixelRGB(surface);
    SDL_FreeSurface(surface);
    EXPECT_GT((pixel >> 16) & 0xFF, 200u);
    EXPECT_LT(pixel & 0xFF, 60u);

    SDL_Texture* texture = MyUtils::LoadTexture(renderer, folder + "stem");
    EXPECT_NE(nullptr, texture);
    SDL_DestroyTexture(texture);
}

TEST_F(MyUtilsImagesTest, PointInAFolderNameIsNoExtension)
{
    // As in a checkout under a folder made by mktemp ("tmp.X1").
    std::string dotted = folder + "skin.v2";
    mkdir(dotted.c_str(), 0755);
    WritePicture(dotted + "/pic.png", 0, 255, 0);
    SDL_Surface* surface = MyUtils::LoadSurface(dotted + "/pic");
    ASSERT_NE(nullptr, surface);
    EXPECT_GT((FirstPixelRGB(surface) >> 8) & 0xFF, 200u);
    SDL_FreeSurface(surface);

    // A name with an extension of its own still falls back by its stem.
    WritePicture(dotted + "/other.jpg", 255, 0, 0);
    surface = MyUtils::LoadSurface(dotted + "/other.png");
    ASSERT_NE(nullptr, surface);
    SDL_FreeSurface(surface);
}

TEST_F(MyUtilsImagesTest, TextureCacheLoadsOnceWhateverTheRenderer)
{
    WritePicture(folder + "cached.png", 1, 2, 3);
    SDL_Texture* first = MyUtils::GetTexture(renderer, "cached.png");
    ASSERT_NE(nullptr, first);
    // Gone from disk: a second load would fail, so a hit proves the cache.
    std::remove((folder + "cached.png").c_str());
    SDL_Window* other = SDL_CreateWindow("other", 0, 0, 8, 8, SDL_WINDOW_HIDDEN);
    SDL_Renderer* otherRenderer = SDL_CreateSoftwareRenderer(SDL_GetWindowSurface(other));
    EXPECT_EQ(first, MyUtils::GetTexture(renderer, "cached.png"));
    EXPECT_EQ(first, MyUtils::GetTexture(otherRenderer, "cached.png"));

    // After DestroyImages the name is loaded again.
    MyUtils::DestroyImages();
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, MyUtils::GetTexture(renderer, "cached.png"));
    testing::internal::GetCapturedStdout();
    WritePicture(folder + "cached.png", 1, 2, 3);
    EXPECT_NE(nullptr, MyUtils::GetTexture(renderer, "cached.png"));
    SDL_DestroyRenderer(otherRenderer);
    SDL_DestroyWindow(other);
}

TEST_F(MyUtilsImagesTest, FailedLoadIsNotCached)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, MyUtils::GetSurface("late.png"));
    EXPECT_EQ(nullptr, MyUtils::GetSurface("late.png"));
    std::fflush(stdout);
    std::string out = testing::internal::GetCapturedStdout();
    // Each failed request tries the files again and says so again.
    size_t first = out.find("Unable to load image file " + folder + "late!!!");
    ASSERT_NE(std::string::npos, first) << out;
    EXPECT_NE(std::string::npos, out.find("Unable to load image file", first + 1)) << out;

    WritePicture(folder + "late.png", 9, 9, 9);
    SDL_Surface* surface = MyUtils::GetSurface("late.png");
    ASSERT_NE(nullptr, surface);
    EXPECT_EQ(surface, MyUtils::GetSurface("late.png"));
}

TEST(MyUtilsPixels, ReadAndWriteEveryPixelSize)
{
    struct Case {
        uint8_t size;
        uint8_t bytes[4];
        uint32_t value;
    };
    uint16_t two = 0x0201;
    uint32_t four = 0x04030201;
    uint8_t twoBytes[2], fourBytes[4];
    std::memcpy(twoBytes, &two, 2);
    std::memcpy(fourBytes, &four, 4);
    const Case cases[] = {
        {1, {7, 0, 0, 0}, 7},
        {2, {twoBytes[0], twoBytes[1], 0, 0}, 0x0201},
        {3, {1, 2, 3, 0}, 3u * 65536 + 2 * 256 + 1},
        {4, {fourBytes[0], fourBytes[1], fourBytes[2], fourBytes[3]}, 0x04030201},
    };
    for (const Case& c : cases) {
        // One byte in, so wider pixels are read and written unaligned.
        uint8_t buffer[6] = {0xEE, 0, 0, 0, 0, 0xEE};
        std::memcpy(buffer + 1, c.bytes, c.size);
        EXPECT_EQ(c.value, MyUtils::GetPixel(buffer + 1, c.size)) << int(c.size);

        uint8_t written[6];
        std::memset(written, 0xEE, sizeof(written));
        MyUtils::SetPixel(written + 1, c.size, &c.value);
        EXPECT_EQ(0, std::memcmp(written + 1, c.bytes, c.size)) << int(c.size);
        EXPECT_EQ(0xEE, written[1 + c.size]) << "wrote past the pixel, size " << int(c.size);
    }

    uint8_t untouched[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint32_t value = 0xFFFFFFFF;
    EXPECT_EQ(0u, MyUtils::GetPixel(untouched, 5));
    EXPECT_EQ(0u, MyUtils::GetPixel(untouched, 0));
    MyUtils::SetPixel(untouched, 5, &value);
    EXPECT_EQ(1, untouched[0]);
    EXPECT_EQ(8, untouched[7]);
}

TEST(MyUtilsPixels, GrayscaleKeepsWhiteBlackAndAlpha)
{
    struct Case {
        Uint32 format;
        Uint8 r, g, b, a;
        Uint8 gray;
    };
    const Case cases[] = {
        {SDL_PIXELFORMAT_ARGB8888, 255, 255, 255, 77, 255},
        {SDL_PIXELFORMAT_ARGB8888, 0, 0, 0, 200, 0},
        // Luminance 0.2126, sRGB-encoded: 0.4984 of 255.
        {SDL_PIXELFORMAT_ARGB8888, 255, 0, 0, 255, 127},
        {SDL_PIXELFORMAT_RGB24, 255, 0, 0, 255, 127},
        {SDL_PIXELFORMAT_RGB24, 255, 255, 255, 255, 255},
        {SDL_PIXELFORMAT_RGB565, 0, 0, 0, 255, 0},
    };
    for (const Case& c : cases) {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, c.format);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, c.r, c.g, c.b, c.a));
        MyUtils::SDL_ConvertToGrayscale(surface);
        const uint8_t bpp = surface->format->BytesPerPixel;
        for (int y = 0; y < surface->h; ++y) {
            for (int x = 0; x < surface->w; ++x) {
                uint8_t* pixel = static_cast<uint8_t*>(surface->pixels) + y * surface->pitch + x * bpp;
                Uint8 r, g, b, a;
                SDL_GetRGBA(MyUtils::GetPixel(pixel, bpp), surface->format, &r, &g, &b, &a);
                EXPECT_EQ(c.gray, r) << SDL_GetPixelFormatName(c.format);
                EXPECT_EQ(c.gray, g);
                EXPECT_EQ(c.gray, b);
                if (c.format == SDL_PIXELFORMAT_ARGB8888) {
                    EXPECT_EQ(c.a, a);
                }
            }
        }
        SDL_FreeSurface(surface);
    }
}

// Files decoded at once: each result in the place of its file, null where a
// file is missing or does not decode while the others load; more files than
// workers, so results come from several threads out of order.
TEST_F(MyUtilsImagesTest, BatchGivesEachFileItsOwnPictureInTheOrderAsked)
{
    enum Kind { GOOD, MISSING, GARBAGE, EMPTY, OTHER_EXTENSION };
    std::vector<std::string> paths;
    std::vector<Kind> kinds;
    for (int i = 0; i < 40; ++i) {
        const Kind kind = static_cast<Kind>(i % 5);
        const std::string path = folder + "batch" + std::to_string(i) + ".png";
        const Uint8 red = static_cast<Uint8>(i * 6);
        if (kind == GOOD)
            WritePicture(path, red, 0, 255);
        else if (kind == GARBAGE)
            std::ofstream(path) << "not a picture at all";
        else if (kind == EMPTY)
            std::ofstream{path};
        else if (kind == OTHER_EXTENSION)
            WritePicture(folder + "batch" + std::to_string(i) + ".bmp", red, 0, 255);
        paths.push_back(path);
        kinds.push_back(kind);
    }
    const std::vector<SDL_Surface*> surfaces = MyUtils::LoadSurfaces(paths, SDL_PIXELFORMAT_ARGB8888);
    ASSERT_EQ(paths.size(), surfaces.size());
    for (size_t i = 0; i < surfaces.size(); ++i) {
        if (kinds[i] == MISSING || kinds[i] == GARBAGE || kinds[i] == EMPTY) {
            EXPECT_EQ(nullptr, surfaces[i]) << paths[i];
            continue;
        }
        ASSERT_NE(nullptr, surfaces[i]) << paths[i];
        EXPECT_EQ(SDL_PIXELFORMAT_ARGB8888, surfaces[i]->format->format);
        EXPECT_EQ(static_cast<uint32_t>(0xFF000000u | (i * 6) << 16 | 0xFF), *static_cast<uint32_t*>(surfaces[i]->pixels))
            << paths[i];
        SDL_FreeSurface(surfaces[i]);
    }
}

// A batch's pictures taken out of order, twice, or never: the second take
// and a place past the end give null, and the pictures left are freed with
// the batch. Without a format, a picture keeps the one it decodes to.
TEST_F(MyUtilsImagesTest, BatchPicturesAreTakenOnceInAnyOrder)
{
    std::vector<std::string> paths;
    for (int i = 0; i < 6; ++i) {
        paths.push_back(folder + "take" + std::to_string(i) + ".png");
        WritePicture(paths.back(), static_cast<Uint8>(40 * i), 0, 0);
    }
    SDL_Surface* alone = MyUtils::LoadSurface(paths[0]);
    ASSERT_NE(nullptr, alone);
    MyUtils::SurfaceBatch batch(paths);
    ASSERT_EQ(paths.size(), batch.size());
    SDL_Surface* last = batch.Take(5);
    SDL_Surface* first = batch.Take(0);
    ASSERT_NE(nullptr, last);
    ASSERT_NE(nullptr, first);
    EXPECT_EQ(alone->format->format, first->format->format);
    EXPECT_EQ(200u, (FirstPixelRGB(last) >> 16) & 0xFF);
    EXPECT_EQ(0u, FirstPixelRGB(first));
    EXPECT_EQ(nullptr, batch.Take(5));
    EXPECT_EQ(nullptr, batch.Take(paths.size()));
    for (SDL_Surface* surface : {alone, first, last})
        SDL_FreeSurface(surface);
}

// An RGBA picture of odd width with a different colour and alpha at each
// pixel comes out of a batch in ARGB exactly as SDL converts it, pixel for
// pixel, row by row; the picture freed with the surface.
TEST_F(MyUtilsImagesTest, BatchInArgbHasTheConvertedPixelsOfEachPlace)
{
    const int w = 37, h = 11;
    SDL_Surface* painted = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ABGR8888);
    ASSERT_NE(nullptr, painted);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            *reinterpret_cast<Uint32*>(static_cast<Uint8*>(painted->pixels) + y * painted->pitch + x * 4) =
                SDL_MapRGBA(painted->format, static_cast<Uint8>(x * 7), static_cast<Uint8>(y * 23),
                            static_cast<Uint8>(x * y), static_cast<Uint8>(255 - x - y));
    const std::string path = folder + "places.png";
    ASSERT_EQ(0, IMG_SavePNG(painted, path.c_str()));
    SDL_FreeSurface(painted);

    SDL_Surface* decoded = IMG_Load(path.c_str());
    ASSERT_NE(nullptr, decoded);
    SDL_Surface* expected = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(decoded);
    const std::vector<SDL_Surface*> got = MyUtils::LoadSurfaces({path, path}, SDL_PIXELFORMAT_ARGB8888);
    for (SDL_Surface* surface : got) {
        ASSERT_NE(nullptr, surface);
        ASSERT_EQ(SDL_PIXELFORMAT_ARGB8888, surface->format->format);
        ASSERT_EQ(w, surface->w);
        ASSERT_EQ(h, surface->h);
        for (int y = 0; y < h; ++y)
            ASSERT_EQ(0, std::memcmp(static_cast<Uint8*>(expected->pixels) + y * expected->pitch,
                                     static_cast<Uint8*>(surface->pixels) + y * surface->pitch, w * 4))
                << "row " << y;
        SDL_FreeSurface(surface);
    }
    SDL_FreeSurface(expected);
}

} // namespace
