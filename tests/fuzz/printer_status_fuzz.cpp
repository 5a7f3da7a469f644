// libFuzzer target: the ticket printers' answers as their link reads them
// (the template printer's, or the line job printer's link values: the first
// byte picks), each read by the template printer's status reader.
#include <string>

#include "FuzzFrame.h"
#include "terminal/drv/money/linejobprinter/linejob_link.h"
#include "terminal/drv/money/templateprinter/template_drv.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    const printerlink::TPrinterLinkValues& values = data[0] & 1 ? linejoblink::LINEJOB_LINK : printerlink::TEMPLATE_LINK;
    fuzz::ReadAll(data + 1, size - 1, [&](drv::TBufferLink& port) {
        printerlink::TPrinterLink link(port, values);
        printerlink::TLinkMessage answer;
        const int length = link.ReceiveMessage(answer);
        fuzz::Require(length >= 0 && static_cast<size_t>(length) <= printerlink::RECEIVE_LIMIT &&
                      answer.DataLength == length && answer.pData[length] == 0);
        templatedrv::TStatusFlags flags;
        templatedrv::ReadStatus(std::string(reinterpret_cast<const char*>(answer.pData), answer.DataLength), flags);
    });
    return 0;
}
