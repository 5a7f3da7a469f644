// The coins and hoppers board driver against a scripted board on a
// pseudo-terminal, with the station clock moved by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "crypto.h"
#include "support/CoinsBoard.h"
#include "support/DriverTestBase.h"
#include "support/WaitFor.h"
#include "terminal/drv/money/RiRodod/coinsdrv.h"
#include "terminal/drv/money/RiRodod/coinsdrv_data.h"

namespace {

// Codes as an owner would pick them: 201 ... 227 in the init record's order.
enum : int {
    // The values must run without a gap, since Config() hands them out by counting up from
    // EV_SWITCH: EV_COIN is 202, EV_COMM_OK 207, EV_CCTALK_ERROR 227.
    EV_SWITCH = 201, EV_COIN, EV_PAY_ACK, EV_COIN_OUT, EV_DONE, EV_EMPTY, EV_COMM_OK, EV_COMM_ERROR,
    EV_EEPROM_GONE, EV_POWER_RESET, EV_EEPROM_READ, EV_EEPROM_ERROR, EV_BILL, EV_STACKED, EV_BILL_RETURNED,
    EV_STACKER_OPEN, EV_STACKER_CLOSE, EV_STACKER_FULL, EV_JAM_ACCEPTOR, EV_JAM_STACKER, EV_POWER_BILL_A,
    EV_POWER_BILL_S, EV_TICKET, EV_TICKET_STACKED, EV_TICKET_RETURNED, EV_CCTALK_OK, EV_CCTALK_ERROR,
};

class CoinsBoardTest : public ::testing::Test, public DriverTestBase {
protected:
    // The attempt count is a global of the driver, so it is set before any driver of the test
    // starts.
    CoinsBoardTest() { coinsdrv::gExchangeAttempts = 2; }
    // The body runs before the members and the base are destroyed, so the driver stops while the
    // scripted board it talks to still exists.
    ~CoinsBoardTest() override { coinsdrv::Destroy(driver); }

    // One configuration for the whole suite, with distinct values so that each can be recognised
    // in the init packet and in the events. It reads `escrow`, so a test that changes that must do
    // so before Start().
    coinsdrv::TCoinDrvConfig Config(const std::string& port)
    {
        coinsdrv::TCoinDrvConfig c;
        std::snprintf(c.pSerialFileName, sizeof c.pSerialFileName, "%s", port.c_str());
        std::snprintf(c.pFirmwareFileName, sizeof c.pFirmwareFileName, "%s", (folder / "Coins_Hoppers.hex").c_str());
        c.DevConfig.CoinWay[0] = 255;
        c.DevConfig.CoinWay[1] = 100;
        c.DevConfig.CoinWay[2] = 7;
        c.DevConfig.Hoper1Capacity = 1000;
        c.DevConfig.Hoper1Way = 2;
        c.DevConfig.Hoper2Way = 100;
        c.DevConfig.KeysAutoRepeatTime_ms = 100;
        c.DevConfig.KeysAutoRepeatMask = 0xD0;
        c.DevConfig.CoinAccept[4] = true;
        c.DevConfig.BillAccept[0] = c.DevConfig.BillAccept[8] = true;
        c.DevConfig.EscrowEnable = escrow;
        // Walks the 27 event codes as one run of integers starting at the first. The record's code
        // fields must therefore stay adjacent and in the enum's order; a field put between them
        // would shift the later codes.
        int32_t* codes = &c.SDLEventCode_OnSwitchEvent;
        for (int i = 0; i < 27; ++i)
            codes[i] = EV_SWITCH + i;
        // Channels count from 1 and the table from 0: coin channel 5 reports 3000 + 2 * 4 = 3008,
        // and bill channel 3 reports 2000 + 2 * 2 = 2004.
        for (int n = 0; n < 8; ++n)
            c.SDLEventData_COIN_Denomi[n] = 3000 + 2 * n;
        for (int n = 0; n < 16; ++n)
            c.SDLEventData_BILL_Denomi[n] = 2000 + 2 * n;
        return c;
    }

