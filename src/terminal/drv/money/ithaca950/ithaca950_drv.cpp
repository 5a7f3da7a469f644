#include "ithaca950_drv.h"

#include <cstdio>
#include <cstring>
#include <memory>
#include <new>

#include "IthacaSerial.h"
#include "MyUtilsWords.h"
#include "TApplication.h"
#include "terminal/drv/TDriverFrame.h"

namespace ithacha950drv {

namespace {

constexpr uint32_t kWatchdogMs = 5000;
constexpr size_t kTextLimit = 100;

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

drv::TFrameConfig Frame()
{
    drv::TFrameConfig config;
    config.ThreadName = "ithacadrv";
    config.DeviceName = "ticket";
    config.TurnSleepMs = 2;
    return config;
}

std::string ParamText(const char* name)
{
    if (!tavik_sdl2::pApp)
        return std::string();
    tavik_sdl2::TAppParam* param = tavik_sdl2::pApp->GetParam(name, 15);
    return param ? param->AsString() : std::string();
}

// Every ticket is booked, the test validation number included.
void StoreParam(const char* name, const std::string& value)
{
    if (tavik_sdl2::pApp)
        tavik_sdl2::pApp->SetParam(name, value, PARAM_MINE, "", "", true);
}

struct TMyData : drv::TDriverFrame {
    TMyData(const char* port, int baudrate, const int* events)
        : drv::TDriverFrame(Frame()),
          SerialFileName(port, strnlen(port, 99)),
          Baudrate(baudrate),
          OnOperating(events[0]),
          OnResetting(events[1]),
          OnCommunicationError(events[2]),
          OnPrinterError(events[3]),
          OnPrinting(events[4]),
          OnTicketLow(events[5])
    {
        LastPrinted = ParamText("TICKET_PRINT_DONE");
        if (LastPrinted.empty())
            LastPrinted = "NO_LAST_TICKET";
    }

    bool Open(const std::string& path)
    {
        Link.reset();
        Port.Close();
        if (!Port.Open(path, gen2serial::PortSettings(Baudrate, ithacaserial::ITHACA_LINK)))
            return false;
        Link = std::make_unique<gen2serial::TPrinterLink>(Port, ithacaserial::ITHACA_LINK);
        return true;
    }
    void Close()
    {
        Link.reset();
        Port.Close();
    }
    // One exchange: true when at least one byte came back (in Message).
    bool Exchange(std::initializer_list<uint8_t> bytes, uint32_t delayMs)
    {
        if (!Link)
            return false;
        std::copy(bytes.begin(), bytes.end(), Message.pData);
        Message.DataLength = static_cast<uint16_t>(bytes.size());
        return Link->g2SendReceiveMessage(Message, 1, delayMs) == 0;
    }
    // A status request answered with the four bytes it must have.
    bool StatusRequest(uint32_t delayMs) { return Exchange({0x05}, delayMs) && Message.DataLength >= 4; }
    bool Write(const std::vector<uint8_t>& bytes)
    {
        if (!Link || bytes.empty() || bytes.size() >= sizeof Message.pData)
            return false;
        std::copy(bytes.begin(), bytes.end(), Message.pData);
        Message.DataLength = static_cast<uint16_t>(bytes.size());
        return Link->g2SendMessage(Message) > 0;
    }
    void SetReady(bool ready)
    {
        std::lock_guard<std::mutex> lock(StatusMutex());
        IsPrinterReady = ready;
    }

    drv::TSerialPort Port;
    std::unique_ptr<gen2serial::TPrinterLink> Link;
    ithacaserial::TithacaMessage Message;
    std::string SerialFileName;
    int Baudrate;
    const int OnOperating, OnResetting, OnCommunicationError, OnPrinterError, OnPrinting, OnTicketLow;

