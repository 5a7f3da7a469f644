/*
 * Holds the part of a ticket printer driver that does not depend on the model. Connect finds the
 * port and starts the driver thread; from then on the owner's thread puts a job in the single
 * command slot with QueuePrint, and the driver thread's states report back through events, status
 * files and flags. The status lock guards the fields both threads use. Around a print,
 * StoreTriedTicket comes before the job goes out and ConfirmPrinted after it came out, so the
 * stored tried and done numbers tell a restart where it stands.
 */
#include "TTicketPrinter.h"

#include <cstring>

#include "MyUtilsWords.h"
#include "TApplication.h"

namespace drv {

namespace {

// Below the template printer's print start window (11 s) and the owner's wait
// for a printed ticket (30 s): the owner hears of the failed job in time.
constexpr uint32_t kStoreTriedLimitMs = 10000;

TFrameConfig PrinterFrame(const char* threadName)
{
    TFrameConfig config;
    config.ThreadName = threadName;
    config.DeviceName = "ticket";
    config.TurnSleepMs = 2;
    return config;
}

} // namespace

// The port must not be null; at most 99 characters of it are kept. The last printed number is read
// from the stored parameter before a driver thread exists, so no lock is needed here.
TTicketPrinter::TTicketPrinter(const char* threadName, const char* logName, const printerlink::TPrinterLinkValues& link,
                               const char* port, int baudrate, const TPrinterEvents& events, TpSAFunction printState)
    : TDriverFrame(PrinterFrame(threadName)),
      LogName(logName),
      SerialFileName(port, strnlen(port, 99)),
      Baudrate(baudrate),
      Events(events),
      PrintState(printState),
      Connection(link)
{
    LastPrinted = Param("TICKET_PRINT_DONE");
    if (LastPrinted.empty())
        LastPrinted = "NO_LAST_TICKET";
}

std::string TTicketPrinter::Param(const char* name)
{
    if (!tavik_sdl2::pApp)
        return std::string();
    tavik_sdl2::TAppParam* param = tavik_sdl2::pApp->GetParam(name, 15);
    return param ? param->AsString() : std::string();
}

void TTicketPrinter::StoreParam(const char* name, const std::string& value)
{
    if (tavik_sdl2::pApp)
        tavik_sdl2::pApp->SetParam(name, value, PARAM_MINE, "", "", true);
}

// The port is set up before Launch, while no driver thread can use the connection. The caller must
// drop its own pointer after this call, since the record may be gone when null comes back.
void* TTicketPrinter::Connect(TTicketPrinter* printer, TpSAFunction first)
{
    printer->WriteStatusFile("version", "Connecting..");
    TPortAccess access;
    access.open = [printer](const std::string& path) { return printer->Open(path); };
    access.present = [printer]() { return printer->Present(); };
    access.close = [printer]() { printer->Close(); };
    const bool found = printer->ConfigurePort(printer->SerialFileName, access);
    // Only a search can fail here: a fixed port still has a path for Reconnect to try again, while
    // "AUTO" without a printer leaves none.
    if (IsAutoPortName(printer->SerialFileName)) {
        if (!found) {
            delete printer;
            return nullptr;
        }
        // The path found replaces "AUTO", because Reconnect opens SerialFileName as it stands.
        printer->SerialFileName = printer->Connection.Path();
    }
    printer = Launch(printer, first);
    return printer ? printer->Handle() : nullptr;
}

int TTicketPrinter::QueuePrint(const ticket::TTicketTexts& texts, const std::function<void()>& keep)
{
    {
        std::lock_guard<std::mutex> lock(StatusMutex());
        // Checked and claimed under one lock, so of two callers only one gets the slot. A job
        // written but not yet reported blocks the slot too.
        if (!IsPrinterReady || Command || !JobOut.empty())
            return -2;
        TicketData = texts;
        // Runs with the status lock held, and that mutex is not recursive: the callback must not
        // call SetReady or the printer functions that lock it.
        keep();
        Command = PrintState;
    }
    // Written after the lock is released, so readers of the flags do not wait for the parameter
    // store.
    StoreParam("TICKET_PRINT_TRY", texts[ticket::TICKET_VALIDATION_NUMBER]);
    Wake();
    return 0;
}

void TTicketPrinter::SetReady(bool ready)
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    IsPrinterReady = ready;
}