    // Brings the driver up to a steady state: link reported good and two status polls sent. A
    // failed assertion here only leaves this helper, and the test body goes on.
    void Start()
    {
        coinsdrv::TCoinDrvConfig c = Config(board.Path());
        driver = coinsdrv::Init(&c);
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 1));
        ASSERT_TRUE(board.Board().WaitSent(0x11, 2));
    }
    // Waits for further status polls. Tests use it before checking that nothing happened, since by
    // then the driver has gone on asking the board and had its chance to post an event.
    void Polls(size_t more = 2) { ASSERT_TRUE(board.Board().WaitSent(0x11, board.StatusPolls() + more)); }
    std::vector<std::pair<intptr_t, intptr_t>> Data(int code)
    {
        std::vector<std::pair<intptr_t, intptr_t>> out;
        for (const UserEvent& e : events.Events(code))
            out.emplace_back(e.data1, e.data2);
        return out;
    }

    uint8_t escrow = 1;
    CoinsBoard board;
    coinsdrv::ThCoins driver = nullptr;
};

TEST_F(CoinsBoardTest, StartsWithTheInitPacketAndAsksTheVersion)
{
    Start();
    // Some values arrive changed: coin ways 255, 100 and 7 as 255, 5 and 250, the capacity 1000
    // low byte first as 0xE8, 0x03, and the repeat time of 100 ms as 10. The accepted coin at
    // index 4 shows up as its channel number 5.
    EXPECT_EQ(board.Board().LastData(0xE0),
              (Bytes{255, 5, 250, 250, 250, 0xE8, 0x03, 2, 0, 0, 100, 10, 0xD0, 0, 0, 0, 0, 5, 0, 0, 0, 0, 1, 1, 1}));
    EXPECT_TRUE(board.Board().WaitSent(0x01, 1));
    EXPECT_TRUE(StatusFileIs("coin.version", "v3, proto: 5"));
    EXPECT_TRUE(StatusFileIs("hopper.version", "v3, proto: 5"));
    EXPECT_EQ(app.CountLog("Can not find firmware file"), 1);
    // The ccTalk devices came up with the first long status answer.
    EXPECT_TRUE(events.WaitCount(EV_CCTALK_OK, 5));
    EXPECT_TRUE(coinsdrv::IsBillCommunicationOK(driver));
    EXPECT_TRUE(StatusFileIs("coin.status", "OK"));
}

TEST_F(CoinsBoardTest, CoinsAndKeys)
{
    Start();
    board.InsertCoin(5);
    ASSERT_TRUE(events.WaitCount(EV_COIN, 1));
    EXPECT_EQ(Data(EV_COIN), (std::vector<std::pair<intptr_t, intptr_t>>{{3008, 1}}));
    board.Key(2, true);
    ASSERT_TRUE(events.WaitCount(EV_SWITCH, 1));
    board.Key(2, false);
    ASSERT_TRUE(events.WaitCount(EV_SWITCH, 2));
    // Press and release of a key differ by one: key 2 posts 0x2003A going down and 0x20039 coming
    // up.
    EXPECT_EQ(events.Events(EV_SWITCH)[0].data1, 0x2002A + 16);
    EXPECT_EQ(events.Events(EV_SWITCH)[1].data1, 0x20029 + 16);
    // A channel or key the board does not have posts nothing.
    board.InsertCoin(9);
    board.Key(8, true);
    Polls(3);
    EXPECT_EQ(events.Count(EV_COIN), 1u);
    EXPECT_EQ(events.Count(EV_SWITCH), 2u);
}

