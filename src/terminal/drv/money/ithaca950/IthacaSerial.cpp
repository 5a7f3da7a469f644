#include "IthacaSerial.h"

namespace ithacaserial {

const gen2serial::TPrinterLinkValues ITHACA_LINK = {1000, false};

} // namespace ithacaserial
