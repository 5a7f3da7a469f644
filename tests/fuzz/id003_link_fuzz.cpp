// libFuzzer target: the ID-003 frame reader on any bytes.
#include <cstdlib>

#include "terminal/drv/money/ID003/easy_serial.h"

// Reads until the link is drained; a positive result must equal the data size plus 5 and stay
// within 255, so 3 data bytes must return 8.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    drv::TBufferLink link(std::vector<uint8_t>(data, data + size));
    while (link.Remaining() > 0) {
        easyserial::TMessage message;
        int result = easyserial::ReciveMsg(link, message, 0);
        if (result > 0 && (message.Data.size() + 5 != static_cast<size_t>(result) || result > 255))
            std::abort();
    }
    return 0;
}
