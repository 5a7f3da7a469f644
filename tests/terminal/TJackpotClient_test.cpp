// The jackpot client on two real databases: the station's (balance, meters,
// the record of paid wins) and a jackpot database of its own reached as a
// remote one; the controller's ping and the level status come from the
// master simulator on loopback.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "TDBManager.h"
#include "calclient/calclient_drv.h"
#include "terminal/round/TBets.h"
#include "terminal/jackpot/TJackpotClient.h"
#include "support/BookingClient.h"
#include "support/MasterSimulator.h"
#include "support/MoneyInvariant.h"
#include "support/RouletteStation.h"
#include "support/WaitFor.h"

using namespace tavik_sdl2;

namespace {

// The remote jackpot database is the test's second embedded file.
class TwoDatabaseJackpotClient : public TJackpotClient {
public:
    std::string path;

protected:
    void ConfigureRemoteManager(TDBManager& manager, const std::string&) override
    {
        manager.DatabaseName = path;
        manager.EmbeddedSchema.clear();
    }
};

class JackpotClientTest : public ::testing::Test {
protected:
    JackpotClientTest() : jdb("jackpot") {}

    void SetUp() override
    {
        link = calclientdrv::Init("127.0.0.1", sim.Port(), false);
        // The levels and their settings in the jackpot database.
        jdb.Exec("insert into JACKPOT_PHASE_DATA (JACKPOT_ID, STATUS, CONTRIBUTION_PERCENT, PROBABILITY_BASE) "
                 "values ('LEVEL1', 'ON', 10, 1)");
        jdb.Exec("insert into JACKPOT_PHASE_DATA (JACKPOT_ID, STATUS, CONTRIBUTION_PERCENT, PROBABILITY_BASE) "
                 "values ('LEVEL2', 'ON', 10, 1000000000)");
        for (const auto& setting : std::vector<std::pair<std::string, std::string>>{{"JACKPOT_ENABLE", "2"},
                                                                                     {"J_LEVEL1_MODE", "0"},
                                                                                     {"J_LEVEL2_MODE", "0"},
                                                                                     {"J_LEVEL1_EVERY_MIN", "0"},
                                                                                     {"ROULETTE_NAME", "ROULETTE_HALL_A7"},
                                                                                     {"BILL_CURRENCY", "EUR"}})
            JackpotSetting(setting.first, setting.second);
        st.Setting("JACKPOT_AVAILABLE", "7");
        st.Setting("JACKPOT_DB_SRV", "localhost");
        TGameDBSrv::Instance instance;
        instance.Number = 3;
        st.app().SetRegisteredInstance(instance);

        static int initData = 1;
        client = new BookingTestClient(st.app().DBManager(), "TERMINAL_1");
        ASSERT_EQ(client->Init(&st.app(), "GameClient1", &initData, -1), 0);
        client->SetConversionCoefficients(10, 1);  // a credit is worth 10 cents
        (new GameSAStandIn())->Init(&st.app(), "GameSA1", nullptr, -1);
        bets = new TBets();
        bets->Init(&st.app(), "Bets1", nullptr, -1);
        ASSERT_EQ(bets->Load(nullptr), 0);
        for (const char* name : {"JackpotWonLEVEL1", "JackpotWonLEVEL2", "JackpotPotIncrement", "JackpotConnect"})
            st.app().RecordActions(name);
        ASSERT_TRUE(MasterSimulator::Eventually([&] { return calclientdrv::JackpotPotValueCents(link, 1) == 54321; }));
    }

    void TearDown() override
    {
        // The whole tear-down, not only the modules: the application must
        // not keep the database manager that the modules took with them.
        st.app().Destroy();
        calclientdrv::Destroy(link);
    }

    void JackpotSetting(const std::string& name, const std::string& value)
    {
        jdb.Exec("update or insert into CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) values ('GLOBAL', ?, ?) "
                 "matching (CLIENT_IP, ATTR_NAME)",
                 {name, value});
    }

