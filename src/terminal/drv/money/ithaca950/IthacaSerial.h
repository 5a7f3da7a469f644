#pragma once
// The Ithaca 950 printer's link: the GEN2 link with a read budget of 1 s
// and no XON/XOFF flow control (such bytes are passed up in the answer).
#include "terminal/drv/money/gen2/gen2Serial.h"

namespace ithacaserial {

using TithacaMessage = gen2serial::Tg2Message;
extern const gen2serial::TPrinterLinkValues ITHACA_LINK;

} // namespace ithacaserial
