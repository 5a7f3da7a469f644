/*
 * Checks how modules register with an application, are looked up, switched on and off, and are
 * taken down again. A recording module counts the calls it gets and writes its unloading and
 * deletion to a journal owned by the test, which is still readable once the module is gone. Init
 * enters a module in the application's registry, ordered by priority; DestroyModules walks that
 * registry backwards, unloading and deleting, while DropModule only unregisters. Modules on the
 * stack are thus used only where nothing may delete them.
 */
#include "support/MinimalApplication.h"
#include "TAppModule.h"
#include "TActionAdapters.h"
#include "TTaskAdapters.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

using tavik_sdl2::TAppModule;

namespace {

// Records what the framework calls on it; deletion is reported through a
// shared list so that tests can see it after the object is gone.
class RecordingModule : public TAppModule {
public:
    // The journal may be null, and then nothing is noted; otherwise it has to outlive the module,
    // whose destructor still writes to it.
    explicit RecordingModule(std::vector<std::string>* journal = nullptr, int unloadResult = 0)
        : mJournal(journal), mUnloadResult(unloadResult)
    {
    }
    // The base part still exists while this body runs, so Name() can be used in the note.
    ~RecordingModule() override { Note("deleted"); }

    int Load(void* data) override
    {
        ++loads;
        loadData = data;
        return loadResult;
    }
    int Unload() override
    {
        Note("unload");
        // The result is chosen by the test, to see how the application treats a non-zero exit
        // code.
        return mUnloadResult;
    }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    void Tick() { ++ticks; }

    int loads = 0;
    int loadResult = 0;
    void* loadData = nullptr;
    int enables = 0;
    int disables = 0;
    int ticks = 0;

private:
    void Note(const char* what)
    {
        if (mJournal)
            mJournal->push_back(std::string(what) + " " + Name());
    }
    std::vector<std::string>* mJournal;
    int mUnloadResult;
};

// Turns a series of lookups into one list, so that a single comparison covers them all and a miss
// shows as text instead of a null pointer.
std::vector<std::string> Names(MinimalApplication& app, const std::vector<std::string>& lookups)
{
    std::vector<std::string> result;
    for (const std::string& name : lookups) {
        TAppModule* found = app.GetModuleByName(name);
        result.push_back(found ? found->Name() : "<none>");
    }
    return result;
}

} // namespace

TEST(TAppModule, InitRegistersByPriorityAndLoadsOnlyWithData)
{
    MinimalApplication app;
    std::vector<std::string> journal;
    auto* a = new RecordingModule(&journal);
    auto* b = new RecordingModule(&journal);
    auto* c = new RecordingModule(&journal);
    auto* d = new RecordingModule(&journal);
    int data = 7;

    // Higher priorities go to the front: 10, then the two of 5 in order of arrival, then 0. Only
    // this module is given data, so only this one is loaded.
    EXPECT_EQ(a->Init(&app, "Ten", &data, 10), 0);
    EXPECT_EQ(b->Init(&app, "FiveFirst", nullptr, 5), 0);
    EXPECT_EQ(c->Init(&app, "Zero", nullptr, 0), 0);
    // Equal priority goes after the earlier module of that priority.
    EXPECT_EQ(d->Init(&app, "FiveSecond", nullptr, 5), 0);

    EXPECT_EQ(a->loads, 1);
    EXPECT_EQ(a->loadData, &data);
    EXPECT_EQ(b->loads, 0);
    EXPECT_TRUE(a->IsEnabled());
    EXPECT_EQ(a->enables, 0); // Init enables without the hook

    // Unloaded last registered first: priority order reversed.
    app.DestroyModules();
    EXPECT_EQ(journal, (std::vector<std::string>{"unload Zero", "deleted Zero", "unload FiveSecond",
                                                 "deleted FiveSecond", "unload FiveFirst", "deleted FiveFirst",
                                                 "unload Ten", "deleted Ten"}));
    EXPECT_EQ(app.GetModuleByName("Ten"), nullptr);
}

TEST(TAppModule, InitWithoutApplicationOrNameLeavesModuleUnregistered)
{
    MinimalApplication app;
    // Lives on the stack, so a Destroy that went on to delete it would break the test.
    RecordingModule module;
    int data = 1;
    EXPECT_EQ(module.Init(nullptr, "X", &data, 0), -1);
    EXPECT_EQ(module.Init(&app, "", &data, 0), -1);
    EXPECT_FALSE(module.IsEnabled());
    EXPECT_EQ(module.loads, 0);
    // Never registered: Destroy refuses and deletes nothing.
    EXPECT_EQ(module.Destroy(), -1);
}

