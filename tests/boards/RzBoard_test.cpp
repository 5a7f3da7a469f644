// The RZ board driver against a scripted board on a pseudo-terminal, with
// the station clock moved by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "crypto.h"
#include "support/DriverTestBase.h"
#include "support/RzBoard.h"
#include "support/WaitFor.h"
#include "terminal/drv/FirmwareImage.h"
#include "terminal/drv/system/VIRidarariZ6/RZPboard_drv.h"

namespace {

// The values run on from 301, so each kind of event has its own number. Config hands one to each
// callback slot of the driver, and the tests then pick posted events out by it. A new entry also
// needs its line in Config.
enum RzEvent : int {
    RZ_SWITCH = 301,
    RZ_COIN,
    RZ_PAY_ACK,
    RZ_COIN_OUT,
    RZ_HOPPER_DONE,
    RZ_HOPPER_EMPTY,
    RZ_COMM_OK,
    RZ_COMM_ERROR,
    RZ_EEPROM_GONE,
    RZ_POWER_RESET,
    RZ_EEPROM_READ,
    RZ_EEPROM_ERROR,
    RZ_BILL_ACCEPTED,
    RZ_BILL_STACKED,
    RZ_BILL_RETURNED,
    RZ_STACKER_OPEN,
    RZ_STACKER_CLOSE,
    RZ_STACKER_FULL,
    RZ_JAM_ACCEPTOR,
    RZ_JAM_STACKER,
    RZ_TICKET_ACCEPTED,
    RZ_TICKET_STACKED,
    RZ_TICKET_RETURNED,
    RZ_KEY_IN,
    RZ_KEY_OUT,
    RZ_DEVICE_OK,
    RZ_DEVICE_ERROR,
    RZ_COMMAND_FAILED,
};

// Command bytes as they stand in a frame. The tests count and look up what the driver sent by
// them.
enum : uint8_t {
    STATUS_RQ = 0x11,
    H1_PAY = 0x18,
    H2_PAY = 0x19,
    LIGHTS = 0xC2,
    ILLUMINATION = 0xC3,
    BUTTON_PWM = 0xC5,
    EEPROM_WRITE = 0xA0,
    INC_CNT = 0x50,
    INIT = 0xE0,
    VERSION = 0x01,
    REBOOT = 0xF0,
    DISPENSE = 0x94,
};

// Gives channel 3 the value 503, which is neither the channel number nor a bill value. A driver
// that posts the channel or the neighbouring entry instead of the value is caught.
int CoinValue(int channel)
{
    return 500 + channel;
}

// Channel 3 gives 3000. The values are spread so that a bill can't be mistaken for a coin or for a
// channel number.
int BillValue(int channel)
{
    return 1000 * channel;
}

class RzBoardTest : public ::testing::Test, public DriverTestBase {
protected:
    // Builds the configuration the tests start from. The values that end up in the INIT frame are
    // picked so that a swapped byte or a shifted bit shows in the first test.
    RZPboard::TDrvConfig Config(const std::string& port)
    {
        RZPboard::TDrvConfig c;
        c.pSerialFileName = port;
        c.pFirmwareFileName = (folder / "FIRMWARE" / "VIRidarariZ6.0.hex").string();
        c.OldGamesDir = folder.string();
        c.DevConfig.KeysAutoRepeatTime_ms = 1995;
        c.DevConfig.CoinWay[0] = 50;
        c.DevConfig.CoinWay[1] = 255;
        c.DevConfig.CoinAccept[0] = true;
        c.DevConfig.CoinAccept[7] = true;
        // Bills 2 and 8, counted from 0, fall on either side of a byte border: the first becomes
        // bit 2 of one byte (0x04), the second bit 0 of the next (1).
        c.DevConfig.BillAccept[2] = true;
        c.DevConfig.BillAccept[8] = true;
        // The two bytes differ, so their order on the wire can be told: 0x03 goes first, then
        // 0x02.
        c.DevConfig.Hoper1Capacity = 0x0203;
        c.SDLEventCode_OnSwitchEvent = RZ_SWITCH;
        c.SDLEventCode_OnCoinAccepted = RZ_COIN;
        c.SDLEventCode_OnHoperPayAck = RZ_PAY_ACK;
        c.SDLEventCode_OnHoperCoinOut = RZ_COIN_OUT;
        c.SDLEventCode_OnHoperDone = RZ_HOPPER_DONE;
        c.SDLEventCode_OnHoperEmpty = RZ_HOPPER_EMPTY;
        c.SDLEventCode_OnCommunicationOK = RZ_COMM_OK;
        c.SDLEventCode_OnCommunicationError = RZ_COMM_ERROR;
        c.SDLEventCode_OnExternalEEPROM_Disconnect = RZ_EEPROM_GONE;
        c.SDLEventCode_OnDevicePowerReset = RZ_POWER_RESET;
        c.SDLEventCode_OnExternalEEPROM_DataReadComplete = RZ_EEPROM_READ;
        c.SDLEventCode_OnExternalEEPROM_DataReadWriteError = RZ_EEPROM_ERROR;
        c.SDLEventCode_OnBillAccepted = RZ_BILL_ACCEPTED;
        c.SDLEventCode_OnBillStacked = RZ_BILL_STACKED;
        c.SDLEventCode_OnTimeoutBillReturned = RZ_BILL_RETURNED;
        c.SDLEventCode_OnStackerOpen = RZ_STACKER_OPEN;
        c.SDLEventCode_OnStackerClose = RZ_STACKER_CLOSE;
        c.SDLEventCode_OnStackerFull = RZ_STACKER_FULL;
        c.SDLEventCode_OnJamInAcceptor = RZ_JAM_ACCEPTOR;
        c.SDLEventCode_OnJamInStacker = RZ_JAM_STACKER;
        c.SDLEventCode_OnTicketAccepted = RZ_TICKET_ACCEPTED;
        c.SDLEventCode_OnTicketStacked = RZ_TICKET_STACKED;
        c.SDLEventCode_OnTimeoutTicketReturned = RZ_TICKET_RETURNED;
        c.SDLEventCode_OnKeyInserUserCode = RZ_KEY_IN;
        c.SDLEventCode_OnKeyEjectUserCode = RZ_KEY_OUT;
        c.SDLEventCode_OnCctalkDeviceCommunicationOk = RZ_DEVICE_OK;
        c.SDLEventCode_OnCctalkDeviceCommunicationError = RZ_DEVICE_ERROR;
        c.SDLEventCode_OnCommandFailed = RZ_COMMAND_FAILED;
        // The tables count from 0 and the channels from 1, so coin channel 3 reads entry 2.
        for (int i = 0; i < 8; ++i)
            c.SDLEventData_COIN_Denomi[i] = CoinValue(i + 1);
        for (int i = 0; i < 16; ++i)
            c.SDLEventData_BILL_Denomi[i] = BillValue(i + 1);
        return c;
    }