namespace {
struct TErrorStateData : TStateData {};
} // namespace

void TTicketPrinter::EnterErrorState(bool communication)
{
    bool first = false;
    // The record carries no data; its creation marks the state's first turn, and later turns
    // return without posting again.
    StateRecord<TErrorStateData>(&first);
    if (!first)
        return;
    Post(communication ? Events.OnCommunicationError : Events.OnPrinterError);
    WriteStatusFile("status", "ERROR");
    if (communication)
        WriteStatusFile("version", "Connecting..");
}

bool TTicketPrinter::Reconnect(TpSAFunction reset)
{
    EnterErrorState(true);
    Close();
    Pause(500);
    // Present is asked only on a port that opened. If the printer stays silent the port is left
    // open, and the next turn closes it before trying again.
    if (!Open(SerialFileName) || !Present())
        return false;
    HandOver(reset);
    return true;
}

void TTicketPrinter::StatusGood(TPrinterWatchdogs* s)
{
    if (s->PrinterERROR)
        Post(Events.OnOperating);
    s->PrinterERROR = false;
    s->StatusOKWatchdog = Now();
}

// With a limit of 5000 and the last good answer at 20000, a call at 24000 returns false, one at
// 26000 posts the event and returns true, and one at 27000 returns false because the flag is set.
// StatusGood clears the flag and restarts the time.
bool TTicketPrinter::PrinterErrorDue(TPrinterWatchdogs* s, uint32_t limitMs)
{
    if (!Elapsed(s->StatusOKWatchdog, limitMs) || s->PrinterERROR)
        return false;
    Post(Events.OnPrinterError);
    s->PrinterERROR = true;
    return true;
}

bool TTicketPrinter::StoreParamNow(const char* name, const std::string& value)
{
    StoreParam(name, value);
    if (!tavik_sdl2::pApp)
        return true;
    tavik_sdl2::TAppParam* param = tavik_sdl2::pApp->GetParam(name, 15);
    try {
        // SetParam alone does not prove the value is on disk, so the parameter is saved with SYNC
        // here. A missing or null parameter, or an exception while saving, ends in the log line
        // and false.
        if (param != nullptr && !param->IsNull()) {
            param->Save(tavik_sdl2::TAppParam::DONT_LOG_CHANGE | tavik_sdl2::TAppParam::SYNC);
            return true;
        }
    } catch (...) {
    }
    Log(0x505, "%s:%s could not be stored.", LogName, name);
    return false;
}

bool TTicketPrinter::StoreTriedTicket(const std::string& number)
{
    // A job printed without its number on disk prints again after a
    // restart: two tickets for the same credits. The owner, which hears of
    // no printed ticket, tries the print again later.
    const uint32_t start = Now();
    // The store is tried before the limit and the quit request are looked at, so one attempt is
    // made even during shutdown. With 200 ms between attempts, the 10000 ms allow about 50 quick
    // failures.
    while (!StoreParamNow("TICKET_PRINT_TRY", number)) {
        if (Elapsed(start, kStoreTriedLimitMs) || QuitRequested()) {
            Log(0x505, "%s:Ticket %s not printed: its number could not be stored.", LogName,
                MyUtils::CreateLoggableTicketNumber(number).c_str());
            return false;
        }
        Pause(200);
    }
    return true;
}

void TTicketPrinter::ConfirmPrinted(const std::string& number)
{
    // Stored before anyone hears the ticket is out: a restart then knows it
    // was printed and does not print it again.
    StoreParamNow("TICKET_PRINT_DONE", number);
    {
        // Number and flag change under one lock, so an owner that sees the completed flag also
        // reads the number belonging to it. This happens even if the store failed, as the ticket
        // is out.
        std::lock_guard<std::mutex> lock(StatusMutex());
        LastPrinted = number;
        TicketCompletedFlag = true;
    }
    Log(0x503, "%s:Ticket %s successfully printed.", LogName, MyUtils::CreateLoggableTicketNumber(number).c_str());
}

