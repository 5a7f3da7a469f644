#pragma once
// The BSCP validator's link: the EBDS frames of the MEI link with one stop
// bit and five attempts per exchange.
#include "terminal/drv/money/mei/mei_transport.h"

namespace bscp_transport {

extern const mei_transport::TLinkValues BSCP_LINK;

inline std::unique_ptr<mei_transport::TPortLink> Init(const std::string& path, uint8_t slaveId)
{
    return mei_transport::Init(path, slaveId, BSCP_LINK);
}

} // namespace bscp_transport
