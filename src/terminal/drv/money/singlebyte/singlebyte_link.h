#pragma once
// The single-byte validator's link: every command and every status is one
// byte, with no framing and no checksum.
#include <cstdint>

#include "terminal/drv/TSerialPort.h"

namespace singlebytelink {

// 9600 8E1.
drv::TSerialSettings PortSettings();
// Writes one byte: 1, or -1 when it is not written.
int SendMessage(drv::TByteLink& link, uint8_t byte);
// Reads one byte, waiting up to waitMs: 1 read, 0 none, -1 read error.
int ReciveMsg(drv::TByteLink& link, uint8_t& byte, uint32_t waitMs = 0);

} // namespace singlebytelink
