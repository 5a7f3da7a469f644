// The money flow of a station on a real embedded database, each scenario
// checked with the money invariant after every injected fault and its
// recovery: a database error, a dropped attachment, a deadlock from a second
// attachment, and a SIGKILL of a child process in the middle of a booking
// followed by a fresh start on the same database file.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "support/Id003Validator.h"
#include "support/KilledChild.h"
#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "support/MoneyStation.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

const char* const kClient = MeterStation::kClient;

// Fault of one step of a booking.
enum class Fault { None, DatabaseError, DroppedAttachment, Deadlock };

const char* Name(Fault f)
{
    switch (f) {
    case Fault::None: return "none";
    case Fault::DatabaseError: return "database error";
    case Fault::DroppedAttachment: return "dropped attachment";
    case Fault::Deadlock: return "deadlock";
    }
    return "?";
}

// Makes every write of a money row, a transfer or a meter row fail while the
// fault table holds its name: a database error inside the procedures.
void InstallFaultTriggers(TempDatabase& tdb)
{
    tdb.Exec("CREATE TABLE T_FAULTS (NAME VARCHAR(32))");
    tdb.Exec("CREATE EXCEPTION E_TEST_FAULT 'injected fault'");
    for (const char* table : {"MONETARY", "CREDIT_TRANSFERS", "DIGITAL_COUNTERS"})
        tdb.Exec(std::string("CREATE TRIGGER T_FAULT_") + table + " FOR " + table +
                 " BEFORE INSERT OR UPDATE AS BEGIN IF (EXISTS(SELECT 1 FROM T_FAULTS WHERE NAME = '" + table +
                 "')) THEN EXCEPTION E_TEST_FAULT; END");
}

class MoneyFlowTest : public ::testing::Test {
public:
    void SetUp() override
    {
        InstallFaultTriggers(st.tdb);
        st.app.echoLog = std::getenv("MONEY_ECHO") != nullptr;
        st.app.SetParam("BILL_CURRENCY", "EUR", tavik_sdl2::PARAM_CACHE);
    }

    // Arms a fault for the next booking: at the given read-back of the
    // balance inside its request (1 = before the booking, 2 = after it).
    void Arm(Fault fault, int atPoll, const char* table = "MONETARY")
    {
        fault_ = fault;
        if (fault == Fault::DatabaseError) {
            st.tdb.Exec("INSERT INTO T_FAULTS (NAME) VALUES (?)", {table});
            return;
        }
        if (fault == Fault::None)
            return;
        st.client->creditPolls = 0;
        st.client->onCreditPoll = [this, fault, atPoll] {
            const int n = st.client->creditPolls;
            if (fault == Fault::DroppedAttachment && n == atPoll)
                st.DropAttachment();
            if (fault == Fault::Deadlock && n == atPoll) {
                // A second attachment holds the station's balance rows.
                other = st.tdb.Connect();
                blocker = IBPP::TransactionFactory(other, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrNoWait);
                blocker->Start();
                IBPP::Statement hold = IBPP::StatementFactory(other, blocker);
                hold->Execute("UPDATE DIGITAL_COUNTERS SET COUNTER_VALUE = COUNTER_VALUE WHERE CLIENT_IP = "
                              "'TERMINAL_1' AND COUNTER_INDEX BETWEEN 10 AND 12");
            } else if (fault == Fault::Deadlock && n == atPoll + 3 && blocker) {
                blocker->Rollback();  // the retried request gets through
            }
        };
    }

    void Disarm()
    {
        st.client->onCreditPoll = nullptr;
        st.tdb.Exec("DELETE FROM T_FAULTS");
        if (blocker && blocker->Started())
            blocker->Rollback();
    }

    void Fund(double money)
    {
        ASSERT_EQ(st.bm->PayIN(1002, money, 1, nullptr, false), 0);
        inv.reset(new MoneyInvariant(st.tdb.Path(), kClient));
    }

