// The game client base: conversions, the reaction to the lock registry,
// denomination changes, limits from parameters and the game events.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "TAnyGameClient.h"
#include "support/MinimalApplication.h"

namespace {

using tavik_sdl2::ACTION_NORMAL;

// Exercises the game client base with a balance manager that does no real money work and only
// notes the lock levels it is told. PlainClient fills in the overrides the base needs and owns
// that balance. The fixture's listeners turn each action into a "name=value" string, and
// TakeActions runs the queue and hands the strings over. Tests therefore change the client, take
// the actions and compare the complete list, so an extra action fails as surely as a missing one.
class QuietBalance : public TBalanceManager {
public:
    int Load(void*) override { return 0; }
    void OnEnable() override {}
    void OnDisable() override {}
    void OnClientLock(uint8_t level) override { lockLevels.push_back(level); }
    void OnBetsOpen() override {}
    bool IsPayinPossible() override { return true; }
    bool IsPayoutPossible() override { return true; }
    // Round 5 is the one round with unhandled bets; the WereWinsHandled checks on 0, 5 and 6 rest
    // on it.
    bool AreBetsUnhandled(uint64_t round) override { return round == 5; }
    int getClientCredits(bool) override { return 0; }
    std::vector<int> lockLevels;

protected:
    bool _CommitBetsInternal(const std::string&, uint64_t) override { return true; }
    bool _RestoreBetsInternal(const credit::CreditArray&, int64_t, const credit::CreditArray&) override { return true; }
    int64_t _WinCreditsPayinInternal(const std::string&, int64_t credits, uint64_t) override { return credits; }
    void _HandleGameRoundCompleted(int64_t) override {}
};

class PlainClient : public TAnyGameClient {
public:
    bool IsGameError() override { return false; }
    int IsBigWin() override { return 0; }
    int ClearBets() override { return 0; }
    // The balance is a member of the client, so this pointer is valid just as long as the client
    // is.
    TBalanceManager* BalanceManager() override { return &balance; }
    // Writes the coefficient directly, past SetVirtualCreditCoefficient and the actions it raises,
    // so a test can choose the current value quietly.
    void SetDisplayCoefficient(int32_t c) { VirtualCreditCoefficient = c; }
    QuietBalance balance;
};

class GameClientTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Listeners are registered before the client is created, so nothing it raises during Init
        // is missed; SetUp then throws those start-up actions away.
        for (const char* name : {"OnClientLock", "OnClientUnlock", "OnSetVirtualCreditCoefficient",
                                 "OnVirtualCreditCoefficientChanged", "OnDemoMode"})
            app.AddActionListener(name,
                                  new tavik_sdl2::TahLambda(
                                      [this](std::string n, void* data) {
                                          // The data pointer carries a plain number, not an
                                          // address: a lock of level 2 is noted as
                                          // "OnClientLock=2".
                                          actions.push_back(n + "=" + std::to_string(reinterpret_cast<intptr_t>(data)));
                                      },
                                      tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                  ACTION_NORMAL);
        client = new PlainClient();
        ASSERT_EQ(client->Init(&app, "GameClient1", &client, 0), 0);
        TakeActions();
    }

    std::vector<std::string> TakeActions()
    {
        app.ProcessActions();
        app.ExecuteActions(ACTION_NORMAL);
        // The exchange leaves the list empty, so each call returns just the actions since the
        // previous one.
        return std::exchange(actions, {});
    }

    // As the operator menu changes a setting: a new value, stored. A value
    // set in the cache only is no stored change and reaches no listener.
    void StoreSetting(const std::string& key, const std::string& value)
    {
        tavik_sdl2::TAppParam* param = app.GetParam(key, 15);
        // A fatal assertion returns from this helper only: it keeps the lines below from using a
        // null parameter, while the calling test goes on.
        ASSERT_FALSE(param->IsNull()) << key;
        param->SetValue(value);
        param->Save(tavik_sdl2::TAppParam::SYNC | tavik_sdl2::TAppParam::LOG_CHANGE);
    }

    MinimalApplication app;
    PlainClient* client = nullptr;
    std::vector<std::string> actions;
};

