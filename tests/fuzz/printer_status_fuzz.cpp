// libFuzzer target: the ticket printers' answers as their link reads them
// (GEN2, or the Ithaca 950's link values: the first byte picks), each read
// by the GEN2 status reader.
#include <string>

#include "FuzzFrame.h"
#include "terminal/drv/money/gen2/gen2_drv.h"
#include "terminal/drv/money/ithaca950/IthacaSerial.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const gen2serial::TPrinterLinkValues& values = data[0] & 1 ? ithacaserial::ITHACA_LINK : gen2serial::GEN2_LINK;
    fuzz::ReadAll(data + 1, size - 1, [&](drv::TBufferLink& port) {
        gen2serial::TPrinterLink link(port, values);
        gen2serial::Tg2Message answer;
        const int length = link.g2ReciveMsg(answer);
        fuzz::Require(length >= 0 && static_cast<size_t>(length) <= gen2serial::RECEIVE_LIMIT &&
                      answer.DataLength == length && answer.pData[length] == 0);
        gen2drv::TStatusFlags flags;
        gen2drv::ReadStatus(std::string(reinterpret_cast<const char*>(answer.pData), answer.DataLength), flags);
    });
    return 0;
}
