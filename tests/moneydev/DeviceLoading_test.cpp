// Loading the money devices from their parameters, and the poll that turns
// the station's state into money acceptance.
#include <gtest/gtest.h>

#include "TLocks.h"
#include "support/MoneyDeviceStation.h"
#include "support/MoneyInvariant.h"
#include "support/CoinsBoard.h"
#include "support/RzBoard.h"
#include "terminal/drv/money/TBillValidatorModels.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/money/TTicketPrinterModels.h"
#include "terminal/drv/system/VIRidarariZ6/RZPboard_cmd.h"

namespace {

TEST(DeviceModels, FirstMatchingTypeWinsAndTwoPrintersAreRefused)
{
    struct Case {
        int type;
        const char* text;  // "" for none
    } cases[] = {
        {0x41000 | 0x42000, "ID-003"}, {0x44000 | 0x42000, "EBDS Protocol"}, {0x48000, "Single Byte Protocol"},
        {0x1040000, "BSCP Protocol"},  {0x42000, "SSP Protocol"},           {0x1000, ""},
        {0, ""},
    };
    for (const Case& c : cases) {
        const TBillValidatorModel* model = BillValidatorModel(FindBillValidatorModel(c.type));
        EXPECT_EQ(model ? model->typeText : "", std::string(c.text)) << std::hex << c.type;
    }
    EXPECT_EQ(TicketPrinterModel(FindTicketPrinterModel(0x401000))->typeText, std::string("LINE JOB PRINTER"));
    EXPECT_EQ(TicketPrinterModel(FindTicketPrinterModel(0x402000 | 0x100))->typeText, std::string("TEMPLATE PRINTER"));
    EXPECT_EQ(FindTicketPrinterModel(0x401000 | 0x402000), -1);
    EXPECT_EQ(FindTicketPrinterModel(0), -1);
}

class DeviceLoadingTest : public ::testing::Test {
protected:
    MoneyDeviceStation st;
};

TEST_F(DeviceLoadingTest, NothingConfiguredLoadsNoDriverAndTheLockTree)
{
    ASSERT_EQ(st.LoadDevices(), 0);
    EXPECT_EQ(st.LoadDevices(), 0) << "loaded once";
    EXPECT_EQ(st.app.CountLog("NOT LOADING Ticket Printer driver."), 1);
    EXPECT_EQ(st.app.CountLog("NOT LOADING Bill Acceptor driver. Type=0"), 1);
    EXPECT_EQ(st.app.CountLog("NOT LOADING Coin Acceptor driver. Type=0"), 1);
    EXPECT_FALSE(st.money->IsBillAcceptorConnected());
    EXPECT_TRUE(st.money->IsTicketPrinterReady()) << "no printer: nothing holds money acceptance";
    for (const char* file : {"ticket.type", "bill.port", "coin.type", "hopper.version"})
        EXPECT_EQ(st.StatusFile(file), "-") << file;
    // The peripherals group: devices at 3, 4, 5 and the added locks above.
    TLocks* peripherals = st.client->Lock.LockGroup(6);
    ASSERT_NE(peripherals, nullptr);
    EXPECT_EQ(peripherals->LockLevelID(3), TMoneyAcceptor::LOCK_GROUP_TICKET);
    EXPECT_EQ(peripherals->LockLevelID(4), TMoneyAcceptor::LOCK_GROUP_COIN);
    EXPECT_EQ(peripherals->LockLevelID(5), TMoneyAcceptor::LOCK_GROUP_BILL);
    EXPECT_EQ(peripherals->LockLevelID(6), TMoneyAcceptor::LOCK_HOPPER_PAYOUT);
    EXPECT_EQ(peripherals->LockLevelID(7), TMoneyAcceptor::LOCK_HOPPER_ERROR);
    EXPECT_EQ(peripherals->LockLevelID(8), TMoneyAcceptor::LOCK_EXTERNAL_MEMORY);
    EXPECT_EQ(peripherals->LockLevelID(9), TMoneyAcceptor::LOCK_CARD_READER);
    // The validator's link lock stays while no validator communicates.
    st.client->Lock.LockID(TMoneyAcceptor::LOCK_BILL_LINK);
    st.client->Lock.UnlockID(TMoneyAcceptor::LOCK_BILL_LINK);
    EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_BILL_LINK));
}

