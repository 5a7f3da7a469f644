// Cash-out through the coins and hoppers board: its real driver on a
// scripted board whose hopper and bill recycler pay one coin or bill a
// status poll, the money device manager splitting and booking, the real
// money flow. Only what left is booked; what a device could not pay goes to
// the attendant once, to the credit; what it may still pay stays on the
// balance while the station waits.
#include <gtest/gtest.h>

#include "support/CoinsBoard.h"
#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "terminal/drv/money/RiRodod/coinsdrv_data.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

class CoinsBoardCashoutTest : public ::testing::Test {
protected:
    // Hopper 1 pays 1 EUR coins (way 2, coin channel 5, id 3008); the
    // recycler pays 20 EUR bills (bill channel 3, id 2004).
    void SetUp() override
    {
        st.Set("COIN_SYS_TYPE", TMoneyAcceptor::COIN_HOPPER_BOARD);
        st.Set("COIN_SYS_PORT", board.Path());
        st.Set("BILL_3_VALUE", 20);
        st.Set("BILL_RECYCLE_CHANNEL", 3);
        st.Set("HOPER_EMPTY_DO_HANDPAY", 1);
        st.Watch("HoperEmpty");
        st.Watch("HoperStopped");
        board.SetRecyclerBills(5);
        BeforeLoad();
        ASSERT_EQ(st.LoadDevices(), 0);
        TMoneyAcceptor& m = *st.money;
        ASSERT_EQ(m.Hoper1CoinsValueCents, 100);
        ASSERT_EQ(m.Hoper1MCID, 3008);
        ASSERT_EQ(m.Recycler1BillValueCents, 2000);
        ASSERT_EQ(m.Recycler1MCID, 2004);
        ASSERT_TRUE(st.RunUntil([&] {
            return m.IsHopperCommunicationOK(1) && m.IsBillRecyclerCommunicationOK() &&
                   m.GetBillRecyclerBillsAvailableToPayout() == 5;
        }));
    }
    virtual void BeforeLoad() {}
    void Credit(int kind, int64_t credits)
    {
        const int mcid = kind == 11 ? 1002 : kind == 12 ? 1009 : 1001;
        ASSERT_EQ(st.bm->PayIN(mcid, static_cast<double>(credits), 1, nullptr, false), 0);
        inv.reset(new MoneyInvariant(st.tdb.Path(), MoneyStation::kClient));
    }
    int64_t Meter(int id) { return st.Meter(id) < 0 ? 0 : st.Meter(id); }
    // Turns with the station clock moving, until `done`.
    bool RunTicking(const std::function<bool()>& done)
    {
        return st.RunUntil([&] {
            st.clock.Advance(20);
            return done();
        });
    }
    bool Handpay() { return st.keys->isHandpayInsteadOfPayout(); }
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

    CoinsBoard board;
    MoneyDeviceStation st;
    std::unique_ptr<MoneyInvariant> inv;
};

TEST_F(CoinsBoardCashoutTest, HopperPaysAll)
{
    Credit(11, 5);
    ASSERT_EQ(CashOut(5), 0);
    EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_PAYOUT));
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("HoperStopped") >= 1 && st.Balance(11) == 0; }));
    st.RunFor(200);
    EXPECT_EQ(board.Paid(1), 5);
    EXPECT_EQ(board.Paid(3), 0);
    EXPECT_EQ(Meter(401), 5);
    EXPECT_FALSE(Handpay());
    st.clock.Advance(3001);
    st.money->Poll();
    EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_PAYOUT));
    EXPECT_TRUE(inv->Holds());
}

