#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <thread>
#include <string>
#include <utility>
#include <vector>

#include "support/CapturedLog.h"
#include "support/MemoryParamStore.h"
#include "support/WaitFor.h"
#include "TParamMan.h"

using namespace tavik_sdl2;

namespace {

typedef std::vector<std::pair<std::string, std::string>> NameDomainList;

class TParamManTest : public testing::Test {
protected:
    void SetUp() override { store.UpdateClientID("T_1", ""); }

    // What one logic-loop turn hands to the backend.
    NameDomainList PollBatch()
    {
        size_t before = store.storedBatches.size();
        store.Poll();
        return store.storedBatches.size() > before ? store.storedBatches.back() : NameDomainList();
    }

    CapturedLog log;
    MemoryParamStore store;
};

TEST_F(TParamManTest, CachedReadAsksTheBackendOnceNoCacheReadEveryTime)
{
    store.Put("T_1", "X", {"5", "", "", 0, ""});
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(store.GetParam("X", PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE)->Value(), "5");
    EXPECT_EQ(store.requests.size(), 1u);

    store.Put("T_1", "X", {"6", "", "", 0, ""});
    TAppParam* first = store.GetParam("X", PARAM_READ_NOCACHE_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE);
    TAppParam* second = store.GetParam("X", PARAM_READ_NOCACHE_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE);
    EXPECT_EQ(store.requests.size(), 3u);
    EXPECT_EQ(first, second);  // reloaded into the same entry
    EXPECT_EQ(second->Value(), "6");
    EXPECT_EQ(store.requests.back(), std::make_pair(std::string("T_1"), std::string("X")));
}

TEST_F(TParamManTest, GlobalAnswerLeavesAChainOfBoundEntries)
{
    store.Put("GLOBAL", "X", {"g", "Caption", "", 0, ""});
    TAppParam* mine = store.GetParam("X", PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE);
    TAppParam* group = store.GetExactParamFromCache("T_1", "X", PARAM_GROUP, false);
    TAppParam* global = store.GetExactParamFromCache("T_1", "X", PARAM_GLOBAL, false);

    EXPECT_EQ(mine->GetRawDomain(), "T_1");
    EXPECT_EQ(group->GetRawDomain(), "T");
    EXPECT_EQ(global->GetRawDomain(), "GLOBAL");
    EXPECT_TRUE(mine->IsBoundTo(group));
    EXPECT_TRUE(group->IsBoundTo(global));
    EXPECT_FALSE(global->IsBound());
    EXPECT_EQ(mine->GetSourceDomain("T_1"), PARAM_GLOBAL);
    EXPECT_EQ(mine->Caption(), "Caption");

    global->SetValue("changed");
    EXPECT_EQ(mine->Value(), "changed");
    EXPECT_EQ(group->Value(), "changed");
}

TEST_F(TParamManTest, AnswerFromADomainOutsideTheReadSetIsRefused)
{
    store.Put("T", "X", {"group", "", "", 0, ""});
    testing::internal::CaptureStdout();
    TAppParam* p = store.GetParam("X", PARAM_READ_NOCACHE_MINE_WRITE_MINE);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(p, pVoidParam);
    EXPECT_TRUE(p->IsNull());
    EXPECT_NE(printed.find("PARAM: No parameter named 'X' for ID 'T_1' exists!"), std::string::npos);

    store.failRequests = true;  // a backend exception is nothing found
    EXPECT_EQ(store.GetParam("Y", PARAM_READ_MINE_WRITE_MINE), pVoidParam);
}

TEST_F(TParamManTest, GroupEntryFoundInCacheGetsABoundStationEntry)
{
    store.SetExactParam("T", "X", "g", false);
    TAppParam* p = store.GetParamFromCache("X", PARAM_READ_MINE_OR_GROUP_WRITE_MINE, true);
    EXPECT_EQ(p->GetRawDomain(), "T_1");
    EXPECT_TRUE(p->IsBound());
    EXPECT_EQ(p->Value(), "g");
    EXPECT_TRUE(store.requests.empty());

    testing::internal::CaptureStdout();
    EXPECT_EQ(store.GetParamFromCache("X", PARAM_CACHE, false), pVoidParam);
    EXPECT_NE(testing::internal::GetCapturedStdout().find("searched in cache with no proper domain"),
              std::string::npos);
}

TEST_F(TParamManTest, GetOrSetCreatesTheMissingEntryInTheWriteDomain)
{
    TAppParam* mine = store.GetOrSetParam("MAX_BET", "100", "Max bet", "Largest bet", PARAM_READ_MINE_WRITE_MINE);
    EXPECT_EQ(mine->GetRawDomain(), "T_1");
    EXPECT_EQ(mine->Value(), "100");
    EXPECT_EQ(mine->Caption(), "Max bet");
    EXPECT_EQ(mine->GetPreferedSaveLocation(), PARAM_MINE);

    TAppParam* global = store.GetOrSetParam("MIN_BET", "1", "", "", PARAM_READ_GLOBAL_WRITE_GLOBAL);
    EXPECT_EQ(global->GetRawDomain(), "GLOBAL");
    EXPECT_EQ(PollBatch(), (NameDomainList{{"MAX_BET", "T_1"}, {"MIN_BET", "GLOBAL"}}));

    // Read wider than written: the station entry shows the new global one.
    TAppParam* viewed = store.GetOrSetParam("LIMIT", "7", "", "", PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GLOBAL);
    EXPECT_EQ(viewed->GetRawDomain(), "T_1");
    EXPECT_TRUE(viewed->IsBound());
    EXPECT_EQ(viewed->Value(), "7");
    EXPECT_EQ(PollBatch(), (NameDomainList{{"LIMIT", "GLOBAL"}}));

    // An existing value is found, not overwritten.
    TAppParam* again = store.GetOrSetParam("MAX_BET", "999", "", "", PARAM_READ_MINE_WRITE_MINE, true);
    EXPECT_EQ(again, mine);
    EXPECT_EQ(again->Value(), "100");
    EXPECT_TRUE(again->QuietSave);
    EXPECT_TRUE(PollBatch().empty());
}

TEST_F(TParamManTest, ContradictoryGetOrSetModesAreLoggedAndCreateNothing)
{
    struct Case {
        int mode;
        const char* message;
    } cases[] = {
        {(PARAM_READ_GROUP_OR_GLOBAL_WRITE_GLOBAL & 15) | (PARAM_MINE << 4),
         "PARAMS ERROR: Weird GetOrSet for param 'A'-> writing mine but reading something else"},
        {(PARAM_READ_NOCACHE_MINE_WRITE_MINE & 15) | (PARAM_GLOBAL << 4),
         "PARAMS ERROR: Weird GetOrSet for param 'A'-> reading only mine but writing global"},
    };
    for (const Case& c : cases) {
        testing::internal::CaptureStdout();
        EXPECT_EQ(store.GetOrSetExactParam("T_1", "A", "1", "", "", c.mode), pVoidParam);
        EXPECT_EQ(testing::internal::GetCapturedStdout().find("PARAM: No parameter"), std::string::npos);
        EXPECT_EQ(log.Count(c.message), 1) << c.message;
    }
    EXPECT_EQ(store.GetExactParamFromCache("T_1", "A", 15, false), pVoidParam);
    EXPECT_TRUE(PollBatch().empty());
}

TEST_F(TParamManTest, GetOrSetWithoutWriteDomainLeavesAnEmptyCachedEntry)
{
    testing::internal::CaptureStdout();
    TAppParam* p = store.GetOrSetParam("NOWHERE", "1", "", "", 15);
    testing::internal::GetCapturedStdout();
    EXPECT_NE(p, pVoidParam);
    EXPECT_TRUE(p->IsNull());
    EXPECT_EQ(p->GetRawDomain(), "T_1");
    size_t asked = store.requests.size();
    EXPECT_EQ(store.GetParam("NOWHERE", PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE), p);
    EXPECT_EQ(store.requests.size(), asked);
    EXPECT_TRUE(PollBatch().empty());
}

TEST_F(TParamManTest, CacheOnlyWritesNeverReachTheStoreQueue)
{
    TAppParam* p = store.SetParam("ClientPort", 8080, PARAM_CACHE);
    EXPECT_EQ(p->GetRawDomain(), "T_1");
    EXPECT_EQ(p->Value(), "8080");
    store.SetParam("X", "a", PARAM_MINE);
    store.SetParam("X", "b", PARAM_MINE);  // twice in one turn: handed over twice
    EXPECT_EQ(PollBatch(), (NameDomainList{{"X", "T_1"}, {"X", "T_1"}}));
    EXPECT_TRUE(PollBatch().empty());
}

TEST_F(TParamManTest, EmptyDomainIsRefusedOnceTheStationHasAnId)
{
    testing::internal::CaptureStdout();
    TAppParam* p = store.SetExactParam("", "X", "1", false);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_EQ(p, pVoidParam);
    EXPECT_NE(printed.find("application::Parameter \"X\" domain cannot be CACHE."), std::string::npos);
    EXPECT_TRUE(pVoidParam->IsNull());
}

TEST_F(TParamManTest, ValuesKeptBeforeTheIdMoveToTheNewId)
{
    MemoryParamStore early;  // not the process's manager: only its cache is used
    early.UpdateClientID("", "T_1");
    setenv("PARAMS_TEST_PORT", "  4242 ", 1);
    setenv("PARAMS_TEST_BLANK", "   ", 1);
    unsetenv("PARAMS_TEST_MISSING");

    testing::internal::CaptureStdout();
    EXPECT_EQ(early.LoadParamFromEnvironment("PARAMS_TEST_PORT", "TestPort"), 0);
    EXPECT_EQ(early.LoadParamFromEnvironment("PARAMS_TEST_BLANK", "TestBlank"), 0);
    EXPECT_EQ(early.LoadParamFromEnvironment("PARAMS_TEST_MISSING", "TestMissing"), -1);
    EXPECT_EQ(early.LoadParamFromEnvironment("PARAMS_TEST_MISSING", "TestMissing", true), 0);
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("PARAMS ERROR: Error reading environment variable 'PARAMS_TEST_BLANK' \n"),
              std::string::npos);
    EXPECT_NE(printed.find("PARAMS ERROR: Please set 'PARAMS_TEST_MISSING' environment variable\n"),
              std::string::npos);