TEST_F(CoinsBoardTest, HopperPayoutCountsEveryCoinOnce)
{
    board.SetHopperPaid(1, 40);  // the board's count from an earlier payout
    Start();
    Polls();
    // The first count seen is only a starting point: the 40 coins of the earlier payout must not
    // be posted as paid now.
    EXPECT_EQ(events.Count(EV_COIN_OUT), 0u);
    board.SetStatus(12, 0x05);  // running
    ASSERT_EQ(coinsdrv::HopperPayOut(driver, 1, 3), 0);
    ASSERT_TRUE(events.WaitCount(EV_PAY_ACK, 1));
    EXPECT_EQ(Data(EV_PAY_ACK), (std::vector<std::pair<intptr_t, intptr_t>>{{1, 3}}));
    // The board's count falls from 40 to 0 for the new payout. The polls after it let the driver
    // see the zero before the count rises to 3; the fall itself must not count as coins.
    board.SetHopperPaid(1, 0);
    Polls(3);
    board.SetHopperPaid(1, 3);
    board.SetStatus(12, 0x04);  // stopped
    ASSERT_TRUE(events.WaitCount(EV_COIN_OUT, 3));
    // The count jumps by three at once, yet each coin gets its own event, with the number still to
    // pay as second value: 2, 1, 0.
    EXPECT_EQ(Data(EV_COIN_OUT), (std::vector<std::pair<intptr_t, intptr_t>>{{1, 2}, {1, 1}, {1, 0}}));
    ASSERT_TRUE(events.WaitCount(EV_DONE, 1));
    EXPECT_EQ(coinsdrv::GetHoperCP(driver, 1), 3);
    Polls(3);
    EXPECT_EQ(events.Count(EV_COIN_OUT), 3u);

    // A jam: stopped in error with coins still to pay, reported once.
    board.SetStatus(0, 0x10);
    board.SetStatus(4, 2);
    ASSERT_TRUE(events.WaitCount(EV_EMPTY, 1));
    Polls(3);
    EXPECT_EQ(Data(EV_EMPTY), (std::vector<std::pair<intptr_t, intptr_t>>{{1, 1}}));
    EXPECT_TRUE(coinsdrv::IsHoperErrorAndCoinsPending(driver, 1));
    // The 2 put into status byte 4 comes back as the coins still to go.
    EXPECT_EQ(coinsdrv::GetHoperCTG(driver, 1), 2);
}

TEST_F(CoinsBoardTest, CommandsRefusedBeforeTheyAreQueued)
{
    EXPECT_EQ(coinsdrv::HopperPayOut(nullptr, 1, 1), -1);
    EXPECT_TRUE(coinsdrv::IsMoneyAcceptanceDisabled(nullptr));
    Start();
    // Only hoppers 1 and 2 exist. A bad argument gives -1 here, a lost link gives -2 (see
    // LinkLostAndBack) and a full queue -3.
    EXPECT_EQ(coinsdrv::HopperPayOut(driver, 0, 1), -1);
    EXPECT_EQ(coinsdrv::HopperPayOut(driver, 3, 1), -1);
    EXPECT_EQ(coinsdrv::BillRecyclerPayout(driver, 300), -1) << "the board takes one byte";
    EXPECT_EQ(coinsdrv::SetLights(driver, 100), -3);
    EXPECT_EQ(coinsdrv::ExternalEEPROMFetchData(driver, 0, 247), -1);
    const auto& name = coinsdrv::GetCmdByName("CMD_H1_PAY");
    EXPECT_EQ(name.Cmd, 0x18);
    // An unknown name yields a placeholder record, so the returned reference can be used without a
    // check.
    EXPECT_STREQ(coinsdrv::GetCmdByName("NO_SUCH").CommandName, "VOID_VOID");
    // A full queue refuses the payout but its counts are already reset.
    auto* d = static_cast<coinsdrv::TMyData*>(driver);
    // With the board silent the driver cannot work off the queue, so the 1001 commands are still
    // enough to fill it when the payout is tried.
    board.Peer().SetSilent(true);
    for (int i = 0; i < 1001; ++i)
        d->Queue.Push(0xC0, {}, 200, false);
    EXPECT_EQ(coinsdrv::HopperPayOut(driver, 2, 5), -3);
    // Unlike the payout, enabling the acceptor succeeds even while the queue is full.
    EXPECT_EQ(coinsdrv::EnableMoneyAcceptor(driver), 0);
    // The filler commands are dropped before the board answers again, so that they are not all
    // sent to it.
    d->Queue.Clear();
    board.Peer().SetSilent(false);
}

