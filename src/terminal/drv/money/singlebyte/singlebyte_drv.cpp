#include "singlebyte_drv.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "singlebyte_link.h"

namespace singlebytedrv {

namespace {

enum : uint8_t {
    CMD_RESET = 0x30,
    CMD_ACCEPT = 0x02,
    CMD_REJECT = 0x0F,
    CMD_ENABLE = 0x3E,
    CMD_INHIBIT = 0x5E,
    CMD_STATUS = 0x0C,
    ST_STACKED = 0x10,
    ST_RETURNED = 0x11,
    ST_READY = 0x3E,
    ST_DISABLED = 0x5E,
    ST_BILL = 0x81,
};

constexpr uint32_t kSilenceLimitMs = 10000;
// Idle answers after an accept, with no stacked or returned byte, that make
// the bill's outcome lost on the line.
constexpr int kIdleAfterAccept = 3;

// The states of the owner's commands; defined after them.
drv::TBillCommandStates CommandStates();

struct TMyData : drv::TBillValidator {
    explicit TMyData(const TInitData& init)
        : drv::TBillValidator(drv::ValidatorFrame("singlebytedrv", 100, false), init, init.SDLEventData_Denomi, 8,
                              CommandStates()),
          SerialFileName(init.pSerialFileName, strnlen(init.pSerialFileName, 99))
    {
        InitCommunication(false);
    }

    // The device says a stacked bill once: nothing goes out before its
    // credit is booked.
    bool Send(uint8_t byte)
    {
        return AwaitOwnerSettled() && Port.IsOpen() && singlebytelink::SendMessage(Port, byte) == 1;
    }
    // Sends the byte and reads the answer into Message: true when a byte came.
    bool SendReceive(uint8_t byte)
    {
        Message = byte;
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (!Send(byte))
                continue;
            uint8_t answer = 0;
            if (singlebytelink::ReciveMsg(Port, answer, drv::AnswerWait(50)) == 1) {
                Message = answer;
                return true;
            }
        }
        return false;
    }
    // The accept byte also stacks a bill in escrow: sent on the driver's own
    // account only to answer the device's power-up, never blindly (a bill
    // the device holds unreported would be stacked with no event).
    void Acknowledge()
    {
        if (!EscrowPending() && !GotBill)
            Send(CMD_ACCEPT);
    }
    // A stacked or returned byte read at start tells where the bill of the
    // stopped station's open pay-in went.
    void StartReport(uint8_t byte)
    {
        if (byte == ST_STACKED)
            UnannouncedStacked(true);
        else if (byte == ST_RETURNED)
            UnannouncedReturned(true);
    }

