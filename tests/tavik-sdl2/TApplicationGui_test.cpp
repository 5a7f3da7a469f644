// The application with a real GUI module: a hidden window on SDL's offscreen
// video driver, the draw thread loading and drawing it, and the end through
// the draw thread's exit sequence.
#include "support/MinimalApplication.h"
#include "support/ReadFile.h"
#include "support/WaitFor.h"
#include "TAppGuiModule.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>

using tavik_sdl2::TApplication;
using tavik_sdl2::TAppModule;

namespace {

class WindowGui : public tavik_sdl2::TAppGuiModule {
public:
    static std::atomic<SDL_threadID> loadThread;
    static std::atomic<int> logicCalls;

    int Load(void*) override
    {
        loadThread = SDL_ThreadID();
        return CreateWindow("test", 0, 0, 64, 48, SDL_WINDOW_HIDDEN, -1, SDL_RENDERER_TARGETTEXTURE);
    }
    void mainLogic() override
    {
        ++logicCalls;
        TAppGuiModule::mainLogic();
    }
};
std::atomic<SDL_threadID> WindowGui::loadThread{0};
std::atomic<int> WindowGui::logicCalls{0};

class UnloadWitness : public TAppModule {
public:
    static std::atomic<SDL_threadID> unloadThread;
    int Load(void*) override { return 0; }
    int Unload() override
    {
        unloadThread = SDL_ThreadID();
        return 0;
    }
};
std::atomic<SDL_threadID> UnloadWitness::unloadThread{0};

// Ends on a quit event or Escape, as the station does.
class GuiApplication : public MinimalApplication {
public:
    explicit GuiApplication(bool forceNoReboot = true) : MinimalApplication(forceNoReboot) {}

    int Init() override
    {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return -1;
        int loadData = 1;
        if (SetGUI<WindowGui>(nullptr) != 0)
            return -1;
        return LoadGUI(&loadData);
    }
    int DrawOnce() override
    {
        ++frames;
        return GUI()->draw();
    }
    int RunOnce() override
    {
        if (onRunOnce)
            onRunOnce();
        while (ProcessNextEvent() != 0) {
            if (LastEvent.type == SDL_QUIT ||
                (LastEvent.type == SDL_KEYDOWN && LastEvent.key.keysym.sym == SDLK_ESCAPE)) {
                terminate(tavik_sdl2::DEFAULT, false);
                return 1;
            }
        }
        return 0;
    }

    std::atomic<int> frames{0};
};

} // namespace

TEST(TApplicationGui, DrawThreadLoadsDrawsTakesDeferredWorkAndTearsDown)
{
    GuiApplication app;
    ASSERT_EQ(app.Init(), 0) << SDL_GetError();
    EXPECT_EQ(app.status(), TApplication::APP_LOADING_2);
    EXPECT_NE(WindowGui::loadThread.load(), SDL_ThreadID());
    EXPECT_EQ(tavik_sdl2::GUI_LoadData, nullptr);
    (new UnloadWitness())->Init(&app, "Witness", nullptr, -1);

    std::atomic<SDL_threadID> drawCallThread{0};
    std::atomic<SDL_threadID> logicCallThread{0};
    std::atomic<bool> rendererGiven{false};
    SDL_threadID helperId = 0;
    std::thread helper([&] {
        helperId = SDL_ThreadID();
        app.waitForStatus(TApplication::APP_RUNNING);
        app.DeferToDrawRender([&](SDL_Renderer* renderer) {
            rendererGiven = renderer != nullptr && renderer == app.GUI()->GetRenderer();
            drawCallThread = SDL_ThreadID();
        });
        app.DeferSync([&] { logicCallThread = SDL_ThreadID(); });
        while (drawCallThread == 0)
            std::this_thread::yield();
        app.Quit();
    });
    int result = app.Run();
    helper.join();

    EXPECT_EQ(result, 1); // RunOnce's answer; the draw thread ended with 0
    EXPECT_EQ(app.status(), TApplication::APP_QUIT);
    EXPECT_GT(app.frames.load(), 0);
    EXPECT_GT(WindowGui::logicCalls.load(), 0);
    EXPECT_TRUE(rendererGiven);
    EXPECT_EQ(drawCallThread.load(), WindowGui::loadThread.load()); // the draw thread
    EXPECT_EQ(logicCallThread.load(), SDL_ThreadID());
    EXPECT_NE(drawCallThread.load(), helperId);
    // The exit sequence tore the application down on the draw thread, the
    // GUI module included.
    EXPECT_EQ(UnloadWitness::unloadThread.load(), WindowGui::loadThread.load());
    EXPECT_EQ(app.GUI(), nullptr);
    EXPECT_EQ(app.GetModuleByName("GUI1"), nullptr);
}

