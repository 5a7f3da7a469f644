/*
 * Takes the application object through its life: construction from environment variables, a state
 * that only moves forward, the main loop, the graceful end, and destruction before any run. Small
 * subclasses of the application and its modules record the calls they receive, and the tests
 * compare those records with the expected order. Run() is called on the test's own thread, which
 * thereby becomes the logic thread, while other threads raise actions, move the state or draw.
 * Settings come from the environment at construction and the application registers itself in the
 * global pApp, so each test sets its variables first and keeps one application alive at a time.
 */
#include "support/MinimalApplication.h"
#include "TAppGuiModule.h"
#include "TActionAdapters.h"
#include "TTaskAdapters.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using tavik_sdl2::TApplication;
using tavik_sdl2::TAppModule;

namespace {

// Keeps the states reported by the hook in order. A request that was ignored leaves no entry,
// which status() alone could not show.
class StateRecordingApplication : public MinimalApplication {
public:
    std::vector<ApplicationState> changes;
    void OnAppStateChanged(ApplicationState s) override { changes.push_back(s); }
};

// Sets environment variables for one scope and restores them afterwards.
class ScopedEnv {
public:
    // A null value removes the variable for the scope, so a test can see the defaults even if the
    // caller's environment sets it.
    ScopedEnv(const char* name, const char* value) : mName(name)
    {
        const char* old = std::getenv(name);
        // Absent and empty are kept apart: a variable that did not exist is removed again at the
        // end instead of being left as an empty string.
        mHadOld = old != nullptr;
        // The text is copied because the pointer from getenv may no longer be valid once setenv or
        // unsetenv changes the variable.
        if (mHadOld)
            mOld = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv()
    {
        if (mHadOld)
            setenv(mName.c_str(), mOld.c_str(), 1);
        else
            unsetenv(mName.c_str());
    }

private:
    std::string mName;
    std::string mOld;
    bool mHadOld = false;
};

// A module that reports the graceful end and can hold it up.
class ClosingModule : public TAppModule {
public:
    // The journal is borrowed, and the modules of one test share it so that their calls fall into
    // one common order. notReadyTurns is how often ReadyToExit refuses before it agrees.
    ClosingModule(std::vector<std::string>* journal, int notReadyTurns)
        : mJournal(journal), mNotReadyTurns(notReadyTurns)
    {
    }
    int Load(void*) override { return 0; }
    void RequestClose() override { mJournal->push_back("request " + Name()); }
    // With 2 turns the calls go 2 to 1 (refuse), 1 to 0 (refuse), then the count is 0 and the
    // answer stays true. The test for 0 comes first, so the count never drops below 0.
    bool ReadyToExit() const override { return mNotReadyTurns == 0 || --mNotReadyTurns < 0; }
    int Close() override
    {
        mJournal->push_back("close " + Name());
        return 0;
    }
    int Unload() override
    {
        mJournal->push_back("unload " + Name());
        return 0;
    }

private:
    std::vector<std::string>* mJournal;
    // Mutable because the const ReadyToExit counts it down.
    mutable int mNotReadyTurns;
};

} // namespace

// The four variables are removed first, since a value from the caller's environment would replace
// the defaults checked here. The inner block ends the application's life, so that the last line
// can check that pApp was cleared.
TEST(TApplication, ConstructionSetsDefaultsAndTheGlobal)
{
    ScopedEnv fps("FPS", nullptr);
    ScopedEnv cpu("CPU_FPS", nullptr);
    ScopedEnv vsync("VSYNC", nullptr);
    ScopedEnv log("LOG_FILENAME", nullptr);
    {
        MinimalApplication app;
        EXPECT_EQ(tavik_sdl2::pApp, &app);
        EXPECT_EQ(app.status(), TApplication::APP_INITIALIZING);
        EXPECT_EQ(app.TargetFPS.getCopy(), 60u);
        EXPECT_EQ(app.TargetFrequency.getCopy(), 1000u);
        EXPECT_FALSE(app.VSync.getCopy());
        EXPECT_EQ(app.LogFile(), "tmpLog.txt");
        EXPECT_EQ(app.LogicInterval(), 10u);
        EXPECT_EQ(app.ClientID(), "");
        EXPECT_EQ(app.GUI(), nullptr);
        EXPECT_TRUE(app.IsInMainThread());
        EXPECT_FALSE(app.IsInDrawThread());
    }
    EXPECT_EQ(tavik_sdl2::pApp, nullptr);
}

TEST(TApplication, EnvironmentSettingsAreRead)
{
    struct Case {
        const char* noReboot;
        bool rebootOnExit;
    };
    // Unset, empty and "0" leave the reboot on. "00" turns it off like "yes" does, so the text is
    // not read as a number.
    const Case cases[] = {{nullptr, true}, {"", true}, {"0", true}, {"1", false}, {"yes", false}, {"00", false}};
    for (const Case& c : cases) {
        ScopedEnv env("DISABLE_REBOOT_ON_EXIT", c.noReboot);
        MinimalApplication app(false);
        EXPECT_EQ(app.mRebootOnExit, c.rebootOnExit) << (c.noReboot ? c.noReboot : "(unset)");
    }

    ScopedEnv fps("FPS", "30");
    ScopedEnv cpu("CPU_FPS", "500");
    ScopedEnv vsync("VSYNC", "1");
    // The blanks and the tab around the name must be gone from LogFile().
    ScopedEnv log("LOG_FILENAME", "  station.log \t");
    MinimalApplication app;
    EXPECT_EQ(app.TargetFPS.getCopy(), 30u);
    EXPECT_EQ(app.TargetFrequency.getCopy(), 500u);
    EXPECT_TRUE(app.VSync.getCopy());
    EXPECT_EQ(app.LogFile(), "station.log");
}

// Zero, a negative number and a word each leave the frequency at 1000. VSYNC behaves alike: "true"
// leaves it off, while "1" turns it on in the test above.
TEST(TApplication, UnusableRatesKeepTheirDefaults)
{
    for (const char* text : {"0", "-5", "fast"}) {
        ScopedEnv cpu("CPU_FPS", text);
        ScopedEnv vsync("VSYNC", "true");
        MinimalApplication app;
        EXPECT_EQ(app.TargetFrequency.getCopy(), 1000u) << text;
        EXPECT_FALSE(app.VSync.getCopy());
    }
}

TEST(TApplication, StateOnlyMovesForwardAndQuitIsFinal)
{
    StateRecordingApplication app;
    app.setStatus(TApplication::APP_STARTUP);
    app.setStatus(TApplication::APP_LOADING);   // backwards: ignored
    app.setStatus(TApplication::APP_STARTUP);   // same: ignored
    // One step on from APP_STARTUP. After APP_QUIT the same call has no effect.
    app.advanceStatus();
    EXPECT_EQ(app.status(), TApplication::APP_STARTUP_GRAPHICS);
    app.setStatus(TApplication::APP_QUIT);
    app.setStatus(TApplication::APP_RUNNING);
    app.advanceStatus();
    EXPECT_EQ(app.status(), TApplication::APP_QUIT);
    // Seven requests were made, but only the three that moved the state forward reached the hook.
    EXPECT_EQ(app.changes, (std::vector<TApplication::ApplicationState>{
                               TApplication::APP_STARTUP, TApplication::APP_STARTUP_GRAPHICS, TApplication::APP_QUIT}));
}

TEST(TApplication, TerminateRecordsTypeEvenWhenStateCannotMove)
{
    MinimalApplication app;
    app.terminate(tavik_sdl2::RESTART, false);
    EXPECT_EQ(app.status(), TApplication::APP_TERMINATE);
    EXPECT_TRUE(app.shuttingDown());
    app.advanceStatus(); // APP_TERMINATE does not advance
    EXPECT_EQ(app.status(), TApplication::APP_TERMINATE);
    // The state is already APP_TERMINATE and stays there, yet the type changes from RESTART to
    // SHUTDOWN: the later request decides how the program ends.
    app.terminate(tavik_sdl2::SHUTDOWN, true);
    EXPECT_EQ(app.status(), TApplication::APP_TERMINATE);
    EXPECT_EQ(app.TerminationType.load(), tavik_sdl2::SHUTDOWN);
    // Waiting in APP_TERMINATE returns at once, whatever is asked for.
    app.waitForStatus(TApplication::APP_QUIT);
}

// Either thread may come first. If the mover has run, the wait returns at once; if not, the jump
// to APP_RUNNING must wake it. The wait therefore means "this state or a later one", and a
// comparison for equality would hang here.
TEST(TApplication, WaitForStatusWakesWhenAnotherThreadMovesThere)
{
    MinimalApplication app;
    std::thread mover([&app] { app.setStatus(TApplication::APP_RUNNING); });
    app.waitForStatus(TApplication::APP_STARTUP); // skipped over: still woken
    mover.join();
    EXPECT_EQ(app.status(), TApplication::APP_RUNNING);
}

// Names match in full and in case, so "korva" and "NARO3" are unknown. An unknown name also
// overwrites the global, so the flavour of the case before does not linger.
TEST(TApplication, TerminalFlavourNamesAreExact)
{
    struct Case {
        const char* name;
        tavik_sdl2::TFlavour flavour;
    };
    const Case cases[] = {{"TRIVEXA", tavik_sdl2::TRIVEXA_FLAVOUR}, {"NARO", tavik_sdl2::NARO_FLAVOUR},
                          {"NARO2", tavik_sdl2::NARO2_FLAVOUR},     {"PERUX", tavik_sdl2::PERUX_FLAVOUR},
                          {"FYO", tavik_sdl2::FYO_FLAVOUR},         {"ZELK", tavik_sdl2::ZELK_FLAVOUR},
                          {"KORVA", tavik_sdl2::KORVA_FLAVOUR},     {"UDN", tavik_sdl2::UDN_FLAVOUR},
                          {"MORVELT", tavik_sdl2::MORVELT_FLAVOUR}, {"korva", tavik_sdl2::UNKNOWN_FLAVOUR},
                          {"NARO3", tavik_sdl2::UNKNOWN_FLAVOUR},   {"", tavik_sdl2::UNKNOWN_FLAVOUR}};
    for (const Case& c : cases) {
        EXPECT_EQ(TApplication::SetTerminalFlavour(c.name), c.flavour) << c.name;
        EXPECT_EQ(tavik_sdl2::TerminalFlavour, c.flavour);
    }
}

// The value is stored while the id is ST_1 and must still be found after the change to ST_2.
TEST(TApplication, ClientIdMovesCachedParameters)
{
    MinimalApplication app;
    app.SetClientID("ST_1");
    app.SetParam("CacheOnly", "abc", PARAM_CACHE);
    app.SetClientID("ST_2");
    EXPECT_EQ(app.ClientID(), "ST_2");
    EXPECT_EQ(app.GetParam("CacheOnly", PARAM_CACHE)->AsString(), "abc");
}

// A step that returns 0 lets the loop go on. The fifth call asks for the end and returns 3, which
// becomes the result of Run(), and no sixth call may follow.
TEST(TApplication, RunWithoutGuiCallsRunOnceAtItsIntervalUntilItAsksToStop)
{
    MinimalApplication app;
    // Replaces the default interval of 10, so the steps follow each other without a pause.
    app.SetLogicInterval(0);
    int calls = 0;
    bool started = false;
    app.onStartup = [&] { started = true; };
    app.onRunOnce = [&] {
        EXPECT_EQ(app.status(), TApplication::APP_RUNNING);
        if (++calls == 5) {
            app.terminate(tavik_sdl2::DEFAULT, false);
            return 3;
        }
        return 0;
    };
    EXPECT_EQ(app.Run(), 3);
    EXPECT_TRUE(started);
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(app.status(), TApplication::APP_QUIT);
}

// The first step throws a std::exception, whose text is printed; the second throws an int, which
// can only be reported as unknown. The third call proves that the loop survived both. It returns
// 0, so the state set by terminate is enough to end Run().
TEST(TApplication, ExceptionsInTheLogicStepArePrintedAndTheLoopGoesOn)
{
    MinimalApplication app;
    app.SetLogicInterval(0);
    int calls = 0;
    app.onRunOnce = [&]() -> int {
        ++calls;
        if (calls == 1)
            throw std::runtime_error("broken step");
        if (calls == 2)
            throw 7;
        app.terminate(tavik_sdl2::DEFAULT, false);
        return 0;
    };
    testing::internal::CaptureStdout();
    EXPECT_EQ(app.Run(), 0);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("Std exception: broken step\n"), std::string::npos);
    EXPECT_NE(out.find("Unknown exception\n"), std::string::npos);
    EXPECT_EQ(calls, 3);
}

