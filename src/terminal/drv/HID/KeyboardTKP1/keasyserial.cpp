#include "terminal/drv/HID/KeyboardTKP1/keasyserial.h"

#include <chrono>
#include <thread>

#include "crypto.h"

namespace keasyserial {

namespace {

constexpr int kReadBudget = 50;

// The selected checksum over the bytes; false when none is selected.
bool Checksum(const TLinkConfig& config, const uint8_t* bytes, size_t count, uint16_t& crc)
{
    const uint16_t n = static_cast<uint16_t>(count);
    if (config.CRC_Type & CRC_KERMIT)
        crc = crypto::Crc16Kermit(0, bytes, n);
    else if (config.CRC_Type & CRC_ARC)
        crc = crypto::Crc_16(0, bytes, n);
    else if (config.CRC_Type & CRC_XMODEM)
        crc = crypto::Crc_CCITT(0, bytes, n);
    else
        return false;
    return true;
}

} // namespace

std::vector<uint8_t> Frame(const TLinkConfig& config, const TMessage& message)
{
    const size_t length = message.Data.size() + config.Overhead();
    if (length > MAX_FRAME)
        return {};
    std::vector<uint8_t> frame;
    frame.reserve(length);
    frame.push_back(config.SYNC);
    frame.push_back(static_cast<uint8_t>(length));
    frame.push_back(message.Command);
    frame.insert(frame.end(), message.Data.begin(), message.Data.end());
    if (!(config.CRC_Type & CRC_NONE)) {
        uint16_t crc = 0;
        Checksum(config, frame.data(), frame.size(), crc);
        frame.push_back(static_cast<uint8_t>(crc & 0xFF));
        frame.push_back(static_cast<uint8_t>(crc >> 8));
    }
    return frame;
}

int SendMessage(drv::TByteLink& link, const TLinkConfig& config, const TMessage& message)
{
    const std::vector<uint8_t> frame = Frame(config, message);
    if (frame.empty())
        return -1;
    return link.WriteAll(frame.data(), frame.size()) ? static_cast<int>(frame.size()) : -2;
}

int ReceiveMessage(drv::TByteLink& link, const TLinkConfig& config, TMessage& message, uint32_t firstByteWaitMs)
{
    uint8_t buff[MAX_FRAME + 1] = {};
    int reads = 0;
    auto counted = [&]() { return reads++ <= kReadBudget; };
    // Hunt for SYNC within 51 bytes: a read without a byte ends the receive.
    for (bool first = true;; first = false) {
        if (!counted())
            return -2;
        if (link.Read(buff, 1, first ? firstByteWaitMs : 5) != 1)
            return -2;
        if (buff[0] == config.SYNC)
            break;
    }
    // The rest of the frame has a budget of its own.
    reads = 0;
    for (;;) {
        if (!counted())
            return -2;
        if (link.Read(buff + 1, 1, 5) == 1)
            break;
    }
    const size_t length = buff[1];
    if (length < config.Overhead())
        return -2;
    size_t have = 2;
    while (have < length) {
        if (!counted())
            return -2;
        const int n = link.Read(buff + have, length - have, 5);
        if (n < 0)
            return -2;
        have += static_cast<size_t>(n);
    }
    const bool carriesCrc = !(config.CRC_Type & CRC_NONE);
    if (carriesCrc && !(config.CRC_Type & CRC_NOT_CHECKED)) {
        uint16_t crc = 0;
        const uint16_t received = static_cast<uint16_t>(buff[length - 2] | (buff[length - 1] << 8));
        if (!Checksum(config, buff, length - 2, crc) || crc != received)
            return -3;
    }
    message.Command = buff[2];
    message.Data.assign(buff + 3, buff + length - (carriesCrc ? 2 : 0));
    return static_cast<int>(length);
}

int SendReciveMessage(drv::TByteLink& link, const TLinkConfig& config, TMessage& message, int retries,
                      unsigned sendReciveDelay)
{
    const TMessage request = message;
    for (int attempt = 0; attempt < retries; ++attempt) {
        message = request;
        if (SendMessage(link, config, message) > 0) {
            // The answer's first byte is awaited for the device's delay.
            if (ReceiveMessage(link, config, message, drv::AnswerWait(sendReciveDelay)) > 0)
                return 0;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(sendReciveDelay));
    }
    message = request;
    return -1;
}

} // namespace keasyserial
