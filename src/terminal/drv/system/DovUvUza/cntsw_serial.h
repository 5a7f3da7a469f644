#pragma once
// The link of the counters/switches/battery board: the board frame family,
// without sync byte and as hexadecimal text.
//   LEN (whole binary frame) | CMD | SEQ | DATA (n) | CHECKSUM low, high
// LEN is n + 5 (n + 3 without checksum); the checksum covers LEN through
// the last data byte. On the wire every byte is two lower-case hex digits,
// and a carriage return ends the frame. An answer's data start with the
// answer's sequence id.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "terminal/drv/TSerialPort.h"
#include "terminal/drv/money/RiRodod/coinsserial.h"

namespace cntswserial {

using TMessage = coinsserial::TMessage;

constexpr size_t MAX_DATA = 123;
constexpr size_t MAX_FRAME = 128;

class TLink {
public:
    // Checksum choice as coinsserial's (KERMIT, ARC or XMODEM; the boards'
    // own table is not offered here).
    TLink(drv::TByteLink& link, int crcType) : mLink(link), mCrcType(crcType & ~coinsserial::CRC_MY) {}

    // The binary frame; empty for more than MAX_DATA data bytes.
    std::vector<uint8_t> BuildFrame(const TMessage& message) const;
    // The text on the wire: the frame's hex digits and a carriage return.
    std::string BuildText(const TMessage& message) const;
    // The characters written; -1 for a refused message, -2 when the port
    // does not take them.
    int SendMessage(const TMessage& message);
    // Reads one answer: the binary frame length; -2 when no complete answer
    // arrives (also a length of 0 or over MAX_FRAME, or a character that is
    // no hex digit); -3 on a checksum mismatch (the message is then left
    // as it was). The answer's code goes to Command, its sequence id and
    // data to Data; seq_id stays the request's.
    int ReceiveMessage(TMessage& message, uint32_t firstCharWaitMs);
    // Up to `retries` attempts, waiting up to delayMs for each answer and
    // delayMs after a failed attempt: 0 answered, -1 not (the request is
    // then unchanged). `answeredAttempt` (when given) gets the attempt, from
    // 1, that was answered.
    int SendReciveMessage(TMessage& message, int retries, uint32_t delayMs, int* answeredAttempt = nullptr);

private:
    drv::TByteLink& mLink;
    int mCrcType;
    char mText[2 * MAX_FRAME + 2] = {};
};

struct TPortLink {
    drv::TSerialPort Port;
    TLink Link;
    explicit TPortLink(int crcType) : Link(Port, crcType) {}
};

// 115200 8N1; null for an empty path or a port that does not open.
std::unique_ptr<TPortLink> Init(const std::string& path, int crcType = coinsserial::CRC_KERMIT);

} // namespace cntswserial
