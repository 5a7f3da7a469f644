/*
 * Drives the keyboard through a queue: callers add finished frames, and stateStatusRequest, run by
 * the driver, writes one frame a turn or, when none waits, reads a key byte and posts its mapped
 * pair. QueueMutex guards both the queue and the lamp buffer. SetLed changes only that buffer, so
 * lamp changes reach the keyboard when LedsUpdate queues a snapshot of it.
 */
#include "terminal/drv/HID/Garno/key_garno_drv.h"

#include <cstring>
#include <deque>
#include <mutex>

#include "terminal/drv/HID/THidSerialDevice.h"

namespace key_garno_drv {

namespace {

// Lamp numbers as SetLed counts them, from 1, indexed by chip: chip 0 is lamp 62, chip 1 lamp 58.
constexpr int kChipLamps[4] = {62, 58, 59, 60};

struct TMyData : hiddrv::TSerialDevice {
    TMyData() : hiddrv::TSerialDevice(hiddrv::FrameOf("keyboard_drv", "keyboard", 1), drv::TSerialSettings())
    {
    }
    // The keyboard never speaks unasked of itself: nothing tells it on a
    // searched port, so "AUTO" finds none.
    bool DevicePresent() override { return false; }

    void Queue(std::vector<uint8_t> frame)
    {
        std::lock_guard<std::mutex> lock(QueueMutex);
        CommandQueue.push_back(std::move(frame));
    }