    TwoDatabaseJackpotClient* Start()
    {
        static int initData = 1;
        st.app().TakeActions();
        jackpot = new TwoDatabaseJackpotClient();
        jackpot->path = jdb.Path();
        jackpot->ControllerPort = sim.Port();
        jackpot->PingPauseMs = 0;
        jackpot->PayinRetryMs = 0;
        jackpot->AskAgainMs = 0;
        jackpot->CommitRetryMs = 0;
        jackpot->MasterLink = [this] { return link; };
        EXPECT_EQ(jackpot->Init(&st.app(), "JackpotClient1", &initData, -1), 0);
        return jackpot;
    }

    // Turns the logic loop until the condition holds. A win runs through
    // both databases (the gamble committed on the jackpot's, then the
    // pay-in booked on the station's): 8-12 s at load 60 here, so the bound
    // is the money device tests' 60 s, not the 20 s of a single step.
    bool TurnUntil(const std::function<bool()>& done)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60 * TestTimeFactor());
        for (;;) {
            st.app().Turn();
            if (done())
                return true;
            if (std::chrono::steady_clock::now() > until)
                return false;
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
    }

    // One round's booking: the player's bet of `credits`, booked on the
    // levels that take bets.
    void BetRound(int64_t credits, int bookings)
    {
        client->balance.ResetBets();
        client->balance.SetBalance(credit::CreditArray(credit::CREDIT_CASHABLE, credits));
        ASSERT_EQ(client->balance.IncrementBet(credits), 0);
        const int before = st.app().CountLog("Jackpot(jBet - ");
        ASSERT_EQ(jackpot->OnPlayerBetDelayed(false), 0);
        ASSERT_TRUE(WaitFor([&] { return st.app().CountLog("Jackpot(jBet - ") == before + bookings; }));
    }
    // The level's status as the master reports it.
    void MasterStatus(const std::string& status)
    {
        sim.Control("sim.set_element", 13, status);
        ASSERT_TRUE(MasterSimulator::Eventually([&] { return calclientdrv::JackpotStatus(link, 0) == status; }));
        jackpot->OnGetUpdateLuckyNumberTimer();
    }
    int64_t Pot(const std::string& level)
    {
        return JackpotInt("select cast(POT_VALUE_MONEY * 100 as bigint) from JACKPOT_PHASE_DATA where JACKPOT_ID = '" +
                          level + "'");
    }

    int64_t JackpotInt(const std::string& sql) { return jdb.QueryInt(sql); }
    int64_t PaidRows(const std::string& status)
    {
        return st.QueryInt("select count(*) from JACKPOT_WINS where STATUS = ?", {status});
    }

    MasterSimulator sim;
    RouletteStation st;
    TempDatabase jdb;
    void* link = nullptr;
    BookingTestClient* client = nullptr;
    TBets* bets = nullptr;
    TwoDatabaseJackpotClient* jackpot = nullptr;
};

TEST_F(JackpotClientTest, ConnectsToTheRemoteDatabaseAndReadsItsLevels)
{
    Start();
    EXPECT_FALSE(jackpot->IsJackpotMaster());
    EXPECT_TRUE(jackpot->isJackpotEnabled());
    EXPECT_EQ(jackpot->isJackpotAvailable(), 4) << "7 is used as 4";
    EXPECT_EQ(jackpot->getNumJackpotEnabled(), 2);
    EXPECT_EQ(jackpot->ClientID(), "ETTE_HALL_A7.3");
    EXPECT_EQ(jackpot->JackpotEvry[0], 30) << "an every-min below 1 reads as 30";
    EXPECT_EQ(jackpot->getJackpotMinBetCents(0), 100);
    EXPECT_EQ(sim.Count("GetTimestamp"), 1);
    // Missing level keys were created with their defaults.
    EXPECT_EQ(jdb.QueryString("select ATTR_STRING_VALUE from CONFIGURATION where CLIENT_IP = 'GLOBAL' and "
                              "ATTR_NAME = 'J_LEVEL3_HOURS_TO'"),
              "24:00");
    EXPECT_EQ(st.app().CountLog("Jackpot connected to REMOTE SERVER localhost/3050."), 1);

    // The first refresh takes the whole pots as an increment; a falling pot
    // raises nothing.
    const std::vector<std::string> first = st.app().TakeActions();
    EXPECT_NE(std::find(first.begin(), first.end(), "JackpotPotIncrement:123456"), first.end());
    EXPECT_NE(std::find(first.begin(), first.end(), "JackpotPotIncrement:54321"), first.end());
    sim.Control("sim.set_element", 12, 1000);
    ASSERT_TRUE(MasterSimulator::Eventually([&] { return calclientdrv::JackpotPotValueCents(link, 0) == 1000; }));
    jackpot->OnGetUpdateLuckyNumberTimer();
    EXPECT_EQ(jackpot->getPotValueCents(0), 1000);
    EXPECT_TRUE(st.app().TakeActions().empty());

    // A reconnect reuses the jackpot database manager.
    TAppModule* manager = st.app().GetModuleByName("JackpotDBManager1");
    jackpot->Close();
    EXPECT_FALSE(jackpot->isJackpotEnabled());
    EXPECT_EQ(jackpot->Open(), 0);
    EXPECT_EQ(jackpot->pJackpotDBMngr, manager);
    EXPECT_TRUE(jackpot->isJackpotEnabled());
}

