#pragma once
// The reads of one frame of a serial touch controller under one time
// allowance: every wait for the next byte draws on what is left of it.
#include <chrono>
#include <cstddef>
#include <cstdint>

#include "terminal/drv/TSerialPort.h"

namespace touchdrv {

class TFrameReads {
public:
    TFrameReads(drv::TByteLink& link, uint32_t allowanceMs);
    // Up to size bytes: the count, 0 when the allowance ran out first, -1
    // when the port failed.
    int Read(uint8_t* data, size_t size);
    // Exactly size bytes.
    bool ReadAll(uint8_t* data, size_t size);
    bool ReadByte(uint8_t& byte) { return Read(&byte, 1) == 1; }

private:
    uint32_t MsLeft() const;

    drv::TByteLink& mLink;
    std::chrono::steady_clock::time_point mEnd;
    bool mCanWait;
};

} // namespace touchdrv