// An empty hopper and a jammed one stop with coins owed: what left is
// booked, the rest handpaid to the credit, once.
TEST_F(CoinsBoardCashoutTest, HopperRunsEmptyOrJamsAndTheRestIsHandpaid)
{
    for (bool jam : {false, true}) {
        SCOPED_TRACE(jam ? "jam" : "empty");
        if (jam) {
            board.SetHopperStock(1, 50);
            board.JamHopperAfter(1, 1);
        } else {
            board.SetHopperStock(1, 2);
        }
        Credit(11, 7);
        const int64_t balance = st.Balance(11);
        const int paidBefore = board.Paid(1);
        const int64_t coinsOut = Meter(401);
        const int64_t totalOut = Meter(52);
        ASSERT_EQ(CashOut(7), 0);
        ASSERT_TRUE(RunTicking([&] { return Handpay(); }));
        const int left = board.Paid(1) - paidBefore;
        EXPECT_EQ(left, jam ? 1 : 2);
        EXPECT_EQ(st.Balance(11), balance - left) << "only the coins that left";
        EXPECT_EQ(st.keys->GetPayoutCredit(), static_cast<uint64_t>(7 - left)) << "the rest, exactly";
        EXPECT_EQ(Meter(401), coinsOut + left);
        EXPECT_TRUE(inv->Holds());
        EXPECT_EQ(st.keys->HandpayCommit(), 0);
        EXPECT_EQ(st.Balance(11), balance - 7);
        EXPECT_EQ(Meter(52), totalOut + 7) << "coins and handpay, each once";
        st.RunFor(100);
        EXPECT_EQ(board.Paid(1), paidBefore + left) << "a stopped hopper pays nothing more";
        EXPECT_TRUE(inv->Holds());
    }
}

TEST_F(CoinsBoardCashoutTest, RecyclerPaysAll)
{
    Credit(11, 60);
    ASSERT_EQ(CashOut(60), 0);
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("HoperStopped") >= 1 && st.Balance(11) == 0; }));
    st.RunFor(200);
    EXPECT_EQ(board.Paid(3), 3);
    EXPECT_EQ(board.Paid(1), 0);
    EXPECT_EQ(Meter(324), 60) << "bills out";
    EXPECT_FALSE(Handpay());
    st.clock.Advance(3001);
    st.money->Poll();
    EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_PAYOUT));
    EXPECT_TRUE(inv->Holds());
}

// The recycler pays two of three bills, reports the third unpaid and stops
// when told: the third is handpaid, computed from what left.
TEST_F(CoinsBoardCashoutTest, RecyclerPaysPartAndTheRestIsHandpaidExactly)
{
    Credit(11, 65);
    board.JamRecyclerAfter(2, true);
    ASSERT_EQ(CashOut(65), 0);
    ASSERT_TRUE(RunTicking([&] { return Handpay() && board.Paid(1) == 5; }))
        << "the hopper pays what bills cannot";
    EXPECT_EQ(board.Paid(3), 2);
    EXPECT_EQ(st.Raised("HoperEmpty"), 1u);
    EXPECT_EQ(st.keys->GetPayoutCredit(), 20u);
    // The board counts a coin paid when it reports it, the station books it
    // when it reads the report: nothing held means every coin is booked.
    ASSERT_TRUE(st.RunUntil([&] { return st.Held() == 0 && st.Balance(11) == 20; }));
    EXPECT_EQ(Meter(324), 40);
    EXPECT_EQ(Meter(401), 5);
    EXPECT_TRUE(inv->Holds());
    EXPECT_EQ(st.keys->HandpayCommit(), 0);
    EXPECT_EQ(st.Balance(11), 0);
    EXPECT_TRUE(inv->Holds());
}

// A recycler stuck for good: it cannot be stopped, so no handpay (it might
// still pay); what left is booked, the rest stays held for the recycler and
// the station stays locked for the attendant.
TEST_F(CoinsBoardCashoutTest, RecyclerJammedMidPayoutKeepsTheRestHeld)
{
    Credit(11, 60);
    board.JamRecyclerAfter(1, false);
    ASSERT_EQ(CashOut(60), 0);
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("HoperEmpty") == 1 && st.Held() == 40; }));
    ASSERT_TRUE(RunTicking([&] { return st.app.CountLog("Possible credit lost") >= 1; }));
    st.RunFor(200);
    EXPECT_FALSE(Handpay());
    EXPECT_EQ(board.Paid(3), 1);
    EXPECT_EQ(st.Held(), 40);
    EXPECT_EQ(st.Balance(11), 0) << "nothing the recycler may still pay is playable";
    EXPECT_EQ(Meter(324), 20);
    st.clock.Advance(5000);
    st.money->Poll();
    EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_PAYOUT)) << "the recycler still owes";
    EXPECT_TRUE(inv->Holds());
}

