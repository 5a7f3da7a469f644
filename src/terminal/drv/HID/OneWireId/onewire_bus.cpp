#include "terminal/drv/HID/OneWireId/onewire_bus.h"

#include <cstdio>
#include <string>

#include "terminal/drv/TSerialPort.h"

namespace onewirebus {

namespace {

struct TMyData {
    drv::TSerialPort Port;
};

constexpr uint8_t kReset = 0xF0;

TMyData* Of(ThInst hInst)
{
    return static_cast<TMyData*>(hInst);
}

// The echo of one byte written; `echo` keeps its value when none came.
bool Exchange(TMyData* d, uint8_t byte, uint8_t& echo, uint32_t waitMs)
{
    if (!d->Port.WriteAll(&byte, 1))
        return false;
    uint8_t got = 0;
    if (d->Port.Read(&got, 1, drv::AnswerWait(waitMs)) == 1)
        echo = got;
    return true;
}

// A slot's echo: the adapter answers within a few milliseconds.
constexpr uint32_t kSlotEchoMs = 5;
constexpr uint32_t kAdapterEchoMs = 300;

} // namespace

int Init(ThInst* hInst, const char* pSerialFileName)
{
    if (hInst == nullptr)
        return 1;
    auto* d = new TMyData();
    if (pSerialFileName == nullptr || !d->Port.Open(pSerialFileName, drv::TSerialSettings())) {
        delete d;
        *hInst = nullptr;
        return -1;
    }
    std::printf("onewirebus: Device file opened successfuly.\n");
    *hInst = d;
    return 0;
}

void Destroy(ThInst hInst)
{
    TMyData* d = Of(hInst);
    if (d == nullptr)
        return;
    d->Port.Close();
    std::printf("onewirebus: Device file closed.\n");
    delete d;
}

int SetSpeed(ThInst hInst, bool Fast)
{
    TMyData* d = Of(hInst);
    if (d == nullptr)
        return -1;
    d->Port.SetSpeed(Fast ? B115200 : B9600);
    return 0;
}

int WriteBit(ThInst hInst, bool Value)
{
    TMyData* d = Of(hInst);
    if (d == nullptr)
        return -1;
    uint8_t echo = 0;
    Exchange(d, Value ? 0x00 : 0xFF, echo, kSlotEchoMs);
    d->Port.DiscardInput();
    return 0;
}

int WriteByte(ThInst hInst, uint8_t Byte)
{
    if (Of(hInst) == nullptr)
        return -1;
    SetSpeed(hInst, true);
    for (int bit = 0; bit < 8; ++bit)
        WriteBit(hInst, ((Byte >> bit) & 1) != 0);
    return 0;
}

bool ReadBit(ThInst hInst)
{
    TMyData* d = Of(hInst);
    if (d == nullptr)
        return true;
    uint8_t echo = 0xFF;
    Exchange(d, 0xFF, echo, kSlotEchoMs);
    d->Port.DiscardInput();
    return echo == 0xFF;
}

int ReadByte(ThInst hInst, uint8_t* Byte)
{
    if (Of(hInst) == nullptr || Byte == nullptr)
        return -1;
    SetSpeed(hInst, true);
    for (int slot = 0; slot < 8; ++slot) {
        *Byte = static_cast<uint8_t>(*Byte + (ReadBit(hInst) ? 1 : 0));
        if (slot < 7)
            *Byte = static_cast<uint8_t>(*Byte * 2);
    }
    return 0;
}

int IsDevicePresent(ThInst hInst)
{
    TMyData* d = Of(hInst);
    if (d == nullptr)
        return -1;
    SetSpeed(hInst, false);
    auto answered = [](uint8_t echo) { return echo >= 0x10 && echo <= 0xE0; };
    // An echo that never came leaves the reset byte: an empty bus.
    uint8_t echo = kReset;
    for (int attempt = 0; attempt < 5 && !answered(echo); ++attempt)
        if (!Exchange(d, kReset, echo, kSlotEchoMs))
            break;
    return answered(echo) ? 1 : 0;
}

int IsAdapterPresentOnPort(ThInst hInst)
{
    TMyData* d = Of(hInst);
    if (d == nullptr)
        return -1;
    SetSpeed(hInst, false);
    const uint8_t reset = kReset;
    if (!d->Port.WriteAll(&reset, 1))
        return -2;
    uint8_t echo = 0;
    if (d->Port.Read(&echo, 1, drv::AnswerWait(kAdapterEchoMs)) != 1)
        return -2;
    // One byte out, one back: not a device that talks of its own.
    uint8_t more = 0;
    if (d->Port.Read(&more, 1, 0) == 1)
        return -2;
    return echo == kReset || IsDevicePresent(hInst) == 1 ? 0 : -2;
}

int ResetPower(ThInst hInst)
{
    TMyData* d = Of(hInst);
    if (d == nullptr)
        return -1;
    static const uint8_t low[10] = {};
    d->Port.WriteAll(low, sizeof low);
    return 0;
}

} // namespace onewirebus