    MoneyStation st;
    std::unique_ptr<MoneyInvariant> inv{new MoneyInvariant(st.tdb.Path(), kClient)};
    Fault fault_ = Fault::None;
    uint64_t lastRound = 700;
    IBPP::Database other;
    IBPP::Transaction blocker;
};

// Every booking under every fault: it either books once (the whole request
// was retried) or not at all (rolled back, refused to the caller); asked
// again after the fault it books exactly once.
TEST_F(MoneyFlowTest, EveryBookingUnderEveryFaultBooksOnceOrNotAtAll)
{
    struct Op {
        const char* name;
        const char* table;  // the table a database error hits
        std::function<bool(MoneyFlowTest&)> run;  // true: booked
        std::function<int64_t(MoneyFlowTest&)> effect;
        int64_t expected;
    };
    const std::vector<Op> ops = {
        {"confirmed pay-in", "MONETARY",
         [](MoneyFlowTest& t) { return t.st.bm->PayIN(1002, 40, 1, nullptr, false) == 0; },
         [](MoneyFlowTest& t) { return t.inv->Now().moneyIn - t.inv->Before().moneyIn; }, 40},
        {"pay-out", "MONETARY", [](MoneyFlowTest& t) { return t.st.bm->PayOUT(1002, 30, 11) == 0; },
         [](MoneyFlowTest& t) { return t.inv->Now().moneyOut - t.inv->Before().moneyOut; }, 30},
        {"bet commit", "CREDIT_TRANSFERS",
         [](MoneyFlowTest& t) {
             t.st.bm->ResetGameround();
             if (t.st.bm->IncrementBet(25) != 0)
                 return false;
             return t.st.bm->CommitBets("Roulette", ++t.lastRound);
         },
         [](MoneyFlowTest& t) { return t.inv->Now().toRoulette - t.inv->Before().toRoulette; }, 25},
    };
    for (const Op& op : ops)
        for (Fault fault : {Fault::DatabaseError, Fault::DroppedAttachment, Fault::Deadlock}) {
            SCOPED_TRACE(std::string(op.name) + " / " + Name(fault));
            Fund(100);
            Arm(fault, fault == Fault::DatabaseError ? 0 : 2, op.table);
            const bool booked = op.run(*this);
            Disarm();
            EXPECT_TRUE(inv->Holds());
            if (fault == Fault::DatabaseError) {
                EXPECT_FALSE(booked);
                EXPECT_EQ(op.effect(*this), 0);
                EXPECT_TRUE(op.run(*this));  // asked again after the fault
            } else {
                EXPECT_TRUE(booked);  // the whole request ran again, once
            }
            EXPECT_EQ(op.effect(*this), op.expected);
            EXPECT_TRUE(inv->Holds());
            st.bm->ResetGameround();
        }
}