// The board's port goes silent mid-payout: the station locks and waits;
// when the link is back the bills paid are booked once, nothing twice.
TEST_F(CoinsBoardCashoutTest, RecyclerPortLostMidPayoutBooksEachBillOnce)
{
    Credit(11, 60);
    const int attempts = coinsdrv::gExchangeAttempts;
    coinsdrv::gExchangeAttempts = 2;  // the link is given up on sooner
    board.SilentAfterBills(1);
    ASSERT_EQ(CashOut(60), 0);
    ASSERT_TRUE(RunTicking([&] { return st.Locked(TMoneyAcceptor::LOCK_COIN_SYSTEM_LINK); }));
    EXPECT_EQ(st.Held(), 60 - 20 * st.money->GetHoperCP(3));
    EXPECT_EQ(st.Balance(11), 0);
    EXPECT_LT(st.money->GetHoperCP(3), 3);
    EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_PAYOUT));
    EXPECT_FALSE(Handpay());
    EXPECT_TRUE(inv->Holds());
    coinsdrv::gExchangeAttempts = attempts;
    board.Board().Peer().SetSilent(false);
    ASSERT_TRUE(RunTicking([&] { return st.Raised("HoperStopped") >= 1 && st.Held() == 0; }));
    st.RunFor(200);
    EXPECT_EQ(board.Paid(3), 3);
    EXPECT_EQ(Meter(324), 60);
    EXPECT_FALSE(Handpay());
    EXPECT_TRUE(inv->Holds());
}

// A payout the board refuses, or answers with a checksum error, pays
// nothing: the board's count is still that of its last payout and none of
// it is booked again; the whole payout goes to the attendant, once.
TEST_F(CoinsBoardCashoutTest, RefusedPayoutBooksNothingAndIsHandpaid)
{
    board.SetRecyclerBills(20);
    ASSERT_TRUE(st.RunUntil([&] { return st.money->GetBillRecyclerBillsAvailableToPayout() == 20; }));
    struct Case {
        const char* device;
        int id;
        uint8_t command;
        int64_t credits;
        BoardFramePeer::Fault fault;
    };
    const Case cases[] = {
        {"hopper", 1, 0x18, 2, BoardFramePeer::REFUSE},
        {"hopper", 1, 0x18, 2, BoardFramePeer::CRC_ERROR},
        {"recycler", 3, 0x94, 40, BoardFramePeer::REFUSE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " fault " + std::to_string(c.fault));
        // A payout that goes through: the board's count holds it afterwards.
        Credit(11, c.credits);
        ASSERT_EQ(CashOut(c.credits), 0);
        ASSERT_TRUE(st.RunUntil([&] { return st.Raised("HoperStopped") >= 1 && st.Balance(11) == 0; }));
        st.RunFor(100);
        const int paid = board.Paid(c.id);
        ASSERT_GT(paid, 0);
        st.raised.clear();

        Credit(11, c.credits);
        board.Board().Script(c.command, c.fault);
        ASSERT_EQ(CashOut(c.credits), 0);
        ASSERT_TRUE(RunTicking([&] { return Handpay(); }));
        st.RunFor(300);
        EXPECT_EQ(board.Paid(c.id), paid) << "nothing left the station";
        EXPECT_EQ(st.Balance(11), c.credits) << "nothing booked";
        EXPECT_EQ(st.keys->GetPayoutCredit(), static_cast<uint64_t>(c.credits));
        EXPECT_EQ(st.tdb.QueryInt("select count(*) from DEVICE_PAYOUTS"), 0);
        EXPECT_TRUE(inv->Holds());
        EXPECT_EQ(st.keys->HandpayCommit(), 0);
        EXPECT_EQ(st.Balance(11), 0);
        EXPECT_TRUE(inv->Holds());
        st.raised.clear();
    }
}

