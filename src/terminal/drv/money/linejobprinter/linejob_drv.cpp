#include "linejob_drv.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "MyUtilsWords.h"
#include "TApplication.h"
#include "linejob_link.h"
#include "terminal/drv/TDriverFrame.h"

namespace linejobdrv {

namespace {

constexpr uint32_t kWatchdogMs = 5000;
// A job not reported done within this is given up (not confirmed).
constexpr uint32_t kJobReportMs = 25000;

// S2 and S3: bytes 2 and 3 of the status answer.
enum : uint8_t {
    S2_READY = 0x01,
    S2_HEAD_UP = 0x08,
    S2_CHASSIS_OPEN = 0x10,
    S3_TICKET_LOW = 0x01,
    S3_PAPER_LOADED = 0x02,
    S3_BARCODE_DONE = 0x10,
    S3_TICKET_DONE = 0x20,
    S3_READY_TO_TAKE = 0x40,
    S3_PAPER_JAM = 0x80,
};

// (object number, placeholder 0 for none) of the two job templates.
struct TLine {
    uint8_t object;
    uint8_t placeholder;
};
const std::vector<TLine> kHandpayLayout = {{0x01, 0}, {0x02, 1}, {0x03, 2}, {0x04, 3}, {0x05, 4}, {0x26, 7},
                                           {0x14, 5}, {0x15, 6}, {0x17, 8}, {0x18, 9}, {0x19, 10}, {0x1A, 0},
                                           {0x1B, 11}, {0x0F, 0}, {0x10, 12}, {0x11, 13}, {0x1C, 14}};
const std::vector<TLine> kTicketLayout = {{0x01, 0}, {0x02, 1}, {0x03, 2}, {0x04, 3}, {0x05, 4}, {0x26, 7},
                                          {0x07, 0}, {0x08, 11}, {0x09, 8}, {0x0A, 9}, {0x0B, 10}, {0x0D, 6},
                                          {0x0E, 5}, {0x0F, 0}, {0x10, 12}, {0x11, 13}, {0x12, 14}};

struct TMyData : drv::TTicketPrinter {
    TMyData(const char* port, int baudrate, const drv::TPrinterEvents& events, drv::TpSAFunction printState)
        : drv::TTicketPrinter("linejobdrv", "LINEJOB", linejoblink::LINEJOB_LINK, port, baudrate, events, printState)
    {
        TicketPaperLoaded = false;  // until the printer says so
        TicketLayout = JobTemplate("HANDPAY");
    }

    bool Present() override { return StatusRequest(100); }
    bool Exchange(std::initializer_list<uint8_t> bytes, uint32_t delayMs)
    {
        return Connection.Exchange(bytes.begin(), bytes.size(), delayMs);
    }
    // A status request answered with the four bytes it must have.
    bool StatusRequest(uint32_t delayMs) { return Exchange({0x05}, delayMs) && Connection.Message().DataLength >= 4; }
    bool Write(const std::vector<uint8_t>& bytes) { return Connection.Write(bytes.data(), bytes.size()); }
    bool Write(std::initializer_list<uint8_t> bytes) { return Connection.Write(bytes.begin(), bytes.size()); }

