// Cash-out through the hoppers of the RZ board: the real board driver on a
// scripted board, the money device manager splitting and booking, and the
// real money flow. Only the coins that left are booked; what a jammed hopper
// did not pay is handed to the attendant once, and no meter goes down.
#include <gtest/gtest.h>

#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "support/RzBoard.h"
#include "support/RzCoinSystem.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/VIRidarariZ6/RZPboard_cmd.h"

namespace {

class HopperCashoutTest : public ::testing::Test {
protected:
    // What the system devices module does on a station with the RZ board.
    void SetUp() override
    {
        st.Watch("HoperEmpty");
        st.Watch("HoperStopped");
        ASSERT_EQ(st.LoadDevices(), 0);
        rz.reset(new RzCoinSystem(st, board.Path()));
        ASSERT_NE(rz->handle, nullptr);
        TMoneyAcceptor& m = *st.money;
        ASSERT_TRUE(st.RunUntil([&] { return m.IsCoinCommunicationOK() && m.IsHopperCommunicationOK(1); }));
        ASSERT_EQ(st.bm->PayIN(1002, 10, 1, nullptr, false), 0);  // 10 credits of 1 EUR
        inv.reset(new MoneyInvariant(st.tdb.Path(), MoneyStation::kClient));
    }
    void TearDown() override { rz.reset(); }
    int64_t Meter(int id) { return st.Meter(id) < 0 ? 0 : st.Meter(id); }
    // The player's CASH OUT, once the last payout's lock is gone (the panel
    // offers none before); gives what the balance manager gives.
    int CashOut(int64_t credits)
    {
        EXPECT_TRUE(st.RunUntil([&] {
            st.clock.Advance(20);
            return !st.Locked(TMoneyAcceptor::LOCK_HOPPER_PAYOUT);
        }));
        return st.bm->StartUnattendedPayOUT(credits);
    }

    RzBoard board;
    MoneyDeviceStation st;
    std::unique_ptr<RzCoinSystem> rz;
    std::unique_ptr<MoneyInvariant> inv;
};

TEST_F(HopperCashoutTest, PaidInFullBooksEveryCoinOnce)
{
    ASSERT_EQ(CashOut(3), 0);
    EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_PAYOUT));
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("HoperStopped") >= 1 && st.Balance(11) == 7; }));
    st.RunFor(200);
    EXPECT_EQ(board.Paid(1), 3);
    EXPECT_EQ(st.Balance(11), 7);
    EXPECT_EQ(Meter(401), 3) << "coins out";
    EXPECT_FALSE(st.keys->isHandpayInsteadOfPayout());
    // The poll lets the payout lock go once nothing is left to pay.
    st.clock.Advance(3001);
    st.money->Poll();
    EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_PAYOUT));
    EXPECT_TRUE(inv->Holds());
}

TEST_F(HopperCashoutTest, JamMidwayBooksWhatLeftAndHandpaysTheRest)
{
    board.JamHopperAfter(1, 2);
    ASSERT_EQ(CashOut(5), 0);
    // The manager waits for the hopper to stop on the station clock.
    ASSERT_TRUE(st.RunUntil([&] {
        st.clock.Advance(20);
        return st.keys->isHandpayInsteadOfPayout();
    }));
    EXPECT_EQ(st.Raised("HoperEmpty"), 1u);
    EXPECT_EQ(board.Paid(1), 2);
    EXPECT_EQ(st.Balance(11), 8) << "only the two coins that left";
    EXPECT_EQ(st.keys->GetPayoutCredit(), 3u) << "the rest, computed";
    EXPECT_EQ(Meter(401), 2);
    EXPECT_TRUE(inv->Holds());
    const int64_t out = Meter(52);
    EXPECT_EQ(st.keys->HandpayCommit(), 0);
    EXPECT_EQ(st.Balance(11), 5);
    EXPECT_EQ(Meter(52), out + 3) << "the handpay counts once; nothing was taken back";
    EXPECT_TRUE(inv->Holds());
}

