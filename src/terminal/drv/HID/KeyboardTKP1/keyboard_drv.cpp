#include "terminal/drv/HID/KeyboardTKP1/keyboard_drv.h"

#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include "terminal/drv/HID/KeyboardTKP1/keasyserial.h"
#include "terminal/drv/HID/THidSerialDevice.h"
#include "terminal/drv/HID/TReaderKey.h"

namespace keyboard_drv {

namespace {

constexpr uint32_t kLostAfterMs = 1500;
const keasyserial::TLinkConfig kLink{0xFC, keasyserial::CRC_ARC};

drv::TSerialSettings Settings()
{
    drv::TSerialSettings settings;
    settings.Speed = B115200;
    return settings;
}

struct TMyData : hiddrv::TSerialDevice {
    TMyData()
        : hiddrv::TSerialDevice(hiddrv::FrameOf("keyboard_drv", "keyboard", 5), Settings(), hiddrv::USB_FIRST_PORTS)
    {
    }

    bool DevicePresent() override
    {
        keasyserial::TMessage status;
        status.Command = CMD_STATUS;
        return keasyserial::SendReciveMessage(Port, kLink, status, 2, 10) == 0;
    }
    int Exchange(keasyserial::TMessage& message, int retries)
    {
        return keasyserial::SendReciveMessage(Port, kLink, message, retries, 10);
    }
    void Queue(uint8_t command, std::vector<uint8_t> data = {})
    {
        keasyserial::TMessage message;
        message.Command = command;
        message.Data = std::move(data);
        std::lock_guard<std::mutex> lock(QueueMutex);
        CommandQueue.push_back(std::move(message));
    }

    const TKeyMap* KeyCodesTable = nullptr;
    uint8_t EKeyCodes[10][7];
    TReaderKey Key;
    std::mutex QueueMutex;
    std::deque<keasyserial::TMessage> CommandQueue;
    uint8_t Timing[3] = {};
    int OnKeyDown = 0, OnKeyUp = 0, OnCommunicationError = 0, OnEKeyInsert = 0, OnEKeyEject = 0;
    // The driver had been running: a loss is logged and marked.
    bool WasRunning = false;
};

struct TTimedData : drv::TStateData {
    uint32_t Start = 0;
};

struct TStatusData : drv::TStateData {
    uint32_t WatchDog = 0;
};

int stateResetKeyboard(void* record);
int stateStatusRequest(void* record);

int stateCommunicationError(void* record)
{
    auto* d = static_cast<TMyData*>(record);
    bool first = false;
    TTimedData* s = d->StateRecord<TTimedData>(&first);
    if (first) {
        s->Start = d->Now();
        d->Post(d->OnCommunicationError, 0, 0);
        if (d->WasRunning) {
            d->Log(0xD05, "keyboard1: Communication error!");
            d->WriteStatusFile("status", "ERROR");
            d->WriteStatusFile("version", "Connecting..");
        }
    }
    // A line of zeros ends whatever frame the keyboard was reading.
    static const uint8_t zeros[255] = {};
    d->Port.WriteAll(zeros, sizeof zeros, 100);
    d->Pause(150);
    d->Port.Close();
    d->Pause(50);
    if (d->QuitRequested())
        return 0;
    keasyserial::TMessage status;
    status.Command = CMD_STATUS;
    if (d->OpenPort() && d->Exchange(status, 1) == 0) {
        d->Log(d->WasRunning ? 0xD03 : 0xD00, "keyboard1: Communication OK!");
        d->HandOver(stateResetKeyboard);
        return 0;
    }
    if (!d->WasRunning && d->Elapsed(s->Start, kLostAfterMs)) {
        d->WasRunning = true;
        d->Log(0xD05, "keyboard1: Communication error!");
    }
    return 0;
}

int stateResetKeyboard(void* record)
{
    auto* d = static_cast<TMyData*>(record);
    bool first = false;
    TTimedData* s = d->StateRecord<TTimedData>(&first);
    if (first) {
        s->Start = d->Now();
        d->WriteStatusFile("status", "RESETTING");
    }
    keasyserial::TMessage reset;
    reset.Command = CMD_RESET;
    if (d->Exchange(reset, 1) == 0 && reset.Command == REPLY_RESET) {
        keasyserial::TMessage settings;
        settings.Command = CMD_SETTINGS;
        settings.Data.assign(d->Timing, d->Timing + 3);
        d->Exchange(settings, 1);
        d->HandOver(stateStatusRequest);
        return 0;
    }
    if (d->Elapsed(s->Start, kLostAfterMs)) {
        d->Log(0xD03, "keyboard1: stateResetKeyboard, timeout.");
        d->WasRunning = true;
        d->HandOver(stateCommunicationError);
    }
    return 0;
}

void PostKey(TMyData* d, int code, uint8_t key)
{
    const int16_t* row = d->KeyCodesTable->Row[key];
    d->Post(code, row[0], row[1]);
}

void TakeStatus(TMyData* d, const keasyserial::TMessage& reply)
{
    // A short reply is never read beyond its data.
    const std::vector<uint8_t>& r = reply.Data;
    if (r.size() < 2)
        return;
    if (r[0] & 0x01)
        PostKey(d, d->OnKeyDown, r[1]);
    if (r[0] & 0x02)
        PostKey(d, d->OnKeyUp, r[1]);
    std::lock_guard<std::mutex> lock(d->Key.Mutex);
    const bool inReader = (r[0] & 0x04) != 0 && r.size() >= 9;
    if (inReader && d->Key.KeyIndex < 0) {
        int16_t index = 0;
        for (int row = 0; row < 10 && index == 0; ++row)
            if (std::memcmp(d->EKeyCodes[row], &r[2], 6) == 0)
                index = static_cast<int16_t>(row + 1);
        for (int i = 0; i < 7; ++i)
            d->Key.SerialNumber[i] = r[8 - i];
        d->Key.KeyIndex = index;
        d->Post(d->OnEKeyInsert, index, 0);
    } else if (!(r[0] & 0x04) && d->Key.KeyIndex >= 0) {
        d->Post(d->OnEKeyEject, d->Key.KeyIndex, 0);
        d->Key.KeyIndex = -1;
    }
}

int stateStatusRequest(void* record)
{
    auto* d = static_cast<TMyData*>(record);
    bool first = false;
    TStatusData* s = d->StateRecord<TStatusData>(&first);
    if (first) {
        s->WatchDog = d->Now();
        d->WasRunning = true;
        d->WriteStatusFile("status", "OK");
        d->WriteStatusFile("version", "1.1");
    }
    keasyserial::TMessage message;
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(d->QueueMutex);
        if (!d->CommandQueue.empty()) {
            message = std::move(d->CommandQueue.front());
            d->CommandQueue.pop_front();
            queued = true;
        }
    }
    if (queued) {
        d->Exchange(message, 3);
        s->WatchDog = d->Now();
    } else {
        message.Command = CMD_STATUS;
        if (d->Exchange(message, 3) == 0 && message.Command == REPLY_STATUS) {
            TakeStatus(d, message);
            s->WatchDog = d->Now();
        }
    }
    if (d->Elapsed(s->WatchDog, kLostAfterMs)) {
        d->Log(0xD03, "keyboard1: stateStatusRequest_, timeout.");
        d->HandOver(stateCommunicationError);
    }
    return 0;
}

TMyData* Of(ThInst hInst)
{
    return static_cast<TMyData*>(hInst);
}

} // namespace