    // Starts the driver on the scripted board and waits for its first polls.
    void Start(RZPboard::TDrvConfig c)
    {
        handle = RZPboard::Init(&c);
        ASSERT_NE(handle, nullptr);
        // A failed ASSERT leaves this function and not the test that called it. The macro also
        // needs a function returning void, so Start reports nothing back.
        ASSERT_TRUE(events.WaitCount(RZ_COMM_OK, 1));
        // Tests read the INIT frame straight after Start, so it has to be out by the time this
        // wait ends.
        ASSERT_TRUE(board.WaitSent(STATUS_RQ, 2));
    }
    void Start() { Start(Config(board.Path())); }

    // Runs before the fixture's members are destroyed, so the driver is gone before the board it
    // talks to. The handle may be null here: one test destroys its driver itself and clears it.
    void TearDown() override { RZPboard::Destroy(handle); }

    std::string Param(const char* name)
    {
        // A parameter that isn't set reads as empty text, so the comparison in the test fails
        // instead of a null pointer being followed.
        tavik_sdl2::TAppParam* p = app.GetParam(name, 15);
        return p ? p->AsString() : std::string();
    }

    // The events posted with this code, as (data1, data2).
    std::vector<std::pair<intptr_t, intptr_t>> Data(int code)
    {
        // Tests compare the whole list, so a missing, extra or wrongly ordered event fails as well
        // as a wrong value.
        std::vector<std::pair<intptr_t, intptr_t>> all;
        for (const UserEvent& e : events.Events(code))
            all.emplace_back(e.data1, e.data2);
        return all;
    }

    // A few more status polls answered, so that whatever the board holds has been reported.
    void Polls(size_t more = 3)
    {
        // The count is taken first, so polls sent before the call don't help: with 40 sent, the
        // default waits for 43. Tests use this before they check that something did not happen,
        // since there is no event to wait for then.
        size_t polls = board.Sent(STATUS_RQ);
        ASSERT_TRUE(board.WaitSent(STATUS_RQ, polls + more));
    }

