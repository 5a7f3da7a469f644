#include "terminal/drv/HID/QuboRFID/quborfid_drv.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "terminal/drv/HID/KeyboardTKP1/keasyserial.h"
#include "terminal/drv/HID/THidSerialDevice.h"
#include "terminal/drv/HID/TReaderKey.h"

namespace quborfid_drv {

namespace {

constexpr uint32_t kLostAfterMs = 2000;
const keasyserial::TLinkConfig kLink{0xFC, keasyserial::CRC_ARC};

drv::TSerialSettings Settings()
{
    drv::TSerialSettings settings;
    settings.Speed = B38400;
    return settings;
}

// A card report: command 0 or 1 with 8 data bytes.
bool IsReport(const keasyserial::TMessage& m)
{
    return (m.Command == 0 || m.Command == 1) && m.Data.size() == 8;
}

struct TMyData : hiddrv::TSerialDevice {
    TMyData()
        : hiddrv::TSerialDevice(hiddrv::FrameOf("drev_rfid_drv", "uid", 100), Settings(),
                                {"/dev/ttyUSB0", "/dev/ttyUSB1", "/dev/ttyUSB2", "/dev/ttyUSB3", "/dev/ttyUSB4",
                                 "/dev/ttyUSB5", "/dev/ttyUSB6"})
    {
    }
    // One frame; what else waits is dropped (the reader repeats itself).
    int Receive(keasyserial::TMessage& message, uint32_t waitMs)
    {
        const int result = keasyserial::ReceiveMessage(Port, kLink, message, waitMs);
        if (result > 0)
            Port.DiscardInput();
        return result;
    }
    bool DevicePresent() override
    {
        for (int i = 0; i < 2; ++i) {
            Port.DiscardInput();
            keasyserial::TMessage report;
            if (Receive(report, drv::AnswerWait(650)) > 0 && IsReport(report))
                return true;
        }
        return false;
    }

    TReaderKey Key;
    int OnKeyInsert = 0, OnKeyEject = 0, OnLost = 0, OnReached = 0;
    bool WasRunning = false;
};

struct TStatusData : drv::TStateData {
    uint32_t LastReport = 0;
};

int stateStatusRequest(void* record);

int stateCommunicationError(void* record)
{
    auto* d = static_cast<TMyData*>(record);
    bool first = false;
    d->StateRecord<drv::TStateData>(&first);
    if (first) {
        {
            std::lock_guard<std::mutex> lock(d->Key.Mutex);
            d->Key.KeyIndex = -1;
        }
        if (d->WasRunning) {
            d->Log(0xD05, "drev_rfid_drv: Communication error!");
            d->WriteStatusFile("status", "ERROR");
            d->WriteStatusFile("version", "Connecting..");
            d->Post(d->OnLost, 0, 0);
        }
    }
    d->Port.Close();
    d->Pause(500);
    if (d->QuitRequested())
        return 0;
    if (!d->OpenPort()) {
        d->Post(d->OnLost, 0, 0);
        return 0;
    }
    d->Log(d->WasRunning ? 0xD03 : 0xD00, "drev_rfid_drv: Communication OK!");
    d->Post(d->OnReached, 0, 0);
    d->HandOver(stateStatusRequest);
    return 0;
}

int stateStatusRequest(void* record)
{
    auto* d = static_cast<TMyData*>(record);
    bool first = false;
    TStatusData* s = d->StateRecord<TStatusData>(&first);
    if (first) {
        s->LastReport = d->Now();
        d->WasRunning = true;
        d->WriteStatusFile("status", "OK");
        d->WriteStatusFile("version", "3.0");
    }
    keasyserial::TMessage report;
    if (d->Receive(report, 0) > 0 && IsReport(report)) {
        uint8_t data[8];
        std::memcpy(data, report.Data.data(), 8);
        int ff = 0;
        for (uint8_t b : data)
            ff += b == 0xFF ? 1 : 0;
        uint8_t id[7];
        FoldId(data, id);
        std::lock_guard<std::mutex> lock(d->Key.Mutex);
        if (ff == 0) {
            if (d->Key.KeyIndex < 0 || std::memcmp(id, d->Key.SerialNumber, 7) != 0)
                d->Post(d->OnKeyInsert, 0, 0);
            std::memcpy(d->Key.SerialNumber, id, 7);
            d->Key.KeyIndex = 0;
        } else if (ff == 8 && d->Key.KeyIndex == 0) {
            d->Post(d->OnKeyEject, -1, 0);
            std::memcpy(d->Key.SerialNumber, id, 7);
            d->Key.KeyIndex = -1;
        }
        s->LastReport = d->Now();
    }
    if (d->Elapsed(s->LastReport, kLostAfterMs)) {
        {
            std::lock_guard<std::mutex> lock(d->Key.Mutex);
            std::memset(d->Key.SerialNumber, 0xFF, 7);
            d->Key.KeyIndex = -1;
        }
        d->HandOver(stateCommunicationError);
    }
    return 0;
}

TMyData* Of(ThInst hInst)
{
    return static_cast<TMyData*>(hInst);
}

} // namespace

void FoldId(const uint8_t (&d)[8], uint8_t (&id)[7])
{
    id[0] = d[7];
    id[1] = d[6];
    id[2] = d[5];
    id[3] = static_cast<uint8_t>(d[4] ^ d[3]);
    id[4] = d[2];
    id[5] = d[1];
    id[6] = d[0];
}

ThInst Init(const char* pSerialFileName, int OnKeyInsertUserCode, int OnKeyEjectUserCode,
            int OnCommunicationErrorUserCode, int OnCommunicationOKUserCode)
{
    if (pSerialFileName == nullptr)
        return nullptr;
    auto* d = new TMyData();
    d->OnKeyInsert = OnKeyInsertUserCode;
    d->OnKeyEject = OnKeyEjectUserCode;
    d->OnLost = OnCommunicationErrorUserCode;
    d->OnReached = OnCommunicationOKUserCode;
    return hiddrv::Start(d, pSerialFileName, stateCommunicationError);
}

void Destroy(ThInst hInst)
{
    drv::TDriverFrame::Destroy(Of(hInst));
}

int GetKeyCode(ThInst hInst, int16_t* KeyNumber, uint8_t* pBuffer)
{
    return hiddrv::ReaderKeyCode<TMyData>(hInst, KeyNumber, pBuffer);
}

} // namespace quborfid_drv
