// Bills into credit: the money device manager loads the real ID-003 driver on
// a scripted validator, and the bills' roads end in the real money flow on an
// embedded database, with the money invariant after each.
#include <gtest/gtest.h>

#include <string>

#include "support/Id003Validator.h"
#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "support/WaitFor.h"
#include "terminal/drv/money/TMoneyAcceptor.h"

namespace {

const uint8_t kChannel3 = 0x63;  // BILL_3_VALUE: 20 EUR
const uint8_t kChannel4 = 0x64;  // no value configured
const uint8_t kInhibit = 0xC3;

class BillPayinTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        st.Set("BILL_ACC_TYPE", TMoneyAcceptor::BILL_ID003);
        st.Set("BILL_ACC_PORT", validator.Path());
        st.Set("BILL_3_VALUE", 20);
        for (const char* action : {"BillStacked", "BillReturned", "BillAcceptedNotConfirmed",
                                   "BillWaitingUserEscrowConfirm"})
            st.Watch(action);
    }

    void Start()
    {
        ASSERT_EQ(st.LoadDevices(), 0);
        ASSERT_TRUE(st.RunUntil([&] { return st.money->IsBillAcceptorCommunicationOK(); }));
        ASSERT_TRUE(st.RunUntil([&] { return st.money->getBillAcceptorStatus() == "Ready"; }));
        // The driver's start-up is over (a reset would drop an inserted
        // bill) and the queued enabling has reached it.
        st.RunFor(100);
        const size_t polls = validator.Sent(0x11);
        ASSERT_TRUE(st.RunUntil([&] { return validator.Sent(0x11) >= polls + 3; }));
        ASSERT_TRUE(st.money->IsEnabled());
    }

    // The validator is idle again after an item's road.
    bool Idle()
    {
        return st.RunUntil([&] { return validator.Status() == 0x11 && !st.bm->isPayinPending(); });
    }

    Id003Validator validator;
    MoneyDeviceStation st;
    MoneyInvariant inv{st.tdb.Path(), MoneyStation::kClient};
};

TEST_F(BillPayinTest, BillInEscrowBecomesCreditWhenStacked)
{
    Start();
    EXPECT_EQ(st.StatusFile("bill.type"), "ID-003");
    EXPECT_EQ(st.StatusFile("bill.port"), validator.Path());
    EXPECT_EQ(st.StatusFile("ticket.type"), "-");

    validator.InsertBill(kChannel3);
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("BillStacked") == 1; }));
    EXPECT_EQ(st.raised["BillStacked"][0], 20);
    EXPECT_EQ(st.Raised("BillAcceptedNotConfirmed"), 1u);
    EXPECT_EQ(st.Balance(11), 20);
    EXPECT_FALSE(st.bm->isPayinPending());
    EXPECT_EQ(st.money->getBillAcceptorStatus(), "Ready");
    EXPECT_TRUE(inv.Holds());
}

// A bill is returned, never credited, when the station is locked or its
// channel has no value; the money flow is untouched.
TEST_F(BillPayinTest, RefusedBillsAreReturnedWithoutCredit)
{
    Start();
    struct Case {
        const char* name;
        uint8_t escrow;
        bool locked;
    } cases[] = {{"station locked", kChannel3, true}, {"channel without value", kChannel4, false}};
    size_t returned = 0;
    for (const Case& c : cases) {
        if (c.locked)
            st.client->Lock.LockID(TMoneyAcceptor::LOCK_CARD_READER);
        const size_t returns = validator.Sent(0x43);
        validator.InsertBill(c.escrow);
        ASSERT_TRUE(st.RunUntil([&] { return st.Raised("BillReturned") >= returned + 2; })) << c.name;
        returned = st.Raised("BillReturned");
        EXPECT_GT(validator.Sent(0x43), returns) << c.name << ": the validator was told to return it";
        EXPECT_EQ(st.Raised("BillStacked"), 0u) << c.name;
        EXPECT_EQ(st.Balance(11), 0) << c.name;
        EXPECT_EQ(st.money->getBillAcceptorStatus(), "BILL RETURNED") << c.name;
        ASSERT_TRUE(Idle()) << c.name;
        st.client->Lock.UnlockID(TMoneyAcceptor::LOCK_CARD_READER);
    }
    EXPECT_TRUE(inv.Holds());
    EXPECT_TRUE(inv.PendingIn().empty());
}