    drv::TSerialPort Port;
    std::string SerialFileName;
    uint8_t Message = 0;
    bool GotBill = false;
    bool Inhibit = false;  // under the status lock
};

TMyData* Record(void* record)
{
    return static_cast<TMyData*>(drv::TBillValidator::Of(record));
}

struct TPollData : drv::TWatchDog {
    std::string LastMessage;
    int IdleAfterAccept = 0;
};

int stateStatusRequest(void* record);
int stateCommunicationError(void* record);

void CommunicationBack(TMyData* d)
{
    d->LinkUp();
    d->HandOver(stateStatusRequest);
}

int stateInitializing(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    drv::TStateStart* s = d->StateRecord<drv::TStateStart>(&first);
    if (first) {
        d->SetStateMessage("Device init... ");
        d->WriteStatusFile("status", "INITIALIZING");
    }
    // What waits is the device's last word, read rather than dropped.
    uint8_t byte = 0;
    while (singlebytelink::ReciveMsg(d->Port, byte) == 1)
        d->StartReport(byte);
    d->Send(CMD_RESET);
    d->Pause(100);
    if (singlebytelink::ReciveMsg(d->Port, byte) == 1) {
        if (byte == 0x80 || byte == 0x8F || byte == 0x26) {
            std::printf("debuginfo: SINGLE BYTE ST_POWER_UP or ST_INITIALIZE\n");
            d->Acknowledge();
        }
        d->StartReport(byte);
    }
    d->Send(CMD_ENABLE);
    d->Pause(100);
    if (!d->SendReceive(CMD_STATUS) || d->Message == CMD_STATUS) {
        if (d->Elapsed(s->StateStart, kSilenceLimitMs))
            d->HandOver(stateCommunicationError);
        return 0;
    }
    d->StartReport(d->Message);
    if (d->Message == ST_DISABLED) {
        // Enabled only: an accept here would stack a bill the device holds
        // unreported.
        d->Pause(500);
        d->Send(CMD_ENABLE);
    }
    CommunicationBack(d);
    return 0;
}

// The reaction to one status byte (the text goes into the state text).
void React(TMyData* d, TPollData* s, uint8_t byte)
{
    auto onChange = [&](const char* text, int event) {
        d->SetStateMessage(text);
        if (s->LastMessage != text)
            d->Post(event);
    };
    bool endsEscrow = true;
    switch (byte) {
    case ST_STACKED:
        // Only a bill reported and undecided is credited; a stray byte is not.
        d->EscrowStacked();
        break;
    case ST_RETURNED:
        d->EscrowReturned();
        break;
    case 0x20: d->SetStateMessage("Device motor failure."); endsEscrow = false; break;
    case 0x21: d->SetStateMessage("Device crc error."); endsEscrow = false; break;
    case 0x22: onChange("Device jam in acceptor.", d->Events.SDLEventCode_OnJamInAcceptor); break;
    case 0x23: d->SetStateMessage("Device bill remove."); break;
    case 0x24: onChange("Device stacker open.", d->Events.SDLEventCode_OnStackerOpen); break;
    case 0x25: d->SetStateMessage("Device sensor failure."); break;
    case 0x26:
        d->SetStateMessage("Device reported Communication error, enabling device");
        d->Acknowledge();
        break;
    case 0x27: d->SetStateMessage("Device cheated."); break;
    case 0x28: d->SetStateMessage("Device stacker failure."); break;
    case 0x29: break;
    case 0x2A: d->SetStateMessage("Device invalid command."); endsEscrow = false; break;
    case 0x2F: endsEscrow = false; break;
    case ST_READY: d->SetStateMessage("Device ready."); endsEscrow = false; break;
    case ST_DISABLED: {
        d->SetStateMessage("Device disabled.");
        bool inhibit;
        {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            inhibit = d->Inhibit;
        }
        if (!inhibit)
            d->Send(CMD_ENABLE);
        endsEscrow = false;
        break;
    }
    case 0x80:
        // What the device held is gone or stacked, unknown which: the next
        // bill is not held behind it.
        d->SetStateMessage("Device power up.");
        d->OrphanEscrow();
        break;
    case ST_BILL:
        d->GotBill = true;
        std::printf("singlebyte_drv debuginfo: GOT BILL\n");
        d->Pause(100);
        // A channel byte of no known channel is announced as unknown, so the
        // owner returns the bill rather than leaving it held.
        if (singlebytelink::ReciveMsg(d->Port, d->Message, drv::AnswerWait(0)) == 1 &&
            (d->Message < 0x40 || d->Message > 0x47))
            d->EscrowBill(0);
        endsEscrow = false;
        break;
    case 0x8F:
        d->SetStateMessage("Device initialize.");
        d->OrphanEscrow();
        d->Acknowledge();
        break;
    default:
        if (!d->GotBill)
            std::printf("Single byte: unknown response :%d\n", byte);
        endsEscrow = false;
        break;
    }
    if (endsEscrow)
        d->GotBill = false;
}

int stateStatusRequest(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    TPollData* s = d->StateRecord<TPollData>(&first);
    if (first) {
        s->LastMessage = d->StateMessage();
        d->GotBill = false;
        d->WriteStatusFile("version", "SINGLE BYTE v2");
        d->WriteStatusFile("status", "OK");
    }
    drv::TpSAFunction command = nullptr;
    if (d->TakeCommand(command)) {
        d->HandOver(command);
        return 0;
    }
    d->Message = CMD_STATUS;
    bool answered = singlebytelink::ReciveMsg(d->Port, d->Message) == 1;
    if (!answered && !d->GotBill)
        answered = d->SendReceive(CMD_STATUS) && d->Message != CMD_STATUS;
    if (answered) {
        React(d, s, d->Message);
        if (d->GotBill && d->Message >= 0x40 && d->Message <= 0x47)
            d->EscrowBill(d->Message - 0x3F);
        // The device holds nothing and never said where the accepted bill
        // went (its one stacked byte lost on the line): the owner hands the
        // pay-in to the attendant, never guessed.
        const bool idle = d->Message == ST_READY || d->Message == ST_DISABLED;
        s->IdleAfterAccept = idle && d->EscrowStackWasAccepted() ? s->IdleAfterAccept + 1 : 0;
        if (s->IdleAfterAccept >= kIdleAfterAccept) {
            d->OrphanEscrow();
            d->CommandFailed(drv::BILL_COMMAND_STACK, true);
        }
    }
    if (d->StateMessage() != s->LastMessage) {
        std::printf("SingleByteProtocol: %s\n", d->StateMessage().c_str());
        s->LastMessage = d->StateMessage();
    }
    if (answered && d->Message != CMD_STATUS)
        s->WatchDog = d->Now();
    if (d->Elapsed(s->WatchDog, kSilenceLimitMs))
        d->HandOver(stateCommunicationError);
    return 0;
}

int stateCommunicationError(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    d->StateRecord<drv::TStateData>(&first);
    // Also at the start, when the link was never up.
    d->ShowCommunicationError(first, false);
    if (first)
        std::printf("Communication ERROR\n");
    d->Pause(100);
    d->Send(CMD_ENABLE);
    d->Pause(100);
    if (d->SendReceive(CMD_STATUS) && d->Message != CMD_STATUS)
        CommunicationBack(d);
    return 0;
}

int SendCommand(void* record, const char* text, uint8_t byte, int times)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    // Only for the bill it was decided for, while it waits.
    if (!d->DecisionCurrent()) {
        d->SetStateMessage("No bill in escrow, command dropped");
        d->HandOver(stateStatusRequest);
        return 0;
    }
    d->SetStateMessage(text);
    for (int i = 0; i < times; ++i)
        d->Send(byte);
    if (byte == CMD_ACCEPT)
        d->EscrowStackAccepted();
    d->HandOver(stateStatusRequest);
    return 0;
}

