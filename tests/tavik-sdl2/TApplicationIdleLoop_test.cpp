// The logic loop on a hand-driven clock: each sleep it asks for moves the
// clock by that much, so a wake-up lands exactly where the loop planned it.
#include "support/GuiTestApplication.h"
#include "support/MinimalApplication.h"
#include "TActionAdapters.h"
#include "TLogicRest.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "support/ThreadSleeps.h"
#include "support/WaitFor.h"

#include <SDL2/SDL.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

using tavik_sdl2::GetTicks;
using tavik_sdl2::ManualTicks;

namespace {

template <class Base>
class SleepRecording : public Base {
public:
    explicit SleepRecording(ManualTicks& clock) : mClock(clock) {}

    struct Pause {
        uint32_t ms;
        bool untilWoken;
    };
    std::vector<Pause> pauses;

protected:
    void Sleep(uint32_t ms, bool untilWoken) override
    {
        pauses.push_back({ms, untilWoken});
        mClock.Advance(ms);
    }

private:
    ManualTicks& mClock;
};
using SleepRecordingApplication = SleepRecording<MinimalApplication>;

// A GUI module of that class on the application, with a logic step every
// 10 ms.
template <class Gui>
Gui* AttachGui(SleepRecording<GuiTestApplication>& app)
{
    auto* gui = new Gui();
    EXPECT_EQ(0, gui->Init(&app, "GUI1", nullptr, -1));
    app.UseGui(gui);
    app.SetLogicInterval(10);
    return gui;
}

// A user event pushed, or else the action raised.
void PushInputOrAction(tavik_sdl2::TApplication& app, bool input, const char* action)
{
    if (!input) {
        app.GenerateAction(action, nullptr, tavik_sdl2::ACTION_ANY);
        return;
    }
    SDL_Event event;
    SDL_zero(event);
    event.type = SDL_USEREVENT;
    SDL_PushEvent(&event);
}

std::vector<uint32_t> Gaps(const std::vector<uint32_t>& times)
{
    std::vector<uint32_t> gaps;
    for (size_t i = 1; i < times.size(); ++i)
        gaps.push_back(times[i] - times[i - 1]);
    return gaps;
}

// Runs the loop, resting after a second for up to 5 s at a time, until
// spanMs after its first step; perStep gets each step's time since the
// first. The steps' times.
std::vector<uint32_t> RunResting(SleepRecordingApplication& app, uint32_t spanMs,
                                 const std::function<void(uint32_t)>& perStep = {})
{
    app.SetLogicInterval(10);
    tavik_sdl2::SetRestingLogicInterval(5000);
    std::vector<uint32_t> steps;
    app.onRunOnce = [&] {
        steps.push_back(GetTicks());
        const uint32_t since = GetTicks() - steps.front();
        if (perStep)
            perStep(since);
        if (since >= spanMs)
            app.terminate(tavik_sdl2::DEFAULT, false);
        return 0;
    };
    app.Run();
    tavik_sdl2::SetRestingLogicInterval(0);
    return steps;
}

} // namespace

// Idle, the loop sleeps from one due piece of work to the next: the logic
// step at its interval and a timed task exactly when it falls due, instead
// of a turn every millisecond.
TEST(TApplicationIdleLoop, SleepsUntilTheNextDueWorkAndRunsEachDueTaskInItsTurn)
{
    ManualTicks clock;
    SleepRecordingApplication app(clock);
    app.SetLogicInterval(10);
    std::vector<uint32_t> taskRuns, steps;
    app.AddTimedTask(new tavik_sdl2::TtthLambda([&] { taskRuns.push_back(GetTicks()); }, 25,
                                                tavik_sdl2::TTimedTaskHandler::ENDLESS, "every 25 ms"),
                     tavik_sdl2::TASK_NORMAL);
    uint32_t start = 0;
    app.onRunOnce = [&] {
        steps.push_back(GetTicks());
        if (start == 0)
            start = GetTicks();
        if (GetTicks() - start >= 300)
            app.terminate(tavik_sdl2::DEFAULT, false);
        return 0;
    };
    app.Run();

    ASSERT_GE(taskRuns.size(), 10u);
    // Due once more than its interval has passed: every 26 ms, never late.
    for (uint32_t gap : Gaps(taskRuns))
        EXPECT_EQ(gap, 26u);
    ASSERT_GE(steps.size(), 30u);
    for (uint32_t gap : Gaps(steps))
        EXPECT_EQ(gap, 10u);
    // About one wake-up per step and per task run, not one per millisecond.
    EXPECT_LE(app.pauses.size(), steps.size() + taskRuns.size() + 2);
    for (const auto& pause : app.pauses)
        EXPECT_GT(pause.ms, 1u);
}