// A payout the board takes and never answers, or answers too late on every
// sending: what the board then reports paid is booked, once, and nothing
// goes to the attendant (the hopper's ten coins, the recycler's two bills).
TEST_F(CoinsBoardCashoutTest, UnansweredPayoutTheBoardPaysIsBookedAndNotHandpaid)
{
    const int attempts = coinsdrv::gExchangeAttempts;
    coinsdrv::gExchangeAttempts = 2;  // an unanswered command is given up sooner
    board.SetRecyclerBills(20);
    ASSERT_TRUE(st.RunUntil([&] { return st.money->GetBillRecyclerBillsAvailableToPayout() == 20; }));
    struct Case {
        const char* device;
        int id;
        uint8_t command;
        int64_t credits;
        int count;
        BoardFramePeer::Fault fault;
    };
    const Case cases[] = {
        {"hopper", 1, 0x18, 10, 10, BoardFramePeer::MUTE},
        {"hopper", 1, 0x18, 10, 10, BoardFramePeer::LAG},
        {"recycler", 3, 0x94, 40, 2, BoardFramePeer::MUTE},
        {"recycler", 3, 0x94, 40, 2, BoardFramePeer::LAG},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.device) + " fault " + std::to_string(c.fault));
        Credit(11, c.credits);
        const int paidBefore = board.Paid(c.id);
        const int64_t out = Meter(c.id == 3 ? 324 : 401);
        board.Board().Script(c.command, c.fault, coinsdrv::gExchangeAttempts, 600);
        ASSERT_EQ(CashOut(c.credits), 0);
        ASSERT_TRUE(st.RunUntilPaidOut([&] { return board.Paid(c.id) - paidBefore == c.count; })) << "paid " << board.Paid(c.id) - paidBefore << ", balance " << st.Balance(11);
        st.RunFor(300);
        EXPECT_EQ(board.Paid(c.id) - paidBefore, c.count);
        EXPECT_EQ(st.Balance(11), 0);
        EXPECT_EQ(Meter(c.id == 3 ? 324 : 401), out + c.credits) << "each coin or bill booked once";
        EXPECT_FALSE(Handpay()) << "nothing left for the attendant";
        EXPECT_EQ(st.keys->GetPayoutCredit(), 0u);
        EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_ERROR));
        EXPECT_TRUE(inv->Holds());
        st.raised.clear();
    }
    coinsdrv::gExchangeAttempts = attempts;
}

// A payout never answered whose hopper jams after four of its ten coins:
// the four are booked, only the six it shows unpaid go to the attendant.
TEST_F(CoinsBoardCashoutTest, UnansweredPayoutThatStopsShortHandsOnlyTheRestToTheAttendant)
{
    const int attempts = coinsdrv::gExchangeAttempts;
    coinsdrv::gExchangeAttempts = 2;
    board.SetHopperStock(1, 50);
    board.JamHopperAfter(1, 4);
    Credit(11, 10);
    board.Board().Script(0x18, BoardFramePeer::MUTE, coinsdrv::gExchangeAttempts);
    ASSERT_EQ(CashOut(10), 0);
    ASSERT_TRUE(st.RunUntil([&] { return board.Paid(1) == 4 && st.Held() == 6; }));
    ASSERT_TRUE(RunTicking([&] { return Handpay(); }));
    EXPECT_EQ(st.Held(), 0) << "the rest is back on the balance for the handpay";
    st.RunFor(200);
    EXPECT_EQ(board.Paid(1), 4);
    EXPECT_EQ(st.Balance(11), 6);
    EXPECT_EQ(st.keys->GetPayoutCredit(), 6u) << "the rest, exactly";
    EXPECT_EQ(Meter(401), 4);
    EXPECT_TRUE(inv->Holds());
    EXPECT_EQ(st.keys->HandpayCommit(), 0);
    EXPECT_EQ(st.Balance(11), 0);
    EXPECT_TRUE(inv->Holds());
    coinsdrv::gExchangeAttempts = attempts;
}