    TAppParam* port = early.GetParam("TestPort", PARAM_CACHE);
    EXPECT_EQ(port->GetRawDomain(), "");
    EXPECT_EQ(port->Value(), "4242");
    TAppParam* blank = early.GetParam("TestBlank", PARAM_CACHE);
    EXPECT_FALSE(blank->IsNull());
    EXPECT_EQ(blank->Value(), "");
    std::vector<int> heard;
    port->AddListener([&](TAppParam*, int flags) { heard.push_back(flags); });

    early.UpdateClientID("T_5", "");
    TAppParam* moved = early.GetParam("TestPort", PARAM_CACHE);
    EXPECT_EQ(moved->GetRawDomain(), "T_5");
    EXPECT_EQ(moved->Value(), "4242");
    EXPECT_EQ(early.GetExactParamFromCache("", "TestPort", PARAM_MINE, false), pVoidParam);
    heard.clear();
    moved->SetValue("1");
    EXPECT_EQ(heard, (std::vector<int>{ParamChangeListener::VALUE}));  // listeners came along
    EXPECT_TRUE(early.storedBatches.empty());
    early.Poll();
    EXPECT_TRUE(early.storedBatches.empty());
}

TEST_F(TParamManTest, QueuedEntryFollowsTheIdChange)
{
    store.SetParam("X", "1", PARAM_MINE);
    store.UpdateClientID("T_2", "T_1");
    EXPECT_EQ(PollBatch(), (NameDomainList{{"X", "T_2"}}));
}

