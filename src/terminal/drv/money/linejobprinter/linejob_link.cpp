#include "linejob_link.h"

namespace linejoblink {

const printerlink::TPrinterLinkValues LINEJOB_LINK = {1000, false};

} // namespace linejoblink