int stateAckEscrowWithStack1(void* record)
{
    return SendCommand(record, "Accepting bill!", CMD_ACCEPT, 3);
}

int stateAckEscrowWithReturn(void* record)
{
    return SendCommand(record, "Rejecting bill!", CMD_REJECT, 3);
}

int SetInhibit(void* record, bool inhibit)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        d->Inhibit = inhibit;
    }
    d->ShowEnabled(!inhibit);
    d->Send(inhibit ? CMD_INHIBIT : CMD_ENABLE);
    d->HandOver(stateStatusRequest);
    return 0;
}

int stateEnableDevice(void* record)
{
    return SetInhibit(record, false);
}

int stateDisableDevice(void* record)
{
    return SetInhibit(record, true);
}

// The device has no second stacker and no reset command.
drv::TBillCommandStates CommandStates()
{
    return {stateAckEscrowWithStack1, nullptr, stateAckEscrowWithReturn, nullptr, stateEnableDevice, stateDisableDevice};
}

} // namespace

TSingleByteDrv Init(const TInitData* init)
{
    if (!init)
        return nullptr;
    TMyData* d = new (std::nothrow) TMyData(*init);
    if (!d)
        return nullptr;
    d->WriteStatusFile("version", "Connecting..");
    // A port that does not open is not fatal: every exchange then fails and
    // the driver settles in its communication-error state.
    if (d->Port.Open(d->SerialFileName, singlebytelink::PortSettings()))
        std::printf("SingleByteLink: Port %s opened.\n", d->SerialFileName.c_str());
    return drv::TBillValidator::Start(d, stateInitializing);
}

int GetDeviceData(TSingleByteDrv handle, char* modelCode, char* countryCode, char* modelNumber, char* stackerType,
                  char* interfaceType, char* softwareVersion, char* softwareDate, char* crc, char* bootData)
{
    if (!handle)
        return -1;
    std::lock_guard<std::mutex> lock(Record(handle)->StatusMutex());
    for (char* text : {modelCode, countryCode, modelNumber, stackerType, interfaceType, softwareVersion,
                       softwareDate, crc, bootData})
        if (text)
            text[0] = '\0';
    return 0;
}

} // namespace singlebytedrv
