// The bonus-spin client: the master's bonus-spin flag and percentage from the
// simulator, the bonus booked once on the real station database.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "calclient/calclient_drv.h"
#include "terminal/round/TBets.h"
#include "terminal/jackpot/TBonusSpinClient.h"
#include "support/BookingClient.h"
#include "support/MasterSimulator.h"
#include "support/MoneyStation.h"
#include "support/MoneyInvariant.h"
#include "support/RouletteStation.h"
#include "support/WaitFor.h"

using namespace tavik_sdl2;

namespace {

// Bonus works in whole credits and drops the fraction: 33 percent of 10 is 3.3 and gives 3, 1
// percent of 99 is 0.99 and gives 0. A percentage or a win of zero or less gives 0, never a
// negative bonus.
TEST(BonusSpinBonus, IsThePercentageOfTheWinTruncated)
{
    struct Case {
        int percent;
        int64_t won, bonus;
    };
    // The last row guards the order of arithmetic: INT64_MAX / 2 times 200 does not fit in 64
    // bits, although the result, INT64_MAX - 1, does.
    const Case cases[] = {
        {150, 10, 15}, {33, 10, 3}, {0, 10, 0}, {-20, 10, 0}, {100, 0, 0}, {100, -3, 0}, {1, 99, 0},
        {200, INT64_MAX / 2, INT64_MAX - 1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TBonusSpinClient::Bonus(c.percent, c.won), c.bonus) << c.percent << " " << c.won;
}

// Each test gets its own simulator, station and database. SetUp brings the master to a bonus-spin
// round of 150 percent, Start then adds the client under test, and RoundWon plays the end of a
// round into it. The client is started by the tests themselves, so that they can choose the enable
// parameter or prepare the database first.
class BonusSpinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        link = calclientdrv::Init("127.0.0.1", sim.Port(), false);
        client = new BookingTestClient(st.app().DBManager(), "TERMINAL_1");
        ASSERT_EQ(client->Init(&st.app(), "GameClient1", nullptr, -1), 0);
        client->SetConversionCoefficients(10, 1);
        (new GameSAStandIn())->Init(&st.app(), "GameSA1", nullptr, -1);
        auto* bets = new TBets();
        bets->Init(&st.app(), "Bets1", nullptr, -1);
        ASSERT_EQ(bets->Load(nullptr), 0);
        st.app().RecordActions("BonuSpinWon");
        // Element 15 is the bonus-spin flag and element 16 the percentage, as the client reads
        // them back after Start.
        sim.Control("sim.set_element", 15, 1);
        sim.Control("sim.set_element", 16, 150);
        // The link takes the simulator's values over in its own time, so the flag is polled until
        // it arrives. Without the wait, the first OnUpdateTimer could still see an ordinary round.
        ASSERT_TRUE(MasterSimulator::Eventually([&] { return calclientdrv::IsBonusSpinGame(link) == 1; }));
    }
    void TearDown() override
    {
        // The whole tear-down, not only the modules: the application must
        // not keep the database manager that the modules took with them.
        st.app().Destroy();
        calclientdrv::Destroy(link);
    }

    TBonusSpinClient* Start(const std::string& enable)
    {
        // Init receives the address of this variable, and static storage keeps that address valid
        // after Start returns.
        static int initData = 1;
        st.Param("BONUSSPIN_ENABLE", enable);
        bonus = new TBonusSpinClient();
        // The lambda reads the fixture's link at the time of the call. Both callbacks are in place
        // before Init, so the client can use them from its first step on.
        bonus->MasterLink = [this] { return link; };
        bonus->RoundGameID = [] { return 4711L; };
        EXPECT_EQ(bonus->Init(&st.app(), "BonusSpinClient1", &initData, -1), 0);
        // Calling the timer handler by hand makes the client take over the flag and the percentage
        // now, so the tests need not wait for a timer.
        bonus->OnUpdateTimer();
        return bonus;
    }
    // The round's win calculation ends with this many won credits.
    void RoundWon(int64_t credits)
    {
        // The number itself travels in the pointer argument, not the address of a number. Going
        // through intptr_t keeps the sign, which the failure code -2 needs.
        st.app().GenerateAction("SACalculateWinsExit", reinterpret_cast<void*>(static_cast<intptr_t>(credits)));
        // Several turns give actions that a handler raises in its turn a chance to run as well,
        // such as the announcement of the win.
        for (int i = 0; i < 3; ++i)
            st.app().Turn();
    }
    int64_t BonusRows()
    {
        return st.tdb.QueryInt("select count(*) from CREDIT_TRANSFERS where FROM_IP = 'ROULETTE'");
    }

    MasterSimulator sim;
    RouletteStation st;
    void* link = nullptr;
    BookingTestClient* client = nullptr;
    TBonusSpinClient* bonus = nullptr;
};

