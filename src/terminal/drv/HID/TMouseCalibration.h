#pragma once
// The calibrator of touch screens the operating system presents as a
// pointer (and of a plain mouse): the first event listener of the station.
// It turns finger events into mouse events, mirrors a rotated screen,
// scales pointer positions to the renderer, collects the samples of a
// calibration (the X server then applies the matrix), and posts swipe
// gestures as SDL user events carrying a TSwipeData.
#include <cstdint>
#include <deque>

#include <SDL2/SDL.h>

#include "TAppModule.h"
#include "terminal/drv/HID/Calibrator.h"

class TMouseCalibration : public tavik_sdl2::TAppModule, public Calibrator {
public:
    struct TInitData {
        int SDLEventCode_OnCalibrationTouchPoint[4] = {0, 0, 0, 0};
        int SDLEventCode_OnCalibrationTouchProgress = 0;
        int SDLEventCode_OnCalibrationError = 0;
        int SDLEventCode_OnCalibrationSuccess = 0;
        int SDLEventCode_OnSwipeEvent = 0;
    };
    // Reason carried by the error event when four points give no matrix.
    static constexpr int NO_MATRIX = 3;

    // Without XInput (tests, and a station whose X server does not
    // calibrate) the samples are still collected and the matrix computed.
    explicit TMouseCalibration(bool enableXinput = true);

    int Load(void* initData) override;
    int Unload() override;
    int Ioctl(unsigned int id, unsigned long param) override;

    void AddDelayedEventListner();
    void CalibrateDevice();
    void ResetCalibration();
    // A calibration given up: pointer events are no samples any more.
    void EndCalibration();
    int Status() const { return CalibrationStatus; }

protected:
    void onCompletedCalibration() override;

private:
    void PostSDLEvent(int code, intptr_t data1, intptr_t data2 = 0);
    void DetectGesture(const SDL_Event& event, int x, int y);
    void PostSwipe(int direction, int x, int y, int relX, int relY, uint32_t startTs, uint32_t endTs);
    void UpdateSpeed(int relX, int relY, uint32_t t);
    void WriteStatus(const char* key, const char* value);

    uint32_t mLastClickTime = 0;
    int CalibrationStatus = 0;
    TInitData Config;
    int SwipeStart[2] = {0, 0};
    int SwipePoint[2] = {0, 0};
    uint32_t PrevSwipeTimestamp = 0;
    uint32_t SwipeStartTS = 0;
    std::deque<uint32_t> BacklogTimestamp;
    double SmoothSpeed[3] = {0, 0, 0};
};
