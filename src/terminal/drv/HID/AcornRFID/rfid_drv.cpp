#include "terminal/drv/HID/AcornRFID/rfid_drv.h"

#include <cstdio>
#include <cstring>
#include <mutex>
#include <string>

#include "terminal/drv/HID/THidSerialDevice.h"
#include "terminal/drv/HID/TReaderKey.h"
#include "terminal/drv/TDriverFrame.h"

namespace RFID_drv {

namespace {

constexpr uint32_t kLostAfterMs = 15000;
// With no card on the reader it is asked less often: a card is seen at most
// this much after it came (one poll every 200 ms while a card is on).
constexpr uint32_t kNoCardRestMs = 300;
const uint8_t kPoll[6] = {0x80, 0x02, 0x2C, 0x52, 0x03, 0x7D};

struct TMyData : drv::TDriverFrame {
    TMyData() : drv::TDriverFrame(hiddrv::FrameOf("rfid_drv", "uid", 100)) {}
    ~TMyData() override
    {
        StopThread();
        Port.Close();
    }
    drv::TSerialPort Port;
    std::string SerialFileName;
    uint8_t RFIDKeyCodes[10][8] = {};
    bool HaveKeyCodes = false;
    TReaderKey Key;
    int OnKeyInsert = 0, OnKeyEject = 0, OnCommunicationError = 0;
};

struct TStatusData : drv::TStateData {
    uint32_t LastGoodPoll = 0;
};

int stateStatusRequest(void* record);
int stateGetReaderInfo(void* record);

int stateCommunicationError(void* record)
{
    auto* d = static_cast<TMyData*>(record);
    d->Post(d->OnCommunicationError, 0, 0);
    d->WriteStatusFile("status", "ERROR");
    d->WriteStatusFile("version", "Connecting..");
    d->Pause(100);
    d->HandOver(stateGetReaderInfo);
    return 0;
}

int stateGetReaderInfo(void* record)
{
    auto* d = static_cast<TMyData*>(record);
    d->WriteStatusFile("version", "");
    d->HandOver(stateStatusRequest);
    return 0;
}

// The row of a listed card (1 to 10), or 0. Rows that were never given do
// not list a card: an unknown card never takes a listed card's place.
int16_t ListedRow(const TMyData* d, const uint8_t (&id)[7])
{
    if (!d->HaveKeyCodes)
        return 0;
    uint8_t key[8] = {};
    std::memcpy(key, id, 7);
    static const uint8_t empty[8] = {};
    for (int row = 0; row < 10; ++row)
        if (std::memcmp(d->RFIDKeyCodes[row], empty, 8) != 0 && std::memcmp(d->RFIDKeyCodes[row], key, 8) == 0)
            return static_cast<int16_t>(row + 1);
    return 0;
}

int stateStatusRequest(void* record)
{
    auto* d = static_cast<TMyData*>(record);
    bool first = false;
    TStatusData* s = d->StateRecord<TStatusData>(&first);
    if (first) {
        s->LastGoodPoll = d->Now();
        d->WriteStatusFile("status", "OK");
    }
    uint8_t buff[REPLY_SIZE] = {};
    if (d->Port.WriteAll(kPoll, sizeof kPoll)) {
        d->Pause(100);
        if (ReadReply(d->Port, buff) == 0) {
            std::lock_guard<std::mutex> lock(d->Key.Mutex);
            if (buff[1] == '1' && d->Key.KeyIndex < 0) {
                uint8_t id[7];
                DecodeId(buff, id);
                std::memcpy(d->Key.SerialNumber, id, 7);
                d->Key.KeyIndex = ListedRow(d, id);
                d->Post(d->OnKeyInsert, d->Key.KeyIndex, 0);
            } else if (buff[1] == '0' && d->Key.KeyIndex >= 0) {
                d->Post(d->OnKeyEject, d->Key.KeyIndex, 0);
                d->Key.KeyIndex = -1;
            }
            s->LastGoodPoll = d->Now();
        }
    }
    if (d->Elapsed(s->LastGoodPoll, kLostAfterMs)) {
        d->HandOver(stateCommunicationError);
        return 0;
    }
    // This thread alone writes the index.
    if (d->Key.KeyIndex < 0)
        d->PollAgainAfter(kNoCardRestMs);
    return 0;
}

TMyData* Of(ThInst hInst)
{
    return static_cast<TMyData*>(hInst);
}

} // namespace

ThInst Init(const char* pSerialFileName, int OnKeyInsertUserCode, int OnKeyEjectUserCode,
            int SDLEventCode_OnCommunicationError, const uint8_t (*RFIDKeyCodes)[8])
{
    if (pSerialFileName == nullptr)
        return nullptr;
    auto* d = new TMyData();
    d->WriteStatusFile("version", "Connecting..");
    d->OnKeyInsert = OnKeyInsertUserCode;
    d->OnKeyEject = OnKeyEjectUserCode;
    d->OnCommunicationError = SDLEventCode_OnCommunicationError;
    if (RFIDKeyCodes != nullptr) {
        std::memcpy(d->RFIDKeyCodes, RFIDKeyCodes, sizeof d->RFIDKeyCodes);
        d->HaveKeyCodes = true;
    }
    d->SerialFileName = std::string(pSerialFileName).substr(0, 99);
    drv::TSerialSettings settings;
    settings.Speed = B9600;
    if (!d->Port.Open(d->SerialFileName, settings)) {
        std::printf("rfid_drv: Error opening %s communication port\n", d->SerialFileName.c_str());
        d->WriteStatusFile("status", "ERROR");
        delete d;
        return nullptr;
    }
    d = drv::TDriverFrame::Launch(d, stateGetReaderInfo);
    if (d != nullptr)
        std::printf("rfid_drv: Thread started on %s.\n", d->SerialFileName.c_str());
    return d;
}

void Destroy(ThInst hInst)
{
    if (hInst == nullptr)
        return;
    std::printf("rfid_drv: Waiting for thread to finish.\n");
    drv::TDriverFrame::Destroy(Of(hInst));
    std::printf("rfid_drv: Thread terminated.\n");
}

int GetKeyCode(ThInst hInst, int16_t* KeyNumber, uint8_t* pBuffer)
{
    return hiddrv::ReaderKeyCode<TMyData>(hInst, KeyNumber, pBuffer);
}

} // namespace RFID_drv
