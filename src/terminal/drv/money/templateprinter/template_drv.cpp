/*
 * Runs a ticket printer as a set of state functions: each call does one short turn, and HandOver
 * names the state for the next. Operation mode polls the status and passes control to whatever
 * state Command holds, either a reset or a print job. A reset ends in operation mode, a print ends
 * there or in the printer error state, and an error is left through a reset. PrintTicket builds
 * the whole print command on the caller's side and queues it, and the print state later writes it
 * to the port. Command, the decoded flags and the queued layout are shared between both sides
 * under StatusMutex.
 */
#include "template_drv.h"

#include <cstdio>
#include <cstring>
#include <new>

#include "MyUtilsWords.h"
#include "TApplication.h"
#include "printer_link.h"
#include "terminal/drv/TDriverFrame.h"

namespace templatedrv {

namespace {

// In operation mode these two run side by side. A silent turn counts against both, so
// PrinterErrorDue is already called with the 5 s limit while the 10 s one is still running.
constexpr uint32_t kStatusOKLimitMs = 5000;
constexpr uint32_t kCommunicationLimitMs = 10000;
constexpr uint32_t kResetWaitMs = 2500;
// Both print limits count from the entry into the print state, not from the write. A ticket
// written after 10 s has 15 s left to be confirmed.
constexpr uint32_t kPrintStartLimitMs = 11000;
constexpr uint32_t kPrintLimitMs = 25000;
// Covers the whole command, its head and closing caret included: 999 bytes pass, 1000 do not.
constexpr size_t kCommandLimit = 999;
const char kClearStatus[] = "^C|^";

// Flag bits as the protocol defines them.
enum : uint8_t {
    // The prefix tells which of the five flag characters a bit belongs to, and the same value
    // differs between them: 0x10 is a system error in the first but top of form in the fifth. A
    // bit must be tested against its own character only.
    F1_BUSY = 0x20,
    F1_SYSTEM_ERROR = 0x10,
    F1_HEAD_UP = 0x08,
    F1_PAPER_OUT = 0x04,
    F2_OBJECT_NOT_DEFINED = 0x10,
    F2_REGION_TRUNCATED = 0x08,
    F2_LIBRARY_LOAD_ERROR = 0x04,
    F2_BUFFER_OVERFLOW = 0x02,
    F2_OUT_OF_JOB_MEMORY = 0x01,
    F3_UNSUPPORTED_COMMAND = 0x10,
    F3_READY_TO_TAKE = 0x08,
    F4_PAPER_JAM = 0x02,
    F4_TICKET_LOW = 0x01,
    F5_BARCODE = 0x20,
    F5_TOP_OF_FORM = 0x10,
    F5_CHASSIS_OPEN = 0x04,
    F5_BARCODE_DATA_ACCESSED = 0x02,
    F5_POWER_RESET = 0x01,
};

struct TMyData : drv::TTicketPrinter {
    TMyData(const char* port, int baudrate, bool updateTemplates, const drv::TPrinterEvents& events,
            drv::TpSAFunction printState)
        : drv::TTicketPrinter("templatedrv", "TEMPLATE", printerlink::TEMPLATE_LINK, port, baudrate, events, printState),
          UpdatePrinterTemplates(updateTemplates)
    {
    }

    // Asks less than UpdatePrinterStatus, which needs 11 bytes or more: here four bytes of any
    // content are enough to show that something answers the status request.
    bool Present() override { return Connection.Exchange("\x05", 1000) && Connection.Message().DataLength >= 4; }
    bool Write(const std::string& text) { return Connection.Write(text); }

