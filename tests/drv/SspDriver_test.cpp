// The SSP link and validator driver against a scripted validator on a
// pseudo-terminal, with the station clock moved by hand.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/DriverTestBase.h"
#include "support/SspValidator.h"
#include "support/WaitFor.h"
#include "terminal/drv/money/SSP/crc.h"
#include "terminal/drv/money/SSP/driver.h"
#include "terminal/drv/money/SSP/ssp_transport.h"

namespace {

// Checks the SSP frame format on plain byte vectors first, then runs the driver against the
// scripted validator. The fixture's Record fills the start data with the pseudo-terminal's path
// and a value for each channel; Start hands it to Init and returns once EV_COMM_OK has come. From
// there a test steers the device (notes, queued answers, silence) and the station clock, and
// compares the commands the device got with the events posted. The driver keeps polling while the
// test runs, so a count is taken before a step and the rise is waited for after it.
TEST(SspLink, ChecksumAndFrameVectors)
{
    const uint8_t digits[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};
    // Pins the checksum apart from the framing, so a failure here explains every failing row
    // below. In a frame the low byte goes first: the checksum 0x8265 ends the first row as 0x65,
    // 0x82.
    EXPECT_EQ(Crc_16_SSP(digits, 9), 0xAEE7);
    struct Row {
        Bytes command, seq1, seq0;
    } rows[] = {
        {{0x11}, {0x7F, 0x80, 0x01, 0x11, 0x65, 0x82}, {0x7F, 0x00, 0x01, 0x11, 0x66, 0x08}},
        {{0x07}, {0x7F, 0x80, 0x01, 0x07, 0x12, 0x02}, {0x7F, 0x00, 0x01, 0x07, 0x11, 0x88}},
        {{0x01}, {0x7F, 0x80, 0x01, 0x01, 0x06, 0x02}, {0x7F, 0x00, 0x01, 0x01, 0x05, 0x88}},
        {{0x02, 0xFF, 0xFF}, {0x7F, 0x80, 0x03, 0x02, 0xFF, 0xFF, 0x25, 0xA4}, {0x7F, 0x00, 0x03, 0x02, 0xFF, 0xFF, 0x26, 0x18}},
        {{0x03}, {0x7F, 0x80, 0x01, 0x03, 0x09, 0x82}, {0x7F, 0x00, 0x01, 0x03, 0x0A, 0x08}},
        {{0x09}, {0x7F, 0x80, 0x01, 0x09, 0x35, 0x82}, {0x7F, 0x00, 0x01, 0x09, 0x36, 0x08}},
        {{0x0A}, {0x7F, 0x80, 0x01, 0x0A, 0x3F, 0x82}, {0x7F, 0x00, 0x01, 0x0A, 0x3C, 0x08}},
    };
    // Each command is framed with both sequence bits. The bit is the top bit of the second byte,
    // 0x80 or 0x00, and the checksum covers it, so both closing bytes differ between the two
    // frames of a row.
    for (const Row& row : rows) {
        EXPECT_EQ(ssp_transport::TLink::BuildFrame(row.command.data(), row.command.size(), 0, true), row.seq1);
        EXPECT_EQ(ssp_transport::TLink::BuildFrame(row.command.data(), row.command.size(), 0, false), row.seq0);
    }
}

TEST(SspLink, ReceiveCases)
{
    Bytes ok = SspValidator::Frame({0xF0}, false);
    Bytes badCrc = ok;
    // One flipped bit in the last checksum byte leaves the length and data intact, so only the
    // checksum comparison can refuse the frame.
    badCrc.back() ^= 0x01;
    Bytes junk = {0x00, 0x55};
    junk.insert(junk.end(), ok.begin(), ok.end());
    struct Case {
        const char* name;
        Bytes input;
        int result;
        size_t length;
    } cases[] = {
        {"answer", ok, 0, 1},
        {"sequence bit set", SspValidator::Frame({0xF0, 0xEF, 0x02}, true), 0, 3},
        {"no data", SspValidator::Frame({}, false), 0, 0},
        {"junk before STX", junk, 0, 1},
        {"wrong CRC", badCrc, -5, 0},
        {"nothing", {}, -2, 0},
        {"cut short", Bytes(ok.begin(), ok.begin() + 4), -4, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a new link, so the sequence bit starts set and no bytes are left over
        // from the case before. The cut-short input ends after the data byte, with both checksum
        // bytes still to come, and gives -4, not the -2 of an empty line.
        drv::TBufferLink input(c.input);
        ssp_transport::TLink link(input, 0);
        std::vector<uint8_t> data;
        EXPECT_EQ(link.ReciveMsg(data, 0), c.result) << c.name;
        // A failed read leaves the bit set, as the link started, and a good one turns it to false.
        // The bit inside the answer does not decide this: the frame built with its bit set is
        // accepted as well.
        EXPECT_EQ(link.Seq(), c.result != 0) << c.name << ": a valid answer inverts the bit";
        if (c.result == 0) {
            EXPECT_EQ(data.size(), c.length) << c.name;
        }
    }
}

class SspTest : public ::testing::Test, public DriverTestBase {
protected:
    // The driver is destroyed in the body, while the device, the clock and the event list still
    // exist; members and bases go only afterwards. The handle may still be null here, when Init
    // gave none.
    ~SspTest() override { ssp_control::Destroy(driver); }

    sspdrv::TInitData Record()
    {
        sspdrv::TInitData init;
        FillBillEvents(init);
        std::snprintf(init.pSerialFileName, sizeof init.pSerialFileName, "%s", device.Path().c_str());
        // Bits 0 and 2, which stand for channels 1 and 3. The start test finds the same mask in
        // the command as 0x05, 0x00, low byte first.
        init.DenominationMask = 0x05;
        for (int i = 0; i < 9; ++i)
            init.SDLEventData_Denomi[i] = ChannelValue(i + 1);
        return init;
    }

    // A failed ASSERT leaves only this helper, not the test that called it. The EV_COMM_OK counted
    // here stays in the list, so a later recovery is waited for as the second one.
    void Start()
    {
        sspdrv::TInitData init = Record();
        driver = ssp_control::Init(&init);
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 1));
    }

