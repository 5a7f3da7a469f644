// libFuzzer target: the ASCII-framed touch controller's reply and report
// reader on any bytes.
#include <cstdlib>

#include "terminal/drv/HID/AsciiTouch/atserial.h"

// Drains the input through one in-memory link, message after message, and aborts when a result
// breaks the limits the target sets for the reader.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    drv::TBufferLink link(std::vector<uint8_t>(data, data + size));
    while (link.Remaining() > 0) {
        asciitouchdrv::TMessage message;
        const int result = asciitouchdrv::atscReciveMsg(link, message, 0);
        // Only -2 passes as a failure; 0, 1 and -1 abort.
        if (result != -2 && (result < 2 || result > static_cast<int>(asciitouchdrv::AT_FRAME_BUFFER)))
            std::abort();
        if (result > 0 && message.IsReport && result != static_cast<int>(asciitouchdrv::AT_REPORT_SIZE))
            std::abort();
    }
    return 0;
}
