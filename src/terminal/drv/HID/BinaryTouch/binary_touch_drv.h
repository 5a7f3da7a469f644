#pragma once
// The binary touch-screen controller on a serial port: reset with the
// identity query, operation mode (every report becomes a left-button event
// in renderer pixels, a lift the controller does not report is supplied,
// the controller is polled during silence and given up after 6 s without
// an answer), the calibration of the four targets from reports, and the
// communication error it recovers from through a new reset.
#include <mutex>
#include <string>

#include "terminal/drv/HID/BinaryTouch/btserial.h"
#include "terminal/drv/HID/TSerialTouch.h"

namespace binarytouchdrv {

class TBinaryTouch final : public touchdrv::TSerialTouch {
public:
    // serial: a device path, or "AUTO" in any letter case to search the
    // cabinet's ports. Throws std::runtime_error for an empty name and the
    // text "binarytouchdrv: AUTOCONFIG FAILED!" when the search finds none. The
    // controller has no command events: those codes are not used.
    TBinaryTouch(const std::string& serial, int reportEvery, const touchdrv::TTouchEvents& events);
    ~TBinaryTouch() override;

    // The controller's version text with its terminator (at most 100
    // characters in all); nothing for a null buffer.
    int GetDeviceData(char* buffer);

    static int stateResetDevice(void* record);
    static int stateOperationMode(void* record);
    static int stateCalibrateDevice(void* record);

    // A report's point: fractions of the main screen at the resolution its
    // status names (11 to 14 bits).
    touchdrv::TTouchReport ReportOf(const TBinaryMessage& report) const;

protected:
    drv::TpSAFunction CalibrationState() const override { return stateCalibrateDevice; }
    drv::TpSAFunction ResetState() const override { return stateResetDevice; }
    drv::TpSAFunction RecoveryState() const override { return stateResetDevice; }
    bool CheckDevicePresent() override;

private:
    bool ReceiveReport(touchdrv::TTouchReport& report, uint32_t waitMs);

    TBinaryMessage Message;
    std::mutex VersionMutex;
    std::string ControllerVersion;
};

} // namespace binarytouchdrv