TEST_F(JackpotClientTest, ANonAnsweringControllerLeavesTheStationWithoutJackpot)
{
    sim.Fault("GetTimestamp", "fault");
    Start();
    EXPECT_FALSE(jackpot->isJackpotEnabled());
    EXPECT_EQ(jackpot->getNumJackpotEnabled(), 0);
    EXPECT_EQ(jackpot->OnPlayerBetDelayed(false), -1);
    EXPECT_EQ(st.app().GetModuleByName("JackpotDBManager1"), nullptr);
}

TEST_F(JackpotClientTest, AWholeRoundFeedsThePotPaysTheWinOnceAndResetsIt)
{
    Start();
    MoneyInvariant money(st.tdb.Path(), "TERMINAL_1");
    BetRound(500, 2);  // 5000 cents: 500 to each pot
    EXPECT_EQ(Pot("LEVEL1"), 500);
    EXPECT_EQ(Pot("LEVEL2"), 500);
    MasterStatus("WIN");
    st.app().TakeActions();

    // LEVEL1 always wins (its chance is the bet), LEVEL2 practically never.
    jackpot->OnWinsCalculate("SACalculateWinsCreate", reinterpret_cast<void*>(17), nullptr);
    ASSERT_TRUE(TurnUntil([&] { return PaidRows("PAID") == 1 && jackpot->WinStatus(1) == 0; }));
    EXPECT_EQ(jackpot->WinStatus(0), 2);
    EXPECT_EQ(money.Now().Balance() - money.Before().Balance(), 50) << "the whole pot, once";
    EXPECT_TRUE(money.Holds({.meters = true, .gameMeters = false}));
    EXPECT_EQ(st.app().TakeActions(), std::vector<std::string>{"JackpotWonLEVEL1:500"});
    EXPECT_EQ(JackpotInt("select count(*) from JACKPOT_PHASE_DATA where JACKPOT_ID = 'LEVEL1' and STATUS = 'WIN'"), 1);
    EXPECT_EQ(jackpot->LastBetResult(0), -1);

    // The won level takes no bet until its reset.
    BetRound(100, 1);
    EXPECT_EQ(Pot("LEVEL1"), 500);
    EXPECT_EQ(Pot("LEVEL2"), 600);
    EXPECT_EQ(jackpot->jSetToValue(100, 0), -1) << "a won level keeps its value until reset";
    EXPECT_EQ(jackpot->JackpotReset(0), 0);
    EXPECT_EQ(JackpotInt("select count(*) from JACKPOT_PHASE_DATA where JACKPOT_ID starting with 'LEVEL1_' and "
                         "STATUS = 'COMPLETED'"),
              1);
    EXPECT_EQ(JackpotInt("select count(*) from JACKPOT_PHASE_DATA where JACKPOT_ID = 'LEVEL1' and STATUS = 'ON'"), 1);

    std::vector<int64_t> pots;
    std::vector<std::string> first, second;
    jackpot->getHistory(0, pots, first, second);
    EXPECT_EQ(pots, std::vector<int64_t>{500});
    EXPECT_EQ(money.Now().Balance() - money.Before().Balance(), 50);
}