TEST(TApplication, LoopRunsActionsAndTasksOfBothKindsOnTheLogicThread)
{
    MinimalApplication app;
    std::vector<std::string> seen;
    // Run() is called from this thread below, so this is the id that handlers and tasks must see.
    // It also lets them fill the plain vector without a lock.
    SDL_threadID logic = SDL_ThreadID();
    auto note = [&](const std::string& what) {
        EXPECT_EQ(SDL_ThreadID(), logic);
        seen.push_back(what);
    };
    app.AddActionListener("TestNormal",
                          new tavik_sdl2::TahLambda([&](std::string, void*) { note("normal action"); },
                                                    tavik_sdl2::TActionHandler::ahtExecuteOnce),
                          tavik_sdl2::ACTION_NORMAL);
    app.AddActionListener("TestSafe",
                          new tavik_sdl2::TahLambda([&](std::string, void*) { note("safe action"); },
                                                    tavik_sdl2::TActionHandler::ahtExecuteOnce),
                          tavik_sdl2::ACTION_THREAD_SAFE);
    app.AddTimedTask(new tavik_sdl2::TtthLambda([&] { note("normal task"); }, 0,
                                                tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE, "normal"),
                     tavik_sdl2::TASK_NORMAL);
    app.AddTimedTask(new tavik_sdl2::TtthLambda([&] { note("safe task"); }, 0,
                                                tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE, "safe"),
                     tavik_sdl2::TASK_THREAD_SAFE);
    std::thread raiser([&] {
        app.GenerateAction("TestNormal", nullptr, tavik_sdl2::ACTION_ANY);
        app.GenerateAction("TestSafe", nullptr, tavik_sdl2::ACTION_ANY);
    });
    // Both actions are queued before the loop starts, raised by a thread that must not run the
    // handlers itself.
    raiser.join();
    app.onRunOnce = [&] {
        // Ends the loop once all four have run. Each is registered to run once, so a repeated one
        // would show up as an extra or wrong entry.
        if (seen.size() == 4)
            app.terminate(tavik_sdl2::DEFAULT, false);
        return 0;
    };
    app.Run();
    // The order among the four kinds is not part of the check.
    std::sort(seen.begin(), seen.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"normal action", "normal task", "safe action", "safe task"}));
}

