// The EBDS link and the BSCP validator driver against a scripted validator
// on a pseudo-terminal, with the station clock moved by hand.
#include <gtest/gtest.h>

#include <atomic>

#include "support/DriverTestBase.h"
#include "support/EbdsValidator.h"
#include "support/WaitFor.h"
#include "terminal/drv/money/bscp/bscp_control.h"
#include "terminal/drv/money/bscp/bscp_transport.h"
#include "terminal/drv/money/ebds/ebds_transport.h"

namespace {

// ---- the link

TEST(EbdsLink, FrameVector)
{
    const uint8_t poll[] = {0x7F, 0x1C, 0x12};
    // The length 0x08 counts the whole frame: three data bytes and the five around them. The
    // control byte 0x10 holds message type 1 in its high half, above the device type, with the
    // sequence bit in bit 0. The check byte is the XOR of length, control and data, without STX
    // and ETX: 08^10^7F^1C^12 = 69.
    EXPECT_EQ(ebds_transport::TLink::BuildFrame(poll, 3, 1, 0, false),
              (Bytes{0x02, 0x08, 0x10, 0x7F, 0x1C, 0x12, 0x03, 0x69}));
}

TEST(EbdsLink, ReceiveCases)
{
    const Bytes status = {0x01, 0x10, 0x00, 0x00, 0x00, 0x00};
    Bytes good = EbdsValidator::Frame(2, status, false);
    Bytes badCheck = good;
    badCheck.back() ^= 0x01;
    Bytes noEtx = good;
    // ETX is outside the checksum, so the check byte still fits and -6 comes from the missing ETX
    // alone.
    noEtx[noEtx.size() - 2] = 0x04;
    Bytes otherDevice = good;
    // Bit 1 belongs to the device type. The check byte is not worked out anew, so expecting -3 and
    // not -5 also pins the order: the control byte is judged before the checksum.
    otherDevice[2] |= 0x02;
    struct Case {
        const char* name;
        Bytes input;
        int result;
    } cases[] = {
        {"good", good, 0},
        {"other sequence bit", EbdsValidator::Frame(2, status, true), -3},
        {"other device type", otherDevice, -3},
        {"wrong checksum", badCheck, -5},
        {"no ETX", noEtx, -6},
        {"no STX", Bytes(good.begin() + 1, good.end()), -2},
        {"length below five", {0x02, 0x04, 0x20, 0x03, 0x00}, -4},
        {"cut short", Bytes(good.begin(), good.begin() + 6), -4},
    };
    for (const Case& c : cases) {
        drv::TBufferLink input(c.input);
        ebds_transport::TLink link(input, 0, 2);
        std::vector<uint8_t> data;
        // Starts at 1, so the 2 expected below has to come from the received frame.
        uint8_t type = 1;
        EXPECT_EQ(link.ReciveMsg(data, type, 0), c.result) << c.name;
        if (c.result == 0) {
            EXPECT_EQ(data, status) << c.name;
            EXPECT_EQ(type, 2) << c.name;
            EXPECT_TRUE(link.Seq()) << "a good reply toggles the bit";
        } else {
            // A refused reply alone leaves the bit as it was; when all attempts fail, it is the
            // exchange as a whole that moves it on, as the next test checks.
            EXPECT_FALSE(link.Seq()) << c.name;
        }
    }
}

// A device that answers only every third frame: BSCP's five attempts get
// through (result 1), the EBDS driver's two do not.
TEST(EbdsLink, AttemptsPerExchange)
{
    drv::SetAnswerWaitFloor(300);
    std::atomic<int> frames{0};
    PtyPeer peer(EbdsValidator::Framer, [&](const Bytes& f) {
        return ++frames % 3 == 0 ? EbdsValidator::Frame(2, {1, 0x10, 0, 0, 0, 0}, f[2] & 1) : Bytes();
    });
    const uint8_t poll[] = {0x7F, 0x1C, 0x12};
    for (bool bscp : {true, false}) {
        // The count starts anew for each link, so its third frame is the first one answered: BSCP
        // gets there with two attempts to spare, EBDS stops after the second and reports -1.
        frames = 0;
        auto link = bscp ? bscp_transport::Init(peer.Path(), 0) : ebds_transport::Init(peer.Path(), 0);
        ASSERT_TRUE(link);
        std::vector<uint8_t> reply;
        uint8_t type = 1;
        EXPECT_EQ(link->Link.SendReceiveMessage(poll, 3, reply, type), bscp ? 1 : -1);
        EXPECT_TRUE(link->Link.Seq()) << "the bit changes once per exchange, given up too: the next message is "
                                         "never taken for this one's retry";
        link.reset();
        peer.ClearFrames();
    }
    // The device type has three bits in the control byte, so it runs from 0 to 7. An 8, moved up
    // past the sequence bit, would become 0x10 and change the message type.
    EXPECT_EQ(ebds_transport::Init(peer.Path(), 8), nullptr);
    drv::SetAnswerWaitFloor(0);
}

// ---- the driver

class BscpTest : public ::testing::Test, public DriverTestBase {
protected:
    // This body runs before the members and bases are destroyed, so the driver is ended while the
    // device, clock and event list it works with still exist. The handle is null where Init gave
    // none.
    ~BscpTest() override { bscp_control::Destroy(driver); }

