// libFuzzer target: the MicroTouch reply and report reader on any bytes.
#include <cstdlib>

#include "terminal/drv/HID/MicroTouch/mtserial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    drv::TBufferLink link(std::vector<uint8_t>(data, data + size));
    while (link.Remaining() > 0) {
        mtdrv::TMessage message;
        const int result = mtdrv::mtscReciveMsg(link, message, 0);
        if (result != -2 && (result < 2 || result > static_cast<int>(mtdrv::MT_FRAME_BUFFER)))
            std::abort();
        if (result > 0 && message.IsReport && result != static_cast<int>(mtdrv::MT_REPORT_SIZE))
            std::abort();
    }
    return 0;
}
