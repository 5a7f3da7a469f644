// Cash-out by ticket through a whole money station on a real database: the
// player's credits leave on tickets printed by the money device manager's
// printer driver on a scripted printer, each credit kind on its own, split,
// past 32 bits, refused, printed and redeemed again, and a station killed at
// each step of a ticket cash-out and started again. Money invariant after
// each: the credits leave once, and one ticket is printed for them.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <functional>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "support/LineJobPrinter.h"
#include "support/KilledChild.h"
#include "support/MoneyInvariant.h"
#include "support/SasHost.h"
#include "support/ThreadSleeps.h"
#include "support/TicketPrintStation.h"
#include "terminal/meters/TCounterNames.h"
#include "terminal/drv/system/SAS/TSASTicketValidation.h"

namespace {

using Bytes = std::vector<uint8_t>;
using Settings = std::vector<std::pair<std::string, std::string>>;

// The child's database, printer and step, separated by '|'.
constexpr const char* kChildRun = "STATION_TEST_TICKET_KILL";
constexpr const char* kChildFd = "STATION_TEST_TICKET_KILL_FD";

int64_t Meter(TempDatabase& tdb, uint16_t meter)
{
    return tdb.QueryInt("SELECT COALESCE(SUM(COUNTER_VALUE), 0) FROM DIGITAL_COUNTERS WHERE CLIENT_IP = 'TERMINAL_1' "
                        "AND COUNTER_INDEX = ?",
                        {std::to_string(meter)});
}

// Pays credits of one kind in (money channel: 1002 cashable, 1001
// restricted, 1009 nonrestricted; one credit is one EUR).
void PayIn(AftStation& st, int channel, int64_t credits)
{
    ASSERT_EQ(0, st.bm->PayIN(channel, static_cast<double>(credits), 1, nullptr, false));
    st.client->PollCredits(true);
}

// Everything queued is printed and nothing is being printed.
bool AllPrinted(AftStation& st)
{
    return st.Param("TICKETS_TO_PRINT").empty() && st.Param("TICKET_REC_TO_PRINT").empty() &&
           st.sas->TICKETCashoutCreditsGet() == 0;
}

class StationTicketPrintTest : public ::testing::Test {
protected:
    virtual Settings More() { return {}; }

    void SetUp() override
    {
        st = std::make_unique<AftStation>(tdb.Path(), TicketPrintSettings(printer.Path(), More()));
        ASSERT_EQ(0, st->Open(host.Path()));
        printer.HoldTickets(true);
        ASSERT_TRUE(StartTicketPrinting(*st));
    }

    // Turns until the condition holds; the player takes each ticket once
    // the station has seen it waiting.
    bool PumpTaking(const std::function<bool()>& done, int ms = 20000)
    {
        return st->PumpUntil(
            [&] {
                if (printer.TicketWaiting() && st->sas->IsTicketPrintedAndReadyToPull())
                    printer.TakeTicket();
                return done();
            },
            ms);
    }

    // The player cashes out; waits until the tickets are out.
    // (credits 0: the cash-out is already under way.)
    void CashOut(uint64_t credits, size_t jobs)
    {
        if (credits != 0) {
            ASSERT_TRUE(st->sas->StartCashout(credits, CANCELED_CREDITS));
        }
        ASSERT_TRUE(PumpTaking([&] { return printer.Jobs() == jobs && AllPrinted(*st) && !printer.TicketWaiting(); }))
            << printer.Jobs() << " jobs, queue '" << st->Param("TICKETS_TO_PRINT") << "', record '"
            << st->Param("TICKET_REC_TO_PRINT") << "'";
    }

    bool InHandpay() { return st->client->Lock.IsIDLocked(TAdminKeySystem::LOCK_ID_HANDPAY); }

