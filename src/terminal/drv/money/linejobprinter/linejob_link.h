#pragma once
// The line job printer's link: the template printer's link with a read
// budget of 1 s and no XON/XOFF flow control (such bytes are passed up in
// the answer).
#include "terminal/drv/money/templateprinter/printer_link.h"

namespace linejoblink {

using TLineJobMessage = printerlink::TLinkMessage;
extern const printerlink::TPrinterLinkValues LINEJOB_LINK;

} // namespace linejoblink
