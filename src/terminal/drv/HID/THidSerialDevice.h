#pragma once
// What the HID drivers with a plain-function interface share: the driver
// frame with its serial port, the port's opening (a fixed name, or "AUTO"
// searching the cabinet's ports for a device that answers), the start of
// the driver thread, and the key code of a reader's record.
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/drv/TDriverFrame.h"
#include "terminal/drv/TSerialPort.h"

namespace hiddrv {

// The frame of a HID driver: its thread, the device its status files name,
// its pause between turns.
drv::TFrameConfig FrameOf(const char* thread, const char* device, uint32_t turnSleepMs);

class TSerialDevice : public drv::TDriverFrame {
public:
    TSerialDevice(drv::TFrameConfig frame, drv::TSerialSettings settings, std::vector<std::string> cabinetPorts = {});
    // Stops the thread before the port goes.
    ~TSerialDevice() override;

    // Closes the port and opens it again: the fixed name as it is, or with
    // "AUTO" the first free cabinet port whose device DevicePresent() finds.
    bool OpenPort();

    drv::TSerialPort Port;
    std::string SerialFileName;

protected:
    // Checks the device on the port just opened (the port search).
    virtual bool DevicePresent() { return true; }

private:
    drv::TSerialSettings mSettings;
    std::vector<std::string> mCabinetPorts;
};

// The port search of the keyboard and key readers: USB adapters first.
extern const std::vector<std::string> USB_FIRST_PORTS;

// The longest port path a driver keeps.
constexpr size_t MAX_PORT_NAME = 99;

// Names the record's port, marks the device as connecting, opens the port
// when asked (else the first state does) and starts the thread in `first`;
// null (the record deleted) when no thread can start.
template <class T>
T* Start(T* record, const char* port, drv::TpSAFunction first, bool openFirst = false)
{
    record->SerialFileName = std::string(port).substr(0, MAX_PORT_NAME);
    record->WriteStatusFile("version", "Connecting..");
    if (openFirst)
        record->OpenPort();
    return drv::TDriverFrame::Launch(record, first);
}

// GetKeyCode of a reader whose record holds its key (a TReaderKey `Key`).
template <class T>
int ReaderKeyCode(void* handle, int16_t* keyNumber, uint8_t* buffer)
{
    T* d = static_cast<T*>(handle);
    return d != nullptr ? d->Key.Get(keyNumber, buffer) : -1;
}

} // namespace hiddrv
