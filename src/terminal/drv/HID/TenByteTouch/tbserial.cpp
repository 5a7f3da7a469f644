/*
 * Packs messages into checksummed frames, and finds and verifies such frames in the incoming
 * bytes.
 */
#include "terminal/drv/HID/TenByteTouch/tbserial.h"

#include <cstring>

#include "terminal/drv/HID/TTouchFrameReads.h"

namespace tenbytetouchdrv {

uint8_t tbscChecksum(const uint8_t* bytes, size_t count)
{
    unsigned sum = 0xAA;
    for (size_t i = 0; i < count; ++i)
        sum += bytes[i];
    // The cast keeps the low byte: lead-in 0x55 and 'R' followed by zeros sum to 0x151, so the
    // checksum is 0x51.
    return static_cast<uint8_t>(sum);
}

std::array<uint8_t, TB_FRAME_SIZE> tbscFrame(const TMessage& message)
{
    std::array<uint8_t, TB_FRAME_SIZE> frame{};
    frame[0] = TB_LEAD_IN;
    std::memcpy(&frame[1], &message, 8);
    frame[9] = tbscChecksum(frame.data(), 9);
    return frame;
}

int tbscSendMessage(drv::TByteLink& link, const TMessage& message)
{
    const auto frame = tbscFrame(message);
    return link.WriteAll(frame.data(), frame.size()) ? static_cast<int>(frame.size()) : -2;
}

int tbscReciveMsg(drv::TByteLink& link, TMessage& message, uint32_t waitMs)
{
    touchdrv::TFrameReads reads(link, waitMs);
    uint8_t frame[TB_FRAME_SIZE] = {};
    do {
        if (!reads.ReadByte(frame[0]))
            return -2;
    } while (frame[0] != TB_LEAD_IN);
    if (!reads.ReadAll(frame + 1, TB_FRAME_SIZE - 1))
        return -2;
    // A 0x55 inside a frame can be taken for the lead-in when reading starts midway; the checksum
    // is what normally exposes that. The caller's message is written only after it matches.
    if (tbscChecksum(frame, 9) != frame[9])
        return -3;
    std::memcpy(&message, &frame[1], 8);
    return static_cast<int>(TB_FRAME_SIZE);
}

} // namespace tenbytetouchdrv
