#pragma once
// What the serial touch driver tests share: the owner's event codes, a
// 640 x 360 screen that the renderer alone makes, the driver's events in
// order, and a stored calibration put back as the input module does it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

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