    // Under the status lock.
    drv::TpSAFunction Command = nullptr;
    TTicketTexts TicketData;
    std::vector<uint8_t> TicketLayout;
    char ControllerVersion[3] = {};
    bool HeadIsUp = false, ChasisIsOpen = false, TicketLow = false, TicketPaperLoaded = false;
    bool BarCodeHasCompletedFlag = false, TicketCompletedFlag = false, TicketIsReadyToBeTaken = false;
    bool PaperJam = false, IsPrinterReady = false;
    std::string LastPrinted;
};

TMyData* Record(void* record)
{
    return static_cast<TMyData*>(record);
}

struct TOperationData : drv::TStateData {
    uint32_t CommunicationWatchdog = 0;
    uint32_t StatusOKWatchdog = 0;
    bool PrinterERROR = false;
};

struct TStartData : drv::TStateData {
    uint32_t StateStart = 0;
};

int stateOperationMode(void* record);
int stateResetDevice(void* record);
int stateCommunicationError(void* record);
int statePrinterError(void* record);

int stateResetDevice(void* record)
{
    TMyData* d = Record(record);
    bool first = false;
    TStartData* s = d->StateRecord<TStartData>(&first);
    if (first) {
        s->StateStart = d->Now();
        d->Post(d->OnResetting);
        d->WriteStatusFile("status", "RESETTING");
    }
    if (!d->StatusRequest(50)) {
        d->HandOver(stateCommunicationError);
        return 0;
    }
    if (d->Message.pData[3] & (S3_BARCODE_DONE | S3_TICKET_DONE)) {
        // The last ticket tried before this reset came out.
        d->Write({0x1B, 0x2A});
        std::string tried = ParamText("TICKET_PRINT_TRY");
        {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            d->LastPrinted = tried;
        }
        StoreParam("TICKET_PRINT_DONE", tried);
        d->Log(0x503, "ITHACA:Seems that ticket %s was printed OK.", MyUtils::CreateLoggableTicketNumber(tried).c_str());
    } else {
        d->Log(0x501, "ITHACA:No unconfirmed tickets pending...");
    }
    if (d->Exchange({0x1B, 0x2A, 0x1B, 0x56}, 50)) {
        int8_t a = static_cast<int8_t>(d->Message.pData[0]);
        int8_t b = d->Message.DataLength > 1 ? static_cast<int8_t>(d->Message.pData[1]) : 0;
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
    const uint8_t s2 = d->Message.pData[2], s3 = d->Message.pData[3];
    std::string confirmed;
    bool clear = false;
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        d->IsPrinterReady = (s2 & S2_READY) != 0;
        d->HeadIsUp = (s2 & S2_HEAD_UP) != 0;
        d->ChasisIsOpen = (s2 & S2_CHASSIS_OPEN) != 0;
        if ((s3 & S3_TICKET_LOW) && !d->TicketLow)
            d->Post(d->OnTicketLow);
        d->TicketLow = (s3 & S3_TICKET_LOW) != 0;
        d->TicketPaperLoaded = (s3 & S3_PAPER_LOADED) != 0;
        if (s3 & S3_BARCODE_DONE)
            d->BarCodeHasCompletedFlag = true;
        if (s3 & S3_TICKET_DONE) {
            d->TicketCompletedFlag = true;
            const std::string& number = d->TicketData[TICKET_VALIDATION_NUMBER];
            if (!number.empty() && number != d->LastPrinted) {
                d->LastPrinted = number;
                confirmed = number;
            }
            clear = true;
        }
        d->TicketIsReadyToBeTaken = (s3 & S3_READY_TO_TAKE) != 0;
        d->PaperJam = (s3 & S3_PAPER_JAM) != 0;
    }
    if (!confirmed.empty()) {
        StoreParam("TICKET_PRINT_DONE", confirmed);
        d->Log(0x503, "ITHACA:Ticket %s successfully printed.", MyUtils::CreateLoggableTicketNumber(confirmed).c_str());
    }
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
    TOperationData* s = d->StateRecord<TOperationData>(&first);
    if (first) {
        s->CommunicationWatchdog = s->StatusOKWatchdog = d->Now();
        d->Post(d->OnOperating);
        d->WriteStatusFile("status", "OK");
    }
    // A short answer is no answer: stale bytes are never decoded.
    if (!d->StatusRequest(50)) {
        d->SetReady(false);
    } else {
        s->CommunicationWatchdog = d->Now();
        if (Decode(d)) {
            if (s->PrinterERROR)
                d->Post(d->OnOperating);
            s->PrinterERROR = false;
            s->StatusOKWatchdog = d->Now();
        }
    }
    if (d->Elapsed(s->CommunicationWatchdog, kWatchdogMs)) {
        d->SetReady(false);
        d->HandOver(stateCommunicationError);
        return 0;
    }
    if (d->Elapsed(s->StatusOKWatchdog, kWatchdogMs) && !s->PrinterERROR) {
        d->Post(d->OnPrinterError);
        s->PrinterERROR = true;
        d->SetReady(false);
    }
    d->Pause(200);
    return 0;
}

int statePrintTicket(void* record)
{
    TMyData* d = Record(record);
    d->Post(d->OnPrinting);
    d->WriteStatusFile("status", "PRINTING");
    std::vector<uint8_t> job;
    std::string number;
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        job = BuildJob(d->TicketLayout, d->TicketData);
        number = d->TicketData[TICKET_VALIDATION_NUMBER];
    }
    std::string loggable = MyUtils::CreateLoggableTicketNumber(number);
    if (!d->Write(job)) {
        // The job is lost with the port: the owner hears of it as a
        // communication error, never as a printed ticket.
        d->Log(0x505, "ITHACA:Can not write to printer(%s).", loggable.c_str());
        d->HandOver(stateCommunicationError);
        return 0;
    }
    StoreParam("TICKET_PRINT_TRY", number);
    d->Log(0x501, "ITHACA:Ticket %s sent to printer.", loggable.c_str());
    d->HandOver(stateOperationMode);
    return 0;
}

int statePrinterError(void* record)
{
    TMyData* d = Record(record);
    bool first = false;
    d->StateRecord<TStartData>(&first);
    if (first) {
        d->Post(d->OnPrinterError);
        d->WriteStatusFile("status", "ERROR");
    }
    if (d->Exchange({0x1B, 0x57, 0x1B, 0x33}, 100) && d->Message.DataLength >= 2 && d->Message.pData[0] == 0x1B &&
        d->Message.pData[1] == 0x33)
        d->HandOver(stateResetDevice);
    else
        d->Pause(100);
    return 0;
}

int stateCommunicationError(void* record)
{
    TMyData* d = Record(record);
    bool first = false;
    d->StateRecord<TStartData>(&first);
    if (first) {
        d->Post(d->OnCommunicationError);
        d->WriteStatusFile("status", "ERROR");
        d->WriteStatusFile("version", "Connecting..");
    }
    d->Close();
    d->Pause(500);
    if (d->Open(d->SerialFileName) && d->StatusRequest(100))
        d->HandOver(stateResetDevice);
    else
        d->Pause(100);
    return 0;
}

bool IsBarcode(const std::string& text)
{
    if (text.size() != 18)
        return false;
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

template <bool TMyData::*Flag>
bool Read(Thithachadrv handle, bool clear = false)
{
    if (!handle)
        return false;
    TMyData* d = Record(handle);
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    bool value = d->*Flag;
    if (clear)
        d->*Flag = false;
    return value;
}

} // namespace

std::string PrintableText(const std::string& text)
{
    std::string clean;
    for (char c : text) {
        unsigned char u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u != 0x7F)
            clean.push_back(c);
        if (clean.size() >= kTextLimit)
            break;
    }
    return clean;
}