// Leaves TicketCompletedFlag alone: the number is corrected, but the owner gets no new completion.
// Repeating it is harmless, since tried and done are then equal.
void TTicketPrinter::ConfirmTriedTicket()
{
    std::string tried = Param("TICKET_PRINT_TRY");
    {
        std::lock_guard<std::mutex> lock(StatusMutex());
        LastPrinted = tried;
    }
    StoreParam("TICKET_PRINT_DONE", tried);
    Log(0x503, "%s:Seems that ticket %s was printed OK.", LogName, MyUtils::CreateLoggableTicketNumber(tried).c_str());
}

namespace printer {

namespace {

// Reads and clears in one locked step. A completion set by the driver thread between a separate
// read and clear would be lost.
bool Read(void* handle, bool TTicketPrinter::*flag, bool clear = false)
{
    if (!handle)
        return false;
    TTicketPrinter* p = TTicketPrinter::Of(handle);
    std::lock_guard<std::mutex> lock(p->StatusMutex());
    bool value = p->*flag;
    if (clear)
        p->*flag = false;
    return value;
}

} // namespace

void Destroy(void* handle)
{
    if (handle)
        TDriverFrame::Destroy(TTicketPrinter::Of(handle));
}

bool IsPrinterReady(void* h) { return Read(h, &TTicketPrinter::IsPrinterReady); }
bool IsHeadUp(void* h) { return Read(h, &TTicketPrinter::HeadIsUp); }
bool IsChasisOpen(void* h) { return Read(h, &TTicketPrinter::ChasisIsOpen); }
bool IsTicketLow(void* h) { return Read(h, &TTicketPrinter::TicketLow); }
bool IsTicketPaperLoaded(void* h) { return Read(h, &TTicketPrinter::TicketPaperLoaded); }
bool IsBarcodePrintingCompleted(void* h) { return Read(h, &TTicketPrinter::BarCodeHasCompletedFlag, true); }
bool IsTicketPrintingCompleted(void* h) { return Read(h, &TTicketPrinter::TicketCompletedFlag, true); }
bool IsTicketReadyToBeTaken(void* h) { return Read(h, &TTicketPrinter::TicketIsReadyToBeTaken); }
bool IsPaperJam(void* h) { return Read(h, &TTicketPrinter::PaperJam); }

std::string GetLastSuccessfulyPrintedTicketCode(void* handle)
{
    if (!handle)
        return std::string();
    TTicketPrinter* p = TTicketPrinter::Of(handle);
    std::lock_guard<std::mutex> lock(p->StatusMutex());
    return p->LastPrinted;
}

int SetLastSuccessfulyPrintedTicketCode(void* handle, const std::string& code)
{
    if (!handle)
        return 1;
    TTicketPrinter* p = TTicketPrinter::Of(handle);
    std::lock_guard<std::mutex> lock(p->StatusMutex());
    p->LastPrinted = code;
    return 0;
}

// Looks at the command slot only; a job already written and waiting in JobOut does not give -2,
// unlike in QueuePrint.
int ResetDevice(void* handle)
{
    if (!handle)
        return -1;
    TTicketPrinter* p = TTicketPrinter::Of(handle);
    std::lock_guard<std::mutex> lock(p->StatusMutex());
    return p->Command ? -2 : 0;
}

int GetDeviceData(void* handle, char* version)
{
    if (!handle)
        return -1;
    TTicketPrinter* p = TTicketPrinter::Of(handle);
    std::lock_guard<std::mutex> lock(p->StatusMutex());
    // The version pointer may be null, which still returns 0; otherwise three bytes are copied, so
    // a smaller buffer would be overrun.
    if (version)
        std::memcpy(version, p->ControllerVersion, 3);
    return 0;
}

int PrintLastTicket(void* handle)
{
    if (!handle)
        return -1;
    TTicketPrinter* p = TTicketPrinter::Of(handle);
    {
        std::lock_guard<std::mutex> lock(p->StatusMutex());
        const ticket::TTicketTexts& t = p->TicketData;
        // TicketData keeps the texts of the last queued job after it printed. Three empty leading
        // texts count as no job, and this is tested before readiness, so -3 wins over -2.
        if (t[0].empty() && t[1].empty() && t[2].empty())
            return -3;
        if (!p->IsPrinterReady || p->Command || !p->JobOut.empty())
            return -2;
        p->Command = p->PrintState;
    }
    p->Wake();
    return 0;
}

} // namespace printer
} // namespace drv