TEST_F(TParamManTest, RestrictionChangesReachListenersAndActionsOnlyWhenTheMaskChanges)
{
    EXPECT_EQ(store.GetRestrictionState(), RESTRICTION_UNEDITABLE | RESTRICTION_HIDDEN);
    std::vector<int64_t> heard;
    store.AddRestrictionListener([&](int64_t mask) { heard.push_back(mask); }, true);
    EXPECT_EQ(heard, (std::vector<int64_t>{1025}));

    heard.clear();
    store.SetRestriction(RESTRICTION_LOGIC_DOOR, false);  // already clear
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(store.TakeActions().empty());

    store.SetRestriction(RESTRICTION_LOGIC_DOOR, true);
    store.SetRestriction(RESTRICTION_LOGIC_DOOR, true);
    store.SetRestriction(RESTRICTION_LOGIC_DOOR, false);
    EXPECT_EQ(heard, (std::vector<int64_t>{1029, 1025}));
    auto actions = store.TakeActions();
    ASSERT_EQ(actions.size(), 2u);
    EXPECT_EQ(actions[0].name, "OnRestrictionsChange");
    EXPECT_EQ(actions[0].data, nullptr);
}

TEST_F(TParamManTest, DroppingRemovesEveryQueuedCopyAndUnbindsViews)
{
    store.Put("GLOBAL", "X", {"g", "", "", 0, ""});
    TAppParam* mine = store.GetParam("X", PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_MINE);
    TAppParam* group = store.GetExactParamFromCache("T_1", "X", PARAM_GROUP, false);
    TAppParam* global = store.GetExactParamFromCache("T_1", "X", PARAM_GLOBAL, false);
    store.AddToStoreQueue(global);
    store.AddToStoreQueue(global);

    EXPECT_EQ(store.DropParamFromCache(global), 0);
    EXPECT_TRUE(PollBatch().empty());  // no freed pointer reaches the backend
    EXPECT_FALSE(mine->IsBound());
    EXPECT_FALSE(group->IsBound());
    EXPECT_TRUE(mine->IsNull());
    EXPECT_EQ(mine->GetSourceRawDomain(), "T_1");

    TAppParam stray("Y", "T_1");
    store.AddToStoreQueue(&stray);
    EXPECT_EQ(store.DropParamFromCache(&stray), -2);
    EXPECT_TRUE(PollBatch().empty());
    EXPECT_EQ(store.DropParamFromCache(pVoidParam), -1);
    EXPECT_EQ(store.DropParamFromCache("", PARAM_MINE), -1);
    EXPECT_EQ(store.DropParamFromCache("X", PARAM_MINE), 0);
}

