#pragma once
// The frame layer of the binary touch controller: command and reply frames
// of a lead-in 0x0A, a length byte (the command byte and the data) and the
// command byte; touch reports of 5 or 6 bytes whose first byte has bit 7 set.
#include <cstdint>
#include <vector>

#include "terminal/drv/TSerialPort.h"

namespace binarytouchdrv {

constexpr uint8_t BT_LEAD_IN = 0x0A;
constexpr size_t BT_FRAME_BUFFER = 128;
// The largest length byte whose frame fits the buffer.
constexpr uint8_t BT_MAX_LENGTH = BT_FRAME_BUFFER - 2;

struct TBinaryMessage {
    uint8_t Command = 0;     // command or reply byte; a report's status
    uint8_t DataLength = 0;  // bytes in pData (a report: its length - 1)
    uint8_t pData[250] = {};
};

std::vector<uint8_t> btscFrame(const TBinaryMessage& message);
// The frame's length, or -2 when it could not be written.
int btscSendMessage(drv::TByteLink& link, const TBinaryMessage& message);
// One reply frame; bytes before the lead-in are dropped. Its first byte
// within firstByteWaitMs, the length byte and the rest within 100 ms each.
// The frame's length, or -2 (nothing, incomplete, length 0 or too long).
int btscReciveMsg(drv::TByteLink& link, TBinaryMessage& message, uint32_t firstByteWaitMs = 0);
// One report; bytes without bit 7 are dropped. The rest of the packet
// within 500 ms. The packet's length (5 or 6), or -2.
int btscReciveReportPacket(drv::TByteLink& link, TBinaryMessage& message, uint32_t firstByteWaitMs = 0);
// Up to `retries` tries of the command and a reply that starts within
// SendReciveDelay ms (a failed try waits that long again); 0 or -1.
int btscSendReceiveMessage(drv::TByteLink& link, TBinaryMessage& message, int retries, uint32_t SendReciveDelay);

} // namespace binarytouchdrv