// An award paid inside a caller's request (a jackpot share, a bonus) whose
// request is run again after a lost attachment: its money and its
// machine-paid meter are booked once, with the request that commits.
TEST_F(MoneyFlowTest, AnAwardInARetriedRequestCountsItsMeterOnce)
{
    Fund(100);
    const struct {
        const char* source;
        int meter;
    } awards[] = {{TBalanceManager::SOURCE_JACKPOT_WIN, 563}, {TBalanceManager::SOURCE_EXTERNAL_BONUS, 561}};
    for (const auto& award : awards) {
        SCOPED_TRACE(award.source);
        const int64_t meterBefore = std::max<int64_t>(0, st.Meter(award.meter));
        inv->Rebase();
        int attempts = 0;
        const bool committed = st.db->ExecuteSync(
            [&](TGameDBSrv*, IBPP::Statement& statement, IBPP::Transaction&) {
                ++attempts;
                st.bm->WinCreditsPayin(award.source, 20, 0);
                if (attempts == 1) {
                    st.DropAttachment();
                    statement->Execute("select 1 from RDB$DATABASE");
                }
            },
            0, false, true, false);
        ASSERT_TRUE(committed);
        ASSERT_EQ(attempts, 2);
        st.db->ExecuteSync([](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {}, 0, false, true, false);
        EXPECT_EQ(st.Meter(award.meter) - meterBefore, 20);
        EXPECT_EQ(inv->Now().Balance() - inv->Before().Balance(), 20);
        EXPECT_TRUE(inv->Holds());
    }
}

TEST_F(MoneyFlowTest, BillInEscrowIsPendingUntilStackedAndNeverLost)
{
    int64_t credits = 0;
    const int64_t first = st.bm->PayIN(2000, 20, 0, &credits, false);
    ASSERT_GT(first, 0);
    EXPECT_EQ(credits, 20);
    const int64_t second = st.bm->PayIN(2002, 50, 0, nullptr, false);
    ASSERT_GT(second, 0);
    EXPECT_TRUE(st.bm->isPayinPending());
    EXPECT_EQ(st.bm->getPendingMCID(), second);
    EXPECT_EQ(st.Balance(11), 0);  // nothing credited while in escrow
    EXPECT_TRUE(inv->Holds());

    // The stacked bill's confirmation fails: its id stays pending.
    st.tdb.Exec("INSERT INTO T_FAULTS (NAME) VALUES ('MONETARY')");
    EXPECT_EQ(st.bm->ConfirmPayIN(first, true), -1);
    st.tdb.Exec("DELETE FROM T_FAULTS");
    EXPECT_EQ(st.bm->PendingPayins(), (std::vector<int64_t>{first, second}));
    EXPECT_TRUE(inv->Holds());

    EXPECT_EQ(st.bm->ConfirmPayIN(first, true), 20);
    EXPECT_EQ(st.bm->ConfirmPayIN(second, true), 50);
    EXPECT_EQ(st.bm->ConfirmPayIN(second, true), -1);  // never credited twice
    EXPECT_FALSE(st.bm->isPayinPending());
    EXPECT_EQ(st.Balance(11), 70);
    EXPECT_EQ(st.Meter(51), 70);
    EXPECT_EQ(st.Meter(322), -1);
    EXPECT_TRUE(inv->Holds());
    EXPECT_EQ(st.bm->ConfirmPayIN(0, true), -1);
}

TEST_F(MoneyFlowTest, PayinRefusalsAndTheCreditMaximum)
{
    st.bm->DisablePayin();
    EXPECT_EQ(st.bm->PayIN(1002, 10, 1, nullptr, false), -4);
    EXPECT_EQ(st.bm->PayIN(2000, 10, 1, nullptr, true), 0);  // stacked: credited anyway
    st.bm->EnablePayin();
    st.client->SetLimits(100, 0);
    EXPECT_EQ(st.bm->PayIN(1002, 95, 1, nullptr, false), -2);
    EXPECT_EQ(st.bm->PayIN(1002, 90, 1, nullptr, false), 0);
    EXPECT_EQ(st.Balance(11), 100);
    EXPECT_EQ(st.bm->PayIN(4242, 1, 1, nullptr, false), -2);  // unknown money-conversion id
    EXPECT_TRUE(inv->Holds());
}

TEST_F(MoneyFlowTest, WinSplitByTheLimits)
{
    struct Case {
        int64_t maxWin;
        int64_t maxCredits;
        int64_t win;
        int64_t handpay;
        int64_t machinePaid;
    } cases[] = {
        {0, 999999999, 300, 0, 300},
        {250, 999999999, 300, 300, 0},
        {0, 1000, 300, 100, 200},
    };
    uint64_t round = 800;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.win) + " limits " + std::to_string(c.maxWin) + "/" +
                     std::to_string(c.maxCredits));
        st.client->SetLimits(c.maxCredits, c.maxWin);
        // Each case starts from a cashable balance of 810 (800 after the bet).
        if (st.Balance(11) < 810) {
            ASSERT_EQ(st.bm->PayIN(1002, static_cast<double>(810 - st.Balance(11)), 1, nullptr, true), 0);
        } else if (st.Balance(11) > 810) {
            ASSERT_EQ(st.bm->PayOUT(1002, st.Balance(11) - 810, 11), 0);
        }
        inv->Rebase();
        const int64_t machineBefore = std::max<int64_t>(0, st.Meter(565));
        ASSERT_EQ(st.bm->IncrementBet(10), 0);
        ASSERT_TRUE(st.bm->CommitBets("Roulette", ++round));
        EXPECT_EQ(st.bm->WinCreditsPayin("Roulette", c.win, round), 0);
        st.db->WaitForAsyncRequest(st.db->ExecuteAsync(nullptr, false, false, false), 0);
        EXPECT_EQ(std::max<int64_t>(0, st.Meter(565)) - machineBefore, c.machinePaid);
        EXPECT_EQ(static_cast<int64_t>(st.keys->GetPayoutCredit()), c.handpay);
        EXPECT_EQ(st.keys->isHandpayInsteadOfPayout(), c.handpay != 0);
        // The attendant pays the handpay part; the invariant holds throughout.
        if (c.handpay != 0) {
            EXPECT_EQ(st.keys->HandpayCommit(), 0);
            EXPECT_EQ(inv->Now().moneyOut - inv->Before().moneyOut, c.handpay);
        }
        EXPECT_TRUE(inv->Holds());
        // A win asked for again (after a restart) is not paid twice.
        credit::CreditArray bet;
        bet[credit::CREDIT_CASHABLE] = 10;
        st.bm->StartRoundRestore(round, bet);
        EXPECT_EQ(st.bm->WinCreditsPayin("Roulette", c.win, round), 0);
        EXPECT_TRUE(inv->Holds());
    }
}

