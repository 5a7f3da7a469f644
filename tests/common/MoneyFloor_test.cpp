// The money rules on their own floor: the balance manager on a real
// embedded database, with the meters, the paying devices, the mechanical
// counters and the attendant handed in by a test object instead of the
// terminal's modules, none of which exists here.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "TActionAdapters.h"
#include "TDBManager.h"
#include "TLangMessages.h"
#include "TStandaloneBalanceManager.h"
#include "terminal/app/TMoneyWiring.h"
#include "support/CapturedLog.h"
#include "support/MinimalApplication.h"
#include "support/MoneyFloorPorts.h"
#include "support/MoneyInvariant.h"
#include "support/MoneyTestClient.h"
#include "support/TempDatabase.h"

namespace {

// Drives the balance manager through pay-ins, pay-outs, cash-outs and locks, and checks each
// result from several sides. SetUp builds the chain afresh for every test: database manager, test
// client, ports object, then the balance manager that WireMoney connects to them. A test calls the
// manager and then compares what the ports recorded, the MONETARY rows and the balances that
// MoneyInvariant reads. This client id goes to the application, the ports, the invariant and the
// row counts alike; a differing one would make them look at different stations.
const char* const kClient = "TERMINAL_1";

class MoneyFloorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.SetClientID(kClient);
        db = new TDBManager();
        db->DatabaseName = tdb.Path();
        db->ConnectionTimeout = 20000;
        db->Init(&app, "DBManager1", nullptr, 100);
        // A fatal assertion here ends SetUp and GoogleTest skips the test body, but TearDown still
        // runs.
        ASSERT_EQ(db->Load(nullptr), 0);
        (new TLangMessages())->Init(&app, "LangMessages1", nullptr, 0);
        client = new MoneyTestClient();
        client->Init(&app, "GameClient1", nullptr, 0);
        client->Load(reinterpret_cast<void*>(1));
        ports = std::make_unique<MoneyFloorPorts>(db, kClient);
        // The client and the fixture hold the same pointer, so whatever the client does with its
        // manager reaches the object under test.
        bm = client->bm = new TStandaloneBalanceManager();
        // One ports object fills the first four roles, so all its records are found in one place.
        // Wiring comes before Load and OnEnable, so the manager has its ports when it starts.
        WireMoney(*bm, {ports.get(), ports.get(), ports.get(), ports.get(), client, nullptr});
        ASSERT_EQ(bm->Load(nullptr), 0);
        bm->OnEnable();
        inv = std::make_unique<MoneyInvariant>(tdb.Path(), kClient);
    }

    void TearDown() override
    {
        // The manager's handlers are withdrawn while the manager still exists; DestroyModules
        // comes last, after the database is closed.
        app.UnregisterAllActionHandlersByRelatedObject(bm, true);
        db->Close();
        app.DestroyModules();
    }

    int64_t Rows(const char* direction)
    {
        return tdb.QueryInt("SELECT COUNT(*) FROM MONETARY WHERE CLIENT_IP = ? AND DIRECTION = ?",
                            {kClient, direction});
    }

    // First: the log every module writes to.
    CapturedLog log;
    // Members are destroyed in reverse order, so this database outlives the application, the ports
    // and the invariant declared below it.
    TempDatabase tdb;
    MinimalApplication app;
    TDBManager* db = nullptr;
    MoneyTestClient* client = nullptr;
    TStandaloneBalanceManager* bm = nullptr;
    std::unique_ptr<MoneyFloorPorts> ports;
    std::unique_ptr<MoneyInvariant> inv;
};