    // The status request: 0 decoded, -1 no usable answer, 1 an answer too
    // short to hold the flags (nothing changed).
    int UpdatePrinterStatus()
    {
        // The exchange runs before the lock is taken, so nobody who reads the status has to wait
        // for the serial line. Without a usable answer only IsPrinterReady drops; the other fields
        // keep what the last good answer said.
        if (!Connection.Exchange("\x05", 150) || Connection.Message().DataLength <= 10) {
            std::lock_guard<std::mutex> lock(StatusMutex());
            IsPrinterReady = false;
            return -1;
        }
        std::lock_guard<std::mutex> lock(StatusMutex());
        // The raw answer is kept even when ReadStatus refuses it. In that case Flags and
        // IsPrinterReady stay as they were.
        PrinterStatus = Connection.Answer();
        TStatusFlags flags;
        if (!ReadStatus(PrinterStatus, flags))
            return 1;
        Flags = flags;
        // Ready means that a job may be queued, not that it can print at once: paper, head and
        // chassis are left to FitToPrint. A pending Command or a missing first reset also keeps
        // the printer not ready.
        IsPrinterReady = !flags.Busy && !flags.SystemError && !Command && FirstResetDone;
        HeadIsUp = flags.HeadUp;
        ChasisIsOpen = flags.ChassisOpen;
        TicketPaperLoaded = flags.PaperLoaded;
        TicketIsReadyToBeTaken = flags.ReadyToBeTaken;
        PaperJam = flags.PaperJam;
        // Posted on the change from off to on only, so a roll that stays low gives one event and
        // not one with each poll.
        if (flags.TicketLow && !TicketLow)
            Post(Events.OnTicketLow);
        TicketLow = flags.TicketLow;
        // Once per printed barcode, not on every answer that still shows it.
        if (flags.BarCode && !BarCodeSeen)
            BarCodeHasCompletedFlag = true;
        // Must follow the comparison above; set any earlier, it would hide the change and no
        // barcode would ever be counted.
        BarCodeSeen = flags.BarCode;
        return 0;
    }
    // Nothing stops a job: the printer is free, closed, loaded and clear.
    bool FitToPrint()
    {
        std::lock_guard<std::mutex> lock(StatusMutex());
        return !Flags.Busy && !Flags.SystemError && !Flags.HeadUp && !Flags.ReadyToBeTaken && !Flags.PaperJam &&
               !Flags.ChassisOpen && Flags.PaperLoaded;
    }
    TStatusFlags CopyFlags()
    {
        // The copy lets the caller judge one consistent set of flags and then log or write to the
        // port without holding the lock.
        std::lock_guard<std::mutex> lock(StatusMutex());
        return Flags;
    }
    void SetCommand(drv::TpSAFunction command)
    {
        // The status mutex is not recursive. This method, CopyFlags, FitToPrint and
        // UpdatePrinterStatus all take it, so none of them may be called by code that already
        // holds it.
        std::lock_guard<std::mutex> lock(StatusMutex());
        Command = command;
    }

    const bool UpdatePrinterTemplates;
    // Driver thread only.
    bool PowerWasResetPrint = false;
    bool BarCodeSeen = false;