// A channel's value saved as REJECT (the machine setup page stores it so,
// and its conversion row goes with it) holds from the save on: its bill is
// returned, though the validator was started taking it.
TEST_F(BillPayinTest, AChannelSavedAsRejectIsRefusedFromTheSaveOn)
{
    tavik_sdl2::TAppParam* channel = st.app.SetParam("BILL_5_VALUE", "50", tavik_sdl2::PARAM_GLOBAL);
    channel->Save(tavik_sdl2::TAppParam::SYNC);
    Start();
    channel->SetValue("0");
    channel->Save(tavik_sdl2::TAppParam::SYNC);
    const size_t returns = validator.Sent(0x43);
    validator.InsertBill(0x65);
    ASSERT_TRUE(st.RunUntil([&] { return validator.Sent(0x43) > returns; })) << "the validator is told to return it";
    ASSERT_TRUE(Idle());
    EXPECT_EQ(st.Raised("BillStacked"), 0u);
    EXPECT_EQ(st.Balance(11), 0);
    EXPECT_TRUE(inv.Holds());
}

// The player confirms a bill with the key; an unconfirmed bill is returned
// by the escrow task once its time is up (the clock moved by hand).
TEST_F(BillPayinTest, EscrowConfirmationByThePlayerAndItsTimeOut)
{
    st.Set("WAIT_BILL_ESCROW_CONFIRMATION_SEC", 10);
    Start();
    validator.InsertBill(kChannel3);
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("BillWaitingUserEscrowConfirm") == 1; }));
    EXPECT_EQ(st.raised["BillWaitingUserEscrowConfirm"][0], 10);
    EXPECT_TRUE(st.money->IsEscrowConfirmationPending());
    st.RunFor(100);
    EXPECT_EQ(st.Balance(11), 0) << "nothing before the player confirms";

    SDL_Event key{};
    key.type = SDL_USEREVENT;
    key.user.code = 0x20001;
    key.user.data1 = reinterpret_cast<void*>(241);
    key.user.data2 = reinterpret_cast<void*>(241);
    EXPECT_EQ(st.money->Ioctl(1, reinterpret_cast<unsigned long>(&key)), 0) << "the key goes on to other listeners";
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("BillStacked") == 1; }));
    EXPECT_EQ(st.Balance(11), 20);
    ASSERT_TRUE(Idle());

    // Later, without the key: returned after the 10 s.
    st.clock.Advance(5000);
    validator.InsertBill(kChannel3);
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("BillWaitingUserEscrowConfirm") == 2; }));
    st.clock.Advance(10001);
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("BillReturned") == 1; }));
    EXPECT_FALSE(st.money->IsEscrowConfirmationPending());
    ASSERT_TRUE(Idle());
    EXPECT_EQ(st.Balance(11), 20);
    EXPECT_TRUE(inv.Holds());
}

// A bill the board already stacked (forced) can never be returned: when its
// booking fails, or its player confirmation runs out, it is recorded and the
// station locked for the attendant, never shown as returned.
TEST_F(BillPayinTest, ForcedBillThatCannotBeBookedLocksTheStation)
{
    Start();
    auto forcedBill = [&] {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        e.user.code = 0xC1002;  // the board's own validator: bill in escrow
        e.user.data1 = reinterpret_cast<void*>(2004);
        e.user.data2 = reinterpret_cast<void*>(1);
        return st.money->Ioctl(1, reinterpret_cast<unsigned long>(&e));
    };
    st.client->SetLimits(10, 0);  // the pay-in would pass the credit maximum
    ASSERT_EQ(forcedBill(), 1);
    st.RunFor(50);
    EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER));
    EXPECT_NE(st.money->getBillAcceptorStatus(), "BILL RETURNED");
    EXPECT_EQ(st.Raised("BillReturned"), 0u);
    EXPECT_EQ(st.Raised("BillStacked"), 0u);
    EXPECT_EQ(st.Balance(11), 0);
    // The validator's link coming back does not clear it: its cause remains.
    SDL_Event back{};
    back.type = SDL_USEREVENT;
    back.user.code = TMoneyAcceptor::BILL_ID003;
    st.money->Ioctl(1, reinterpret_cast<unsigned long>(&back));
    EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER));
    EXPECT_TRUE(inv.Holds());
}

