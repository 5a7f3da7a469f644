// libFuzzer target: the EBDS (note table and BSCP) frame reader on any bytes.
#include <cstdlib>

#include "terminal/drv/money/ebds/ebds_transport.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    drv::TBufferLink input(std::vector<uint8_t>(data, data + size));
    ebds_transport::TLink link(input, 0, 2);
    while (input.Remaining() > 0) {
        std::vector<uint8_t> reply;
        uint8_t type = 1;
        if (link.ReciveMsg(reply, type, 0) == 0 && (reply.size() > ebds_transport::MAX_DATA || type > 7))
            std::abort();
    }
    return 0;
}
