// A bill pay-in through the validator and a ticket cash-out through the
// printer, each in a child process killed at a step of its bookings, then a
// fresh start on the same database file: no money lost or doubled.
#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <ctime>
#include <string>

#include "support/Id003Validator.h"
#include "support/IthacaPrinter.h"
#include "support/KilledChild.h"
#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

const char* const kClient = MoneyStation::kClient;

[[noreturn]] void Report(int fd, char byte)
{
    (void)!write(fd, &byte, 1);
    for (;;)
        pause();
}

TEST(MoneyDeviceKillChild, RunsAScenarioUntilKilled)
{
    const char* db = std::getenv("MONEYDEV_CHILD_DB");
    if (db == nullptr)
        GTEST_SKIP() << "runs only as the child of MoneyDeviceKillRestart";
    const std::string scenario = std::getenv("MONEYDEV_CHILD_SCENARIO");
    const int killAt = std::atoi(std::getenv("MONEYDEV_CHILD_STEP"));
    const int fd = std::atoi(std::getenv("MONEYDEV_CHILD_FD"));

    Id003Validator validator;
    IthacaPrinter printer;
    MoneyDeviceStation st(db);
    if (scenario == "bill") {
        st.Set("BILL_ACC_TYPE", TMoneyAcceptor::BILL_ID003);
        st.Set("BILL_ACC_PORT", validator.Path());
        st.Set("BILL_3_VALUE", 20);
    } else {
        drv::SetAnswerWaitFloor(0);
        st.Set("TICKET_TYPE", TMoneyAcceptor::TICKET_ITHACA950);
        st.Set("TICKET_PORT", printer.Path());
    }
    st.Watch("BillStacked");
    if (st.LoadDevices() != 0)
        Report(fd, 'E');
    // Steps: every read-back of the balance and every meter increment.
    std::atomic<int> steps{0};
    auto step = [&] {
        if (++steps == killAt)
            Report(fd, 'K');
    };
    st.client->onCreditPoll = step;
    st.counters->Now = [&] {
        step();
        return std::time(nullptr);
    };
    if (scenario == "bill") {
        if (!st.RunUntil([&] { return st.money->IsBillAcceptorCommunicationOK() && st.money->IsEnabled(); }))
            Report(fd, 'E');
        st.RunFor(200);
        validator.InsertBill(0x63);
        if (!st.RunUntil([&] { return st.Raised("BillStacked") == 1; }))
            Report(fd, 'E');
    } else {
        if (!st.RunUntil([&] { return st.money->IsTicketPrinterReady(); }))
            Report(fd, 'E');
        // The cash-out is booked, then its ticket printed.
        if (st.bm->PayOUT(1006, 25, 11) != 0)
            Report(fd, 'E');
        if (!st.money->PrintTicket("001234567890123456", "CASHOUT", "", "", "CASHOUT", "EUR 25.00", "", "", "", "1", "",
                                   "TERMINAL_1", "001234567890123456", "", "", false))
            Report(fd, 'E');
        if (!st.RunUntil([&] { return st.money->GetLastSuccessfulyPrintedTicketCode() == "001234567890123456"; }))
            Report(fd, 'E');
    }
    Report(fd, 'D');
}

class MoneyDeviceKillRestart : public ::testing::TestWithParam<std::pair<const char*, int>> {};

TEST_P(MoneyDeviceKillRestart, KilledMidwayThenRestartedLosesNothing)
{
    const std::string scenario = GetParam().first;
    const int killAt = GetParam().second;
    TempDatabase file;
    {
        MoneyStation st(file.Path());
        ASSERT_EQ(st.bm->PayIN(1002, 100, 1, nullptr, false), 0);
    }
    MoneyInvariant inv(file.Path(), kClient);

    const char byte = RunChildUntilKilled("MoneyDeviceKillChild.RunsAScenarioUntilKilled",
                                          {{"MONEYDEV_CHILD_DB", file.Path()},
                                           {"MONEYDEV_CHILD_SCENARIO", scenario},
                                           {"MONEYDEV_CHILD_STEP", std::to_string(killAt)}},
                                          "MONEYDEV_CHILD_FD");
    ASSERT_NE(byte, 0) << "the child ended early";
    ASSERT_NE(byte, 'E') << "the scenario failed in the child";
    EXPECT_TRUE(inv.Holds()) << "right after the kill";

    // A fresh start on the same file: a bill whose pay-in was asked for is
    // settled once (its confirmation), nothing else moves.
    MoneyStation st(file.Path());
    for (int64_t id : st.bm->PendingPayins())
        EXPECT_GE(st.bm->ConfirmPayIN(id, true), 0);
    EXPECT_TRUE(inv.Holds()) << "after the restart and the recovery";
    EXPECT_TRUE(inv.PendingIn().empty());
    const MoneyState now = inv.Now();
    const MoneyState before = inv.Before();
    if (scenario == "bill") {
        EXPECT_TRUE(now.moneyIn - before.moneyIn == 0 || now.moneyIn - before.moneyIn == 20);
        EXPECT_EQ(now.moneyOut, before.moneyOut);
    } else {
        EXPECT_TRUE(now.moneyOut - before.moneyOut == 0 || now.moneyOut - before.moneyOut == 25);
        EXPECT_EQ(now.moneyIn, before.moneyIn);
    }
    if (byte == 'D') {
        EXPECT_EQ(scenario == "bill" ? now.moneyIn - before.moneyIn : now.moneyOut - before.moneyOut,
                  scenario == "bill" ? 20 : 25);
    }
}

INSTANTIATE_TEST_SUITE_P(Steps, MoneyDeviceKillRestart,
                         ::testing::Values(std::make_pair("bill", 1), std::make_pair("bill", 2),
                                           std::make_pair("bill", 3), std::make_pair("bill", 5),
                                           std::make_pair("bill", 999), std::make_pair("ticket", 1),
                                           std::make_pair("ticket", 2), std::make_pair("ticket", 4),
                                           std::make_pair("ticket", 999)),
                         [](const ::testing::TestParamInfo<std::pair<const char*, int>>& info) {
                             return std::string(info.param.first) + "_at_" + std::to_string(info.param.second);
                         });

} // namespace
