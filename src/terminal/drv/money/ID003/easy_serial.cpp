#include "easy_serial.h"

#include <algorithm>
#include <chrono>

#include "crypto.h"

namespace easyserial {

namespace {

constexpr uint32_t kFrameLimitMs = 1000;

} // namespace

drv::TSerialSettings PortSettings()
{
    return {B9600, 8, drv::TSerialSettings::PARITY_EVEN, 1};
}

uint16_t calc_crc(const uint8_t* data, size_t count, uint16_t start)
{
    // The reflected 0x1021 nibble CRC the casino link uses too.
    return crypto::CcittCrcSAS(data, static_cast<int32_t>(count), start);
}

std::vector<uint8_t> BuildFrame(const TMessage& message)
{
    if (message.Data.size() > MAX_DATA)
        return {};
    std::vector<uint8_t> frame;
    frame.reserve(message.Data.size() + 5);
    frame.push_back(SYNC);
    frame.push_back(static_cast<uint8_t>(message.Data.size() + 5));
    frame.push_back(message.Command);
    frame.insert(frame.end(), message.Data.begin(), message.Data.end());
    uint16_t crc = calc_crc(frame.data(), frame.size(), 0);
    frame.push_back(static_cast<uint8_t>(crc & 0xFF));
    frame.push_back(static_cast<uint8_t>(crc >> 8));
    return frame;
}

int SendMessage(drv::TByteLink& link, const TMessage& message)
{
    std::vector<uint8_t> frame = BuildFrame(message);
    if (frame.empty())
        return -1;
    if (!link.WriteAll(frame.data(), frame.size(), kFrameLimitMs))
        return -2;
    return static_cast<int>(frame.size());
}

int ReciveMsg(drv::TByteLink& link, TMessage& message, uint32_t firstByteWaitMs)
{
    auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kFrameLimitMs);
    uint8_t buff[256];
    // Sync search: the answer must be arriving when the receive starts.
    uint32_t wait = firstByteWaitMs;
    for (;;) {
        if (link.Read(buff, 1, std::min(wait, drv::MsLeft(deadline))) != 1)
            return -2;
        if (buff[0] == SYNC)
            break;
        wait = drv::MsLeft(deadline);
    }
    if (link.Read(buff + 1, 1, drv::MsLeft(deadline)) != 1)
        return -2;
    size_t length = buff[1];
    if (length < 5)
        return -3;
    size_t have = 2;
    while (have < length) {
        int n = link.Read(buff + have, length - have, drv::MsLeft(deadline));
        if (n <= 0)
            return -2;
        have += static_cast<size_t>(n);
    }
    uint16_t crc = static_cast<uint16_t>(buff[length - 2] | (buff[length - 1] << 8));
    if (calc_crc(buff, length - 2, 0) != crc)
        return -3;
    message.Command = buff[2];
    message.Data.assign(buff + 3, buff + length - 2);
    return static_cast<int>(length);
}

} // namespace easyserial
