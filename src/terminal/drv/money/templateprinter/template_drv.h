#pragma once
// Driver of the template ticket printer: polls its text status, resets and
// configures it (uploading the template library when asked), prints a
// ticket as one template print command, and confirms a ticket printed only
// from the printer's barcode or top-of-form status.
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/drv/money/TTicketPrinter.h"

namespace templatedrv {

typedef void* Thtemplatedrv;

using namespace drv::ticket;

Thtemplatedrv Init(const char* pSerialFileName, int Baudrate, bool UpdatePrinterTemplates, int SDL_EventCode_OnOperating,
               int SDL_EventCode_OnResettingDevice, int SDLEventCode_OnCommunicationError,
               int SDLEventCode_OnPrinterError, int SDL_EventCode_OnPrintingTicket, int SDL_EventCode_OnTicketLow);

// 0 queued; -1 null handle, a barcode that is not 18 decimal digits or
// texts too long for one print command; -2 the printer is not ready or a
// job or other command is pending.
int PrintTicket(Thtemplatedrv handle, const TTicketTexts& texts);
// Destroy, PrintLastTicket, the status getters, the last-ticket code, ResetDevice
// and GetDeviceData on a handle of this driver.
using namespace drv::printer;

// ---- the protocol, for the driver and its tests

// What one status answer says.
struct TStatusFlags {
    bool Busy = false, SystemError = false, HeadUp = false, PaperLoaded = true;
    bool ReadyToBeTaken = false, UnsupportedCommand = false;
    bool OutOfJobMemory = false, BufferOverflow = false, ObjectNotDefined = false, RegionTruncated = false,
         LibraryLoadError = false;
    bool PaperJam = false, TicketLow = false;
    bool BarCode = false, BarCodeDataAccessed = false, TopOfForm = false, ChassisOpen = false, PowerReset = false;
};
// Reads the five flag characters behind the first "|" at index 7 or later
// (from the first character when there is none). False, flags untouched,
// when the answer has 10 bytes or fewer or ends before the fifth flag.
bool ReadStatus(const std::string& answer, TStatusFlags& flags);

// The port-settings command sent at a reset for this speed.
std::string PortSettingsCommand(int baudrate);
// The print command of a ticket (texts already fit to print); "" when it
// would not fit in one command.
std::string PrintCommand(const TTicketTexts& texts);
// A text from outside made fit for a print command field.
std::string FieldText(const std::string& text);
// The template library, in upload order.
const std::vector<std::string>& TemplateLibrary();

} // namespace templatedrv