TEST_F(BillPayinTest, ForcedBillWaitingPastItsConfirmationIsNeverReturned)
{
    st.Set("WAIT_BILL_ESCROW_CONFIRMATION_SEC", 5);
    Start();
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = 0xC1002;
    e.user.data1 = reinterpret_cast<void*>(2004);
    e.user.data2 = reinterpret_cast<void*>(1);
    st.money->Ioctl(1, reinterpret_cast<unsigned long>(&e));
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("BillWaitingUserEscrowConfirm") == 1; }));
    const size_t returns = validator.Sent(0x43);
    st.clock.Advance(5001);
    ASSERT_TRUE(st.RunUntil([&] { return st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER); }));
    st.RunFor(100);
    EXPECT_EQ(validator.Sent(0x43), returns) << "no return command";
    EXPECT_EQ(st.Raised("BillReturned"), 0u);
    EXPECT_FALSE(st.money->IsEscrowConfirmationPending());
    EXPECT_TRUE(inv.Holds());
}

// Test mode (refill and device test): a bill is stacked without credit and
// its stacked event books and raises nothing.
TEST_F(BillPayinTest, TestModeStacksWithoutCredit)
{
    Start();
    ASSERT_TRUE(st.money->EnableTestMode());
    const size_t stacks = validator.Sent(0x41);
    validator.InsertBill(kChannel3);
    ASSERT_TRUE(st.RunUntil([&] { return validator.Sent(0x41) > stacks; }));
    ASSERT_TRUE(Idle());
    st.RunFor(100);
    EXPECT_EQ(st.Raised("BillStacked"), 0u);
    EXPECT_EQ(st.Raised("BillAcceptedNotConfirmed"), 0u);
    EXPECT_EQ(st.Balance(11), 0);
    EXPECT_TRUE(inv.Holds());
    EXPECT_FALSE(st.money->DisableTestMode());
}

// The poll follows the locks: any lock inhibits the validator, its release
// enables it again; a stacker opened and closed sets and clears its lock.
TEST_F(BillPayinTest, LocksInhibitAndEnableTheValidator)
{
    Start();
    auto lastInhibit = [&] {
        int value = -1;
        for (const Bytes& f : validator.Peer().Frames())
            if (f.size() > 3 && f[2] == kInhibit)
                value = f[3];
        return value;
    };
    st.money->Poll();
    ASSERT_TRUE(st.money->IsEnabled());
    st.client->Lock.LockID(TMoneyAcceptor::LOCK_CARD_READER);
    st.money->Poll();
    EXPECT_FALSE(st.money->IsEnabled());
    EXPECT_EQ(st.money->getBillAcceptorStatus(), "Inhibit");
    ASSERT_TRUE(st.RunUntil([&] { return lastInhibit() == 1; }));
    st.client->Lock.UnlockID(TMoneyAcceptor::LOCK_CARD_READER);
    st.money->Poll();
    EXPECT_TRUE(st.money->IsEnabled());
    ASSERT_TRUE(st.RunUntil([&] { return lastInhibit() == 0; }));

    validator.SetStatus(0x44);  // stacker open
    ASSERT_TRUE(st.RunUntil([&] { return st.Locked(TMoneyAcceptor::LOCK_BILL_STACKER_OPEN); }));
    EXPECT_EQ(st.money->getBillAcceptorStatus(), "STACKER OPEN");
    st.money->Poll();
    EXPECT_FALSE(st.money->IsEnabled());
    validator.SetStatus(0x11);
    ASSERT_TRUE(st.RunUntil([&] { return !st.Locked(TMoneyAcceptor::LOCK_BILL_STACKER_OPEN); }));
    st.money->Poll();
    EXPECT_TRUE(st.money->IsEnabled());
    ASSERT_TRUE(st.RunUntil([&] { return lastInhibit() == 0; }));
}

// The player's confirmation outlasts the validator's escrow hold: the bill
// goes back, and with it the wait; a later key press books nothing.
TEST_F(BillPayinTest, AReturnedBillEndsThePlayersWait)
{
    st.Set("WAIT_BILL_ESCROW_CONFIRMATION_SEC", 60);
    Start();
    validator.InsertBill(kChannel3);
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("BillWaitingUserEscrowConfirm") == 1; }));
    st.clock.Advance(30001);  // the driver's hold runs out first
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("BillReturned") == 1; }));
    EXPECT_FALSE(st.money->IsEscrowConfirmationPending());
    ASSERT_TRUE(Idle());
    const size_t stacks = validator.Sent(0x41);
    st.money->PlayerConfirmEscrow();
    st.RunFor(300);
    EXPECT_EQ(validator.Sent(0x41), stacks) << "no stack for a bill that is gone";
    EXPECT_TRUE(inv.PendingIn().empty()) << "no pay-in for it";
    EXPECT_EQ(st.Balance(11), 0);
    EXPECT_TRUE(inv.Holds());
}