    // Waits for new POLLs, counted from the call. One more POLL only shows that a request went
    // out; the further ones give the driver time to work through the answers before a test claims
    // that nothing happened.
    void Polls(size_t more = 2) { ASSERT_TRUE(device.WaitSent(0x07, device.Sent(0x07) + more)); }

    SspValidator device;
    ssp_control::ThSspControl driver = nullptr;
};

TEST_F(SspTest, StartEnablesOnlyTheOwnersChannels)
{
    Start();
    // The first frame on the line must carry the sequence bit set (0x80), since both ends start
    // counting from the SYNC.
    EXPECT_EQ(device.Peer().Frames()[0], (Bytes{0x7F, 0x80, 0x01, 0x11, 0x65, 0x82})) << "SYNC of a new link";
    EXPECT_EQ(device.Sent(0x01), 1u);
    EXPECT_EQ(device.LastData(0x02), (Bytes{0x02, 0x05, 0x00}));
    EXPECT_EQ(device.Sent(0x0A), 1u);
    EXPECT_TRUE(sspdrv::IsCommunicationOK(driver));
}

TEST_F(SspTest, NoteIsHeldForTheOwner)
{
    Start();
    // The start may send rejects of its own, so the test compares with this count instead of zero.
    // Of the two roads only the return sends a reject, hence the single one more at the end.
    const size_t startRejects = device.Sent(0x08);
    struct Road {
        int channel;
        bool stack;
        int resolved;
    } roads[] = {{2, true, EV_BILL_STACKED}, {1, false, EV_BILL_RETURNED}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.channel);
        // Without the clearing, the first road's accepted event would satisfy the wait of the
        // second.
        events.Clear();
        device.InsertNote(road.channel);
        ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
        EXPECT_EQ(events.Events(EV_BILL_ACCEPTED)[0].data1, ChannelValue(road.channel));
        size_t holds = device.Sent(0x18);
        // Three more holds show that the driver goes on repeating the command, not that it sent it
        // once when the note was read.
        ASSERT_TRUE(device.WaitSent(0x18, holds + 3));
        EXPECT_TRUE(device.InEscrow()) << "held while the owner decides";
        road.stack ? sspdrv::BillStack1(driver) : sspdrv::BillReturn(driver);
        ASSERT_TRUE(events.WaitCount(road.resolved, 1));
        EXPECT_EQ(events.Events(road.resolved)[0].data1, ChannelValue(road.channel));
        Polls(3);  // the stacked or rejected event that follows adds nothing
        EXPECT_EQ(events.Count(EV_BILL_STACKED) + events.Count(EV_BILL_RETURNED), 1u);
    }
    EXPECT_EQ(device.Sent(0x08), startRejects + 1);
}

