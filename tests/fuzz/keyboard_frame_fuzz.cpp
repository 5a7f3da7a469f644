// libFuzzer target: the button keyboard's frame reader on any bytes, with
// each checksum selection.
#include <cstdlib>

#include "terminal/drv/HID/KeyboardTKP1/keasyserial.h"

// The first byte picks the checksum selection and the rest is read as frames until the link is
// drained, each result checked against the data it left.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const int selections[] = {keasyserial::CRC_ARC, keasyserial::CRC_NONE, keasyserial::CRC_KERMIT,
                              keasyserial::CRC_XMODEM | keasyserial::CRC_NOT_CHECKED};
    // The remainder maps any byte to an entry: 6 gives index 2, CRC_KERMIT.
    const keasyserial::TLinkConfig config{0xFC, selections[data[0] % 4]};
    drv::TBufferLink link(std::vector<uint8_t>(data + 1, data + size));
    while (link.Remaining() > 0) {
        keasyserial::TMessage message;
        const int result = keasyserial::ReceiveMessage(link, config, message);
        if (result > 0 && message.Data.size() + config.Overhead() != static_cast<size_t>(result))
            std::abort();
        // Zero aborts too, so a read must end in a frame, -2 or -3.
        if (result <= 0 && result != -2 && result != -3)
            std::abort();
    }
    return 0;
}
