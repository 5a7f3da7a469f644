// The ten-byte packet serial touch driver against a scripted controller on a
// pseudo-terminal: reset, touches before and after a calibration, swipes,
// thinning, calibration failures, garbage, a lost port and the port search.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "support/SerialTouchTest.h"
#include "support/TenByteTouchPeer.h"
#include "terminal/drv/HID/TenByteTouch/tenbyte_touch_drv.h"

namespace {

class TenByteTouchTest : public SerialTouchTest {
protected:
    ~TenByteTouchTest() override { touch.reset(); }

    // Started on the peer's port and in operation mode.
    void Start(int reportEvery = 1)
    {
        touch = std::make_unique<tenbytetouchdrv::TTenByteTouch>(tb.Path(), reportEvery, TouchCodes(false));
        ASSERT_TRUE(log.WaitFor(User(RESETTING)));
        clock.Advance(2000);
        ASSERT_TRUE(log.WaitFor(User(OPERATING)));
        EXPECT_EQ(log.Take(), (Script{User(RESETTING), User(COMMAND_OK), User(OPERATING)}));
        EXPECT_TRUE(StatusFileIs("touch.status", "OK"));
    }
    void Restore(int factor) { SerialTouchTest::Restore(*touch, static_cast<float>(factor)); }

    TenByteTouchPeer tb;
    std::unique_ptr<tenbytetouchdrv::TTenByteTouch> touch;
};

TEST_F(TenByteTouchTest, TouchesBeforeAndAfterCalibration)
{
    Start();
    taken = 0;
    log.Clear();
    Restore(2);
    struct Tap {
        int rawX, rawY;
        int x, y;
    };
    // Corners and centre of the screen under the stored calibration.
    for (Tap t : {Tap{0, 0, 0, 0}, Tap{1280, 720, 640, 360}, Tap{640, 360, 320, 180}}) {
        tb.Tap(t.rawX, t.rawY);
        EXPECT_EQ(Next(2), (Script{Down(t.x, t.y), Up(t.x, t.y)}));
    }

    // A new calibration: the controller's raw points are now 4 x the screen.
    ASSERT_EQ(touch->CalibrateDevice(), 0);
    EXPECT_EQ(Next(1), (Script{User(TARGET_1)}));
    EXPECT_TRUE(StatusFileIs("touch.status", "CALIBRATING"));
    const int next[] = {TARGET_2, TARGET_3, TARGET_4, SUCCEEDED};
    for (int i = 0; i < 4; ++i) {
        const Calibrator::CalibrationPoint& p = touch->getCalibrationPoint(i);
        tb.Touch(p.TargetX * 4 + 3, p.TargetY * 4);  // samples only
        tb.Release(p.TargetX * 4 - 3, p.TargetY * 4);
        EXPECT_EQ(Next(1), (Script{User(next[i])}));
    }
    clock.Advance(1000);
    EXPECT_EQ(Next(1), (Script{User(OPERATING)}));
    for (Tap t : {Tap{0, 0, 0, 0}, Tap{2560, 1440, 640, 360}, Tap{1280, 720, 320, 180}, Tap{2560, 0, 640, 0}}) {
        tb.Tap(t.rawX, t.rawY);
        EXPECT_EQ(Next(2), (Script{Down(t.x, t.y), Up(t.x, t.y)}));
    }
    // The points are stored for the next start.
    EXPECT_EQ(app.GetParam("TOUCH_CALIB_4X", 15)->AsInteger(0), 2240);
}

TEST_F(TenByteTouchTest, SwipeGarbageAndThinning)
{
    tb.answerQueries = false;  // every frame counts as a report
    Start(3);
    Restore(1);
    taken = 0;
    log.Clear();
    // A finger drawn across: every third touching report, and the release.
    tb.Touch(100, 100);
    for (int x = 110; x <= 150; x += 10)
        tb.Stream(x, 100);
    tb.Release(150, 100);
    EXPECT_EQ(Next(3), (Script{Down(120, 100), Down(150, 100), Up(150, 100)}));

    // Bytes before the lead-in are skipped; a frame with a wrong checksum is dropped.
    Bytes bad = TenByteTouchPeer::Frame(tenbytetouchdrv::TMessage{'T', 1, 10, 0, 10, 0, 0, 0});
    bad.back() ^= 0xFF;
    tb.peer.Send({0x00, 0x13, 0xFF});
    tb.peer.Send(bad);
    tb.Release(20, 30);
    EXPECT_EQ(Next(1), (Script{Up(20, 30)}));
}

TEST_F(TenByteTouchTest, CalibrationFailures)
{
    Start();
    taken = 0;
    log.Clear();
    struct Case {
        const char* name;
        bool doubleClick;
        Script expected;
    } cases[] = {
        {"double click", true, {User(TARGET_1), User(TARGET_2), User(FAILED, 1), User(OPERATING)}},
        {"nothing for ten seconds", false, {User(TARGET_1), User(FAILED, 0), User(OPERATING)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(touch->CalibrateDevice(), 0);
        Script got = Next(1);
        const Calibrator::CalibrationPoint& p = touch->getCalibrationPoint(0);
        if (k.doubleClick) {
            tb.Tap(p.TargetX, p.TargetY);
            for (const InputEvent& e : Next(1))
                got.push_back(e);
            tb.Touch(p.TargetX + 5, p.TargetY + 5);
        } else {
            clock.Advance(10001);
        }
        // The calibration ends; a second later the driver is in operation mode.
        for (const InputEvent& e : Next(1))
            got.push_back(e);
        clock.Advance(1000);
        if (got.back() != User(OPERATING))
            for (const InputEvent& e : Next(1))
                got.push_back(e);
        EXPECT_EQ(got, k.expected);
    }
}

TEST_F(TenByteTouchTest, AcceptedCalibrationResetsTheController)
{
    Start();
    const size_t resets = tb.Resets();
    touch->update_old_calibration();
    EXPECT_TRUE(log.WaitFor(User(RESETTING)));
    EXPECT_TRUE(tb.peer.WaitCount([](const Bytes& f) { return f[1] == 'R'; }, resets + 1));
}

TEST_F(TenByteTouchTest, PortThatDoesNotOpenEndsInCommunicationError)
{
    touch = std::make_unique<tenbytetouchdrv::TTenByteTouch>("/dev/no-such-touch", 1, TouchCodes(false));
    ASSERT_TRUE(log.WaitFor(User(RESETTING)));
    clock.Advance(5001);
    ASSERT_TRUE(log.WaitFor(User(COMM_ERROR)));
    EXPECT_EQ(log.Take(), (Script{User(RESETTING), User(COMMAND_ERROR), User(COMM_ERROR)}));
    EXPECT_TRUE(StatusFileIs("touch.status", "ERROR"));
    EXPECT_EQ(touch->CalibrateDevice(), 0);  // never taken any more
    EXPECT_EQ(touch->CalibrateDevice(), -2);
}

TEST_F(TenByteTouchTest, PortSearch)
{
    drv::SetAutoPortCandidates({"/dev/no-such-touch", tb.Path()});
    touch = std::make_unique<tenbytetouchdrv::TTenByteTouch>("AUTO", 1, TouchCodes(false));
    EXPECT_TRUE(StatusFileIs("touch.port", "A:" + tb.Path()));
    EXPECT_TRUE(StatusFileIs("touch.version", "2005"));
    EXPECT_TRUE(log.WaitFor(User(RESETTING)));
    touch.reset();

    tb.peer.SetSilent(true);
    std::string thrown;
    try {
        tenbytetouchdrv::TTenByteTouch none("auto", 1, TouchCodes(false));
    } catch (const char* text) {
        thrown = text;
    }
    drv::SetAutoPortCandidates({});
    EXPECT_EQ(thrown, "tenbytetouchdrv: AUTOCONFIG FAILED!");
    EXPECT_TRUE(StatusFileIs("touch.status", "PORT FAILED"));
    EXPECT_TRUE(StatusFileIs("touch.port", "AUTO"));
}

TEST(TenByteFrame, ChecksumAndReceive)
{
    tenbytetouchdrv::TMessage presence;
    presence.Byte0 = 'R';
    EXPECT_EQ(tenbytetouchdrv::tbscFrame(presence)[9], 0x51);

    const Bytes touchFrame = {0x55, 'T', 0x01, 0x10, 0x00, 0x20, 0x00, 0x00, 0x00, 0x84};
    struct Case {
        const char* name;
        Bytes input;
        int result;
    } cases[] = {
        {"touch", touchFrame, 10},
        {"leading garbage", [&] { Bytes b = {0x00, 0xAA, 0x13}; b.insert(b.end(), touchFrame.begin(), touchFrame.end()); return b; }(), 10},
        {"wrong checksum", [&] { Bytes b = touchFrame; b[9] = 0x85; return b; }(), -3},
        {"incomplete", Bytes(touchFrame.begin(), touchFrame.begin() + 7), -2},
        {"no lead-in", {0x54, 0x01, 0x10}, -2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        drv::TBufferLink link(k.input);
        tenbytetouchdrv::TMessage m;
        EXPECT_EQ(tenbytetouchdrv::tbscReciveMsg(link, m, 0), k.result);
        if (k.result == 10) {
            const touchdrv::TTouchReport r = tenbytetouchdrv::TTenByteTouch::ReportOf(m);
            EXPECT_EQ(r.X, 16);
            EXPECT_EQ(r.Y, 32);
            EXPECT_TRUE(r.Touching);
        }
    }
}

} // namespace
