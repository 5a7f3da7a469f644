#include "support/MinimalApplication.h"
#include "TSwipeData.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using tavik_sdl2::TApplication;
using tavik_sdl2::TAppModule;

namespace {

// Runs the application's loop on the test thread (its logic thread) until
// stop() is called from anywhere.
class LoopApplication : public MinimalApplication {
public:
    LoopApplication()
    {
        SetLogicInterval(0);
        onRunOnce = [this] {
            if (mStop)
                terminate(tavik_sdl2::DEFAULT, false);
            return 0;
        };
    }
    void stop() { mStop = true; }

private:
    std::atomic<bool> mStop{false};
};

class Listener : public TAppModule {
public:
    Listener(std::vector<std::string>* journal, const std::string& name, int answer)
        : mJournal(journal), mAnswer(answer)
    {
        ModuleName = name;
    }
    int Load(void*) override { return 0; }
    int Ioctl(unsigned int id, unsigned long param) override
    {
        const SDL_Event* event = reinterpret_cast<const SDL_Event*>(param);
        std::string entry = ModuleName + ":" + std::to_string(id) + ":" + std::to_string(event->type);
        if (event->type == SDL_KEYDOWN || event->type == SDL_KEYUP)
            entry += ":" + std::to_string(event->key.keysym.sym) + (event->key.state == SDL_PRESSED ? "+" : "-");
        mJournal->push_back(entry);
        if (onEvent)
            onEvent();
        return mAnswer;
    }
    std::function<void()> onEvent;

private:
    std::vector<std::string>* mJournal;
    int mAnswer;
};

class TApplicationEvents : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_EVENTS), 0) << SDL_GetError();
        // SDL ends a polling round at a marker event, which would make a
        // poll right after a push come back empty; each test step here
        // posts and dispatches one event at a time.
        SDL_EventState(SDL_POLLSENTINEL, SDL_IGNORE);
    }
    void TearDown() override
    {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }

    MinimalApplication app;
    std::vector<std::string> journal;
};

} // namespace

TEST(TApplicationDeferred, DeferOnTheLogicThreadRunsAtOnce)
{
    MinimalApplication app;
    int ran = 0;
    app.Defer([&] { ++ran; });
    EXPECT_EQ(ran, 1);
    app.Defer([&] { ++ran; }, true); // asked to queue
    EXPECT_EQ(ran, 1);
    app.ExecuteDeferredMethods();
    EXPECT_EQ(ran, 2);
}

TEST(TApplicationDeferred, CallsFromOtherThreadsRunOnTheLogicThreadInOrder)
{
    LoopApplication app;
    const SDL_threadID logic = SDL_ThreadID();
    std::vector<int> order;
    std::vector<SDL_threadID> threads;
    SDL_threadID caller = 0;
    bool waitedCallDone = false;

    std::thread other([&] {
        caller = SDL_ThreadID();
        app.waitForStatus(TApplication::APP_RUNNING);
        for (int i = 0; i < 3; ++i)
            app.Defer([&order, &threads, i] {
                order.push_back(i);
                threads.push_back(SDL_ThreadID());
            });
        // The waiting caller returns only after its call ran.
        app.DeferSync([&] { order.push_back(3); });
        waitedCallDone = order.size() == 4;
        app.stop();
    });
    app.Run();
    other.join();

    EXPECT_TRUE(waitedCallDone);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
    for (SDL_threadID id : threads) {
        EXPECT_EQ(id, logic);
        EXPECT_NE(id, caller);
    }
}

TEST(TApplicationDeferred, DeferFromADeferredCallIsQueuedNotNested)
{
    MinimalApplication app;
    std::vector<std::string> order;
    app.Defer(
        [&] {
            app.Defer([&] { order.push_back("inner"); });
            order.push_back("outer");
        },
        true);
    app.ExecuteDeferredMethods();
    // Queued after the drain found its queue empty: the next drain runs it.
    EXPECT_EQ(order, (std::vector<std::string>{"outer"}));
    app.ExecuteDeferredMethods();
    EXPECT_EQ(order, (std::vector<std::string>{"outer", "inner"}));
}

TEST(TApplicationDeferred, WaitingOnTheLogicThreadRunsTheCallInstead)
{
    MinimalApplication app;
    int ran = 0;
    app.DeferSync([&] { ++ran; }, true);
    EXPECT_EQ(ran, 1);
    app.Defer([&] { app.DeferSync([&] { ++ran; }); }, true);
    app.ExecuteDeferredMethods();
    EXPECT_EQ(ran, 2);
}

TEST(TApplicationDeferred, AThrowingCallIsLoggedAndItsWaiterReleased)
{
    MinimalApplication app;
    int after = 0;
    std::thread waiter([&] { app.DeferSync([] { throw std::runtime_error("x"); }); });
    // Wait until the call is queued, then drain as the logic thread would.
    while (true) {
        app.ExecuteDeferredMethods();
        if (app.CountLog("TApplication: ExecuteDefreredMethods unhandled exception") == 1)
            break;
        std::this_thread::yield();
    }
    waiter.join();
    app.Defer([&] { ++after; }, true);
    app.ExecuteDeferredMethods();
    EXPECT_EQ(after, 1);
}

