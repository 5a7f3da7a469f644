#pragma once
// The replies of the RFID card reader: STX, the card status character and
// the card identifier as 14 characters, two per byte (low four bits first).
#include <cstddef>
#include <cstdint>

#include "terminal/drv/TSerialPort.h"

namespace RFID_drv {

constexpr size_t REPLY_SIZE = 17;
constexpr uint8_t STX = 0x02;

// Low four bits from the first character, high four from the second; 0
// when either is below '0'.
uint8_t AsciiToHex(uint8_t ASCIIValueLow, uint8_t ASCIIValueHi);
// One reply: STX, then 16 bytes; each phase has six waits of waitMs. 0 when
// the 17 bytes are in, -3 otherwise.
int ReadReply(drv::TByteLink& link, uint8_t (&buff)[REPLY_SIZE], uint32_t waitMs = 1000);
// The 7 identifier bytes of a reply.
void DecodeId(const uint8_t (&buff)[REPLY_SIZE], uint8_t (&id)[7]);

} // namespace RFID_drv