std::vector<uint8_t> JobTemplate(const std::string& typeText)
{
    bool handpay = typeText.find("HANDPAY") != std::string::npos || typeText.find("VOID") != std::string::npos;
    const std::vector<TLine>& lines = handpay ? kHandpayLayout : kTicketLayout;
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
    std::vector<uint8_t> job = layout;
    for (uint8_t k = 1; k <= TICKET_TEXTS; ++k) {
        for (size_t p = 0; p + 2 < job.size(); ++p) {
            if (job[p] == 0x25 && job[p + 1] == 0x25 && job[p + 2] == k) {
                const std::string& text = texts[k - 1];
                job.erase(job.begin() + p, job.begin() + p + 3);
                job.insert(job.begin() + p, text.begin(), text.end());
                break;
            }
        }
    }
    return job;
}

Thithachadrv Init(const char* pSerialFileName, int Baudrate, int SDL_EventCode_OnOperating,
                  int SDL_EventCode_OnResettingDevice, int SDLEventCode_OnCommunicationError,
                  int SDLEventCode_OnPrinterError, int SDL_EventCode_OnPrintingTicket, int SDL_EventCode_OnTicketLow)
{
    if (!pSerialFileName)
        return nullptr;
    const int events[] = {SDL_EventCode_OnOperating,  SDL_EventCode_OnResettingDevice, SDLEventCode_OnCommunicationError,
                          SDLEventCode_OnPrinterError, SDL_EventCode_OnPrintingTicket,  SDL_EventCode_OnTicketLow};
    TMyData* d = new (std::nothrow) TMyData(pSerialFileName, Baudrate, events);
    if (!d)
        return nullptr;
    d->WriteStatusFile("version", "Connecting..");
    d->TicketLayout = JobTemplate("HANDPAY");
    drv::TDriverFrame::TPortAccess access;
    access.open = [d](const std::string& path) { return d->Open(path); };
    access.present = [d]() { return d->StatusRequest(100); };
    access.close = [d]() { d->Close(); };
    if (d->ConfigurePort(d->SerialFileName, access) && drv::IsAutoPortName(d->SerialFileName))
        d->SerialFileName = d->Port.Path();
    return drv::TDriverFrame::Launch(d, stateResetDevice);
}