TEST_F(MoneyFlowTest, AttendantPayoutSplitsByKindAndPayinNeedsAKey)
{
    ASSERT_EQ(st.bm->PayIN(1002, 60, 1, nullptr, false), 0);
    ASSERT_EQ(st.bm->PayIN(1009, 40, 1, nullptr, false), 0);
    inv->Rebase();

    // Cashable first, then non-restricted; each part under the credit type
    // of its own balance meter.
    EXPECT_EQ(st.keys->IncPayoutCredit(70), 0);
    EXPECT_EQ(st.keys->IncPayoutCredit(40), -1);  // more than is payable
    EXPECT_EQ(st.keys->PreparePayoutCredit(), 0);
    EXPECT_EQ(st.keys->GetPayoutCreditTypes()[credit::CREDIT_CASHABLE], 60);
    EXPECT_EQ(st.keys->GetPayoutCreditTypes()[credit::CREDIT_NON_RESTRICTED], 10);
    EXPECT_EQ(st.keys->PayoutCommit(), 0);
    EXPECT_EQ(st.Balance(11), 0);
    EXPECT_EQ(st.Balance(12), 30);
    EXPECT_EQ(inv->Now().moneyOut - inv->Before().moneyOut, 70);
    EXPECT_EQ(st.keys->GetPayoutCredit(), 0u);
    EXPECT_TRUE(inv->Holds());

    // Money enters by an attendant only with a key in; refused, it says so.
    EXPECT_EQ(st.keys->IncPayinMoneyValue(50), 0);
    EXPECT_EQ(st.keys->PayinCommit(), -1);
    EXPECT_EQ(st.keys->InstantPayinCommit(50), -1);
    EXPECT_EQ(inv->Now().moneyIn, inv->Before().moneyIn);
    st.keys->KeyIn(TAdminKeySystem::ROOT_PERMIT_CODE, "");
    ASSERT_TRUE(st.keys->IsKeyAuthenticatedAtTheMoment(false));
    EXPECT_EQ(st.keys->PayinCommit(), 0);
    EXPECT_EQ(st.Balance(11), 50);
    EXPECT_TRUE(inv->Holds());
}

