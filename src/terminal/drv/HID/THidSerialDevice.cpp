/*
 * Gives the serial HID drivers their frame settings and their port: OpenPort hands ConfigurePort
 * three callbacks, to open, probe and close, so the search for a port needs to know nothing of the
 * device.
 */
#include "terminal/drv/HID/THidSerialDevice.h"

namespace hiddrv {

const std::vector<std::string> USB_FIRST_PORTS = {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3",
                                                  "/dev/ttyUSB4", "/dev/ttyS0",   "/dev/ttyS1",   "/dev/ttyS2",
                                                  "/dev/ttyS3",   "/dev/ttyS4"};

drv::TFrameConfig FrameOf(const char* thread, const char* device, uint32_t turnSleepMs)
{
    drv::TFrameConfig config;
    config.ThreadName = thread;
    config.DeviceName = device;
    config.TurnSleepMs = turnSleepMs;
    return config;
}

TSerialDevice::TSerialDevice(drv::TFrameConfig frame, drv::TSerialSettings settings,
                             std::vector<std::string> cabinetPorts)
    : drv::TDriverFrame(std::move(frame)), mSettings(settings), mCabinetPorts(std::move(cabinetPorts))
{
}

TSerialDevice::~TSerialDevice()
{
    StopThread();
    Port.Close();
}

// A repeated call starts from a closed port. The callbacks use the settings given at construction,
// so each port tried is opened alike.
bool TSerialDevice::OpenPort()
{
    Port.Close();
    TPortAccess access;
    access.open = [this](const std::string& path) { return Port.Open(path, mSettings); };
    access.present = [this]() { return DevicePresent(); };
    access.close = [this]() { Port.Close(); };
    access.cabinetPorts = mCabinetPorts;
    return ConfigurePort(SerialFileName, access);
}

} // namespace hiddrv
