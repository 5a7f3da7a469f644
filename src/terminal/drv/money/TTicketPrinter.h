#pragma once
// What every ticket printer driver keeps for its owner: the status flags the
// owner reads, the one command slot, the ticket queued, and the last-ticket
// bookkeeping that tells after a restart which ticket came out. The owner's
// calls that both printers answer alike live here once.
#include <functional>
#include <string>

#include "terminal/drv/TDriverFrame.h"
#include "terminal/drv/money/TicketTexts.h"
#include "terminal/drv/money/templateprinter/printer_link.h"

namespace drv {

// The owner's event codes, in the order of the printers' Init arguments.
struct TPrinterEvents {
    int OnOperating, OnResetting, OnCommunicationError, OnPrinterError, OnPrinting, OnTicketLow;
};

// The operation mode's record: last good answer, last answer without error.
struct TPrinterWatchdogs : TStateData {
    uint32_t CommunicationWatchdog = TDriverFrame::Now();
    uint32_t StatusOKWatchdog = CommunicationWatchdog;
    bool PrinterERROR = false;  // the printer-error event was posted
};

class TTicketPrinter : public TDriverFrame {
public:
    // The driver thread's name, the device name "ticket"; `logName` begins
    // the printer's log lines ("TEMPLATE", "LINEJOB"); `link` the values of
    // its printer link.
    TTicketPrinter(const char* threadName, const char* logName, const printerlink::TPrinterLinkValues& link,
                   const char* port, int baudrate, const TPrinterEvents& events, TpSAFunction printState);

    // A driver handle is this base.
    void* Handle() { return static_cast<TTicketPrinter*>(this); }
    static TTicketPrinter* Of(void* handle) { return static_cast<TTicketPrinter*>(handle); }

    // ---- owner's thread
    // Opens the configured port (one that does not open yet is retried by
    // the communication-error state), or with "AUTO" searches for the
    // printer and keeps the port found, then starts the driver thread in
    // `first`: the handle, or null (the record deleted) when a search found
    // nothing or no thread starts.
    static void* Connect(TTicketPrinter* printer, TpSAFunction first);
    // Takes the command slot for the print state when the printer is ready
    // and nothing is pending (no command, no job out); `keep` stores the job
    // under the status lock.
    // 0 queued (TICKET_PRINT_TRY written), -2 refused.
    int QueuePrint(const ticket::TTicketTexts& texts, const std::function<void()>& keep);

    // ---- driver thread
    // The printer answers on the open port (the search's presence check too).
    virtual bool Present() = 0;
    bool Open(const std::string& path) { return Connection.Open(path, Baudrate); }
    void Close() { Connection.Close(); }
    void SetReady(bool ready);
    // Entering the printer-error or the communication-error state (its
    // first turn): tells the owner and the status files.
    void EnterErrorState(bool communication);
    // A turn of the communication-error state: the port opened again and,
    // when the printer answers, handed over to `reset`; true then.
    bool Reconnect(TpSAFunction reset);
    // The printer answered without an error: a printer error is over.
    void StatusGood(TPrinterWatchdogs* s);
    // No answer without error for limitMs: the printer-error event, once;
    // true when it is posted now.
    bool PrinterErrorDue(TPrinterWatchdogs* s, uint32_t limitMs);
    // The ticket with this validation number came out.
    void ConfirmPrinted(const std::string& number);
    // The first status after a start shows the last job printed: the ticket
    // tried last came out.
    void ConfirmTriedTicket();
    static std::string Param(const char* name);
    // Every ticket is booked, the test validation number included: a number
    // that prints must never escape the last-ticket bookkeeping.
    static void StoreParam(const char* name, const std::string& value);
    // Stored and on disk when it returns true: what a restart must find
    // after a kill at the next statement. True without an application (no
    // database to store to).
    bool StoreParamNow(const char* name, const std::string& value);
    // Before a job goes to the printer: the ticket tried is on disk, so a
    // restart that finds the printer done knows which ticket came out. A busy
    // database is tried again for a while; false when the number is still
    // not stored, and the job must not go out.
    bool StoreTriedTicket(const std::string& number);

    const char* const LogName;
    std::string SerialFileName;
    const int Baudrate;
    const TPrinterEvents Events;
    const TpSAFunction PrintState;
    printerlink::TPrinterConnection Connection;

    // Under the status lock.
    TpSAFunction Command = nullptr;
    ticket::TTicketTexts TicketData;
    char ControllerVersion[3] = {};
    bool IsPrinterReady = false, HeadIsUp = false, ChasisIsOpen = false, TicketLow = false;
    bool TicketPaperLoaded = true, TicketIsReadyToBeTaken = false, PaperJam = false;
    bool BarCodeHasCompletedFlag = false, TicketCompletedFlag = false;
    std::string LastPrinted;
    // A printer that reports a job done some time after it was written: the
    // validation number of the job written and not yet reported, and when it
    // was written. No other job is taken meanwhile, so the report confirms
    // the job that printed, never one queued since.
    std::string JobOut;
    uint32_t JobOutAt = 0;
};

// The owner's calls on a printer handle (null gives false, "" or -1).
namespace printer {

// Ends the driver's thread and frees it; nothing for a null handle.
void Destroy(void* handle);
bool IsPrinterReady(void* handle);
bool IsHeadUp(void* handle);
bool IsChasisOpen(void* handle);
bool IsTicketLow(void* handle);
bool IsTicketPaperLoaded(void* handle);
bool IsBarcodePrintingCompleted(void* handle);  // clears the flag
bool IsTicketPrintingCompleted(void* handle);   // clears the flag
bool IsTicketReadyToBeTaken(void* handle);
bool IsPaperJam(void* handle);
// A copy; "" for a null handle.
std::string GetLastSuccessfulyPrintedTicketCode(void* handle);
int SetLastSuccessfulyPrintedTicketCode(void* handle, const std::string& code);
// 0 when no command is pending, -2 when one is; it queues nothing.
int ResetDevice(void* handle);
// The controller's two version bytes and a terminator (room for 3).
int GetDeviceData(void* handle, char* version);
// The last job again: 0, -1 null handle, -2 not ready or pending, -3 none yet.
int PrintLastTicket(void* handle);

} // namespace printer
} // namespace drv