// A payout never answered that the board does not show either (it never
// got it, or a repeat of it was refused): it may still be paid, so nothing
// is booked or handpaid; the station waits for the attendant and says why,
// and the attendant's key releases it. The payout's credits stay held in its
// record: no cash-out finds them, the board is given nothing more, and the
// attendant's settlement books what was paid and hands the rest on.
struct HeldPayout {
    const char* name;
    int id;
    uint8_t command;
    int64_t credits;
    std::vector<BoardFramePeer::Fault> faults;
};

class HeldPayoutTest : public CoinsBoardCashoutTest, public ::testing::WithParamInterface<HeldPayout> {};

TEST_P(HeldPayoutTest, UnansweredPayoutTheBoardDoesNotShowHoldsForTheAttendant)
{
    const HeldPayout& c = GetParam();
    const int attempts = coinsdrv::gExchangeAttempts;
    coinsdrv::gExchangeAttempts = 2;
    // The board's count holds a payout that went through.
    Credit(11, c.credits);
    ASSERT_EQ(CashOut(c.credits), 0);
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("HoperStopped") >= 1 && st.Balance(11) == 0; }));
    st.RunFor(100);
    const int paid = board.Paid(c.id);
    st.raised.clear();

    Credit(11, c.credits);
    const int held = st.app.CountLog("the board does not show the payout");
    for (BoardFramePeer::Fault fault : c.faults)
        board.Board().Script(c.command, fault);
    ASSERT_EQ(CashOut(c.credits), 0);
    ASSERT_TRUE(RunTicking([&] { return st.Locked(TMoneyAcceptor::LOCK_HOPPER_ERROR); }));
    st.RunFor(300);
    EXPECT_EQ(board.Paid(c.id), paid);
    EXPECT_EQ(st.Held(), c.credits) << "held apart, nothing booked";
    EXPECT_EQ(st.Balance(11), 0);
    EXPECT_FALSE(Handpay()) << "no handpay for what the board may pay";
    EXPECT_EQ(st.app.CountLog("the board does not show the payout"), held + 1);
    const TLocks::LockInfo& info = st.client->Lock.LockIDInfo(TMoneyAcceptor::LOCK_HOPPER_ERROR);
    EXPECT_EQ(info.LockDefaultMessage.rfind("Payout not confirmed by the device. ", 0), 0u) << info.LockDefaultMessage;
    EXPECT_NE(info.LockDefaultMessage.find(" wait for the device. Please call the attendant."), std::string::npos)
        << info.LockDefaultMessage;
    EXPECT_TRUE(inv->Holds());

    // The attendant's key, in and out at once: the station goes on, the
    // payout's credits stay held for the device.
    st.bm->OnAdminKeyIn();
    st.bm->OnAdminKeyOut();
    EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_ERROR));
    ASSERT_TRUE(RunTicking([&] { return !st.Locked(TMoneyAcceptor::LOCK_HOPPER_PAYOUT); }));
    EXPECT_EQ(st.Held(), c.credits);
    EXPECT_EQ(st.Balance(11), 0);
    EXPECT_TRUE(inv->Holds());

    // Nothing is payable: the board is given nothing more, no handpay
    // opens, and the unsettled payout's record is kept.
    const size_t sent = board.Board().Sent(c.command);
    EXPECT_EQ(CashOut(c.credits), -1) << "nothing payable";
    st.RunFor(300);
    EXPECT_EQ(board.Board().Sent(c.command), sent);
    EXPECT_FALSE(Handpay());
    EXPECT_EQ(st.tdb.QueryInt("select GIVEN from DEVICE_PAYOUTS where DEVICE = ?", {std::to_string(c.id)}),
              c.id == 3 ? c.credits / 20 : c.credits)
        << "the unsettled payout's record is kept";

    // The attendant finds nothing paid: the whole amount goes to a handpay.
    ASSERT_TRUE(st.money->SettlePayout(c.id, 0, true));
    EXPECT_EQ(st.Held(), 0);
    ASSERT_TRUE(Handpay());
    EXPECT_EQ(st.keys->GetPayoutCredit(), static_cast<uint64_t>(c.credits));
    EXPECT_EQ(st.keys->HandpayCommit(), 0);
    EXPECT_EQ(st.Balance(11), 0);
    EXPECT_EQ(board.Paid(c.id), paid);
    EXPECT_TRUE(inv->Holds());
    coinsdrv::gExchangeAttempts = attempts;
}