TEST_F(MoneyFloorTest, PayInAndPayOutBookTheirMetersThroughThePortsAlone)
{
    // With these modules absent, the counts seen below can only have come through the ports.
    for (const char* module : {"CounterSystem1", "MoneyAcceptor1", "SystemDevices1", "AdminKeySystem1"})
        ASSERT_EQ(app.GetModuleByName(module), nullptr) << module;
    const MoneyState before = inv->Now();

    int64_t credits = 0;
    ASSERT_EQ(bm->PayIN(1002, 10, 1, &credits, false), 0);
    // More than 4, so that the pay-out of 4 below leaves a balance above zero and an emptied
    // account cannot pass for a right one.
    ASSERT_GT(credits, 4);
    // Comparing the whole vector also fails on a second meter call, not just on a wrong amount.
    EXPECT_EQ(ports->payIns, (std::vector<MoneyFloorPorts::Count>{{static_cast<uint64_t>(credits), 1002}}));
    EXPECT_EQ(inv->Now().Balance(), credits);

    ASSERT_EQ(bm->PayOUT(1002, 4, 11), 0);
    EXPECT_EQ(ports->payOuts, (std::vector<MoneyFloorPorts::Count>{{4, 1002}}));
    EXPECT_EQ(inv->Now().Balance(), credits - 4);
    EXPECT_EQ(bm->GetBalance().Total(), credits - 4) << "the balance as the port reads it back";
    EXPECT_EQ(Rows("IN"), 1);
    EXPECT_EQ(Rows("OUT"), 1);
    // Balance has moved by credits - 4, yet Total must stand where it was before both bookings.
    EXPECT_EQ(inv->Now().Total(), before.Total());
}

TEST_F(MoneyFloorTest, AMeterThatFailsTakesItsBookingBack)
{
    const MoneyState before = inv->Now();
    ports->failMeters = true;
    EXPECT_NE(bm->PayIN(1002, 10, 1, nullptr, false), 0);
    // One recorded call proves the meter was reached; a pay-in refused earlier would leave no row
    // either.
    EXPECT_EQ(ports->payIns.size(), 1u) << "asked inside the booking";
    EXPECT_EQ(Rows("IN"), 0);
    EXPECT_EQ(inv->Now().Balance(), 0);

    ports->failMeters = false;
    int64_t credits = 0;
    // The pay-out needs credits to draw on, or a refusal for lack of balance would look like a
    // booking taken back.
    ASSERT_EQ(bm->PayIN(1002, 10, 1, &credits, false), 0);
    ports->failMeters = true;
    EXPECT_NE(bm->PayOUT(1002, 4, 11), 0);
    EXPECT_EQ(Rows("OUT"), 0);
    EXPECT_EQ(inv->Now().Balance(), credits);
    EXPECT_EQ(inv->Now().Total(), before.Total());
}

TEST_F(MoneyFloorTest, ACashOutGoesToTheHopperOrToTheAttendant)
{
    int64_t credits = 0;
    ASSERT_EQ(bm->PayIN(1002, 10, 1, &credits, false), 0);
    // The hopper's side of a cash-out listens; it pays once told.
    int hopperCashOuts = 0;
    // The endless handler stays registered for both cases, which is why its counter is reset
    // inside the loop.
    app.AddActionListener("HOPER_CashoutButtonPressed",
                          new tavik_sdl2::TahLambda([&](std::string, void*) { ++hopperCashOuts; },
                                                    tavik_sdl2::TActionHandler::ahtExecuteEndless),
                          tavik_sdl2::ACTION_NORMAL);
    struct Case {
        bool hopperReady;
        int hopperCashOuts;
        size_t handpays;
    } cases[] = {{true, 1, 0}, {false, 0, 1}};
    // The captured log is not cleared between cases, so the start line is counted once after the
    // first and twice after the second; the order of the cases matters.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.hopperReady);
        hopperCashOuts = 0;
        ports->handpays.clear();
        ports->hopperReady = c.hopperReady;
        EXPECT_EQ(bm->StartUnattendedPayOUT(-1), 0);
        // "All" is logged as the amount it stands for.
        EXPECT_EQ(log.Count("Starting unattended payout for " + std::to_string(credits) + " credits (all)"),
                  c.hopperReady ? 1 : 2);
        // The second round delivers what handlers of the first may have queued.
        for (int i = 0; i < 2; ++i) {
            app.ProcessActions();
            app.ExecuteActions(tavik_sdl2::ACTION_NORMAL);
        }
        EXPECT_EQ(hopperCashOuts, c.hopperCashOuts);
        EXPECT_EQ(ports->handpays.size(), c.handpays);
    }
    EXPECT_EQ(ports->handpays, (std::vector<MoneyFloorPorts::Handpay>{{0, CANCELED_CREDITS}}))
        << "the player's whole payout balance";

    // What a device could not pay reaches the attendant as it is.
    ports->handpays.clear();
    // The callback must be set before it is called. The 3 credits then arrive as 3, unlike the 0
    // above that stands for the whole balance.
    ASSERT_TRUE(ports->unpaid);
    ports->unpaid(3, 11);
    EXPECT_EQ(ports->handpays, (std::vector<MoneyFloorPorts::Handpay>{{3, CANCELED_CREDITS}}));
    EXPECT_EQ(inv->Now().Balance(), credits) << "nothing booked by the cash-out's start";
}