    RzBoard board;
    // Null until Init has run. TearDown destroys whatever is in it.
    RZPboard::TRZPboard handle = nullptr;
};

// Follows the values from Config into the INIT frame, then the answers of the board into status
// files, parameters and getters.
TEST_F(RzBoardTest, StartSendsTheConfigurationAndReadsTheVersion)
{
    Start();
    Bytes init = board.LastData(INIT);
    // An ASSERT, because the reads by index below would run past the end of a shorter frame.
    ASSERT_EQ(init.size(), 30u);
    EXPECT_EQ(init[0], 6) << "50 cents go way 1";
    EXPECT_EQ(init[1], 255);
    // 255 goes out unchanged, while the 50 of the first way is turned into a code and the ways
    // Config leaves alone go out as 250.
    EXPECT_EQ(init[2], 250) << "an unused way";
    EXPECT_EQ(init[5], 0x03);
    EXPECT_EQ(init[6], 0x02);
    // The frame carries tens of milliseconds and the rest is cut off: 1995 / 10 gives 199, where
    // rounding would give 200.
    EXPECT_EQ(init[11], 199) << "1995 ms of key repeat";
    EXPECT_EQ(init[13], 12);
    EXPECT_EQ(init[20], 31);
    EXPECT_EQ(init[23], 0x04) << "bill channel 3";
    EXPECT_EQ(init[24], 1) << "bill channel 9";
    ASSERT_TRUE(board.WaitSent(VERSION, 1));
    EXPECT_TRUE(StatusFileIs("coin.version", "v12, proto: 3"));
    EXPECT_TRUE(StatusFileIs("buttons.status", "OK"));
    board.SetDevices(0x17);  // the bill validator stops answering
    ASSERT_TRUE(events.WaitCount(RZ_DEVICE_ERROR, 1));
    // 0x17 is 10111 in binary. The clear bit is number 3, and that is the device number the event
    // carries.
    EXPECT_EQ(events.Events(RZ_DEVICE_ERROR)[0].data1, 3);
    EXPECT_TRUE(StatusFileIs("bill.status", "ERROR"));
    // The version read earlier stays in the file when one device falls silent. Losing the whole
    // link replaces it, as LinkLostAndBack shows for the coin device.
    EXPECT_TRUE(StatusFileIs("bill.version", "v12, proto: 3"));
    EXPECT_FALSE(RZPboard::IsBillCommunicationOK(handle));
    EXPECT_TRUE(RZPboard::IsCoinCommunicationOK(handle));
    // The file has a sign and one decimal, so 23.46 shows as +23.5. The getter below returns the
    // value unrounded.
    EXPECT_TRUE(StatusFileIs("board.temperature", "+23.5"));
    EXPECT_TRUE(StatusFileIs("board.voltage12v", "12.00"));
    EXPECT_EQ(Param("VIRIDARARIZ6_PORT"), board.Path());
    EXPECT_TRUE(RZPboard::IsCommunicationOK(handle));
    EXPECT_DOUBLE_EQ(RZPboard::GetEnvironmentTemperature(handle), 23.46);
    // One silent device is not a lost link: the board itself still answers.
    EXPECT_EQ(events.Count(RZ_COMM_ERROR), 0u);

    // A null handle.
    EXPECT_FALSE(RZPboard::IsCommunicationOK(nullptr));
    // With no driver, money counts as disabled, which is the opposite of a plain false from the
    // other status calls.
    EXPECT_TRUE(RZPboard::IsMoneyAcceptanceDisabled(nullptr));
    EXPECT_DOUBLE_EQ(RZPboard::GetEnvironmentTemperature(nullptr), -111.0);
    EXPECT_EQ(RZPboard::HopperPayOut(nullptr, 1, 1), -1);
    EXPECT_EQ(RZPboard::Init(nullptr), nullptr);
}

// In an input byte the low seven bits are the number and 0x80 is the state. Set means open for a
// door, but released for a button and turned off for a lock. The posted switch code is 0x20000
// plus a key, plus 1 for open or pressed and 2 for closed or released: key 8 gives 0x20009 and
// 0x2000A for the big door.
TEST_F(RzBoardTest, InputsPostTheirSwitchAndKeyCodes)
{
    Start();
    const intptr_t lock1 = static_cast<intptr_t>(RZPboard::DEFAULT_ADMIN_LOCK_KEYS[0]);
    struct Row {
        const char* name;
        uint8_t input;
        int code;              // event posted (0: none)
        intptr_t data1;
        intptr_t data2;        // checked when not 0
    } rows[] = {
        {"big door opens", 0x80 | 81, RZ_SWITCH, 0x20009, 0},
        {"big door closes", 81, RZ_SWITCH, 0x2000A, 0},
        {"deposit box door opens", 0x80 | 80, RZ_SWITCH, 0x20011, 0},
        {"logic door closes", 83, RZ_SWITCH, 0x2001A, 0},
        {"small door opens", 0x80 | 82, RZ_SWITCH, 0x20021, 0},
        {"button of key 144 pressed", 4, RZ_SWITCH, 0x20000 + 144 + 1, 0},
        {"button of key 144 released", 0x80 | 4, RZ_SWITCH, 0x20000 + 144 + 2, 0},
        {"button of key 272 pressed", 8, RZ_SWITCH, 0x20000 + 272 + 1, 0},
        {"button of key 280 posts no code a door could be read from", 9, 0, 0, 0},
        {"admin lock 1 turned on", 70, RZ_KEY_IN, 0, lock1},
        {"admin lock 1 turned off", 0x80 | 70, RZ_KEY_OUT, 0, lock1},
        {"spare input", 90, RZ_SWITCH, 999999999, 0},
        {"unknown input", 50, 0, 0, 0},
    };
    for (const Row& row : rows) {
        // Cleared for each row, so that the count of exactly one below belongs to this input
        // alone.
        events.Clear();
        board.Input(row.input);
        // Rows that expect no event have nothing to wait for, so every row waits for polls
        // instead.
        Polls();
        if (row.code == 0) {
            EXPECT_EQ(events.Count(RZ_SWITCH) + events.Count(RZ_KEY_IN), 0u) << row.name;
            continue;
        }
        auto posted = events.Events(row.code);
        ASSERT_EQ(posted.size(), 1u) << row.name;
        EXPECT_EQ(posted[0].data1, row.data1) << row.name;
        if (row.data2 != 0) {
            EXPECT_EQ(posted[0].data2, row.data2) << row.name;
        }
        if (row.code == RZ_SWITCH) {
            // For switches data2 is the time in whole seconds, which is why those rows leave it at
            // 0. It is compared with the real time of day, not with the clock the tests move by
            // hand, and 5 seconds leave room for a slow machine.
            EXPECT_NEAR(static_cast<double>(posted[0].data2), static_cast<double>(time(nullptr)), 5) << row.name;
        }
    }
    // The driver learns the door byte from the board with some delay. Waiting until both agree
    // keeps the fixed value below from being checked too early.
    EXPECT_TRUE(WaitFor([&] { return RZPboard::GetDoorStatus(handle) == board.DoorByte(); }));
    // After the rows, inputs 80 and 82 were last reported open and 81 and 83 closed. 0x05 has bits
    // 0 and 2 set, which fits one bit per input counted from 80.
    EXPECT_EQ(RZPboard::GetDoorStatus(handle), 0x05) << "big and small door open";

    // The admin key reader's answer: key code from data bytes 1 ... 7, low byte first.
    board.AdminKey(true, 0x00A1B2C3D4E5F607ull);
    // A different key leaves than the one that came in, so the second event must carry the code of
    // its own message. Seven bytes hold a code, so the top byte of the 64-bit value stays 0.
    board.AdminKey(false, 0x0000000000000042ull);
    Polls();
    ASSERT_EQ(Data(RZ_KEY_IN), (std::vector<std::pair<intptr_t, intptr_t>>{{0, 0x00A1B2C3D4E5F607ll}}));
    ASSERT_EQ(Data(RZ_KEY_OUT), (std::vector<std::pair<intptr_t, intptr_t>>{{0, 0x42}}));
}

// Queues seven things at once and then checks what each became, including the ones that must stay
// without an event.
TEST_F(RzBoardTest, CoinsBillsAndTickets)
{
    Start();
    board.InsertCoin(3);
    board.InsertCoin(9);  // no such channel
    board.BillEvent(3, 0);  // credited (escrow off): accepted and stacked
    board.BillEvent(20, 1);  // a ticket in escrow
    // The return names no channel (0), so the driver has to remember that a ticket was in escrow
    // to choose between the ticket and the bill event.
    board.BillEvent(0, 1);  // ... returned
    board.BillEvent(0, 11);  // stacker removed
    board.BillEvent(0, 14);  // stacker full
    // More polls than the seven things queued, which is enough even if each answer brings just one
    // of them.
    Polls(8);
    EXPECT_EQ(Data(RZ_COIN), (std::vector<std::pair<intptr_t, intptr_t>>{{CoinValue(3), 1}}));
    // data2 is 1 because the bill is credited at once. With escrow on, the same event comes with
    // 0.
    EXPECT_EQ(Data(RZ_BILL_ACCEPTED), (std::vector<std::pair<intptr_t, intptr_t>>{{BillValue(3), 1}}));
    EXPECT_EQ(Data(RZ_BILL_STACKED), (std::vector<std::pair<intptr_t, intptr_t>>{{BillValue(3), 0}}));
    // A ticket is posted with its channel number as it came. 20 lies beyond the 16 entries of the
    // bill value table.
    EXPECT_EQ(Data(RZ_TICKET_ACCEPTED), (std::vector<std::pair<intptr_t, intptr_t>>{{20, 0}}));
    EXPECT_EQ(events.Count(RZ_TICKET_RETURNED), 1u);
    EXPECT_EQ(events.Count(RZ_BILL_RETURNED), 0u);
    EXPECT_EQ(events.Count(RZ_STACKER_OPEN), 1u);
    EXPECT_EQ(events.Count(RZ_STACKER_FULL), 1u);
}

TEST_F(RzBoardTest, TakenTicketsCodeIsRead)
{
    Start();
    board.BillEvent(255, 1);
    board.TakeTicket("123456789012345678");
    ASSERT_TRUE(events.WaitCount(RZ_TICKET_STACKED, 1));
    // The event has already arrived. The extra polls give a repeated one the time to show up
    // before the count.
    Polls(3);
    EXPECT_EQ(events.Count(RZ_TICKET_STACKED), 1u) << "one read and one stacked ticket per ticket";
    EXPECT_EQ(Data(RZ_TICKET_ACCEPTED), (std::vector<std::pair<intptr_t, intptr_t>>{{255, 0}}));
    EXPECT_EQ(RZPboard::GetLastTicketBarcode(handle), "123456789012345678");
    // Here data1 is a pointer to zero-terminated text and not a number.
    EXPECT_STREQ(reinterpret_cast<const char*>(events.Events(RZ_TICKET_STACKED)[0].data1), "123456789012345678");
    // A code longer than the record keeps its first 49 characters.
    board.TakeTicket(std::string(60, '7'));
    // The events were not cleared, so the count includes the first ticket.
    ASSERT_TRUE(events.WaitCount(RZ_TICKET_STACKED, 2));
    EXPECT_EQ(RZPboard::GetLastTicketBarcode(handle), std::string(49, '7'));
    // The code has 18 characters: 14 are starred and the last four stay readable.
    EXPECT_EQ(app.CountLog("VIRidarariZ6: Ticket accepted with code: **************5678"), 1);
    EXPECT_EQ(app.CountLog("123456789012345678"), 0) << "the code is logged masked";
}

TEST_F(RzBoardTest, EscrowedBillIsStackedOnlyWhenAsked)
{
    RZPboard::TDrvConfig c = Config(board.Path());
    c.DevConfig.EscrowEnable = 1;
    Start(c);
    board.BillEvent(5, 1);
    ASSERT_TRUE(events.WaitCount(RZ_BILL_ACCEPTED, 1));
    // 0 in data2 means the bill is only held in escrow. Without escrow the same event carries 1.
    EXPECT_EQ(Data(RZ_BILL_ACCEPTED), (std::vector<std::pair<intptr_t, intptr_t>>{{BillValue(5), 0}}));
    EXPECT_EQ(RZPboard::BillConfirmEscrowWithStack(handle), 0);
    // Confirming only sends the command. The test then plays the board's part and reports the bill
    // as stacked itself.
    ASSERT_TRUE(board.WaitSent(0x90, 1));
    board.BillEvent(5, 0);
    ASSERT_TRUE(events.WaitCount(RZ_BILL_STACKED, 1));
    Polls();
    EXPECT_EQ(events.Count(RZ_BILL_ACCEPTED), 1u) << "with escrow the credit is not announced twice";
}

// Runs a full, a jammed and an emptied payout through one driver, so counts left over from one row
// can spoil the next.
TEST_F(RzBoardTest, HopperPayoutsReportEveryCoin)
{
    Start();
    // A jamAfter of -1 means no jam. paid is what must really leave the hopper, and owed tells
    // whether that falls short of coins.
    struct Row {
        const char* name;
        int hopper, coins, stock, jamAfter;
        int paid;
        bool owed;
    } rows[] = {
        {"paid in full", 1, 3, 100, -1, 3, false},
        // Hopper 1's board count still says 3: hopper 2's payout must not report them again.
        {"jam after one coin", 2, 4, 100, 1, 1, true},
        {"empty after two coins", 1, 5, 2, -1, 2, true},
    };
    for (const Row& row : rows) {
        events.Clear();
        board.SetHopperStock(row.hopper, row.stock);
        board.JamHopperAfter(row.hopper, row.jamAfter);
        // The board's total runs on over the rows: hopper 1 stands at 3 after the first and at 5
        // after the third, so only the difference belongs to a row.
        int before = board.Paid(row.hopper);
        ASSERT_EQ(RZPboard::HopperPayOut(handle, row.hopper, static_cast<uint16_t>(row.coins)), 0) << row.name;
        // The call returns 0 once the payout is taken, before coins fall. In the third row the
        // board still shows the 3 coins of the first, and these must not appear here.
        EXPECT_EQ(RZPboard::GetHoperCP(handle, row.hopper), 0) << row.name << ": counts afresh";
        // A jam and an empty hopper both end in the empty event, so the row only tells short from
        // full.
        ASSERT_TRUE(events.WaitCount(row.owed ? RZ_HOPPER_EMPTY : RZ_HOPPER_DONE, 1)) << row.name;
        Polls();
        // The acknowledgement repeats the number asked for, not the number paid: the third row
        // gives 5 although 2 leave.
        EXPECT_EQ(Data(RZ_PAY_ACK), (std::vector<std::pair<intptr_t, intptr_t>>{{row.hopper, row.coins}})) << row.name;
        EXPECT_EQ(board.Paid(row.hopper) - before, row.paid) << row.name;
        auto outs = Data(RZ_COIN_OUT);
        ASSERT_EQ(outs.size(), static_cast<size_t>(row.paid)) << row.name << ": one event per coin that left";
        for (auto& out : outs)
            EXPECT_EQ(out.first, row.hopper) << row.name;
        EXPECT_EQ(RZPboard::GetHoperCP(handle, row.hopper), row.paid) << row.name;
        EXPECT_EQ(RZPboard::IsHoperErrorAndCoinsPending(handle, row.hopper), row.owed) << row.name;
        if (row.owed) {
            EXPECT_EQ(Data(RZ_HOPPER_EMPTY), (std::vector<std::pair<intptr_t, intptr_t>>{{row.hopper, 1}})) << row.name;
        } else {
            EXPECT_EQ(Data(RZ_HOPPER_DONE), (std::vector<std::pair<intptr_t, intptr_t>>{{row.hopper, 0}})) << row.name;
        }
        if (row.owed) {
            // A hopper that still owes coins takes no payout, so a row that ended short resets its
            // hopper before the next row runs.
            ASSERT_EQ(RZPboard::ResetHoper(handle, row.hopper, 0), 0);
        }
    }
}

// A hopper takes no new payout while its last one is unsettled (its
// command still waits for its answer, its count is not yet shown, or it
// still owes coins): the board's count would mix the two. Every coin of
// the first is reported once.
TEST_F(RzBoardTest, AHopperTakesNoNewPayoutUntilItsLastIsSettled)
{
    Start();
    board.SetHopperStock(1, 100);
    // The board takes the payout and has not started it yet.
    board.HoldPayers(true);
    ASSERT_EQ(RZPboard::HopperPayOut(handle, 1, 3), 0);
    // The result doesn't hang on timing: should the answer have come by now, the held payout still
    // keeps the hopper unsettled.
    EXPECT_EQ(RZPboard::HopperPayOut(handle, 1, 4), -1) << "refused while the first is not answered";
    ASSERT_TRUE(events.WaitCount(RZ_PAY_ACK, 1));
    Polls();
    // Pending covers only the command waiting for its answer. False here doesn't mean the hopper
    // is free, as the next call shows.
    EXPECT_FALSE(RZPboard::IsPayoutPending(handle, 1));
    EXPECT_EQ(RZPboard::HopperPayOut(handle, 1, 4), -1) << "refused while its count is not shown";
    EXPECT_EQ(RZPboard::HopperPayOut(handle, 2, 4), 0) << "the other hopper is free";
    board.HoldPayers(false);
    // One from each hopper, since the payout of hopper 2 was taken while hopper 1 was held.
    ASSERT_TRUE(events.WaitCount(RZ_HOPPER_DONE, 2));
    Polls();
    EXPECT_FALSE(RZPboard::IsPayoutPending(handle, 1));
    // Three and not seven: the refused payouts left no trace on the board, and just one pay frame
    // went out.
    EXPECT_EQ(board.Paid(1), 3);
    EXPECT_EQ(board.Sent(H1_PAY), 1u);
    size_t hopper1 = 0;
    // The four coins of hopper 2 are in the same list, so only those of hopper 1 are added up.
    for (const auto& out : Data(RZ_COIN_OUT))
        hopper1 += out.first == 1;
    EXPECT_EQ(hopper1, 3u) << "one event per coin of the first payout";
    EXPECT_EQ(RZPboard::HopperPayOut(handle, 1, 4), 0) << "settled: the next is taken";
    ASSERT_TRUE(events.WaitCount(RZ_HOPPER_DONE, 3));
    // The total of both payouts: 3 + 4.
    EXPECT_EQ(board.Paid(1), 7);
}

// Checks the accepted and the refused end of each argument's range, then the bytes that reached
// the board.
TEST_F(RzBoardTest, CommandsCarryTheirData)
{
    Start();
    // Each word holds a value in the upper half and a key in the lower. Key 144 is button 4, so
    // the frame has one entry of 4 and 1. Key 999 belongs to no button and is left out.
    const uint32_t lights[] = {(1u << 16) | 144, (2u << 16) | 999};
    EXPECT_EQ(RZPboard::SetButtonLights(handle, lights, 2), 0);
    rgbanimation::TRGBSlide slides[25];
    for (auto& s : slides)
        s.DurationDS = 10;
    // A duration of 0 ends the list, and the slide that carries it is still sent: three slides of
    // six bytes make the 18 checked below.
    slides[2].DurationDS = 0;
    EXPECT_EQ(RZPboard::SetIlluminationSlideshow(handle, slides), 0);
    rgbanimation::TRGBSlide pwm[6];
    // One slide more than a frame takes, so 30 bytes go out and not 36. Of the first three values
    // 10 and 20 are sent as 0, and 30 stays as 0x1E.
    for (auto& s : pwm)
        s = {10, 20, 30, 5, 2, 0};
    EXPECT_EQ(RZPboard::SetButtonsPWMSlideshow(handle, pwm), 0);
    // One byte more than a write may carry. 246 is accepted, and with two address bytes and a
    // length byte the frame data comes to 249.
    uint8_t bytes[247] = {};
    EXPECT_EQ(RZPboard::ExternalEEPROMWrite(handle, 0x0102, bytes, 246), 0);
    EXPECT_EQ(RZPboard::ExternalEEPROMWrite(handle, 0, bytes, 247), -1);
    // An increment of 0 and a counter number of 8 are both refused. 7 is accepted, and its amount
    // 0x0304 goes out low byte first.
    EXPECT_EQ(RZPboard::CounterIncrement(handle, 2, 0), -1);
    EXPECT_EQ(RZPboard::CounterIncrement(handle, 8, 1), -1);
    EXPECT_EQ(RZPboard::CounterIncrement(handle, 7, 0x0304), 0);
    // Payout hoppers are 1 and 2. The recycler has its own call but reports with 3 in the place of
    // the hopper, as the last check shows.
    EXPECT_EQ(RZPboard::HopperPayOut(handle, 3, 1), -1);
    EXPECT_EQ(RZPboard::HopperPayOut(handle, 0, 1), -1);
    // Cut to one byte, 300 would become 44.
    EXPECT_EQ(RZPboard::BillRecyclerPayout(handle, 300), -1) << "one byte on the wire: never a cut count";
    EXPECT_EQ(RZPboard::BillRecyclerPayout(handle, 255), 0);

    // Commands leave in the order they were queued and this was the last, so once it is out all
    // the others can be looked up.
    ASSERT_TRUE(board.WaitSent(DISPENSE, 1));
    EXPECT_EQ(board.LastData(LIGHTS), (Bytes{0x01, 0x04, 0x01}));
    EXPECT_EQ(board.LastData(ILLUMINATION).size(), 18u) << "the third slide ends the list";
    Bytes buttons = board.LastData(BUTTON_PWM);
    ASSERT_EQ(buttons.size(), 30u) << "five slides at most";
    EXPECT_EQ(Bytes(buttons.begin(), buttons.begin() + 6), (Bytes{0x00, 0x00, 0x1E, 0x05, 0x02, 0x00}));
    Bytes eeprom = board.LastData(EEPROM_WRITE);
    ASSERT_EQ(eeprom.size(), 249u);
    EXPECT_EQ(Bytes(eeprom.begin(), eeprom.begin() + 3), (Bytes{0x02, 0x01, 246}));
    EXPECT_EQ(board.LastData(INC_CNT), (Bytes{7, 0x04, 0x03}));
    EXPECT_EQ(board.LastData(DISPENSE), (Bytes{255}));
    ASSERT_TRUE(events.WaitCount(RZ_PAY_ACK, 1));
    EXPECT_EQ(Data(RZ_PAY_ACK), (std::vector<std::pair<intptr_t, intptr_t>>{{3, 255}}));
}

// The turns are shared: after four commands in a row a status poll must come, however many
// commands still wait.
TEST_F(RzBoardTest, EveryFifthTurnPollsWhileCommandsWait)
{
    Start();
    // Drops the frames of the start, so the loop below judges only the turns taken from here on.
    board.Board().Peer().ClearFrames();
    // Twelve commands are three runs of four, so a queue that is sent without a break would be
    // noticed.
    for (int i = 0; i < 12; ++i)
        ASSERT_EQ(RZPboard::SetSelectorOutput(handle, static_cast<uint8_t>(i)), 0);
    ASSERT_TRUE(board.WaitSent(0xE2, 12));
    int run = 0;
    for (const BoardFrame& f : board.Board().Received()) {
        // Counts the commands since the last poll and starts again at each poll.
        run = f.Command == STATUS_RQ ? 0 : run + 1;
        EXPECT_LE(run, 4) << "switch events are read even while commands wait";
    }
    EXPECT_EQ(board.LastData(0xE2), (Bytes{11})) << "in their order";
}

TEST_F(RzBoardTest, ExternalEepromRead)
{
    Start();
    // Fetching only queues the request. The data lands in the driver's own store, and the event
    // tells when it can be read.
    ASSERT_EQ(RZPboard::ExternalEEPROMFetchData(handle, 0x0010, 4), 0);
    ASSERT_TRUE(events.WaitCount(RZ_EEPROM_READ, 1));
    uint8_t bytes[8] = {};
    // The result is the number of bytes copied: the store holds 4, so 8 can't be filled.
    EXPECT_EQ(RZPboard::ExternalEEPROMRead(handle, bytes, 8), 4);
    EXPECT_EQ(Bytes(bytes, bytes + 4), (Bytes{0x10, 0x11, 0x12, 0x13}));
    // The same bytes can be read again, so a read doesn't empty the store.
    EXPECT_EQ(RZPboard::ExternalEEPROMRead(handle, bytes, 2), 2);
    // Address 0 with length 1 is the board's presence probe: nothing is stored.
    ASSERT_EQ(RZPboard::ExternalEEPROMFetchData(handle, 0, 1), 0);
    ASSERT_TRUE(board.WaitSent(0xA1, 2));
    // The probe posts no event, so polls give its answer time to be handled.
    Polls();
    EXPECT_EQ(events.Count(RZ_EEPROM_READ), 1u);
    // The four bytes fetched before are still there; the probe's single byte didn't replace them.
    EXPECT_EQ(RZPboard::ExternalEEPROMRead(handle, bytes, 8), 4);
    EXPECT_TRUE(RZPboard::ExternalEEPROMIsConnected(handle));
    EXPECT_EQ(RZPboard::ExternalEEPROMFetchData(handle, 0, 247), -1);
}

// The board turns the payout down once as busy. It must be sent again with the same data, yet be
// acknowledged and paid once.
TEST_F(RzBoardTest, BusyCommandGoesAgainUnderANewId)
{
    Start();
    board.BusyOnce(H2_PAY);
    ASSERT_EQ(RZPboard::HopperPayOut(handle, 2, 5), 0);
    ASSERT_TRUE(events.WaitCount(RZ_PAY_ACK, 1));
    std::vector<uint8_t> ids;
    for (const BoardFrame& f : board.Board().Received())
        if (f.Command == H2_PAY) {
            // Collects the sequence number of each try; the data is 5 coins, low byte first.
            ids.push_back(f.Seq);
            EXPECT_EQ(f.Data, (Bytes{5, 0}));
        }
    ASSERT_EQ(ids.size(), 2u);
    EXPECT_NE(ids[0], ids[1]);
    ASSERT_TRUE(events.WaitCount(RZ_HOPPER_DONE, 1));
    // Five and not ten: the busy try paid nothing.
    EXPECT_EQ(board.Paid(2), 5);
    EXPECT_EQ(events.Count(RZ_COIN_OUT), 5u);
}

TEST_F(RzBoardTest, PowerResetSendsTheConfigurationAgain)
{
    Start();
    // Start has already sent the configuration, so the test waits for one more than this.
    size_t inits = board.Sent(INIT);
    board.PowerReset();
    ASSERT_TRUE(events.WaitCount(RZ_POWER_RESET, 1));
    ASSERT_TRUE(board.WaitSent(INIT, inits + 1));
    // A status answer that is too short must count neither as another reset nor as a lost link.
    board.ShortStatusOnce();
    Polls();
    EXPECT_EQ(events.Count(RZ_POWER_RESET), 1u);
    EXPECT_EQ(events.Count(RZ_COMM_ERROR), 0u);
}

// A board whose answers bring nothing new is polled only every rest span of
// the station clock; news from it, or a command for it, brings the turns
// back at once.
TEST_F(RzBoardTest, AQuietBoardRestsBetweenPolls)
{
    Start();
    Polls();
    // Resting on a clock that stands: a poll still under way may end, no
    // further one follows. A slow machine only polls less, so this check
    // cannot fail where the driver rests.
    auto rests = [&] {
        // The clock jumps once and then stands still for the whole check. The polls are counted
        // after the jump.
        clock.Advance(1100);
        const size_t before = board.Sent(STATUS_RQ);
        // Measured in real time, as the station clock doesn't move here. The loop ends early once
        // a third further poll proves that the board isn't resting.
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(400);
        while (std::chrono::steady_clock::now() < until && board.Sent(STATUS_RQ) < before + 3)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        return board.Sent(STATUS_RQ) < before + 3;
    };
    ASSERT_TRUE(rests()) << "a quiet board rests";
    // A command queued at rest goes out without waiting for the clock.
    ASSERT_EQ(RZPboard::SetSelectorOutput(handle, 7), 0);
    // The clock hasn't moved since the check, so only the queued command can have woken the
    // driver.
    ASSERT_TRUE(board.WaitSent(0xE2, 1));
    EXPECT_EQ(board.LastData(0xE2), (Bytes{7}));
    // Then the polls follow turn by turn on the standing clock.
    Polls(4);

    // The door the board keeps is read when the rest span has passed.
    ASSERT_TRUE(rests());
    board.Input(0x80 | 81);
    // With the clock standing the driver doesn't ask, so the door event can't come before this
    // step.
    clock.Advance(100);
    ASSERT_TRUE(events.WaitCount(RZ_SWITCH, 1));
    EXPECT_EQ(events.Events(RZ_SWITCH)[0].data1, 0x20009);
    // News ends the rest as well.
    Polls(4);
}

TEST_F(RzBoardTest, LinkLostAndBack)
{
    Start();
    board.SetSilent(true);
    // Two more requests go out before the clock moves, so the board has really been silent for a
    // while when the time jumps.
    ASSERT_TRUE(board.WaitSent(STATUS_RQ, board.Sent(STATUS_RQ) + 2));
    clock.Advance(2100);
    ASSERT_TRUE(events.WaitCount(RZ_COMM_ERROR, 1));
    EXPECT_FALSE(RZPboard::IsCommunicationOK(handle));
    // A lost link gives -2, which a caller can tell from the -1 of a refused payout.
    EXPECT_EQ(RZPboard::HopperPayOut(handle, 1, 1), -2) << "refused while the link is down";
    EXPECT_TRUE(StatusFileIs("switches.status", "ERROR"));
    EXPECT_TRUE(StatusFileIs("coin.version", "Connecting.."));
    board.SetSilent(false);
    clock.Advance(1100);  // the next try, should the first have ended already
    // The count includes the connection made in Start.
    ASSERT_TRUE(events.WaitCount(RZ_COMM_OK, 2));
    EXPECT_TRUE(RZPboard::IsCommunicationOK(handle));
    EXPECT_TRUE(StatusFileIs("switches.status", "OK"));
    EXPECT_TRUE(StatusFileIs("coin.version", "v12, proto: 3"));
    EXPECT_EQ(events.Count(RZ_COMM_ERROR), 1u) << "the loss is reported once";
}

TEST_F(RzBoardTest, CommandsQueuedBeforeALossAreNotSentAfterIt)
{
    // The board's first version answer names a protocol too old: the driver
    // drops the link right after connecting, with a payout still queued.
    board.SetProtocolVersion(2);
    // The busy answer makes the driver ask for the version twice. That leaves a gap between the
    // first request and the answer that drops the link, and the payout is queued in it.
    board.BusyOnce(VERSION);
    RZPboard::TDrvConfig c = Config(board.Path());
    handle = RZPboard::Init(&c);
    ASSERT_NE(handle, nullptr);
    ASSERT_TRUE(board.WaitSent(VERSION, 1));
    // The payout is taken because the link still counts as up; otherwise the result would be -2.
    ASSERT_EQ(RZPboard::HopperPayOut(handle, 1, 5), 0);
    ASSERT_EQ(RZPboard::CounterIncrement(handle, 2, 3), 0);
    ASSERT_TRUE(events.WaitCount(RZ_COMM_ERROR, 1));
    EXPECT_EQ(app.CountLog("Minimum supported protocol version is 3"), 1);

    board.SetProtocolVersion(3);
    clock.Advance(1100);
    // The first connection was announced before its version was read, so this is the second.
    ASSERT_TRUE(events.WaitCount(RZ_COMM_OK, 2));
    // The third request: one was answered busy, one with the old protocol, and this one belongs to
    // the new link.
    ASSERT_TRUE(board.WaitSent(VERSION, 3));
    // Gives left-over commands several turns to go out before the test claims that the payout
    // didn't.
    Polls(6);
    EXPECT_EQ(board.Sent(H1_PAY), 0u) << "the owner had given that payout up with the link";
    EXPECT_EQ(board.LastData(INC_CNT), (Bytes{2, 3, 0})) << "meter pulses still go out";
    EXPECT_EQ(board.Paid(1), 0);
    EXPECT_EQ(events.Count(RZ_PAY_ACK), 0u);
    // The owner hears that nothing of it was paid, and the hopper takes
    // payouts again.
    EXPECT_EQ(Data(RZ_COMMAND_FAILED), (std::vector<std::pair<intptr_t, intptr_t>>{{1, 5}}));
    EXPECT_FALSE(RZPboard::IsPayoutPending(handle, 1));
    EXPECT_EQ(RZPboard::HopperPayOut(handle, 1, 2), 0);
}

// The same fixture under another name, for tests that choose the ports to search themselves.
class RzBoardStartTest : public RzBoardTest {};

TEST_F(RzBoardStartTest, NoBoardOnAnyPort)
{
    // The list isn't part of the fixture and would stay for later tests, so each test that sets it
    // also empties it.
    drv::SetAutoPortCandidates({(folder / "no-port").string()});
    RZPboard::TDrvConfig c = Config("AUTO");
    handle = RZPboard::Init(&c);
    // Init gives a handle even when no port opens. The failure shows in the status files and later
    // as an event.
    ASSERT_NE(handle, nullptr);
    for (const char* device : {"coin", "hopper", "switches", "buttons"}) {
        EXPECT_TRUE(StatusFileIs(std::string(device) + ".status", "PORT FAILED"));
        EXPECT_TRUE(StatusFileIs(std::string(device) + ".port", "AUTO"));
    }
    EXPECT_EQ(Param("VIRIDARARIZ6_PORT"), "ERROR");
    // Waits until the search has begun before the clock moves, so that the waiting time is counted
    // from the right moment.
    ASSERT_TRUE(WaitFor([&] { return app.CountLog("VIRidarariZ6: Trying to communicate...") == 1; }));
    clock.Advance(4000);
    // Real time for the driver's thread to post the event too early, if it were going to.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_EQ(events.Count(RZ_COMM_ERROR), 0u) << "not before 5 s";
    // Makes 5500 ms in all, which is past the 5 s.
    clock.Advance(1500);
    ASSERT_TRUE(events.WaitCount(RZ_COMM_ERROR, 1));
    // The driver searches on: only the test's ports, until it is gone.
    RZPboard::Destroy(handle);
    // Cleared so that TearDown doesn't destroy the driver a second time.
    handle = nullptr;
    drv::SetAutoPortCandidates({});
}

TEST_F(RzBoardStartTest, AutoSearchFindsTheBoard)
{
    // The missing port comes first, so the driver must go on to the next when one can't be opened.
    drv::SetAutoPortCandidates({(folder / "no-port").string(), board.Path()});
    RZPboard::TDrvConfig c = Config("auto");
    Start(c);
    drv::SetAutoPortCandidates({});
    // The A: marks a port found by searching. The parameter holds the bare path.
    EXPECT_TRUE(StatusFileIs("switches.port", "A:" + board.Path()));
    EXPECT_EQ(Param("VIRIDARARIZ6_PORT"), board.Path());
}

// The programming helper as the cabinet has it: records its arguments and
// ends with the status the test gives each call.
class RzFirmwareTest : public RzBoardTest {
protected:
    // Has to be done before the driver starts, since it looks for an image and the helper while
    // starting.
    void SetUp() override
    {
        std::filesystem::create_directories(folder / "FIRMWARE");
        std::filesystem::create_directories(folder / "home");
        setenv("HOME_DIR", (folder / "home").c_str(), 1);
        image = (folder / "FIRMWARE" / "VIRidarariZ6.0.hex").string();
        // The board is programmed only through a device path.
        port = board.Board().Peer().Terminal();
    }
    void TearDown() override
    {
        // The driver goes first, while HOME_DIR still names the test's folder. The variable
        // belongs to the whole process and must not reach other tests.
        RzBoardTest::TearDown();
        unsetenv("HOME_DIR");
    }