// Test mode: coins move without credit, and it cannot be switched while a
// hopper still owes coins.
TEST_F(HopperCashoutTest, TestModePayoutBooksNothingAndCannotBeSwitchedMidway)
{
    ASSERT_TRUE(st.money->EnableTestMode());
    board.JamHopperAfter(1, 2);
    ASSERT_EQ(st.money->PayViaHopper(4, 1), 0);
    ASSERT_TRUE(st.RunUntil([&] { return board.Paid(1) == 2 && st.money->IsHoperErrorAndCoinsPending(1); }));
    st.RunFor(200);
    if (st.money->GetHoperCTG(1) != 0) {
        EXPECT_TRUE(st.money->DisableTestMode()) << "refused while coins are owed";
    }
    ASSERT_EQ(st.money->ClearHoperCTG(1, 0), 0);
    ASSERT_TRUE(st.RunUntil([&] { return st.money->GetHoperCTG(1) == 0; }));
    EXPECT_FALSE(st.money->DisableTestMode());
    st.RunFor(100);
    EXPECT_EQ(st.Balance(11), 10);
    EXPECT_EQ(Meter(401), 0);
    EXPECT_FALSE(st.keys->isHandpayInsteadOfPayout());
    EXPECT_TRUE(inv->Holds());
}

// A player's cash-out while the refill test runs: the hoppers pay nothing
// (their coins would leave unbooked), the attendant pays it all.
TEST_F(HopperCashoutTest, CashoutInTestModeGoesToTheAttendant)
{
    ASSERT_TRUE(st.money->EnableTestMode());
    ASSERT_EQ(CashOut(3), 0);
    ASSERT_TRUE(st.RunUntil([&] { return st.keys->isHandpayInsteadOfPayout(); }));
    st.RunFor(300);
    EXPECT_EQ(board.Sent(0x18), 0u);
    EXPECT_EQ(board.Paid(1), 0);
    EXPECT_EQ(st.Balance(11), 10);
    EXPECT_TRUE(inv->Holds());
    EXPECT_EQ(st.keys->HandpayCommit(), 0);
    EXPECT_TRUE(inv->Holds());
}

// A payout the RZ board refuses (or answers with a checksum error) pays
// nothing: the hopper's count is still its last payout's, nothing of it is
// booked again, and the whole payout goes to the attendant once.
TEST_F(HopperCashoutTest, RefusedPayoutBooksNothingAndIsHandpaid)
{
    for (auto fault : {BoardFramePeer::REFUSE, BoardFramePeer::CRC_ERROR}) {
        SCOPED_TRACE(fault);
        ASSERT_EQ(st.bm->PayIN(1002, 3, 1, nullptr, false), 0);
        inv.reset(new MoneyInvariant(st.tdb.Path(), MoneyStation::kClient));
        const int64_t balance = st.Balance(11);
        ASSERT_EQ(CashOut(3), 0);
        ASSERT_TRUE(st.RunUntil([&] { return st.Raised("HoperStopped") >= 1 && st.Balance(11) == balance - 3; }));
        st.RunFor(100);
        const int paid = board.Paid(1);
        st.raised.clear();
        board.Board().Script(0x18, fault);
        ASSERT_EQ(CashOut(3), 0);
        ASSERT_TRUE(st.RunUntil([&] {
            st.clock.Advance(20);
            return st.keys->isHandpayInsteadOfPayout();
        }));
        st.RunFor(300);
        EXPECT_EQ(board.Paid(1), paid);
        EXPECT_EQ(st.Balance(11), balance - 3) << "nothing booked";
        EXPECT_EQ(st.keys->GetPayoutCredit(), 3u);
        EXPECT_TRUE(inv->Holds());
        EXPECT_EQ(st.keys->HandpayCommit(), 0);
        EXPECT_EQ(st.Balance(11), balance - 6);
        EXPECT_TRUE(inv->Holds());
    }
}

