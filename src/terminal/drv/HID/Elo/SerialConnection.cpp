/*
 * Packs a TMessage into a fixed-size serial frame of lead-in, eight message bytes and checksum,
 * and reads such frames back. Both directions share etscChecksum, so a change there alters sending
 * and receiving together. Failures come back as -2 for the link and -3 for a bad checksum.
 */
#include "terminal/drv/HID/Elo/SerialConnection.h"

#include <chrono>
#include <cstring>

namespace etdrv {

uint8_t etscChecksum(const uint8_t* bytes, size_t count)
{
    unsigned sum = 0xAA;
    for (size_t i = 0; i < count; ++i)
        sum += bytes[i];
    return static_cast<uint8_t>(sum);
}

std::array<uint8_t, ELO_FRAME_SIZE> etscFrame(const TMessage& message)
{
    std::array<uint8_t, ELO_FRAME_SIZE> frame{};
    frame[0] = ELO_LEAD_IN;
    std::memcpy(&frame[1], &message, 8);
    frame[9] = etscChecksum(frame.data(), 9);
    return frame;
}

int etscSendMessage(drv::TByteLink& link, const TMessage& message)
{
    const auto frame = etscFrame(message);
    return link.WriteAll(frame.data(), frame.size()) ? static_cast<int>(frame.size()) : -2;
}

int etscReciveMsg(drv::TByteLink& link, TMessage& message, uint32_t waitMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point end = Clock::now() + std::chrono::milliseconds(waitMs);
    auto left = [&]() -> uint32_t {
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(end - Clock::now()).count();
        return ms > 0 ? static_cast<uint32_t>(ms) : 0;
    };
    uint8_t frame[ELO_FRAME_SIZE] = {};
    size_t have = 0;
    // Until a lead-in is accepted, bytes are read singly and discarded, so reading can start
    // mid-stream; after that the rest is taken in whatever pieces arrive.
    while (have < ELO_FRAME_SIZE) {
        const int n = have == 0 ? link.Read(frame, 1, left()) : link.Read(frame + have, ELO_FRAME_SIZE - have, left());
        if (n <= 0) {
            if (n < 0 || left() == 0)
                return -2;
            continue;
        }
        if (have == 0 && frame[0] != ELO_LEAD_IN)
            continue;
        have += static_cast<size_t>(n);
    }
    // On a mismatch message is left untouched, though the frame's bytes are already consumed.
    if (etscChecksum(frame, 9) != frame[9])
        return -3;
    std::memcpy(&message, &frame[1], 8);
    return static_cast<int>(ELO_FRAME_SIZE);
}

} // namespace etdrv