    // Under the status lock.
    bool FirstResetDone = false;  // no ticket before the first reset
    // The complete print command of the queued ticket, set through QueuePrint and written
    // unchanged by the print state.
    std::string TicketLayout;
    std::string PrinterStatus;
    TStatusFlags Flags;
};

TMyData* Record(void* record)
{
    // The downcast holds because Init creates a TMyData behind each handle it returns.
    return static_cast<TMyData*>(drv::TTicketPrinter::Of(record));
}

struct TPrintData : drv::TStateStart {
    int Status = 0;  // 1 once the job is written
};

int stateOperationMode(void* record);
int stateResetDevice(void* record);
int statePrintTicket(void* record);
int statePrinterError(void* record);
int stateCommunicationError(void* record);

void LogPrinterFaults(TMyData* d, const TStatusFlags& f)
{
    // A power reset is logged once, when its flag appears. The faults in the table below have no
    // such memory and are logged at each poll that shows them.
    if (f.PowerReset && !d->PowerWasResetPrint)
        d->Log(0x500, "TEMPLATE: Printer was reset or power supply reset...");
    d->PowerWasResetPrint = f.PowerReset;
    const struct {
        bool set;
        const char* text;
    } faults[] = {
        {f.UnsupportedCommand, "TEMPLATE: Unsupported command"},
        {f.OutOfJobMemory, "TEMPLATE: Out of job memory - will try to print ticket anyway"},
        {f.BufferOverflow, "TEMPLATE: Printer internal buffer overflow - handshake problem?"},
        {f.ObjectNotDefined, "TEMPLATE: Object not defined in printer library"},
        {f.RegionTruncated, "TEMPLATE: Print region had to be truncated"},
        {f.LibraryLoadError, "TEMPLATE: Ticket library or object load error"},
    };
    for (const auto& fault : faults)
        if (fault.set)
            d->Log(0x504, "%s", fault.text);
}

int stateOperationMode(void* record)
{
    TMyData* d = Record(record);
    bool first = false;
    drv::TPrinterWatchdogs* s = d->StateRecord<drv::TPrinterWatchdogs>(&first);
    if (first) {
        // Ends the command that led here. Until this runs, UpdatePrinterStatus finds Command set
        // and reports not ready.
        d->SetCommand(nullptr);
        // There is no previous state on the very first entry, so OnOperating is held back until
        // the printer has been through another state, normally the first reset.
        if (d->PreviousState())
            d->Post(d->Events.OnOperating);
        d->WriteStatusFile("status", "OK");
        d->WriteStatusFile("version", "generic");
    }
    {
        // Looked at before the poll, so a command set at the end of one turn is started by the
        // next without another exchange.
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        if (d->Command) {
            // Command keeps its value until the operation mode is back, so
            // the printer reads not ready meanwhile.
            d->HandOver(d->Command);
            return 0;
        }
    }
    // The watchdogs are judged only on a turn that lacks what they wait for:
    // a thread held up just after a good answer must not call the printer lost.
    bool good = false;
    if (d->UpdatePrinterStatus() == 0) {
        s->CommunicationWatchdog = d->Now();
        TStatusFlags flags = d->CopyFlags();
        // The first good answer after the start is used to settle the ticket left over from the
        // last run. This has to come before the reset and before any clear command, since both
        // could wipe the flags it depends on.
        if (!d->PreviousState()) {
            // The last ticket tried before the program stopped came out.
            if (flags.BarCode || flags.TopOfForm)
                d->ConfirmTriedTicket();
            else
                d->Log(0x501, "TEMPLATE: No unconfirmed tickets pending...");
            d->SetCommand(stateResetDevice);
            d->SkipWait();
            return 0;
        }
        // Goes out only after the flags were copied, so what this answer reported is still there
        // to be logged and judged.
        d->Write(kClearStatus);
        LogPrinterFaults(d, flags);
        // An answer with a system error renews the communication watchdog but not the status one:
        // the printer is there, but not in order.
        good = !flags.SystemError;
        if (good)
            d->StatusGood(s);
    } else if (d->Elapsed(s->CommunicationWatchdog, kCommunicationLimitMs)) {
        d->SetCommand(stateCommunicationError);
        d->SkipWait();
        return 0;
    }
    if (!good)
        d->PrinterErrorDue(s, kStatusOKLimitMs);
    d->Pause(100);
    return 0;
}

// Several turns, so that the wait runs on the station clock and Destroy
// never waits for a whole reset.
int stateResetDevice(void* record)
{
    TMyData* d = Record(record);
    bool first = false;
    drv::TStateStart* s = d->StateRecord<drv::TStateStart>(&first);
    if (first) {
        d->Post(d->Events.OnResetting);
        d->WriteStatusFile("status", "RESETTING");
        d->Write("^r|^");
    }
    // Waits out the 2.5 s in steps of 10 ms, each a turn of its own; the upload and the port
    // settings follow only after that.
    if (!d->Elapsed(s->StateStart, kResetWaitMs)) {
        d->Pause(10);
        return 0;
    }
    if (d->UpdatePrinterTemplates) {
        for (const std::string& command : TemplateLibrary()) {
            d->Write(command);
            d->Pause(100);
            // The pauses of a full upload add up to some six seconds, so a request to quit is
            // looked for after each command. Leaving here skips FirstResetDone, and the printer
            // does not become ready.
            if (d->QuitRequested())
                return 0;
        }
    }
    // The answer tells nothing the status does not.
    d->Connection.Exchange(PortSettingsCommand(d->Baudrate), 100);
    {
        // Set before the handover, so that the first poll back in operation mode can already
        // report the printer ready.
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        d->FirstResetDone = true;
    }
    d->HandOver(stateOperationMode);
    return 0;
}

int statePrintTicket(void* record)
{
    TMyData* d = Record(record);
    bool first = false;
    TPrintData* s = d->StateRecord<TPrintData>(&first);
    if (first)
        d->WriteStatusFile("status", "PRINTING");
    // The driver thread alone changes the texts while Command holds this state.
    const std::string& number = d->TicketData[TICKET_VALIDATION_NUMBER];
    // A job is started only within the first 11 s. If the printer is still unfit by then, nothing
    // more is written and the state runs on to the 25 s limit, which ends in the printer error
    // state.
    if (s->Status == 0 && !d->Elapsed(s->StateStart, kPrintStartLimitMs)) {
        d->UpdatePrinterStatus();
        if (!d->FitToPrint()) {
            d->UpdatePrinterStatus();
            d->Pause(1000);
            return 0;
        }
        // Sent ahead of the layout, so the flags that later confirm this ticket are read after a
        // clear and are not those of the ticket before.
        d->Write(kClearStatus);
        // The number is stored before the first byte of the ticket goes out. If the program stops
        // during the print, the next start can then match a barcode or top-of-form flag to this
        // ticket. When it cannot be stored, the ticket is not printed.
        if (!d->StoreTriedTicket(number)) {
            d->HandOver(stateOperationMode);
            return 0;
        }
        // A failed write leaves Status at 0, so the next turn begins again with the fitness check
        // as long as the start limit allows.
        if (d->Write(d->TicketLayout)) {
            s->Status = 1;
            d->Post(d->Events.OnPrinting);
            return 0;
        }
    } else if (s->Status == 1) {
        if (d->UpdatePrinterStatus() == 0) {
            TStatusFlags flags = d->CopyFlags();
            // Chassis open is never top of form: an open printer confirms nothing.
            if (flags.BarCode || flags.TopOfForm) {
                // The number refers into TicketData, so it must be used before the handover: once
                // operation mode clears Command, a new job may replace the texts.
                d->ConfirmPrinted(number);
                d->Write(kClearStatus);
                d->HandOver(stateOperationMode);
                return 0;
            }
        }
    }
    if (d->Elapsed(s->StateStart, kPrintLimitMs)) {
        d->Log(0x503, "TEMPLATE:Ticket %s print ERROR.", MyUtils::CreateLoggableTicketNumber(number).c_str());
        d->HandOver(statePrinterError);
    }
    return 0;
}

int statePrinterError(void* record)
{
    TMyData* d = Record(record);
    d->EnterErrorState(false);
    // A failed poll leaves the older flags in place, so its result is tested before FitToPrint
    // judges them. Recovery goes through a reset, which sets the printer up again before operation
    // mode.
    if (d->UpdatePrinterStatus() == 0 && d->FitToPrint())
        d->HandOver(stateResetDevice);
    else
        d->Pause(100);
    return 0;
}

int stateCommunicationError(void* record)
{
    Record(record)->Reconnect(stateResetDevice);
    return 0;
}

// Regions "^R|", templates "^T|" and the layout name, as uploaded.
const std::vector<std::string> kTemplateLibrary = {
    "^R|$|DR|^",
    "^R|1|R|104|1027|65|1020|0|3|1|8|2|2|0|0||^",
    "^R|2|R|122|1027|31|502|0|3|1|8|1|1|0|0||^",
    "^R|3|R|122|520|31|520|0|3|0|8|1|1|0|0||^",
    "^R|4|R|208|1027|89|1020|0|3|1|3|2|2|0|1|CASHOUT TICKET|^",
    "^R|5|R|208|1027|89|1020|0|3|1|3|2|2|0|1|JACKPOT TICKET|^",
    "^R|6|R|208|1027|89|1020|0|3|1|3|2|2|0|1|DEMO TICKET|^",
    "^R|7|R|208|1027|89|1020|0|3|1|3|2|2|0|1|VOID TICKET VOID|^",
    "^R|8|R|208|1027|89|1020|0|3|1|3|2|2|0|1|JACKPOT RECEIPT|^",
    "^R|h|R|208|1027|89|1020|0|3|1|3|2|2|0|1|CASHOUT RECEIPT|^",
    "^R|9|R|208|1027|89|1020|0|3|1|3|2|2|0|1|VOID DEMO VOID|^",
    "^R|A|R|358|822|31|210|0|3|0|8|1|1|0|1|VALIDATION|^",
    "^R|B|R|358|607|31|607|0|3|0|8|1|1|0|0||^",
    "^R|C|R|383|841|31|220|0|3|1|8|1|1|0|0||^",
    "^R|D|R|383|616|31|180|0|3|1|8|1|1|0|0||^",
    "^R|E|R|383|435|31|434|0|3|0|8|1|1|0|0||^",
    "^R|F|R|398|1027|24|1020|0|3|1|7|1|1|0|0||^",
    "^R|G|R|419|1027|24|1020|0|3|1|7|1|1|0|0||^",
    "^R|I|R|491|1027|69|1020|0|3|1|5|2|2|0|0||^",
    "^R|J|R|500|987|24|327|0|3|2|7|1|1|0|1|Ticket Void after|^",
    "^R|K|R|500|650|24|193|0|3|0|7|1|1|0|0||^",
    "^R|L|R|500|452|24|366|0|3|0|7|1|1|0|0||^",
    "^R|N|R|268|1027|69|1020|0|3|1|5|2|2|0|0||^",
    "^R|O|R|279|1027|24|1020|0|3|1|7|1|1|0|0||^",
    "^R|P|R|303|1027|24|1020|0|3|1|7|1|1|0|0||^",
    "^R|Q|R|331|841|31|220|0|3|1|8|1|1|0|0||^",
    "^R|R|R|331|615|31|180|0|3|1|8|1|1|0|0||^",
    "^R|S|R|331|430|31|425|0|3|0|8|1|1|0|0||^",
    "^R|T|R|361|822|31|210|0|3|0|5|1|1|0|1|VALIDATION|^",
    "^R|U|R|361|607|31|607|0|3|0|5|1|1|0|0||^",
    "^R|Z|R|202|263|108|624|0|3|1|l|4|8|108|0||^",
    "^R|X|R|362|263|108|624|0|3|1|l|4|8|108|0||^",
    "^R|a|R|18|10|490|35|0|0|1|5|1|1|0|1|VOID VOID VOID VOID|^",
    "^R|b|R|18|55|490|35|0|0|1|5|1|1|0|1|VOID VOID VOID VOID|^",
    "^R|c|R|18|105|490|35|0|0|1|5|1|1|0|1|VOID VOID VOID VOID|^",
    "^R|d|R|18|160|490|35|0|0|1|5|1|1|0|1|VOID VOID VOID VOID|^",
    "^R|e|R|18|210|490|35|0|0|1|5|1|1|0|1|VOID VOID VOID VOID|^",
    "^R|f|R|18|275|490|35|0|0|1|5|1|1|0|1|VOID VOID VOID VOID|^",
    "^R|g|R|427|1155|265|744|0|3|1|3|6|6|0|1|VOID|^",
    "^R|i|R|125|8|370|31|0|0|0|8|1|1|0|0||^",
    "^R|j|R|208|1027|89|1020|0|3|1|3|2|2|0|0||^",
    "^R|k|R|358|822|31|210|0|3|0|8|1|1|0|0||^",
    "^R|l|R|500|987|24|327|0|3|2|7|1|1|0|0||^",
    "^R|m|R|361|822|31|210|0|3|0|5|1|1|0|0||^",
    "^R|n|R|18|10|490|35|0|0|1|5|1|1|0|0||^",
    "^R|o|R|18|55|490|35|0|0|1|5|1|1|0|0||^",
    "^R|p|R|427|1155|265|744|0|3|1|3|6|6|0|0||^",
    "^R|q|R|500|987|24|405|0|3|2|7|1|1|0|0||^",
    "^T|0|R|500|1240|i|1|2|3|4|A|B|C|D|E|F|G|I|J|K|L|Z|^",
    "^T|1|R|500|1240|i|1|2|3|5|A|B|C|D|E|F|G|I|J|K|L|Z|^",
    "^T|2|R|500|1240|i|1|2|3|6|A|B|C|D|E|F|G|I|J|K|L|Z|^",
    "^T|3|R|500|1240|1|2|3|7|N|O|P|Q|R|S|T|U|J|K|L|X|^",
    "^T|4|R|500|1240|i|1|2|3|8|N|O|P|Q|R|S|T|U|J|K|L|X|^",
    "^T|5|R|500|1240|i|1|2|3|9|N|O|P|Q|R|S|T|U|J|K|L|X|^",
    "^T|6|R|500|1240|a|b|c|d|e|f|g|^",
    "^T|7|R|500|1240|i|1|2|3|h|A|B|C|D|E|F|G|I|J|K|L|Z|^",
    "^T|8|R|500|1240|i|1|2|3|h|N|O|P|Q|R|S|T|U|J|K|L|X|^",
    "^T|9|R|500|1240|i|1|2|3|j|k|B|C|D|E|F|G|I|q|L|Z|^",
    "^T|A|R|500|1240|i|1|2|3|j|N|O|P|Q|R|S|m|U|q|L|X|^",
    "^T|B|R|500|1240|n|o|p|^",
    "^z|V|P|ROULETTE-LAYOUT_3.4|^",
    "^z|$|^",
};

} // namespace

bool ReadStatus(const std::string& answer, TStatusFlags& flags)
{
    if (answer.size() <= 10)
        return false;
    // With a bar at index 8 the flags sit at 9, 11, 13, 15 and 17, so the answer needs 18 bytes.
    // Without a bar they are read from 0, 2, 4, 6 and 8.
    size_t bar = answer.find('|', 7);
    size_t start = bar == std::string::npos ? 0 : bar + 1;
    if (start + 8 >= answer.size())
        return false;
    // The flags are two positions apart; the character between two of them is skipped without a
    // check.
    const uint8_t f1 = answer[start], f2 = answer[start + 2], f3 = answer[start + 4], f4 = answer[start + 6],
                  f5 = answer[start + 8];
    TStatusFlags f;
    f.Busy = f1 & F1_BUSY;
    f.SystemError = f1 & F1_SYSTEM_ERROR;
    f.HeadUp = f1 & F1_HEAD_UP;
    // The only inverted flag: the bit reports missing paper. A first character of 0x44 clears
    // PaperLoaded, while 0x40 leaves it true and sets none of the others.
    f.PaperLoaded = !(f1 & F1_PAPER_OUT);
    f.OutOfJobMemory = f2 & F2_OUT_OF_JOB_MEMORY;
    f.BufferOverflow = f2 & F2_BUFFER_OVERFLOW;
    f.LibraryLoadError = f2 & F2_LIBRARY_LOAD_ERROR;
    f.RegionTruncated = f2 & F2_REGION_TRUNCATED;
    f.ObjectNotDefined = f2 & F2_OBJECT_NOT_DEFINED;
    f.ReadyToBeTaken = f3 & F3_READY_TO_TAKE;
    f.UnsupportedCommand = f3 & F3_UNSUPPORTED_COMMAND;
    f.TicketLow = f4 & F4_TICKET_LOW;
    f.PaperJam = f4 & F4_PAPER_JAM;
    f.PowerReset = f5 & F5_POWER_RESET;
    f.BarCodeDataAccessed = f5 & F5_BARCODE_DATA_ACCESSED;
    f.ChassisOpen = f5 & F5_CHASSIS_OPEN;
    f.TopOfForm = f5 & F5_TOP_OF_FORM;
    f.BarCode = f5 & F5_BARCODE;
    flags = f;
    return true;
}

std::string PortSettingsCommand(int baudrate)
{
    switch (baudrate) {
    case 19200: return "^A|9|N|8|X|^";
    case 38400: return "^A|10|N|8|X|^";
    case 57600: return "^A|11|N|8|X|^";
    // The port runs at 115200: the printer must be told so.
    case 115200: return "^A|12|N|8|X|^";
    // 9600 and any rate not listed share this command, just as the port itself falls back to 9600
    // for an unknown rate.
    default: return "^A|8|N|8|X|^";
    }
}

std::string FieldText(const std::string& text)
{
    // A bar separates fields and a caret ends the command, so a text carrying either would shift
    // the fields behind it or cut the command short.
    return PrintableText(text, "|^");
}

std::string PrintCommand(const TTicketTexts& t)
{
    // Needs a variable of its own because the field list holds pointers: the joined text must live
    // until the loop below has copied it.
    const std::string voidAfter = t[TICKET_VOID_AFTER_CAPTION] + " " + t[TICKET_VOID_AFTER];
    std::vector<const std::string*> fields;
    std::string command;
    // The two templates take their 16 fields in different orders. Each list follows the regions of
    // its "^T|A" or "^T|9" entry in kTemplateLibrary, so a change to one must be made in the other
    // as well.
    if (IsHandpayOrVoid(t[TICKET_TYPE_TEXT])) {
        command = "^P|A|1|";
        fields = {&t[TICKET_VALIDATION_NUMBER], &t[TICKET_MAIN_TITLE], &t[TICKET_SUB_TITLE1], &t[TICKET_SUB_TITLE2],
                  &t[TICKET_TYPE_TEXT], &t[TICKET_VALUE_MONEY], &t[TICKET_VALUE_WORD], nullptr, &t[TICKET_DATE],
                  &t[TICKET_HOUR], &t[TICKET_ID], &t[TICKET_VALIDATION_CAPTION], &t[TICKET_VALIDATION2], &voidAfter,
                  &t[TICKET_MACHINE_ID], &t[TICKET_BARCODE]};
    } else {
        command = "^P|9|1|";
        fields = {&t[TICKET_VALIDATION_NUMBER], &t[TICKET_MAIN_TITLE], &t[TICKET_SUB_TITLE1], &t[TICKET_SUB_TITLE2],
                  &t[TICKET_TYPE_TEXT], &t[TICKET_VALIDATION_CAPTION], &t[TICKET_VALIDATION2], &t[TICKET_DATE],
                  &t[TICKET_HOUR], &t[TICKET_ID], &t[TICKET_VALUE_WORD], nullptr, &t[TICKET_VALUE_MONEY], &voidAfter,
                  &t[TICKET_MACHINE_ID], &t[TICKET_BARCODE]};
    }
    for (const std::string* field : fields) {
        // A null entry still gets its bar. This leaves an empty field, as in "a||b", and keeps the
        // fields after it in their places.
        if (field)
            command += *field;
        command += '|';
    }
    command += '^';
    // Too long a command is dropped whole, because a shortened one would lose its last fields, the
    // barcode first, and the closing caret.
    return command.size() <= kCommandLimit ? command : std::string();
}

const std::vector<std::string>& TemplateLibrary()
{
    return kTemplateLibrary;
}

Thtemplatedrv Init(const char* pSerialFileName, int Baudrate, bool UpdatePrinterTemplates, int SDL_EventCode_OnOperating,
               int SDL_EventCode_OnResettingDevice, int SDLEventCode_OnCommunicationError,
               int SDLEventCode_OnPrinterError, int SDL_EventCode_OnPrintingTicket, int SDL_EventCode_OnTicketLow)
{
    if (!pSerialFileName)
        return nullptr;
    // Filled by position, so the order must stay that of the members of TPrinterEvents.
    const drv::TPrinterEvents events = {SDL_EventCode_OnOperating,   SDL_EventCode_OnResettingDevice,
                                        SDLEventCode_OnCommunicationError, SDLEventCode_OnPrinterError,
                                        SDL_EventCode_OnPrintingTicket, SDL_EventCode_OnTicketLow};
    TMyData* d = new (std::nothrow) TMyData(pSerialFileName, Baudrate, UpdatePrinterTemplates, events, statePrintTicket);
    return d ? drv::TTicketPrinter::Connect(d, stateOperationMode) : nullptr;
}

int PrintTicket(Thtemplatedrv handle, const TTicketTexts& texts)
{
    // The barcode is checked as the caller gave it, before any cleaning could change it.
    if (!handle || !IsBarcode(texts[TICKET_BARCODE]))
        return -1;
    TTicketTexts clean;
    for (size_t i = 0; i < texts.size(); ++i)
        clean[i] = FieldText(texts[i]);
    // Built before anything is queued, so a ticket that does not fit leaves the driver untouched.
    std::string command = PrintCommand(clean);
    if (command.empty())
        return -1;
    TMyData* d = Record(handle);
    // The captions are in the command only; the texts kept are the ticket's own.
    clean[TICKET_VOID_AFTER_CAPTION].clear();
    clean[TICKET_VALIDATION_CAPTION].clear();
    // The function captures the local command by reference, so it must run before QueuePrint
    // returns. Setting the layout there keeps it together with the texts of the same job.
    return d->QueuePrint(clean, [&] { d->TicketLayout = command; });
}

} // namespace templatedrv
