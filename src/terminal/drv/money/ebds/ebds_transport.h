#pragma once
// The EBDS validator's link (and, with two other values, of the
// BSCP validator): one message frame out, one reply frame in.
//   STX 02 | LEN (data + 5) | CTRL | DATA | ETX 03 | CHK (XOR of LEN..DATA)
// CTRL: bit 0 the sequence bit, bits 1-3 the device type, bits 4-6 the
// message type. A message and its reply carry the same sequence bit; the
// bit changes once per completed exchange.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "terminal/drv/TSerialPort.h"

namespace ebds_transport {

constexpr uint8_t STX = 0x02;
constexpr uint8_t ETX = 0x03;
constexpr size_t MAX_DATA = 250;

struct TLinkValues {
    int StopBits;  // 2 for EBDS, 1 for BSCP
    int Attempts;  // 2 for EBDS, 5 for BSCP
};
extern const TLinkValues EBDS_LINK;

class TLink {
public:
    TLink(drv::TByteLink& link, uint8_t slaveId, int attempts) : mLink(link), mSlaveId(slaveId), mAttempts(attempts) {}

    void ResetSeq() { mSeq = false; }
    bool Seq() const { return mSeq; }
    // 0 sent; -1 no data or too much; -3 write failed. Toggles the bit.
    int SendMessage(const uint8_t* data, size_t length, uint8_t messageType);
    // Reads one reply: 0 with the data and its type; -2 no STX, -3 other
    // device type or sequence bit, -4 length byte below 5 or frame not
    // complete in time, -5 checksum, -6 no ETX.
    int ReciveMsg(std::vector<uint8_t>& data, uint8_t& messageType, uint32_t firstByteWaitMs);
    // The exchange: 0 answered at the first attempt, 1 at a later one, -1
    // when every attempt failed (the sequence bit changes all the same).
    int SendReceiveMessage(const uint8_t* data, size_t length, std::vector<uint8_t>& reply, uint8_t& messageType);

    static std::vector<uint8_t> BuildFrame(const uint8_t* data, size_t length, uint8_t messageType, uint8_t slaveId,
                                           bool seq);

private:
    drv::TByteLink& mLink;
    uint8_t mSlaveId;
    int mAttempts;
    bool mSeq = false;
};

// A port with its link: what the drivers hold as their link handle.
struct TPortLink {
    drv::TSerialPort Port;
    TLink Link;
    TPortLink(uint8_t slaveId, int attempts) : Link(Port, slaveId, attempts) {}
};

drv::TSerialSettings PortSettings(const TLinkValues& values);
// Opens the path as the device type slaveId (0 to 7): null when refused.
std::unique_ptr<TPortLink> Init(const std::string& path, uint8_t slaveId, const TLinkValues& values = EBDS_LINK);

} // namespace ebds_transport
