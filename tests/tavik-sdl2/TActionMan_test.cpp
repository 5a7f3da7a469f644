/*
 * Tests an action manager that connects raised names to registered handlers of four kinds: normal,
 * thread safe, asynchronous and draw. GenerateAction stores a raise, ProcessActions matches it
 * against the registered names and fills one queue per kind, and ExecuteActions drains the queue
 * of the kind it is given on the calling thread. GenerateAction_immediate does the matching and
 * running in one call. The tests follow raises along this path with handlers that write to a
 * Journal, and check who deletes a handler, how often and when. The last groups cover asynchronous
 * handlers and two threads using the manager together.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/CapturedLog.h"
#include "support/WaitFor.h"
#include "TActionMan.h"

using namespace tavik_sdl2;

namespace {

// What the handlers of a test saw, safe to fill from any thread.
struct Journal {
    // Guards received and threads. deletes is atomic instead, because handler destructors count
    // without taking the lock.
    std::mutex mutex;
    std::vector<std::string> received; // "<handler label>:<registered name>"
    std::map<std::string, std::thread::id> threads;
    std::atomic<int> deletes{0};

    void Add(const std::string& label, const std::string& name)
    {
        std::lock_guard<std::mutex> lock(mutex);
        received.push_back(label + ":" + name);
        // Keeps the thread of the latest run for each label, and Take does not clear it, so it can
        // still be read after the entries are taken.
        threads[label] = std::this_thread::get_id();
    }
    std::vector<std::string> Take()
    {
        std::lock_guard<std::mutex> lock(mutex);
        std::vector<std::string> taken;
        // The swap leaves the journal empty, so each Take returns what was recorded since the one
        // before.
        taken.swap(received);
        return taken;
    }
};

// Stands in for a real handler and notes each run and its own deletion in the journal. The type
// decides whether it stays registered after a run or is used up by it.
class RecordingHandler : public TActionHandler {
public:
    RecordingHandler(Journal& journal, const std::string& label, TAHType type = ahtExecuteEndless,
                     void* userData = nullptr)
        : TActionHandler(userData, type), mJournal(journal), mLabel(label)
    {
    }
    ~RecordingHandler() override { ++mJournal.deletes; }

    void execute(std::string name, void* data) override
    {
        // Stored before the journal entry is written. A test that has found the entry through the
        // journal's lock can therefore read lastData, even if the handler ran on another thread.
        lastData = data;
        mJournal.Add(mLabel, name);
        // Called last, so a handler that throws or unregisters itself in onRun has already left
        // its entry in the journal.
        if (onRun)
            onRun();
    }

    std::function<void()> onRun;
    void* lastData = nullptr;

private:
    Journal& mJournal;
    std::string mLabel;
};

// One whole logic turn plus a frame, on the calling thread.
void Turn(TActionMan& manager)
{
    // Has to come first: the queues are filled here, and draining them before this would find
    // nothing of a new raise.
    manager.ProcessActions();
    manager.ExecuteActions(ACTION_NORMAL);
    manager.ExecuteActions(ACTION_THREAD_SAFE);
    manager.ExecuteActions(ACTION_ASYNC);
    manager.ExecuteActions(ACTION_DRAW);
}

void Raise(TActionMan& manager, const std::string& name, void* data = nullptr)
{
    // ACTION_ANY on a raise means that handlers of every kind may receive it, whereas handlers
    // cannot be registered under it.
    manager.GenerateAction(name, data, ACTION_ANY);
    Turn(manager);
}

TEST(ActionMatchingTest, RegisteredNamesMatchAsPrefixesOfAtLeastFourCharacters)
{
    TActionMan manager;
    Journal journal;
    for (const char* name : {"SAEnterError", "ClientClearBet", "ClientBetsLimited", "SAE", "SAEx", "PowerUP"})
        manager.AddActionListener(name, new RecordingHandler(journal, "h"), ACTION_NORMAL);

    // The expected text holds the registered name, because that is what a handler is given, not
    // the longer name that was raised. The match goes one way: SAEnterErro is shorter than
    // SAEnterError and so reaches nothing.
    struct Case {
        const char* raised;
        std::vector<std::string> expected;
    } cases[] = {
        {"SAEnterErrorGameError", {"h:SAEnterError"}},
        {"SAEnterErrorRPCError", {"h:SAEnterError"}},
        {"SAEnterError", {"h:SAEnterError"}},
        {"SAEnterErro", {}},
        {"ClientClearBets", {"h:ClientClearBet"}},
        {"ClientBetsLimitedMAX", {"h:ClientBetsLimited"}},
        {"ClientBetsLimitedMIN", {"h:ClientBetsLimited"}},
        {"SAE", {}},       // three characters never match, not even themselves
        {"SAExyz", {"h:SAEx"}},
        {"SAEx", {"h:SAEx"}},
        {"PowerDOWN", {}},
        {"", {}},
    };
    for (const Case& c : cases) {
        // Asked beforehand, by the same matching, and nothing runs for it.
        EXPECT_EQ(manager.IsListenedTo(c.raised), !c.expected.empty()) << c.raised;
        // Turns over the queues to show that the question alone has raised nothing.
        Turn(manager);
        EXPECT_TRUE(journal.Take().empty()) << c.raised;
        Raise(manager, c.raised);
        EXPECT_EQ(journal.Take(), c.expected) << c.raised;
    }
}

TEST(ActionMatchingTest, ShorterPrefixesRunFirstAndEachKindGetsOneEntry)
{
    TActionMan manager;
    Journal journal;
    // The longest name is registered first on purpose, so the expected order can come from the
    // length of the name and not from the order of registration.
    manager.AddActionListener("SAEnterErrorRPCError", new RecordingHandler(journal, "long"), ACTION_NORMAL);
    manager.AddActionListener("SAEnterError", new RecordingHandler(journal, "short1"), ACTION_NORMAL);
    manager.AddActionListener("SAEnterError", new RecordingHandler(journal, "short2"), ACTION_NORMAL);
    manager.AddActionListener("SAEnterError", new RecordingHandler(journal, "safe"), ACTION_THREAD_SAFE);

    // The result counts entries and not handlers. SAEnterError gives one for normal and one for
    // thread safe, and SAEnterErrorRPCError gives one more, which makes 3 although four handlers
    // run.
    EXPECT_EQ(manager.GenerateAction_immediate("SAEnterErrorRPCError", nullptr, ACTION_ANY), 3);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"short1:SAEnterError", "short2:SAEnterError",
                                                        "safe:SAEnterError", "long:SAEnterErrorRPCError"}));

    // A restriction to one kind reaches only that kind.
    manager.GenerateAction("SAEnterErrorRPCError", nullptr, ACTION_THREAD_SAFE);
    Turn(manager);
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"safe:SAEnterError"}));
}

TEST(ActionQueueTest, EachKindRunsOnTheThreadThatDrainsItsQueue)
{
    TActionMan manager;
    Journal journal;
    int word = 0;
    auto* normal = new RecordingHandler(journal, "normal");
    manager.AddActionListener("BetsOpen", normal, ACTION_NORMAL);
    manager.AddActionListener("BetsOpen", new RecordingHandler(journal, "draw"), ACTION_DRAW);

    manager.GenerateAction("BetsOpen", &word, ACTION_ANY);
    manager.ProcessActions();
    // Both queues hold an entry by now, but just the normal one is drained, so the draw handler
    // must still be missing from the journal.
    manager.ExecuteActions(ACTION_NORMAL);
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"normal:BetsOpen"});
    EXPECT_EQ(normal->lastData, &word);

    std::thread draw([&] { manager.ExecuteActions(ACTION_DRAW); });
    // Joining first means the draw handler has finished, so the journal's thread map can be read
    // below without the lock.
    draw.join();
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"draw:BetsOpen"});
    EXPECT_EQ(journal.threads["normal"], std::this_thread::get_id());
    EXPECT_NE(journal.threads["draw"], std::this_thread::get_id());

    // Nothing is left in either queue.
    Turn(manager);
    EXPECT_TRUE(journal.Take().empty());
}

TEST(ActionQueueTest, RaisesFromManyThreadsAreAllDelivered)
{
    TActionMan manager;
    std::atomic<int> runs{0};
    manager.AddActionListener("CounterIncrement", new TahLambda([&](std::string, void*) { ++runs; },
                                                                TActionHandler::ahtExecuteEndless),
                              ACTION_THREAD_SAFE);
    constexpr int kThreads = 4;
    constexpr int kRaises = 500;
    std::vector<std::thread> raisers;
    for (int t = 0; t < kThreads; ++t)
        raisers.emplace_back([&] {
            for (int i = 0; i < kRaises; ++i)
                manager.GenerateAction("CounterIncrement", nullptr, ACTION_ANY);
        });
    // Drains while the other threads are still raising, so new raises meet a scan in progress. The
    // loop ends when all 4 * 500 = 2000 runs are counted.
    while (runs < kThreads * kRaises) {
        manager.ProcessActions();
        manager.ExecuteActions(ACTION_THREAD_SAFE);
    }
    for (auto& raiser : raisers)
        raiser.join();
    // One more turn after the last raiser has ended would bring out an entry that was delivered
    // twice, and push the count above 2000.
    Turn(manager);
    EXPECT_EQ(runs.load(), kThreads * kRaises);
}

TEST(ActionHandlerLifeTest, OnceHandlerRunsOnceAndIsDeletedOnce)
{
    TActionMan manager;
    Journal journal;
    manager.AddActionListener("PowerUP", new RecordingHandler(journal, "once", TActionHandler::ahtExecuteOnce),
                              ACTION_NORMAL);
    Raise(manager, "PowerUP");
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"once:PowerUP"});
    EXPECT_EQ(journal.deletes.load(), 1);

    // Without a handler left there is nothing to queue or run, so the count is 0 even though the
    // action itself is still known.
    EXPECT_EQ(manager.GenerateAction_immediate("PowerUP", nullptr, ACTION_ANY), 0);
    Raise(manager, "PowerUP");
    EXPECT_TRUE(journal.Take().empty());
    ASSERT_NE(manager.GetAction("PowerUP"), nullptr); // the action stays registered
    EXPECT_EQ(journal.deletes.load(), 1);
}

TEST(ActionHandlerLifeTest, DisabledActionConsumesItsEntriesAndKeepsOnceHandlers)
{
    TActionMan manager;
    Journal journal;
    TAction* action = manager.AddActionListener(
        "LanguageChanged", new RecordingHandler(journal, "once", TActionHandler::ahtExecuteOnce), ACTION_NORMAL);
    // The switch is on the action, so its handler is not reached at all and a once handler is not
    // used up.
    action->Disable();
    Raise(manager, "LanguageChanged");
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_EQ(action->GetHandlersCount(ACTION_ANY), 1u);

    action->Enable();
    Turn(manager); // the disabled entry is gone, not replayed
    EXPECT_TRUE(journal.Take().empty());
    Raise(manager, "LanguageChanged");
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"once:LanguageChanged"});
    EXPECT_EQ(journal.deletes.load(), 1);
}

struct Panel {
    int calls = 0;
    std::vector<std::string> large;
    void OnEvent() { ++calls; }
    void OnLarge(std::string name, void* data, void* user)
    {
        // Writes down which of the two pointers arrived, so a swapped or missing argument shows in
        // the text.
        large.push_back(name + (data ? "+data" : "") + (user ? "+user" : ""));
    }
};

// Global because CountedMember keeps the constructors of its base and has no journal to count in.
// A test that relies on it sets it to 0 first.
std::atomic<int> gMemberDeletes{0};

struct CountedMember : TahMember<Panel, void> {
    using TahMember::TahMember;
    ~CountedMember() override { ++gMemberDeletes; }
};

TEST(ActionAdapterTest, AdaptersPassTheirArgumentsAndHonourEnabledAsDocumented)
{
    TActionMan manager;
    Panel panel;
    int word = 0;
    int user = 0;
    // Static so that the callback can use it without a capture, since a lambda with captures does
    // not convert to a function pointer. It outlives the test body and is therefore emptied before
    // use.
    static std::vector<std::string> callbackSeen;
    callbackSeen.clear();
    TpfCallback callback = [](void* userData, void* data, std::string name) {
        callbackSeen.push_back(name + (userData ? "+user" : "") + (data ? "+data" : ""));
    };
    std::vector<std::string> lambdaSeen;

    manager.AddActionListener("DoorOpen", new TahMember<Panel, void>(&panel, &Panel::OnEvent,
                                                                     TActionHandler::ahtExecuteEndless),
                              ACTION_NORMAL);
    manager.AddActionListener("DoorOpen", new TahMemberLarge<Panel>(&panel, &Panel::OnLarge, &user,
                                                                    TActionHandler::ahtExecuteEndless),
                              ACTION_NORMAL);
    auto* callbackHandler = new TahCallback(callback, &user, TActionHandler::ahtExecuteEndless);
    // The related object of a callback handler is the function's own address, not the user data
    // passed along with it.
    EXPECT_EQ(callbackHandler->GetRelatedObject(), reinterpret_cast<const void*>(callback));
    manager.AddActionListener("DoorOpen", callbackHandler, ACTION_NORMAL);
    auto* lambda = new TahLambda([&](std::string name, void*) { lambdaSeen.push_back(name); },
                                 TActionHandler::ahtExecuteEndless);
    manager.AddActionListener("DoorOpen", lambda, ACTION_NORMAL);

    // The raised name is longer than the registered one, yet the adapters that take a name are
    // given DoorOpen.
    Raise(manager, "DoorOpenMain", &word);
    EXPECT_EQ(panel.calls, 1);
    EXPECT_EQ(panel.large, std::vector<std::string>{"DoorOpen+data+user"});
    EXPECT_EQ(callbackSeen, std::vector<std::string>{"DoorOpen+user+data"});
    EXPECT_EQ(lambdaSeen, std::vector<std::string>{"DoorOpen"});

    // Disabled: the member and callback adapters skip; the lambda runs anyway.
    TAction* action = manager.GetAction("DoorOpen");
    ASSERT_NE(action, nullptr);
    // These calls switch off single handlers, in contrast to disabling the whole action. The
    // action stays enabled, so the other two adapters on it go on working.
    callbackHandler->Disable();
    lambda->Disable();
    Raise(manager, "DoorOpen");
    // Still the one entry from the first raise, while the lambda has its second.
    EXPECT_EQ(callbackSeen.size(), 1u);
    EXPECT_EQ(lambdaSeen.size(), 2u);

    // A disabled once member adapter is not called and is deleted all the same.
    gMemberDeletes = 0;
    auto* once = new CountedMember(&panel, &Panel::OnEvent, TActionHandler::ahtExecuteOnce);
    // Being disabled does not save a once handler from being used up: the entry runs, the adapter
    // skips its call, and the handler is removed and deleted.
    once->Disable();
    manager.AddActionListener("KeyPressed", once, ACTION_NORMAL);
    Raise(manager, "KeyPressed");
    EXPECT_EQ(panel.calls, 2); // only the DoorOpen call above and the first raise
    EXPECT_EQ(gMemberDeletes.load(), 1);
    EXPECT_EQ(manager.GetAction("KeyPressed")->GetHandlersCount(ACTION_ANY), 0u);
}

TEST(ActionHandlerLifeTest, KindAnyIsRefusedWithAWarningAndLeftToTheCaller)
{
    // Created before the manager, so the capture is already in place for each call that may warn.
    CapturedLog log;
    TActionMan manager;
    Journal journal;
    // Kept in a variable because the refused handler is not taken over by the manager. The test
    // has to delete it itself, and the delete count of 0 further down confirms that nobody else
    // has.
    auto* handler = new RecordingHandler(journal, "any");
    TAction* action = manager.AddActionListener("CoinIn", handler, ACTION_ANY);
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(manager.GetAction("CoinIn"), action);
    EXPECT_EQ(log.Count("Tried to use handle type ANY for action CoinIn will effectively trigger it 3 times"), 1);

    Raise(manager, "CoinIn");
    EXPECT_TRUE(journal.Take().empty());
    EXPECT_EQ(journal.deletes.load(), 0);
    delete handler;

    // The kind ANY is refused at three places, each with its own message: on registering, on
    // draining a queue and on executing an action directly.
    manager.ExecuteActions(ACTION_ANY);
    EXPECT_EQ(log.Count("Tried to execute actions as ANY, which is not allowed!"), 1);
    action->Execute(nullptr, ACTION_ANY);
    EXPECT_EQ(log.Count("Tried to execute action CoinIn as ANY, which is not allowed!"), 1);

    // A raise that matches nothing logs nothing.
    size_t before = log.Lines().size();
    Raise(manager, "NobodyListens");
    EXPECT_EQ(log.Lines().size(), before);
}

TEST(ActionHandlerLifeTest, OwnersRemoveTheirHandlersByRelatedObject)
{
    TActionMan manager;
    Journal journal;
    Panel panel;
    Panel otherPanel;
    std::atomic<int> lambdaRuns{0};
    gMemberDeletes = 0;

    // Three handlers belong to panel, spread over two actions and three kinds, so removing them by
    // owner has to search all of these places. The handler of otherPanel and the lambda are there
    // to show what is left alone.
    manager.AddActionListener("GameEnd", new CountedMember(&panel, &Panel::OnEvent, TActionHandler::ahtExecuteEndless),
                              ACTION_NORMAL);
    manager.AddActionListener("GameStart", new CountedMember(&panel, &Panel::OnEvent, TActionHandler::ahtExecuteEndless),
                              ACTION_DRAW);
    manager.AddActionListener("GameStart", new CountedMember(&panel, &Panel::OnEvent, TActionHandler::ahtExecuteEndless),
                              ACTION_ASYNC);
    manager.AddActionListener("GameStart",
                              new CountedMember(&otherPanel, &Panel::OnEvent, TActionHandler::ahtExecuteEndless),
                              ACTION_NORMAL);
    manager.AddActionListener("GameStart",
                              new TahLambda([&](std::string, void*) { ++lambdaRuns; }, TActionHandler::ahtExecuteEndless),
                              ACTION_NORMAL);

    // Null is the related object of every lambda handler, and of nothing else.
    manager.UnregisterAllActionHandlersByRelatedObject(nullptr, true);
    // GameStart had four handlers: two of panel, one of otherPanel and the lambda. Losing the
    // lambda leaves 3.
    EXPECT_EQ(manager.GetAction("GameStart")->GetHandlersCount(ACTION_ANY), 3u);

    manager.UnregisterAllActionHandlersByRelatedObject(&panel, true);
    EXPECT_EQ(gMemberDeletes.load(), 3); // the asynchronous one included
    EXPECT_EQ(manager.GetAction("GameEnd")->GetHandlersCount(ACTION_ANY), 0u);
    EXPECT_EQ(manager.GetAction("GameStart")->GetHandlersCount(ACTION_ANY), 1u);

    // The single handler remaining on GameStart is that of otherPanel, so panel and the lambda
    // must stay at zero.
    Raise(manager, "GameStart");
    EXPECT_EQ(panel.calls, 0);
    EXPECT_EQ(otherPanel.calls, 1);
    EXPECT_EQ(lambdaRuns.load(), 0);
}

TEST(ActionHandlerLifeTest, UnregisteringByPointerDeletesOnceAcrossActions)
{
    TActionMan manager;
    Journal journal;
    auto* shared = new RecordingHandler(journal, "shared");
    manager.AddActionListener("BillIn", shared, ACTION_NORMAL);
    manager.AddActionListener("BillOut", shared, ACTION_NORMAL);
    manager.AddActionListener("BillOut", shared, ACTION_DRAW);
    // The handler sits in three places under two actions. It has to be taken out of all of them
    // and then deleted a single time, as a delete per place would free it again.
    manager.UnregisterAllActionHandlers(shared, true);
    EXPECT_EQ(journal.deletes.load(), 1);
    EXPECT_EQ(manager.GetAction("BillOut")->GetHandlersCount(ACTION_ANY), 0u);

    // An action owns its handlers: deleting the action deletes them.
    manager.AddActionListener("BillIn", new RecordingHandler(journal, "a"), ACTION_NORMAL);
    manager.AddActionListener("BillIn", new RecordingHandler(journal, "b"), ACTION_DRAW);
    EXPECT_EQ(manager.UnregisterAction("BillIn", true), 0);
    // One deletion from the shared handler and two from the handlers the action still owned.
    EXPECT_EQ(journal.deletes.load(), 3);
    EXPECT_EQ(manager.GetAction("BillIn"), nullptr);
    // -1 says that no such action was found, and an empty name gets the same answer.
    EXPECT_EQ(manager.UnregisterAction("BillIn", true), -1);
    EXPECT_EQ(manager.UnregisterAction("", true), -1);
}

TEST(ActionHandlerLifeTest, HandlersMayUnregisterHandlersOfTheRunningAction)
{
    TActionMan manager;
    Journal journal;
    auto* first = new RecordingHandler(journal, "first");
    auto* second = new RecordingHandler(journal, "second");
    auto* third = new RecordingHandler(journal, "third", TActionHandler::ahtExecuteOnce);
    // The action pointer is kept because the handler below uses it to change the handler list
    // while that list is being run.
    TAction* action = manager.AddActionListener("CashOut", first, ACTION_NORMAL);
    manager.AddActionListener("CashOut", second, ACTION_NORMAL);
    manager.AddActionListener("CashOut", third, ACTION_NORMAL);
    // The first handler removes itself and the once-handler behind it.
    first->onRun = [&] {
        // third is removed before its turn in the same execution and so does not run, while
        // second, which stands between the two removed ones, still must.
        action->UnregisterActionHandler(third, true, ACTION_ANY);
        action->UnregisterActionHandler(first, true, ACTION_ANY);
    };

    Raise(manager, "CashOut");
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"first:CashOut", "second:CashOut"}));
    // Each of the two removed handlers is deleted once. third is a once handler, but it did not
    // run and so is not deleted a second time.
    EXPECT_EQ(journal.deletes.load(), 2);
    Raise(manager, "CashOut");
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"second:CashOut"});
}

TEST(ActionHandlerLifeTest, EntriesOfADeletedActionAreDropped)
{
    TActionMan manager;
    Journal journal;
    manager.AddActionListener("TicketPrinted", new RecordingHandler(journal, "old"), ACTION_DRAW);
    manager.GenerateAction("TicketPrinted", nullptr, ACTION_ANY);
    // The match has been made by now, so the entry belongs to the action that exists at this
    // moment and not to its name.
    manager.ProcessActions(); // the entry waits in the draw queue
    EXPECT_EQ(manager.UnregisterAction("TicketPrinted", true), 0);
    EXPECT_EQ(journal.deletes.load(), 1);

    // A new registration under the same name does not inherit the entry.
    manager.AddActionListener("TicketPrinted", new RecordingHandler(journal, "new"), ACTION_DRAW);
    manager.ExecuteActions(ACTION_DRAW);
    EXPECT_TRUE(journal.Take().empty());
}

TEST(ActionHandlerLifeTest, AThrowingHandlerEndsItsEntryOnly)
{
    CapturedLog log;
    TActionMan manager;
    Journal journal;
    auto* thrower = new RecordingHandler(journal, "thrower", TActionHandler::ahtExecuteOnce);
    // The throw comes after the journal entry, which is why the thrower appears in the result
    // although its run failed.
    thrower->onRun = [] { throw std::runtime_error("boom"); };
    manager.AddActionListener("HopperEmpty", thrower, ACTION_NORMAL);
    manager.AddActionListener("HopperEmpty", new RecordingHandler(journal, "after"), ACTION_NORMAL);
    manager.AddActionListener("HopperFull", new RecordingHandler(journal, "next"), ACTION_NORMAL);

    manager.GenerateAction("HopperEmpty", nullptr, ACTION_ANY);
    manager.GenerateAction("HopperFull", nullptr, ACTION_ANY);
    Turn(manager);
    // after is missing because it shares the entry with the thrower and stands behind it. next has
    // an entry of its own and runs.
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"thrower:HopperEmpty", "next:HopperFull"}));
    EXPECT_EQ(log.Count("ActionMan: handler Execute() threw exception [triggered by action HopperEmpty and type 0]"), 1);
    EXPECT_EQ(journal.deletes.load(), 0); // a throwing once-handler stays

    // With onRun empty the handler completes normally, so this time it is used up and deleted, and
    // the handler behind it gets its turn.
    thrower->onRun = nullptr;
    Raise(manager, "HopperEmpty");
    EXPECT_EQ(journal.Take(), (std::vector<std::string>{"thrower:HopperEmpty", "after:HopperEmpty"}));
    EXPECT_EQ(journal.deletes.load(), 1);
}

TEST(AsyncActionTest, EachExecutionRunsOnItsOwnThread)
{
    TActionMan manager;
    Journal journal;
    auto* handler = new RecordingHandler(journal, "async");
    manager.AddActionListener("SnapshotTaken", handler, ACTION_ASYNC);
    int word = 0;
    Raise(manager, "SnapshotTaken", &word);
    // Turn starts the run without waiting for it, so the test has to poll. The successful poll
    // also empties the journal, and the checks that follow use the thread map and lastData
    // instead.
    ASSERT_TRUE(WaitFor([&] { return journal.Take().size() == 1; }));
    {
        std::lock_guard<std::mutex> lock(journal.mutex);
        EXPECT_NE(journal.threads["async"], std::this_thread::get_id());
    }
    EXPECT_EQ(handler->lastData, &word);

    // The wrapped handler can be removed through its own pointer.
    manager.UnregisterAllActionHandlers(handler, true);
    // The deletion is waited for, because the thread of the run may still hold the handler when it
    // is unregistered.
    EXPECT_TRUE(WaitFor([&] { return journal.deletes.load() == 1; }));
    EXPECT_EQ(manager.GetAction("SnapshotTaken")->GetHandlersCount(ACTION_ANY), 0u);
}

TEST(AsyncActionTest, OnceHandlerIsFreedExactlyOnceAfterItRan)
{
    TActionMan manager;
    Journal journal;
    std::promise<void> release;
    // A shared future can be copied, so the handler's lambda keeps its own and can wait on it from
    // another thread.
    std::shared_future<void> released = release.get_future().share();
    auto* handler = new RecordingHandler(journal, "async", TActionHandler::ahtExecuteOnce);
    // Holds its thread until the test lets go, long after the wrapper is gone.
    handler->onRun = [released] { released.wait(); };
    manager.AddActionListener("PrinterDone", handler, ACTION_ASYNC);

    Raise(manager, "PrinterDone");
    // The handler leaves the action during the turn, before its run has ended, so removal and
    // deletion are two separate moments here.
    EXPECT_EQ(manager.GetAction("PrinterDone")->GetHandlersCount(ACTION_ANY), 0u);
    EXPECT_EQ(journal.deletes.load(), 0); // its thread still holds it
    release.set_value();
    ASSERT_TRUE(WaitFor([&] { return journal.deletes.load() == 1; }));
    EXPECT_EQ(journal.Take(), std::vector<std::string>{"async:PrinterDone"});

    // A second raise finds no handler, and the count staying at 1 shows that the handler was not
    // freed again.
    Raise(manager, "PrinterDone");
    EXPECT_EQ(journal.deletes.load(), 1);
}

TEST(ActionConcurrencyTest, DrawHandlersRegisterWhileTheLogicThreadScans)
{
    // The draw thread's handler takes the registry lock while the logic
    // thread's scans take it and append to the draw queue: neither may wait
    // for the other for ever.
    TActionMan manager;
    std::atomic<int> drawRuns{0};
    manager.AddActionListener("FrameTick", new TahLambda(
                                                [&](std::string, void*) {
                                                    // Counted before the registration below, so drawRuns
                                                    // tells how many runs have started.
                                                    ++drawRuns;
                                                    auto* extra = new TahLambda([](std::string, void*) {},
                                                                                TActionHandler::ahtExecuteEndless);
                                                    // Raising FrameTick does not reach this name,
                                                    // because a registered name must be a prefix of the
                                                    // raised one. The extra handler is there to make the
                                                    // draw thread take the registry lock.
                                                    manager.AddActionListener("FrameTickExtra", extra, ACTION_DRAW);
                                                    manager.UnregisterAllActionHandlers(extra, true);
                                                },
                                                TActionHandler::ahtExecuteEndless),
                              ACTION_DRAW);

    constexpr int kRaises = 2000;
    std::atomic<bool> raisingDone{false};
    // The async policy forces a second thread; with the default policy the loop could be put off
    // until somebody waits for it, and the two sides would not overlap.
    auto draw = std::async(std::launch::async, [&] {
        // Both conditions are needed: the flag alone could end the loop with entries still queued,
        // and the loop must go on draining until the last raise has been run.
        while (!raisingDone || drawRuns < kRaises)
            manager.ExecuteActions(ACTION_DRAW);
    });
    for (int i = 0; i < kRaises; ++i) {
        manager.GenerateAction("FrameTick", nullptr, ACTION_ANY);
        // Scanning after each raise, and not once at the end, gives 2000 chances for a scan to
        // meet a registration by the draw handler.
        manager.ProcessActions();
    }
    raisingDone = true;
    ASSERT_EQ(draw.wait_for(kWaitBound), std::future_status::ready);
    // The loop ends at 2000 runs or more, so it is the exact comparison that would show an entry
    // run twice.
    EXPECT_EQ(drawRuns.load(), kRaises);
}

} // namespace
