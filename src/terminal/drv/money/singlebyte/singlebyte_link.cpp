#include "singlebyte_link.h"

namespace singlebytelink {

drv::TSerialSettings PortSettings()
{
    return {B9600, 8, drv::TSerialSettings::PARITY_EVEN, 1};
}

int SendMessage(drv::TByteLink& link, uint8_t byte)
{
    return link.WriteAll(&byte, 1) ? 1 : -1;
}

int ReciveMsg(drv::TByteLink& link, uint8_t& byte, uint32_t waitMs)
{
    uint8_t got = 0;
    int n = link.Read(&got, 1, waitMs);
    if (n == 1)
        byte = got;
    return n < 0 ? -1 : n;
}

} // namespace singlebytelink