    // Writes a helper that adds its arguments as a line to a file and takes the number of lines as
    // the number of the call. With {1, 0} the first call ends with 1, the second with 0 and any
    // further one with 1.
    void Script(const std::vector<int>& statuses)
    {
        std::string path = (folder / "home" / "upgradeRZPv6Firmware.sh").string();
        std::ofstream out(path);
        out << "#!/bin/sh\n"
            << "echo \"$@\" >> '" << (folder / "home" / "calls").string() << "'\n"
            << "n=$(wc -l < '" << (folder / "home" / "calls").string() << "')\n";
        for (size_t i = 0; i < statuses.size(); ++i)
            out << "[ \"$n\" = " << i + 1 << " ] && exit " << statuses[i] << "\n";
        out << "exit 1\n";
        // Closed before the driver can run it, so the whole text is on disk.
        out.close();
        std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    }
    // Writes a small image and its digest file. The first record's bytes add up to 0xE2 and its
    // checksum 0x1E brings that to 0x100, so the records are right in both cases and only the
    // digest decides.
    void Image(bool goodDigest)
    {
        const std::string hex = ":0300300002337A1E\n:00000001FF\n";
        std::ofstream(image) << hex;
        std::ofstream(image + ".sha256")
            << (goodDigest ? crypto::HashSHA256(hex.data(), hex.size(), "") : std::string(64, '0')) << "  image\n";
    }
    // Without a single call the file doesn't exist and the list is empty, which is how a test sees
    // that the helper wasn't run.
    std::vector<std::string> Calls()
    {
        std::vector<std::string> calls;
        std::ifstream in(folder / "home" / "calls");
        for (std::string line; std::getline(in, line);)
            calls.push_back(line);
        return calls;
    }