void Destroy(Thithachadrv handle)
{
    drv::TDriverFrame::Destroy(Record(handle));
}

int PrintTicket(Thithachadrv handle, const TTicketTexts& texts)
{
    if (!handle || !IsBarcode(texts[TICKET_BARCODE]))
        return -1;
    TMyData* d = Record(handle);
    std::string number;
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        if (!d->IsPrinterReady || d->Command)
            return -2;
        for (size_t i = 0; i < texts.size(); ++i)
            d->TicketData[i] = PrintableText(texts[i]);
        d->TicketLayout = JobTemplate(d->TicketData[TICKET_TYPE_TEXT]);
        d->Command = statePrintTicket;
        number = d->TicketData[TICKET_VALIDATION_NUMBER];
    }
    StoreParam("TICKET_PRINT_TRY", number);
    return 0;
}

int PrintLastTicket(Thithachadrv handle)
{
    if (!handle)
        return -1;
    TMyData* d = Record(handle);
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    if (d->TicketData[0].empty() && d->TicketData[1].empty() && d->TicketData[2].empty())
        return -3;
    if (!d->IsPrinterReady || d->Command)
        return -2;
    d->Command = statePrintTicket;
    return 0;
}

bool IsPrinterReady(Thithachadrv h) { return Read<&TMyData::IsPrinterReady>(h); }
bool IsHeadUp(Thithachadrv h) { return Read<&TMyData::HeadIsUp>(h); }
bool IsChasisOpen(Thithachadrv h) { return Read<&TMyData::ChasisIsOpen>(h); }
bool IsTicketLow(Thithachadrv h) { return Read<&TMyData::TicketLow>(h); }
bool IsTicketPaperLoaded(Thithachadrv h) { return Read<&TMyData::TicketPaperLoaded>(h); }
bool IsBarcodePrintingCompleted(Thithachadrv h) { return Read<&TMyData::BarCodeHasCompletedFlag>(h, true); }
bool IsTicketPrintingCompleted(Thithachadrv h) { return Read<&TMyData::TicketCompletedFlag>(h, true); }
bool IsTicketReadyToBeTaken(Thithachadrv h) { return Read<&TMyData::TicketIsReadyToBeTaken>(h); }
bool IsPaperJam(Thithachadrv h) { return Read<&TMyData::PaperJam>(h); }

std::string GetLastSuccessfulyPrintedTicketCode(Thithachadrv handle)
{
    if (!handle)
        return std::string();
    TMyData* d = Record(handle);
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    return d->LastPrinted;
}

int SetLastSuccessfulyPrintedTicketCode(Thithachadrv handle, const std::string& code)
{
    if (!handle)
        return 1;
    TMyData* d = Record(handle);
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    d->LastPrinted = code;
    return 0;
}

int ResetDevice(Thithachadrv handle)
{
    if (!handle)
        return -1;
    TMyData* d = Record(handle);
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    return d->Command ? -2 : 0;
}

int GetDeviceData(Thithachadrv handle, char* version)
{
    if (!handle)
        return -1;
    TMyData* d = Record(handle);
    std::lock_guard<std::mutex> lock(d->StatusMutex());
    if (version)
        std::memcpy(version, d->ControllerVersion, 3);
    return 0;
}

} // namespace ithacha950drv