TEST(TAppModule, LookupPrefersExactNameOverEarlierPrefix)
{
    MinimalApplication app;
    auto* gui = new RecordingModule();
    auto* longer = new RecordingModule();
    auto* exact = new RecordingModule();
    ASSERT_EQ(gui->Init(&app, "GUI1", nullptr, -1), 0);
    // "Bets1" first: registered after "Bets12" it would be refused as a prefix.
    ASSERT_EQ(exact->Init(&app, "Bets1", nullptr, -1), 0);
    ASSERT_EQ(longer->Init(&app, "Bets12", nullptr, 5), 0); // listed before "Bets1"

    // "Bets1" gives the exact match although "Bets12" stands earlier, while "Bets" has no exact
    // match and takes the first entry that begins with it. "GUI12" is longer than "GUI1" and finds
    // nothing, and an empty name does not count as a prefix of everything.
    EXPECT_EQ(Names(app, {"GUI", "GUI1", "GUI12", "Bets1", "Bets", ""}),
              (std::vector<std::string>{"GUI1", "GUI1", "<none>", "Bets1", "Bets12", "<none>"}));
}

TEST(TAppModule, DuplicateOrPrefixNameIsRefusedButStillLoaded)
{
    MinimalApplication app;
    auto* gui = new RecordingModule();
    ASSERT_EQ(gui->Init(&app, "GUI1", nullptr, -1), 0);

    RecordingModule prefix;
    int data = 3;
    // Init gives 0 and loads the module even though the registry turns the name down, so its
    // result does not prove registration. AddModule called directly shows the refusal as -2.
    EXPECT_EQ(prefix.Init(&app, "GUI", &data, -1), 0);
    EXPECT_EQ(prefix.loads, 1);
    EXPECT_EQ(app.AddModule(&prefix, -1), -2);
    EXPECT_EQ(app.GetModuleByName("GUI"), gui);
    EXPECT_EQ(app.AddModule(nullptr, 0), -1);
}

TEST(TAppModule, DropModuleByPointerAndName)
{
    MinimalApplication app;
    // Dropping takes a module out of the registry without deleting it, which is why stack objects
    // will do here. Both are dropped before the application goes.
    RecordingModule a;
    RecordingModule b;
    ASSERT_EQ(a.Init(&app, "Alpha", nullptr, -1), 0);
    ASSERT_EQ(b.Init(&app, "Beta", nullptr, -1), 0);

    // The cast is needed because a bare nullptr would fit both the pointer and the string
    // overload.
    EXPECT_EQ(app.DropModule(static_cast<TAppModule*>(nullptr)), -1);
    EXPECT_EQ(app.DropModule(std::string()), -1);
    // A lookup would accept this beginning of "Alpha"; dropping does not, so a shortened name
    // cannot remove the wrong module.
    EXPECT_EQ(app.DropModule("Alph"), -2); // exact names only
    EXPECT_EQ(app.DropModule("Alpha"), 0);
    EXPECT_EQ(app.DropModule(&a), -2);
    EXPECT_EQ(app.DropModule(&b), 0);
    EXPECT_EQ(app.GetModuleByName("Beta"), nullptr);
}

TEST(TAppModule, ModulesAddedOnOneThreadAreFoundWholeOnAnother)
{
    // As at the start: the draw thread's GUI load adds modules while the
    // logic thread's log writer looks one up. Under ThreadSanitizer an
    // unguarded registry is reported; elsewhere a walk into a half-linked
    // entry can crash.
    MinimalApplication app;
    constexpr int kModules = 300;
    std::atomic<bool> added{false};
    std::thread loader([&] {
        // The priorities from 0 to 6 make most entries go into the middle of the list, where a
        // reader may be walking. Rising numbers register "Loaded1" ahead of "Loaded10", so it is
        // not refused as a prefix.
        for (int i = 0; i < kModules; ++i)
            (new RecordingModule())->Init(&app, "Loaded" + std::to_string(i), nullptr, i % 7);
        added = true;
    });
    int mismatches = 0;
    int lastFound = -1;
    // Asks for the next name until it turns up, and ends only when the loader is done and number
    // 299 was found.
    while (!added.load() || lastFound < kModules - 1) {
        const std::string name = "Loaded" + std::to_string(lastFound + 1);
        if (TAppModule* found = app.GetModuleByName(name)) {
            mismatches += found->Name() != name;
            ++lastFound;
        }
    }
    // The loader must have ended before the modules are destroyed and the application goes.
    loader.join();
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(app.DestroyModules(), 0);
}