// With no input and no frame drawn for a second the loop rests: it sleeps
// the resting interval between logic steps instead of the logic interval,
// and a task that falls due runs with the next step rather than waking the
// loop by itself. Queued work still runs at once and brings a step with it;
// input ends the rest: steps at the logic interval again until the next.
TEST(TApplicationIdleLoop, AtRestTheLogicStepWaitsForTheRestingIntervalOrWork)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    struct Case {
        const char* name;
        bool input;
    };
    for (const Case& c : {Case{"input", true}, Case{"an action", false}}) {
        SCOPED_TRACE(c.name);
        ManualTicks clock;
        SleepRecordingApplication app(clock);
        app.SetLogicInterval(10);
        tavik_sdl2::SetRestingLogicInterval(200);
        std::vector<uint32_t> steps, taskRuns;
        uint32_t start = 0, queuedAt = 0, workAt = 0;
        app.AddActionListener("Work", new tavik_sdl2::TahLambda([&](std::string, void*) { workAt = GetTicks(); },
                                                                tavik_sdl2::TActionHandler::ahtExecuteEndless),
                              tavik_sdl2::ACTION_NORMAL);
        app.AddTimedTask(new tavik_sdl2::TtthLambda([&] { taskRuns.push_back(GetTicks()); }, 499,
                                                    tavik_sdl2::TTimedTaskHandler::ENDLESS, "every 500 ms"),
                         tavik_sdl2::TASK_NORMAL);
        app.onRunOnce = [&] {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
                if (event.type == SDL_USEREVENT)
                    workAt = GetTicks();
            }
            steps.push_back(GetTicks());
            if (start == 0)
                start = GetTicks();
            const uint32_t since = GetTicks() - start;
            if (since >= 2000 && queuedAt == 0) {
                queuedAt = GetTicks();
                PushInputOrAction(app, c.input, "Work");
            }
            if (since >= 4000)
                app.terminate(tavik_sdl2::DEFAULT, false);
            return 0;
        };
        app.Run();
        tavik_sdl2::SetRestingLogicInterval(0);

        // Taken at once, not a resting interval later.
        ASSERT_GT(workAt, 0u);
        EXPECT_LE(workAt - queuedAt, 10u);
        size_t busy = 0, resting = 0;
        for (size_t i = 1; i < steps.size(); ++i) {
            const uint32_t gap = steps[i] - steps[i - 1];
            const uint32_t at = steps[i];
            const bool afterInput = c.input && at >= workAt && at <= workAt + 1200;
            if (at <= start + 1000 || (afterInput && at <= workAt + 1000)) {
                // A few turns of 1 ms while the input lands.
                EXPECT_LE(gap, 10u) << "at " << at - start;
                ++busy;
            } else if (at >= start + 1200 && at != workAt && !afterInput) {
                // At rest: the resting interval, the task's runs with it.
                EXPECT_EQ(gap, 200u) << "at " << at - start;
                ++resting;
            }
        }
        EXPECT_GE(busy, c.input ? 190u : 90u);
        EXPECT_GE(resting, 10u);
        ASSERT_GE(taskRuns.size(), 6u);
        size_t taskRunsAtRest = 0;
        for (size_t i = 1; i < taskRuns.size(); ++i) {
            const uint32_t gap = taskRuns[i] - taskRuns[i - 1];
            EXPECT_GE(gap, 500u) << "never early";
            const bool afterInput = c.input && taskRuns[i] >= workAt && taskRuns[i] <= workAt + 1200;
            if (taskRuns[i - 1] >= start + 1200 && !afterInput) {
                EXPECT_LE(gap, 700u) << "at most a resting interval late";
                EXPECT_TRUE(std::find(steps.begin(), steps.end(), taskRuns[i]) != steps.end())
                    << "a run of its own at " << taskRuns[i] - start;
                ++taskRunsAtRest;
            }
        }
        EXPECT_GE(taskRunsAtRest, 2u);
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// While work is due at every turn the loop keeps its 1 ms turn.
TEST(TApplicationIdleLoop, KeepsTheOneMillisecondTurnWhileWorkIsDue)
{
    struct Case {
        const char* name;
        bool byAction;
    };
    for (const Case& c : {Case{"an action queued each turn", true}, Case{"a task due each turn", false}}) {
        SCOPED_TRACE(c.name);
        ManualTicks clock;
        SleepRecordingApplication app(clock);
        app.SetLogicInterval(10);
        int runs = 0;
        auto work = [&] {
            ++runs;
            if (c.byAction)
                app.GenerateAction("Again", nullptr, tavik_sdl2::ACTION_ANY);
        };
        if (c.byAction) {
            app.AddActionListener("Again",
                                  new tavik_sdl2::TahLambda([&](std::string, void*) { work(); },
                                                            tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                  tavik_sdl2::ACTION_NORMAL);
            app.GenerateAction("Again", nullptr, tavik_sdl2::ACTION_ANY);
        } else {
            app.AddTimedTask(new tavik_sdl2::TtthLambda(work, 0, tavik_sdl2::TTimedTaskHandler::ENDLESS, "busy"),
                             tavik_sdl2::TASK_NORMAL);
        }
        app.onRunOnce = [&] {
            if (runs >= 40)
                app.terminate(tavik_sdl2::DEFAULT, false);
            return 0;
        };
        app.Run();
        ASSERT_GE(runs, 40);
        for (const auto& pause : app.pauses) {
            EXPECT_FALSE(pause.untilWoken);
            EXPECT_LE(pause.ms, 1u);
        }
    }
}

// Starting, while the draw thread still loads the GUI (the state stays
// below running), the loop takes its turns with a sleep each instead of
// spinning beside the draw thread for the CPU the loading needs.
TEST(TApplicationIdleLoop, TakesItsTurnsAsleepWhileTheGuiLoads)
{
    ManualTicks clock;
    SleepRecording<GuiTestApplication> app(clock);
    auto* gui = AttachGui<TestGuiModule>(app);
    int steps = 0;
    bool starting = true;
    app.onRunOnce = [&] {
        starting = starting && app.status() < tavik_sdl2::TApplication::APP_RUNNING;
        if (++steps == 10)
            app.terminate(tavik_sdl2::DEFAULT, false);
        return 0;
    };
    // A loop that never sleeps never moves the hand-driven clock, so no
    // step comes: a bound in real time ends such a run.
    std::atomic<bool> ended{false};
    std::thread bound([&] {
        for (int i = 0; i < 300 && !ended; ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!ended)
            app.terminate(tavik_sdl2::DEFAULT, false);
    });
    app.Run();
    ended = true;
    bound.join();
    app.UseGui(nullptr);
    gui->Destroy();

    EXPECT_EQ(steps, 10);
    EXPECT_TRUE(starting);
    // One turn a millisecond: about ten sleeps a step, each of one turn.
    EXPECT_GE(app.pauses.size(), 90u);
    EXPECT_LE(app.pauses.size(), 110u);
    for (const auto& pause : app.pauses)
        EXPECT_EQ(pause.ms, 1u);
}

// A screen at rest draws no frame, so no draw turn asks for the GUI logic:
// it runs with each logic step instead, and the loop still sleeps from one
// step to the next.
TEST(TApplicationIdleLoop, WithTheScreenAtRestTheGuiLogicRunsWithEachLogicStep)
{
    struct CountingGui : TestGuiModule {
        int runs = 0;
        void mainLogic() override { ++runs; }
    };
    ManualTicks clock;
    SleepRecording<GuiTestApplication> app(clock);
    auto* gui = AttachGui<CountingGui>(app);
    int steps = 0, guiRunsAtSteps = 0, runsBefore = 0;
    size_t pausesRunning = 0;
    app.onRunOnce = [&] {
        if (steps == 0) {
            app.setStatus(tavik_sdl2::TApplication::APP_RUNNING);
            pausesRunning = app.pauses.size();
        }
        // Run since the last step, in this turn.
        guiRunsAtSteps += gui->runs > runsBefore ? 1 : 0;
        runsBefore = gui->runs;
        if (++steps == 30)
            app.terminate(tavik_sdl2::DEFAULT, false);
        return 0;
    };
    app.Run();
    app.UseGui(nullptr);
    const int runs = gui->runs; // Destroy frees the module
    gui->Destroy();

    EXPECT_EQ(steps, 30);
    EXPECT_EQ(guiRunsAtSteps, steps) << "each step finds the GUI logic run just before it";
    EXPECT_LE(runs, steps + 1) << "and not more often";
    // Asleep from one step to the next once running.
    EXPECT_LE(app.pauses.size() - pausesRunning, static_cast<size_t>(steps) + 2);
}

// Work queued by another thread ends an idle sleep at once.
TEST(TApplicationIdleLoop, WorkFromAnotherThreadEndsTheIdleSleep)
{
    MinimalApplication app;
    app.SetLogicInterval(60000);
    bool ran = false;
    app.AddActionListener("FromOutside",
                          new tavik_sdl2::TahLambda(
                              [&](std::string, void*) {
                                  ran = true;
                                  app.terminate(tavik_sdl2::DEFAULT, false);
                              },
                              tavik_sdl2::TActionHandler::ahtExecuteOnce),
                          tavik_sdl2::ACTION_NORMAL);
    std::thread raiser;
    app.onStartup = [&] {
        // Once the loop is in its sleep, which would last a minute.
        raiser = std::thread([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            app.GenerateAction("FromOutside", nullptr, tavik_sdl2::ACTION_ANY);
        });
    };
    const auto begin = std::chrono::steady_clock::now();
    app.Run();
    raiser.join();
    EXPECT_TRUE(ran);
    EXPECT_LT(std::chrono::steady_clock::now() - begin, std::chrono::seconds(20));
}

// An SDL event pushed by another thread (a driver's, a test's) wakes the idle
// loop, and the logic step, which reads the events, takes it at once
// instead of at its interval, here ten minutes away.
TEST(TApplicationIdleLoop, AnEventPushedByAnotherThreadBringsTheLogicStep)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    MinimalApplication app;
    app.SetLogicInterval(600000);
    std::atomic<bool> taken{false};
    app.onRunOnce = [&] {
        SDL_Event event;
        while (SDL_PollEvent(&event) != 0) {
            if (event.type == SDL_USEREVENT && event.user.code == 4711) {
                taken = true;
                app.terminate(tavik_sdl2::DEFAULT, false);
            }
        }
        return 0;
    };
    std::thread pusher, bound;
    // From the loop's first turn: the loop is running when the event comes.
    app.AddTimedTask(new tavik_sdl2::TtthLambda(
                         [&] {
                             pusher = std::thread([] {
                                 SDL_Event event;
                                 SDL_zero(event);
                                 event.type = SDL_USEREVENT;
                                 event.user.code = 4711;
                                 SDL_PushEvent(&event);
                             });
                         },
                         0, tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE, "push from another thread"),
                     tavik_sdl2::TASK_NORMAL);
    bound = std::thread([&] {
        if (!WaitFor([&] { return taken.load(); }))
            app.terminate(tavik_sdl2::DEFAULT, false);
    });
    app.Run();
    bound.join();
    if (pusher.joinable())
        pusher.join();
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
    EXPECT_TRUE(taken);
}