namespace {

// The GUI's second part is built on the draw thread while the logic loop
// already turns; the build here lasts several of its turns.
class SlowGuiBuild : public GuiApplication {
public:
    bool SetupGraphics() override
    {
        const int logicBefore = WindowGui::logicCalls;
        building = true;
        {
            std::unique_lock<std::mutex> lock(mTurnMutex);
            const int until = mTurns + 5;
            turnsWhileBuilding = -mTurns;
            // Bounded only so that a broken loop fails instead of hanging.
            mTurned.wait_for(lock, std::chrono::seconds(10), [&] { return mTurns >= until; });
            turnsWhileBuilding += mTurns;
        }
        building = false;
        guiLogicWhileBuilding = WindowGui::logicCalls - logicBefore;
        return true;
    }

    std::atomic<bool> building{false};
    std::atomic<int> turnsWhileBuilding{0};
    std::atomic<int> guiLogicWhileBuilding{0};

protected:
    void Sleep(uint32_t ms, bool untilWoken) override
    {
        {
            std::lock_guard<std::mutex> lock(mTurnMutex);
            ++mTurns;
        }
        mTurned.notify_all();
        GuiApplication::Sleep(ms, untilWoken);
    }

private:
    std::mutex mTurnMutex;
    std::condition_variable mTurned;
    int mTurns = 0;
};

} // namespace

// The logic loop turns on while the draw thread builds the GUI, but its
// logic step and the GUI's logic wait for the GUI: they would read what the
// draw thread is still creating.
TEST(TApplicationGui, LogicStepAndGuiLogicWaitForTheGuiBuild)
{
    SlowGuiBuild app;
    ASSERT_EQ(app.Init(), 0) << SDL_GetError();
    app.SetLogicInterval(0); // a logic step on every turn that gets to run one
    std::atomic<int> stepsWhileBuilding{0};
    std::atomic<int> stepsAfter{0};
    app.onRunOnce = [&] {
        if (app.building)
            ++stepsWhileBuilding;
        else if (app.status() == TApplication::APP_RUNNING && ++stepsAfter == 3)
            app.Quit();
        return 0;
    };
    app.Run();
    EXPECT_GE(app.turnsWhileBuilding.load(), 5);
    EXPECT_EQ(stepsWhileBuilding.load(), 0);
    EXPECT_EQ(app.guiLogicWhileBuilding.load(), 0);
    EXPECT_GE(stepsAfter.load(), 3);
    EXPECT_EQ(app.status(), TApplication::APP_QUIT);
}

namespace {

// A module still closing when the draw thread tears down, with a tear-down
// as long as a station's, so the logic loop's next turn is due when it ends.
class SlowUnload : public TAppModule {
public:
    static std::atomic<bool> unloaded;
    int Load(void*) override { return 0; }
    bool ReadyToExit() const override { return false; }
    int Unload() override
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        unloaded = true;
        return 0;
    }
};
std::atomic<bool> SlowUnload::unloaded{false};

} // namespace

// A terminating signal ends gracefully: the draw thread tears the
// application down while the logic loop still runs, and the loop must not
// call the application's logic once its modules are gone.
TEST(TApplicationGui, GracefulEndCallsNoLogicAfterTheTearDown)
{
    GuiApplication app;
    ASSERT_EQ(app.Init(), 0) << SDL_GetError();
    (new SlowUnload())->Init(&app, "Slow", nullptr, -1);
    std::atomic<int> callsAfterTearDown{0};
    std::atomic<int> calls{0};
    app.onRunOnce = [&] {
        if (SlowUnload::unloaded)
            ++callsAfterTearDown;
        if (++calls == 3)
            app.terminate(tavik_sdl2::DEFAULT, true);
        return 0;
    };
    app.Run();
    EXPECT_GE(calls.load(), 3);
    EXPECT_TRUE(SlowUnload::unloaded);
    EXPECT_EQ(callsAfterTearDown.load(), 0);
    EXPECT_EQ(app.status(), TApplication::APP_QUIT);
}

