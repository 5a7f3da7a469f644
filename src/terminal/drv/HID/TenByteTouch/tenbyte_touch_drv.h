#pragma once
// The ten-byte packet touch-screen controller on a serial port: reset, then
// operation mode (touch reports become left-button events in renderer
// pixels), the calibration of the four targets from touch reports, and the
// communication-error state.
#include <string>

#include "terminal/drv/HID/TenByteTouch/tbserial.h"
#include "terminal/drv/HID/TSerialTouch.h"

namespace tenbytetouchdrv {

// Byte1 flags of a touch report.
constexpr uint8_t TB_TOUCH = 0x01;
constexpr uint8_t TB_STREAM = 0x02;
constexpr uint8_t TB_RELEASE = 0x04;

class TTenByteTouch final : public touchdrv::TSerialTouch {
public:
    // port: a device path, or "AUTO" to search the cabinet's ports. Throws
    // the text "tenbytetouchdrv: AUTOCONFIG FAILED!" when the search finds
    // none.
    TTenByteTouch(const std::string& port, int reportEvery, const touchdrv::TTouchEvents& events);
    ~TTenByteTouch() override;

    static int stateResetDevice(void* record);
    static int stateOperationMode(void* record);
    static int stateCalibrateDevice(void* record);

    // The report a frame carries (any frame counts as a touch report).
    static touchdrv::TTouchReport ReportOf(const TMessage& message);

protected:
    drv::TpSAFunction CalibrationState() const override { return stateCalibrateDevice; }
    drv::TpSAFunction ResetState() const override { return stateResetDevice; }
    bool CheckDevicePresent() override;

private:
    int SendReceive(TMessage& message);
    int Receive(TMessage& message, uint32_t waitMs);

    TMessage Message;
};

} // namespace tenbytetouchdrv