// While a frame holds the draw mutex, the logic step that falls due waits
// for it in sleeps of a frame's length, not a millisecond at a time: a frame
// of 300 ms costs the logic thread about twenty wake-ups, not three hundred.
TEST(TApplicationIdleLoop, AStepDueDuringAFrameWaitsForItInFrameLongSleeps)
{
    ManualTicks clock;
    SleepRecordingApplication app(clock);
    app.SetLogicInterval(10);
    const pid_t logicThread = static_cast<pid_t>(syscall(SYS_gettid));
    std::atomic<int> steps{0};
    std::atomic<long> sleepsDuringFrame{-1};
    app.onRunOnce = [&] {
        ++steps;
        return 0;
    };
    std::thread frame([&] {
        if (WaitFor([&] { return steps.load() >= 3; })) {
            app.lockDrawMutex();
            const int stepsBefore = steps.load();
            const long before = SleepsOf(logicThread);
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            sleepsDuringFrame = SleepsOf(logicThread) - before;
            // No step ran under the held mutex.
            EXPECT_EQ(steps.load(), stepsBefore);
            app.unlockDrawMutex();
        }
        app.terminate(tavik_sdl2::DEFAULT, false);
    });
    app.Run();
    frame.join();
    ASSERT_GE(sleepsDuringFrame.load(), 0);
    EXPECT_LE(sleepsDuringFrame.load(), 100);
}

