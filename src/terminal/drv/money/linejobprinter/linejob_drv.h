#pragma once
// Driver of the line job ticket printer: polls its bit-coded status,
// prints a ticket as a byte job from a fixed job template, and confirms a
// ticket printed only from the printer's own "ticket completed" bit.
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/drv/money/TTicketPrinter.h"

namespace linejobdrv {

typedef void* Thlinejobdrv;

// The ticket texts, in the order of PrintTicket's arguments (the captions
// are not printed by this printer).
using namespace drv::ticket;

Thlinejobdrv Init(const char* pSerialFileName, int Baudrate, int SDL_EventCode_OnOperating,
                  int SDL_EventCode_OnResettingDevice, int SDLEventCode_OnCommunicationError,
                  int SDLEventCode_OnPrinterError, int SDL_EventCode_OnPrintingTicket, int SDL_EventCode_OnTicketLow);

// 0 queued; -1 null handle or a barcode that is not 18 decimal digits; -2
// the printer is not ready or a job is pending.
int PrintTicket(Thlinejobdrv handle, const TTicketTexts& texts);
// Destroy, PrintLastTicket, the status getters, the last-ticket code, ResetDevice
// and GetDeviceData on a handle of this driver.
using namespace drv::printer;

// The job template (with its %% placeholders) of a ticket of this type text.
std::vector<uint8_t> JobTemplate(const std::string& typeText);
// The print job: each placeholder k replaced by text k (texts already fit to print).
std::vector<uint8_t> BuildJob(const std::vector<uint8_t>& layout, const TTicketTexts& texts);

} // namespace linejobdrv
