// libFuzzer target: the counters board's hex-text frame reader on any bytes.
#include <cstdlib>

#include "terminal/drv/system/DovUvUza/cntsw_serial.h"

// Drains the input through one link that uses CRC_KERMIT, and aborts when a read goes over
// MAX_FRAME.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    drv::TBufferLink input(std::vector<uint8_t>(data, data + size));
    cntswserial::TLink link(input, coinsserial::CRC_KERMIT);
    while (input.Remaining() > 0) {
        cntswserial::TMessage message(0x10, 1);
        int length = link.ReceiveMessage(message, 0);
        // Negative results pass the length test, but the data size is checked even after a failed
        // read.
        if (length > static_cast<int>(cntswserial::MAX_FRAME) || message.Data.size() > cntswserial::MAX_FRAME)
            std::abort();
    }
    return 0;
}