TEST_F(JackpotClientTest, APotIsNotSetOnALevelTheJackpotDatabaseHasWon)
{
    Start();
    BetRound(500, 2);
    // The level is won in the jackpot database; the master has not told yet.
    jdb.Exec("update JACKPOT_PHASE_DATA set STATUS = 'WIN' where JACKPOT_ID = 'LEVEL1'");
    ASSERT_NE(jackpot->getStatus(0), "WIN");
    const std::string clients = "select count(*) * 1000000 + coalesce(sum(BET_CENTS), 0) from JACKPOT_CLIENTS";
    const int64_t before = JackpotInt(clients);
    EXPECT_EQ(jackpot->jSetToValue(100, 0), -1);
    EXPECT_EQ(Pot("LEVEL1"), 500) << "the won pot is paid as won";
    EXPECT_EQ(JackpotInt(clients), before);

    jdb.Exec("update JACKPOT_PHASE_DATA set STATUS = 'ON' where JACKPOT_ID = 'LEVEL1'");
    EXPECT_EQ(jackpot->jSetToValue(123456789012LL, 0), 0);
    EXPECT_EQ(Pot("LEVEL1"), 123456789012LL) << "every cent of a large pot";
}

TEST_F(JackpotClientTest, AFailedPayInIsTriedAgainAndPaidOnceOrLeftToTheAttendant)
{
    st.tdb.Exec("create exception E_TEST_REFUSED 'refused by the test'");
    st.tdb.Exec("create table TEST_REFUSE (N integer)");
    st.tdb.Exec("create trigger T_TEST_REFUSE for CREDIT_TRANSFERS before insert as begin if (exists(select 1 from "
                "TEST_REFUSE)) then exception E_TEST_REFUSED; end");
    Start();
    MoneyInvariant money(st.tdb.Path(), "TERMINAL_1");

    // Refused once, paid at the second try.
    st.tdb.Exec("insert into TEST_REFUSE values (1)");
    BetRound(500, 2);
    MasterStatus("WIN");
    st.app().TakeActions();
    jackpot->OnWinsCalculate("SACalculateWinsCreate", reinterpret_cast<void*>(3), nullptr);
    ASSERT_TRUE(WaitFor([&] {
        st.app().Turn();
        return st.app().CountLog("Jackpot win transfer of 50 ended with result") >= 1;
    }));
    EXPECT_TRUE(st.app().TakeActions().empty()) << "nothing announced before it is paid";
    st.tdb.Exec("delete from TEST_REFUSE");
    ASSERT_TRUE(TurnUntil([&] { return PaidRows("PAID") == 1; }));
    EXPECT_EQ(money.Now().Balance() - money.Before().Balance(), 50);
    EXPECT_TRUE(money.Holds({.meters = true, .gameMeters = false}));
    EXPECT_EQ(st.app().TakeActions(), std::vector<std::string>{"JackpotWonLEVEL1:500"});

    // Refused at every try: locked for the attendant, recorded, not paid.
    ASSERT_EQ(jackpot->JackpotReset(0), 0);
    MasterStatus("ACTIVE");
    st.tdb.Exec("insert into TEST_REFUSE values (1)");
    money.Rebase();
    BetRound(300, 2);
    MasterStatus("WIN");
    jackpot->OnWinsCalculate("SACalculateWinsCreate", reinterpret_cast<void*>(3), nullptr);
    ASSERT_TRUE(TurnUntil([&] { return PaidRows("ATTENDANT") == 1; }));
    EXPECT_TRUE(client->Lock.IsIDLocked(TAnyGameClient::LOCK_ID_GENERAL));
    EXPECT_EQ(st.QueryInt("select CREDITS from JACKPOT_WINS where STATUS = 'ATTENDANT'"), 30);
    EXPECT_EQ(money.Now().Balance(), money.Before().Balance());
    EXPECT_TRUE(money.Holds({.meters = true, .gameMeters = false}));
    EXPECT_TRUE(st.app().TakeActions().empty());
    EXPECT_EQ(st.app().CountLog("could not be paid in: left to the attendant"), 1);
}