TEST_F(MoneyFlowTest, UnpaidHopperRestAndExternalBonusesAreCreditedOnce)
{
    Fund(100);
    // What the hopper could not pay was never booked as paid: it becomes a
    // handpay as it is, with no credits given back on top.
    st.money->HandpayUnpaidRest(40);
    EXPECT_TRUE(st.keys->isHandpayInsteadOfPayout());
    EXPECT_EQ(st.keys->GetPayoutCredit(), 40u);
    EXPECT_EQ(st.Balance(11), 100);
    EXPECT_EQ(st.keys->HandpayCommit(), 0);
    EXPECT_EQ(st.Balance(11), 60);
    EXPECT_EQ(inv->Now().moneyOut - inv->Before().moneyOut, 40);
    EXPECT_TRUE(inv->Holds());

    // Two external bonuses and two jackpot levels won in one round are four
    // awards, the round's win one.
    inv->Rebase();
    ASSERT_EQ(st.bm->IncrementBet(10), 0);
    ASSERT_TRUE(st.bm->CommitBets("Roulette", 950));
    EXPECT_EQ(st.bm->WinCreditsPayin("External Bonus", 15, 950), 0);
    EXPECT_EQ(st.bm->WinCreditsPayin("External Bonus", 15, 950), 0);
    EXPECT_EQ(st.bm->WinCreditsPayin(TBalanceManager::SOURCE_JACKPOT_WIN, 7, 0), 0);
    EXPECT_EQ(st.bm->WinCreditsPayin(TBalanceManager::SOURCE_JACKPOT_WIN, 7, 0), 0);
    EXPECT_EQ(st.bm->WinCreditsPayin("Roulette", 20, 950), 0);
    EXPECT_EQ(inv->Now().fromRoulette - inv->Before().fromRoulette, 64);
    EXPECT_EQ(st.Balance(11), 60 - 10 + 64);
    EXPECT_TRUE(inv->Holds());
}

TEST_F(MoneyFlowTest, RestoredBetsGoBackAsTheirOwnKindsOnce)
{
    ASSERT_EQ(st.bm->PayIN(1001, 20, 1, nullptr, false), 0);  // restricted
    ASSERT_EQ(st.bm->PayIN(1002, 50, 1, nullptr, false), 0);  // cashable
    inv->Rebase();
    struct Case {
        const char* name;
        int64_t offAtSave;  // the saved total differs from the real one by this
        bool checkPasses;
    } cases[] = {{"check passes", 0, true}, {"check fails", 5, false}};
    uint64_t round = 960;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(st.bm->IncrementBet(30), 0);
        const credit::CreditArray bet = st.bm->GetBetCredit(true);
        ASSERT_EQ(bet[credit::CREDIT_RESTRICTED], 20);
        ASSERT_EQ(bet[credit::CREDIT_CASHABLE], 10);
        ASSERT_TRUE(st.bm->CommitBets("Roulette", ++round));
        EXPECT_EQ(st.Balance(10), 0);
        EXPECT_EQ(st.Balance(11), 40);
        // A failed check is reported and leaves the bet with the player.
        EXPECT_EQ(st.bm->RestoreBet(40 + c.offAtSave, bet), c.checkPasses);
        EXPECT_EQ(st.Balance(10), 20);
        EXPECT_EQ(st.Balance(11), 50);
        EXPECT_TRUE(inv->Holds());
        // Asked again for the same round (after a restart): nothing more.
        st.bm->StartRoundRestore(round, bet);
        st.bm->RestoreBet(40, bet);
        EXPECT_EQ(st.Balance(10), 20);
        EXPECT_EQ(st.Balance(11), 50);
        EXPECT_TRUE(inv->Holds());
    }
}

// A round's bets committed again (the round's request run again after a
// restart) are found booked: nothing is taken twice, of two kinds or one.
TEST_F(MoneyFlowTest, BetsCommittedAgainForTheirRoundAreBookedOnce)
{
    ASSERT_EQ(st.bm->PayIN(1001, 20, 1, nullptr, false), 0);  // restricted
    Fund(100);
    uint64_t round = 970;
    for (int64_t bet : {25, 40}) {
        SCOPED_TRACE(bet);
        ++round;
        for (int attempt = 0; attempt < 2; ++attempt) {
            st.bm->ResetGameround();
            ASSERT_EQ(st.bm->IncrementBet(bet), 0);
            EXPECT_TRUE(st.bm->CommitBets("Roulette", round));
        }
        EXPECT_EQ(inv->Now().toRoulette - inv->Before().toRoulette, bet);
        EXPECT_TRUE(inv->Holds());
        inv->Rebase();
    }
    EXPECT_EQ(st.Balance(10) + st.Balance(11), 120 - 25 - 40);
}

