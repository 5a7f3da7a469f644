// The system GUI in its least form, through the application's real start-up
// and shutdown: SetGUI and LoadGUI open an OpenGL window on the draw thread
// (SDL's offscreen driver), the draw thread draws frames, and the end of the
// run releases the window and the components before SDL shuts down.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <atomic>
#include <string>

#include "terminal/gui/system/TSystemGUI.h"
#include "support/MinimalApplication.h"
#include "TGuiComponent.h"

using namespace tavik_sdl2;

namespace {

class CountingComponent : public TGuiComponent {
public:
    CountingComponent(std::atomic<int>* draws, std::atomic<int>* deletions)
        : TGuiComponent(nullptr, 0, 0, 10, 10, "counter"), mDraws(draws), mDeletions(deletions)
    {
    }
    ~CountingComponent() override { ++*mDeletions; }
    void draw() override { ++*mDraws; }

private:
    std::atomic<int>* mDraws;
    std::atomic<int>* mDeletions;
};

class StationLikeApplication : public MinimalApplication {
public:
    int DrawOnce() override { return GUI() != nullptr ? GUI()->draw() : 0; }
};

TEST(TSystemGUI, ConstructedWithoutWindow)
{
    TSystemGUI gui;
    EXPECT_EQ(nullptr, gui.GetRenderer());
    EXPECT_EQ(nullptr, gui.getWindow());
    EXPECT_EQ(nullptr, gui.Loader());
}

TEST(TSystemGUI, OpensTheWindowOnTheDrawThreadAndReleasesItAtTheEnd)
{
    ASSERT_EQ(0, SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS));
    StationLikeApplication app;
    app.TargetFPS = 1000u;

    ASSERT_EQ(0, app.SetGUI<TSystemGUI>(nullptr));
    ASSERT_EQ(TApplication::APP_LOADING, app.status());
    ASSERT_EQ(0, app.LoadGUI(nullptr));
    TAppGuiModule* gui = app.GUI();
    ASSERT_NE(nullptr, gui);
    ASSERT_NE(nullptr, gui->GetRenderer());
    SDL_RendererInfo info;
    ASSERT_EQ(0, SDL_GetRendererInfo(gui->GetRenderer(), &info));
    // The renderer chosen by its frames' cost: OpenGL or the software one.
    EXPECT_TRUE(std::string(info.name) == "opengl" || std::string(info.name) == "software") << info.name;
    // Moved onto the chosen display, at its size.
    SDL_Rect display = gui->GetScreenBounds(nullptr);
    int w = 0, h = 0;
    SDL_GetWindowSize(gui->getWindow(), &w, &h);
    EXPECT_EQ(display.w, w);
    EXPECT_EQ(display.h, h);

    std::atomic<int> draws(0), deletions(0);
    app.lockDrawMutex();
    gui->AddComponent(new CountingComponent(&draws, &deletions));
    app.unlockDrawMutex();

    // Ends the run once the draw thread has drawn a few running frames.
    app.onRunOnce = [&]() {
        if (draws >= 3)
            app.terminate(DEFAULT, false);
        return 0;
    };
    app.Run();
    EXPECT_GE(draws.load(), 3);
    EXPECT_EQ(1, deletions.load());
    EXPECT_EQ(nullptr, app.GUI());
    EXPECT_EQ(nullptr, TAppGuiModule::mpGUIRendererStatic);
    EXPECT_EQ(TApplication::APP_QUIT, app.status());
}

} // namespace