// The RZ board's recycler pays two of three bills and reports the third
// unpaid: the hopper pays the coins, the bill is handpaid exactly, once.
TEST_F(HopperCashoutTest, RecyclerPaysPartAndTheRestIsHandpaid)
{
    TMoneyAcceptor& m = *st.money;
    m.Recycler1BillValueCents = 2000;
    m.Recycler1MCID = 2004;
    board.SetRecyclerBills(5);
    board.JamRecyclerAfter(2);
    ASSERT_TRUE(st.RunUntil([&] { return m.IsBillRecyclerCommunicationOK() && m.GetBillRecyclerBillsAvailableToPayout() == 5; }));
    ASSERT_EQ(st.bm->PayIN(1002, 55, 1, nullptr, false), 0);
    MoneyInvariant more(st.tdb.Path(), MoneyStation::kClient);
    ASSERT_EQ(CashOut(65), 0);
    ASSERT_TRUE(st.RunUntil([&] {
        st.clock.Advance(20);
        return st.keys->isHandpayInsteadOfPayout() && board.Paid(1) == 5;
    }));
    EXPECT_EQ(board.Paid(3), 2);
    EXPECT_EQ(st.keys->GetPayoutCredit(), 20u);
    ASSERT_TRUE(st.RunUntil([&] { return st.Balance(11) == 20; }));
    EXPECT_EQ(Meter(324), 40);
    EXPECT_EQ(Meter(401), 5);
    EXPECT_TRUE(more.Holds());
    EXPECT_EQ(st.keys->HandpayCommit(), 0);
    EXPECT_EQ(st.Balance(11), 0);
    EXPECT_TRUE(more.Holds());
}

// A payout the RZ board takes and never answers, or answers too late on
// every sending: what the board then reports paid (the hopper's ten coins,
// the recycler's two bills) is booked once and nothing is handpaid.
TEST_F(HopperCashoutTest, UnansweredPayoutIsBookedAsTheBoardReportsIt)
{
    TMoneyAcceptor& m = *st.money;
    m.Recycler1BillValueCents = 2000;
    m.Recycler1MCID = 2004;
    board.SetRecyclerBills(5);
    ASSERT_TRUE(st.RunUntil([&] { return m.IsBillRecyclerCommunicationOK() && m.GetBillRecyclerBillsAvailableToPayout() == 5; }));
    struct Case {
        int id;
        uint8_t command;
        int64_t credits;
        int count;
        BoardFramePeer::Fault fault;
    };
    const Case cases[] = {
        {1, 0x18, 10, 10, BoardFramePeer::MUTE},
        {3, 0x94, 40, 2, BoardFramePeer::MUTE},
        // Last: a late answer may be taken before every sending was.
        {1, 0x18, 10, 10, BoardFramePeer::LAG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.id) + " fault " + std::to_string(c.fault));
        if (st.Balance(11) < c.credits) {
            ASSERT_EQ(st.bm->PayIN(1002, static_cast<double>(c.credits - st.Balance(11)), 1, nullptr, false), 0);
        }
        inv.reset(new MoneyInvariant(st.tdb.Path(), MoneyStation::kClient));
        const int paidBefore = board.Paid(c.id);
        const int64_t out = Meter(c.id == 3 ? 324 : 401);
        // Every sending of the command: the driver tries it 20 times.
        board.Board().Script(c.command, c.fault, 20, 600);
        ASSERT_EQ(CashOut(c.credits), 0);
        ASSERT_TRUE(st.RunUntilPaidOut([&] { return board.Paid(c.id) - paidBefore == c.count; })) << "paid " << board.Paid(c.id) - paidBefore << ", balance " << st.Balance(11);
        st.RunFor(300);
        EXPECT_EQ(st.Balance(11), 0);
        EXPECT_EQ(Meter(c.id == 3 ? 324 : 401), out + c.credits) << "each coin or bill booked once";
        EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_ERROR));
        EXPECT_EQ(board.Paid(c.id) - paidBefore, c.count);
        EXPECT_FALSE(st.keys->isHandpayInsteadOfPayout()) << "no handpay for what the board pays or may pay";
        EXPECT_TRUE(inv->Holds());
        st.raised.clear();
    }
}

