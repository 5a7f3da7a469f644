// The single-byte validator driver against a scripted validator on a
// pseudo-terminal, with the station clock moved by hand.
#include <gtest/gtest.h>

#include "support/DriverTestBase.h"
#include "support/SingleByteValidator.h"
#include "support/WaitFor.h"
#include "terminal/drv/money/singlebyte/singlebyte_drv.h"

namespace {

class SingleByteTest : public ::testing::Test, public DriverTestBase {
protected:
    ~SingleByteTest() override { singlebytedrv::Destroy(driver); }

    void Start()
    {
        singlebytedrv::TInitData init;
        FillBillEvents(init);
        std::snprintf(init.pSerialFileName, sizeof init.pSerialFileName, "%s", device.Path().c_str());
        for (int i = 0; i < 8; ++i)
            init.SDLEventData_Denomi[i] = ChannelValue(i + 1);
        driver = singlebytedrv::Init(&init);
        ASSERT_NE(driver, nullptr);
        ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 1));
    }

    void Polls(size_t more = 2) { ASSERT_TRUE(device.WaitSent(0x0C, device.Sent(0x0C) + more)); }

    SingleByteValidator device;
    singlebytedrv::TSingleByteDrv driver = nullptr;
};

TEST_F(SingleByteTest, StartsOnEitherFirstAnswer)
{
    for (uint8_t first : {0x3E, 0x5E}) {
        SCOPED_TRACE(first);
        SingleByteValidator peer;
        peer.AnswerOnce(first);
        singlebytedrv::TInitData init;
        FillBillEvents(init);
        std::snprintf(init.pSerialFileName, sizeof init.pSerialFileName, "%s", peer.Path().c_str());
        events.Clear();
        singlebytedrv::TSingleByteDrv d = singlebytedrv::Init(&init);
        EXPECT_FALSE(singlebytedrv::IsCommunicationOK(d));
        ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 1));
        EXPECT_TRUE(singlebytedrv::IsCommunicationOK(d));
        EXPECT_EQ(peer.Peer().Frames()[0], Bytes{0x30});
        EXPECT_TRUE(peer.WaitSent(0x3E, first == 0x5E ? 2u : 1u));
        singlebytedrv::Destroy(d);
    }
}

TEST_F(SingleByteTest, BillRoads)
{
    Start();
    // A fresh driver never sends accept on its own: it would stack a bill
    // the device held unreported.
    EXPECT_EQ(device.Sent(0x02), 0u);
    struct Road {
        int channel;
        bool stack;
        int resolved;
    } roads[] = {{4, true, EV_BILL_STACKED}, {8, false, EV_BILL_RETURNED}, {1, true, EV_BILL_STACKED}};
    for (const Road& road : roads) {
        SCOPED_TRACE(road.channel);
        events.Clear();
        device.InsertBill(road.channel);
        ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
        EXPECT_EQ(events.Events(EV_BILL_ACCEPTED)[0].data1, ChannelValue(road.channel));
        road.stack ? singlebytedrv::BillStack1(driver) : singlebytedrv::BillReturn(driver);
        ASSERT_TRUE(events.WaitCount(road.resolved, 1));
        EXPECT_EQ(events.Events(road.resolved)[0].data1, ChannelValue(road.channel));
        Polls();
        EXPECT_EQ(events.Count(EV_BILL_STACKED) + events.Count(EV_BILL_RETURNED), 1u);
    }
    // Three accept bytes per stack, three rejects per return.
    EXPECT_EQ(device.Sent(0x02), 2u * 3);
    EXPECT_EQ(device.Sent(0x0F), 3u);
}

TEST_F(SingleByteTest, StrayStackedByteCreditsNothing)
{
    Start();
    device.AnswerOnce(0x10);
    Polls(3);
    device.AnswerOnce(0x11);
    Polls(3);
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 0u);
    EXPECT_EQ(events.Count(EV_BILL_RETURNED), 0u);
}

TEST_F(SingleByteTest, InhibitFollowsTheOwner)
{
    Start();
    singlebytedrv::EnableDevice(driver);
    ASSERT_TRUE(WaitFor([&] { return device.Sent(0x3E) >= 2; }));
    device.SetStatus(0x5E);  // disabled by itself: enabled again
    size_t enables = device.Sent(0x3E);
    ASSERT_TRUE(device.WaitSent(0x3E, enables + 1));
    singlebytedrv::DisableDevice(driver);
    ASSERT_TRUE(device.WaitSent(0x5E, 1));
    Polls();
    enables = device.Sent(0x3E);
    Polls(3);
    EXPECT_EQ(device.Sent(0x3E), enables);
}