TEST_F(CoinsBoardTest, LampsBusyAndRefusedAnswers)
{
    Start();
    board.ScriptAnswer(0xC2, 0x4E);  // busy once
    ASSERT_EQ(coinsdrv::SetLights(driver, 50 | (5 << 16)), 0);
    ASSERT_TRUE(board.Board().WaitSent(0xC2, 2));
    std::vector<BoardFrame> lamps;
    for (const BoardFrame& f : board.Board().Received())
        if (f.Command == 0xC2)
            lamps.push_back(f);
    EXPECT_NE(lamps[0].Seq, lamps[1].Seq) << "sent again under a new id";
    // Light 50 is bit 49 of a seven-byte mask sent top byte first: 49 = 6 * 8 + 1, so bit 1 of the
    // first byte, 0x02. The 5 from the upper half of the argument follows, low byte first.
    EXPECT_EQ(lamps[1].Data, (Bytes{0x02, 0, 0, 0, 0, 0, 0, 5, 0}));
    board.ScriptAnswer(0xC3, 0x4C);  // the board saw a checksum error: dropped
    ASSERT_EQ(coinsdrv::SetRGBSemaphore(driver, 255, 0, 1, 0, 0, 9), 0);
    ASSERT_TRUE(board.Board().WaitSent(0xC3, 1));
    // Six more polls leave room for a repeat. The count stays at one because a checksum answer
    // drops the command, while the busy answer above made the driver send it again.
    Polls(6);
    EXPECT_EQ(board.Board().Sent(0xC3), 1u);
    EXPECT_EQ(board.Board().LastData(0xC3), (Bytes{7, 5, 9, 0, 0}));
    EXPECT_TRUE(WaitFor([&] { return app.CountLog("skipping command (CMD_SEMAPHORE_SET reason:CRC_ERR") == 1; }));
}

TEST_F(CoinsBoardTest, EscrowedBillAndTicketRoads)
{
    Start();
    board.BillEvent(3, 1);
    ASSERT_TRUE(events.WaitCount(EV_BILL, 1));
    // The second value tells the two roads apart: 0 for a bill waiting in escrow, 1 for one taken
    // without escrow, as the next test shows.
    EXPECT_EQ(Data(EV_BILL), (std::vector<std::pair<intptr_t, intptr_t>>{{2004, 0}}));
    ASSERT_EQ(coinsdrv::BillConfirmEscrowWithStack(driver), 0);
    ASSERT_TRUE(board.Board().WaitSent(0x90, 1));
    board.BillEvent(3, 0);
    ASSERT_TRUE(events.WaitCount(EV_STACKED, 1));
    // The bill was already announced from escrow, so stacking it must not post EV_BILL a second
    // time.
    EXPECT_EQ(events.Count(EV_BILL), 1u);
    // A ticket put into escrow and returned: the ticket's event.
    board.BillEvent(20, 1);
    ASSERT_TRUE(events.WaitCount(EV_TICKET, 1));
    board.BillEvent(0, 1);
    ASSERT_TRUE(events.WaitCount(EV_TICKET_RETURNED, 1));
    EXPECT_EQ(events.Count(EV_BILL_RETURNED), 0u);
    // A ticket stacked: the barcode is read and handed over.
    const std::string code = "123456789012345678";
    // The barcode answer is scripted before the status changes, because the driver asks for it as
    // soon as it sees the ticket stacked.
    board.ScriptAnswer(0x97, 0x97, Bytes(code.begin(), code.end()));
    board.SetStatus(23, 0x08);
    ASSERT_TRUE(events.WaitCount(EV_TICKET_STACKED, 1));
    // The board may show the code over several answers: still one read.
    ASSERT_TRUE(board.Board().WaitSent(0x97, 1));
    ASSERT_TRUE(board.Board().WaitSent(0x11, board.StatusPolls() + 3));
    EXPECT_EQ(board.Board().Sent(0x97), 1u) << "one read per ticket";
    EXPECT_EQ(events.Count(EV_TICKET_STACKED), 1u);
    board.SetStatus(23, 0x01);
    // data1 carries the address of a null-terminated text here, not a number as for bills and
    // coins.
    EXPECT_STREQ(reinterpret_cast<const char*>(events.Events(EV_TICKET_STACKED)[0].data1), code.c_str());
    // A ticket's code is worth its amount: the log shows its last digits only.
    EXPECT_EQ(app.CountLog("coins: Ticket accepted with code: **************5678"), 1);
    EXPECT_EQ(app.CountLog(code), 0);
    board.BillEvent(0, 11);
    ASSERT_TRUE(events.WaitCount(EV_STACKER_OPEN, 1));
}

