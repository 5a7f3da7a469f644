#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "MyUtilsImages.h"
#include "guisan.hpp"
#include "support/ToolkitCanvas.h"

namespace {

class GcnImages : public ::testing::Test {
protected:
    void SetUp() override
    {
        // One folder per test and process: tests run in parallel.
        folder = std::filesystem::path(std::getenv("STATION_TEST_TMP")) /
                 ("gcn-images-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
                  std::to_string(getpid()));
        std::filesystem::create_directories(folder);
        previousDir = MyUtils::ImageDir();
        MyUtils::SetImageDir(folder.string() + "/");
        SavePicture("red.png", 255, 0, 0);
        SavePicture("green.png", 0, 255, 0);
        imageLoader.setRenderer(canvas.renderer);
        gcn::Image::setImageLoader(&imageLoader);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
        gcn::Image::DestroyImages();
        gcn::Image::setImageLoader(nullptr);
        MyUtils::SetImageDir(previousDir);
    }
    void SavePicture(const std::string& name, Uint8 r, Uint8 g, Uint8 b)
    {
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 6, 4, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, 255));
        IMG_SavePNG(surface, (folder / name).c_str());
        SDL_FreeSurface(surface);
    }

    std::filesystem::path folder;
    std::string previousDir;
    ToolkitCanvas canvas{20, 20};
    gcn::SDLTextureLoader imageLoader;
};

} // namespace

TEST_F(GcnImages, OneImagePerNameSharedAndCounted)
{
    gcn::Image* first = gcn::Image::GetImage("red.png");
    ASSERT_NE(nullptr, first);
    gcn::Image* second = gcn::Image::GetImage("red.png", true, gcn::BLEND_NONE);
    EXPECT_EQ(first, second);
    EXPECT_EQ(2, first->ReferenceCount);
    // The first request's blend mode stays.
    EXPECT_EQ(gcn::BLEND_BLEND, first->getBlendMode());
    EXPECT_EQ(6, first->getWidth());
    EXPECT_EQ(4, first->getHeight());
    EXPECT_EQ(gcn::Color(255, 255, 255, 255), first->getPixel(1, 1));

    gcn::Image::decRef(first);
    EXPECT_EQ(1u, gcn::Image::loader.Size());
    gcn::Image::decRef(second); // the last one: deleted and forgotten
    EXPECT_EQ(0u, gcn::Image::loader.Size());
    gcn::Image* again = gcn::Image::GetImage("red.png");
    ASSERT_NE(nullptr, again);
    EXPECT_EQ(1, again->ReferenceCount);

    // Drawn through the graphics like any image.
    canvas.graphics._beginDraw();
    canvas.graphics.drawImage(again, 2, 3);
    canvas.graphics._endDraw();
    EXPECT_EQ(0xFF0000u, canvas.Pixel(2, 3));
    EXPECT_EQ(0xFF0000u, canvas.Pixel(7, 6));
    EXPECT_EQ(24, canvas.Count(0xFF0000));
    gcn::Image::decRef(again);
}

TEST_F(GcnImages, DestroyImagesDropsOnlyTheCachesShare)
{
    gcn::Image* held = gcn::Image::GetImage("green.png");
    gcn::Image::incRef(held); // a widget's hold
    gcn::Image* unheld = gcn::Image::GetImage("red.png");
    ASSERT_NE(nullptr, unheld);
    gcn::Image::decRef(unheld); // count back to 0: gone
    EXPECT_EQ(1u, gcn::Image::loader.Size());
    gcn::Image::DestroyImages();
    EXPECT_EQ(1, held->ReferenceCount);
    EXPECT_EQ(1u, gcn::Image::loader.Size());
    gcn::Image::decRef(held);
    EXPECT_EQ(0u, gcn::Image::loader.Size());
    EXPECT_EQ(-1, gcn::Image::incRef(nullptr));
    EXPECT_EQ(-1, gcn::Image::decRef(nullptr));
}

TEST_F(GcnImages, MissingPicturesAndLoadersGiveNull)
{
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, gcn::Image::GetImage("missing.png"));
    EXPECT_EQ(nullptr, gcn::Image::GetImage("missing.png"));
    const std::string out = testing::internal::GetCapturedStdout();
    size_t reports = 0;
    for (size_t at = out.find("IMAGE LOAD ERROR!"); at != std::string::npos;
         at = out.find("IMAGE LOAD ERROR!", at + 1))
        ++reports;
    EXPECT_EQ(2u, reports);
    EXPECT_NE(std::string::npos, out.find("missing.png"));

    gcn::Image::setImageLoader(nullptr);
    EXPECT_THROW(gcn::Image::load((folder / "red.png").string()), gcn::Exception);
    testing::internal::CaptureStdout();
    EXPECT_EQ(nullptr, gcn::Image::GetImage("red.png"));
    testing::internal::GetCapturedStdout();
    gcn::Image::setImageLoader(&imageLoader);

    // An uncached image dies with its one decRef.
    gcn::Image* own = gcn::Image::load((folder / "red.png").string());
    EXPECT_EQ(0, own->ReferenceCount);
    gcn::Image::decRef(own);
}

TEST_F(GcnImages, BlendModesMapBothWays)
{
    std::unique_ptr<gcn::Image> image(gcn::Image::load((folder / "red.png").string(), true, gcn::BLEND_ADD));
    EXPECT_EQ(gcn::BLEND_ADD, image->getBlendMode());
    image->setBlendMode(5); // ignored
    EXPECT_EQ(gcn::BLEND_ADD, image->getBlendMode());
    SDL_SetTextureBlendMode(static_cast<gcn::SDLTexture*>(image.get())->getSurface(), SDL_BLENDMODE_MOD);
    EXPECT_EQ(gcn::BLEND_MOD, image->getBlendMode());
    gcn::SDLTexture empty(nullptr, false);
    EXPECT_THROW(empty.getWidth(), gcn::Exception);
    EXPECT_THROW(empty.getHeight(), gcn::Exception);
    EXPECT_THROW(empty.getPixel(0, 0), gcn::Exception);
    EXPECT_THROW(empty.putPixel(0, 0, gcn::Color()), gcn::Exception);
}
