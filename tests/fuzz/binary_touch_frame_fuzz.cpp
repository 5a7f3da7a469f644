// libFuzzer target: the binary touch controller's reply and report readers
// on any bytes.
#include <cstdlib>

#include "terminal/drv/HID/BinaryTouch/btserial.h"

// Runs the same bytes through both readers, each on a fresh link: replies in the first pass,
// reports in the second. A result outside the range for that reader aborts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (int reports = 0; reports < 2; ++reports) {
        drv::TBufferLink link(std::vector<uint8_t>(data, data + size));
        while (link.Remaining() > 0) {
            binarytouchdrv::TBinaryMessage message;
            const int result = reports ? binarytouchdrv::btscReciveReportPacket(link, message)
                                       : binarytouchdrv::btscReciveMsg(link, message);
            if (result == -2)
                continue;
            // Since -2 has already moved on to the next read, any other negative result or 0
            // aborts here.
            if (reports ? (result != 5 && result != 6) : (result < 3 || result > 128))
                std::abort();
            if (message.DataLength + 2 > static_cast<int>(binarytouchdrv::BT_FRAME_BUFFER))
                std::abort();
        }
    }
    return 0;
}
