/*
 * Supplies the one constant that sets this link's stop bits and attempts.
 */
#include "bscp_transport.h"

namespace bscp_transport {

const ebds_transport::TLinkValues BSCP_LINK = {1, 5};

} // namespace bscp_transport
