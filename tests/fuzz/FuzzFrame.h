#pragma once
// What every fuzz target shares: the input as the bytes a peer sends, read
// answer after answer until none is left, and the check that ends the run
// (libFuzzer takes an abort as a finding).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "terminal/drv/TSerialPort.h"

namespace fuzz {

inline void Require(bool holds)
{
    if (!holds)
        std::abort();
}

// readOne reads one answer from the link; called while bytes are left.
template <class ReadOne>
void ReadAll(const uint8_t* data, size_t size, ReadOne readOne)
{
    drv::TBufferLink link(std::vector<uint8_t>(data, data + size));
    while (link.Remaining() > 0)
        readOne(link);
}

} // namespace fuzz