// A payout the RZ board never got: nothing is booked, its credits are held
// for the hopper and the station holds for the attendant; released, the
// hopper takes no new payout and no other cash-out finds those credits.
// The attendant's settlement (nothing paid, the rest to a handpay) hands
// them over once.
TEST_F(HopperCashoutTest, APayoutTheBoardNeverGotHoldsItsCreditsUntilTheAttendantSettlesIt)
{
    board.Board().Script(0x18, BoardFramePeer::DROP, 20);
    ASSERT_EQ(CashOut(10), 0);
    ASSERT_TRUE(st.RunUntil([&] {
        st.clock.Advance(20);
        return st.Locked(TMoneyAcceptor::LOCK_HOPPER_ERROR);
    }));
    st.RunFor(300);
    EXPECT_EQ(st.Held(), 10) << "nothing booked";
    EXPECT_EQ(st.Balance(11), 0);
    EXPECT_FALSE(st.keys->isHandpayInsteadOfPayout()) << "no handpay for what the board may pay";
    // The attendant's key, in and out at once: the station goes on.
    st.bm->OnAdminKeyIn();
    st.bm->OnAdminKeyOut();
    EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_ERROR));
    const size_t sent = board.Sent(0x18);
    EXPECT_EQ(CashOut(10), -1) << "nothing payable";
    EXPECT_EQ(CashOut(-1), -1);
    st.RunFor(300);
    EXPECT_EQ(board.Sent(0x18), sent) << "the hopper is given nothing more";
    EXPECT_FALSE(st.keys->isHandpayInsteadOfPayout());
    EXPECT_EQ(st.tdb.QueryInt("select GIVEN from DEVICE_PAYOUTS where DEVICE = 1"), 10);
    EXPECT_TRUE(inv->Holds());
    ASSERT_TRUE(st.money->SettlePayout(1, 0, true));
    EXPECT_EQ(st.Held(), 0);
    EXPECT_TRUE(st.keys->isHandpayInsteadOfPayout());
    EXPECT_EQ(st.keys->GetPayoutCredit(), 10u);
    EXPECT_EQ(st.keys->HandpayCommit(), 0);
    EXPECT_EQ(st.Balance(11), 0);
    EXPECT_TRUE(inv->Holds());
}

// The split over the devices, as plain arithmetic on cents.
TEST_F(HopperCashoutTest, SplitWithoutAJamAndRefusals)
{
    EXPECT_EQ(st.money->HoperCashout(0, true, true), 0);
    EXPECT_EQ(st.money->HoperCashout(-5, true, true), 0);
    EXPECT_FALSE(st.keys->isHandpayInsteadOfPayout());
    // 2.50 EUR: two coins, 50 cents left on the balance.
    EXPECT_EQ(st.money->HoperCashout(250, true, true), 50);
    ASSERT_TRUE(st.RunUntil([&] { return st.Balance(11) == 8 && st.Raised("HoperStopped") >= 1; }));
    // Partial payouts refused: nothing is given to the hopper, a handpay instead.
    st.RunFor(100);
    const int paid = board.Paid(1);
    EXPECT_EQ(st.money->HoperCashout(250, true, false), -4);
    EXPECT_TRUE(st.keys->isHandpayInsteadOfPayout());
    st.RunFor(200);
    EXPECT_EQ(board.Paid(1), paid);
    EXPECT_TRUE(inv->Holds());
}

} // namespace
