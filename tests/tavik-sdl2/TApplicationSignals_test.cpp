// Each case runs in a child process of its own (a death test), where the
// signal is real and the process really ends.
#include "support/MinimalApplication.h"
#include "support/ReadFile.h"
#include "TEndWatch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <future>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

using tavik_sdl2::TApplication;
using tavik_sdl2::TAppModule;

namespace {

// The thread sanitizer's runtime holds an asynchronous signal's handler until
// the receiving thread's next library call, and at times never runs it: with
// the signal pending nowhere (neither the kernel nor the runtime's queue) the
// application sleeps on, in about one run in five under load; never in the
// other builds. Asynchronous delivery is checked there.
#if defined(__SANITIZE_THREAD__)
#define SKIP_ASYNC_SIGNALS_UNDER_TSAN() GTEST_SKIP() << "asynchronous signals under the thread sanitizer"
#else
#define SKIP_ASYNC_SIGNALS_UNDER_TSAN() (void)0
#endif

class TApplicationSignals : public testing::Test {
protected:
    void SetUp() override { GTEST_FLAG_SET(death_test_style, "threadsafe"); }
};

// Reports the framework's calls on stderr, where the parent reads them.
class ReportingModule : public TAppModule {
public:
    int Load(void*) override { return 0; }
    void RequestClose() override { std::fprintf(stderr, "request %s\n", Name().c_str()); }
    int Close() override
    {
        std::fprintf(stderr, "close %s\n", Name().c_str());
        return 0;
    }
    int Unload() override
    {
        std::fprintf(stderr, "unload %s\n", Name().c_str());
        return 0;
    }
};

class PowerApplication : public MinimalApplication {
public:
    std::atomic<int> failures{0};
    std::atomic<int> restored{0};
    void OnPowerFailure() override { ++failures; }
    void OnPowerOK() override { ++restored; }
};

// Sends the signal to the whole process from a thread of its own once the
// application runs.
std::thread SignalWhenRunning(TApplication& app, int sig)
{
    return std::thread([&app, sig] {
        app.waitForStatus(TApplication::APP_RUNNING);
        kill(getpid(), sig);
    });
}

void EndBySignal(int sig)
{
    MinimalApplication app;
    for (const char* name : {"First", "Second", "Third"})
        (new ReportingModule())->Init(&app, name, nullptr, -1);
    std::thread sender = SignalWhenRunning(app, sig);
    sender.detach();
    app.Run();
    std::fprintf(stderr, "Run returned\n");
    std::exit(0);
}

std::string TempPath(const std::string& name)
{
    const char* folder = std::getenv("STATION_TEST_TMP");
    // No process id: a threadsafe death test re-runs the test in the child.
    return std::string(folder ? folder : "/tmp") + "/" + name;
}

} // namespace

TEST_F(TApplicationSignals, TerminatingSignalsCloseModulesInOrderAndExitWithTheSignal)
{
    SKIP_ASYNC_SIGNALS_UNDER_TSAN();
    const char* order = "request Third.*request Second.*request First.*"
                        "close Third.*close Second.*close First.*"
                        "unload Third.*unload Second.*unload First";
    for (int sig : {SIGTERM, SIGINT, SIGQUIT, SIGHUP}) {
        EXPECT_EXIT(EndBySignal(sig), testing::ExitedWithCode(sig), order) << sig;
    }
}

// A thread stuck for good (here the logic thread, as one was inside the
// graphics driver) cannot hold the end up: after the grace the process ends
// with the signal's number, as the orderly end would.
TEST_F(TApplicationSignals, ATerminatingSignalEndsTheProgramWhileAThreadIsStuck)
{
    SKIP_ASYNC_SIGNALS_UNDER_TSAN();
    auto body = [] {
        alarm(60);  // a hang ends as SIGALRM, not as the signal's end
        MinimalApplication app;
        tavik_sdl2::SetEndGrace(300);
        app.onRunOnce = [] {
            std::fprintf(stderr, "stuck\n");
            kill(getpid(), SIGTERM);
            std::promise<void> never;
            never.get_future().wait();
            return 0;
        };
        app.Run();
        std::exit(0);
    };
    EXPECT_EXIT(body(), testing::ExitedWithCode(SIGTERM), "stuck.*did not finish in time");
}

TEST_F(TApplicationSignals, PowerSignalsReachTheHooksAndTheProgramGoesOn)
{
    SKIP_ASYNC_SIGNALS_UNDER_TSAN();
    auto body = [] {
        PowerApplication app;
        app.onRunOnce = [&app] {
            if (app.failures == 1 && app.restored == 1) {
                std::fprintf(stderr, "both hooks, %d log lines\n",
                             app.CountLog("Signal power status(10) received.") +
                                 app.CountLog("Signal power status(12) received."));
                app.terminate(tavik_sdl2::DEFAULT, false);
                return 1;
            }
            return 0;
        };
        std::thread sender([&app] {
            app.waitForStatus(TApplication::APP_RUNNING);
            kill(getpid(), SIGUSR1);
            kill(getpid(), SIGUSR2);
        });
        int result = app.Run();
        sender.join();
        std::exit(result == 1 ? 0 : 10 + result);
    };
    EXPECT_EXIT(body(), testing::ExitedWithCode(0), "both hooks, 2 log lines");
}

// A module whose close never returns, as the database manager's did while
// it waited for the very request that crashed.
class HangingModule : public ReportingModule {
public:
    int Close() override
    {
        std::fprintf(stderr, "close %s\n", Name().c_str());
        for (;;)
            pause();
    }
};

