// libFuzzer target: the ten-byte touch frame reader on any bytes.
#include <cstdlib>

#include "terminal/drv/HID/TenByteTouch/tbserial.h"

// Calls the reader until the buffer is empty, so each call must take at least one byte. It aborts
// on any result but 10, -2 or -3, and on a 10 whose frame lacks the lead-in byte.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    drv::TBufferLink link(std::vector<uint8_t>(data, data + size));
    while (link.Remaining() > 0) {
        tenbytetouchdrv::TMessage message;
        const int result = tenbytetouchdrv::tbscReciveMsg(link, message, 0);
        if (result != 10 && result != -2 && result != -3)
            std::abort();
        if (result == 10 && tenbytetouchdrv::tbscFrame(message)[0] != tenbytetouchdrv::TB_LEAD_IN)
            std::abort();
    }
    return 0;
}