// A win the jackpot database does not commit is no win: nothing is paid or
// announced, and the level keeps its pot for the next winner.
TEST_F(JackpotClientTest, AWinIsPaidOnlyOnceTheJackpotDatabaseCommitsIt)
{
    jdb.Exec("create exception E_TEST_NO_COMMIT 'commit refused by the test'");
    jdb.Exec("create table TEST_NO_COMMIT (N integer)");
    jdb.Exec("create trigger T_TEST_NO_COMMIT on transaction commit as begin if (exists(select 1 from "
             "TEST_NO_COMMIT) and exists(select 1 from JACKPOT_PHASE_DATA where STATUS = 'WIN')) then exception "
             "E_TEST_NO_COMMIT; end");
    Start();
    MoneyInvariant money(st.tdb.Path(), "TERMINAL_1");
    BetRound(500, 2);
    MasterStatus("WIN");
    st.app().TakeActions();
    jdb.Exec("insert into TEST_NO_COMMIT values (1)");
    jackpot->OnWinsCalculate("SACalculateWinsCreate", reinterpret_cast<void*>(17), nullptr);
    ASSERT_TRUE(TurnUntil([&] { return st.app().CountLog("Commit of a") >= 1; }));
    for (int turn = 0; turn < 5; ++turn)
        st.app().Turn();
    EXPECT_EQ(PaidRows("PAID"), 0);
    EXPECT_EQ(money.Now().Balance(), money.Before().Balance());
    EXPECT_TRUE(st.app().TakeActions().empty()) << "no win announced";
    EXPECT_NE(jackpot->WinStatus(0), 2);
    EXPECT_EQ(JackpotInt("select count(*) from JACKPOT_PHASE_DATA where JACKPOT_ID = 'LEVEL1' and STATUS = 'ON'"), 1);
    EXPECT_EQ(Pot("LEVEL1"), 500);
}

// A bet the jackpot database does not commit fed no pot: its level opens
// no gamble, and the log says the bet was not booked.
TEST_F(JackpotClientTest, ABetTheJackpotDatabaseDoesNotCommitOpensNoGamble)
{
    jdb.Exec("create exception E_TEST_NO_COMMIT 'commit refused by the test'");
    jdb.Exec("create table TEST_NO_COMMIT (N integer)");
    jdb.Exec("create trigger T_TEST_NO_COMMIT on transaction commit as begin if (exists(select 1 from "
             "TEST_NO_COMMIT) and exists(select 1 from JACKPOT_CLIENTS where BET_CENTS > 0)) then exception "
             "E_TEST_NO_COMMIT; end");
    Start();
    MoneyInvariant money(st.tdb.Path(), "TERMINAL_1");
    jdb.Exec("insert into TEST_NO_COMMIT values (1)");
    BetRound(500, 2);
    EXPECT_EQ(st.app().CountLog("Bet value: 5000 not booked"), 2);
    EXPECT_EQ(Pot("LEVEL1"), 0);
    EXPECT_EQ(jackpot->LastBetResult(0), -1);
    EXPECT_EQ(jackpot->LastBetResult(1), -1);

    MasterStatus("WIN");
    st.app().TakeActions();
    jackpot->OnWinsCalculate("SACalculateWinsCreate", reinterpret_cast<void*>(17), nullptr);
    for (int turn = 0; turn < 20; ++turn)
        st.app().Turn();
    EXPECT_EQ(jackpot->WinStatus(0), 0) << "no gamble";
    EXPECT_EQ(PaidRows("PAID"), 0);
    EXPECT_TRUE(st.app().TakeActions().empty());
    EXPECT_EQ(money.Now().Balance(), money.Before().Balance());
    EXPECT_EQ(JackpotInt("select count(*) from JACKPOT_PHASE_DATA where JACKPOT_ID = 'LEVEL1' and STATUS = 'ON'"), 1);
}

