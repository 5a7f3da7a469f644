#pragma once
// The BSCP validator's link: the EBDS frames of the EBDS validator's link
// with one stop bit and five attempts per exchange.
#include "terminal/drv/money/ebds/ebds_transport.h"

namespace bscp_transport {

extern const ebds_transport::TLinkValues BSCP_LINK;

inline std::unique_ptr<ebds_transport::TPortLink> Init(const std::string& path, uint8_t slaveId)
{
    return ebds_transport::Init(path, slaveId, BSCP_LINK);
}

} // namespace bscp_transport