    TempDatabase tdb;
    SasHost host;
    LineJobPrinter printer;
    std::unique_ptr<AftStation> st;
};

// With no ticket in escrow, nothing to print and no cash-out the worker
// sleeps until it is told, and a cash-out still tells it.
TEST_F(StationTicketPrintTest, AnIdleWorkerSleepsAndACashoutWakesIt)
{
    const long sleeps = SleepsOver("SASTicketWork", std::chrono::seconds(2));
    ASSERT_NE(-1, sleeps);
    EXPECT_LE(sleeps, 6) << "about ten while it looked every 200 ms";

    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    PayIn(*st, 1002, 12);
    CashOut(12, 1);
    EXPECT_EQ(0, inv.Now().Balance());
    EXPECT_TRUE(inv.Holds());
}

TEST_F(StationTicketPrintTest, EachCreditKindLeavesOnItsOwnTicketOnce)
{
    struct Case {
        int channel;
        int64_t credits;
        const char* title;
        uint16_t centsMeter;
        bool noCashValue;
    } cases[] = {
        {1002, 12, "CASHOUT TICKET", METER_CASHABLE_TICKET_OUT_CENTS, false},
        {1001, 7, "PLAYABLE ONLY", METER_RESTRICTED_TICKET_OUT_CENTS, true},
        {1009, 5, "CASHOUT TICKET", METER_CASHABLE_TICKET_OUT_CENTS, false},  // nonrestricted leaves as cash
    };
    size_t jobs = 0;
    for (const Case& c : cases) {
        PayIn(*st, c.channel, c.credits);
        MoneyInvariant inv(tdb.Path(), AftStation::kClient);
        const int64_t cents = Meter(tdb, c.centsMeter), out = Meter(tdb, METER_TICKET_OUT_CREDITS);
        CashOut(static_cast<uint64_t>(c.credits), ++jobs);
        const std::string job = printer.Job(jobs - 1);
        EXPECT_NE(std::string::npos, job.find(c.title)) << job;
        EXPECT_NE(std::string::npos, job.find("EUR " + std::to_string(c.credits) + ".00")) << job;
        EXPECT_EQ(c.noCashValue, job.find("NO CASH VALUE") != std::string::npos) << job;
        EXPECT_EQ(0, inv.Now().Balance()) << c.title;
        EXPECT_EQ(c.credits, inv.Now().moneyOut - inv.Before().moneyOut);
        EXPECT_TRUE(inv.Holds());
        EXPECT_EQ(c.credits * 100, Meter(tdb, c.centsMeter) - cents);
        EXPECT_EQ(c.credits, Meter(tdb, METER_TICKET_OUT_CREDITS) - out);
        EXPECT_FALSE(InHandpay());
    }
    // Nothing more is printed for those credits.
    st->PumpUntil([] { return false; }, 1000);
    EXPECT_EQ(jobs, printer.Jobs());
    EXPECT_EQ(103, Ticketing(*st)->GetSeqNum()) << "one sequence number per ticket";
    EXPECT_EQ("3", st->Param("TICKET_NUMBER"));
}

// A cash-out of more than the cashable credit: the cashable and
// nonrestricted credits leave on one cash-out ticket, the restricted rest on
// a "PLAYABLE ONLY" ticket; the ticket's texts; the ticket number wraps
// after 9999.
// The reprint record of the last ticket is stored in one request: when its
// last field cannot be stored (the database refuses the second ticket's
// validation number), the stored record is still the ticket before, whole,
// never a mix of the two.
class ReprintRecordTest : public StationTicketPrintTest {
protected:
    void SetUp() override
    {
        tdb.Exec("create exception NO_STORE 'not stored'");
        tdb.Exec("create trigger NO_STORE_VALIDATION for CONFIGURATION before update as begin "
                 "if (new.ATTR_NAME = 'TICKET_P_VALIDATION' and new.ATTR_STRING_VALUE = '009999999999999999') then "
                 "exception NO_STORE; end");
        StationTicketPrintTest::SetUp();
    }
};

TEST_F(ReprintRecordTest, StoredWholeOrNotAtAll)
{
    auto print = [&](const char* number, const char* title, const char* amount) {
        return st->money->PrintTicket(number, title, "", "", "CASHOUT", amount, "", "", "", "1", "", "TERMINAL_1",
                                      "001234567890123456", "", "", false);
    };
    auto stored = [&](const char* name) {
        return tdb.QueryString("select ATTR_STRING_VALUE from CONFIGURATION where CLIENT_IP = 'TERMINAL_1' and "
                               "ATTR_NAME = ?",
                               {name});
    };
    ASSERT_TRUE(print("001234567890123456", "FIRST TICKET", "EUR 1.00"));
    ASSERT_TRUE(PumpTaking([&] { return st->money->GetLastSuccessfulyPrintedTicketCode() == "001234567890123456"; }));
    ASSERT_EQ(stored("TICKET_P_MAIN_TITLE"), "FIRST TICKET");
    ASSERT_TRUE(PumpTaking([&] { return st->money->IsTicketPrinterReady(); }));
    print("009999999999999999", "SECOND TICKET", "EUR 2.00");
    // Every store asked for has reached the database.
    for (int turn = 0; turn < 3; ++turn) {
        st->Turn();
        st->app.Flush();
    }
    EXPECT_EQ(stored("TICKET_P_MAIN_TITLE"), "FIRST TICKET") << "never a field of the second ticket";
    EXPECT_EQ(stored("TICKET_P_VAL_MONEY"), "EUR 1.00");
    EXPECT_EQ(stored("TICKET_P_VALIDATION"), "001234567890123456");
}

TEST_F(StationTicketPrintTest, ACashoutSplitsIntoACashTicketAndAPlayableOnlyTicket)
{
    PayIn(*st, 1002, 10);
    PayIn(*st, 1009, 1);
    PayIn(*st, 1001, 5);
    // The expiration and pool of the last redeemed restricted ticket go on
    // the next restricted ticket, once.
    ASSERT_TRUE(st->sas->ParamSaveTogether(
        {{"TICKET_NUMBER", "9999"}, {"PREV_RESTRICTED_EXPIRATION", "12312025"}, {"PREV_POOL_ID", "7"}}));
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    CashOut(14, 2);
    const std::string cash = printer.Job(0), promo = printer.Job(1);
    EXPECT_NE(std::string::npos, cash.find("CASHOUT TICKET")) << cash;
    EXPECT_NE(std::string::npos, cash.find("EUR 11.00"));
    EXPECT_NE(std::string::npos, cash.find("ELEVEN EURO AND ZERO CENTS"));
    EXPECT_NE(std::string::npos, cash.find("TICKET #0000")) << "the number after 9999";
    EXPECT_NE(std::string::npos, cash.find("15 days"));
    EXPECT_NE(std::string::npos, cash.find("ASSET# 1"));
    EXPECT_NE(std::string::npos, promo.find("PLAYABLE ONLY")) << promo;
    EXPECT_NE(std::string::npos, promo.find("EUR 3.00"));
    EXPECT_NE(std::string::npos, promo.find("TICKET #0001"));
    EXPECT_NE(std::string::npos, promo.find("31/12/2025 (ID=7)")) << promo;
    EXPECT_EQ("", st->Param("PREV_RESTRICTED_EXPIRATION"));
    const MoneyState now = inv.Now();
    EXPECT_EQ(2, now.balance[0]) << "two restricted credits stay";
    EXPECT_EQ(0, now.balance[1] + now.balance[2]);
    EXPECT_EQ(14, now.moneyOut - inv.Before().moneyOut);
    EXPECT_TRUE(inv.Holds());
    EXPECT_EQ(1100, Meter(tdb, METER_CASHABLE_TICKET_OUT_CENTS));
    EXPECT_EQ(300, Meter(tdb, METER_RESTRICTED_TICKET_OUT_CENTS));
    EXPECT_EQ(2, Meter(tdb, METER_TICKET_OUT_QTY));
}

class StationTicketNoPromoTest : public StationTicketPrintTest {
protected:
    Settings More() override { return {{"TICKET_PROMO_PRINT", "0"}}; }
};

// Restricted credit may not leave on tickets: only the cash is printed, the
// restricted credits stay on the machine.
TEST_F(StationTicketNoPromoTest, RestrictedCreditStaysWhenItMayNotBePrinted)
{
    PayIn(*st, 1002, 10);
    PayIn(*st, 1001, 5);
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    CashOut(15, 1);
    EXPECT_NE(std::string::npos, printer.Job(0).find("EUR 10.00")) << printer.Job(0);
    EXPECT_EQ(5, inv.Now().balance[0]);
    EXPECT_EQ(10, inv.Now().moneyOut - inv.Before().moneyOut);
    EXPECT_TRUE(inv.Holds());
}

// The printed ticket spells its amount right: it is a document of value.
TEST_F(StationTicketPrintTest, ThePrintedAmountInWordsIsSpeltRight)
{
    PayIn(*st, 1002, 1043);
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    CashOut(1043, 1);
    const std::string job = printer.Job(0);
    EXPECT_NE(std::string::npos, job.find("EUR 1043.00")) << job;
    EXPECT_NE(std::string::npos, job.find("ONE THOUSAND FORTY THREE EURO AND ZERO CENTS")) << job;
    EXPECT_EQ(0, inv.Now().Balance());
    EXPECT_TRUE(inv.Holds());
}

// Amounts past 32 bits of cents leave whole.
TEST_F(StationTicketPrintTest, AnAmountPast32BitsLeavesOnOneTicket)
{
    PayIn(*st, 1002, 60000000);  // 6 000 000 000 cents
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    CashOut(60000000, 1);
    EXPECT_NE(std::string::npos, printer.Job(0).find("EUR 60000000.00")) << printer.Job(0);
    EXPECT_EQ("6000000000", st->Param("PRINTED_TICKET_AMOUNT"));
    EXPECT_EQ(6000000000, Meter(tdb, METER_CASHABLE_TICKET_OUT_CENTS));
    EXPECT_EQ(0, inv.Now().Balance());
    EXPECT_TRUE(inv.Holds());
}

// No ticket can be printed (paper out): the cash-out goes to a handpay and
// no credit leaves by ticket. Once the attendant has paid, the handpay's
// receipt waits in the queue and is printed when the paper is back.
TEST_F(StationTicketPrintTest, WithoutAPrinterTheCashoutIsAHandpayWithAReceipt)
{
    PayIn(*st, 1002, 12);
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    printer.Set(0x00, 0x00);
    ASSERT_TRUE(st->PumpUntil([&] { return !st->sas->IsTicketCanPrint(); }));
    ASSERT_TRUE(st->sas->StartCashout(12, CANCELED_CREDITS));
    EXPECT_TRUE(st->PumpUntil([&] { return InHandpay(); }));
    st->PumpUntil([] { return false; }, 500);
    EXPECT_EQ(0u, printer.Jobs());
    EXPECT_EQ(12, inv.Now().Balance());
    EXPECT_TRUE(inv.Holds());

    st->keys->HandpayCommit();
    ASSERT_TRUE(st->PumpUntil([&] { return st->Param("TICKETS_TO_PRINT") == "1200~HANDPAY RECEIPT"; }));
    EXPECT_EQ(0, inv.Now().Balance());
    printer.Set(0x01, 0x02);
    CashOut(0, 1);
    const std::string receipt = printer.Job(0);
    EXPECT_NE(std::string::npos, receipt.find("HANDPAY RECEIPT")) << receipt;
    EXPECT_NE(std::string::npos, receipt.find("EUR 12.00"));
    EXPECT_EQ(1200, Meter(tdb, METER_HANDPAY_RECEIPT_CENTS));
    EXPECT_EQ(1, Meter(tdb, METER_HANDPAY_RECEIPT_QTY));
    EXPECT_EQ(0, Meter(tdb, METER_TICKET_OUT_QTY)) << "a receipt is no ticket out";
    EXPECT_EQ(12, inv.Now().moneyOut - inv.Before().moneyOut);
    EXPECT_TRUE(inv.Holds());
}

class StationTicketOutLimitTest : public StationTicketPrintTest {
protected:
    Settings More() override { return {{"TICKET_OUT_LIMIT", "10"}}; }
};

// TICKET_OUT_LIMIT 10 EUR: 15 cashable credits alone are not paid by
// ticket; beside 2 restricted credits the restricted ticket is printed and
// the 15 go to a handpay.
TEST_F(StationTicketOutLimitTest, CashOverTheLimitGoesToAHandpay)
{
    PayIn(*st, 1002, 15);
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    ASSERT_TRUE(st->sas->StartCashout(15, CANCELED_CREDITS));
    EXPECT_TRUE(st->PumpUntil([&] { return InHandpay(); }));
    EXPECT_EQ(0u, printer.Jobs());
    EXPECT_EQ(15, inv.Now().Balance());
    EXPECT_TRUE(inv.Holds());
}

TEST_F(StationTicketOutLimitTest, TheRestrictedPartPrintsAndTheCashGoesToAHandpay)
{
    PayIn(*st, 1002, 15);
    PayIn(*st, 1001, 2);
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    CashOut(17, 1);
    EXPECT_NE(std::string::npos, printer.Job(0).find("PLAYABLE ONLY"));
    EXPECT_NE(std::string::npos, printer.Job(0).find("EUR 2.00"));
    EXPECT_TRUE(st->PumpUntil([&] { return InHandpay(); }));
    EXPECT_EQ(15, inv.Now().Balance()) << "the cash waits for the attendant";
    EXPECT_TRUE(inv.Holds());
}

class StationTicketSystemTest : public StationTicketPrintTest {
protected:
    Settings More() override { return {{"TICKET_VALIDATION_TYPE", "SYSTEM"}}; }
};

// System validation: the host is asked for the cash-out's number (0x57)
// and gives it (0x58) before any credit leaves; the ticket carries it.
TEST_F(StationTicketSystemTest, TheHostsNumberIsOnTheTicket)
{
    for (int i = 0; i < 100 && host.LongPoll(1, 0x1A, {}, 100).Empty(); ++i)
        host.Sync();
    host.Sync();
    PayIn(*st, 1002, 12);
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    ASSERT_TRUE(st->sas->StartCashout(12, CANCELED_CREDITS));
    bool asked = false;
    for (int i = 0; i < 60 && !asked; ++i) {
        asked = host.GeneralPoll(1).bytes == Bytes{0x57};
        host.Sync();
        st->Turn();
    }
    ASSERT_TRUE(asked);
    EXPECT_EQ(12, inv.Now().Balance()) << "nothing leaves before the number";
    SasHost::Reply read = host.LongPoll(1, 0x57);
    host.Sync();
    ASSERT_GE(read.bytes.size(), 8u);
    EXPECT_EQ(0x00, read.bytes[2]) << "a cashable ticket";
    Bytes number{0x01, 0x12, 0x34, 0x56, 0x78, 0x90, 0x12, 0x34, 0x56};
    SasHost::Reply given = host.LongPoll(1, 0x58, number);
    host.Sync();
    CashOut(0, 1);
    EXPECT_NE(std::string::npos, printer.Job(0).find("011234567890123456")) << printer.Job(0);
    EXPECT_EQ(0, inv.Now().Balance());
    EXPECT_TRUE(inv.Holds());
}

// The host hears of a printed ticket (exception 0x3D); the player inserts
// it into the bill acceptor, the host authorizes it by its validation
// number, and it is credited once; the same ticket again is refused.
TEST_F(StationTicketPrintTest, APrintedTicketIsValidatedAndRedeemedOnce)
{
    for (int i = 0; i < 100 && host.LongPoll(1, 0x1A, {}, 100).Empty(); ++i)
        host.Sync();
    host.Sync();
    PayIn(*st, 1002, 12);
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    CashOut(12, 1);
    EXPECT_EQ(0, inv.Now().Balance());
    bool announced = false;
    for (int i = 0; i < 40 && !announced; ++i) {
        announced = host.GeneralPoll(1).bytes == Bytes{0x3D};
        host.Sync();
    }
    EXPECT_TRUE(announced) << "the host hears of the printed ticket";
    const std::string code = "00" + st->Param("PRINTED_VALIDATION_NUM");
    ASSERT_EQ(18u, code.size());
    EXPECT_NE(std::string::npos, printer.Job(0).find(code)) << "the bar code is the validation number";
    EXPECT_EQ("0000001200", st->Param("PRINTED_TICKET_AMOUNT"));

    for (int round = 0; round < 2; ++round) {
        std::string inserted = code;
        st->app.GenerateAction("TicketAcceptedNotConfirmed", &inserted[0], tavik_sdl2::ACTION_ANY);
        st->Turn();
        EXPECT_EQ(Bytes{0x67}, host.GeneralPoll(1).bytes);
        host.Sync();
        SasHost::Reply read = host.LongPoll(1, 0x70);
        host.Sync();
        ASSERT_EQ(21u, read.bytes.size());
        Bytes body{0x00};
        AftPoll::PutBCD(body, 1200, 5);
        body.push_back(0x00);
        for (size_t i = 0; i + 1 < code.size(); i += 2)
            body.push_back(static_cast<uint8_t>((code[i] - '0') << 4 | (code[i + 1] - '0')));
        body.insert(body.begin(), static_cast<uint8_t>(body.size()));
        SasHost::Reply authorized = host.LongPoll(1, 0x71, body);
        host.Sync();  // takes the reply
        ASSERT_GT(authorized.bytes.size(), 3u);
        EXPECT_EQ(0x40, authorized.bytes[3]);
        ASSERT_TRUE(st->PumpUntil([&] { return st->money->stacked + st->money->returned == round + 1; }));
        EXPECT_EQ(round, st->money->returned.load()) << "the second time it goes back";
        EXPECT_EQ(12, inv.Now().Balance()) << round;
        EXPECT_TRUE(inv.Holds());
        st->PumpUntil([] { return false; }, 300);
    }
}

// The host reads a prepared ticket's record (0x4D) while the printer cannot
// print: the ticket is still printed once the printer is back, once.
TEST_F(StationTicketPrintTest, ATicketTheHostReadBeforeItWasPrintedIsStillPrinted)
{
    for (int i = 0; i < 100 && host.LongPoll(1, 0x1A, {}, 100).Empty(); ++i)
        host.Sync();
    host.Sync();
    PayIn(*st, 1002, 12);
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    std::atomic<bool> paperOut{false};
    Ticketing(*st)->OnStep = [&](const char* step) {
        if (std::string(step) != "prepared" || paperOut.exchange(true))
            return;
        printer.Set(0x00, 0x00);
        for (int i = 0; i < 150 && st->sas->IsTicketCanPrint(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
    };
    ASSERT_TRUE(st->sas->StartCashout(12, CANCELED_CREDITS));
    ASSERT_TRUE(st->PumpUntil([&] { return paperOut && !st->sas->IsTicketCanPrint(); }));
    st->PumpUntil([] { return false; }, 300);
    const int position = std::atoi(st->Param("TICKET_REC_TO_PRINT").c_str());
    ASSERT_FALSE(st->Param("TICKET_REC_TO_PRINT").empty());
    SasHost::Reply read = host.LongPoll(1, 0x4D, {0x00});
    host.Sync();
    ASSERT_EQ(35u, read.bytes.size());
    EXPECT_EQ(0x00, read.bytes[2]) << "a cash-out ticket";
    EXPECT_EQ(0x12, read.bytes[2 + 20]) << "of 12.00";
    ASSERT_TRUE(st->PumpUntil([&] {
        TSASValidationRecord record;
        return Ticketing(*st)->Validation()->Record(position, &record) && record.IsRead();
    }));
    EXPECT_EQ(0u, printer.Jobs());
    printer.Set(0x01, 0x02);
    CashOut(0, 1);
    EXPECT_NE(std::string::npos, printer.Job(0).find("EUR 12.00"));
    EXPECT_EQ(0, inv.Now().Balance());
    EXPECT_EQ(12, inv.Now().moneyOut - inv.Before().moneyOut);
    EXPECT_TRUE(inv.Holds());
}

// The station's counter update for a ticket's meters reaches the host's
// meters before the printing code adds them: the host still reads each
// meter once (a doubled tickets-out meter was read when the update came
// first).
TEST_F(StationTicketPrintTest, TheHostReadsTheTicketMetersOnceWhateverOrderTheyReachIt)
{
    for (int i = 0; i < 100 && host.LongPoll(1, 0x1A, {}, 100).Empty(); ++i)
        host.Sync();
    host.Sync();
    PayIn(*st, 1002, 12);
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    uint64_t centsBefore = 0, qtyBefore = 0;
    st->sas->MeterGet(METER_CASHABLE_TICKET_OUT_CENTS, &centsBefore, 0);
    st->sas->MeterGet(METER_CASHABLE_TICKET_OUT_QTY, &qtyBefore, 0);
    std::atomic<bool> mirrored{false};
    std::atomic<uint64_t> centsBooked{0};
    Ticketing(*st)->OnStep = [&](const char* step) {
        if (std::string(step) == "booked") {
            uint64_t cents = 0;
            st->sas->MeterGet(METER_CASHABLE_TICKET_OUT_CENTS, &cents, 0);
            centsBooked = cents;
        }
        if (std::string(step) != "counted")
            return;
        // Held until the logic thread has mirrored the booked counters.
        for (int i = 0; i < 250; ++i) {
            uint64_t cents = 0;
            st->sas->MeterGet(METER_CASHABLE_TICKET_OUT_CENTS, &cents, 0);
            if (cents == centsBefore + 1200) {
                mirrored = true;
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    };
    CashOut(12, 1);
    ASSERT_TRUE(mirrored) << "the counter update came first";
    EXPECT_EQ(centsBefore + 1200, centsBooked.load()) << "as the booking left it";
    uint64_t cents = 0, qty = 0;
    st->sas->MeterGet(METER_CASHABLE_TICKET_OUT_CENTS, &cents, 0);
    st->sas->MeterGet(METER_CASHABLE_TICKET_OUT_QTY, &qty, 0);
    EXPECT_EQ(centsBefore + 1200, cents);
    EXPECT_EQ(qtyBefore + 1, qty);
    EXPECT_EQ(12, inv.Now().moneyOut - inv.Before().moneyOut);
    EXPECT_TRUE(inv.Holds());
}

// ---------------------------------------------------------------------------
// Killed at a step of a ticket cash-out

// Run as a child process by the test below: the station pays 12 credits in,
// cashes them out by ticket and dies at the step it is told, or is killed by
// the printer the moment it takes the job ("written").
TEST(TicketKilledChild, CashesOutByTicketUntilKilled)
{
    const char* run = std::getenv(kChildRun);
    if (run == nullptr)
        GTEST_SKIP() << "only as the child of StationTicketKill";
    const std::string text = run;
    const size_t a = text.find('|'), b = text.find('|', a + 1);
    ASSERT_NE(std::string::npos, b);
    const std::string path = text.substr(0, a), printerPath = text.substr(a + 1, b - a - 1), at = text.substr(b + 1);
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    SasHost host;
    AftStation st(path, TicketPrintSettings(printerPath));
    ASSERT_EQ(0, st.Open(host.Path()));
    ASSERT_TRUE(StartTicketPrinting(st));
    PayIn(st, 1002, 12);
    // "written": the database is slow to take the ticket's number while the
    // station gets to its print (another attachment holds the row it goes
    // to, longer than the database thread's own tries at one store); a job
    // that goes out meanwhile goes out before its number is stored.
    IBPP::Database db = IBPP::DatabaseFactory("", path, "", "");
    IBPP::Transaction holder;
    if (at == "written") {
        db->Connect();
        holder = IBPP::TransactionFactory(db, IBPP::amWrite, IBPP::ilConcurrency, IBPP::lrNoWait);
        holder->Start();
        IBPP::Statement hold = IBPP::StatementFactory(db, holder);
        hold->Prepare("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME) VALUES (?, 'TICKET_PRINT_TRY')");
        hold->Set(1, std::string(AftStation::kClient));
        hold->Execute();
    }
    std::atomic<bool> prepared{false};
    Ticketing(st)->OnStep = [at, &prepared](const char* now) {
        if (at == now)
            raise(SIGKILL);
        if (std::string(now) == "prepared")
            prepared = true;
    };
    ASSERT_TRUE(st.sas->StartCashout(12, CANCELED_CREDITS));
    ASSERT_TRUE(st.PumpUntil([&] { return prepared.load(); }, 20000));
    if (holder) {
        st.PumpUntil([] { return false; }, 6000);
        holder->Rollback();
    }
    st.PumpUntil([] { return false; }, 20000);
    ADD_FAILURE() << "not killed at " << at;
}

class StationTicketKill : public ::testing::TestWithParam<const char*> {};

TEST_P(StationTicketKill, ARestartPrintsTheTicketOnceForItsCredits)
{
    TempDatabase tdb;
    LineJobPrinter printer;
    printer.HoldTickets(true);
    MoneyInvariant inv(tdb.Path(), AftStation::kClient);
    const bool atThePrinter = std::string(GetParam()) == "written";
    bool killed = false;
    {
        ChildProcess child("TicketKilledChild.*", {{kChildRun, tdb.Path() + "|" + printer.Path() + "|" + GetParam()}},
                           kChildFd);
        printer.Peer().SetWatcher([&](const Bytes& frame, const Bytes&) {
            if (atThePrinter && !frame.empty() && frame[0] == 0x1D)
                child.Kill();
        });
        child.Read(-1);  // ends with the child
        child.Kill();
        killed = child.Reap();
        printer.Peer().SetWatcher(nullptr);
    }
    ASSERT_TRUE(killed) << GetParam();
    const size_t printedBefore = printer.Jobs();
    if (atThePrinter) {
        ASSERT_EQ(1u, printedBefore);
    }

    SasHost host;
    AftStation st(tdb.Path(), TicketPrintSettings(printer.Path()));
    ASSERT_EQ(0, st.Open(host.Path()));
    ASSERT_TRUE(StartTicketPrinting(st, false));
    ASSERT_TRUE(st.PumpUntil(
        [&] {
            if (printer.TicketWaiting() && st.sas->IsTicketPrintedAndReadyToPull())
                printer.TakeTicket();
            return printer.Jobs() >= 1 && AllPrinted(st);
        },
        20000))
        << GetParam() << ": queue '" << st.Param("TICKETS_TO_PRINT") << "', record '"
        << st.Param("TICKET_REC_TO_PRINT") << "'";
    st.PumpUntil([] { return false; }, 500);
    EXPECT_EQ(1u, printer.Jobs()) << GetParam() << " (printed before the kill: " << printedBefore << ")";
    EXPECT_NE(std::string::npos, printer.Job(0).find("EUR 12.00"));
    EXPECT_EQ(0, inv.Now().Balance()) << GetParam();
    EXPECT_EQ(12, inv.Now().moneyOut - inv.Before().moneyOut) << GetParam();
    EXPECT_TRUE(inv.Holds());
    EXPECT_EQ(12, tdb.QueryInt("SELECT COALESCE(SUM(COUNTER_VALUE), 0) FROM DIGITAL_COUNTERS WHERE CLIENT_IP = "
                               "'TERMINAL_1' AND COUNTER_INDEX = ?",
                               {std::to_string(METER_TICKET_OUT_CREDITS)}))
        << "the ticket's meters counted with its money, once";
}

INSTANTIATE_TEST_SUITE_P(AtEachStep, StationTicketKill,
                         ::testing::Values("booked", "prepared", "handed", "written", "printed"));

} // namespace
