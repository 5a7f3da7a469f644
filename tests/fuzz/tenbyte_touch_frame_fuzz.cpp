// libFuzzer target: the Elo touch frame reader on any bytes.
#include <cstdlib>

#include "terminal/drv/HID/Elo/SerialConnection.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    drv::TBufferLink link(std::vector<uint8_t>(data, data + size));
    while (link.Remaining() > 0) {
        etdrv::TMessage message;
        const int result = etdrv::etscReciveMsg(link, message, 0);
        if (result != 10 && result != -2 && result != -3)
            std::abort();
        if (result == 10 && etdrv::etscFrame(message)[0] != etdrv::ELO_LEAD_IN)
            std::abort();
    }
    return 0;
}