    bscpdrv::TInitData Record(const std::string& port)
    {
        bscpdrv::TInitData init;
        FillBillEvents(init);
        std::snprintf(init.pSerialFileName, sizeof init.pSerialFileName, "%s", port.c_str());
        // The two masks differ, so a swap would show in MasksTravelInEveryPoll: L is the first
        // data byte of a poll, H the last.
        init.DenominationMaskL = 0x05;
        init.DenominationMaskH = 0x01;
        // Entry i belongs to channel i + 1, so the table ends with channel 14. NoteRoads uses
        // channel 15 to get a note without an entry.
        for (int i = 0; i < 14; ++i)
            init.SDLEventData_Denomi[i] = ChannelValue(i + 1);
        return init;
    }

    void Start()
    {
        bscpdrv::TInitData init = Record(device.Path());
        driver = bscp_control::Init(&init);
        ASSERT_NE(driver, nullptr);
        // This first OK stays in the event list unless a test clears it, which is why
        // LostDeviceIsResetWhenBack waits for a count of two.
        ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 1));
    }

    // The target is counted from the moment of the call, so earlier polls do not satisfy it. Tests
    // call this before checking that an event did not come a second time: the driver must have had
    // more answers to react to.
    void Polls(size_t more = 2) { ASSERT_TRUE(device.WaitOmnibus(0, device.OmnibusCount(0) + more)); }

    EbdsValidator device;
    bscp_control::ThBscpControl driver = nullptr;
};

TEST_F(BscpTest, MasksTravelInEveryPoll)
{
    Start();
    // Makes sure polls have been recorded before back() looks at the last one.
    Polls();
    EXPECT_EQ(device.Omnibus().back(), (Bytes{0x05, 0x1C, 0x01}));
    EXPECT_TRUE(StatusFileIs("bill.version", "BSCP"));
    bscpdrv::DisableDevice(driver);
    // The driver sends the change with a later poll, hence the wait. Only the two mask bytes go to
    // zero; the middle byte stays 0x1C.
    ASSERT_TRUE(WaitFor([&] { return device.Omnibus().back() == Bytes{0x00, 0x1C, 0x00}; }));
    bscpdrv::EnableDevice(driver);
    ASSERT_TRUE(WaitFor([&] { return device.Omnibus().back() == Bytes{0x05, 0x1C, 0x01}; }));
}

TEST_F(BscpTest, NoteRoads)
{
    Start();
    struct Road {
        const char* name;
        int channel;
        bool stack;
        int resolved;
        int32_t data;
    } roads[] = {
        {"channel 3 stacked", 3, true, EV_BILL_STACKED, ChannelValue(3)},
        {"channel 14 returned by the owner", 14, false, EV_BILL_RETURNED, ChannelValue(14)},
        {"channel 15 has no value: given back", 15, false, EV_BILL_RETURNED, -1},
    };
    for (const Road& road : roads) {
        // Two of the roads end in EV_BILL_RETURNED. Without the clearing, the event of the second
        // would satisfy the wait of the third at once.
        events.Clear();
        device.Escrow(road.channel);
        ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1)) << road.name;
        EXPECT_EQ(events.Events(EV_BILL_ACCEPTED)[0].data1, road.data) << road.name;
        // With no value (-1) the test gives no decision: the return must come from the driver
        // itself.
        if (road.data != -1)
            road.stack ? bscpdrv::BillStack1(driver) : bscpdrv::BillReturn(driver);
        ASSERT_TRUE(events.WaitCount(road.resolved, 1)) << road.name;
        ASSERT_TRUE(WaitFor([&] { return device.StatusBytes()[0] == 0x01; })) << road.name;
        Polls(3);
        // The stacked or returned bit posts once per note, not per poll.
        EXPECT_EQ(events.Count(road.resolved), 1u) << road.name;
        EXPECT_EQ(events.Events(road.resolved)[0].data1, road.data) << road.name;
        EXPECT_EQ(events.Count(road.resolved == EV_BILL_STACKED ? EV_BILL_RETURNED : EV_BILL_STACKED), 0u)
            << road.name;
    }
}

// A note put in the moment the device shows the last one stacked is
// announced and decided like any other.
TEST_F(BscpTest, ANoteRightAfterAStackIsAnnounced)
{
    Start();
    // Set before the first note goes in, so the stacked answer cannot be missed. Index 3 is the
    // first data byte, after STX, length and control; 0x11 is idle (0x01) together with stacked
    // (0x10).
    device.Peer().SetWatcher([&](const Bytes&, const Bytes& answer) {
        if (answer.size() > 3 && answer[3] == 0x11)
            device.Escrow(5);
    });
    device.Escrow(3);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    bscpdrv::BillStack1(driver);
    ASSERT_TRUE(events.WaitCount(EV_BILL_STACKED, 1));
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 2)) << "the next note was never announced";
    // Must go before the second stack: that one also ends in a 0x11 answer, and the watcher would
    // put in yet another note.
    device.Peer().SetWatcher(nullptr);
    EXPECT_EQ(events.Events(EV_BILL_ACCEPTED)[1].data1, ChannelValue(5));
    bscpdrv::BillStack1(driver);
    ASSERT_TRUE(events.WaitCount(EV_BILL_STACKED, 2));
    EXPECT_EQ(events.Events(EV_BILL_STACKED)[1].data1, ChannelValue(5));
}

