// The meter module on a real embedded database: where an increment lands
// (game, year and month copies, invisible copy), what a rolled-back booking
// leaves behind (nothing), reused period slots, resets, reads, the money
// meter sets, the event meters and the mechanical counters.
#include <gtest/gtest.h>

#include <cstdlib>
#include <chrono>
#include <ctime>
#include <future>
#include <thread>

#include "RollbackTransaction.h"
#include "terminal/meters/TCounterNames.h"
#include "support/MeterStation.h"
#include "support/MoneyStation.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/app/TStationWiring.h"

namespace {

std::time_t UtcTime(int year, int month, int day)
{
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = 12;
    return timegm(&t);
}

class CounterSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        setenv("TZ", "UTC", 1);
        tzset();
        st.counters->Now = [this] { return now; };
    }

    // Runs work as one request that then rolls back.
    void InRolledBackRequest(const std::function<void()>& work)
    {
        st.db->ExecuteSync(
            [&](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {
                work();
                throw RollbackTransaction("test");
            },
            0, false, true, false);
    }

    std::time_t now = UtcTime(2026, 3, 15);
    MeterStation st;
};

TEST_F(CounterSystemTest, IncrementLandsInBaseYearMonthAndInvisibleCopies)
{
    EXPECT_EQ(st.counters->IncrementCounter(53, 5), 0);
    // 2026 uses year slot 2000, March month slot 9000; the invisible copy -3.
    for (int64_t index : {53, 2053, 9053, -3})
        EXPECT_EQ(st.Meter(index), 5) << index;
    EXPECT_EQ(st.Meter(53 + GAME_SHIFT), -1);

    // Ids without period copies, and nothing at all for 0 counts or id 0.
    EXPECT_EQ(st.counters->IncrementCounter(950, 2), 0);
    EXPECT_EQ(st.Meter(950), 2);
    EXPECT_EQ(st.Meter(2950), -1);
    EXPECT_EQ(st.counters->IncrementCounter(53, 0), 0);
    EXPECT_EQ(st.counters->IncrementCounter(0, 4), 0);
    EXPECT_EQ(st.Meter(53), 5);
    // Ids from 1000 on would land on another meter's period copy.
    EXPECT_NE(st.counters->IncrementCounter(1005, 1), 0);
    EXPECT_EQ(st.Meter(1005), -1);
    // The asynchronous form skips ids without period copies.
    EXPECT_EQ(st.counters->IncrementCounterAsync(950, 2), 0);
    EXPECT_EQ(st.counters->IncrementCounterAsync(54, 3), 0);
    EXPECT_EQ(st.counters->GetCounter(54, nullptr, true, 0), 3);
    EXPECT_EQ(st.Meter(950), 2);
}

TEST_F(CounterSystemTest, IdArithmetic)
{
    EXPECT_EQ(getGameCounterId(53, 3), 36053);
    int64_t game = -1;
    EXPECT_EQ(getGameAndAbsoluteCounterFromID(36053, &game), 53);
    EXPECT_EQ(game, 3);
    struct { int64_t year, slot; } years[] = {{2025, 1000}, {2026, 2000}, {2029, 5000}, {2030, 1000}};
    for (auto y : years)
        EXPECT_EQ(getYearCounterId(0, y.year), y.slot) << y.year;
    struct { int64_t month, slot; } months[] = {{6, 6000}, {12, 6000}, {1, 7000}, {7, 7000}, {2, 8000},
                                               {3, 9000}, {4, 10000}, {5, 11000}, {11, 11000}};
    for (auto m : months)
        EXPECT_EQ(getMonthCounterId(0, m.month), m.slot) << m.month;
}

