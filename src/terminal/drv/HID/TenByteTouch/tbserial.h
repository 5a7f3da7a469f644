#pragma once
// The frame layer of the ten-byte touch controller: ten-byte frames of a
// lead-in 'U', eight message bytes and a checksum (0xAA plus the sum of the
// first nine bytes).
#include <array>
#include <cstdint>

#include "terminal/drv/TSerialPort.h"

namespace tenbytetouchdrv {

struct TMessage {
    uint8_t Byte0 = 0, Byte1 = 0, Byte2 = 0, Byte3 = 0, Byte4 = 0, Byte5 = 0, Byte6 = 0, Byte7 = 0;
};

static_assert(sizeof(TMessage) == 8, "eight message bytes");

constexpr uint8_t TB_LEAD_IN = 0x55;
constexpr size_t TB_FRAME_SIZE = 10;

uint8_t tbscChecksum(const uint8_t* bytes, size_t count);
std::array<uint8_t, TB_FRAME_SIZE> tbscFrame(const TMessage& message);
// 10, or -2 when the frame could not be written.
int tbscSendMessage(drv::TByteLink& link, const TMessage& message);
// One frame within waitMs (all waits of the frame share it): bytes before the
// lead-in are skipped. 10; -2 when the time ends first; -3 on a wrong checksum.
int tbscReciveMsg(drv::TByteLink& link, TMessage& message, uint32_t waitMs = 1000);

} // namespace tenbytetouchdrv
