#include "terminal/drv/HID/AcornRFID/rfid_reply.h"

#include <cstring>

namespace RFID_drv {

namespace {

constexpr int kWaitsPerPhase = 6;

} // namespace

uint8_t AsciiToHex(uint8_t ASCIIValueLow, uint8_t ASCIIValueHi)
{
    if (ASCIIValueLow < 0x30 || ASCIIValueHi < 0x30)
        return 0;
    return static_cast<uint8_t>((ASCIIValueLow & 0x0F) | ((ASCIIValueHi & 0x0F) << 4));
}

void DecodeId(const uint8_t (&buff)[REPLY_SIZE], uint8_t (&id)[7])
{
    for (int i = 0; i < 7; ++i)
        id[i] = AsciiToHex(buff[2 + 2 * i], buff[3 + 2 * i]);
}

int ReadReply(drv::TByteLink& link, uint8_t (&buff)[REPLY_SIZE], uint32_t waitMs)
{
    std::memset(buff, 0, sizeof buff);
    int waits = 0;
    while (buff[0] != STX) {
        if (++waits > kWaitsPerPhase)
            return -3;
        if (link.Read(buff, 1, waitMs) < 0)
            return -3;
    }
    size_t have = 1;
    waits = 0;
    while (have < REPLY_SIZE) {
        if (++waits > kWaitsPerPhase)
            return -3;
        const int n = link.Read(buff + have, REPLY_SIZE - have, waitMs);
        if (n < 0)
            return -3;
        have += static_cast<size_t>(n);
    }
    return 0;
}

} // namespace RFID_drv
