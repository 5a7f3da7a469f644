// A bill pay-in through the validator, a ticket cash-out through the
// printer and a cash-out through a hopper or the recycler, each in a child
// process killed at a step of its bookings, then a fresh start on the same
// database file: no money lost or doubled. The coins board outlives the
// station, as a real one does, and answers the fresh start with its counts.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/CoinsBoard.h"
#include "support/Id003Validator.h"
#include "support/KilledChild.h"
#include "support/LineJobPrinter.h"
#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "support/RzBoard.h"
#include "support/RzCoinSystem.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

const char* const kClient = MoneyStation::kClient;
// Credits each payout scenario pays: five 1 EUR coins, three 20 EUR bills.
// The RZ board's hopper ("rzhopper") pays five 1 EUR coins too.
const std::map<std::string, int64_t> kPayout{{"hopper", 5}, {"recycler", 60}, {"rzhopper", 5}};

// The coins board with hopper 1 paying 1 EUR coins and the recycler 20 EUR
// bills, a handpay for what they cannot pay.
void SetCoinsBoard(MoneyDeviceStation& st, const std::string& port)
{
    st.Set("COIN_SYS_TYPE", TMoneyAcceptor::COIN_HOPPER_BOARD);
    st.Set("COIN_SYS_PORT", port);
    st.Set("BILL_3_VALUE", 20);
    st.Set("BILL_RECYCLE_CHANNEL", 3);
    st.Set("HOPER_EMPTY_DO_HANDPAY", 1);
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
    LineJobPrinter printer;
    MoneyDeviceStation st(db);
    const bool payout = kPayout.count(scenario) != 0;
    const bool rzBoard = scenario == "rzhopper";
    if (payout && !rzBoard) {
        SetCoinsBoard(st, std::getenv("MONEYDEV_CHILD_PORT"));
    } else if (scenario == "bill") {
        st.Set("BILL_ACC_TYPE", TMoneyAcceptor::BILL_ID003);
        st.Set("BILL_ACC_PORT", validator.Path());
        st.Set("BILL_3_VALUE", 20);
    } else {
        drv::SetAnswerWaitFloor(0);
        st.Set("TICKET_TYPE", TMoneyAcceptor::TICKET_LINE_JOB);
        st.Set("TICKET_PORT", printer.Path());
    }
    st.Watch("BillStacked");
    if (st.LoadDevices() != 0)
        ReportToParent(fd, '0');
    std::unique_ptr<RzCoinSystem> rz;
    if (rzBoard)
        rz.reset(new RzCoinSystem(st, std::getenv("MONEYDEV_CHILD_PORT")));
    // Steps: every read-back of the balance and every meter increment; of a
    // payout, those once the board reported the first coin or bill out.
    std::atomic<int> steps{0};
    const int device = scenario == "recycler" ? TMoneyAcceptor::RECYCLER : TMoneyAcceptor::HOPPER_1;
    auto step = [&] {
        if (payout && st.money->GetHoperCP(device) == 0)
            return;
        if (++steps == killAt)
            ReportToParent(fd, 'K');
    };
    st.client->onCreditPoll = step;
    st.counters->Now = [&] {
        step();
        return std::time(nullptr);
    };
    if (payout) {
        if (!st.RunUntil([&] {
                return st.money->IsHopperCommunicationOK(1) && (rzBoard || st.money->IsBillRecyclerCommunicationOK());
            }))
            ReportToParent(fd, '1');
        // The game client's credit poll, as a running station has done by now.
        st.bm->getClientCredits(true);
        st.Watch("HoperStopped");
        if (st.bm->StartUnattendedPayOUT(kPayout.at(scenario)) != 0)
            ReportToParent(fd, '2');
        if (!st.RunUntil([&] { return st.Raised("HoperStopped") >= 1 && st.Balance(11) == 100 - kPayout.at(scenario); }))
            ReportToParent(fd, '3');
    } else if (scenario == "bill") {
        if (!st.RunUntil([&] { return st.money->IsBillAcceptorCommunicationOK() && st.money->IsEnabled(); }))
            ReportToParent(fd, 'E');
        st.RunFor(200);
        validator.InsertBill(0x63);
        if (!st.RunUntil([&] { return st.Raised("BillStacked") == 1; }))
            ReportToParent(fd, 'E');
    } else {
        if (!st.RunUntil([&] { return st.money->IsTicketPrinterReady(); }))
            ReportToParent(fd, 'E');
        // The cash-out is booked, then its ticket printed.
        if (st.bm->PayOUT(1006, 25, 11) != 0)
            ReportToParent(fd, 'E');
        if (!st.money->PrintTicket("001234567890123456", "CASHOUT", "", "", "CASHOUT", "EUR 25.00", "", "", "", "1", "",
                                   "TERMINAL_1", "001234567890123456", "", "", false))
            ReportToParent(fd, 'E');
        if (!st.RunUntil([&] { return st.money->GetLastSuccessfulyPrintedTicketCode() == "001234567890123456"; }))
            ReportToParent(fd, 'E');
    }
    ReportToParent(fd, 'D');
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

    // A fresh start on the same file: nothing moves. (Bills killed midway
    // are the validator kill table's, ValidatorKill_test.cpp: their device
    // outlives the station there.)
    MoneyStation st(file.Path());
    EXPECT_TRUE(inv.Holds()) << "after the restart";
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

// A cash-out through the coins board's hopper or recycler, or the RZ
// board's hopper, killed at a step: when the
// board got the payout ("sent"), at a step of the station's bookings (a
// number: the coins counted), when the board has paid all ("paid"), or after
// the cash-out settled ("done"). The fresh start finds the board as it was
// (still paying where it stood), or with a board that answers every status
// request twice ("repeat"), takes up the payout it left, books what the
// board paid and was not booked, and never books a coin twice. A board
// that pays without ever answering the payout ("mute") is the same; one
// found at rest that never answered keeps its credits held (the hopper takes
// no new payout) until the attendant settles it with the coins in the tray.
// A board that pays on its own clock ("own clock") goes on paying while the
// station is dead.
struct PayoutKill {
    const char* scenario;
    const char* step;
    bool repeat;
    bool mute = false;
    bool ownClock = false;
};

class MoneyDevicePayoutKillRestart : public ::testing::TestWithParam<PayoutKill> {};

TEST_P(MoneyDevicePayoutKillRestart, TheFreshStartBooksEachCoinOrBillOnce)
{
    const std::string scenario = GetParam().scenario;
    const std::string step = GetParam().step;
    const bool rzBoard = scenario == "rzhopper";
    const int device = scenario == "recycler" ? TMoneyAcceptor::RECYCLER : TMoneyAcceptor::HOPPER_1;
    const int64_t credits = kPayout.at(scenario);
    const int count = device == TMoneyAcceptor::RECYCLER ? 3 : 5;
    TempDatabase file;
    {
        MoneyStation st(file.Path());
        ASSERT_EQ(st.bm->PayIN(1002, 100, 1, nullptr, false), 0);
    }
    MoneyInvariant inv(file.Path(), kClient);
    CoinsBoard coinsBoard;
    coinsBoard.SetRecyclerBills(5);
    RzBoard rzPeer;
    BoardFramePeer& peer = rzBoard ? rzPeer.Board() : coinsBoard.Board();
    auto paid = [&] { return rzBoard ? rzPeer.Paid(device) : coinsBoard.Paid(device); };

    const uint8_t payCommand = device == TMoneyAcceptor::RECYCLER ? 0x94 : 0x18;
    // Every sending of the payout: the drivers try a command 20 times.
    if (GetParam().mute)
        peer.Script(payCommand, BoardFramePeer::MUTE, 20);
    if (GetParam().ownClock)
        coinsBoard.PayOnOwnClock(30);
    std::function<bool()> killWhen;
    if (step == "sent")
        killWhen = [&] { return peer.Sent(payCommand) >= 1; };
    else if (step == "paid")
        killWhen = [&] { return paid() == count; };
    const bool booking = !killWhen && step != "done";
    const char byte = RunChildUntilKilled("MoneyDeviceKillChild.RunsAScenarioUntilKilled",
                                          {{"MONEYDEV_CHILD_DB", file.Path()},
                                           {"MONEYDEV_CHILD_SCENARIO", scenario},
                                           {"MONEYDEV_CHILD_PORT", peer.Path()},
                                           {"MONEYDEV_CHILD_STEP", booking ? step : "0"}},
                                          "MONEYDEV_CHILD_FD", nullptr, killWhen);
    ASSERT_NE(byte, 0) << "the child ended early";
    ASSERT_TRUE(byte == 'K' || byte == 'D' || byte == 'P') << "the scenario failed in the child: " << byte;
    EXPECT_TRUE(inv.Holds()) << "right after the kill";

    const int paidAtKill = paid();
    if (GetParam().repeat)
        peer.Script(0x11, BoardFramePeer::DOUBLE, 100000);
    MoneyDeviceStation st(file.Path());
    if (!rzBoard)
        SetCoinsBoard(st, peer.Path());
    const int64_t balanceAtKill = st.Balance(11);
    // Killed before the board answered and before its first coin's booking
    // committed (a loaded machine lets the kill in first): a board found
    // still paying is taken up as usual; one found at rest may show an older
    // payout's count, so nothing is booked and the station holds for the
    // attendant.
    const std::string recordAtKill = file.QueryString(
        "select list(DEVICE || ': given ' || GIVEN || ', booked ' || BOOKED || ', acked ' || ACKED) from DEVICE_PAYOUTS");
    const bool mayBeInDoubt =
        file.QueryInt("select count(*) from DEVICE_PAYOUTS where BOOKED = 0 and ACKED = 0") == 1;
    ASSERT_EQ(st.LoadDevices(), 0);
    std::unique_ptr<RzCoinSystem> rz;
    if (rzBoard)
        rz.reset(new RzCoinSystem(st, peer.Path()));
    // The board goes on with what it was given; the station books what it
    // pays, once.
    const int64_t value = credits / count;
    // Settled: the board has reported (its devices' links come from its
    // status), the device rests, the payout record is closed; or held for
    // the attendant, the payout's credits apart from the balance.
    auto inDoubt = [&] { return mayBeInDoubt && st.Locked(TMoneyAcceptor::LOCK_HOPPER_ERROR); };
    const std::string open = "select count(*) from DEVICE_PAYOUTS where SETTLED = 0";
    auto heldCredits = [&] {
        return file.QueryInt("select coalesce(sum(HELD_CASHABLE + HELD_NONRESTRICTED), 0) from DEVICE_PAYOUTS");
    };
    auto reported = [&] {
        return st.money->IsHopperCommunicationOK(1) && (rzBoard || st.money->IsBillRecyclerCommunicationOK()) &&
               st.money->DeviceStopped(device);
    };
    auto settled = [&] {
        return reported() && file.QueryInt(open) == 0 && st.Balance(11) == 100 - value * paid() && heldCredits() == 0;
    };
    auto held = [&] { return reported() && inDoubt() && heldCredits() == credits && st.Balance(11) == 100 - credits; };
    ASSERT_TRUE(st.RunUntil([&] { return settled() || held(); }))
        << "at the kill: paid " << paidAtKill << ", balance " << balanceAtKill << ", record " << recordAtKill
        << "; now paid " << paid() << ", balance " << st.Balance(11) << ", held " << heldCredits() << ", records open "
        << file.QueryInt(open) << ", device stopped " << st.money->DeviceStopped(device);
    if (held()) {
        EXPECT_NE(st.money->PayViaHopper(1, device), 0) << "the device took a new payout";
        ASSERT_TRUE(st.money->SettlePayout(device, paid(), false)) << "the attendant counts the tray";
    }
    st.RunFor(300);
    EXPECT_TRUE(settled()) << "each coin or bill booked once";
    EXPECT_EQ(std::max<int64_t>(0, st.Meter(device == TMoneyAcceptor::RECYCLER ? 324 : 401)), value * paid());
    EXPECT_EQ(paid(), count) << "the board paid what it took, once";
    EXPECT_FALSE(st.keys->isHandpayInsteadOfPayout());
    if (!mayBeInDoubt) {
        EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_ERROR));
    }
    EXPECT_TRUE(inv.Holds()) << "after the restart";
}