TEST(TApplication, GracefulEndClosesModulesLastRegisteredFirst)
{
    struct RefusingApp : MinimalApplication {
        int refusals = 2;
        // Refuses while the count is 2 and 1, and agrees from the third call on.
        bool CanExit() override { return refusals-- <= 0; }
    };
    RefusingApp app;
    // Declared after the application and so destroyed before it: the modules may write here during
    // Run(), but not from their destructors.
    std::vector<std::string> journal;
    auto* first = new ClosingModule(&journal, 0);
    auto* slow = new ClosingModule(&journal, 2);
    auto* last = new ClosingModule(&journal, 0);
    // The order of the Init calls is the order of registration, which the end walks backwards.
    ASSERT_EQ(first->Init(&app, "First", nullptr, -1), 0);
    ASSERT_EQ(slow->Init(&app, "Slow", nullptr, -1), 0);
    ASSERT_EQ(last->Init(&app, "Last", nullptr, -1), 0);
    // The end is asked for before the first logic step, so the journal holds nothing but the
    // closing calls.
    app.onStartup = [&] { app.terminate(tavik_sdl2::SHUTDOWN, true); };

    EXPECT_EQ(app.Run(), 0);
    EXPECT_EQ(app.TerminationType.load(), tavik_sdl2::SHUTDOWN);

    // Every module is asked once, last registered first; the walk closes the
    // ready ones and stops at the first that is not ready; unloading follows.
    std::vector<std::string> expected = {"request Last", "request Slow", "request First",
                                         "close Last",   "close Last",   "close Last",
                                         "close Slow",   "close First"};
    // CanExit refused twice: two more full walks.
    for (int i = 0; i < 2; ++i)
        expected.insert(expected.end(), {"close Last", "close Slow", "close First"});
    expected.insert(expected.end(), {"unload Last", "unload Slow", "unload First"});
    EXPECT_EQ(journal, expected);
}