TEST_F(CoinsBoardTest, WithoutEscrowAStackedBillIsAcceptedThenStacked)
{
    escrow = 0;
    Start();
    // Confirming is accepted but has no effect without escrow: the last check of the test finds
    // that no 0x90 was ever sent.
    EXPECT_EQ(coinsdrv::BillConfirmEscrowWithStack(driver), 0);
    board.BillEvent(1, 0);
    ASSERT_TRUE(events.WaitCount(EV_STACKED, 1));
    // The whole sequence is compared, so an extra or swapped event fails too. One stacked report
    // gives both events, EV_BILL first.
    EXPECT_EQ(events.Codes(), (std::vector<int>{EV_COMM_OK, EV_CCTALK_OK, EV_CCTALK_OK, EV_CCTALK_OK, EV_CCTALK_OK,
                                                EV_CCTALK_OK, EV_BILL, EV_STACKED}));
    EXPECT_EQ(Data(EV_BILL)[0].second, 1);
    EXPECT_EQ(board.Board().Sent(0x90), 0u);
}

TEST_F(CoinsBoardTest, LinkLostAndBack)
{
    Start();
    board.Peer().SetSilent(true);
    // An exchange in flight may still succeed: time moves until the loss shows.
    ASSERT_TRUE(WaitFor([&] {
        // The driver reads the hand-moved clock but runs on its own thread: the short real sleep
        // lets it work between steps of 500 ms.
        usleep(2000);
        clock.Advance(500);
        return events.Count(EV_COMM_ERROR) == 1;
    }));
    EXPECT_TRUE(StatusFileIs("coin.status", "ERROR"));
    EXPECT_TRUE(StatusFileIs("bill.status", "ERROR"));
    EXPECT_EQ(coinsdrv::HopperPayOut(driver, 1, 1), -2);
    EXPECT_FALSE(coinsdrv::IsCommunicationOK(driver));
    // Counted while the board is still silent, so that the later check proves a fresh init packet
    // and not one from Start().
    const size_t inits = board.Board().Sent(0xE0);
    board.Peer().SetSilent(false);
    // Just past the driver's five-second pause between attempts; without this step it would not
    // try again.
    clock.Advance(5001);
    ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 2));
    EXPECT_GT(board.Board().Sent(0xE0), inits);
    EXPECT_TRUE(board.Board().WaitSent(0x01, 2));
    EXPECT_TRUE(WaitFor([&] { return app.CountLog("ri_rodod: Commmunication OK!") == 1; }));
    EXPECT_EQ(events.Count(EV_COMM_ERROR), 1u);
}

TEST_F(CoinsBoardTest, ASilentBoardAtStartIsReportedOnceAfterFiveSeconds)
{
    board.Peer().SetSilent(true);
    coinsdrv::TCoinDrvConfig c = Config(board.Path());
    driver = coinsdrv::Init(&c);
    ASSERT_NE(driver, nullptr);
    // Both attempts of the first exchange have gone unanswered, yet no error may be posted this
    // early.
    ASSERT_TRUE(board.Board().WaitSent(0xE0, 2));
    EXPECT_EQ(events.Count(EV_COMM_ERROR), 0u);
    EXPECT_TRUE(WaitFor([&] { return app.CountLog("ri_rodod: Trying to communicate...") == 1; }));
    for (int i = 0; i < 3; ++i) {
        const size_t inits = board.Board().Sent(0xE0);
        clock.Advance(5001);
        // Waits for the next init packet before moving the clock again, so each step of 5001 ms
        // meets a driver that has really retried.
        ASSERT_TRUE(board.Board().WaitSent(0xE0, inits + 1));
    }
    ASSERT_TRUE(events.WaitCount(EV_COMM_ERROR, 1));
    EXPECT_EQ(events.Count(EV_COMM_ERROR), 1u);
}

TEST_F(CoinsBoardTest, APowerResetSendsTheConfigurationAgain)
{
    Start();
    const size_t inits = board.Board().Sent(0xE0);
    board.PowerReset();
    ASSERT_TRUE(events.WaitCount(EV_POWER_RESET, 1));
    ASSERT_TRUE(board.Board().WaitSent(0xE0, inits + 1));
    ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 2));
    // A power reset leads to a second EV_COMM_OK but must not be reported as a lost link.
    EXPECT_EQ(events.Count(EV_COMM_ERROR), 0u);
}

