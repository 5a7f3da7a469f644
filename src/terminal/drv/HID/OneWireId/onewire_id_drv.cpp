#include "terminal/drv/HID/OneWireId/onewire_id_drv.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "terminal/drv/HID/OneWireId/onewire_bus.h"
#include "terminal/drv/HID/THidSerialDevice.h"
#include "terminal/drv/HID/TReaderKey.h"

namespace onewireiddrv {

namespace {

constexpr uint8_t kReadRomOnTheBus = 0xF0;  // written inverted: 0x0F

struct TMyData : drv::TDriverFrame {
    TMyData() : drv::TDriverFrame(hiddrv::FrameOf("onewireiddrv", "uid", 50)) {}
    ~TMyData() override
    {
        StopThread();
        onewirebus::Destroy(h1WireOnSerial);
    }
    // "uid.status" only when it changes (a pass every 50 ms).
    void Status(const char* value)
    {
        if (LastStatus != value)
            WriteStatusFile("status", value);
        LastStatus = value;
    }

    onewirebus::ThInst h1WireOnSerial = nullptr;
    uint8_t Buffer[8] = {};
    TReaderKey Key;
    int OnKeyInsert = 0, OnKeyEject = 0;
    std::string LastStatus;
};

uint8_t Reversed(uint8_t b)
{
    uint8_t r = 0;
    for (int i = 0; i < 8; ++i)
        if (b & (1u << i))
            r = static_cast<uint8_t>(r | (0x80u >> i));
    return r;
}

// The key's 64 bits; false (and a printed line) for a shorted bus or a
// wrong CRC.
bool ReadData(TMyData* d)
{
    onewirebus::WriteByte(d->h1WireOnSerial, kReadRomOnTheBus);
    std::memset(d->Buffer, 0, sizeof d->Buffer);
    for (uint8_t& b : d->Buffer) {
        onewirebus::ReadByte(d->h1WireOnSerial, &b);
        // The bus sends the least significant bit first.
        b = Reversed(b);
    }
    static const uint8_t zeros[7] = {};
    if (std::memcmp(d->Buffer, zeros, 7) == 0) {
        std::printf("ShortCircuit - read only zeros\n");
        return false;
    }
    return Crc8(d->Buffer, 7) == d->Buffer[7];
}

int statePass(void* record)
{
    auto* d = static_cast<TMyData*>(record);
    if (onewirebus::IsDevicePresent(d->h1WireOnSerial) == 1) {
        d->Status("OK");
        {
            std::lock_guard<std::mutex> lock(d->Key.Mutex);
            if (d->Key.KeyIndex >= 0)
                return 0;
        }
        std::printf("Reading...");
        d->Pause(80);
        if (!ReadData(d)) {
            std::printf("ERROR\n");
            return 0;
        }
        std::printf("OK.\n");
        std::lock_guard<std::mutex> lock(d->Key.Mutex);
        // Handed out as the serial number from its top byte, then the family.
        for (int i = 0; i < 7; ++i)
            d->Key.SerialNumber[i] = d->Buffer[6 - i];
        d->Key.KeyIndex = 0;
        d->Post(d->OnKeyInsert, 0, 0);
        return 0;
    }
    d->Status("ERROR");
    std::lock_guard<std::mutex> lock(d->Key.Mutex);
    if (d->Key.KeyIndex >= 0)
        d->Post(d->OnKeyEject, d->Key.KeyIndex, 0);
    d->Key.KeyIndex = -1;
    return 0;
}

} // namespace

uint8_t calc_crc(uint8_t crc, uint8_t byte)
{
    for (int bit = 0; bit < 8; ++bit) {
        const bool mix = ((crc ^ byte) & 0x01) != 0;
        crc = static_cast<uint8_t>(crc >> 1);
        if (mix)
            crc ^= 0x8C;
        byte = static_cast<uint8_t>(byte >> 1);
    }
    return crc;
}

uint8_t Crc8(const uint8_t* data, size_t size)
{
    uint8_t crc = 0;
    for (size_t i = 0; i < size; ++i)
        crc = calc_crc(crc, data[i]);
    return crc;
}

int Init(ThInst* hInst, const TOneWireIdInitData* pInitData)
{
    if (hInst == nullptr || pInitData == nullptr)
        return 1;
    *hInst = nullptr;
    auto* d = new TMyData();
    d->WriteStatusFile("version", "Connecting..");
    // The field may come without its terminator.
    const std::string port(pInitData->pSerialDeviceFileName,
                           strnlen(pInitData->pSerialDeviceFileName, sizeof pInitData->pSerialDeviceFileName));
    drv::TDriverFrame::TPortAccess access;
    access.open = [d](const std::string& path) { return onewirebus::Init(&d->h1WireOnSerial, path.c_str()) == 0; };
    access.present = [d]() { return onewirebus::IsAdapterPresentOnPort(d->h1WireOnSerial) == 0; };
    access.close = [d]() {
        onewirebus::Destroy(d->h1WireOnSerial);
        d->h1WireOnSerial = nullptr;
    };
    access.cabinetPorts = hiddrv::USB_FIRST_PORTS;
    if (!d->ConfigurePort(port, access)) {
        delete d;
        return -1;
    }
    if (drv::IsAutoPortName(port)) {
        d->Status("OK");
        d->WriteStatusFile("version", "");
    } else {
        d->WriteStatusFile("version", "1.0");
    }
    d->OnKeyInsert = pInitData->OnKeyInsertUserCode;
    d->OnKeyEject = pInitData->OnKeyEjectUserCode;
    d = drv::TDriverFrame::Launch(d, statePass);
    if (d == nullptr)
        return -1;
    std::printf("onewireiddrv: Thread started.\n");
    *hInst = d;
    return 0;
}

void Destroy(ThInst hInst)
{
    if (hInst == nullptr)
        return;
    std::printf("onewireiddrv: Waiting for thread to finish.\n");
    drv::TDriverFrame::Destroy(static_cast<TMyData*>(hInst));
    std::printf("onewireiddrv: Thread terminated.\n");
}

int GetKeyCode(ThInst hInst, int16_t* KeyNumber, uint8_t* pBuffer)
{
    return hiddrv::ReaderKeyCode<TMyData>(hInst, KeyNumber, pBuffer);
}

} // namespace onewireiddrv