TEST(TApplication, PollCombinesLogAndParameterResults)
{
    MinimalApplication app;
    EXPECT_EQ(app.Poll(), 0);
    // Takes away only the log part. The combined result must then be the log's -1 and not the
    // parameters' 0.
    app.TLogManager::Destroy();
    EXPECT_EQ(app.Poll(), -1); // log refuses; parameters answer 0
}

TEST(TApplication, BinaryPathAndCommandOutput)
{
    char path[PATH_MAX];
    ASSERT_NE(realpath("/proc/self/exe", path), nullptr);
    EXPECT_EQ(TApplication::GetBinaryPath(), std::string(path));
    EXPECT_EQ(tavik_sdl2::SystemCmdResult("printf 'a\\nb'"), "a\nb");
    // Output well beyond one line must come back whole. The zero bytes are turned into x so that
    // the result is plain text.
    std::string longOutput = tavik_sdl2::SystemCmdResult("head -c 1000 /dev/zero | tr '\\0' x");
    EXPECT_EQ(longOutput, std::string(1000, 'x'));
}

namespace {

// A GUI module that loads without a window: enough for the draw thread to
// start drawing frames.
class WindowlessGui : public tavik_sdl2::TAppGuiModule {
public:
    int Load(void*) override { return 0; }
};

// Counts its own destruction in a counter that belongs to the test and must outlive the
// application that frees the module.
class CountedModule : public tavik_sdl2::TAppModule {
public:
    explicit CountedModule(std::atomic<int>& freed) : mFreed(freed) {}
    ~CountedModule() override { ++mFreed; }
    int Load(void*) override { return 0; }

private:
    std::atomic<int>& mFreed;
};

// An application ended before its run: it stops the draw thread first, as
// every concrete application does.
class EndedEarlyApplication : public MinimalApplication {
public:
    // The draw thread calls the virtual DrawOnce, so it has to stop while this class's part of the
    // object still exists. The flag is set only afterwards: a draw that sees it ran after
    // StopDrawThread had returned.
    ~EndedEarlyApplication() override
    {
        StopDrawThread();
        stopped = true;
    }
    int DrawOnce() override
    {
        if (stopped)
            ++lateDraws;
        ++draws;
        return 0;
    }
    void DrawWithGui()
    {
        auto* gui = new WindowlessGui();
        pAppGUI = gui;
        gui->Init(this, "GUI1", nullptr, -1);
        // The state moves last, when the GUI module is already set and initialised for the draw
        // thread.
        setStatus(APP_LOADING_GRAPHICS);
    }

    std::atomic<int> draws{0};
    // Static, because it is read after the applications are deleted.
    static std::atomic<int> lateDraws;
    std::atomic<bool> stopped{false};
};
std::atomic<int> EndedEarlyApplication::lateDraws{0};

} // namespace

// Twenty rounds vary the moment at which the deletion meets the draw thread. No module is unloaded
// by a run here, so the 20 counted destructions come from deleting the applications.
TEST(TApplicationEarlyEnd, DrawThreadEndsBeforeTheDerivedPartAndLeftModulesAreFreed)
{
    std::atomic<int> freed{0};
    for (int round = 0; round < 20; ++round) {
        auto* app = new EndedEarlyApplication();
        (new CountedModule(freed))->Init(app, "Left", nullptr, -1);
        app->DrawWithGui();
        // Waits up to about two seconds for the first frame, since deleting the application before
        // the thread draws would test nothing.
        for (int spin = 0; spin < 2000 && app->draws == 0; ++spin)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ASSERT_GT(app->draws, 0);
        delete app;  // mid-draw, before any run
    }
    EXPECT_EQ(EndedEarlyApplication::lateDraws, 0);
    EXPECT_EQ(freed, 20);
}