// The jackpot database committed this station's win, and the station
// stopped before paying it: the next connection pays it, once.
TEST_F(JackpotClientTest, AShareWonJustBeforeAStopIsPaidAtTheNextStartOnce)
{
    Start();
    const std::string id = jackpot->ClientID();
    BetRound(500, 2);
    ASSERT_EQ(jdb.QueryInt("select RES_RESULT from J_GAMBLE('LEVEL1', ?, 1, 0)", {id}), 2);
    MoneyInvariant money(st.tdb.Path(), "TERMINAL_1");
    st.app().TakeActions();

    for (int start = 0; start < 2; ++start) {
        SCOPED_TRACE(start);
        jackpot->Close();
        ASSERT_EQ(jackpot->Open(), 0);
        ASSERT_TRUE(TurnUntil([&] { return PaidRows("PAID") == 1; }));
        EXPECT_EQ(money.Now().Balance() - money.Before().Balance(), 50) << "the share, once";
    }
    const std::vector<std::string> actions = st.app().TakeActions();
    EXPECT_EQ(std::count(actions.begin(), actions.end(), "JackpotWonLEVEL1:500"), 1);
    EXPECT_TRUE(money.Holds({.meters = true, .gameMeters = false}));
}

TEST_F(JackpotClientTest, LuckyNumberFlagFollowsTheStraightBetOnTheWinNumber)
{
    JackpotSetting("J_LEVEL1_MODE", "1");
    JackpotSetting("J_LEVEL2_MODE", "1");
    Start();
    int x = 0, y = 0;
    ASSERT_EQ(bets->GetNumberXY(17, x, y), 0);
    struct Case {
        int jackpotGame, lucky, win, straightCredits;
        long threshold;
        int flag;
    };
    const Case cases[] = {
        {1, 17, 17, 10, 100, 1},  // 100 cents on 17
        {1, 17, 17, 9, 100, 2},   // 90 cents
        {1, 17, 17, 10, 0, 2},    // no threshold
        {2, 17, 17, 10, 100, 2},  // another level's jackpot game
        {1, -1, 17, 10, 100, 2},  // no lucky number
        {1, 17, 5, 10, 100, 2},   // another number won
    };
    for (const Case& c : cases) {
        bets->clearBetsNewGame();
        bets->DisableBetLimits();
        bets->addBetXY(x, y, c.straightCredits);
        jackpot->IsJackpotGame = c.jackpotGame;
        jackpot->LuckyNumber = c.lucky;
        jackpot->JackpotTresholdCents[0] = c.threshold;
        EXPECT_EQ(jackpot->GambleFlag(0, c.win), c.flag) << c.jackpotGame << " " << c.lucky << " " << c.win << " "
                                                          << c.straightCredits << " " << c.threshold;
    }
    jackpot->IsJackpotGame = 1;
    EXPECT_EQ(jackpot->GambleFlag(0, 37), -1) << "no double zero on this wheel";
    jackpot->JackpotMode[0] = 0;
    EXPECT_EQ(jackpot->GambleFlag(0, 37), 0);
}

// The jackpot database answers `result` with `caption` to the first `times`
// questions, then decides by the flag it is asked with.
void AnswerFirst(TempDatabase& jdb, int times, const std::string& result, const std::string& caption)
{
    jdb.Exec("create table TEST_ASKED (N integer)");
    jdb.Exec("alter procedure J_GAMBLE (P_NAME VARCHAR(40), P_CLIENT_IP VARCHAR(64), P_FORCE SMALLINT, "
             "P_PROBABILITY BIGINT) returns (RES_RESULT INTEGER, RES_CAPTION VARCHAR(255), RES_WIN_CENTS BIGINT) "
             "as begin if ((select count(*) from TEST_ASKED) < " +
             std::to_string(times) + ") then begin insert into TEST_ASKED values (1); RES_RESULT = " + result +
             "; RES_CAPTION = '" + caption +
             "'; RES_WIN_CENTS = 0; suspend; exit; end "
             "select RES_RESULT, RES_CAPTION, RES_WIN_CENTS from J_GAMBLE_DECIDE(:P_NAME, :P_CLIENT_IP, :P_FORCE, 0) "
             "into :RES_RESULT, :RES_CAPTION, :RES_WIN_CENTS; suspend; end");
}