TEST_F(TParamManTest, DeleteParamDeletesStoredValueAndCacheEntry)
{
    store.Put("T_1", "X", {"1", "", "", 0, ""});
    store.GetParam("X", PARAM_READ_MINE_WRITE_MINE);
    store.DeleteParam("X", PARAM_MINE);
    EXPECT_EQ(store.deleted, (std::vector<std::string>{"X"}));
    EXPECT_FALSE(store.Has("T_1", "X"));
    EXPECT_EQ(store.GetExactParamFromCache("T_1", "X", PARAM_MINE, false), pVoidParam);
}

TEST_F(TParamManTest, GroupDomainFallsBackToTheOwnId)
{
    struct Case {
        const char* clientId;
        const char* group;
    } cases[] = {{"T_1", "T"}, {"A_B_C", "A"}, {"GLOBAL", "T"}, {"T", "T"}, {"", "T"}};
    for (const Case& c : cases)
        EXPECT_EQ(store.GetGroupDomain(c.clientId), c.group) << c.clientId;
    EXPECT_EQ(highestOrderBit(0), 0);
    EXPECT_EQ(highestOrderBit(13), 8);
    EXPECT_EQ(lowestOrderBit(12), 4);
}

TEST_F(TParamManTest, PrintParamListShowsEveryCachedEntry)
{
    store.SetParam("LONG", std::string(50, 'v'), PARAM_MINE, "Cap", "Desc");
    testing::internal::CaptureStdout();
    store.PrintParamList();
    std::string printed = testing::internal::GetCapturedStdout();
    EXPECT_NE(printed.find("0   : LONG"), std::string::npos);
    EXPECT_NE(printed.find("\"" + std::string(37, 'v') + "...\""), std::string::npos);
    EXPECT_NE(printed.find("# od data instances: "), std::string::npos);
}

// The database thread writes store results into parameters while the logic
// thread reads them and other threads queue stores.
TEST_F(TParamManTest, StoreResultsAndReadsFromSeveralThreads)
{
    const std::string values[] = {std::string(40, 'a'), std::string(3, 'b')};
    TAppParam* p = store.SetParam("SHARED", values[0], PARAM_MINE);
    std::atomic<bool> done{false};

    std::thread database([&]() {
        for (int i = 0; i < 2000; ++i) {
            p->BeginEdit();
            p->SetValue(values[i % 2]);
            p->SetCaption(values[(i + 1) % 2]);
            p->SetRestrictions(i % 2 ? RESTRICTION_HIDDEN : RESTRICTION_NONE);
            p->EndEdit();
            p->UpdateOldValue();
        }
        done = true;
    });
    std::thread device([&]() {
        for (int i = 0; i < 2000; ++i)
            store.AddToStoreQueue(p);
    });

    int reads = 0;
    while (!done || reads < 100) {
        TAppParam* read = store.GetParam("SHARED", PARAM_READ_MINE_WRITE_MINE);
        ASSERT_EQ(read, p);
        const std::string value = read->Value();
        const std::string caption = read->Caption();
        ASSERT_TRUE(value == values[0] || value == values[1]) << value;
        ASSERT_TRUE(caption.empty() || caption == values[0] || caption == values[1]) << caption;
        store.Poll();
        ++reads;
    }
    database.join();
    device.join();
    store.Poll();

    size_t handed = 0;
    for (const auto& batch : store.storedBatches)
        handed += batch.size();
    EXPECT_EQ(handed, 2001u);  // the first SetParam and every queued store, none lost
}

// One thread writes and drops a setting of the station's id while another
// moves the station's settings between two ids: both take the cache mutex
// before a setting's lock, so neither waits for the other for ever.
TEST_F(TParamManTest, DroppingAndMovingSettingsBetweenIdsOnTwoThreadsEnds)
{
    std::atomic<bool> moved{false};
    std::atomic<bool> dropped{false};
    std::thread mover([&]() {
        for (int i = 0; i < 300; ++i) {
            store.UpdateClientID("T_2", "T_1");
            store.UpdateClientID("T_1", "T_2");
        }
        moved = true;
    });
    std::thread dropper([&]() {
        for (int i = 0; i < 300; ++i) {
            store.SetParam("MOVING", std::to_string(i), PARAM_MINE);
            store.DropParamFromCache("MOVING", PARAM_MINE);
        }
        dropped = true;
    });
    const bool ended = WaitFor([&]() { return moved && dropped; });
    if (!ended) {
        // Deadlocked: nothing to join.
        mover.detach();
        dropper.detach();
    }
    ASSERT_TRUE(ended);
    mover.join();
    dropper.join();
    EXPECT_EQ(store.ParamClientID(), "T_1");
}

} // namespace