// A task that watches what news changes rests at a long interval; input or
// an action brings its next run to the news gap after its last run, once,
// however much news comes. Without news it keeps its interval.
TEST(TApplicationIdleLoop, ATaskWokenByNewsRunsSoonAfterInputOrAnAction)
{
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
    enum News { NONE, INPUT, ACTION };
    for (News news : {INPUT, ACTION, NONE}) {
        SCOPED_TRACE(news);
        ManualTicks clock;
        SleepRecordingApplication app(clock);
        app.SetLogicInterval(10);
        std::vector<uint32_t> runs;
        uint32_t start = 0, newsAt = 0;
        app.AddActionListener("News", new tavik_sdl2::TahLambda([](std::string, void*) {},
                                                                tavik_sdl2::TActionHandler::ahtExecuteEndless),
                              tavik_sdl2::ACTION_NORMAL);
        auto* watcher = new tavik_sdl2::TtthLambda([&] { runs.push_back(GetTicks()); }, 1000,
                                                   tavik_sdl2::TTimedTaskHandler::ENDLESS, "watcher");
        watcher->SetWokenByNews(100);
        app.AddTimedTask(watcher, tavik_sdl2::TASK_NORMAL);
        app.onRunOnce = [&] {
            SDL_Event event;
            while (SDL_PollEvent(&event) != 0) {
            }
            if (start == 0)
                start = GetTicks();
            // Twice, 20 ms apart, after the watcher's first run.
            const bool due = !runs.empty() && runs.size() < 2 &&
                             (newsAt == 0 || (GetTicks() - newsAt >= 20 && GetTicks() - newsAt < 30));
            if (news != NONE && due) {
                if (newsAt == 0)
                    newsAt = GetTicks();
                PushInputOrAction(app, news == INPUT, "News");
            }
            if (runs.size() >= 3)
                app.terminate(tavik_sdl2::DEFAULT, false);
            return 0;
        };
        app.Run();

        ASSERT_GE(runs.size(), 3u);
        if (news == NONE) {
            EXPECT_EQ(Gaps(runs), (std::vector<uint32_t>{1001, 1001}));
            continue;
        }
        ASSERT_GT(newsAt, runs[0]);
        EXPECT_LT(newsAt - runs[0], 100u);
        // The news gap after the first run, then the interval again.
        EXPECT_EQ(Gaps(runs), (std::vector<uint32_t>{101, 1001}));
    }
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    SDL_QuitSubSystem(SDL_INIT_EVENTS);
}