TEST_F(CounterSystemTest, RolledBackBookingLeavesCacheAndPulsesUntouched)
{
    ASSERT_EQ(st.counters->IncrementCounter(51, 10), 0);
    ASSERT_EQ(st.counters->GetCounter(51), 10);
    const size_t pulsesBefore = st.Pulses().size();
    ASSERT_GT(pulsesBefore, 0u);  // counter 1 followed Total In

    InRolledBackRequest([&] {
        EXPECT_EQ(st.counters->IncrementCounter(51, 7), 0);
        EXPECT_EQ(st.counters->GetCounter(51), 17);  // seen inside the booking
    });
    EXPECT_EQ(st.Meter(51), 10);
    EXPECT_EQ(st.counters->GetCounter(51), 10);  // not 17 from the cache
    EXPECT_EQ(st.Pulses().size(), pulsesBefore);  // no pulses for a booking that never was
    EXPECT_EQ(st.Meter(1), 10);                   // nor a moved image

    // The committed path sends exactly the difference, once.
    ASSERT_EQ(st.counters->IncrementCounter(51, 3), 0);
    int64_t sent = 0;
    for (auto p : st.Pulses())
        if (p.first == 1)
            sent += p.second;
    EXPECT_EQ(sent, 13);
    EXPECT_EQ(st.Meter(1), 13);
}

TEST_F(CounterSystemTest, ReusedPeriodSlotsStartAgain)
{
    ASSERT_EQ(st.counters->IncrementCounter(53, 5), 0);
    EXPECT_EQ(st.counters->GetCounter(9053), 5);  // cached from here on
    now = UtcTime(2026, 9, 2);                    // September shares March's slot
    ASSERT_EQ(st.counters->IncrementCounter(53, 2), 0);
    EXPECT_EQ(st.Meter(9053), 2);
    EXPECT_EQ(st.counters->GetCounter(9053), 2);
    EXPECT_EQ(st.Meter(2053), 7);  // same year
    now = UtcTime(2031, 9, 3);     // five years on: the same year slot
    ASSERT_EQ(st.counters->IncrementCounter(53, 1), 0);
    EXPECT_EQ(st.Meter(2053), 1);
    EXPECT_EQ(st.Meter(9053), 1);
    EXPECT_EQ(st.Meter(53), 8);
}

TEST_F(CounterSystemTest, CacheWrapsLikeTheMeterDisplay)
{
    st.tdb.Exec("insert into DIGITAL_COUNTERS (CLIENT_IP, COUNTER_INDEX, COUNTER_VALUE, COUNTING_FROM) "
                "values ('TERMINAL_1', 54, 9999999999999990, current_timestamp)");
    ASSERT_EQ(st.counters->GetCounter(54), 9999999999999990);
    ASSERT_EQ(st.counters->IncrementCounter(54, 20), 0);
    EXPECT_EQ(st.counters->GetCounter(54), 11);
}

TEST_F(CounterSystemTest, ResetsTouchOneStationAndNeverTheBalance)
{
    ASSERT_EQ(st.counters->IncrementCounter(304, 4), 0);
    st.tdb.Exec("insert into DIGITAL_COUNTERS (CLIENT_IP, COUNTER_INDEX, COUNTER_VALUE) values ('TERMINAL_2', 304, 9)");
    EXPECT_EQ(st.counters->ResetCounter(304, 0), 0);
    EXPECT_EQ(st.Meter(304), 0);
    EXPECT_EQ(st.Meter(2304), 4);  // period copies keep their values
    EXPECT_EQ(st.tdb.QueryInt("select COUNTER_VALUE from DIGITAL_COUNTERS where CLIENT_IP = 'TERMINAL_2'"), 9);

    st.tdb.Exec("insert into DIGITAL_COUNTERS (CLIENT_IP, COUNTER_INDEX, COUNTER_VALUE) values ('TERMINAL_1', 11, 50)");
    for (int balance : {10, 11, 12})
        EXPECT_EQ(st.counters->ResetCounter(balance, 0), -2) << balance;
    EXPECT_EQ(st.Meter(11), 50);
    EXPECT_NE(st.counters->IncrementCounter(11, 5), 0);
    EXPECT_NE(st.counters->DecrementCounter(11, 5), 0);
    EXPECT_EQ(st.Meter(11), 50);
}

