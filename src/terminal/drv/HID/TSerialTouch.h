#pragma once
// What the serial touch-screen drivers share: a Calibrator (without X) on
// the driver frame, the owner's event codes, the one pending request
// (calibrate, reset), the port search, raw reports mapped to renderer
// pixels and posted as left-button events, the calibration that collects
// the four targets from raw reports, and the communication-error state.
#include <SDL2/SDL.h>

#include <cstdint>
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

// One raw report of the controller.
struct TTouchReport {
    int X = 0;
    int Y = 0;
    bool Touching = false;  // the finger is on the glass (also a stream report)
    bool Released = false;  // the finger left
};

class TSerialTouch : public Calibrator, public drv::TDriverFrame {
public:
    ~TSerialTouch() override;

    // Requests from the owner's threads: 0 queued, -2 while another waits.
    int CalibrateDevice();
    int ResetDevice();

    // A raw point through the calibration matrix into renderer pixels.
    SDL_Point ToScreen(int rawX, int rawY) const;

protected:
    TSerialTouch(const char* threadName, const std::string& port, int reportEvery, const TTouchEvents& events);

    // The derived driver's states.
    virtual drv::TpSAFunction CalibrationState() const = 0;
    virtual drv::TpSAFunction ResetState() const = 0;
    virtual bool CheckDevicePresent() = 0;

    // Opens the named port, or searches the cabinet's ports for one whose
    // controller answers; throws `autoFailed` when the search finds none.
    // Then starts the thread in `first`.
    void Start(const drv::TSerialSettings& settings, drv::TpSAFunction first, const char* autoFailed);

    // Queues a request: 0, or -2 while another waits.
    int Request(drv::TpSAFunction state);
    // Operation mode: a waiting request becomes the next state (true).
    bool TakeRequest();
    // Thins touching reports to every ReportEvery-th (a release always
    // counts) and posts the mouse button event.
    void Deliver(const TTouchReport& report, unsigned& counter);
    void PostMouse(bool down, SDL_Point at) const;

    // Calibration from raw reports.
    void BeginCalibration();
    // Adds the report to the current target; true when the calibration
    // ended (failure, or success after the fourth release).
    bool CalibrationReport(const TTouchReport& report, int& target, uint32_t& lastProgress);
    static constexpr uint32_t CALIBRATION_LIMIT_MS = 10000;

    // Waits on the station clock until ms have passed since `since`.
    void WaitSince(uint32_t since, uint32_t ms);

    // The state every driver ends in when its controller is lost.
    static int stateCommunicationError(void* record);

    void onCompletedCalibration() override { ResetDevice(); }

    drv::TSerialPort Port;
    std::string SerialFileName;
    int ReportEvery = 1;
    TTouchEvents Events;
};

} // namespace touchdrv