// At rest with nothing else to do, the loop sleeps from one due task to the
// next: no wake-up of its own between them (the resting interval is only a
// bound), each task run at most 200 ms after it falls due and never before,
// and the logic step taken with it. Tasks that fall due close together
// share a wake-up.
TEST(TApplicationIdleLoop, AtRestTheLoopWakesOnlyForDueTasks)
{
    ManualTicks clock;
    SleepRecordingApplication app(clock);
    app.SetLogicInterval(10);
    tavik_sdl2::SetRestingLogicInterval(5000);
    std::vector<uint32_t> steps, slowRuns, fastRuns;
    uint32_t start = 0;
    size_t pausesAtRest = 0;
    app.AddTimedTask(new tavik_sdl2::TtthLambda([&] { slowRuns.push_back(GetTicks()); }, 1999,
                                                tavik_sdl2::TTimedTaskHandler::ENDLESS, "every 2 s"),
                     tavik_sdl2::TASK_NORMAL);
    app.AddTimedTask(new tavik_sdl2::TtthLambda([&] { fastRuns.push_back(GetTicks()); }, 299,
                                                tavik_sdl2::TTimedTaskHandler::ENDLESS, "every 300 ms"),
                     tavik_sdl2::TASK_THREAD_SAFE);
    app.onRunOnce = [&] {
        steps.push_back(GetTicks());
        if (start == 0)
            start = GetTicks();
        if (GetTicks() - start < 1200)
            pausesAtRest = app.pauses.size();
        if (GetTicks() - start >= 20000)
            app.terminate(tavik_sdl2::DEFAULT, false);
        return 0;
    };
    app.Run();
    tavik_sdl2::SetRestingLogicInterval(0);
    pausesAtRest = app.pauses.size() - pausesAtRest;

    struct Case {
        const char* name;
        const std::vector<uint32_t>& runs;
        uint32_t interval;
    };
    for (const Case& c : {Case{"every 2 s", slowRuns, 2000}, Case{"every 300 ms", fastRuns, 300}}) {
        SCOPED_TRACE(c.name);
        size_t atRest = 0;
        for (size_t i = 1; i < c.runs.size(); ++i) {
            if (c.runs[i - 1] < start + 1200)
                continue;
            const uint32_t gap = c.runs[i] - c.runs[i - 1];
            EXPECT_GE(gap, c.interval) << "never early";
            EXPECT_LE(gap, c.interval + 200) << "at most 200 ms late, at " << c.runs[i] - start;
            ++atRest;
        }
        EXPECT_GE(atRest, static_cast<size_t>(16000 / (c.interval + 200)));
    }
    // Every step at rest is one a task woke: none of the loop's own.
    size_t stepsAtRest = 0;
    for (uint32_t at : steps) {
        if (at < start + 1200 || at >= start + 20000)
            continue;
        ++stepsAtRest;
        EXPECT_TRUE(std::find(fastRuns.begin(), fastRuns.end(), at) != fastRuns.end() ||
                    std::find(slowRuns.begin(), slowRuns.end(), at) != slowRuns.end())
            << "a step of its own at " << at - start;
    }
    // One wake-up a step: the slow task's runs ride on the fast one's.
    EXPECT_LE(pausesAtRest, stepsAtRest + 1);
    size_t sharing = 0;
    for (uint32_t at : slowRuns)
        sharing += std::find(fastRuns.begin(), fastRuns.end(), at) != fastRuns.end() ? 1 : 0;
    EXPECT_GE(sharing + 1, slowRuns.size());
}