// A validator on the board's alias with the board on its second port has
// no port of its own: it searches, here only ports of the test's own.
TEST_F(DeviceLoadingTest, DriverThatDoesNotStartAndThePortAliasOfTheBoard)
{
    st.Set("BILL_ACC_TYPE", TMoneyAcceptor::BILL_SSP);
    st.Set("BILL_ACC_PORT", "viridarariz6");
    st.Set("VIRIDARARIZ6_PORT", "/dev/ttyUSB2");
    ASSERT_EQ(st.LoadDevices(), 0);
    EXPECT_EQ(st.StatusFile("bill.port"), "AUTO") << "ttyUSB2 leaves no port for the validator";
    EXPECT_EQ(st.StatusFile("bill.type"), "SSP Protocol");
    EXPECT_EQ(st.app.CountLog("load ERROR"), 1) << "no validator answered";
    EXPECT_EQ(st.app.CountLog("checking for device on /dev/"), 0) << "a real port was opened";
    EXPECT_EQ(st.money->hBillAcceptorDriver, nullptr);
}

// The printer and the validator take the ports below the board's on its
// adapter (numbers no machine has: nothing real is opened).
TEST_F(DeviceLoadingTest, DevicesOnThePortsBelowTheBoard)
{
    st.Set("BILL_ACC_TYPE", TMoneyAcceptor::BILL_SSP);
    st.Set("BILL_ACC_PORT", "VIRIDARARIZ6");
    st.Set("TICKET_TYPE", TMoneyAcceptor::TICKET_TEMPLATE);
    st.Set("TICKET_PORT", "viridarariz6");
    st.Set("VIRIDARARIZ6_PORT", "/dev/ttyUSB9902");
    ASSERT_EQ(st.LoadDevices(), 0);
    EXPECT_EQ(st.StatusFile("ticket.port"), "/dev/ttyUSB9901");
    EXPECT_EQ(st.StatusFile("ticket.type"), "TEMPLATE PRINTER");
    EXPECT_EQ(st.StatusFile("bill.port"), "/dev/ttyUSB9899");
    EXPECT_EQ(st.money->hBillAcceptorDriver, nullptr);
}

TEST_F(DeviceLoadingTest, CoinsAndHoppersBoardSettingsFromTheirDefaults)
{
    st.Set("COIN_SYS_TYPE", TMoneyAcceptor::COIN_HOPPER_BOARD);
    st.Set("COIN_SYS_PORT", "/dev/null");
    st.Set("COIN_2_VALUE", 100);  // two channels with the hopper's coin: the later wins
    st.Set("BILL_3_VALUE", 20);
    st.Set("BILL_RECYCLE_CHANNEL", 3);
    ASSERT_EQ(st.LoadDevices(), 0);
    TMoneyAcceptor& m = *st.money;
    EXPECT_EQ(m.Hoper1CoinsValueCents, 100) << "way 2 sends 100-cent coins";
    EXPECT_EQ(m.Hoper1MCID, 3008) << "channel 5";
    EXPECT_EQ(m.Hoper2CoinsValueCents, 0);
    EXPECT_EQ(m.Hoper2MCID, 0);
    EXPECT_EQ(m.GetCoinValueCents(2), 20);
    EXPECT_EQ(m.GetCoinValueCents(5), 200);
    EXPECT_EQ(m.GetCoinValueCents(8), 0);
    EXPECT_EQ(m.Recycler1BillValueCents, 2000);
    EXPECT_EQ(m.Recycler1MCID, 2004);
    EXPECT_TRUE(m.IsBillAcceptorConnected());
    EXPECT_NE(m.GetCoinsHnd(), nullptr) << "the manager starts the board's driver";
    EXPECT_EQ(st.StatusFile("coin.type"), "CCTalk v1");
    EXPECT_EQ(m.PayViaHopper(1, 4), -1) << "no such device";
}

