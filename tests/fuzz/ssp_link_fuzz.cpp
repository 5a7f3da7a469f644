// libFuzzer target: the SSP frame reader on any bytes.
#include <cstdlib>

#include "terminal/drv/money/SSP/ssp_transport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    drv::TBufferLink input(std::vector<uint8_t>(data, data + size));
    ssp_transport::TLink link(input, 0);
    while (input.Remaining() > 0) {
        std::vector<uint8_t> answer;
        if (link.ReciveMsg(answer, 0) == 0 && answer.size() > 255)
            std::abort();
    }
    return 0;
}