TEST(TApplicationGui, EscapeWithRebootOnRunsTheRestartCommandTwice)
{
    const char* folder = std::getenv("STATION_TEST_TMP");
    const std::string output = std::string(folder ? folder : "/tmp") + "/gui_escape_restart_" + std::to_string(getpid());
    std::remove(output.c_str());
    {
        unsetenv("DISABLE_REBOOT_ON_EXIT");
        GuiApplication app(false);
        setenv("DISABLE_REBOOT_ON_EXIT", "1", 1);
        ASSERT_TRUE(app.mRebootOnExit);
        app.mExitCommandDelayMs = 0;
        app.SetClientID("TEST_1");
        app.SetParam("SHELL_CMD_RESTART", "echo restart >> '" + output + "'", PARAM_CACHE);
        ASSERT_EQ(app.Init(), 0) << SDL_GetError();
        app.onRunOnce = [&app] {
            static bool posted = false;
            if (!posted) {
                posted = true;
                app.PostSDLKeyboardEvent(true, SDLK_ESCAPE, KMOD_NONE);
            }
            return 0;
        };
        EXPECT_EQ(app.Run(), 1);
        EXPECT_EQ(app.TerminationType.load(), tavik_sdl2::RESTART);
    }
    std::string text;
    for (int spin = 0; spin < 2000 && text.size() < 16; ++spin) {
        text = ReadFile(output);
        if (text.size() < 16)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(text, "restart\nrestart\n");
    std::remove(output.c_str());
}

// A setup save gives the draw mutex up while it writes and takes it back
// with the main mutex still held. An end that starts meanwhile must take
// the two in the logic thread's order, or each thread waits for the other.
TEST(TApplicationGui, AnEndDuringASaveThatGaveUpTheDrawMutexDoesNotDeadlock)
{
    GuiApplication app;
    ASSERT_EQ(app.Init(), 0) << SDL_GetError();
    std::atomic<int> calls{0};
    std::atomic<bool> relocked{false};
    app.onRunOnce = [&] {
        if (++calls != 3)
            return 0;
        app.terminate(tavik_sdl2::DEFAULT, true);
        app.unlockDrawMutex();
        // The draw thread now leaves its loop for the exit sequence; in the
        // wrong order it takes the draw mutex first and then waits here.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(1);
        while (std::chrono::steady_clock::now() < until) {
            if (!app.tryLockDrawMutex(0))
                break;
            app.unlockDrawMutex();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        relocked = app.tryLockDrawMutex(static_cast<unsigned>(30000 * TestTimeFactor()));
        if (!relocked) {
            ADD_FAILURE() << "the draw thread holds the draw mutex and waits for the main one";
            std::fflush(nullptr);
            std::_Exit(1);
        }
        return 0;
    };
    app.Run();
    EXPECT_TRUE(relocked);
    EXPECT_EQ(app.status(), TApplication::APP_QUIT);
}

namespace {

// A module whose state the GUI reads while it draws, as the station's
// panels read their clients'.
class DrawnModule : public TAppModule {
public:
    static std::atomic<bool> closed;
    int Load(void*) override { return 0; }
    int Close() override
    {
        open = false;
        closed = true;
        return 0;
    }
    bool open = true; // plain: guarded by the draw mutex like any module state
};
std::atomic<bool> DrawnModule::closed{false};

// Its first running frame starts a graceful end and stays open until the
// module closes or the logic loop has turned three times in the end.
class EndInFrameGui : public WindowGui {
public:
    static DrawnModule* module;
    static std::atomic<int> endTurns;
    static std::atomic<bool> closedInFrame;
    static std::atomic<bool> held;

    bool FrameChanged() override
    {
        if (!held.exchange(true)) {
            tavik_sdl2::pApp->terminate(tavik_sdl2::DEFAULT, true);
            EXPECT_TRUE(WaitFor([] { return DrawnModule::closed || endTurns >= 3; }));
            closedInFrame = DrawnModule::closed.load();
        }
        if (module != nullptr && !module->open)
            closedInFrame = true;
        return WindowGui::FrameChanged();
    }
};
DrawnModule* EndInFrameGui::module = nullptr;
std::atomic<int> EndInFrameGui::endTurns{0};
std::atomic<bool> EndInFrameGui::closedInFrame{false};
std::atomic<bool> EndInFrameGui::held{false};

class EndInFrameApplication : public GuiApplication {
public:
    int Init() override
    {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0)
            return -1;
        int loadData = 1;
        if (SetGUI<EndInFrameGui>(nullptr) != 0)
            return -1;
        return LoadGUI(&loadData);
    }
};

} // namespace

// The end can begin while a frame is drawn. The logic loop closes the
// modules in the end's turns: not before that frame is done, since the
// frame reads them.
TEST(TApplicationGui, ModulesCloseOnlyOnceTheFrameDrawnAtTheEndIsDone)
{
    EndInFrameApplication app;
    ASSERT_EQ(app.Init(), 0) << SDL_GetError();
    auto* module = new DrawnModule();
    module->Init(&app, "Drawn", nullptr, -1);
    EndInFrameGui::module = module;
    app.AddTimedTask(new tavik_sdl2::TtthLambda(
                         [&app] {
                             if (app.status() == TApplication::APP_SHUTTING_DOWN)
                                 ++EndInFrameGui::endTurns;
                         },
                         0, tavik_sdl2::TTimedTaskHandler::ENDLESS, "end turns"),
                     tavik_sdl2::TASK_THREAD_SAFE);
    app.Run();
    EndInFrameGui::module = nullptr;
    EXPECT_TRUE(EndInFrameGui::held);
    EXPECT_FALSE(EndInFrameGui::closedInFrame);
    EXPECT_EQ(app.status(), TApplication::APP_QUIT);
}