TEST_F(MoneyFlowTest, UnattendedPayoutOverTheThresholdIsAHandpayAlsoForAll)
{
    Fund(600);
    st.bm->PayoutForceHandpayTresholdCredits = 500;
    struct Case {
        int64_t asked;
        bool forced;
    } cases[] = {{501, true}, {-1, true}, {500, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        const int before = st.app.CountLog("exceeds PayoutHandpayTreshold");
        EXPECT_EQ(st.bm->StartUnattendedPayOUT(c.asked), 0);
        EXPECT_EQ(st.app.CountLog("exceeds PayoutHandpayTreshold") - before, c.forced ? 1 : 0);
        EXPECT_TRUE(st.keys->isHandpayInsteadOfPayout());  // no hopper here: an attendant pays either way
        EXPECT_EQ(st.keys->PayoutCancel(), 0);
    }
    EXPECT_EQ(st.Balance(11), 600);
    EXPECT_TRUE(inv->Holds());
}

// ---------------------------------------------------------------- kill and restart

// The child side: runs a scenario on the given database file and, at the
// chosen read-back of the balance inside a booking's request (its work not
// yet committed), tells the parent and waits to be killed.
TEST(MoneyKillChild, RunsAScenarioUntilKilled)
{
    const char* path = std::getenv("MONEY_CHILD_DB");
    if (path == nullptr)
        GTEST_SKIP() << "runs only as the child of MoneyKillRestart";
    const std::string scenario = std::getenv("MONEY_CHILD_SCENARIO");
    const int killAt = std::atoi(std::getenv("MONEY_CHILD_POLL"));
    const int fd = std::atoi(std::getenv("MONEY_CHILD_FD"));
    MoneyStation st(path);
    st.client->PollCredits(true);  // the balance, as the periodic poll reads it
    // Steps: every read-back of the balance and every meter increment, all
    // inside the requests of the bookings.
    std::atomic<int> steps{0};
    auto step = [&] {
        if (++steps == killAt) {
            const char byte = 'K';
            (void)!write(fd, &byte, 1);
            for (;;)
                pause();
        }
    };
    st.client->onCreditPoll = step;
    st.counters->Now = [&] {
        step();
        return std::time(nullptr);
    };
    if (scenario == "bill") {
        const int64_t id = st.bm->PayIN(2000, 20, 0, nullptr, false);
        st.bm->ConfirmPayIN(id, true);
    } else if (scenario == "round") {
        st.bm->IncrementBet(30);
        st.bm->CommitBets("Roulette", 900);
        st.bm->WinCreditsPayin("Roulette", 60, 900);
    } else if (scenario == "payout") {
        // A device paid 15 of 25: only that is booked, the rest is a handpay.
        st.bm->PayOUT(1002, 15, 11);
        st.bm->AbortPaidCreditsAndStartHandpay(10, 11);
        st.keys->HandpayCommit();
    }
    const char byte = 'D';  // ran to the end without being killed
    (void)!write(fd, &byte, 1);
    for (;;)
        pause();
}

class MoneyKillRestart : public ::testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(MoneyKillRestart, KilledMidBookingThenRestartedOnTheSameFileLosesNothing)
{
    const std::string scenario = GetParam().first;
    const int killAt = GetParam().second;
    TempDatabase file;
    {
        MoneyStation st(file.Path());
        ASSERT_EQ(st.bm->PayIN(1002, 100, 1, nullptr, false), 0);
    }
    MoneyInvariant inv(file.Path(), kClient);

    bool killed = false;
    const char byte = RunChildUntilKilled("MoneyKillChild.RunsAScenarioUntilKilled",
                                          {{"MONEY_CHILD_DB", file.Path()},
                                           {"MONEY_CHILD_SCENARIO", scenario},
                                           {"MONEY_CHILD_POLL", std::to_string(killAt)}},
                                          "MONEY_CHILD_FD", &killed);
    ASSERT_NE(byte, 0) << "the child ended early";
    ASSERT_TRUE(killed);
    EXPECT_TRUE(inv.Holds()) << "right after the kill";

    if (scenario == "bill") {
        // The station's validator still shows where the bill went: stacked
        // once its pay-in was written (the stack follows it), else still in
        // escrow. The restarted station settles the pay-in by itself.
        const bool written = inv.Now().inRows > inv.Before().inRows;
        Id003Validator validator;
        if (written)
            validator.SetStatus(0x16);
        else
            validator.InsertBill(0x61);
        MoneyDeviceStation st(file.Path());
        st.Set("BILL_ACC_TYPE", TMoneyAcceptor::BILL_ID003);
        st.Set("BILL_ACC_PORT", validator.Path());
        st.Set("BILL_1_VALUE", 20);
        ASSERT_EQ(st.LoadDevices(), 0);
        ASSERT_TRUE(st.RunUntil([&] {
            return st.money->IsBillAcceptorCommunicationOK() && validator.Status() == 0x11 && inv.PendingIn().empty();
        })) << "open pay-ins " << inv.PendingIn().size();
        EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER));
        EXPECT_EQ(inv.Now().moneyIn - inv.Before().moneyIn, written ? 20 : 0);
        EXPECT_TRUE(inv.Holds()) << "after the restart";
        return;
    }

    // A fresh start on the same file, then what the station does to settle:
    // an interrupted round is restored or its win paid, a pending handpay is
    // paid.
    MoneyStation st(file.Path());
    EXPECT_FALSE(st.bm->isPayinPending());
    credit::CreditArray bet;
    bet[credit::CREDIT_CASHABLE] = 30;
    if (scenario == "round" && inv.Now().toRoulette > inv.Before().toRoulette) {
        // The bets were booked: the round is finished with its win, once.
        st.bm->StartRoundRestore(900, bet);
        EXPECT_EQ(st.bm->WinCreditsPayin("Roulette", 60, 900), 0);
        EXPECT_EQ(inv.Now().fromRoulette - inv.Before().fromRoulette, 60);
    }
    if (scenario == "payout" && st.keys->isHandpayInsteadOfPayout())
        st.keys->HandpayCommit();
    EXPECT_TRUE(inv.Holds()) << "after the restart and the recovery";
    EXPECT_TRUE(inv.PendingIn().empty());
    // Asking again books nothing more.
    const MoneyState settled = inv.Now();
    if (scenario == "round") {
        st.bm->StartRoundRestore(900, bet);
        st.bm->WinCreditsPayin("Roulette", 60, 900);
        st.bm->ResetGameround();
        EXPECT_EQ(inv.Now().fromRoulette, settled.fromRoulette);
        EXPECT_EQ(inv.Now().toRoulette, settled.toRoulette);
    }
}

INSTANTIATE_TEST_SUITE_P(Points, MoneyKillRestart,
                         ::testing::Values(std::make_pair("bill", 1), std::make_pair("bill", 3),
                                           std::make_pair("bill", 6), std::make_pair("round", 2),
                                           std::make_pair("round", 6), std::make_pair("round", 10),
                                           std::make_pair("round", 13),
                                           std::make_pair("payout", 2), std::make_pair("payout", 7),
                                           std::make_pair("payout", 12), std::make_pair("payout", 999),
                                           std::make_pair("round", 999)),
                         // Named by scenario and step: the default would print the
                         // scenario's address, which changes from build to build.
                         [](const ::testing::TestParamInfo<std::pair<const char*, int>>& info) {
                             return std::string(info.param.first) + "_at_" + std::to_string(info.param.second);
                         });

} // namespace