ThInst Init(const char* pSerialFileName, const TKeyMap* pKeyCodesTable, int SDLEventCode_OnKeyDown,
            int SDLEventCode_OnKeyUp, int SDLEventCode_OnCommunicationError, int OnEKeyInsertUserCode,
            int OnEKeyEjectUserCode, const uint8_t (*EKeyCodes)[7], uint8_t KeyRepeatStartDelay10ms,
            uint8_t KeyRepeatToggleDelay10ms, uint8_t KeyboardPollInterval10ms)
{
    if (pSerialFileName == nullptr || pKeyCodesTable == nullptr)
        return nullptr;
    auto* d = new TMyData();
    d->KeyCodesTable = pKeyCodesTable;
    if (EKeyCodes != nullptr)
        std::memcpy(d->EKeyCodes, EKeyCodes, sizeof d->EKeyCodes);
    else
        std::memset(d->EKeyCodes, 0xFF, sizeof d->EKeyCodes);
    d->Timing[0] = KeyRepeatStartDelay10ms;
    d->Timing[1] = KeyRepeatToggleDelay10ms;
    d->Timing[2] = KeyboardPollInterval10ms;
    d->OnKeyDown = SDLEventCode_OnKeyDown;
    d->OnKeyUp = SDLEventCode_OnKeyUp;
    d->OnCommunicationError = SDLEventCode_OnCommunicationError;
    d->OnEKeyInsert = OnEKeyInsertUserCode;
    d->OnEKeyEject = OnEKeyEjectUserCode;
    return hiddrv::Start(d, pSerialFileName, stateCommunicationError, true);
}

void Destroy(ThInst hInst)
{
    drv::TDriverFrame::Destroy(Of(hInst));
}

int GetKeyCode(ThInst hInst, int16_t* KeyNumber, uint8_t* pBuffer)
{
    return hiddrv::ReaderKeyCode<TMyData>(hInst, KeyNumber, pBuffer);
}

namespace {

int QueueCommand(ThInst hInst, uint8_t command, std::vector<uint8_t> data = {})
{
    TMyData* d = Of(hInst);
    if (d == nullptr)
        return -1;
    d->Queue(command, std::move(data));
    return 0;
}

} // namespace

int Reset(ThInst hInst)
{
    return QueueCommand(hInst, CMD_RESET);
}

int Beep(ThInst hInst, int BeepType)
{
    return QueueCommand(hInst, CMD_BEEP, {static_cast<uint8_t>(BeepType & 0xFF)});
}

int DisableAutoBeep(ThInst hInst)
{
    return QueueCommand(hInst, CMD_AUTO_BEEP_OFF);
}

int EnableAutoBeep(ThInst hInst)
{
    return QueueCommand(hInst, CMD_AUTO_BEEP_ON);
}

} // namespace keyboard_drv
