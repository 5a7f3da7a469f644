// The loader screen drawn by the GUI module on a software renderer, its
// pixels read back: the logo centred (clipped when larger than the screen)
// and the status line following the log.
#include <gtest/gtest.h>

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <unistd.h>

#include <filesystem>
#include <set>
#include <string>

#include "MyUtilsImages.h"
#include "terminal/gui/system/TTerminalLoader.h"
#include "support/GuiTestApplication.h"
#include "support/TempDatabase.h"

namespace {

// With these sizes the bottom quarter, from kH - kH / 4, starts at row 203 (270 - 67), and the
// upper half ends before row 135.
constexpr int kW = 480, kH = 270;

class TerminalLoaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_VIDEO));
        ASSERT_EQ(0, TTF_Init());
        // The process id keeps test processes running side by side out of each other's folder.
        folder = TempDatabase::ScratchDir() + "/loader_" + std::to_string(getpid());
        std::filesystem::create_directories(folder);
        // create_symlink throws when the name already exists, so a link left by an aborted run
        // goes first.
        std::filesystem::remove(folder + "/AppFont.ttf");
        std::filesystem::create_symlink("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", folder + "/AppFont.ttf");
        MyUtils::SetImageDir(folder + "/");
        gui = new TestGuiModule();
        ASSERT_EQ(0, gui->OpenSoftwareWindow(kW, kH));
        app.UseGui(gui);
    }
    void TearDown() override
    {
        // app is a fixture member and outlives this method, so it lets go of the module before the
        // module is deleted.
        app.UseGui(nullptr);
        // The module owns a loader a test left set; it goes with the
        // renderer and fonts still there.
        delete gui->Loader();
        gui->SetLoader(nullptr);
        gui->DestroyWindow();
        delete gui;
        MyUtils::DestroyImages();
        std::filesystem::remove_all(folder);
        TTF_Quit();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Writes an opaque logo with red 200 as Loading.png, replacing the previous one. A failed
    // ASSERT here leaves only this helper, not the calling test.
    void Logo(int w, int h)
    {
        SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 0, 0, 255));
        ASSERT_EQ(0, IMG_SavePNG(s, (folder + "/Loading.png").c_str()));
        SDL_FreeSurface(s);
    }

    // Distinct colours of the window in a band of rows.
    std::set<uint32_t> Colours(int fromY, int toY)
    {
        // Samples every second pixel in both directions; toY is exclusive. A size of 1 means the
        // sampled band is flat.
        std::set<uint32_t> colours;
        for (int y = fromY; y < toY; y += 2)
            for (int x = 0; x < kW; x += 2)
                colours.insert(ReadWindowPixel(gui->GetRenderer(), x, y));
        return colours;
    }

    GuiTestApplication app;
    TestGuiModule* gui = nullptr;
    std::string folder;
};

TEST_F(TerminalLoaderTest, ShowsTheLastLogLineThenItsOwnText)
{
    auto* loader = new TTerminalLoader(gui->GetRenderer(), 0, 0, kW, kH, "Terminal loader");
    gui->SetLoader(loader);
    loader->SetBehavior(TAKE_LAST_LOG);
    app.WriteLog(0, "Load System OK");
    app.Poll();
    gui->draw();
    EXPECT_EQ(loader->DisplayMessage(), "Load System OK");
    // The status line is drawn in the bottom quarter: not one flat colour.
    EXPECT_GT(Colours(kH - kH / 4, kH).size(), 1u);
    // No Loading.png was written in this test, so nothing but the background may show in the upper
    // half.
    EXPECT_EQ(Colours(0, kH / 2).size(), 1u);

    loader->SetDisplayMessage("Done. Starting application...");
    loader->SetBehavior(FIXED);
    // Logged after the switch to FIXED: the poll and draw that follow must not replace the text
    // set above.
    app.WriteLog(0, "a later line");
    app.Poll();
    gui->draw();
    EXPECT_EQ(loader->DisplayMessage(), "Done. Starting application...");
}

TEST_F(TerminalLoaderTest, LogoIsCentredAndClippedWhenLarger)
{
    struct {
        int w, h;
    } logos[] = {{100, 40}, {kW + 120, kH + 80}};
    for (const auto& logo : logos) {
        SCOPED_TRACE(std::to_string(logo.w) + "x" + std::to_string(logo.h));
        // Both passes use the same file name, so images loaded for the previous logo are dropped
        // before the new file is written.
        MyUtils::DestroyImages();
        Logo(logo.w, logo.h);
        auto* loader = new TTerminalLoader(gui->GetRenderer(), 0, 0, kW, kH, "Terminal loader");
        gui->SetLoader(loader);
        gui->draw();
        const uint32_t red = ReadWindowPixel(gui->GetRenderer(), kW / 2, kH / 2);
        EXPECT_EQ(Red(red), 200);
        // The small logo gives left 190 and top 115; the large one, 600 x 350, gives -60 and -40,
        // so it overhangs every edge.
        const int left = (kW - logo.w) / 2, top = (kH - logo.h) / 2;
        if (left > 0) {
            // Column 189 is just outside the small logo, while (190, 115) is its first pixel,
            // which pins the position exactly.
            EXPECT_NE(Red(ReadWindowPixel(gui->GetRenderer(), left - 1, kH / 2)), 200);
            EXPECT_EQ(Red(ReadWindowPixel(gui->GetRenderer(), left, top)), 200);
        } else {
            // Red in two opposite corners shows the large logo reaching past the window on all
            // sides.
            EXPECT_EQ(Red(ReadWindowPixel(gui->GetRenderer(), 0, 0)), 200);
            EXPECT_EQ(Red(ReadWindowPixel(gui->GetRenderer(), kW - 1, kH - 1)), 200);
        }
        // Detached before the delete, so that neither the module nor TearDown meets a deleted
        // loader.
        gui->SetLoader(nullptr);
        delete loader;
    }
}

} // namespace
