// libFuzzer target: the single-byte validator's link on any bytes. Every
// status is one byte with no framing, so the reader must hand each byte up as it came,
// one at a time, and say when none is left.
#include <cstddef>

#include "FuzzFrame.h"
#include "terminal/drv/money/singlebyte/singlebyte_link.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    size_t at = 0;
    fuzz::ReadAll(data, size, [&](drv::TBufferLink& link) {
        uint8_t byte = 0;
        fuzz::Require(singlebytelink::ReciveMsg(link, byte) == 1 && at < size && byte == data[at]);
        ++at;
    });
    drv::TBufferLink empty;
    uint8_t byte = 0x5A;
    fuzz::Require(at == size && singlebytelink::ReciveMsg(empty, byte) == 0 && byte == 0x5A);
    return 0;
}