INSTANTIATE_TEST_SUITE_P(Steps, MoneyDevicePayoutKillRestart,
                         ::testing::ValuesIn(std::vector<PayoutKill>{
                             {"hopper", "sent", false}, {"hopper", "1", false}, {"hopper", "2", false},
                             {"hopper", "4", false}, {"hopper", "paid", false}, {"hopper", "done", false},
                             {"hopper", "sent", true}, {"hopper", "2", true}, {"hopper", "done", true},
                             {"recycler", "sent", false}, {"recycler", "1", false}, {"recycler", "3", false},
                             {"recycler", "paid", false}, {"recycler", "done", false}, {"recycler", "sent", true},
                             {"recycler", "done", true}, {"rzhopper", "sent", false}, {"rzhopper", "2", false},
                             {"rzhopper", "paid", false}, {"rzhopper", "done", true}, {"hopper", "2", false, true},
                             {"hopper", "done", false, true}, {"recycler", "1", false, true},
                             {"rzhopper", "2", false, true}, {"hopper", "sent", false, true, true},
                             {"hopper", "sent", false, false, true}}),
                         [](const ::testing::TestParamInfo<PayoutKill>& info) {
                             return std::string(info.param.scenario) + "_at_" + info.param.step +
                                    (info.param.repeat ? "_repeating" : "") + (info.param.mute ? "_unanswered" : "") +
                                    (info.param.ownClock ? "_own_clock" : "");
                         });

INSTANTIATE_TEST_SUITE_P(Steps, MoneyDeviceKillRestart,
                         ::testing::Values(std::make_pair("ticket", 1),
                                           std::make_pair("ticket", 2), std::make_pair("ticket", 4),
                                           std::make_pair("ticket", 999)),
                         [](const ::testing::TestParamInfo<std::pair<const char*, int>>& info) {
                             return std::string(info.param.first) + "_at_" + std::to_string(info.param.second);
                         });

} // namespace