TEST_F(SingleByteTest, SilenceWithABillInEscrowNeverStacksIt)
{
    Start();
    device.InsertBill(2);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    device.Peer().SetSilent(true);
    size_t accepts = device.Sent(0x02);
    clock.Advance(10001);
    ASSERT_TRUE(events.WaitCount(EV_COMM_ERROR, 1));
    EXPECT_TRUE(StatusFileIs("bill.status", "ERROR"));
    size_t enables = device.Sent(0x3E);
    ASSERT_TRUE(device.WaitSent(0x3E, enables + 3));
    EXPECT_EQ(device.Sent(0x02), accepts) << "no accept byte while the bill waits for a decision";
    EXPECT_TRUE(device.InEscrow());
    device.Peer().SetSilent(false);
    ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 2));
    // The owner's decision still stands.
    singlebytedrv::BillReturn(driver);
    ASSERT_TRUE(events.WaitCount(EV_BILL_RETURNED, 1));
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 0u);
}

// The accept byte stacks whatever the device holds: the driver sends it on
// its own account only to answer a power-up. A device that holds a bill it
// never reported and answers "disabled" at start, a bill of no known
// channel at a link recovery, and a power-up during escrow stack nothing
// unannounced.
TEST_F(SingleByteTest, AcceptIsNeverSentForABillNobodyDecided)
{
    SingleByteValidator peer;
    peer.AnswerOnce(0x5E);
    peer.Peer().SetWatcher([&](const Bytes& frame, const Bytes&) {
        if (frame[0] == 0x30)
            peer.InsertBill(2, false);  // after the reset: held, its report lost
    });
    singlebytedrv::TInitData init;
    FillBillEvents(init);
    std::snprintf(init.pSerialFileName, sizeof init.pSerialFileName, "%s", peer.Path().c_str());
    singlebytedrv::TSingleByteDrv fresh = singlebytedrv::Init(&init);
    ASSERT_TRUE(events.WaitCount(EV_COMM_OK, 1));
    ASSERT_TRUE(peer.WaitSent(0x0C, peer.Sent(0x0C) + 3));
    EXPECT_EQ(peer.Sent(0x02), 0u) << "a fresh driver stacked a bill it never announced";
    EXPECT_EQ(peer.BillsInBox(), 0);
    peer.Peer().SetWatcher(nullptr);
    singlebytedrv::Destroy(fresh);

    events.Clear();
    Start();
    device.Peer().Send({0x81, 0x48});  // no channel of ours
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1)) << "announced, so that its owner gives it back";
    EXPECT_EQ(events.Events(EV_BILL_ACCEPTED)[0].data1, -1);
    device.Peer().Send({0x26});  // the device's link came back
    Polls(3);
    EXPECT_EQ(device.Sent(0x02), 0u) << "the unknown bill was stacked at the link's recovery";
}

TEST_F(SingleByteTest, PowerUpDuringEscrowEndsItWithoutStacking)
{
    Start();
    device.InsertBill(3);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 1));
    device.Peer().Send({0x80});
    Polls(2);
    device.InsertBill(4);
    ASSERT_TRUE(events.WaitCount(EV_BILL_ACCEPTED, 2)) << "the escrow ended: the next bill is announced";
    EXPECT_EQ(events.Events(EV_BILL_ACCEPTED)[1].data1, ChannelValue(4));
    EXPECT_EQ(events.Count(EV_BILL_STACKED), 0u) << "nothing is credited for the bill the power-up took";
    EXPECT_EQ(device.BillsInBox(), 0);
}

TEST_F(SingleByteTest, RepeatedStackerOpenPostsOnce)
{
    Start();
    device.SetStatus(0x24);
    ASSERT_TRUE(events.WaitCount(EV_STACKER_OPEN, 1));
    Polls(4);
    EXPECT_EQ(events.Count(EV_STACKER_OPEN), 1u);
}

TEST(SingleByteHandle, NullHandleAndDeviceData)
{
    EXPECT_EQ(singlebytedrv::Init(nullptr), nullptr);
    EXPECT_EQ(singlebytedrv::BillStack1(nullptr), -1);
    EXPECT_TRUE(singlebytedrv::IsCommunicationOK(nullptr));
    EXPECT_EQ(singlebytedrv::GetLastEscrowData(nullptr), -1);
    char a[8] = "x", b[8] = "y";
    EXPECT_EQ(singlebytedrv::GetDeviceData(nullptr, a, b, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), -1);
    EXPECT_STREQ(a, "x");
}

} // namespace
