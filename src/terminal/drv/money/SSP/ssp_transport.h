#pragma once
// The SSP link: one command frame out, one answer frame in.
//   7F | SEQ/ID (bit 7 sequence, bits 0-6 slave) | LEN | DATA | CRC lo, hi
// The CRC covers SEQ/ID, LEN and DATA. The sequence bit starts at 1 and is
// inverted by every valid answer, so a command sent again after a failed
// exchange carries the same bit.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "terminal/drv/TSerialPort.h"

namespace ssp_transport {

constexpr uint8_t STX = 0x7F;

class TLink {
public:
    TLink(drv::TByteLink& link, uint8_t slaveId) : mLink(link), mSlaveId(slaveId) {}

    bool Seq() const { return mSeq; }
    // 0 sent; -1 no data; -3 write failed.
    int SendMessage(const uint8_t* data, size_t length);
    // 0 with the answer's data; -2 no STX, -3 no byte of this slave, -4
    // not complete in time, -5 CRC mismatch.
    int ReciveMsg(std::vector<uint8_t>& data, uint32_t firstByteWaitMs);
    // Up to two tries, input waiting before each dropped, an answer of the
    // other sequence bit read past: 0 answered, 1 both failed, -1 no data.
    int SendReceiveMessage(const uint8_t* data, size_t length, std::vector<uint8_t>& answer);

    static std::vector<uint8_t> BuildFrame(const uint8_t* data, size_t length, uint8_t slaveId, bool seq);

private:
    drv::TByteLink& mLink;
    uint8_t mSlaveId;
    bool mSeq = true;
    bool mAnswerSeq = true;  // the bit of the last answer read
};

struct TPortLink {
    drv::TSerialPort Port;
    TLink Link;
    explicit TPortLink(uint8_t slaveId) : Link(Port, slaveId) {}
};

// 9600 8N2.
drv::TSerialSettings PortSettings();
// Null for an empty path, a slave address above 0x7D or a port that does not open.
std::unique_ptr<TPortLink> Init(const std::string& path, uint8_t slaveId);

} // namespace ssp_transport