INSTANTIATE_TEST_SUITE_P(Faults, HeldPayoutTest,
                         ::testing::Values(HeldPayout{"hopper_lost", 1, 0x18, 2, {BoardFramePeer::DROP, BoardFramePeer::DROP}},
                                           HeldPayout{"hopper_repeat_refused", 1, 0x18, 2,
                                                      {BoardFramePeer::DROP, BoardFramePeer::REFUSE}},
                                           HeldPayout{"recycler_lost", 3, 0x94, 40,
                                                      {BoardFramePeer::DROP, BoardFramePeer::DROP}}),
                         [](const ::testing::TestParamInfo<HeldPayout>& info) { return info.param.name; });

// A slower board reports its last payout's count for a while after taking
// the next: that count is not booked against the next payout, which books
// only what leaves; a jam then hands the rest to the attendant exactly.
TEST_F(CoinsBoardCashoutTest, ASlowBoardsOlderCountIsNotBookedAgainstTheNextPayout)
{
    board.SetRecyclerBills(20);
    ASSERT_TRUE(st.RunUntil([&] { return st.money->GetBillRecyclerBillsAvailableToPayout() == 20; }));
    board.ClearPaidAfter(4);
    struct Case {
        const char* device;
        int id;
        int64_t first, next, value;
    };
    for (const Case& c : {Case{"hopper", 1, 5, 3, 1}, Case{"recycler", 3, 60, 40, 20}}) {
        SCOPED_TRACE(c.device);
        Credit(11, c.first);
        ASSERT_EQ(CashOut(c.first), 0);
        ASSERT_TRUE(st.RunUntil([&] { return st.Raised("HoperStopped") >= 1 && st.Balance(11) == 0; }));
        st.RunFor(100);
        st.raised.clear();

        // The next payout: one coin or bill leaves, then the device jams.
        if (c.id == 3)
            board.JamRecyclerAfter(1, true);
        else
            board.JamHopperAfter(1, 1);
        Credit(11, c.next);
        const int paid = board.Paid(c.id);
        ASSERT_EQ(CashOut(c.next), 0);
        ASSERT_TRUE(st.RunUntil([&] { return board.Paid(c.id) == paid + 1; }));
        ASSERT_TRUE(RunTicking([&] { return Handpay(); }));
        st.RunFor(200);
        EXPECT_EQ(board.Paid(c.id), paid + 1);
        EXPECT_EQ(st.Balance(11), c.next - c.value) << "the one that left, not the older count";
        EXPECT_EQ(st.keys->GetPayoutCredit(), static_cast<uint64_t>(c.next - c.value)) << "the rest, exactly";
        EXPECT_TRUE(inv->Holds());
        EXPECT_EQ(st.keys->HandpayCommit(), 0);
        EXPECT_EQ(st.Balance(11), 0);
        EXPECT_TRUE(inv->Holds());
        st.raised.clear();
    }
}

// Each credit kind on its own: cashable and non-restricted credits leave
// through the devices, each booked from its own kind; restricted credits
// are not paid out at all.
TEST_F(CoinsBoardCashoutTest, EachCreditKindOnItsOwn)
{
    for (int kind : {11, 12, 10}) {
        SCOPED_TRACE(kind);
        Credit(kind, 23);
        const int bills = board.Paid(3);
        const int coins = board.Paid(1);
        CashOut(-1);
        if (kind == 10) {
            st.RunFor(300);
            EXPECT_EQ(st.Balance(10), 23);
            EXPECT_EQ(board.Paid(3), bills);
            EXPECT_EQ(board.Paid(1), coins);
        } else {
            ASSERT_TRUE(st.RunUntil([&] { return st.Balance(kind) == 0 && st.Raised("HoperStopped") >= 2; }));
            st.RunFor(200);
            EXPECT_EQ(board.Paid(3), bills + 1);
            EXPECT_EQ(board.Paid(1), coins + 3);
            EXPECT_FALSE(Handpay());
            EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_ERROR));
        }
        EXPECT_TRUE(inv->Holds());
        st.raised.clear();
    }
}