TEST_F(SspTest, EscrowTimeOutRejectsOnce)
{
    Start();
    const size_t startRejects = device.Sent(0x08);
    device.InsertNote(3);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    // The clock may move only after a hold has been seen: by then the escrow wait is running, and
    // the step of 30001 ms carries it just past thirty seconds.
    ASSERT_TRUE(device.WaitSent(0x18, 1));
    clock.Advance(30001);
    ASSERT_TRUE(device.WaitSent(0x08, startRejects + 1));
    ASSERT_TRUE(events.WaitCount(EV_BILL_RETURNED, 1));
    Polls(3);
    EXPECT_EQ(events.Count(EV_BILL_RETURNED), 1u);
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 0u);
}

// The POLL that accepts a held note is answered with its read event still
// (a slow device): the driver neither holds the note again nor rejects it
// when the escrow wait's time runs out; the note is credited once stacked.
TEST_F(SspTest, AReadSeenAfterTheNoteWasAcceptedIsNeverRejected)
{
    Start();
    const size_t startRejects = device.Sent(0x08);
    // Set before the note goes in, so that the device is ready to repeat the read event when the
    // accepting POLL comes.
    device.SetLateReads(2);
    device.InsertNote(2);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    ASSERT_TRUE(device.WaitSent(0x18, 1));
    sspdrv::BillStack1(driver);
    ASSERT_TRUE(events.WaitCount(EV_BILL_STACKED, 1)) << "credited without waiting out the escrow time";
    // The stacked event was already counted, so this step can only bring out a wait that was left
    // running. The reject count, compared with the one from the start, would show it.
    clock.Advance(30001);
    Polls(3);
    EXPECT_EQ(device.Sent(0x08), startRejects) << "no reject of a note the device is taking";
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 1u);
    EXPECT_EQ(events.Count(EV_BILL_RETURNED), 0u);
    EXPECT_EQ(events.Count(EV_BILL_ACCEPTED), 1u);
}

// The owner's enable or disable while a note waits for its decision sends no
// POLL (a POLL takes the note in): the note stays held until the owner's
// stack, and the escrow time still counts from the read. A reset gives it back.
TEST_F(SspTest, CommandsWhileANoteIsHeldLeaveItToTheOwner)
{
    Start();
    struct Row {
        const char* name;
        int (*command)(void*);
        uint8_t code;
    } rows[] = {{"enable", sspdrv::EnableDevice, 0x0A}, {"disable", sspdrv::DisableDevice, 0x09}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        events.Clear();
        const int box = device.BillsInBox();
        device.InsertNote(2);
        ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
        ASSERT_TRUE(device.WaitSent(0x18, device.Sent(0x18) + 1));
        // Taken before the command is given; read afterwards, it could already include the frame
        // that the next wait looks for.
        const size_t sent = device.Sent(row.code);
        row.command(driver);
        ASSERT_TRUE(device.WaitSent(row.code, sent + 1));
        const size_t holds = device.Sent(0x18);
        // Ends on either outcome, two more holds or a note in the box, so that a note taken too
        // early fails at the check below with its own message and not as a time-out.
        ASSERT_TRUE(WaitFor([&] { return device.Sent(0x18) >= holds + 2 || device.BillsInBox() != box; }));
        EXPECT_EQ(device.BillsInBox(), box) << "taken in before the owner's stack";
        EXPECT_TRUE(device.InEscrow());
        EXPECT_EQ(events.Count(EV_BILL_STACKED), 0u);
        sspdrv::BillStack1(driver);
        ASSERT_TRUE(events.WaitCount(EV_BILL_STACKED, 1));
        Polls(3);
        EXPECT_EQ(device.BillsInBox(), box + 1);
        EXPECT_EQ(events.Count(EV_BILL_STACKED), 1u);
    }

    // The time-out still counts from the read, not from the command.
    events.Clear();
    const size_t rejects = device.Sent(0x08);
    device.InsertNote(3);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    ASSERT_TRUE(device.WaitSent(0x18, device.Sent(0x18) + 1));
    // 20000 ms pass before the command and 10001 after it: 30001 from the read, but only 10001
    // from the command. A wait started anew by the command would not reject yet.
    clock.Advance(20000);
    const size_t enables = device.Sent(0x0A);
    sspdrv::EnableDevice(driver);
    ASSERT_TRUE(device.WaitSent(0x0A, enables + 1));
    // A hold after the command shows that the note is still waiting when the clock moves the
    // second time.
    ASSERT_TRUE(device.WaitSent(0x18, device.Sent(0x18) + 1));
    clock.Advance(10001);
    ASSERT_TRUE(device.WaitSent(0x08, rejects + 1));
    ASSERT_TRUE(events.WaitCount(EV_BILL_RETURNED, 1));

    // A reset: the device gives the held note back, nothing is taken in.
    // (No repeat of the read after the reset's SYNC: its cleared event comes.)
    device.SetRepeatAfterSync(false);
    events.Clear();
    const int box = device.BillsInBox();
    device.InsertNote(2);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    ASSERT_TRUE(device.WaitSent(0x18, device.Sent(0x18) + 1));
    sspdrv::ResetDevice(driver);
    // The cleared event of the returned note is posted as EV_POWER_BILL_ACCEPTOR, so this wait
    // ends when the device has given the note back.
    ASSERT_TRUE(events.WaitCount(EV_POWER_BILL_ACCEPTOR, 1));
    Polls(3);
    EXPECT_EQ(device.BillsInBox(), box);
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 0u);
}

