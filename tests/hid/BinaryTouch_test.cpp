// The binary serial touch driver against a scripted controller on a
// pseudo-terminal: the identity query, touches before and after a
// calibration at each resolution, lifts the controller does not report,
// points off the screen, polls during silence, a lost controller found
// again, a lost port, and the frames themselves.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "support/BinaryTouchPeer.h"
#include "support/SerialTouchTest.h"
#include "terminal/drv/HID/BinaryTouch/binary_touch_drv.h"

namespace {

class BinaryTouchTest : public QuietTouchTest<BinaryTouchPeer> {
protected:
    ~BinaryTouchTest() override { touch.reset(); }

    // Started on the peer's port, asked for its version, in operation mode.
    void Start()
    {
        touch = std::make_unique<binarytouchdrv::TBinaryTouch>(peer->Path(), 2, TouchCodes(true));
        EXPECT_EQ(Next(1), (Script{User(RESETTING)}));
        ASSERT_TRUE(bt->peer.WaitCount([](const Bytes& f) { return f[2] == 'D'; }, 1));
        clock.Advance(1000);
        EXPECT_EQ(Next(1), (Script{User(OPERATING)}));
        EXPECT_TRUE(StatusFileIs("touch.status", "OK"));
        SerialTouchTest::Restore(*touch, 1);
    }
    BinaryTouchPeer* bt = peer.get();
    std::unique_ptr<binarytouchdrv::TBinaryTouch> touch;
};

TEST_F(BinaryTouchTest, IdentityAndTouchesBeforeAndAfterCalibration)
{
    Start();
    char version[100] = {};
    touch->GetDeviceData(version);
    EXPECT_STREQ(version, "1.2");
    // The version goes to the console, not to the status file.
    EXPECT_TRUE(StatusFileIs("touch.version", "Connecting.."));

    CheckTouchesAroundCalibration(*touch);
}

TEST_F(BinaryTouchTest, ResolutionsMissingLiftsAndPointsOffTheScreen)
{
    Start();
    // The same raw values at 11, 12, 13 and 14 bits; every report counts.
    for (uint8_t status : {0x01, 0x03, 0x05, 0x07})
        bt->Report(status, 1023, 511);
    EXPECT_EQ(Next(4), (Script{Down(320, 90), Down(160, 45), Down(80, 22), Down(40, 11)}));
    // Six-byte packets are read whole.
    bt->Report(0x21, 1023, 511);
    bt->Report(0x40, 1023, 511);
    EXPECT_EQ(Next(2), (Script{Down(320, 90), Up(320, 90)}));

    // The controller goes quiet with the finger down: the lift is supplied.
    bt->Touch(Raw(200, 640), Raw(50, 360));
    EXPECT_EQ(Next(1), (Script{Down(200, 50)}));
    clock.Advance(151);
    EXPECT_EQ(Next(1), (Script{Up(200, 50)}));

    // A lift off the screen gives no button-up.
    bt->Touch(Raw(300, 640), Raw(60, 360));
    EXPECT_EQ(Next(1), (Script{Down(300, 60)}));
    bt->Lift(16383, 16383);
    bt->Touch(Raw(10, 640), Raw(20, 360));
    EXPECT_EQ(Next(1), (Script{Down(10, 20)}));

    // An accepted calibration asks for the version again.
    touch->update_old_calibration();
    EXPECT_EQ(Next(1), (Script{User(RESETTING)}));
    ASSERT_TRUE(bt->peer.WaitCount([](const Bytes& f) { return f[2] == 'D'; }, 2));
    clock.Advance(1000);
    EXPECT_EQ(Next(1), (Script{User(OPERATING)}));
}

TEST_F(BinaryTouchTest, SilentControllerIsPolledLostAndFoundAgain)
{
    Start();
    // A quiet second: the controller is polled.
    clock.Advance(1001);
    ASSERT_TRUE(bt->peer.WaitCount([](const Bytes& f) { return f[2] == 'A'; }, 1));
    // No answer to a poll more than 6 s after the last good one.
    bt->peer.SetSilent(true);
    clock.Advance(6001);
    EXPECT_EQ(Next(1), (Script{User(COMM_ERROR)}));
    EXPECT_TRUE(StatusFileIs("touch.status", "ERROR"));
    bt->SetVersion("2.0");
    bt->peer.SetSilent(false);
    EXPECT_EQ(Next(1), (Script{User(RESETTING)}));
    EXPECT_TRUE(StatusFileIs("touch.version", "1.0"));
    clock.Advance(1000);
    EXPECT_EQ(Next(1), (Script{User(OPERATING)}));
    char version[100] = {};
    touch->GetDeviceData(version);
    EXPECT_STREQ(version, "2.0");
}

TEST_F(BinaryTouchTest, LostPortAndBadNames)
{
    Start();
    peer.reset();
    clock.Advance(6001);
    EXPECT_EQ(Next(1), (Script{User(COMM_ERROR)}));
    touch.reset();

    EXPECT_THROW(binarytouchdrv::TBinaryTouch("", 2, TouchCodes(true)), std::runtime_error);
    drv::SetAutoPortCandidates({"/dev/no-such-touch"});
    std::string thrown;
    try {
        binarytouchdrv::TBinaryTouch none("AUTO", 2, TouchCodes(true));
    } catch (const char* text) {
        thrown = text;
    }
    drv::SetAutoPortCandidates({});
    EXPECT_EQ(thrown, "binarytouchdrv: AUTOCONFIG FAILED!");
    EXPECT_TRUE(StatusFileIs("touch.status", "PORT FAILED"));
}

TEST(BinaryTouchFrame, CommandsRepliesAndReports)
{
    binarytouchdrv::TBinaryMessage query;
    query.Command = 'D';
    EXPECT_EQ(binarytouchdrv::btscFrame(query), (Bytes{0x0A, 0x01, 0x44}));

    struct Reply {
        const char* name;
        Bytes input;
        int result;
        std::string data;
    } replies[] = {
        {"version", {0x0A, 0x04, 'D', '1', '.', '2'}, 6, "1.2"},
        {"report bytes before it", {0x87, 0x01, 0x0A, 0x01, 'A'}, 3, ""},
        {"length 0", {0x0A, 0x00, 'D'}, -2, ""},
        {"longer than the buffer", [] { Bytes b(200, '9'); b[0] = 0x0A; b[1] = 127; return b; }(), -2, ""},
        {"incomplete", {0x0A, 0x05, 'D', '1'}, -2, ""},
        {"no lead-in", {0x44, 0x01}, -2, ""},
    };
    for (const Reply& k : replies) {
        SCOPED_TRACE(k.name);
        drv::TBufferLink link(k.input);
        binarytouchdrv::TBinaryMessage m;
        EXPECT_EQ(binarytouchdrv::btscReciveMsg(link, m), k.result);
        if (k.result > 0) {
            EXPECT_EQ(std::string(m.pData, m.pData + m.DataLength), k.data);
        }
    }
    struct Report {
        const char* name;
        Bytes input;
        int result;
    } reports[] = {
        {"five bytes", {0x87, 0x07, 0x7F, 0x03, 0x7F}, 5},
        {"six bytes", {0xA1, 0x07, 0x7F, 0x03, 0x7F, 0x00}, 6},
        {"reply bytes before it", {0x0A, 0x01, 0x41, 0x86, 0x00, 0x01, 0x00, 0x02}, 5},
        {"incomplete", {0x87, 0x07, 0x7F}, -2},
        {"six bytes cut short", {0xC1, 0x07, 0x7F, 0x03, 0x7F}, -2},
    };
    for (const Report& k : reports) {
        SCOPED_TRACE(k.name);
        drv::TBufferLink link(k.input);
        binarytouchdrv::TBinaryMessage m;
        EXPECT_EQ(binarytouchdrv::btscReciveReportPacket(link, m), k.result);
    }
}

} // namespace
