#pragma once
// The frame layer of the maker's boards (the coins and hoppers board and the
// RZ board): one message out as a frame, one answer frame back.
//   SYNC | LEN (whole frame) | SEQ | CMD | DATA (n) | CHECKSUM low, high
// LEN is n + 6 (n + 4 when the checksum is switched off). The checksum
// covers SYNC through the last data byte and starts from 0.
// Every call runs on the thread that owns the link; one exchange at a time.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "terminal/drv/TSerialPort.h"

namespace coinsserial {

constexpr uint8_t BOARD_SYNC = 0xFC;
// At most 249 data bytes, so that a frame never exceeds 255 bytes.
constexpr size_t MAX_DATA = 249;

// Checksum choice, a bit set. With several checksum bits the first of
// KERMIT, ARC, MY, XMODEM wins; with none the checksum field is 0.
enum TCrcType : int {
    CRC_NOT_CHECKED = 0x01,  // sent and stripped, an answer's is not compared
    CRC_NONE = 0x02,         // frames carry no checksum bytes
    CRC_ARC = 0x04,          // CRC-16/ARC: what both boards use
    CRC_XMODEM = 0x08,
    CRC_KERMIT = 0x20,
    CRC_MY = 0x40,           // the boards' own table
};

// ErrorFlag bits.
enum : uint8_t { ERROR_NO_ANSWER = 0x01, ERROR_CHECKSUM = 0x04 };

// One command or answer.
struct TMessage {
    uint8_t Command = 0;
    uint8_t seq_id = 0;
    std::vector<uint8_t> Data;       // DataLength() bytes in use
    uint16_t SendReceiveDelay = 200; // ms to wait for the answer's first byte

    TMessage() = default;
    TMessage(uint8_t command, uint8_t seq, std::vector<uint8_t> data = {}, uint16_t delay = 200)
        : Command(command), seq_id(seq), Data(std::move(data)), SendReceiveDelay(delay) {}
    uint8_t DataLength() const { return static_cast<uint8_t>(Data.size()); }
};

// The checksum of `type` over the bytes (start value 0).
uint16_t Checksum(int crcType, const uint8_t* data, size_t length);

class TLink {
public:
    TLink(drv::TByteLink& link, uint8_t sync, int crcType) : mLink(link), mSync(sync), mCrcType(crcType) {}

    // The frame of a message; empty when it carries more than MAX_DATA bytes.
    std::vector<uint8_t> BuildFrame(const TMessage& message) const;
    // Writes one frame: its length, -1 for a refused message, -2 when the
    // port does not take the bytes.
    int SendMessage(const TMessage& message);
    // Reads one answer frame into `message` (which holds the request: an
    // answer with sequence id 0 is the board's repeat of this request's
    // answer). The frame length; -2 when no complete frame arrives (also a
    // length byte too small for a header and checksum); -3 on a checksum
    // mismatch (the port's input is then discarded).
    int ReceiveMessage(TMessage& message, uint32_t firstByteWaitMs);
    // Up to `retries` attempts of send, then receive. Only an answer that
    // carries the request's sequence id is taken: a late answer to an
    // earlier request is passed over. 0 with the answer in `message`, -1
    // when every attempt failed (the request is then unchanged).
    int SendReceiveMessage(TMessage& message, int retries);
    // The attempt of the last exchange that brought its answer (1 first);
    // an earlier attempt may have reached the board with its answer lost.
    int LastAttempt() const { return mLastAttempt; }
    // Drops unread input.
    void FlushBuffer() { mLink.DiscardInput(); }
    // The error bits since the last call, then clears them.
    uint8_t GetErrorFlag();

private:
    void DropInputFor(uint32_t ms);
    int MinimumLength() const { return (mCrcType & CRC_NONE) ? 4 : 6; }

    drv::TByteLink& mLink;
    uint8_t mSync;
    int mCrcType;
    uint8_t mErrorFlag = 0;
    int mLastAttempt = 0;
    uint8_t mBuff[256] = {};
};

// A board port with its link: what a board driver holds as its link handle.
struct TPortLink {
    drv::TSerialPort Port;
    TLink Link;
    TPortLink(uint8_t sync, int crcType) : Link(Port, sync, crcType) {}
};

// 8N1 at the given termios speed.
drv::TSerialSettings PortSettings(speed_t speed);
// Opens the path: null for an empty path or a port that does not open.
std::unique_ptr<TPortLink> Init(const std::string& path, speed_t speed, uint8_t sync = BOARD_SYNC,
                                int crcType = CRC_ARC);

} // namespace coinsserial