TEST_F(SspTest, EveryEventOfAnAnswerPosts)
{
    Start();
    // Two events in one answer, each followed by its own channel byte: 0xE1 with 4 and 0xE2 with
    // 5. Waiting for the second lets the first be checked without a wait, because they are posted
    // in the order of the answer.
    device.QueueAnswer({0xE1, 0x04, 0xE2, 0x05});
    ASSERT_TRUE(events.WaitCount(EV_POWER_BILL_STACKER, 1));
    ASSERT_EQ(events.Count(EV_POWER_BILL_ACCEPTOR), 1u);
    EXPECT_EQ(events.Events(EV_POWER_BILL_ACCEPTOR)[0].data1, ChannelValue(4));
    EXPECT_EQ(events.Events(EV_POWER_BILL_STACKER)[0].data1, ChannelValue(5));
    // A stray credit or rejection with no note held credits nothing.
    device.QueueAnswer({0xEE, 0x02, 0xEB});
    device.QueueAnswer({0xEC});
    Polls(4);
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 0u);
    EXPECT_EQ(events.Count(EV_BILL_RETURNED), 0u);
}

TEST_F(SspTest, DeviceErrorPostsOnceThenResets)
{
    Start();
    device.QueueAnswer({0xE3});  // cashbox removed
    ASSERT_TRUE(events.WaitCount(EV_STACKER_OPEN, 1));
    // Real time, because the station clock stands still: the driver's loop turns several times
    // while its eight-second wait does not move. A driver posting on each turn would be caught
    // here.
    std::this_thread::sleep_for(std::chrono::milliseconds(600));  // several turns of the error state
    EXPECT_EQ(events.Count(EV_STACKER_OPEN), 1u);
    size_t resets = device.Sent(0x01);
    clock.Advance(8001);
    ASSERT_TRUE(device.WaitSent(0x01, resets + 1));
    ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 2));
}

TEST_F(SspTest, SilenceIsReportedOnceAndRecovered)
{
    Start();
    device.Peer().SetSilent(true);
    // POLLs still count while the device is silent, since it receives them and only leaves out the
    // answer. They let the silence begin before the clock jumps past eight seconds.
    Polls(2);
    clock.Advance(8001);
    ASSERT_TRUE(events.WaitCount(EV_COMM_ERROR, 1));
    EXPECT_FALSE(sspdrv::IsCommunicationOK(driver));
    Polls(2);
    EXPECT_EQ(events.Count(EV_COMM_ERROR), 1u);
    device.Peer().SetSilent(false);
    ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 2));
    EXPECT_TRUE(sspdrv::IsCommunicationOK(driver));
}

TEST_F(SspTest, NoValidatorGivesNoHandle)
{
    device.Peer().SetSilent(true);
    // Twenty unanswered tries would otherwise each wait out the floor in real time.
    drv::SetAnswerWaitFloor(0);
    sspdrv::TInitData init = Record();
    EXPECT_EQ(ssp_control::Init(&init), nullptr);
    EXPECT_EQ(events.Count(EV_COMM_ERROR), 1u);
    EXPECT_EQ(device.Sent(0x11), 20u) << "ten SYNC exchanges of two tries";
}

} // namespace