    // Guards the queue and the lamp buffer.
    std::mutex QueueMutex;
    std::deque<std::vector<uint8_t>> CommandQueue;
    // Keeps the lamp state between SetLed calls, since each lamp frame carries all 64 lamps.
    uint8_t LedBuffer[32] = {};
    int OnKeyDown = 0;
};

int stateStatusRequest(void* record)
{
    auto* d = static_cast<TMyData*>(record);
    bool first = false;
    d->StateRecord<drv::TStateData>(&first);
    if (first) {
        d->WriteStatusFile("status", "OK");
        d->WriteStatusFile("version", "0.9");
    }
    std::vector<uint8_t> frame;
    {
        // The lock covers only the pop, so callers can go on queueing while the port is being
        // written.
        std::lock_guard<std::mutex> lock(d->QueueMutex);
        if (!d->CommandQueue.empty()) {
            frame = std::move(d->CommandQueue.front());
            d->CommandQueue.pop_front();
        }
    }
    if (!frame.empty()) {
        // A frame that cannot be written is dropped.
        d->Port.WriteAll(frame.data(), frame.size());
        return 0;
    }
    // One key a turn.
    uint8_t key = 0;
    if (d->Port.Read(&key, 1, 0) == 1) {
        // A byte without an entry in the map gives 0, 0 and is posted all the same.
        const int16_t* row = KeyboardKeyCodes().Row[key];
        d->Post(d->OnKeyDown, row[0], row[1]);
    }
    return 0;
}

TMyData* Of(ThInst hInst)
{
    return static_cast<TMyData*>(hInst);
}

// Queues a frame built under the lock (the lamp buffer is read there).
template <class F>
int QueueBuilt(ThInst hInst, F build)
{
    TMyData* d = Of(hInst);
    if (d == nullptr)
        return -1;
    // Building and pushing under one lock keeps SetLed from altering the buffer halfway through.
    // build must not lock QueueMutex itself, as std::mutex is not recursive.
    std::lock_guard<std::mutex> lock(d->QueueMutex);
    d->CommandQueue.push_back(build(d));
    return 0;
}

void SetBit(uint8_t& byte, int bit, int16_t value)
{
    if (value == 0)
        byte = static_cast<uint8_t>(byte & ~(1u << bit));
    else if (value == 1)
        byte = static_cast<uint8_t>(byte | (1u << bit));
}

keyboard_drv::TKeyMap BuildKeyMap()
{
    keyboard_drv::TKeyMap map{};
    auto cell = [&](int key, int x, int y) {
        map.Row[key][0] = static_cast<int16_t>(x);
        map.Row[key][1] = static_cast<int16_t>(y);
    };
    // Runs of twelve (eleven) keys along a row of the bet grid.
    struct TRun {
        int firstKey, count, firstX, y;
    };
    const TRun runs[] = {{0, 12, 1, 2},    {12, 12, 1, 4},   {24, 11, 3, 6},   {35, 12, 2, 2},
                         {47, 12, 2, 4},   {59, 12, 2, 6},   {71, 12, 1, 1},   {83, 12, 1, 3},
                         {95, 12, 1, 5},   {107, 12, 2, 1},  {119, 12, 2, 3},  {131, 12, 2, 5}};
    // x advances by two a key: {24, 11, 3, 6} puts key 24 at 3, 6 and key 34 at 23, 6.
    for (const TRun& run : runs)
        for (int k = 0; k < run.count; ++k)
            cell(run.firstKey + k, run.firstX + 2 * k, run.y);
    // Must follow the loop: the run from key 59 has just given key 66 the cell 16, 6.
    cell(66, 15, 6);
    const int singles[][3] = {{143, 25, 1}, {144, 25, 3}, {145, 25, 5}, {146, 5, 8},  {147, 13, 8}, {148, 21, 8},
                              {149, 3, 7},  {150, 7, 7},  {151, 15, 7}, {152, 11, 7}, {153, 19, 7}, {154, 23, 7},
                              {155, 0, 3},  {168, 20, 6}, {169, 21, 8}};
    for (const auto& s : singles)
        cell(s[0], s[1], s[2]);
    const int functions[] = {218, 220, 214, 212, 210, 226, 240, 234, 235, 236, 237, 224};
    for (int i = 0; i < 12; ++i)
        cell(156 + i, functions[i], functions[i]);
    for (int key = 170; key <= 250; key += 10)
        cell(key, 1, 1);
    return map;
}

} // namespace

const keyboard_drv::TKeyMap& KeyboardKeyCodes()
{
    static const keyboard_drv::TKeyMap map = BuildKeyMap();
    return map;
}

std::vector<uint8_t> MotorFrame(uint8_t output)
{
    // For 'I' (0x49) the sum is 0x98, its low six bits 0x18, and with 0x40 set the check byte is
    // 0x58.
    const uint8_t check = static_cast<uint8_t>(((0x4F + output) & 0x3F) | 0x40);
    return {0x4F, output, check};
}

std::vector<uint8_t> LampFrame(const uint8_t (&leds)[32])
{
    std::vector<uint8_t> frame(34);
    frame[0] = 0x0F;
    unsigned sum = frame[0];
    for (int i = 0; i < 32; ++i) {
        // The sum runs over the masked bytes, as sent; with all lamps off only the head counts and
        // the last byte is 0x0F.
        frame[i + 1] = leds[i] & 0x3F;
        sum += frame[i + 1];
    }
    frame[33] = static_cast<uint8_t>(sum & 0x3F);
    return frame;
}

std::vector<uint8_t> ProgressFrame(int percentage)
{
    // Integer division rounds down: 99 gives 39 segments. For 50 it gives 20, and the frame is
    // 0x8F, 0x94, 0xA3.
    const uint8_t segments = static_cast<uint8_t>((percentage * 40 / 100) | 0x80);
    return {0x8F, segments, static_cast<uint8_t>(((0x8F + segments) & 0xFF) | 0x80)};
}

ThInst Init(const char* pSerialFileName, int SDLEventCode_OnKeyDown, int /*SDLEventCode_OnKeyUp*/,
            int /*SDLEventCode_OnCommunicationError*/)
{
    if (pSerialFileName == nullptr)
        return nullptr;
    auto* d = new TMyData();
    d->OnKeyDown = SDLEventCode_OnKeyDown;
    // All lamps off and a full bar as soon as the thread runs.
    d->Queue(LampFrame(d->LedBuffer));
    d->Queue(ProgressFrame(100));
    // Start comes last, since the running thread reads OnKeyDown without a lock.
    return hiddrv::Start(d, pSerialFileName, stateStatusRequest, true);
}

void Destroy(ThInst hInst)
{
    drv::TDriverFrame::Destroy(Of(hInst));
}

int Motor1Command(ThInst hInst)
{
    return QueueBuilt(hInst, [](TMyData*) { return MotorFrame('I'); });
}

int Motor2Command(ThInst hInst)
{
    return QueueBuilt(hInst, [](TMyData*) { return MotorFrame('J'); });
}

int Led1Command(ThInst hInst)
{
    return QueueBuilt(hInst, [](TMyData*) { return std::vector<uint8_t>{0x4F, 0x4C}; });
}

int SetLed(ThInst hInst, int LedIndex, int16_t NewRedStatus, int16_t NewGreenStatus, int16_t Blink)
{
    TMyData* d = Of(hInst);
    // A lamp outside the 64 has no byte in the buffer.
    if (d == nullptr || LedIndex < 1 || LedIndex > 64)
        return -1;
    std::lock_guard<std::mutex> lock(d->QueueMutex);
    // Two lamps share a byte, the odd one in bits 0 to 2 and the even one in bits 3 to 5: lamp 62
    // is in byte 30, bits 3 to 5.
    uint8_t& byte = d->LedBuffer[(LedIndex - 1) / 2];
    const int base = LedIndex % 2 == 1 ? 0 : 3;
    SetBit(byte, base, NewRedStatus);
    SetBit(byte, base + 1, NewGreenStatus);
    SetBit(byte, base + 2, Blink);
    return 0;
}

int LedsUpdate(ThInst hInst)
{
    return QueueBuilt(hInst, [](TMyData* d) { return LampFrame(d->LedBuffer); });
}

int SetSelectedChip(ThInst hInst, int ChipIndex)
{
    if (hInst == nullptr || ChipIndex < 0 || ChipIndex > 3)
        return -1;
    // SetLed takes the lock for each lamp, so this loop must not hold it; the four changes then go
    // out in one frame.
    for (int chip = 0; chip < 4; ++chip) {
        const int16_t on = chip == ChipIndex ? 1 : 0;
        SetLed(hInst, kChipLamps[chip], on, on, 0);
    }
    return LedsUpdate(hInst);
}

int ProgressBarUpdate(ThInst hInst, int Percentage)
{
    if (Percentage < 0 || Percentage > 100)
        return -1;
    return QueueBuilt(hInst, [Percentage](TMyData*) { return ProgressFrame(Percentage); });
}

// 0 gives lamp 1, 37 lamp 2, 1 lamp 3 and 36 lamp 38. Other numbers come back unchanged.
int NumberToLedIndex(int Number)
{
    if (Number == 0)
        return 1;
    if (Number == 37)
        return 2;
    if (Number >= 1 && Number <= 36)
        return Number + 2;
    return Number;
}

} // namespace key_garno_drv