// Past 32 bits: the devices are given what their commands can carry (a
// hopper 65535 coins, the recycler the bills it holds); the rest stays on
// the balance, nothing is lost or created.
TEST_F(CoinsBoardCashoutTest, AmountPast32BitsPaysWhatTheDevicesCanCarry)
{
    const int64_t credits = (int64_t{1} << 32) + 7;
    st.client->SetLimits(0, 0);
    Credit(11, credits);
    EXPECT_EQ(st.money->HoperCashout(0x7FFFFFFF / 100 * 100, true, true), 2147483600 - 5 * 2000 - 65535 * 100);
    ASSERT_TRUE(st.RunUntil([&] { return board.Paid(3) == 5 && board.Paid(1) >= 3; }));
    EXPECT_EQ(board.Board().LastData(0x18), (Bytes{0xFF, 0xFF})) << "the hopper's count is not cut to its low bits";
    // The attendant stops the hopper: what left is booked, the rest stays.
    ASSERT_EQ(st.money->ClearHoperCTG(1, 0), 0);
    ASSERT_TRUE(st.RunUntil([&] { return st.money->GetHoperCTG(1) == 0 && st.Raised("HoperStopped") >= 2; }));
    st.RunFor(200);
    EXPECT_EQ(st.Balance(11), credits - 100 - board.Paid(1));
    EXPECT_FALSE(Handpay());
    EXPECT_TRUE(inv->Holds());
}

// Hopper 2 holds the count of its last payout (3 coins) when hopper 1 pays:
// none of hopper 2's coins is reported or booked again.
class TwoHoppersTest : public CoinsBoardCashoutTest {
protected:
    void BeforeLoad() override
    {
        st.Set("COIN_WAY_3", 100);
        st.Set("HOPER_2_WAY", 3);
        board.SetHopperPaid(2, 3);
    }
};

TEST_F(TwoHoppersTest, PayingFromOneHopperBooksNoCoinOfTheOther)
{
    ASSERT_EQ(st.money->Hoper2CoinsValueCents, 100);
    ASSERT_TRUE(st.RunUntil([&] { return st.money->IsHopperCommunicationOK(2); }));
    Credit(11, 10);
    // Hopper 1 alone is asked, as the attendant's refill page asks it.
    ASSERT_EQ(st.money->PayViaHopper(5, TMoneyAcceptor::HOPPER_1), 0);
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("HoperStopped") >= 1 && st.Balance(11) == 5; }));
    st.RunFor(300);
    EXPECT_EQ(board.Paid(1), 5);
    EXPECT_EQ(st.Balance(11), 5) << "only hopper 1's five coins";
    EXPECT_EQ(Meter(401), 5);
    EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_ERROR));
    EXPECT_TRUE(inv->Holds());
}

// Payouts a stopped station left on record, taken up by the next start once
// the board reports.
class LeftOverPayoutTest : public CoinsBoardCashoutTest {
protected:
    void BeforeLoad() override
    {
        // Of 9 credits, those of the coins not booked are held for the payout.
        Credit(11, 9);
        st.tdb.Exec("execute procedure DEVICE_PAYOUT_HOLD(?, 1, 5, ?)",
                    {MoneyStation::kClient, std::to_string(5 - booked)});
        st.tdb.Exec("update DEVICE_PAYOUTS set BOOKED = ?, ACKED = ? where CLIENT_IP = ?",
                    {std::to_string(booked), acked ? "1" : "0", MoneyStation::kClient});
        // Hopper 1 paid 3 of the 5 and jammed with 2 to go.
        board.SetHopperPaid(1, 3);
        board.SetStatus(4, 2);
        board.SetStatus(0, 0x10);
    }
    int64_t Records() { return st.tdb.QueryInt("select count(*) from DEVICE_PAYOUTS"); }

    bool acked = true;
    int booked = 1;
};

