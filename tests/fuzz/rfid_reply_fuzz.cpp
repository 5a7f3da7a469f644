// libFuzzer target: the RFID reader's reply reader and identifier decoding
// on any bytes.
#include <cstdlib>

#include "terminal/drv/HID/AcornRFID/rfid_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    drv::TBufferLink link(std::vector<uint8_t>(data, data + size));
    while (link.Remaining() > 0) {
        uint8_t buff[RFID_drv::REPLY_SIZE];
        const int result = RFID_drv::ReadReply(link, buff, 0);
        if (result == 0) {
            if (buff[0] != RFID_drv::STX)
                std::abort();
            uint8_t id[7];
            RFID_drv::DecodeId(buff, id);
        } else if (result != -3) {
            std::abort();
        }
    }
    return 0;
}
