// libFuzzer target: the board frame reader on any bytes, with each checksum
// choice; the first byte picks the choice and the request's sequence id.
#include <cstdlib>

#include "terminal/drv/money/RiRodod/coinsserial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    static const int kTypes[] = {coinsserial::CRC_ARC, coinsserial::CRC_KERMIT, coinsserial::CRC_MY,
                                 coinsserial::CRC_XMODEM, coinsserial::CRC_NONE, coinsserial::CRC_NOT_CHECKED};
    const int type = kTypes[data[0] % 6];
    drv::TBufferLink input(std::vector<uint8_t>(data + 1, data + size));
    coinsserial::TLink link(input, coinsserial::BOARD_SYNC, type);
    while (input.Remaining() > 0) {
        coinsserial::TMessage message(0x11, static_cast<uint8_t>(data[0] >> 3));
        int length = link.ReceiveMessage(message, 0);
        if (length > 0 && (length > 255 || message.Data.size() + 4 > static_cast<size_t>(length)))
            std::abort();
    }
    return 0;
}
