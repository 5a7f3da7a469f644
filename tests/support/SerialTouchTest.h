#pragma once
// What the serial touch driver tests share: the owner's event codes, a
// 640 x 360 screen that the renderer alone makes, the driver's events in
// order, and a stored calibration put back as the input module does it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cmath>
#include <initializer_list>
#include <memory>
#include <vector>

#include "DriverTestBase.h"
#include "InputEventLog.h"
#include "terminal/drv/HID/TSerialTouch.h"

enum TouchEventCode : int {
    COMM_ERROR = 0x10001,
    TARGET_1 = 0x10002,
    TARGET_2 = 0x10004,
    TARGET_3 = 0x10008,
    TARGET_4 = 0x10010,
    PROGRESS = 0x10020,
    SUCCEEDED = 0x10040,
    FAILED = 0x10080,
    OPERATING = 0x10100,
    RESETTING = 0x10200,
    COMMAND_OK = 0x10400,
    COMMAND_ERROR = 0x10800,
};

inline touchdrv::TTouchEvents TouchCodes(bool progress)
{
    touchdrv::TTouchEvents e;
    const int targets[] = {TARGET_1, TARGET_2, TARGET_3, TARGET_4};
    for (int i = 0; i < 4; ++i)
        e.OnCalibrationTouchPoint[i] = targets[i];
    e.OnCalibrationSuccess = SUCCEEDED;
    e.OnCalibrationError = FAILED;
    e.OnCommandSuccess = COMMAND_OK;
    e.OnCommandError = COMMAND_ERROR;
    e.OnResettingDevice = RESETTING;
    e.OnOperating = OPERATING;
    e.OnCommunicationError = COMM_ERROR;
    e.OnProgress = progress ? PROGRESS : 0;
    return e;
}

using Script = std::vector<InputEvent>;

class SerialTouchTest : public ::testing::Test, public DriverTestBase {
protected:
    SerialTouchTest()
    {
        // The renderer is the only screen: no display of a video driver counts.
        while (SDL_WasInit(SDL_INIT_VIDEO))
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        app.SetParam("ScreenW", "640", tavik_sdl2::PARAM_CACHE);
        app.SetParam("ScreenH", "360", tavik_sdl2::PARAM_CACHE);
    }
    // The next `n` events.
    Script Next(size_t n)
    {
        EXPECT_TRUE(log.WaitEvents(taken + n));
        Script events = log.Take();
        taken += events.size();
        return events;
    }
    void Forget()
    {
        log.Take();
        taken = log.Events().size();
    }
    // A stored calibration as the input module restores it: the controller
    // saw each target at factor x its position.
    static void Restore(touchdrv::TSerialTouch& touch, float factor)
    {
        touch.reset(false);
        for (int i = 0; i < 4; ++i) {
            const Calibrator::CalibrationPoint& p = touch.getCalibrationPoint(i);
            touch.add_click(static_cast<int>(p.TargetX * factor), static_cast<int>(p.TargetY * factor), true, true);
        }
        ASSERT_TRUE(touch.finishCalibration());
    }

    InputEventLog log;
    size_t taken = 0;
};

// A controller that reports 14-bit fractions of the screen and whose
// touches end when it falls quiet (the peer has Touch and Lift at raw x, y).
template <class Peer>
class QuietTouchTest : public SerialTouchTest {
protected:
    // The raw value of a main-screen pixel, rounded up so that the driver's
    // truncated calibration clicks land on the pixel.
    static int Raw(int pixel, int size) { return static_cast<int>(std::ceil(pixel * 16383.0 / size)); }
    // A touch at the screen pixel (x, y), which the controller sees `shift`
    // pixels up and to the left, lifted there.
    void Tap(int x, int y, int shift = 0)
    {
        peer->Touch(Raw(x - shift, 640), Raw(y - shift, 360));
        peer->Lift(Raw(x - shift, 640), Raw(y - shift, 360));
    }
    // Taps at corners and centre give a press and a release there.
    void ExpectTaps(std::initializer_list<SDL_Point> points, int shift)
    {
        for (SDL_Point p : points) {
            Tap(p.x, p.y, shift);
            EXPECT_EQ(Next(2), (Script{Down(p.x, p.y), Up(p.x, p.y)}));
        }
    }
    // Touches before a calibration, the calibration with the controller now
    // seeing every point moved by 20, and touches after it.
    void CheckTouchesAroundCalibration(touchdrv::TSerialTouch& touch)
    {
        // A point that maps to the very edge may fall off it.
        ExpectTaps({{1, 1}, {639, 359}, {320, 180}}, 0);
        ASSERT_EQ(touch.CalibrateDevice(), 0);
        EXPECT_EQ(Next(1), (Script{User(TARGET_1)}));
        EXPECT_TRUE(StatusFileIs("touch.status", "CALIBRATING"));
        const int next[] = {TARGET_2, TARGET_3, TARGET_4};
        for (int i = 0; i < 4; ++i) {
            const Calibrator::CalibrationPoint& p = touch.getCalibrationPoint(i);
            Tap(p.TargetX, p.TargetY, 20);
            EXPECT_EQ(Next(2), (Script{User(PROGRESS), User(PROGRESS)}));
            // A target ends when the controller has been quiet for a while.
            clock.Advance(151);
            const Script want = i < 3 ? Script{User(next[i])} : Script{User(SUCCEEDED), User(OPERATING)};
            EXPECT_EQ(Next(want.size()), want);
        }
        ExpectTaps({{20, 20}, {639, 359}, {320, 180}}, 20);
        EXPECT_EQ(app.GetParam("TOUCH_CALIB_1X", 15)->AsInteger(0), touch.getCalibrationPoint(0).TargetX - 20);
    }

    std::unique_ptr<Peer> peer = std::make_unique<Peer>();
};