TEST_F(GameClientTest, MoneyAndCreditConversions)
{
    // Credits are money * cc / mc with the fraction dropped: 12.0 at 1/5 is 2.4 and gives 2, 0.999
    // at 100/1 is 99.9 and gives 99. Negative money gives 0.
    struct Case {
        int64_t cc, mc;
        double money;
        int64_t credits;
    } toCredits[] = {
        {1, 1, 2.99, 2},   {100, 1, 1.0, 100}, {100, 1, -1.0, 0},
        {100, 1, 0.29, 29},  // 100 * 0.29 lies a hair below 29 in binary
        {100, 1, 0.999, 99}, {100, 1, 1.15, 115}, {100, 1, 10.07, 1007}, {1, 5, 12.0, 2},
    };
    for (const Case& c : toCredits) {
        client->SetConversionCoefficients(c.cc, c.mc);
        EXPECT_EQ(client->MoneyToCredit(c.money), c.credits) << c.money << " at " << c.cc << "/" << c.mc;
    }
    client->SetConversionCoefficients(1, 1);
    EXPECT_DOUBLE_EQ(client->CreditToMoney(250), 250.0);
    client->SetConversionCoefficients(100, 1);
    EXPECT_DOUBLE_EQ(client->CreditToMoney(250), 2.5);
    // At 100/1 one credit is worth one cent, so both cent conversions return their input.
    EXPECT_EQ(client->CreditToMoneyCents(250), 250);
    EXPECT_EQ(client->MoneyCentsToCredit(29), 29);
    client->SetConversionCoefficients(0, 1);  // refused: the pair stays
    // Both start at 0, so the 100 and 1 expected below must have been written by the client.
    int64_t cc = 0, mc = 0;
    client->GetConversionCoefficients(cc, mc);
    EXPECT_EQ(cc, 100);
    EXPECT_EQ(mc, 1);

    EXPECT_EQ(client->CreditToVirtualCredit(25), 25);
    // At 10, 25 credits show as 2 whole units, while 3 units are worth 30 credits.
    client->SetDisplayCoefficient(10);
    EXPECT_EQ(client->CreditToVirtualCredit(25), 2);
    EXPECT_EQ(client->CreditToVirtualCredit(-25), -1);
    EXPECT_EQ(client->CreditToVirtualCredit(-20), -2);
    EXPECT_EQ(client->VirtualCreditToCredit(3), 30);
    EXPECT_EQ(client->GetVirtualCreditCoefficient(), 10);
}

TEST_F(GameClientTest, TheClientFollowsTheMachineLocks)
{
    // The first number is the lock's level and the second its id, so locking id 3 is reported
    // below as level 11.
    client->Lock.RegisterLock(11, 3, TLocks::LRB_REPLACE, "Handpay lock", 304, "Handpay is pending.", "OnLockHandpay");
    client->Lock.LockID(TAnyGameClient::LOCK_ID_GENERAL);
    EXPECT_EQ(app.CountLog("=== CLIENT LOCKED in General lock! [Level: 2, ID: 1, Desc.: This play station is locked. "
                           "Please call attendant.] ==="),
              1);
    EXPECT_EQ(client->balance.lockLevels, std::vector<int>{2});
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"OnClientLock=2"});

    // A higher lock on top of the general one raises a new action, but the balance manager is not
    // told again: its list still has one entry.
    client->Lock.LockID(3);
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"OnClientLock=11"});
    EXPECT_EQ(client->balance.lockLevels.size(), 1u);
    // Releasing the upper lock falls back to level 2, which is announced as a lock again; only the
    // last release raises OnClientUnlock.
    client->Lock.UnlockID(3);
    client->Lock.UnlockID(TAnyGameClient::LOCK_ID_GENERAL);
    EXPECT_EQ(TakeActions(), (std::vector<std::string>{"OnClientLock=2", "OnClientUnlock=0"}));
    EXPECT_EQ(app.CountLog("=== CLIENT UNLOCKED! ==="), 1);

    // The client's own release checks.
    client->Lock.LockID(TAnyGameClient::LOCK_ID_RESTART_REQUIRED);
    // The request is refused and the restart lock stays.
    client->Lock.UnlockID(TAnyGameClient::LOCK_ID_RESTART_REQUIRED);
    EXPECT_TRUE(client->Lock.IsIDLocked(TAnyGameClient::LOCK_ID_RESTART_REQUIRED));
    client->Lock.LockID(TAnyGameClient::LOCK_ID_OUT_OF_ORDER);
    // This lock follows the parameter: its release is refused at "1" and granted at "0". The
    // cached value is enough here, with nothing stored.
    app.SetParam("OUT_OF_ORDER", "1", PARAM_CACHE);
    client->Lock.UnlockID(TAnyGameClient::LOCK_ID_OUT_OF_ORDER);
    EXPECT_TRUE(client->Lock.IsIDLocked(TAnyGameClient::LOCK_ID_OUT_OF_ORDER));
    app.SetParam("OUT_OF_ORDER", "0", PARAM_CACHE);
    client->Lock.UnlockID(TAnyGameClient::LOCK_ID_OUT_OF_ORDER);
    EXPECT_FALSE(client->Lock.IsIDLocked(TAnyGameClient::LOCK_ID_OUT_OF_ORDER));
}