class JackpotAskAgainTest : public JackpotClientTest, public ::testing::WithParamInterface<int> {};

// An "ask again" (1) and a won gamble the database did not commit (-4
// without a caption) are both asked again, from the logic thread, with the
// lucky-number hit's flag: the hit stays a hit and is paid once.
TEST_P(JackpotAskAgainTest, ARepeatedQuestionKeepsTheLuckyNumberHit)
{
    const int answer = GetParam();
    AnswerFirst(jdb, answer == 1 ? 1 : 3, std::to_string(answer), answer == 1 ? "ask again" : "");
    JackpotSetting("J_LEVEL1_MODE", "1");
    JackpotSetting("JACKPOT_ENABLE", "1");
    Start();
    BetRound(500, 1);
    MasterStatus("WIN");
    int x = 0, y = 0;
    ASSERT_EQ(bets->GetNumberXY(17, x, y), 0);
    bets->DisableBetLimits();
    bets->addBetXY(x, y, 10);
    jackpot->IsJackpotGame = 1;
    jackpot->LuckyNumber = 17;
    MoneyInvariant money(st.tdb.Path(), "TERMINAL_1");
    jackpot->OnWinsCalculate("SACalculateWinsCreate", reinterpret_cast<void*>(17), nullptr);
    ASSERT_TRUE(TurnUntil([&] { return PaidRows("PAID") == 1; }));
    EXPECT_EQ(jackpot->WinStatus(0), 2);
    EXPECT_EQ(money.Now().Balance() - money.Before().Balance(), 50);
    if (answer == 1)
        EXPECT_EQ(st.app().CountLog("Gamble result: 1, Msg: ask again"), 1);
    else
        EXPECT_EQ(st.app().CountLog("We won jackpot but DB refuses to commit"), 3);
}

INSTANTIATE_TEST_SUITE_P(Answers, JackpotAskAgainTest, ::testing::Values(1, -4));

} // namespace

namespace {

// The automatic reset after a win resets only a level whose running game
// this station won: a level another station has just won, and not yet paid,
// keeps its game and every station's entries.
TEST_F(JackpotClientTest, TheAutomaticResetResetsOnlyALevelThisStationWon)
{
    Start();
    const std::string id = jackpot->ClientID();
    const auto entries = [&] {
        return JackpotInt("select count(*) from JACKPOT_CLIENTS where JACKPOT_ID = 'LEVEL1'");
    };
    const auto filed = [&] {
        return JackpotInt("select count(*) from JACKPOT_PHASE_DATA where JACKPOT_ID starting with 'LEVEL1_'");
    };
    struct Case {
        const char* winner;
        bool reset;
    };
    for (const Case& c : {Case{"ROULETTE_HALL_B2.4", false}, Case{"", true}}) {
        const std::string winner = *c.winner != 0 ? c.winner : id;
        SCOPED_TRACE(winner);
        BetRound(500, 2);
        jdb.Exec("insert into JACKPOT_CLIENTS (JACKPOT_ID, CLIENT_IP, STATUS, BET_CENTS) values ('LEVEL1', "
                 "'ROULETTE_HALL_B2.4', 'IN', 300)");
        ASSERT_EQ(jdb.QueryInt("select RES_RESULT from J_GAMBLE('LEVEL1', ?, 1, 0)", {winner}), 2);
        MasterStatus("WIN");
        const int64_t before = filed();
        jackpot->JackpotAutomaticReset();
        EXPECT_EQ(filed() - before, c.reset ? 1 : 0);
        EXPECT_EQ(entries(), c.reset ? 0 : 2) << "the won game's entries";
        EXPECT_EQ(JackpotInt("select count(*) from JACKPOT_PHASE_DATA where JACKPOT_ID = 'LEVEL1' and STATUS = "
                             "'WIN'"),
                  c.reset ? 0 : 1);
        // The other station's win paid and reset there.
        jdb.QueryInt("select RES_RESULT from J_RESET('LEVEL1')");
        MasterStatus("ACTIVE");
    }
}

} // namespace