TEST_F(CounterSystemTest, ReadsFillTheCacheAndMissingBalanceRaisesRamClear)
{
    int ramClear = 0;
    st.app.AddActionListener("RAM_CLEAR_DETECTED",
                             new tavik_sdl2::TahLambda([&](std::string, void*) { ++ramClear; }, tavik_sdl2::TActionHandler::ahtExecuteEndless),
                             tavik_sdl2::ACTION_THREAD_SAFE);
    EXPECT_EQ(st.counters->GetCounter(0), 0);
    EXPECT_EQ(st.counters->GetCounter(-4), 0);
    EXPECT_EQ(st.counters->GetCounter(11), 0);
    EXPECT_EQ(st.Meter(11), 0);  // the row is created
    st.app.ProcessActions();
    st.app.ExecuteActions(tavik_sdl2::ACTION_THREAD_SAFE);
    EXPECT_EQ(ramClear, 1);

    // A change behind the cache shows only when the cache is bypassed.
    ASSERT_EQ(st.counters->IncrementCounter(300, 1), 0);
    EXPECT_EQ(st.counters->GetCounter(300), 1);
    st.tdb.Exec("update DIGITAL_COUNTERS set COUNTER_VALUE = 5 where COUNTER_INDEX = 300");
    EXPECT_EQ(st.counters->GetCounter(300), 1);
    EXPECT_EQ(st.counters->GetCounter(300, nullptr, true, 0), 5);
    EXPECT_EQ(st.counters->CachedValue(300), 5);
}