TEST_F(CoinsBoardTest, EepromReadFillsTheCache)
{
    Start();
    // The scripted answer repeats the address 0x10 and the length 4 before the four data bytes.
    // Only those reach the cache, so a read with room for 10 returns 4.
    board.ScriptAnswer(0xA1, 0xA1, Bytes{0x10, 0, 4, 1, 2, 3, 4});
    ASSERT_EQ(coinsdrv::ExternalEEPROMFetchData(driver, 0x10, 4), 0);
    ASSERT_TRUE(events.WaitCount(EV_EEPROM_READ, 1));
    uint8_t out[10] = {};
    EXPECT_EQ(coinsdrv::ExternalEEPROMRead(driver, out, 10), 4);
    EXPECT_EQ(out[3], 4);
    board.ScriptAnswer(0xA1, 0x54);
    ASSERT_EQ(coinsdrv::ExternalEEPROMFetchData(driver, 0x10, 4), 0);
    ASSERT_TRUE(events.WaitCount(EV_EEPROM_ERROR, 1));
}

// Firmware images are checked before anything reaches the board.
class CoinsFirmwareTest : public CoinsBoardTest {
protected:
    // The same path that Config() gives the driver as its firmware file, so an image written here
    // is found by the next Init().
    std::string Image() { return (folder / "Coins_Hoppers.hex").string(); }
    // The digest goes into a file beside the image, as hex digest, two spaces and a name. Leaving
    // it out gives an image that cannot be checked.
    void WriteImage(const std::string& text, bool withDigest)
    {
        std::filesystem::create_directories(folder);
        std::ofstream(Image(), std::ios::binary) << text;
        if (withDigest)
            std::ofstream(Image() + ".sha256") << crypto::HashSHA256(text.data(), text.size(), "") << "  image\n";
    }
    // A data record and the end record of Intel HEX. The data record's bytes add up to 0x11, so
    // its checksum is 0x100 - 0x11 = 0xEF.
    const std::string kHex = ":0300000002000CEF\n:00000001FF\n";
};

TEST_F(CoinsFirmwareTest, RefusedImagesStayAndReachNoBoard)
{
    // Each image fails for one reason: text that is no HEX although its digest matches, a good
    // image without a digest, and a matching digest over a record whose checksum is one off (EE
    // for EF).
    for (auto c : {std::pair<std::string, bool>{"echo; reboot\n", true}, {kHex, false},
                   {":0300000002000CEE\n:00000001FF\n", true}}) {
        SCOPED_TRACE(c.first);
        // A new board for each image, so its count of 0xF0 commands starts at zero.
        CoinsBoard peer;
        WriteImage(c.first, c.second);
        coinsdrv::TCoinDrvConfig config = Config(peer.Path());
        coinsdrv::ThCoins d = coinsdrv::Init(&config);
        ASSERT_NE(d, nullptr);
        ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 1));
        EXPECT_EQ(peer.Board().Sent(0xF0), 0u);
        EXPECT_TRUE(std::filesystem::exists(Image()));
        coinsdrv::Destroy(d);
        // Cleared only after the driver is gone; otherwise the next pass would take this one's
        // EV_COMM_OK for its own.
        events.Clear();
    }
    EXPECT_EQ(app.CountLog("Firmware image"), 3);
}

TEST_F(CoinsFirmwareTest, ACheckedImageIsWrittenOnceAndRenamed)
{
    WriteImage(kHex, true);
    // The board's loader is written only through a device path.
    coinsdrv::TCoinDrvConfig c = Config(board.Peer().Terminal());
    driver = coinsdrv::Init(&c);
    ASSERT_NE(driver, nullptr);
    ASSERT_TRUE(board.Board().WaitSent(0xF0, 1));
    ASSERT_TRUE(WaitFor([&] {
        usleep(2000);
        clock.Advance(100);
        return app.CountLog("Firmware upgraded successfuly") == 1;
    }));
    // The image no longer has the name the driver looks for, so another start would not write it
    // again.
    EXPECT_FALSE(std::filesystem::exists(Image()));
    EXPECT_EQ(app.CountLog("Firmware upgrade started"), 1);
    // After the upgrade the normal link has to come up, and the clock must keep moving for the
    // driver to get there.
    ASSERT_TRUE(WaitFor([&] {
        usleep(2000);
        clock.Advance(100);
        return events.Count(EV_COMM_OK) == 1;
    }));
}

} // namespace
