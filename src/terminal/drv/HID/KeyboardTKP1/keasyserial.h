#pragma once
// The message layer of the serial button keyboards: frames of a SYNC byte,
// a total length, a command, up to 250 data bytes and a 16-bit checksum
// (low byte first) chosen by selection bits.
#include <cstdint>
#include <vector>

#include "terminal/drv/TSerialPort.h"

namespace keasyserial {

// Checksum selection bits.
constexpr int CRC_NOT_CHECKED = 0x01;
constexpr int CRC_NONE = 0x02;
constexpr int CRC_ARC = 0x04;
constexpr int CRC_XMODEM = 0x08;
constexpr int CRC_KERMIT = 0x20;

constexpr size_t MAX_FRAME = 255;

struct TMessage {
    uint8_t Command = 0;
    std::vector<uint8_t> Data;
};

struct TLinkConfig {
    uint8_t SYNC = 0xFC;
    int CRC_Type = CRC_ARC;
    size_t Overhead() const { return (CRC_Type & CRC_NONE) ? 3 : 5; }
};

// The frame of a message; empty when the data do not fit one frame.
std::vector<uint8_t> Frame(const TLinkConfig& config, const TMessage& message);
// LEN written; -1 when the message cannot be framed; -2 on a write failure.
int SendMessage(drv::TByteLink& link, const TLinkConfig& config, const TMessage& message);
// One frame: LEN; -2 when none comes (the first byte is awaited up to
// firstByteWaitMs, SYNC within 51 bytes, 52 reads at most) or its length is
// impossible; -3 on a checksum failure (the message is left as it was).
int ReceiveMessage(drv::TByteLink& link, const TLinkConfig& config, TMessage& message, uint32_t firstByteWaitMs = 0);
// Up to `retries` exchanges; the reply replaces the request. 0 or -1.
int SendReciveMessage(drv::TByteLink& link, const TLinkConfig& config, TMessage& message, int retries,
                      unsigned sendReciveDelay);

} // namespace keasyserial