// The poll: money acceptance follows the station, the printing lock waits
// for the casino system's tickets, the casino system's bill switches count
// only with a SAS module.
TEST_F(DeviceLoadingTest, PollFollowsTheStation)
{
    ASSERT_EQ(st.LoadDevices(), 0);
    st.money->Poll();
    EXPECT_TRUE(st.money->IsEnabled());
    st.app.GenerateAction("AttendantMenuOnOpen");
    st.Turn();
    st.money->Poll();
    EXPECT_FALSE(st.money->IsEnabled());
    st.app.GenerateAction("AttendantMenuOnClose");
    st.Turn();
    st.money->Poll();
    EXPECT_TRUE(st.money->IsEnabled());

    st.Set("SAS_BILL_ACCEPTOR_ENABLED", "0");
    st.money->Poll();
    EXPECT_TRUE(st.money->IsEnabled()) << "no SAS module";
    st.Set("SAS_BILL_ACCEPTOR_ENABLED", "1");

    st.client->Lock.LockID(TMoneyAcceptor::LOCK_TICKET_PRINTING);
    st.Set("TICKET_REC_TO_PRINT", "1");
    st.money->Poll();
    EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_TICKET_PRINTING));
    EXPECT_FALSE(st.money->IsEnabled());
    st.Set("TICKET_REC_TO_PRINT", "");
    st.money->Poll();
    EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_TICKET_PRINTING));
    st.money->Poll();
    EXPECT_TRUE(st.money->IsEnabled());
}

// Rows of the event table that no scripted device plays here: the shared
// class bits decide in the table's order, and a code of no row goes on.
TEST_F(DeviceLoadingTest, EventTableRows)
{
    ASSERT_EQ(st.LoadDevices(), 0);
    auto post = [&](int code, intptr_t data1 = 0) {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        e.user.code = code;
        e.user.data1 = reinterpret_cast<void*>(data1);
        return st.money->Ioctl(1, reinterpret_cast<unsigned long>(&e));
    };
    EXPECT_EQ(post(0xC1080), 1);
    EXPECT_EQ(st.money->getBillAcceptorStatus(), "BILL RETURNED") << "the board's validator, not the EEPROM";
    EXPECT_EQ(post(0x81080), 1);
    EXPECT_EQ(st.money->getCoinStatus(), "EEPROM disconnected");
    EXPECT_EQ(post(0x41800), 0) << "the ticket bit alone is no event";
    EXPECT_EQ(post(0x800040), 0) << "the board's switch event goes on";

    // Printing, then a printer error: only the error's lock; operating again
    // releases the printer's locks but keeps "Printing ticket".
    EXPECT_EQ(post(TMoneyAcceptor::PRINTER_PRINTING), 1);
    EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_TICKET_PRINTING));
    EXPECT_EQ(post(TMoneyAcceptor::PRINTER_ERROR), 1);
    EXPECT_EQ(st.money->getTicketPrinterStatus(), " Not ready.");
    EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_TICKET_NOT_READY));
    EXPECT_EQ(post(TMoneyAcceptor::PRINTER_OPERATING), 1);
    EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_TICKET_NOT_READY));
    EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_TICKET_PRINTING));
    EXPECT_EQ(post(TMoneyAcceptor::PRINTER_COMMUNICATION_ERROR), 1);
    EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_TICKET_LINK));

    // ccTalk links behind a board: each device its own lock.
    EXPECT_EQ(post(0x80801, 2), 1);
    EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_ERROR));
    EXPECT_EQ(st.money->getHoppersStatus(), "Hopper2 Communication error.");
    EXPECT_EQ(post(0x80800, 2), 1);
    EXPECT_FALSE(st.Locked(TMoneyAcceptor::LOCK_HOPPER_ERROR));
    EXPECT_EQ(post(0x80801, 4), 1);
    EXPECT_TRUE(st.Locked(TMoneyAcceptor::LOCK_RECYCLER_LINK));
}

