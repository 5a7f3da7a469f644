#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/CapturedLog.h"
#include "support/WaitFor.h"
#include "TTaskMan.h"
#include "Ticks.h"

using namespace tavik_sdl2;

namespace {

struct Tally {
    std::atomic<int> runs{0};
    std::atomic<int> deletes{0};
    std::vector<uint32_t> runTicks; // filled on the pass thread only
};

class CountingTask : public TTimedTaskHandler {
public:
    CountingTask(Tally& tally, uint32_t interval, TTaskType type, const std::string& name = "CountingTask::Poll")
        : TTimedTaskHandler(interval, type, nullptr, name), mTally(tally)
    {
    }
    ~CountingTask() override { ++mTally.deletes; }

    void execute(void*) override
    {
        ++mTally.runs;
        mTally.runTicks.push_back(GetTicks());
        if (onRun)
            onRun();
    }

    std::function<void()> onRun;

private:
    Tally& mTally;
};

// Passes of one list at every tick from..to (inclusive), step 1 ms.
void PassEachTick(TTaskMan& manager, ManualTicks& clock, uint32_t to, TimedTaskType type = TASK_NORMAL)
{
    while (clock.Now() < to) {
        clock.Advance(1);
        manager.ProcessTasks(type);
    }
}

TEST(TimedTaskScheduleTest, FirstRunComesStrictlyAfterTheInterval)
{
    ManualTicks clock(5000);
    TTaskMan manager;
    Tally tally;
    manager.AddTimedTask(new CountingTask(tally, 1000, TTimedTaskHandler::ENDLESS), TASK_NORMAL);
    PassEachTick(manager, clock, 6000);
    EXPECT_EQ(tally.runs.load(), 0);
    PassEachTick(manager, clock, 6001);
    EXPECT_EQ(tally.runs.load(), 1);
    PassEachTick(manager, clock, 7002);
    EXPECT_EQ(tally.runTicks, (std::vector<uint32_t>{6001, 7002}));
}

TEST(TimedTaskScheduleTest, RealTimeKeepsThePlannedCadence)
{
    // A 100 ms task last run at 5000 and passed at 5103.
    struct Case {
        bool realTime;
        uint32_t nextRunAtOrAfter;
    } cases[] = {{false, 5204}, {true, 5201}};
    for (const Case& c : cases) {
        ManualTicks clock(4900);
        TTaskMan manager;
        Tally tally;
        auto* task = new CountingTask(tally, 100, TTimedTaskHandler::ENDLESS);
        task->SetRealTime(c.realTime);
        manager.AddTimedTask(task, TASK_NORMAL);
        clock.Set(5000);
        task->Enable(); // interval restarts at 5000
        clock.Set(5103);
        manager.ProcessTasks(TASK_NORMAL);
        ASSERT_EQ(tally.runs.load(), 1);
        PassEachTick(manager, clock, 5300);
        ASSERT_GE(tally.runTicks.size(), 2u);
        EXPECT_EQ(tally.runTicks[1], c.nextRunAtOrAfter) << "realTime " << c.realTime;
    }
}

TEST(TimedTaskScheduleTest, RealTimeTaskCatchesUpOncePerPassAfterAStall)
{
    ManualTicks clock(1000);
    TTaskMan manager;
    Tally tally;
    auto* task = new CountingTask(tally, 20, TTimedTaskHandler::ENDLESS);
    task->SetRealTime(true);
    manager.AddTimedTask(task, TASK_THREAD_SAFE);
    clock.Set(1221); // stalled for 200 ms past the first due time
    for (int pass = 0; pass < 20; ++pass)
        manager.ProcessTasks(TASK_THREAD_SAFE);
    // Due after 1000, 1020, ..., 1200: eleven planned runs have fallen due,
    // each taken by one pass, and the task is then on time again.
    EXPECT_EQ(tally.runs.load(), 11);
}

TEST(TimedTaskScheduleTest, EnableRestartsTheIntervalAndImmediateRunsAtOnce)
{
    ManualTicks clock(1000);
    TTaskMan manager;
    Tally tally;
    auto* task = new CountingTask(tally, 1000, TTimedTaskHandler::ENDLESS);
    manager.AddTimedTask(task, TASK_NORMAL);
    for (uint32_t t = 1500; t <= 5000; t += 500) {
        PassEachTick(manager, clock, t);
        task->Enable();
    }
    EXPECT_EQ(tally.runs.load(), 0);

    task->Disable();
    task->EnableAndExecuteImmediate();
    manager.ProcessTasks(TASK_NORMAL);
    EXPECT_EQ(tally.runs.load(), 1);

    // A disabled task keeps its place and counter; Enable gives a full interval.
    task->Disable();
    PassEachTick(manager, clock, 8000);
    EXPECT_EQ(tally.runs.load(), 1);
    EXPECT_TRUE(manager.IsTimedTaskValid(task, TASK_ANY));
    EXPECT_EQ(task->GetExecutionCounter(), 1u);
    task->Enable();
    PassEachTick(manager, clock, 9000);
    EXPECT_EQ(tally.runs.load(), 1);
    PassEachTick(manager, clock, 9001);
    EXPECT_EQ(tally.runs.load(), 2);

    // With real time, the immediate run stamps the time of that run.
    task->SetRealTime(true);
    task->EnableAndExecuteImmediate();
    clock.Set(9500);
    manager.ProcessTasks(TASK_NORMAL);
    PassEachTick(manager, clock, 10501);
    EXPECT_EQ(tally.runTicks.back(), 10501u);
}

TEST(TimedTaskLimitTest, RunsAsManyTimesAsItsTypeAllows)
{
    struct Case {
        TTimedTaskHandler::TTaskType type;
        uint64_t limit; // 0: leave the default
        int expectedRuns;
        bool deleted;
    } cases[] = {
        {TTimedTaskHandler::EXECUTE_ONCE, 0, 1, true},
        {TTimedTaskHandler::EXECUTE_COUNT, 6, 6, true},
        {TTimedTaskHandler::ENDLESS, 8, 30, false},
        {TTimedTaskHandler::EXECUTE_COUNT_NO_FREE, 20, 20, false},
    };
    for (const Case& c : cases) {
        ManualTicks clock(1000);
        Tally tally;
        CountingTask* task = new CountingTask(tally, 10, c.type);
        {
            TTaskMan manager;
            if (c.limit)
                task->SetExecutionsLimit(c.limit);
            manager.AddTimedTask(task, TASK_NORMAL);
            PassEachTick(manager, clock, 1000 + 30 * 11);
            EXPECT_EQ(tally.runs.load(), c.expectedRuns) << c.type;
            EXPECT_EQ(tally.deletes.load(), c.deleted ? 1 : 0) << c.type;
            if (c.deleted) {
                EXPECT_FALSE(manager.IsTimedTaskValid(task, TASK_ANY)); // never dereferenced
            }
            if (c.type == TTimedTaskHandler::EXECUTE_COUNT_NO_FREE) {
                EXPECT_TRUE(manager.IsTimedTaskValid(task, TASK_ANY));
                task->Reset();
                PassEachTick(manager, clock, clock.Now() + 11);
                EXPECT_EQ(tally.runs.load(), 21);
            }
        }
        // The manager's destructor deletes everything but a no-free task.
        if (c.type == TTimedTaskHandler::EXECUTE_COUNT_NO_FREE) {
            EXPECT_EQ(tally.deletes.load(), 0);
            delete task;
        } else {
            EXPECT_EQ(tally.deletes.load(), 1) << c.type;
        }
    }
}

// A no-free task whose owner hands it back for deletion is the manager's
// again, even when no pass runs before the manager ends.
TEST(TimedTaskLimitTest, ANoFreeTaskHandedBackGoesWithTheManager)
{
    ManualTicks clock(1000);
    Tally tally;
    {
        TTaskMan manager;
        auto* task = new CountingTask(tally, 10, TTimedTaskHandler::EXECUTE_COUNT_NO_FREE);
        manager.AddTimedTask(task, TASK_DRAW);
        PassEachTick(manager, clock, 1050, TASK_DRAW);
        manager.RemoveTimedTask(task, true);
        EXPECT_EQ(tally.deletes.load(), 0);
    }
    EXPECT_EQ(tally.deletes.load(), 1);
}

TEST(TimedTaskRegistryTest, RegistrationIsRefusedTwiceAndForAny)
{
    ManualTicks clock(1000);
    TTaskMan manager;
    Tally tally;
    auto* task = new CountingTask(tally, 10, TTimedTaskHandler::ENDLESS);
    EXPECT_EQ(manager.AddTimedTask(nullptr, TASK_NORMAL), nullptr);
    EXPECT_EQ(manager.AddTimedTask(task, TASK_ANY), nullptr);
    EXPECT_FALSE(manager.IsTimedTaskValid(task, TASK_ANY));
    EXPECT_EQ(manager.AddTimedTask(task, TASK_DRAW), task);
    EXPECT_EQ(manager.AddTimedTask(task, TASK_DRAW), nullptr);
    EXPECT_EQ(manager.AddTimedTask(task, TASK_NORMAL), nullptr);
    EXPECT_TRUE(manager.IsTimedTaskValid(task, TASK_NORMAL));
    EXPECT_FALSE(manager.IsTimedTaskValid(nullptr, TASK_ANY));

    // Only its own list runs it.
    clock.Advance(11);
    manager.ProcessTasks(TASK_NORMAL);
    manager.ProcessTasks(TASK_THREAD_SAFE);
    EXPECT_EQ(tally.runs.load(), 0);
    manager.ProcessTasks(TASK_ANY);
    EXPECT_EQ(tally.runs.load(), 1);
}

TEST(TimedTaskRegistryTest, RemovalTakesEffectAtTheNextPass)
{
    ManualTicks clock(1000);
    TTaskMan manager;
    Tally tally;

    auto* pending = new CountingTask(tally, 0, TTimedTaskHandler::ENDLESS);
    pending->EnableAndExecuteImmediate();
    manager.AddTimedTask(pending, TASK_NORMAL);
    manager.RemoveTimedTask(pending, true);
    EXPECT_EQ(tally.deletes.load(), 0);
    manager.ProcessTasks(TASK_NORMAL);
    EXPECT_EQ(tally.runs.load(), 0);
    EXPECT_EQ(tally.deletes.load(), 1);

    // Removed without deletion: leaves the list and stays the owner's.
    Tally kept;
    auto* task = new CountingTask(kept, 10, TTimedTaskHandler::ENDLESS);
    manager.AddTimedTask(task, TASK_NORMAL);
    manager.RemoveTimedTask(task, false);
    EXPECT_TRUE(manager.IsTimedTaskValid(task, TASK_ANY));
    PassEachTick(manager, clock, 1100);
    EXPECT_FALSE(manager.IsTimedTaskValid(task, TASK_ANY));
    EXPECT_EQ(kept.runs.load(), 0);
    EXPECT_EQ(kept.deletes.load(), 0);
    // An unregistered task removed with deletion goes at once.
    manager.RemoveTimedTask(task, true);
    EXPECT_EQ(kept.deletes.load(), 1);
}

TEST(TimedTaskRegistryTest, TasksMayAddAndRemoveTasksWhileAPassRuns)
{
    ManualTicks clock(1000);
    TTaskMan manager;
    Tally tally;
    Tally added;
    auto* self = new CountingTask(tally, 10, TTimedTaskHandler::ENDLESS, "Restart task");
    self->onRun = [&] {
        auto* next = new CountingTask(added, 10, TTimedTaskHandler::EXECUTE_ONCE);
        manager.AddTimedTask(next, TASK_NORMAL);
        manager.RemoveTimedTask(self, true);
    };
    manager.AddTimedTask(self, TASK_NORMAL);
    PassEachTick(manager, clock, 1011);
    EXPECT_EQ(tally.runs.load(), 1);
    EXPECT_EQ(tally.deletes.load(), 1); // removed and deleted by the same pass
    EXPECT_EQ(added.runs.load(), 0);    // waits for the next pass
    PassEachTick(manager, clock, 1022);
    EXPECT_EQ(added.runs.load(), 1);
    EXPECT_EQ(added.deletes.load(), 1);
}

TEST(TimedTaskRegistryTest, FindsATaskByItsObject)
{
    ManualTicks clock(1000);
    TTaskMan manager;
    struct Module {
        void Poll() {}
        int PollLarge(TTimedTaskHandler*, void*) { return 0; }
    } module, other;
    auto* poll = new TtthMember<Module, void>(&module, &Module::Poll, 100, TTimedTaskHandler::ENDLESS,
                                              "Module::Poll, 100");
    manager.AddTimedTask(new TtthMemberLarge<Module, int>(&other, &Module::PollLarge, 100,
                                                          TTimedTaskHandler::ENDLESS, nullptr, "Other"),
                         TASK_DRAW);
    manager.AddTimedTask(poll, TASK_THREAD_SAFE);
    EXPECT_EQ(manager.GetTimedTask(&module), poll); // still pending
    manager.ProcessTasks(TASK_ANY);
    EXPECT_EQ(manager.GetTimedTask(&module), poll); // now active
    EXPECT_EQ(manager.GetTimedTask(&clock), nullptr);
    EXPECT_EQ(poll->GetName(), "Module::Poll, 100");
}

TEST(TimedTaskRegistryTest, RemovesEveryTaskOfAnObjectPendingOrActive)
{
    ManualTicks clock(1000);
    TTaskMan manager;
    struct Module {
        int polls = 0;
        void Poll() { ++polls; }
    } module, other;
    auto add = [&](Module& owner, TimedTaskType type) {
        manager.AddTimedTask(new TtthMember<Module, void>(&owner, &Module::Poll, 10, TTimedTaskHandler::ENDLESS,
                                                          "Module::Poll, 10"),
                             type);
    };
    add(module, TASK_NORMAL);
    add(module, TASK_DRAW);
    manager.ProcessTasks(TASK_ANY); // these two are active now
    add(module, TASK_NORMAL);       // this one still pending
    add(other, TASK_NORMAL);

    EXPECT_EQ(manager.RemoveTimedTasksOf(&module), 3);
    clock.Advance(100);
    manager.ProcessTasks(TASK_ANY);
    clock.Advance(100);
    manager.ProcessTasks(TASK_ANY);
    EXPECT_EQ(manager.GetTimedTask(&module), nullptr);
    EXPECT_EQ(module.polls, 0);
    EXPECT_GT(other.polls, 0);
}

TEST(TimedTaskFailureTest, AThrowingTaskIsLoggedCountedAndKept)
{
    CapturedLog log;
    ManualTicks clock(1000);
    TTaskMan manager;
    Tally tally;
    auto* task = new CountingTask(tally, 10, TTimedTaskHandler::ENDLESS, "TFaulty::Poll, 10");
    task->onRun = [] { throw std::runtime_error("boom"); };
    manager.AddTimedTask(task, TASK_NORMAL);
    auto* empty = new TtthLambda(TtthLambda::TLambda(), 10, TTimedTaskHandler::ENDLESS, "Empty lambda");
    manager.AddTimedTask(empty, TASK_NORMAL);

    PassEachTick(manager, clock, 1011);
    PassEachTick(manager, clock, 1022);
    EXPECT_EQ(tally.runs.load(), 2);
    EXPECT_EQ(task->GetExecutionCounter(), 2u);
    EXPECT_EQ(empty->GetExecutionCounter(), 2u);
    EXPECT_TRUE(manager.IsTimedTaskValid(task, TASK_ANY));
    EXPECT_EQ(log.Count("ExecuteConditional unhandled exception...TFaulty::Poll, 10"), 2);
    EXPECT_EQ(log.Count("ExecuteConditional unhandled exception...Empty lambda"), 2);
}

TEST(TimedTaskConcurrencyTest, TasksAddedFromOtherThreadsRunExactlyOnce)
{
    ManualTicks clock(1000);
    TTaskMan manager;
    Tally tally;
    constexpr int kThreads = 4;
    constexpr int kTasks = 250;
    std::atomic<int> addersDone{0};
    std::vector<std::thread> adders;
    for (int t = 0; t < kThreads; ++t)
        adders.emplace_back([&] {
            for (int i = 0; i < kTasks; ++i) {
                auto* task = new CountingTask(tally, 0, TTimedTaskHandler::EXECUTE_ONCE);
                task->EnableAndExecuteImmediate();
                manager.AddTimedTask(task, TASK_THREAD_SAFE);
            }
            ++addersDone;
        });
    while (addersDone < kThreads || tally.deletes < kThreads * kTasks)
        manager.ProcessTasks(TASK_THREAD_SAFE);
    for (auto& adder : adders)
        adder.join();
    EXPECT_EQ(tally.runs.load(), kThreads * kTasks);
    EXPECT_EQ(tally.deletes.load(), kThreads * kTasks);
}

TEST(AsyncTimedTaskTest, EndlessTaskRunsAtOnceAndStopsOnFree)
{
    std::atomic<int> runs{0};
    std::thread::id runner;
    auto* task = new TAsyncTimedTaskHandler(
        [&] {
            runner = std::this_thread::get_id();
            ++runs;
        },
        60000, TTimedTaskHandler::ENDLESS, "disk sync", true, false);
    ASSERT_TRUE(WaitFor([&] { return task->completedCount() == 1; }));
    task->free();
    EXPECT_EQ(runs.load(), 1);
    EXPECT_NE(runner, std::this_thread::get_id());
    delete task;
}

TEST(AsyncTimedTaskTest, CountedTaskStopsAtItsLimit)
{
    std::atomic<int> runs{0};
    auto* task = new TAsyncTimedTaskHandler([&] { ++runs; }, 0, TTimedTaskHandler::EXECUTE_COUNT, "counted",
                                            false, false);
    task->SetExecutionsLimit(3);
    task->start();
    ASSERT_TRUE(WaitFor([&] { return task->completedCount() == 3; }));
    task->free(); // joins the thread, which has already stopped
    EXPECT_EQ(runs.load(), 3);
    delete task;
}

std::atomic<int> gAsyncDeletes{0};

struct CountedAsyncTask : TAsyncTimedTaskHandler {
    using TAsyncTimedTaskHandler::TAsyncTimedTaskHandler;
    ~CountedAsyncTask() override { ++gAsyncDeletes; }
};

TEST(AsyncTimedTaskTest, AutoFreeTaskDeletesItselfOnce)
{
    gAsyncDeletes = 0;
    std::atomic<int> runs{0};
    auto* task = new CountedAsyncTask([&] { ++runs; }, 0, TTimedTaskHandler::EXECUTE_ONCE, "once", false, true);
    task->start();
    ASSERT_TRUE(WaitFor([&] { return gAsyncDeletes.load() == 1; }));
    EXPECT_EQ(runs.load(), 1);
}

} // namespace
