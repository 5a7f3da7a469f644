// The ASCII-framed serial touch driver against a scripted controller on a
// pseudo-terminal: touches before and after a calibration, thinning, lifts
// the controller does not report, points off the screen, the commands and
// their answers, the controller's own calibration, silence, a lost port,
// and the frames themselves.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "support/AsciiTouchPeer.h"
#include "support/SerialTouchTest.h"
#include "terminal/drv/HID/AsciiTouch/ascii_touch_drv.h"

namespace {

class AsciiTouchTest : public QuietTouchTest<AsciiTouchPeer> {
protected:
    ~AsciiTouchTest() override { touch.reset(); }

    // Started on the peer's port and in operation mode.
    void Start(int reportEvery = 1)
    {
        touch = std::make_unique<asciitouchdrv::TAsciiTouch>(peer->Path(), reportEvery, TouchCodes(true));
        ASSERT_TRUE(log.WaitFor(User(OPERATING)));
        EXPECT_EQ(Next(1), (Script{User(OPERATING)}));
        EXPECT_EQ(at->Count("FT"), 1u);
        EXPECT_TRUE(StatusFileIs("touch.status", "OK"));
        SerialTouchTest::Restore(*touch, 1);
    }
    AsciiTouchPeer* at = peer.get();
    std::unique_ptr<asciitouchdrv::TAsciiTouch> touch;
};

TEST_F(AsciiTouchTest, TouchesBeforeAndAfterCalibration)
{
    Start();
    CheckTouchesAroundCalibration(*touch);
}

TEST_F(AsciiTouchTest, ThinningMissingLiftsAndPointsOffTheScreen)
{
    Start(3);
    // A finger drawn across: every third report, and the lift.
    for (int x = 100; x <= 150; x += 10)
        at->Touch(Raw(x, 640), Raw(100, 360));
    at->Lift(Raw(150, 640), Raw(100, 360));
    EXPECT_EQ(Next(3), (Script{Down(120, 100), Down(150, 100), Up(150, 100)}));

    // Seven reports so far, lifts counted too: the eighth is thinned away,
    // the ninth delivered; then the controller goes quiet.
    for (int i = 0; i < 2; ++i)
        at->Touch(Raw(200, 640), Raw(50, 360));
    EXPECT_EQ(Next(1), (Script{Down(200, 50)}));
    clock.Advance(151);
    EXPECT_EQ(Next(1), (Script{Up(200, 50)}));

    // A lift off the screen gives no button-up.
    for (int i = 0; i < 3; ++i)
        at->Touch(Raw(300, 640), Raw(60, 360));
    EXPECT_EQ(Next(1), (Script{Down(300, 60)}));
    at->Lift(16383, 16383);
    for (int i = 0; i < 2; ++i)
        at->Touch(Raw(10, 640), Raw(20, 360));
    EXPECT_EQ(Next(1), (Script{Down(10, 20)}));
}

TEST_F(AsciiTouchTest, CommandsAndTheirAnswers)
{
    Start();
    char type[2] = {}, version[4] = {};
    touch->GetDeviceData(type, version);
    EXPECT_EQ(std::string(type, 2) + std::string(version, 4), "xxxxxx");

    struct Case {
        const char* name;
        bool restore;
        const char* answer;
        Script expected;
        const char* status;
    } cases[] = {
        {"reset accepted", false, "0", {User(RESETTING), User(COMMAND_OK), User(OPERATING)}, "RESETTING"},
        {"reset refused", false, "1", {User(RESETTING), User(COMMAND_ERROR), User(OPERATING)}, "RESETTING"},
        {"defaults restored", true, "0", {User(COMMAND_OK), User(OPERATING)}, "RESTORE DEF"},
        {"defaults refused", true, "1", {User(COMMAND_ERROR), User(OPERATING)}, "RESTORE DEF"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        at->SetAnswer(k.restore ? "RD" : "R", k.answer);
        // An accepted calibration resets the controller.
        if (k.restore)
            ASSERT_EQ(touch->RestoreDeviceDefaults(), 0);
        else
            touch->update_old_calibration();
        EXPECT_EQ(Next(k.expected.size()), k.expected);
    }
    EXPECT_EQ(at->Count("OI"), 1u);
    EXPECT_TRUE(StatusFileIs("touch.version", "TP-0123"));
    touch->GetDeviceData(type, version);
    EXPECT_EQ(std::string(type, 2) + std::string(version, 4), "TP0123");

    // One request at a time.
    at->peer.SetSilent(true);
    EXPECT_EQ(touch->ResetDevice(), 0);
    EXPECT_EQ(touch->CalibrateDevice(), -2);
    at->peer.SetSilent(false);
}

TEST_F(AsciiTouchTest, CalibrationFailures)
{
    Start();
    struct Case {
        const char* name;
        bool doubleClick;
        Script expected;
    } cases[] = {
        {"double click", true, {User(TARGET_1), User(PROGRESS), User(PROGRESS), User(TARGET_2), User(FAILED, 1)}},
        {"nothing for ten seconds", false, {User(TARGET_1), User(FAILED, 0), User(OPERATING)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        ASSERT_EQ(touch->CalibrateDevice(), 0);
        Script got = Next(1);
        if (k.doubleClick) {
            const Calibrator::CalibrationPoint& p = touch->getCalibrationPoint(0);
            Tap(p.TargetX, p.TargetY);
            for (const InputEvent& e : Next(2))
                got.push_back(e);
            clock.Advance(151);
            for (const InputEvent& e : Next(1))
                got.push_back(e);
            at->Touch(Raw(p.TargetX + 2, 640), Raw(p.TargetY + 2, 360));
        } else {
            clock.Advance(10001);
        }
        for (const InputEvent& e : Next(k.expected.size() - got.size()))
            got.push_back(e);
        EXPECT_EQ(got, k.expected);
        // Only after a bad click the driver rests a second before operation mode.
        if (k.doubleClick) {
            clock.Advance(1000);
            EXPECT_EQ(Next(1), (Script{User(OPERATING)}));
        }
    }
}

TEST_F(AsciiTouchTest, GivenUpCalibrationLetsTouchesThrough)
{
    Start();
    ASSERT_EQ(touch->CalibrateDevice(), 0);
    EXPECT_EQ(Next(1), (Script{User(TARGET_1)}));
    // The owner cancels: no calibration event, operation mode, plain touches.
    touch->EndCalibration();
    EXPECT_EQ(Next(1), (Script{User(OPERATING)}));
    ExpectTaps({{320, 180}}, 0);
    // A calibration asked again runs again.
    ASSERT_EQ(touch->CalibrateDevice(), 0);
    EXPECT_EQ(Next(1), (Script{User(TARGET_1)}));
}

TEST_F(AsciiTouchTest, CalibrationOnTheController)
{
    Start();
    struct Case {
        const char* name;
        std::vector<std::string> answers;
        Script expected;
    } cases[] = {
        {"four targets acknowledged",
         {"0", "1", "1", "1", "1"},
         {User(TARGET_1), User(TARGET_2), User(TARGET_3), User(TARGET_4), User(OPERATING)}},
        {"start refused", {"1"}, {User(FAILED), User(OPERATING)}},
        {"second target refused", {"0", "1", "0"}, {User(TARGET_1), User(TARGET_2), User(FAILED), User(OPERATING)}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const size_t sent = at->Count("CX");
        ASSERT_EQ(touch->CalibrateOnDevice(), 0);
        ASSERT_TRUE(at->peer.WaitCount([](const Bytes& f) { return f.size() == 4 && f[1] == 'C'; }, sent + 1));
        Script got;
        for (const std::string& answer : k.answers) {
            at->Reply(answer);
            for (const InputEvent& e : Next(1))
                got.push_back(e);
        }
        if (got.back() != User(OPERATING))
            for (const InputEvent& e : Next(1))
                got.push_back(e);
        EXPECT_EQ(got, k.expected);
    }
    // Not all acknowledged within 20 s of the command.
    ASSERT_EQ(touch->CalibrateOnDevice(), 0);
    ASSERT_TRUE(at->peer.WaitCount([](const Bytes& f) { return f.size() == 4 && f[1] == 'C'; }, 4));
    at->Reply("0");
    EXPECT_EQ(Next(1), (Script{User(TARGET_1)}));
    clock.Advance(20001);
    EXPECT_EQ(Next(2), (Script{User(FAILED), User(OPERATING)}));
}

TEST_F(AsciiTouchTest, SilentControllerIsLostAndFoundAgain)
{
    Start();
    // Twenty seconds without a sign of life: the presence test fails too.
    at->peer.SetSilent(true);
    clock.Advance(20001);
    EXPECT_EQ(Next(1), (Script{User(COMM_ERROR)}));
    EXPECT_TRUE(StatusFileIs("touch.status", "ERROR"));
    EXPECT_TRUE(StatusFileIs("touch.version", "Connecting.."));
    // A request made now runs once the controller answers again.
    ASSERT_EQ(touch->ResetDevice(), 0);
    at->peer.SetSilent(false);
    EXPECT_EQ(Next(4), (Script{User(COMMAND_OK), User(RESETTING), User(COMMAND_OK), User(OPERATING)}));
}

TEST_F(AsciiTouchTest, LostPort)
{
    Start();
    peer.reset();
    clock.Advance(20001);
    EXPECT_EQ(Next(1), (Script{User(COMM_ERROR)}));
    EXPECT_TRUE(StatusFileIs("touch.status", "ERROR"));
}

TEST_F(AsciiTouchTest, PortSearch)
{
    drv::SetAutoPortCandidates({"/dev/no-such-touch", at->Path()});
    touch = std::make_unique<asciitouchdrv::TAsciiTouch>("Auto", 1, TouchCodes(true));
    EXPECT_TRUE(StatusFileIs("touch.port", "A:" + at->Path()));
    EXPECT_TRUE(log.WaitFor(User(OPERATING)));
    touch.reset();

    drv::SetAutoPortCandidates({"/dev/no-such-touch"});
    std::string thrown;
    try {
        asciitouchdrv::TAsciiTouch none("AUTO", 1, TouchCodes(true));
    } catch (const char* text) {
        thrown = text;
    }
    drv::SetAutoPortCandidates({});
    EXPECT_EQ(thrown, "asciitouchdrv: AUTOCONFIG FAILED!");
    EXPECT_TRUE(StatusFileIs("touch.status", "PORT FAILED"));
    EXPECT_TRUE(StatusFileIs("touch.port", "AUTO"));
}

TEST(AsciiTouchFrame, CommandsAndReceive)
{
    asciitouchdrv::TMessage z, oi;
    z.SetCommand("Z");
    oi.SetCommand("OI");
    EXPECT_EQ(asciitouchdrv::atscFrame(z), (Bytes{0x01, 0x5A, 0x0D}));
    EXPECT_EQ(asciitouchdrv::atscFrame(oi), (Bytes{0x01, 0x4F, 0x49, 0x0D}));

    const Bytes report = {0xD8, 0x10, 0x01, 0x7F, 0x7F};
    struct Case {
        const char* name;
        Bytes input;
        int result;
        bool isReport;
        Bytes bytes;
    } cases[] = {
        {"report", report, 5, true, {0xD8, 0x10, 0x01, 0x7F, 0x7F, 0, 0, 0}},
        {"garbage before a reply", {0x55, 0x00, 0x01, '0', 0x0D}, 3, false, {'0'}},
        {"three characters are no report", {0x01, 'A', 'B', 'C', 0x0D}, 5, false, {'A', 'B', 'C'}},
        {"reply longer than the message", {0x01, '1', '2', '3', '4', '5', '6', '7', '8', '9', 0x0D}, 11, false,
         {'1', '2', '3', '4', '5', '6', '7', '8'}},
        {"incomplete report", {0x98, 0x01, 0x02}, -2, false, {}},
        {"reply without CR", {0x01, '0'}, -2, false, {}},
        {"reply past the buffer", [] { Bytes b(200, '7'); b[0] = 0x01; b.push_back(0x0D); return b; }(), -2, false, {}},
        {"nothing that starts a frame", {0x00, 0x7F, 0x0D}, -2, false, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        drv::TBufferLink link(k.input);
        asciitouchdrv::TMessage m;
        EXPECT_EQ(asciitouchdrv::atscReciveMsg(link, m, 0), k.result);
        if (k.result > 0) {
            EXPECT_EQ(m.IsReport, k.isReport);
            EXPECT_EQ(Bytes(m.Bytes, m.Bytes + k.bytes.size()), k.bytes);
        }
    }
}

} // namespace