TEST_F(CounterSystemTest, MoneySetsCountTheirMeters)
{
    struct Case {
        bool payIn;
        int monConv;
        std::vector<int> meters;
    } cases[] = {
        {true, 1002, {51, 105, 205, 500, 530}},  {true, 1004, {51, 105, 205}},
        {true, 1001, {51, 105, 205, 500, 531}},  {true, 1015, {51, 105, 205, 533}},
        {false, 1015, {52, 106, 206, 501, 536}}, {false, 1002, {52, 106, 206}},
        {false, 1016, {52, 106, 206, 501, 534}}, {false, 1003, {52, 106, 206, 501}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.payIn ? TCounterSystem::PayINCounterSet(c.monConv) : TCounterSystem::PayOUTCounterSet(c.monConv),
                  c.meters)
            << c.monConv;
    ASSERT_EQ(st.counters->IncrementPayINCounters(100, 1002), 0);
    for (int meter : {51, 105, 205, 500, 530})
        EXPECT_EQ(st.Meter(meter), 100) << meter;
    ASSERT_EQ(st.counters->IncrementBetsCounters(7), 0);
    ASSERT_EQ(st.counters->IncrementWinsCounters(0), 0);
    EXPECT_EQ(st.Meter(207), 7);
    EXPECT_EQ(st.Meter(54), -1);
    // Meters never go down: taking a pay-out back leaves its set counted.
    ASSERT_EQ(st.counters->IncrementPayOUTCounters(40, 1002), 0);
    ASSERT_EQ(st.counters->DecrementPayOUTCounters(40, 1002), 0);
    for (int64_t index : {52, 106, 206})
        EXPECT_EQ(st.Meter(index), 40) << index;
    EXPECT_EQ(st.counters->GetCounter(52), 40);
}

// A read of a meter that an increment overtakes while the value is on its
// way never sets the cache back to the older value.
TEST_F(CounterSystemTest, ReadOvertakenByAnIncrementLeavesNoOlderValueInTheCache)
{
    ASSERT_EQ(st.counters->IncrementCounter(300, 1), 0);
    ASSERT_EQ(st.counters->GetCounter(300), 1);
    // The database thread held, so the read waits in its queue.
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    st.db->ExecuteAsync(
        [open](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) { open.wait_for(std::chrono::seconds(20)); },
        true, true, false);
    int64_t read = -2;
    std::thread reader([&] { read = st.counters->GetCounter(300, nullptr, true, 0); });
    std::this_thread::sleep_for(std::chrono::milliseconds(200));  // the read is queued first
    // Counted ahead in the cache at once, booked after the read.
    std::thread counter([&] { st.counters->IncrementCounterAsync(300, 5); });
    for (int i = 0; i < 2000 && st.counters->CachedValue(300) != 6; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(st.counters->CachedValue(300), 6);
    gate.set_value();
    reader.join();
    counter.join();
    EXPECT_EQ(read, 1);
    st.db->ExecuteSync([](TGameDBSrv*, IBPP::Statement&, IBPP::Transaction&) {}, 0, false, true, false);
    EXPECT_EQ(st.Meter(300), 6);
    EXPECT_EQ(st.counters->GetCounter(300), 6);
}

TEST_F(CounterSystemTest, EventMetersForBillsJackpotsAndBonusSpins)
{
    st.counters->aaOnBillIn("BillStacked", reinterpret_cast<void*>(50), nullptr);
    st.counters->aaOnBillIn("BillStacked", reinterpret_cast<void*>(30), nullptr);
    EXPECT_EQ(st.Meter(320), 2);
    EXPECT_EQ(st.Meter(321), 80);
    EXPECT_EQ(st.Meter(323), 80);
    EXPECT_EQ(st.Meter(337), 1);
    EXPECT_EQ(TCounterSystem::BillDenominationCounter(30), 0);
    EXPECT_EQ(TCounterSystem::BillDenominationCounter(1000000), 354);

    st.counters->aaOnJackpotWon("JackpotWonLEVEL2", reinterpret_cast<void*>(12345), reinterpret_cast<void*>(519));
    st.counters->aaOnJackpotWon("JackpotWonLEVEL2", nullptr, reinterpret_cast<void*>(519));
    EXPECT_EQ(st.Meter(519), 123);
    EXPECT_EQ(st.Meter(520), 1);
    st.counters->aaOnBonusSpinWin("BonuSpinWon", nullptr, reinterpret_cast<void*>(527));
    EXPECT_EQ(st.Meter(527), -1);
    EXPECT_EQ(st.Meter(528), 1);

    // The stacker counts of all games go back to 0 when it is closed.
    st.counters->aaCounterAllZero("BillStackerClosed", nullptr, reinterpret_cast<void*>(320));
    EXPECT_EQ(st.Meter(320), 0);
    EXPECT_EQ(st.Meter(322), 80);
}

TEST_F(CounterSystemTest, MechanicalCounterEightInPercentMode)
{
    st.counters->mMCNT8Mode = 30;
    st.counters->mMCNTCentralEnable = 0;
    ASSERT_EQ(st.counters->IncrementCounter(53, 7), 0);
    auto pulsesOf = [&](int counter) {
        int64_t sum = 0;
        for (auto p : st.Pulses())
            if (p.first == counter)
                sum += p.second;
        return sum;
    };
    EXPECT_EQ(pulsesOf(8), 2);
    EXPECT_EQ(st.counters->mMCNT8Remainder, 10);
    EXPECT_EQ(st.Meter(8), 7);
    EXPECT_EQ(pulsesOf(3), 7);
    ASSERT_EQ(st.counters->IncrementCounter(53, 3), 0);
    EXPECT_EQ(pulsesOf(8), 3);
    EXPECT_EQ(st.counters->mMCNT8Remainder, 0);

    // A source smaller than its image (after a reset) sends nothing.
    ASSERT_EQ(st.counters->ResetCounter(53, 0), 0);
    st.counters->MechanicalCountersPoll(0, 0, true);
    EXPECT_EQ(pulsesOf(3), 10);
}

TEST_F(CounterSystemTest, TheCacheGrowsWithTheGamesInUseOnly)
{
    const size_t loaded = st.counters->CacheBytes();
    EXPECT_LT(loaded, 64u * 1024u);  // far below the 96 MB of the whole table
    ASSERT_EQ(st.counters->IncrementCounter(53, 1), 0);
    EXPECT_LT(st.counters->CacheBytes(), 256u * 1024u);
}

// The game client's active game, demo mode and credit value steer what the
// meters count.
TEST(CounterSystemWithClient, ActiveGameDemoModeAndCreditsComeFromTheGameClient)
{
    MoneyStation st;
    st.client->SetConversionCoefficients(100, 1);  // 100 credits a currency unit
    st.client->mActiveGameID = 3;
    ASSERT_EQ(st.counters->IncrementCounter(53, 5), 0);
    for (int64_t index : {int64_t(53), 53 + 3 * GAME_SHIFT, int64_t(-3)})
        EXPECT_EQ(st.Meter(index), 5) << index;
    // Meter 305 counts for the active game only.
    ASSERT_EQ(st.counters->IncrementCounter(305, 1), 0);
    EXPECT_EQ(st.Meter(305 + 3 * GAME_SHIFT), 1);
    EXPECT_EQ(st.Meter(305), -1);

    st.counters->aaOnBillIn("BillStacked", reinterpret_cast<void*>(50), nullptr);
    EXPECT_EQ(st.Meter(321), 5000);
    EXPECT_EQ(st.Meter(323), 50);

    st.client->SetMode(OM_DEMO);
    EXPECT_EQ(st.counters->IncrementCounter(53, 7), 0);
    EXPECT_EQ(st.Meter(53), 5);
}

// Wired as the station wires it, the meter module drives the system devices' board.
TEST(CounterSystemWithDevices, PulsesGoToTheBoardOfTheSystemDevices)
{
    MeterStation st(false);
    auto* devices = new TSystemDevices();
    devices->Init(&st.app, "SystemDevices1", nullptr, 0);
    WireMeterBoard(*st.counters, st.app);
    ASSERT_EQ(st.counters->Load(reinterpret_cast<void*>(1)), 0);
    st.counters->mMCNTCentralEnable = 0;
    ASSERT_EQ(st.counters->IncrementCounter(53, 7), 0);
    ASSERT_EQ(st.counters->IncrementCounter(54, 2), 0);
    EXPECT_EQ(devices->PendingMechanicalCounts(3), 7);
    EXPECT_EQ(devices->PendingMechanicalCounts(4), 2);
    EXPECT_EQ(st.Meter(3), 7);
}

TEST(CounterNamesTest, NamesAndSasMeters)
{
    EXPECT_EQ(CounterNames.size(), 174u);
    EXPECT_EQ(CounterName(405), "Paid After Payout Settlement");
    EXPECT_EQ(CounterName(530), "Electronic In Cashable [Credits]");
    EXPECT_EQ(CounterName(826), "Total Payout Rounded [Credits]");
    for (int id : {1, 8, 13, 14, 15, 2053})
        EXPECT_EQ(CounterName(id), "") << id;
    EXPECT_EQ(METER_TOTAL_IN, 900);
    EXPECT_EQ(METER_ELECTRONIC_OUT_NONRESTRICTED, 1012);
    AssignStationSasMeterIds();
    EXPECT_EQ(METER_TOTAL_IN, 53);
    EXPECT_EQ(CounterName(METER_TOTAL_IN), "Total Bet");
    EXPECT_EQ(METER_TOTAL_DROP, 51);
    EXPECT_EQ(METER_CASHABLE_AND_NONRESTRICTED_TICKET_IN_CREDITS, 998);
    EXPECT_EQ(METER_EXTERNAL_AND_DEPOSIT_DOOR_OPEN, 1005);
    EXPECT_EQ(METER_TOTAL_BILL_IN_CREDIT, 322);
    EXPECT_EQ(METER_BILL_DROP, 322);
    EXPECT_EQ(METER_JACKPOT, 0);
}

} // namespace