    // Under the status lock.
    std::vector<uint8_t> TicketLayout;
};

TMyData* Record(void* record)
{
    return static_cast<TMyData*>(drv::TTicketPrinter::Of(record));
}

int stateOperationMode(void* record);
int stateResetDevice(void* record);
int stateCommunicationError(void* record);
int statePrinterError(void* record);

int stateResetDevice(void* record)
{
    TMyData* d = Record(record);
    bool first = false;
    drv::TStateStart* s = d->StateRecord<drv::TStateStart>(&first);
    if (first) {
        d->Post(d->Events.OnResetting);
        d->WriteStatusFile("status", "RESETTING");
    }
    if (!d->StatusRequest(50)) {
        d->HandOver(stateCommunicationError);
        return 0;
    }
    if (d->Connection.Message().pData[3] & (S3_BARCODE_DONE | S3_TICKET_DONE)) {
        // The last ticket tried before this reset came out.
        d->Write({0x1B, 0x2A});
        d->ConfirmTriedTicket();
    } else {
        d->Log(0x501, "LINEJOB:No unconfirmed tickets pending...");
    }
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        d->JobOut.clear();
    }
    if (d->Exchange({0x1B, 0x2A, 0x1B, 0x56}, 50)) {
        int8_t a = static_cast<int8_t>(d->Connection.Message().pData[0]);
        int8_t b = d->Connection.Message().DataLength > 1 ? static_cast<int8_t>(d->Connection.Message().pData[1]) : 0;
        {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            d->ControllerVersion[0] = static_cast<char>(a);
            d->ControllerVersion[1] = static_cast<char>(b);
        }
        d->WriteStatusFile("version", std::to_string(a + b));
        d->HandOver(stateOperationMode);
    } else if (!d->Elapsed(s->StateStart, kWatchdogMs)) {
        d->Pause(1000);
    } else {
        d->HandOver(statePrinterError);
    }
    return 0;
}

// Reads a status answer's flags; true when it shows the printer without error.
bool Decode(TMyData* d)
{
    const uint8_t s2 = d->Connection.Message().pData[2], s3 = d->Connection.Message().pData[3];
    std::string confirmed;
    bool clear = false;
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        d->IsPrinterReady = (s2 & S2_READY) != 0;
        d->HeadIsUp = (s2 & S2_HEAD_UP) != 0;
        d->ChasisIsOpen = (s2 & S2_CHASSIS_OPEN) != 0;
        if ((s3 & S3_TICKET_LOW) && !d->TicketLow)
            d->Post(d->Events.OnTicketLow);
        d->TicketLow = (s3 & S3_TICKET_LOW) != 0;
        d->TicketPaperLoaded = (s3 & S3_PAPER_LOADED) != 0;
        if (s3 & S3_BARCODE_DONE)
            d->BarCodeHasCompletedFlag = true;
        if (s3 & S3_TICKET_DONE) {
            // The job written last is the one that printed.
            const std::string number = d->JobOut;
            d->JobOut.clear();
            if (!number.empty() && number != d->LastPrinted)
                confirmed = number;  // completed once its number is stored
            else
                d->TicketCompletedFlag = true;
            clear = true;
        } else if (!d->JobOut.empty() && d->Elapsed(d->JobOutAt, kJobReportMs)) {
            d->Log(0x503, "LINEJOB:Ticket %s print not reported done.",
                   MyUtils::CreateLoggableTicketNumber(d->JobOut).c_str());
            d->JobOut.clear();
        }
        d->TicketIsReadyToBeTaken = (s3 & S3_READY_TO_TAKE) != 0;
        d->PaperJam = (s3 & S3_PAPER_JAM) != 0;
    }
    if (!confirmed.empty())
        d->ConfirmPrinted(confirmed);
    if (clear)
        d->Write({0x1B, 0x2A});
    return (s2 & S2_READY) || (s3 & S3_READY_TO_TAKE);
}

int stateOperationMode(void* record)
{
    TMyData* d = Record(record);
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        if (d->Command) {
            drv::TpSAFunction command = d->Command;
            d->Command = nullptr;
            d->IsPrinterReady = false;
            d->HandOver(command);
            return 0;
        }
    }
    bool first = false;
    drv::TPrinterWatchdogs* s = d->StateRecord<drv::TPrinterWatchdogs>(&first);
    if (first) {
        d->Post(d->Events.OnOperating);
        d->WriteStatusFile("status", "OK");
    }
    // A short answer is no answer: stale bytes are never decoded. The
    // watchdogs are judged only on a turn that lacks what they wait for: a
    // thread held up just after a good answer must not call the printer lost.
    bool good = false;
    if (!d->StatusRequest(50)) {
        d->SetReady(false);
        if (d->Elapsed(s->CommunicationWatchdog, kWatchdogMs)) {
            d->HandOver(stateCommunicationError);
            return 0;
        }
    } else {
        s->CommunicationWatchdog = d->Now();
        good = Decode(d);
        if (good)
            d->StatusGood(s);
    }
    if (!good && d->PrinterErrorDue(s, kWatchdogMs))
        d->SetReady(false);
    // A print job ends the wait at once.
    d->PollAgainAfter(200);
    return 0;
}

