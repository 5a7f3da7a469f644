#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/MemoryParamStore.h"
#include "TAppParam.h"
#include "TParamMan.h"

using tavik_sdl2::TAppParam;

namespace {

class TAppParamTest : public testing::Test {
protected:
    void SetUp() override { store.UpdateClientID("T_1", ""); }
    MemoryParamStore store;
};

TEST_F(TAppParamTest, ListenersRunByPriorityAndAConsumerStopsTheChain)
{
    TAppParam p("X", "T_1");
    std::vector<std::string> calls;
    uint32_t low = p.AddListener([&](TAppParam*, int) { calls.push_back("low5"); }, 5);
    uint32_t consumer = p.AddConsumingListener([&](TAppParam*, int flags) {
        calls.push_back("consumer10");
        return flags == ParamChangeListener::OLD_VALUE;
    }, 10);
    uint32_t high = p.AddListener([&](TAppParam* param, int) {
        EXPECT_EQ(param, &p);
        calls.push_back("first20");
    }, 20);
    EXPECT_EQ(low, 1u);
    EXPECT_EQ(consumer, 2u);
    EXPECT_EQ(high, 3u);

    p.TriggerListener(0, ParamChangeListener::VALUE);
    EXPECT_EQ(calls, (std::vector<std::string>{"first20", "consumer10", "low5"}));

    calls.clear();
    p.TriggerListener(0, ParamChangeListener::OLD_VALUE);
    EXPECT_EQ(calls, (std::vector<std::string>{"first20", "consumer10"}));

    calls.clear();
    p.TriggerListener(low, ParamChangeListener::OLD_VALUE);
    EXPECT_EQ(calls, (std::vector<std::string>{"low5"}));

    calls.clear();
    p.RemoveListener(high);
    p.SetValue("1");  // a change of the value reaches the listeners
    EXPECT_EQ(calls, (std::vector<std::string>{"consumer10", "low5"}));

    // Copied listeners get new ids and no longer stop the chain.
    TAppParam copy("X", "T_2");
    copy.AddListenersOf(p);
    calls.clear();
    copy.TriggerListener(0, ParamChangeListener::OLD_VALUE);
    EXPECT_EQ(calls, (std::vector<std::string>{"consumer10", "low5"}));
}

TEST_F(TAppParamTest, SaveRefusesReadOnlyAndNullParameters)
{
    TAppParam p("X", "T_1");
    p.SetValue("1");
    p.SetReadOnly(true);
    try {
        p.Save(TAppParam::FOLLOW_QUIETSAVE_RULE);
        FAIL() << "no throw";
    } catch (const char* message) {
        EXPECT_STREQ(message, "Parameter is read only!");
    }
    try {
        tavik_sdl2::pVoidParam->Save(TAppParam::FOLLOW_QUIETSAVE_RULE);
        FAIL() << "no throw";
    } catch (const char* message) {
        EXPECT_STREQ(message, "Cannot save null parameter!");
    }
    EXPECT_TRUE(store.storeCalls.empty());
}

TEST_F(TAppParamTest, SaveStoresAndTakesTheValueAsStored)
{
    TAppParam p("X", "T_1");
    p.SetPreferedSaveLocation(PARAM_MINE);
    p.SetValue("1");
    p.UpdateOldValue();
    p.SetValue("2");
    std::vector<int> heard;
    p.AddListener([&](TAppParam*, int flags) { heard.push_back(flags); });

    p.Save(TAppParam::DONT_LOG_CHANGE | TAppParam::SYNC);
    ASSERT_EQ(store.storeCalls.size(), 1u);
    EXPECT_EQ(store.storeCalls[0].domain, "T_1");
    EXPECT_EQ(store.storeCalls[0].value, "2");
    EXPECT_EQ(store.storeCalls[0].saveMode, 6);
    EXPECT_FALSE(p.Modified());
    EXPECT_EQ(p.Changes(), 0);
    EXPECT_EQ(heard, (std::vector<int>{ParamChangeListener::OLD_VALUE}));
}

TEST_F(TAppParamTest, FailedSaveLeavesTheParameterAsItWas)
{
    TAppParam p("X", "T_1");
    p.SetValue("1");
    p.SetLimits("<=10");
    p.SetRestrictions(RESTRICTION_RAM_CLEAR);
    p.UpdateOldValue();
    p.SetValue("2");
    std::vector<int> heard;
    p.AddListener([&](TAppParam*, int flags) { heard.push_back(flags); });

    store.failStores = true;
    EXPECT_THROW(p.Save(TAppParam::FOLLOW_QUIETSAVE_RULE), const char*);
    EXPECT_EQ(p.Value(), "2");
    EXPECT_EQ(p.OldValue(), "1");
    EXPECT_TRUE(p.Modified());
    EXPECT_NE(p.Changes() & ParamChangeListener::VALUE, 0);
    EXPECT_EQ(p.Restrictions(), RESTRICTION_RAM_CLEAR);
    EXPECT_EQ(p.Limits().OriginalString(), "<=10");
    EXPECT_TRUE(heard.empty());  // nobody is told it was stored

    store.failStores = false;
    p.Save(TAppParam::FOLLOW_QUIETSAVE_RULE);
    EXPECT_FALSE(p.Modified());
    EXPECT_EQ(store.Get("T_1", "X").value, "2");
}

TEST_F(TAppParamTest, StoredChangeRaisesActionOnceAndNewDataOnlyAsksForReboot)
{
    tavik_sdl2::TParamMan::ParametersThatTriggerAction.insert("WATCHED");
    store.RebootOnParam("WATCHED");
    TAppParam p("WATCHED", "T_1");
    tavik_sdl2::TParamMan::ParametersThatTriggerAction.erase("WATCHED");

    p.SetValue("1");  // new data as a whole (ALL)
    EXPECT_TRUE(store.TakeActions().empty());
    EXPECT_EQ(store.rebootRequests, 1);

    p.SetValue("2");  // an edit: not yet a stored change
    EXPECT_TRUE(store.TakeActions().empty());
    EXPECT_EQ(store.rebootRequests, 1);

    p.UpdateOldValue();
    auto actions = store.TakeActions();
    ASSERT_EQ(actions.size(), 1u);
    EXPECT_EQ(actions[0].name, "DBParameterChanged");
    EXPECT_EQ(actions[0].data, &p);
    EXPECT_EQ(store.rebootRequests, 2);

    // A bound view of the same data raises nothing itself.
    tavik_sdl2::TParamMan::ParametersThatTriggerAction.insert("WATCHED");
    TAppParam view("WATCHED", "T_2");
    tavik_sdl2::TParamMan::ParametersThatTriggerAction.erase("WATCHED");
    view.Bind(p);
    store.TakeActions();
    p.SetValue("3");
    p.UpdateOldValue();
    EXPECT_EQ(store.TakeActions().size(), 1u);
}

TEST_F(TAppParamTest, BindSharesDataUntilUnbound)
{
    TAppParam global("X", "GLOBAL");
    global.SetValue("g");
    TAppParam mine("X", "T_1");
    mine.Bind(global);
    EXPECT_TRUE(mine.IsBound());
    EXPECT_EQ(mine.Value(), "g");
    EXPECT_EQ(mine.GetSourceRawDomain(), "GLOBAL");
    EXPECT_EQ(mine.GetSourceDomain("T_1"), PARAM_GLOBAL);
    global.SetValue("h");
    EXPECT_EQ(mine.Value(), "h");

    // Loading an answer from the source domain copies into the shared data.
    Parameter answer("GLOBAL");
    answer.SetValue("i");
    mine.Load(answer);
    EXPECT_EQ(global.Value(), "i");

    mine.Unbind();
    EXPECT_FALSE(mine.IsBound());
    EXPECT_TRUE(mine.IsNull());
    EXPECT_EQ(global.Value(), "i");

    TAppParam empty("X", "T");
    mine.Bind(empty);  // nothing to show
    EXPECT_FALSE(mine.IsBound());
}

TEST_F(TAppParamTest, SharedNullParameterNeverTakesData)
{
    tavik_sdl2::pVoidParam->SetValue("leak");
    Parameter answer("T_1");
    answer.SetValue("leak");
    tavik_sdl2::pVoidParam->Load(answer);
    EXPECT_TRUE(tavik_sdl2::pVoidParam->IsNull());
    EXPECT_EQ(tavik_sdl2::pVoidParam->Value(), "");
    EXPECT_EQ(tavik_sdl2::pVoidParam->AsInteger(9), 9);
}

TEST_F(TAppParamTest, TypedValuesAndAddresses)
{
    TAppParam p("X", PARAM_GROUP);
    EXPECT_EQ(p.GetRawDomain(), "T");
    p.SetValue(int64_t(-12));
    EXPECT_EQ(p.Value(), "-12");
    p.SetValue(2.5);
    EXPECT_EQ(p.Value(), "2.500000");

    EXPECT_EQ(TAppParam::GetAddressOf(PARAM_GLOBAL, "T_1"), "GLOBAL");
    EXPECT_EQ(TAppParam::GetAddressOf(PARAM_GROUP, "T_1"), "T");
    EXPECT_EQ(TAppParam::GetAddressOf(PARAM_MINE, "T_1"), "T_1");
    EXPECT_EQ(TAppParam::GetAddressOf(PARAM_CACHE, "T_1"), "T_1");
    EXPECT_EQ(TAppParam::GetAddressOf(static_cast<ParameterDomain>(0), "T_1"), "");
}

TEST_F(TAppParamTest, UpdateReloadsAndTellsListenersEvenWithoutChange)
{
    store.Put("T_1", "X", {"5", "Cap", "", 0, ""});
    TAppParam p("X", "T_1");
    std::vector<int> heard;
    p.AddListener([&](TAppParam*, int flags) { heard.push_back(flags); });
    p.Update();
    EXPECT_EQ(p.Value(), "5");
    EXPECT_EQ(p.Caption(), "Cap");
    EXPECT_FALSE(p.Modified());
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0], ParamChangeListener::ALL);

    heard.clear();
    p.Update();
    EXPECT_EQ(heard, (std::vector<int>{0}));

    p.Delete();
    EXPECT_TRUE(p.IsNull());
    EXPECT_FALSE(store.Has("T_1", "X"));
}

} // namespace
