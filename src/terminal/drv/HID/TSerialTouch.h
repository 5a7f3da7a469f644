#pragma once
// What the serial touch-screen drivers share: a Calibrator (without X) on
// the driver frame, the owner's event codes, the one pending request
// (calibrate, reset), the port search, raw reports mapped to renderer
// pixels and posted as left-button events, the calibration that collects
// the four targets from raw reports, and the communication-error state.
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <string>

#include "terminal/drv/HID/Calibrator.h"
#include "terminal/drv/TDriverFrame.h"
#include "terminal/drv/TSerialPort.h"

namespace touchdrv {

// The owner's SDL user-event codes; 0 posts nothing.
struct TTouchEvents {
    int OnCalibrationTouchPoint[4] = {0, 0, 0, 0};
    int OnCalibrationSuccess = 0;
    int OnCalibrationError = 0;
    int OnCommandSuccess = 0;
    int OnCommandError = 0;
    int OnResettingDevice = 0;
    int OnOperating = 0;
    int OnCommunicationError = 0;
    int OnProgress = 0;
};

// One report of the controller: the point in the controller's space (raw
// units, or main-screen pixels for a controller that reports fractions of
// the glass) before the calibration matrix.
struct TTouchReport {
    float X = 0;
    float Y = 0;
    bool Touching = false;  // the finger is on the glass (also a stream report)
    bool Released = false;  // the finger left
};

// How a driver takes the four targets from reports.
struct TCalibrationStyle {
    // A release report ends the target at once; otherwise a target ends
    // when no report came for LIFT_AFTER_MS after the last one.
    bool AdvanceOnRelease = true;
    // The release report's sample completes the click.
    bool ReleaseEndsClick = true;
    // Results logged as "TOUCH: <LogName> calibration ..." (null: none).
    const char* LogName = nullptr;
    // The rest before operation mode again (0: none), after every end or
    // only after a rejected click.
    uint32_t RestMs = 1000;
    bool RestAfterBadClickOnly = false;
};

class TSerialTouch : public Calibrator, public drv::TDriverFrame {
public:
    ~TSerialTouch() override;

    // Requests from the owner's threads: 0 queued, -2 while another waits.
    int CalibrateDevice();
    int ResetDevice();
    // The owner gave the calibration up: a waiting calibration request is
    // dropped, a running calibration ends without an event, and the call
    // returns once the driver no longer touches the calibrator's clicks.
    void EndCalibration();

    // A controller point through the calibration matrix into main-screen
    // pixels (the main screen's origin removed), and into renderer pixels.
    SDL_FPoint ToMainScreen(float x, float y) const;
    SDL_Point ToRenderer(SDL_FPoint mainScreen) const;
    SDL_Point ToScreen(float x, float y) const { return ToRenderer(ToMainScreen(x, y)); }

protected:
    TSerialTouch(const char* threadName, const std::string& port, int reportEvery, const TTouchEvents& events);

    // The derived driver's states.
    virtual drv::TpSAFunction CalibrationState() const = 0;
    virtual drv::TpSAFunction ResetState() const = 0;
    virtual bool CheckDevicePresent() = 0;
    // Where a driver goes when its lost controller answers again (null: it
    // stays lost), and how long it waits between its tries.
    virtual drv::TpSAFunction RecoveryState() const { return nullptr; }
    virtual uint32_t RecoveryPauseMs() const { return 100; }

    // Opens the named port, or searches the cabinet's ports for one whose
    // controller answers; throws `autoFailed` when the search finds none.
    // Then starts the thread in `first`.
    void Start(const drv::TSerialSettings& settings, drv::TpSAFunction first, const char* autoFailed);

    // Queues a request: 0, or -2 while another waits.
    int Request(drv::TpSAFunction state);
    // Operation mode: a waiting request becomes the next state (true).
    bool TakeRequest();
    // Thins touching reports to every ReportEvery-th (a release always
    // counts; `thin` false: none is thinned), drops a point off the main
    // screen when asked, and posts the mouse button event; true when posted.
    bool Deliver(const TTouchReport& report, unsigned& counter, bool thin = true, bool dropOffScreen = false);
    void PostMouse(bool down, SDL_Point at) const;
    // Where the last delivered report was (renderer pixels).
    SDL_Point LastPoint = {0, 0};

    // The whole calibration from reports in one call; receive gives true
    // with a report, false when none came in its short wait.
    enum ECalibrationEnd { CALIBRATION_QUIT, CALIBRATION_BAD_CLICK, CALIBRATION_ENDED, CALIBRATION_GIVEN_UP };
    ECalibrationEnd RunCalibration(const std::function<bool(TTouchReport&)>& receive, const TCalibrationStyle& style);
    // A calibration state: the calibration, then `next` after the rest.
    void CalibrationTurn(const std::function<bool(TTouchReport&)>& receive, const TCalibrationStyle& style,
                         drv::TpSAFunction next);
    static constexpr uint32_t CALIBRATION_LIMIT_MS = 10000;
    // When the last turn of the calibration began (before its last event).
    uint32_t CalibrationEnded = 0;
    // A finger that sends no report for this long has left the glass.
    static constexpr uint32_t LIFT_AFTER_MS = 150;
    // Calibration clicks in the controller's own units (no matrix).
    bool CalibrateOnRawPoints = false;

    // Shows the first target on the neutral calibration.
    void BeginCalibration();
    // Announces the next target, or ends the calibration after the fourth
    // (true).
    bool NextTarget(int& target, uint32_t& lastProgress, const TCalibrationStyle& style);

    // Waits on the station clock until ms have passed since `since`.
    void WaitSince(uint32_t since, uint32_t ms);

    // The state every driver ends in when its controller is lost.
    static int stateCommunicationError(void* record);

    void onCompletedCalibration() override { ResetDevice(); }

    drv::TSerialPort Port;
    std::string SerialFileName;
    // A calibration runs on the driver thread / the owner gave it up.
    std::atomic<bool> mCalibrating{false};
    std::atomic<bool> mGiveUpCalibration{false};
    int ReportEvery = 1;
    TTouchEvents Events;
};

} // namespace touchdrv