TEST_F(MoneyFloorTest, TheMechanicalCountersLockWaitsForTheCounters)
{
    client->Lock.Clear(64, false);
    client->Lock.LockID(TStandaloneBalanceManager::LOCK_MECHANICAL_COUNTERS);
    ports->countersReady = false;
    // UnlockTop only asks for the release: the lock stays while the counters are not ready, and
    // the same call succeeds once the flag is turned.
    client->Lock.UnlockTop();
    EXPECT_TRUE(client->Lock.IsIDLocked(TStandaloneBalanceManager::LOCK_MECHANICAL_COUNTERS));
    ports->countersReady = true;
    client->Lock.UnlockTop();
    EXPECT_FALSE(client->Lock.IsIDLocked(TStandaloneBalanceManager::LOCK_MECHANICAL_COUNTERS));
}

TEST_F(MoneyFloorTest, APayInLogsTheBalanceBeforeAndAfterItsBooking)
{
    // The credit poll pauses while a win counts up on the screen; the
    // pay-in's log line still gives the meters' figures.
    struct Case {
        const char* name;
        bool pollPaused;
        bool confirmedLater;
    };
    for (const Case& c : {Case{"poll on", false, false}, Case{"poll paused", true, false},
                          Case{"poll paused, confirmed later", true, true}, Case{"poll on, confirmed later", false, true}}) {
        SCOPED_TRACE(c.name);
        // Set explicitly both ways, because the client is shared by the four cases and would carry
        // the previous state over.
        if (c.pollPaused)
            client->DisableCreditsPoll();
        else
            client->EnableCreditsPoll();
        // Pay-ins add up over the cases: if each gives N credits, the second case must log N
        // before and 2N after.
        const int64_t before = inv->Now().Balance();
        int64_t credits = 0;
        if (c.confirmedLater) {
            // With 0 as third argument the pay-in returns a positive id to be confirmed; with 1,
            // as below, success is 0.
            const int64_t moneyID = bm->PayIN(1002, 10, 0, &credits, false);
            ASSERT_GT(moneyID, 0);
            ASSERT_GT(bm->ConfirmPayIN(moneyID, true), 0);
        } else {
            ASSERT_EQ(bm->PayIN(1002, 10, 1, &credits, false), 0);
        }
        ASSERT_EQ(inv->Now().Balance(), before + credits);
        // The log still holds earlier cases' lines, so the loop runs on and keeps the last match.
        // With no match the line stays empty and the check fails.
        std::string line;
        for (const CapturedLog::Line& logged : log.Lines())
            if (logged.text.find("Payin OK") != std::string::npos)
                line = logged.text;
        EXPECT_NE(line.find("(CreBef=" + std::to_string(before) + ", CreAft=" + std::to_string(before + credits) + ")"),
                  std::string::npos)
            << line;
    }
}

} // namespace