TEST_F(TApplicationSignals, CrashOnAnotherThreadEndsByTheSignalAndTheNextStartLogsTheBacktrace)
{
    const std::string log = TempPath("crash_app.log");
    {
        MinimalApplication probe;
        probe.tavik_sdl2::TLogManager::Init(log, nullptr, nullptr, false);
        std::remove(probe.CrashRecordPath().c_str());
    }
    auto body = [&log] {
        alarm(60);  // a hang ends as SIGALRM, not as the crash
        MinimalApplication app;
        app.tavik_sdl2::TLogManager::Init(log, nullptr, nullptr, false);
        (new HangingModule())->Init(&app, "Hanging", nullptr, -1);
        app.onRunOnce = [] {
            std::thread([] { std::raise(SIGSEGV); }).join();
            return 0;
        };
        app.Run();
        std::exit(0);
    };
    EXPECT_EXIT(body(), testing::KilledBySignal(SIGSEGV),
                "Signal 11 received. Exiting.*Error: signal 11:.*\\[0x[0-9a-f]+\\]");

    MinimalApplication next;
    next.tavik_sdl2::TLogManager::Init(log, nullptr, nullptr, false);
    const std::string record = next.CrashRecordPath();
    ASSERT_NE(ReadFile(record), "") << record;
    next.PrepareCrashRecord();
    EXPECT_EQ(next.CountLog("Crash in the last run: Signal 11"), 1);
    EXPECT_EQ(next.CountLog("================== BACKTRACE =================="), 1);
    EXPECT_GT(next.CountLog("(0) "), 0);
    EXPECT_EQ(next.CountLog("================ BACKTRACE END ================"), 1);
    // The boot screen shows the last line: no frame of the last run.
    EXPECT_EQ(next.GetLastLog(), "Starting after a crash of the last run.");
    EXPECT_EQ(ReadFile(record), "");  // reported once
}

TEST_F(TApplicationSignals, SignalsWithoutAnApplication)
{
    auto make_and_drop = [] {
        MinimalApplication* app = new MinimalApplication();
        delete app;
    };
    // Power signals are ignored; a terminating signal aborts.
    auto body = [&] {
        make_and_drop();
        std::raise(SIGUSR1);
        std::fprintf(stderr, "still here\n");
        std::raise(SIGTERM);
        std::exit(0);
    };
    EXPECT_EXIT(body(), testing::KilledBySignal(SIGABRT), "still here.*Signal 15 received. Exiting...");
    auto interrupt = [&] {
        make_and_drop();
        std::raise(SIGINT);
        std::exit(0);
    };
    EXPECT_EXIT(interrupt(), testing::KilledBySignal(SIGINT), "Signal 2 received. Exiting...");
}

TEST_F(TApplicationSignals, ExitSequenceRunsTheCommandOfTheTerminationType)
{
    struct Case {
        bool reboot;
        tavik_sdl2::ETerminateType type;
        const char* restart;
        const char* shutdown;
        const char* expected;
    };
    const Case cases[] = {
        {true, tavik_sdl2::DEFAULT, "echo restart", "echo shutdown", "restart\nrestart\n"},
        {false, tavik_sdl2::DEFAULT, "echo restart", "echo shutdown", ""},
        {false, tavik_sdl2::SHUTDOWN, "echo restart", "echo shutdown", "shutdown\nshutdown\n"},
        {false, tavik_sdl2::RESTART, "echo restart", "echo shutdown", "restart\nrestart\n"},
        {true, tavik_sdl2::RESTART, "", "echo shutdown", ""},
        // The command's own quotes reach the shell untouched.
        {false, tavik_sdl2::SHUTDOWN, "", "echo \"it's down\"", "it's down\nit's down\n"},
    };
    // Forked children: a re-run child would repeat the parent's waits for
    // the cases before its own. The application lives in the child only.
    GTEST_FLAG_SET(death_test_style, "fast");
    int index = 0;
    for (const Case& c : cases) {
        const std::string output = TempPath("exit_command_" + std::to_string(index++));
        std::remove(output.c_str());
        auto body = [&] {
            setenv("DISABLE_REBOOT_ON_EXIT", c.reboot ? "0" : "1", 1);
            MinimalApplication app(false);
            // The delayed run starts at once here; the program's two seconds
            // are not what this test is about.
            app.mExitCommandDelayMs = 0;
            app.SetClientID("TEST_1");
            app.SetParam("SHELL_CMD_RESTART", std::string(c.restart) + (*c.restart ? " >> '" + output + "'" : ""),
                         PARAM_CACHE);
            app.SetParam("SHELL_CMD_SHUTDOWN", std::string(c.shutdown) + " >> '" + output + "'", PARAM_CACHE);
            (new ReportingModule())->Init(&app, "Module", nullptr, -1);
            app.terminate(c.type, false);
            app.RunExitSequence(0);
            std::fprintf(stderr, "type %d\n", static_cast<int>(app.TerminationType.load()));
            // std::exit skips the destructor, which would join it.
            app.StopDrawThread();
            std::exit(0);
        };
        EXPECT_EXIT(body(), testing::ExitedWithCode(0), "unload Module.*type") << index;
        // The background run may still be going: wait for its line.
        std::string text;
        for (int spin = 0; spin < 2000; ++spin) {
            text = ReadFile(output);
            if (text.size() >= std::string(c.expected).size())
                break;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_EQ(text, c.expected) << "case " << index;
        std::remove(output.c_str());
    }
}