TEST_F(BonusSpinTest, TheBonusOfABonusSpinRoundIsPaidOnce)
{
    Start("1");
    EXPECT_TRUE(bonus->IsBonusSpinGame);
    EXPECT_EQ(bonus->BonusSpinSuggestedPercent, 150);
    // Built before the round is won, because Before() is the state that the later balance is
    // compared with.
    MoneyInvariant money(st.tdb.Path(), "TERMINAL_1");
    RoundWon(10);
    // 150 percent of 10 won credits is 15.
    EXPECT_EQ(money.Now().Balance() - money.Before().Balance(), 15);
    EXPECT_EQ(BonusRows(), 1);
    EXPECT_TRUE(money.Holds({.meters = true, .gameMeters = false}));
    // Taking the actions also empties the record, so the check at the end of the test sees later
    // announcements alone.
    EXPECT_EQ(st.app().TakeActions(), std::vector<std::string>{"BonuSpinWon:15"});
    EXPECT_EQ(bonus->LastMultiplyPercent, 150);
    ASSERT_GE(client->CountGameEvents(), 3u);
    // rfind with position 0 can match at the start alone, so this tests the prefix and leaves the
    // amount text open.
    EXPECT_EQ(client->GetGameEvent(1)->Description.rfind("BonusSpin:WIN amount: ", 0), 0u);

    // A failed win calculation, or a round that is no bonus spin, pays nothing.
    RoundWon(-2);
    sim.Control("sim.set_element", 15, 0);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return calclientdrv::IsBonusSpinGame(link) == 0; }));
    // The client works with the flag from its last update, so the change on the link counts for it
    // after this call.
    bonus->OnUpdateTimer();
    RoundWon(10);
    EXPECT_EQ(BonusRows(), 1);
    EXPECT_EQ(money.Now().Balance() - money.Before().Balance(), 15);
    EXPECT_TRUE(st.app().TakeActions().empty());
}

// The trigger makes the insert of the bonus row fail inside the booking. The balance must then be
// unchanged, no win action may go out, and LastMultiplyPercent stays 0 because it belongs to a
// paid bonus.
TEST_F(BonusSpinTest, ARefusedBonusIsRolledBackAndNotAnnounced)
{
    st.tdb.Exec("create exception E_TEST_REFUSED 'refused by the test'");
    // The exception has to exist before the trigger that names it.
    st.tdb.Exec("create trigger T_TEST_REFUSE for CREDIT_TRANSFERS before insert as begin exception E_TEST_REFUSED; end");
    Start("1");
    MoneyInvariant money(st.tdb.Path(), "TERMINAL_1");
    RoundWon(10);
    EXPECT_EQ(money.Now().Balance(), money.Before().Balance());
    EXPECT_TRUE(money.Holds());
    EXPECT_TRUE(st.app().TakeActions().empty());
    EXPECT_EQ(bonus->LastMultiplyPercent, 0);
}

// The enable parameter stops the payment, not the update: the flag is still taken over from the
// master, while a won round books no row.
TEST_F(BonusSpinTest, DisabledItRefreshesButNeverPays)
{
    Start("0");
    RoundWon(10);
    EXPECT_EQ(BonusRows(), 0);
    EXPECT_EQ(st.app().CountLog("BonusSpin is DISABLED."), 1);
    EXPECT_TRUE(bonus->IsBonusSpinGame);
}

// The station's own balance manager books the bonus: the win meters, the
// bonus-spin meter and the money move together, once.
TEST(BonusSpinMoney, TheStationBalanceManagerBooksTheBonusOnceWithItsMeters)
{
    static int initData = 1;
    MasterSimulator sim;
    MoneyStation st;
    void* link = calclientdrv::Init("127.0.0.1", sim.Port(), false);
    sim.Control("sim.set_element", 15, 1);
    sim.Control("sim.set_element", 16, 50);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return calclientdrv::IsBonusSpinGame(link) == 1; }));
    (new GameSAStandIn())->Init(&st.app, "GameSA1", nullptr, -1);
    auto* bets = new TBets();
    bets->Init(&st.app, "Bets1", nullptr, -1);
    ASSERT_EQ(bets->Load(nullptr), 0);
    st.app.SetParam("BONUSSPIN_ENABLE", "1", PARAM_CACHE);
    auto* bonus = new TBonusSpinClient();
    bonus->MasterLink = [link] { return link; };
    ASSERT_EQ(bonus->Init(&st.app, "BonusSpinClient1", &initData, -1), 0);
    bonus->OnUpdateTimer();

    MoneyInvariant money(st.tdb.Path(), MoneyStation::kClient);
    // 50 percent of 40 won credits makes the 20 that the balance and the roulette transfer total
    // must both rise by.
    st.app.GenerateAction("SACalculateWinsExit", reinterpret_cast<void*>(40));
    // This station has no Turn helper in use here, so the loop moves the queued actions on and
    // runs both kinds, repeating it for actions raised on the way.
    for (int i = 0; i < 3; ++i) {
        st.app.ProcessActions();
        st.app.ExecuteActions(ACTION_NORMAL);
        st.app.ExecuteActions(ACTION_THREAD_SAFE);
    }
    EXPECT_EQ(money.Now().Balance() - money.Before().Balance(), 20);
    EXPECT_EQ(money.Now().fromRoulette - money.Before().fromRoulette, 20);
    EXPECT_TRUE(money.Holds());
    // The meter may be written later than the money, so it is polled instead of read once.
    EXPECT_TRUE(WaitFor([&] { return st.Meter(527) == 20; })) << "the bonus-spin meter counts the bonus once";
    calclientdrv::Destroy(link);
}

} // namespace