int statePrintTicket(void* record)
{
    TMyData* d = Record(record);
    d->Post(d->Events.OnPrinting);
    d->WriteStatusFile("status", "PRINTING");
    std::vector<uint8_t> job;
    std::string number;
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        job = BuildJob(d->TicketLayout, d->TicketData);
        number = d->TicketData[TICKET_VALIDATION_NUMBER];
    }
    std::string loggable = MyUtils::CreateLoggableTicketNumber(number);
    if (!d->StoreTriedTicket(number)) {
        d->HandOver(stateOperationMode);
        return 0;
    }
    if (!d->Write(job)) {
        // The job is lost with the port: the owner hears of it as a
        // communication error, never as a printed ticket.
        d->Log(0x505, "LINEJOB:Can not write to printer(%s).", loggable.c_str());
        d->HandOver(stateCommunicationError);
        return 0;
    }
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        d->JobOut = number;
        d->JobOutAt = d->Now();
    }
    d->Log(0x501, "LINEJOB:Ticket %s sent to printer.", loggable.c_str());
    d->HandOver(stateOperationMode);
    return 0;
}

int statePrinterError(void* record)
{
    TMyData* d = Record(record);
    d->EnterErrorState(false);
    const printerlink::TLinkMessage& answer = d->Connection.Message();
    if (d->Exchange({0x1B, 0x57, 0x1B, 0x33}, 100) && answer.DataLength >= 2 && answer.pData[0] == 0x1B &&
        answer.pData[1] == 0x33)
        d->HandOver(stateResetDevice);
    else
        d->Pause(100);
    return 0;
}

int stateCommunicationError(void* record)
{
    TMyData* d = Record(record);
    if (!d->Reconnect(stateResetDevice))
        d->Pause(100);
    return 0;
}

} // namespace

std::vector<uint8_t> JobTemplate(const std::string& typeText)
{
    const std::vector<TLine>& lines = IsHandpayOrVoid(typeText) ? kHandpayLayout : kTicketLayout;
    std::vector<uint8_t> layout;
    for (size_t i = 0; i < lines.size(); ++i) {
        layout.insert(layout.end(), {0x1D, 0x4F, lines[i].object});
        if (lines[i].placeholder) {
            layout.insert(layout.end(), {0x25, 0x25, lines[i].placeholder});
            layout.push_back(i + 1 == lines.size() ? 0x0C : 0x0D);
        }
    }
    if (layout.back() != 0x0C)
        layout.push_back(0x0C);
    return layout;
}

std::vector<uint8_t> BuildJob(const std::vector<uint8_t>& layout, const TTicketTexts& texts)
{
    // One walk over the template: a text put in is never searched again, so
    // a "%%" inside a text stays text and fills no other line.
    std::vector<uint8_t> job;
    for (size_t p = 0; p < layout.size(); ++p) {
        const uint8_t k = p + 2 < layout.size() ? layout[p + 2] : 0;
        if (layout[p] == 0x25 && layout[p + 1] == 0x25 && k >= 1 && k <= TICKET_TEXTS) {
            job.insert(job.end(), texts[k - 1].begin(), texts[k - 1].end());
            p += 2;
            continue;
        }
        job.push_back(layout[p]);
    }
    return job;
}

Thlinejobdrv Init(const char* pSerialFileName, int Baudrate, int SDL_EventCode_OnOperating,
                  int SDL_EventCode_OnResettingDevice, int SDLEventCode_OnCommunicationError,
                  int SDLEventCode_OnPrinterError, int SDL_EventCode_OnPrintingTicket, int SDL_EventCode_OnTicketLow)
{
    if (!pSerialFileName)
        return nullptr;
    const drv::TPrinterEvents events = {SDL_EventCode_OnOperating,   SDL_EventCode_OnResettingDevice,
                                        SDLEventCode_OnCommunicationError, SDLEventCode_OnPrinterError,
                                        SDL_EventCode_OnPrintingTicket, SDL_EventCode_OnTicketLow};
    TMyData* d = new (std::nothrow) TMyData(pSerialFileName, Baudrate, events, statePrintTicket);
    return d ? drv::TTicketPrinter::Connect(d, stateResetDevice) : nullptr;
}

int PrintTicket(Thlinejobdrv handle, const TTicketTexts& texts)
{
    if (!handle || !IsBarcode(texts[TICKET_BARCODE]))
        return -1;
    TMyData* d = Record(handle);
    TTicketTexts clean;
    for (size_t i = 0; i < texts.size(); ++i)
        clean[i] = PrintableText(texts[i]);
    return d->QueuePrint(clean, [&] { d->TicketLayout = JobTemplate(clean[TICKET_TYPE_TEXT]); });
}

} // namespace linejobdrv