    // Hides both versions of the base class and starts on the device path, hence the full name in
    // the call.
    void Start() { RzBoardTest::Start(Config(port)); }

    std::string image;
    std::string port;
};

TEST_F(RzFirmwareTest, ImageInstalledAtTheFirstCall)
{
    Script({0});
    Image(true);
    Start();
    // Read straight after Start: the programming is over by the time the link is up.
    EXPECT_EQ(Calls(), (std::vector<std::string>{image + " " + port + " 2 quiet"}));
    EXPECT_FALSE(std::filesystem::exists(image)) << "an installed image is gone at the next start";
    EXPECT_EQ(board.Sent(REBOOT), 0u);
}

// The first call fails, so the driver sends the restart command to the board and calls the helper
// again with other arguments. The image is removed once that call succeeds.
TEST_F(RzFirmwareTest, BoardRestartedIntoItsLoaderWhenTheFirstCallFails)
{
    Script({1, 0});
    Image(true);
    Start();
    EXPECT_EQ(Calls(), (std::vector<std::string>{image + " " + port + " 2 quiet",
                                                 image + " " + port + " 130"}));
    ASSERT_EQ(board.Sent(REBOOT), 1u);
    EXPECT_EQ(board.LastData(REBOOT), (Bytes{1}));
    EXPECT_FALSE(std::filesystem::exists(image));
}

TEST_F(RzFirmwareTest, UncheckedImageIsNeverProgrammed)
{
    Script({0});
    Image(false);
    // Start also waits for the link, so a refused image doesn't keep the board from working.
    Start();
    EXPECT_TRUE(Calls().empty());
    EXPECT_TRUE(std::filesystem::exists(image));
    EXPECT_EQ(app.CountLog("Firmware upgrade refused: image digest does not match"), 1);

    // The same data with 0x1F at the end adds up to 0x101 and not 0x100.
    std::ofstream(image) << ":0300300002337A1F\n:00000001FF\n";  // a record's checksum is wrong
    std::string reason;
    EXPECT_FALSE(drv::CheckHexRecordImage(image, reason));
    EXPECT_NE(reason.find("checksum"), std::string::npos);
    // This record is right in itself, but the file stops without the closing one, as a cut-off
    // copy would.
    std::ofstream(image) << ":0300300002337A1E\n";
    EXPECT_FALSE(drv::CheckHexRecordImage(image, reason)) << "no end record";
    // The path is handed to the helper as an argument. One with blanks and further commands is no
    // device path, nor is one that climbs out of /dev.
    EXPECT_FALSE(drv::IsDevicePath("/dev/ttyUSB0; rm -rf /"));
    EXPECT_FALSE(drv::IsDevicePath("/dev/../etc/passwd"));
    EXPECT_TRUE(drv::IsDevicePath("/dev/ttyUSB3"));
}

} // namespace