// With nothing due at rest, the loop does not wake: over any quiet second
// it takes no step, only one at the end of each resting interval.
TEST(TApplicationIdleLoop, AtRestWithNothingDueTheLoopStaysAsleep)
{
    ManualTicks clock;
    SleepRecordingApplication app(clock);
    const std::vector<uint32_t> steps = RunResting(app, 30000);

    // From the first step past the logic interval on, the loop rests.
    size_t resting = 0;
    for (uint32_t gap : Gaps(steps)) {
        if (resting == 0 && gap <= 10)
            continue;
        EXPECT_EQ(gap, 5000u);
        ++resting;
    }
    EXPECT_GE(resting, 5u);
    // One sleep from one step to the next.
    size_t pausesAtRest = 0;
    for (const auto& pause : app.pauses)
        pausesAtRest += pause.ms >= 1000 ? 1 : 0;
    EXPECT_EQ(pausesAtRest, resting);
}

// A step with work due at a tick of its own (an alarm's beat) asks for its
// next step then: at rest the loop keeps that beat instead of the resting
// interval, and once the step stops asking the loop rests again.
TEST(TApplicationIdleLoop, AtRestAStepThatAsksForItsNextStepGetsItOnTime)
{
    ManualTicks clock;
    SleepRecordingApplication app(clock);
    // A beat of 350 ms for the first 6 s.
    const std::vector<uint32_t> steps = RunResting(app, 20000, [](uint32_t since) {
        if (since < 6000)
            tavik_sdl2::LogicStepDueAt(GetTicks() + 350);
    });
    const uint32_t start = steps.front();

    size_t beats = 0;
    for (size_t i = 1; i < steps.size(); ++i) {
        const uint32_t at = steps[i - 1] - start, gap = steps[i] - steps[i - 1];
        // At rest from 1 s on.
        if (at >= 1100 && at < 6000) {
            EXPECT_EQ(gap, 350u) << "at " << at;
            ++beats;
        } else if (at >= 6000) {
            EXPECT_EQ(gap, 5000u) << "at " << at;
        }
    }
    EXPECT_GE(beats, 10u);
}