TEST_F(LeftOverPayoutTest, WhatLeftIsBookedOnceAndTheRestHandpaid)
{
    ASSERT_TRUE(st.RunUntil([&] { return board.Board().Sent(0xD0) >= 1; })) << "the jammed hopper is stopped";
    board.SetStatus(4, 0);
    board.SetStatus(0, 0);
    ASSERT_TRUE(RunTicking([&] { return Handpay(); }));
    EXPECT_EQ(st.Balance(11), 9 - 2) << "the two coins not booked before";
    EXPECT_EQ(st.keys->GetPayoutCredit(), 2u) << "the two never paid";
    EXPECT_EQ(Records(), 0);
    EXPECT_TRUE(inv->Holds());
    st.RunFor(200);
    EXPECT_EQ(st.Balance(11), 7);
}

class UnansweredPayoutTest : public LeftOverPayoutTest {
protected:
    void BeforeLoad() override
    {
        // Nothing booked either: a booking would show that the device took it.
        acked = false;
        booked = 0;
        LeftOverPayoutTest::BeforeLoad();
        board.SetStatus(4, 0);
        board.SetStatus(0, 0);
    }
};

// The device never answered the count and now rests: whether its count is
// this payout's cannot be told, so nothing is booked, its credits stay held
// (the hopper takes no new payout) and the attendant looks. What the
// attendant states paid is booked, the rest goes back to the balance; coins
// the board reports beyond them later go to the technician's meter only.
TEST_F(UnansweredPayoutTest, NothingIsBookedUntilTheAttendantSettlesIt)
{
    ASSERT_TRUE(st.RunUntil([&] { return st.Locked(TMoneyAcceptor::LOCK_HOPPER_ERROR); }));
    st.RunFor(200);
    EXPECT_EQ(st.Balance(11), 4);
    EXPECT_EQ(st.Held(), 5);
    EXPECT_FALSE(Handpay());
    EXPECT_EQ(Records(), 1) << "the record outlives the restart";
    const std::string said = st.client->Lock.LockIDInfo(TMoneyAcceptor::LOCK_HOPPER_ERROR).LockDefaultMessage;
    EXPECT_EQ(said.rfind("Payout not confirmed by the device. 5", 0), 0u) << said;
    EXPECT_NE(said.find("wait for the device. Please call the attendant."), std::string::npos) << said;
    EXPECT_TRUE(inv->Holds());
    // The hopper takes no new payout while the record is open.
    EXPECT_NE(st.money->PayViaHopper(2, 1), 0);
    EXPECT_EQ(board.Board().Sent(0x18), 0u);

    const std::vector<TMoneyAcceptor::TUnsettledPayout> open = st.money->UnsettledPayouts();
    ASSERT_EQ(open.size(), 1u);
    EXPECT_EQ(open[0].device, 1);
    EXPECT_EQ(open[0].given, 5);
    EXPECT_EQ(open[0].shown, 3) << "the count the board shows";
    EXPECT_EQ(open[0].heldCredits, 5);
    // The attendant counts two coins in the tray.
    ASSERT_TRUE(st.money->SettlePayout(1, 2, false));
    EXPECT_EQ(Meter(401), 2);
    EXPECT_EQ(st.Held(), 0);
    EXPECT_EQ(st.Balance(11), 4 + 3) << "the three not paid are back";
    EXPECT_TRUE(st.money->UnsettledPayouts().empty());
    EXPECT_TRUE(inv->Holds());

    // Late: the board shows two more coins of that payout.
    board.SetHopperPaid(1, 5);
    ASSERT_TRUE(RunTicking([&] { return Meter(TMoneyAcceptor::METER_PAID_AFTER_SETTLEMENT) == 2; }));
    st.RunFor(200);
    EXPECT_EQ(Meter(TMoneyAcceptor::METER_PAID_AFTER_SETTLEMENT), 2) << "counted once";
    EXPECT_EQ(st.Balance(11), 7) << "never on the player's balance";
    EXPECT_EQ(Meter(401), 2);
    EXPECT_EQ(st.tdb.QueryInt("select LATE from DEVICE_PAYOUTS where DEVICE = 1"), 2);
    EXPECT_TRUE(inv->Holds());
}

} // namespace