TEST(TAppModule, EnableAndDisableCallHooksOnlyOnChange)
{
    RecordingModule module;
    // A new module starts disabled, so this changes nothing and must not reach the hook.
    module.Disable();
    EXPECT_EQ(module.disables, 0);
    module.Enable();
    module.Enable();
    EXPECT_EQ(module.enables, 1);
    module.Disable();
    module.Disable();
    EXPECT_EQ(module.disables, 1);
    EXPECT_FALSE(module.IsEnabled());
}

TEST(TAppModule, DefaultOperationsAreNotSupported)
{
    RecordingModule module;
    char buffer[4] = {};
    EXPECT_TRUE(module.ReadyToExit());
    EXPECT_EQ(module.Poll(), -1);
    EXPECT_EQ(module.Open(), -1);
    EXPECT_EQ(module.Close(), -1);
    EXPECT_EQ(module.Write(buffer, 4), -1);
    EXPECT_EQ(module.Read(buffer, 4), -1);
    EXPECT_EQ(module.Ioctl(1, 0), -1);
    EXPECT_EQ(module.GetVersion(), "0");
}

TEST(TAppModule, DestroyModulesLogsExitCodesAndDeletesEveryModule)
{
    MinimalApplication app;
    std::vector<std::string> journal;
    auto* good = new RecordingModule(&journal, 0);
    auto* failing = new RecordingModule(&journal, 3);
    ASSERT_EQ(good->Init(&app, "Good", nullptr, -1), 0);
    ASSERT_EQ(failing->Init(&app, "Failing", nullptr, -1), 0);

    // The result counts unloads that threw, not exit codes: the module that returned 3 is logged,
    // yet it is deleted like the other and the total stays 0.
    EXPECT_EQ(app.DestroyModules(), 0);
    EXPECT_EQ(app.CountLog("Module Good shut down successfully!"), 1);
    EXPECT_EQ(app.CountLog("Module Failing closed with non-0 exit code 3!"), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"unload Failing", "deleted Failing", "unload Good", "deleted Good"}));
}

TEST(TAppModule, ThrowingUnloadCountsAFailureAndTheWalkGoesOn)
{
    struct ThrowingModule : RecordingModule {
        // Throws an int, which a handler for std::exception alone would not catch.
        int Unload() override { throw 42; }
    };
    MinimalApplication app;
    std::vector<std::string> journal;
    auto* thrower = new ThrowingModule();
    auto* after = new RecordingModule(&journal);
    // Registered first and therefore unloaded last, so its journal entries prove that the walk
    // went on past the exception.
    ASSERT_EQ(after->Init(&app, "After", nullptr, -1), 0);
    ASSERT_EQ(thrower->Init(&app, "Thrower", nullptr, -1), 0);

    EXPECT_EQ(app.DestroyModules(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"unload After", "deleted After"}));
    EXPECT_EQ(app.GetModuleByName("Thrower"), nullptr);
    delete thrower; // the registry leaves a failed module alone
}

TEST(TAppModule, DestroyUnloadsAndForgetsHandlersTasksAndListenerEntry)
{
    MinimalApplication app;
    std::vector<std::string> journal;
    auto* module = new RecordingModule(&journal);
    ASSERT_EQ(module->Init(&app, "Gone", nullptr, -1), 0);
    // The module is now known in three more places besides the registry: as event listener,
    // through an action handler and through a timed task. Destroy has to clear them all, or a
    // later call would reach freed memory.
    app.AddEventListener(module, false);
    app.AddActionListener("GoneTick",
                          new tavik_sdl2::TahMember<RecordingModule, void>(module, &RecordingModule::Tick,
                                                                           tavik_sdl2::TActionHandler::ahtExecuteEndless),
                          tavik_sdl2::ACTION_NORMAL);
    tavik_sdl2::TTimedTaskHandler* task = app.AddTimedTask(
        new tavik_sdl2::TtthMember<RecordingModule, void>(module, &RecordingModule::Tick, 0,
                                                          tavik_sdl2::TTimedTaskHandler::ENDLESS, "Gone::Tick, 0"),
        tavik_sdl2::TASK_NORMAL);
    ASSERT_NE(task, nullptr);

    EXPECT_EQ(module->Destroy(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"unload Gone", "deleted Gone"}));
    EXPECT_EQ(app.GetModuleByName("Gone"), nullptr);

    // Nothing reaches the deleted module any more.
    EXPECT_EQ(app.GetAction("GoneTick")->GetHandlersCount(tavik_sdl2::ACTION_ANY), 0);
    // The task was endless with interval 0; had it survived, this would call Tick on the deleted
    // module.
    app.ProcessTasks(tavik_sdl2::TASK_NORMAL);
    // The task may be gone by now, so its pointer is only handed over for a check and not followed
    // here.
    EXPECT_FALSE(app.IsTimedTaskValid(task, tavik_sdl2::TASK_ANY));
}