TEST_F(GameClientTest, DenominationChangesAndLimits)
{
    // Zero is no valid coefficient and must raise no action at all.
    client->SetVirtualCreditCoefficient(0);
    EXPECT_TRUE(TakeActions().empty());
    // A new value raises two actions, the request and the change; repeating the current value, as
    // below, raises just the request.
    client->SetVirtualCreditCoefficient(5);
    EXPECT_EQ(TakeActions(),
              (std::vector<std::string>{"OnSetVirtualCreditCoefficient=5", "OnVirtualCreditCoefficientChanged=5"}));
    // Makes 5 the current value without raising actions, so the next call asks for no change.
    client->SetDisplayCoefficient(5);
    client->SetVirtualCreditCoefficient(5);
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"OnSetVirtualCreditCoefficient=5"});
    // The 100 credits give the bet of 10 something to be taken from; the open bet then blocks the
    // change to 2.
    client->balance.SetBalance(credit::CreditArray(credit::CREDIT_CASHABLE, 100));
    client->balance.IncrementBet(10);
    client->SetVirtualCreditCoefficient(2);  // not with a bet on the table
    EXPECT_TRUE(TakeActions().empty());
    EXPECT_EQ(client->GetBetCredit(), 10);
    EXPECT_TRUE(client->IsPlayerPresent());
    client->ResetAllBets();
    EXPECT_EQ(client->GetBetCredit(), 0);

    EXPECT_TRUE(client->WereWinsHandled(0));
    EXPECT_FALSE(client->WereWinsHandled(5));
    EXPECT_TRUE(client->WereWinsHandled(6));

    // The limits before any setting is stored; the stored MAX_WIN_LIMIT below must take effect on
    // the running client.
    EXPECT_EQ(client->MaxBalance(), 999999999);
    EXPECT_EQ(client->MaxWinLimit(), 0);
    StoreSetting("MAX_WIN_LIMIT", "5000");
    EXPECT_EQ(client->MaxWinLimit(), 5000);
    StoreSetting("DEMO", "1");
    EXPECT_EQ(client->GetModeOfOperation(), OM_DEMO);
    EXPECT_EQ(TakeActions(), std::vector<std::string>{"OnDemoMode=0"});
}

TEST_F(GameClientTest, GameEventsAreSharedSafelyBetweenThreads)
{
    EXPECT_FALSE(client->PopGameEvent());
    client->PushGameEvent("Payin:ERROR:DB Failure?", reinterpret_cast<void*>(3), 7);
    // An empty text still takes a place in the queue, which is why the third event is found at
    // index 2.
    client->PushGameEvent("", nullptr, 0);
    client->PushGameEvent("Recover:Credit check failed!", reinterpret_cast<void*>(1), 0);
    EXPECT_FALSE(client->GetGameEvent(5).has_value());
    std::string text;
    void* user = nullptr;
    int32_t id = 0;
    // Without an index the oldest event is read. Reading removes nothing, so index 2 still names
    // the same event afterwards.
    ASSERT_TRUE(client->GetGameEvent(&text, &user, &id));
    EXPECT_EQ(text, "Payin:ERROR:DB Failure?");
    EXPECT_EQ(user, reinterpret_cast<void*>(3));
    EXPECT_EQ(id, 7);
    EXPECT_EQ(client->GetGameEvent(2)->Description, "Recover:Credit check failed!");

    // The database thread pushes while the picture writer reads and pops.
    std::thread pusher([this] {
        for (int i = 0; i < 2000; ++i)
            client->PushGameEvent("line " + std::to_string(i), reinterpret_cast<void*>(2), i);
    });
    size_t popped = 0;
    // 2003 is the 3 events pushed above plus the 2000 from the thread. This loop is the only one
    // popping and counts an event only when both read and pop succeed; an empty queue just means
    // another try.
    while (popped < 2003) {
        if (client->GetGameEvent(0, &text, nullptr, nullptr) && client->PopGameEvent())
            ++popped;
    }
    // The count is taken after the join, when no push can still arrive.
    pusher.join();
    EXPECT_EQ(client->CountGameEvents(), 0u);
}

TEST_F(GameClientTest, GameEventsNobodyTakesStayBounded)
{
    // With 1000 events too many, ids 0 to 999 are dropped: index 0 then holds id 1000 and the last
    // index holds the newest, pushed - 1.
    const size_t pushed = TAnyGameClient::MAX_GAME_EVENTS + 1000;
    for (size_t i = 0; i < pushed; ++i)
        client->PushGameEvent("line " + std::to_string(i), nullptr, static_cast<int32_t>(i));
    EXPECT_EQ(client->CountGameEvents(), TAnyGameClient::MAX_GAME_EVENTS);
    EXPECT_EQ(client->GetGameEvent(0)->UserID, 1000) << "the oldest went first";
    EXPECT_EQ(client->GetGameEvent(TAnyGameClient::MAX_GAME_EVENTS - 1)->Description,
              "line " + std::to_string(pushed - 1));
}

} // namespace
