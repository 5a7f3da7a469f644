#pragma once
// The ASCII-framed touch-screen controller on a serial port: operation mode
// (touch reports become left-button events in renderer pixels, a lift the
// controller does not report is supplied, a silent controller is tested
// and given up after 20 s), reset with the identity query, restore
// defaults, the controller's own calibration, the calibration of the four
// targets from reports, and the communication error it recovers from.
#include <mutex>
#include <string>

#include "terminal/drv/HID/AsciiTouch/atserial.h"
#include "terminal/drv/HID/TSerialTouch.h"

namespace asciitouchdrv {

class TAsciiTouch final : public touchdrv::TSerialTouch {
public:
    // serial: a device path, or "AUTO" in any letter case to search the
    // cabinet's ports. Throws the text "asciitouchdrv: AUTOCONFIG FAILED!"
    // when the search finds none.
    TAsciiTouch(const std::string& serial, int reportEvery, const touchdrv::TTouchEvents& events);
    ~TAsciiTouch() override;

    // Requests as CalibrateDevice: 0 queued, -2 while another waits.
    int RestoreDeviceDefaults();
    int CalibrateOnDevice();
    // The 2 type and 4 version characters (no terminators); null skipped.
    int GetDeviceData(char* type, char* version);

    static int stateOperationMode(void* record);
    static int stateResetDevice(void* record);
    static int stateRestoreDeviceDefaults(void* record);
    static int stateCalibrateDevice(void* record);
    static int stateCustomCalibrateDevice(void* record);

    // A report's point: 14-bit fractions of the main screen.
    touchdrv::TTouchReport ReportOf(const TMessage& message) const;

protected:
    drv::TpSAFunction CalibrationState() const override { return stateCustomCalibrateDevice; }
    drv::TpSAFunction ResetState() const override { return stateResetDevice; }
    drv::TpSAFunction RecoveryState() const override { return stateOperationMode; }
    uint32_t RecoveryPauseMs() const override { return 500; }
    bool CheckDevicePresent() override;

private:
    // Up to three tries of the command and any answer; -1 with bytes 0 to
    // 4 cleared when none came.
    int SendReceive(TMessage& message);
    // Reset and restore defaults: the command, then its answer or 20 s.
    static int CommandState(void* record, const char* command, bool identity);
    bool ReceiveReport(touchdrv::TTouchReport& report, uint32_t waitMs);

    TMessage Message;
    std::mutex DeviceDataMutex;
    char DeviceType[2] = {'x', 'x'};
    char FirmwareVersion[4] = {'x', 'x', 'x', 'x'};
};

} // namespace asciitouchdrv