TEST(TApplicationDeferred, DrawCallsQueueOffTheDrawThreadAndDrainInOrder)
{
    MinimalApplication app;
    std::vector<std::string> order;
    app.DeferToDraw([&] { order.push_back("first"); });
    app.DeferToDrawRender([&](SDL_Renderer* renderer) {
        EXPECT_EQ(renderer, nullptr);
        order.push_back("second");
        throw 1;
    });
    app.DeferToDraw([&] { order.push_back("third"); });
    EXPECT_TRUE(order.empty());
    app.ExecuteDeferredDrawMethods(nullptr);
    EXPECT_EQ(order, (std::vector<std::string>{"first", "second", "third"}));
    EXPECT_EQ(app.CountLog("TApplication: ExecuteDeferredDrawMethods unhandled exception"), 1);
}

TEST_F(TApplicationEvents, ListenersAreOfferedTheEventInOrderUntilOneTakesIt)
{
    Listener a(&journal, "A", 0);
    Listener b(&journal, "B", 1);
    Listener c(&journal, "C", 0);
    app.AddEventListener(&a, false);
    app.AddEventListener(&b, false);
    app.AddEventListener(&c, true);  // front
    app.AddEventListener(&a, true);  // moved to the front, listed once
    app.AddEventListener(nullptr, false);

    app.PostSDLUserEvent(0x20001, nullptr, nullptr);
    EXPECT_EQ(app.ProcessNextEvent(), 1);
    const std::string user = std::to_string(SDL_USEREVENT);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:1:" + user, "C:1:" + user, "B:1:" + user}));
    EXPECT_EQ(app.ProcessNextEvent(), 0); // nothing pending

    journal.clear();
    app.RemoveEventListener(&b);
    app.PostSDLUserEvent(1, nullptr, nullptr);
    app.ProcessNextEvent();
    EXPECT_EQ(journal, (std::vector<std::string>{"A:1:" + user, "C:1:" + user}));
}

TEST_F(TApplicationEvents, AListenerThatLeavesDuringDispatchDoesNotStopIt)
{
    Listener a(&journal, "A", 0);
    Listener b(&journal, "B", 0);
    app.AddEventListener(&a, false);
    app.AddEventListener(&b, false);
    a.onEvent = [&] { app.RemoveEventListener(&a); };
    app.PostSDLUserEvent(1, nullptr, nullptr);
    app.ProcessNextEvent();
    app.PostSDLUserEvent(1, nullptr, nullptr);
    app.ProcessNextEvent();
    const std::string user = std::to_string(SDL_USEREVENT);
    EXPECT_EQ(journal, (std::vector<std::string>{"A:1:" + user, "B:1:" + user, "B:1:" + user}));
}

TEST_F(TApplicationEvents, SwipeRecordIsReleasedOnceWhetherOrNotTaken)
{
    for (int answer : {0, 1}) {
        Listener taker(&journal, "T", answer);
        app.AddEventListener(&taker, false);
        auto* swipe = new TSwipeData();
        swipe->incRef(); // the test's own hold
        app.PostSDLUserEvent(TApplication::SWIPE_EVENT_BITS, swipe, nullptr);
        app.ProcessNextEvent();
        EXPECT_EQ(swipe->ReferenceCounter, 1u) << answer;
        swipe->decRef();
        app.RemoveEventListener(&taker);
    }
    // Only one of the two bits: not a swipe, data1 untouched.
    TSwipeData notASwipe;
    app.PostSDLUserEvent(0x1000000, &notASwipe, nullptr);
    app.ProcessNextEvent();
    EXPECT_EQ(notASwipe.ReferenceCounter, 1u);
}

TEST_F(TApplicationEvents, FunctionKeysCanBeHiddenFromTheApplication)
{
    Listener seen(&journal, "S", 0);
    app.AddEventListener(&seen, false);
    struct Case {
        bool disabled;
        bool pressed;
        int key;
        int result;
    };
    const Case cases[] = {
        {false, true, SDLK_F1, 1},      {true, true, SDLK_F1, 0},  {true, false, SDLK_F12, 0},
        {true, true, SDLK_F12 + 1, 1},  {true, true, SDLK_a, 1},   {true, true, SDLK_F1 - 1, 1},
    };
    for (const Case& c : cases) {
        app.mDisableFunctionKeys = c.disabled;
        app.PostSDLKeyboardEvent(c.pressed, c.key, KMOD_NONE);
        EXPECT_EQ(app.ProcessNextEvent(), c.result) << c.key;
    }
    EXPECT_EQ(journal.size(), 6u); // the listeners saw every key
}

TEST_F(TApplicationEvents, QuitPostsEscapeAndTerminationPostsQuitAndEscape)
{
    Listener seen(&journal, "S", 0);
    app.AddEventListener(&seen, false);
    const std::string escape = "S:1:" + std::to_string(SDL_KEYDOWN) + ":27+";
    app.Quit();
    ASSERT_EQ(app.ProcessNextEvent(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{escape}));
    journal.clear();
    app.terminate(tavik_sdl2::DEFAULT, false);
    app.ProcessNextEvent();
    app.ProcessNextEvent();
    EXPECT_EQ(journal, (std::vector<std::string>{"S:1:" + std::to_string(SDL_QUIT), escape}));
}