// A device fault's lock ends when the device is ready again; cheating is
// reported.
TEST_F(BillPayinTest, FaultLocksEndWithTheFaultAndCheatingIsReported)
{
    Start();
    struct Case {
        uint8_t status;
        int32_t lock;
    } cases[] = {{0x45, TMoneyAcceptor::LOCK_BILL_ACCEPTOR_JAM},
                 {0x46, TMoneyAcceptor::LOCK_BILL_STACKER_JAM},
                 {0x43, TMoneyAcceptor::LOCK_BILL_STACKER_FULL}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        validator.SetStatus(c.status);
        ASSERT_TRUE(st.RunUntil([&] { return st.Locked(c.lock); }));
        validator.SetStatus(0x11);
        ASSERT_TRUE(st.RunUntil([&] { return !st.Locked(c.lock); }));
    }
    validator.SetStatus(0x48);
    ASSERT_TRUE(st.RunUntil([&] { return st.money->getBillAcceptorStatus() == "CHEATED"; }));
}

// A type that carries two model codes loads the first model and stacks
// through it.
TEST_F(BillPayinTest, TypeWithTwoModelCodesStacks)
{
    st.Set("BILL_ACC_TYPE", TMoneyAcceptor::BILL_ID003 | TMoneyAcceptor::BILL_SSP);
    Start();
    validator.InsertBill(kChannel3);
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("BillStacked") == 1; }));
    EXPECT_EQ(st.Balance(11), 20);
    EXPECT_TRUE(inv.Holds());
}

// The validator gives a stack up (no ACK within its time) while the device
// stacks the bill after all: the manager hears of the failure, keeps the
// pay-in open, and what the device reports next credits it once.
TEST_F(BillPayinTest, AStackGivenUpIsHeardAndSettledByWhatTheDeviceReports)
{
    Start();
    validator.SetIgnoreStack(true);
    validator.InsertBill(kChannel3);
    ASSERT_TRUE(st.RunUntil([&] { return validator.Sent(0x41) >= 2; }));
    validator.SetStatus(0x14);  // it took the bill in anyway
    st.clock.Advance(8001);
    ASSERT_TRUE(st.RunUntil([&] { return st.Balance(11) == 20; }));
    ASSERT_TRUE(Idle());
    bool heard = false;
    for (int code : st.codes)
        heard = heard || code == TMoneyAcceptor::BILL_ID003 + 0x10000;
    EXPECT_TRUE(heard) << "the command failure reached the manager";
    st.RunFor(200);
    EXPECT_EQ(st.Balance(11), 20);
    EXPECT_TRUE(inv.PendingIn().empty());
    EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_BILL_IN_STACKER));
    EXPECT_TRUE(inv.Holds());
}

// The totals page's stacker figures count every bill stacked since the
// stacker was last emptied, the station's first bill among them.
TEST_F(BillPayinTest, StackerTotalHoldsEveryBillFromTheFirst)
{
    Start();
    for (int bill = 1; bill <= 4; ++bill) {
        validator.InsertBill(kChannel3);
        ASSERT_TRUE(st.RunUntil([&] { return st.Raised("BillStacked") == size_t(bill); }));
        ASSERT_TRUE(Idle());
    }
    ASSERT_TRUE(st.RunUntil([&] { return st.Meter(320) == 4; }));
    auto figure = [&](const std::string& column) {
        return st.tdb.QueryString("SELECT CAST(" + column + " AS VARCHAR(24)) FROM LOG_TOTALS_ALL(0) "
                                  "WHERE RES_CLIENT_IP = ?",
                                  {MoneyStation::kClient});
    };
    EXPECT_EQ(figure("RES_BILL_IN"), "80.00");
    EXPECT_EQ(figure("RES_STACKER_TOTAL"), "80.00");
    EXPECT_EQ(figure("RES_BILLS_IN_STACKER"), "4");
    EXPECT_TRUE(inv.Holds());
}

} // namespace
