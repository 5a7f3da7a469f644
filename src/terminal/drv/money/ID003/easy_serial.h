#pragma once
// ID-003 link layer: one frame out, one frame in.
//   FC | LNG (whole frame, 5 to 255) | CMD | DATA (LNG - 5) | CRC low, high
// The CRC is CRC-16/KERMIT over SYNC through the last data byte.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "terminal/drv/TSerialPort.h"

namespace easyserial {

constexpr uint8_t SYNC = 0xFC;
constexpr size_t MAX_DATA = 250;

struct TMessage {
    uint8_t Command = 0;
    std::vector<uint8_t> Data;  // at most MAX_DATA bytes
};

// The port settings of the validator: 9600 8E1.
drv::TSerialSettings PortSettings();

uint16_t calc_crc(const uint8_t* data, size_t count, uint16_t start);
// The frame of a message; empty when the data do not fit.
std::vector<uint8_t> BuildFrame(const TMessage& message);
// Sends the message's frame: its length, -1 when it cannot be framed, -2
// when the write fails.
int SendMessage(drv::TByteLink& link, const TMessage& message);
// Reads one frame: bytes before a SYNC are dropped; the first byte must come
// within firstByteWaitMs, the whole frame within 1000 ms. The frame length,
// -2 on a time-out, -3 on a wrong CRC or a length byte below 5.
int ReciveMsg(drv::TByteLink& link, TMessage& message, uint32_t firstByteWaitMs);

} // namespace easyserial
