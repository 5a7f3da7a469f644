#pragma once
// Driver of the Ithaca 950 ticket printer: polls its bit-coded status,
// prints a ticket as a byte job from a fixed job template, and confirms a
// ticket printed only from the printer's own "ticket completed" bit.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace ithacha950drv {

typedef void* Thithachadrv;

// The 14 ticket texts, in the order of PrintTicket's arguments.
enum TTicketText {
    TICKET_VALIDATION_NUMBER,
    TICKET_MAIN_TITLE,
    TICKET_SUB_TITLE1,
    TICKET_SUB_TITLE2,
    TICKET_VALUE_MONEY,
    TICKET_VALUE_WORD,
    TICKET_TYPE_TEXT,
    TICKET_DATE,
    TICKET_HOUR,
    TICKET_ID,
    TICKET_VALIDATION2,
    TICKET_VOID_AFTER,
    TICKET_MACHINE_ID,
    TICKET_BARCODE,
    TICKET_TEXTS
};
using TTicketTexts = std::array<std::string, TICKET_TEXTS>;

Thithachadrv Init(const char* pSerialFileName, int Baudrate, int SDL_EventCode_OnOperating,
                  int SDL_EventCode_OnResettingDevice, int SDLEventCode_OnCommunicationError,
                  int SDLEventCode_OnPrinterError, int SDL_EventCode_OnPrintingTicket, int SDL_EventCode_OnTicketLow);
void Destroy(Thithachadrv handle);

// 0 queued; -1 null handle or a barcode that is not 18 decimal digits; -2
// the printer is not ready or a job is pending.
int PrintTicket(Thithachadrv handle, const TTicketTexts& texts);
// The last job again: 0, -1 null handle, -2 not ready or pending, -3 none yet.
int PrintLastTicket(Thithachadrv handle);

bool IsPrinterReady(Thithachadrv handle);
bool IsHeadUp(Thithachadrv handle);
bool IsChasisOpen(Thithachadrv handle);
bool IsTicketLow(Thithachadrv handle);
bool IsTicketPaperLoaded(Thithachadrv handle);
bool IsBarcodePrintingCompleted(Thithachadrv handle);  // clears the flag
bool IsTicketPrintingCompleted(Thithachadrv handle);   // clears the flag
bool IsTicketReadyToBeTaken(Thithachadrv handle);
bool IsPaperJam(Thithachadrv handle);
// A copy; "" for a null handle.
std::string GetLastSuccessfulyPrintedTicketCode(Thithachadrv handle);
int SetLastSuccessfulyPrintedTicketCode(Thithachadrv handle, const std::string& code);
int ResetDevice(Thithachadrv handle);
// The two version bytes and a terminator (room for 3).
int GetDeviceData(Thithachadrv handle, char* version);

// The job template (with its %% placeholders) of a ticket of this type text.
std::vector<uint8_t> JobTemplate(const std::string& typeText);
// The print job: each placeholder k replaced by text k (texts already fit to print).
std::vector<uint8_t> BuildJob(const std::vector<uint8_t>& layout, const TTicketTexts& texts);
// A text from outside made safe to print: no control bytes, at most 100 bytes.
std::string PrintableText(const std::string& text);

} // namespace ithacha950drv