TEST_F(BscpTest, EscrowTimeOutReturnsOnce)
{
    Start();
    device.Escrow(1);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    // Time moves only here, after the announcement, and no decision was given, so the return below
    // can only be the work of the time-out.
    clock.Advance(15001);
    ASSERT_TRUE(events.WaitCount(EV_BILL_RETURNED, 1));
    // 0x40 is the return bit of a poll. It may travel in several polls, so its count has only a
    // lower bound, while the event must come once.
    EXPECT_GE(device.OmnibusCount(0x40), 1u);
    Polls(3);
    EXPECT_EQ(events.Count(EV_BILL_RETURNED), 1u);
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 0u);
}

TEST_F(BscpTest, StuckStackIsBoundedAndReported)
{
    Start();
    device.SetStuck(true);
    device.Escrow(2);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    bscpdrv::BillStack1(driver);
    // The stack bit 0x20 has to be seen on the line before the clock moves, so that the time runs
    // out on a command already sent.
    ASSERT_TRUE(device.WaitOmnibus(0x20, 1));
    Polls(2);
    clock.Advance(30001);
    ASSERT_TRUE(events.WaitCount(EV_COMMAND_FAILED, 1));
    // The data word names the command that failed, not the note's channel as in the bill events.
    EXPECT_EQ(events.Events(EV_COMMAND_FAILED)[0].data1, drv::BILL_COMMAND_STACK);
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 0u);
}

TEST_F(BscpTest, ConditionsAreReportedOnce)
{
    Start();
    device.SetByte0(0x00);  // not idle
    // 0x10 says the cassette is in place. Leaving it out would report an open stacker as well as
    // the jam.
    device.SetByte1(0x10 | 0x04);  // jam
    ASSERT_TRUE(events.WaitCount(EV_JAM_ACCEPTOR, 1));
    Polls(3);
    EXPECT_EQ(events.Count(EV_JAM_ACCEPTOR), 1u);
}

TEST_F(BscpTest, CassetteOutAndBack)
{
    Start();
    device.SetByte1(0x00);
    ASSERT_TRUE(events.WaitCount(EV_STACKER_OPEN, 1));
    // The driver learns of the cassette only by polling, so each state is held for some polls;
    // they also give a repeated event the chance to show.
    Polls(2);
    device.SetByte1(0x10);
    ASSERT_TRUE(events.WaitCount(EV_STACKER_CLOSE, 1));
    Polls(2);
    EXPECT_EQ(events.Count(EV_STACKER_OPEN), 1u);
    EXPECT_EQ(events.Count(EV_STACKER_CLOSE), 1u);
    EXPECT_TRUE(StatusFileIs("bill.status", "Stacker closed"));
}

TEST_F(BscpTest, LostDeviceIsResetWhenBack)
{
    Start();
    device.Peer().SetSilent(true);
    size_t frames = device.Peer().Frames().size();
    // A silent peer still records what it receives. Five more frames are the five attempts of one
    // exchange.
    ASSERT_TRUE(device.Peer().WaitCount([](const Bytes&) { return true; }, frames + 5));
    // Unanswered attempts alone are not yet an error: the station clock must pass the limit too,
    // which the next step does.
    EXPECT_EQ(events.Count(EV_COMM_ERROR), 0u);
    clock.Advance(5001);
    ASSERT_TRUE(events.WaitCount(EV_COMM_ERROR, 1));
    EXPECT_FALSE(bscpdrv::IsCommunicationOK(driver));
    device.Peer().SetSilent(false);
    ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 2));
    EXPECT_TRUE(bscpdrv::IsCommunicationOK(driver));
    EXPECT_EQ(events.Count(EV_COMM_ERROR), 1u);
}

TEST_F(BscpTest, NoDeviceGivesNoHandle)
{
    device.Peer().SetSilent(true);
    drv::SetAnswerWaitFloor(0);  // ten silent presence checks
    bscpdrv::TInitData init = Record(device.Path());
    EXPECT_EQ(bscp_control::Init(&init), nullptr);
    EXPECT_TRUE(events.WaitCount(EV_COMM_ERROR, 1));
    // A null handle counts as communicating, so a failed Init shows in the null handle and the
    // event, not here.
    EXPECT_TRUE(bscpdrv::IsCommunicationOK(nullptr));
    EXPECT_EQ(bscpdrv::BillStack1(nullptr), -1);
}

} // namespace