// A coin through the RZ board becomes credit with its meters; one that
// cannot be booked locks the coin acceptor and raises nothing.
TEST(CoinPayin, CoinsThroughTheRzBoard)
{
    RzBoard board;
    MoneyDeviceStation st;
    st.Set("COIN_5_VALUE", 100);
    st.Watch("CoinStacked");
    ASSERT_EQ(st.LoadDevices(), 0);
    RZPboard::TDrvConfig c;
    c.pSerialFileName = board.Path();
    c.SDLEventCode_OnCoinAccepted = 0x882002;
    for (int n = 1; n <= 8; ++n)
        c.SDLEventData_COIN_Denomi[n - 1] = 3000 + 2 * (n - 1);
    RZPboard::TRZPboard handle = RZPboard::Init(&c);
    ASSERT_NE(handle, nullptr);
    st.money->CoinsType = TMoneyAcceptor::COIN_RZ_BOARD;
    st.money->hCoinsDriver = handle;
    st.money->CoinValueCents[4] = 100;  // what the system devices module fills for the RZ board
    MoneyInvariant inv(st.tdb.Path(), MoneyStation::kClient);
    ASSERT_TRUE(st.RunUntil([&] { return st.money->IsCoinCommunicationOK(); }));
    board.InsertCoin(5);
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("CoinStacked") == 1; }));
    EXPECT_EQ(st.raised["CoinStacked"][0], 100);
    EXPECT_EQ(st.Balance(11), 1);
    EXPECT_EQ(st.Meter(400), 1) << "coins in";
    EXPECT_EQ(st.Meter(402), 1) << "coins to cash box";
    EXPECT_TRUE(inv.Holds());

    st.client->SetLimits(1, 0);  // the next coin would pass the credit maximum
    board.InsertCoin(5);
    ASSERT_TRUE(st.RunUntil([&] { return st.Locked(TMoneyAcceptor::LOCK_COIN_NOT_PAID); }));
    st.RunFor(100);
    EXPECT_EQ(st.Raised("CoinStacked"), 1u);
    EXPECT_EQ(st.money->getCoinStatus(), "Coin Accepted Not Paid!");
    EXPECT_EQ(st.Balance(11), 1);
    EXPECT_EQ(st.Meter(400), 1);
    EXPECT_TRUE(inv.Holds());
    st.money->hCoinsDriver = nullptr;
    RZPboard::Destroy(handle);
}

// The coins and hoppers board is started by the manager from its settings;
// a coin through it becomes credit.
TEST(CoinPayin, CoinsThroughTheCoinsAndHoppersBoard)
{
    CoinsBoard board;
    MoneyDeviceStation st;
    st.Set("COIN_SYS_TYPE", TMoneyAcceptor::COIN_HOPPER_BOARD);
    st.Set("COIN_SYS_PORT", board.Path());
    st.Watch("CoinStacked");
    ASSERT_EQ(st.LoadDevices(), 0);
    EXPECT_EQ(st.app.CountLog("Loading RiRODOD Board driver on"), 1);
    EXPECT_NE(st.money->GetCoinsHnd(), nullptr);
    MoneyInvariant inv(st.tdb.Path(), MoneyStation::kClient);
    ASSERT_TRUE(st.RunUntil([&] { return st.money->IsCoinCommunicationOK(); }));
    board.InsertCoin(5);  // channel 5: 100 cents by default
    ASSERT_TRUE(st.RunUntil([&] { return st.Raised("CoinStacked") == 1; }));
    EXPECT_EQ(st.raised["CoinStacked"][0], 100);
    EXPECT_EQ(st.Balance(11), 1);
    EXPECT_EQ(st.Meter(400), 1);
    EXPECT_TRUE(inv.Holds());
}

} // namespace
