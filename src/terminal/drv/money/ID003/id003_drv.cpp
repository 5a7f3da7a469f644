// ID-003 driver: record, commands, getters, start-up, polling and errors.
#include "id003_drv_data.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace id003drv {

namespace {

const drv::TBillCommandStates kCommands = {stateAckEscrowWithStack1, stateAckEscrowWithStack2,
                                           stateAckEscrowWithReturn, stateResetDevice,
                                           stateEnableDevice,        stateDisableDevice};

TMyData* Record(void* record)
{
    return static_cast<TMyData*>(drv::TBillValidator::Of(record));
}

const char* RejectReason(uint8_t code)
{
    switch (code) {
    case 0x71: return "Rejecting bill: Insertion error (Crooked insertion)";
    case 0x72: return "Rejecting bill: Magnetic pattern error (Center)";
    case 0x73: return "Rejecting bill: While idle, a sensor other than the entrance sensors detected something.";
    case 0x74: return "Rejecting bill: Data amplitude error.";
    case 0x75: return "Rejecting bill: Feed error";
    case 0x76: return "Rejecting bill: Denomination assessing error";
    case 0x77: return "Rejecting bill: Photo pattern error (Marks, tears etc).";
    case 0x78: return "Rejecting bill: Photo level error (Sometimes caused by double notes or dirty bills)";
    case 0x79: return "Rejecting bill: Bill was disabled by DIP switch or command (Inhibit, direction).";
    case 0x7A: return "Rejecting bill: Reserved";
    case 0x7B: return "Rejecting bill: Operation error";
    case 0x7C: return "Rejecting bill: A bill was detected in the transport assembly at the wrong time.";
    case 0x7D: return "Rejecting bill: Length error";
    case 0x7E: return "Rejecting bill: Color pattern error.";
    case 0x91: return "Rejecting ticket barcode: Barcode function not set";
    case 0x92: return "Rejecting ticket barcode: Unknown code";
    case 0x93: return "Rejecting ticket barcode: Character length error";
    case 0x94: return "Rejecting ticket barcode: Start bit error";
    case 0x95: return "Rejecting ticket barcode: Stop bit error";
    case 0x96: return "Rejecting ticket barcode: Not set";
    case 0x9D: return "Rejecting ticket barcode: Ticket length error";
    default: return nullptr;
    }
}

bool IsDeviceError(uint8_t status)
{
    switch (status) {
    case ST_STACKER_FULL:
    case ST_STACKER_OPEN:
    case ST_JAM_ACCEPTOR:
    case ST_JAM_STACKER:
    case ST_CHEATED:
    case ST_FAILURE:
    case ST_COMMUNICATION_ERROR:
        return true;
    default:
        return false;
    }
}

bool IsQuietStatus(uint8_t status)
{
    switch (status) {
    case ST_IDLING:
    case ST_ACCEPTING:
    case ST_STACKING:
    case ST_STACKED:
    case ST_DISABLE:
    case ST_HOLDING:
    case ST_PAUSE:
        return true;
    default:
        return false;
    }
}

struct TInitializingData : drv::TWatchDog {
    uint32_t StateStart = WatchDog;
    bool EnableDisableSent = false;
    bool SecuritySent = false;
    bool InhibitSent = false;
    bool BarcodeConfigSent = false;
};

struct TDeviceErrorData : drv::TStateData {
    uint8_t LastError = 0xFF;
};

int EnableOrDisable(void* record, bool enable)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    drv::TStateStart* s = d->StateRecord<drv::TStateStart>(&first);
    if (first)
        d->ShowEnabled(enable);
    if (d->Exchange(CMD_INHIBIT, {static_cast<uint8_t>(enable ? 0 : 1)}) && d->Answer(CMD_INHIBIT, true)) {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        d->Inhibit = d->Message.Data[0] != 0;
    } else if (d->Elapsed(s->StateStart, kNoAnswerLimitMs)) {
        d->CommandFailed(enable ? drv::BILL_COMMAND_ENABLE : drv::BILL_COMMAND_DISABLE);
    } else {
        return 0;
    }
    d->HandOver(stateStatusRequest);
    return 0;
}

} // namespace

TMyData::TMyData(const TInitData& init)
    : drv::TBillValidator(drv::ValidatorFrame("id003drv", 10, false, "ID003 serial: "), init, init.SDLEventData_Denomi, 9,
                          kCommands),
      SerialFileName(init.pSerialFileName, strnlen(init.pSerialFileName, 99)),
      EscrowTimeout(init.EscrowTimeout),
      DenominationMask(init.DenominationMask),
      DenominationSecurityMask(init.DenominationSecurityMask),
      AcceptTickets(init.AcceptTickets),
      AcceptMoney(init.AcceptMoney),
      BarcodeCharactersCount(init.BarcodeCharactersCount),
      BarcodeType(init.BarcodeType)
{
}

bool TMyData::Exchange(uint8_t command, std::initializer_list<uint8_t> data)
{
    Message.Command = command;
    Message.Data.assign(data);
    return SendReceive(Port, Message) == 0;
}

bool TMyData::Answer(uint8_t code, bool needData) const
{
    return Message.Command == code && (!needData || !Message.Data.empty());
}

bool TMyData::ComDriverInit()
{
    drv::TDriverFrame::TPortAccess access;
    access.open = [this](const std::string& path) { return Port.Open(path, easyserial::PortSettings()); };
    access.present = [this]() { return CheckDevicePresent(Port); };
    access.close = [this]() { Port.Close(); };
    return ConfigurePort(SerialFileName, access);
}

bool AnswerBelongs(uint8_t command, uint8_t answer)
{
    if (answer == 0x4B)  // invalid command
        return true;
    switch (command) {
    case CMD_STATUS_REQUEST:
        return (answer >= ST_IDLING && answer <= ST_INITIALIZE) || (answer >= ST_POWER_UP && answer <= 0x4F);
    case CMD_RESET:
    case CMD_STACK1:
    case CMD_STACK2:
    case CMD_RETURN:
    case CMD_HOLD:
        return answer == ANSWER_ACK;
    default:
        return answer == command;
    }
}

int SendReceive(drv::TByteLink& link, easyserial::TMessage& message)
{
    const easyserial::TMessage command = message;
    for (int attempt = 0; attempt < 5; ++attempt) {
        link.DiscardInput();
        if (easyserial::SendMessage(link, command) <= 0)
            continue;
        // A few frames that are not its answer are read past.
        for (int frames = 0; frames < 4; ++frames) {
            message.Command = 0;
            if (easyserial::ReciveMsg(link, message, drv::AnswerWait(kAnswerPauseMs)) <= 0)
                break;
            if (AnswerBelongs(command.Command, message.Command))
                return 0;
        }
    }
    message.Command = ST_COMMUNICATION_ERROR;
    return -1;
}

bool CheckDevicePresent(drv::TByteLink& link)
{
    easyserial::TMessage message;
    message.Command = CMD_VERSION;
    return SendReceive(link, message) == 0 && message.Data.size() >= 30;
}

// ---- states

// Before the reset, which gives back an item in escrow and forgets the
// rest: what the device says of an item it was working on when the station
// stopped settles the pay-in that the stopped station left. A stacked item
// is acknowledged only once the owner has booked it.
int stateStartUp(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    drv::TWatchDog* s = d->StateRecord<drv::TWatchDog>(&first);
    if (first)
        d->SetStateMessage("Asking the device where its item went...");
    if (!d->Exchange(CMD_STATUS_REQUEST)) {
        // A silent device is the reset's business.
        if (d->Elapsed(s->WatchDog, kNoAnswerLimitMs))
            d->HandOver(stateResetDevice);
        return 0;
    }
    s->WatchDog = d->Now();
    d->LastStatus = d->Message.Command;
    switch (d->Message.Command) {
    case ST_STACKING:
    case ST_PAUSE:
        d->Pause(100);
        return 0;
    case ST_VEND_VALID:
        d->HandOver(stateAckVendValid);
        return 0;
    case ST_STACKED:
        if (!d->EscrowStacked())
            d->UnannouncedStacked(d->StartingUp);
        d->HandOver(stateSettleThenReset);
        return 0;
    case ST_ESCROW:
    case ST_HOLDING:
    case ST_RETURNING:
    case ST_REJECTING:
        // On its way back, or given back by the reset.
        if (!d->EscrowReturned())
            d->UnannouncedReturned(d->StartingUp);
        break;
    case ST_POWER_UP:
    case ST_POWER_UP_BILL_ACCEPTOR:
    case ST_POWER_UP_BILL_STACKER:
        d->HandOver(statePowerSupplyOn);
        return 0;
    default:
        break;
    }
    d->HandOver(stateResetDevice);
    return 0;
}

// Keeps the link alive until the owner has booked the stacked item.
int stateSettleThenReset(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    d->StateRecord<drv::TStateData>();
    if (d->OwnerSettling() && !d->QuitRequested()) {
        d->Exchange(CMD_STATUS_REQUEST);
        d->Pause(50);
        return 0;
    }
    d->HandOver(stateResetDevice);
    return 0;
}

int statePowerSupplyOn(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    d->StateRecord<drv::TStateData>();
    d->SetStateMessage("Device powerup...");
    // The item of an undecided escrow is named once and then forgotten:
    // no earlier, settled bill is ever named here.
    int32_t data = d->PendingBillData();
    bool hadEscrow = d->EscrowPending();
    if (d->Message.Command == ST_POWER_UP_BILL_ACCEPTOR)
        d->Post(d->Events.SDLEventCode_OnPowerOnWithBillInAcceptor, data);
    else if (d->Message.Command == ST_POWER_UP_BILL_STACKER)
        d->Post(d->Events.SDLEventCode_OnPowerOnWithBillInStacker, data);
    if (hadEscrow)
        d->ForgetEscrow();
    d->HandOver(stateResetDevice);
    return 0;
}

int stateResetDevice(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    drv::TStateStart* s = d->StateRecord<drv::TStateStart>(&first);
    if (first) {
        d->SetStateMessage("Reseting device...");
        d->StartingUp = false;
    }
    if (d->Exchange(CMD_RESET) && d->Answer(ANSWER_ACK)) {
        if (d->Exchange(CMD_VERSION) && d->Answer(CMD_VERSION, true)) {
            d->LinkUp();
            std::string version(d->Message.Data.begin(), d->Message.Data.end());
            d->WriteStatusFile("status", "RESETTING");
            d->WriteStatusFile("version", version);
            if (d->Exchange(CMD_BOOT_VERSION) && d->Answer(CMD_BOOT_VERSION, true)) {
                std::lock_guard<std::mutex> lock(d->StatusMutex());
                size_t n = std::min<size_t>(4, d->Message.Data.size());
                d->BootData.assign(d->Message.Data.begin(), d->Message.Data.begin() + n);
            }
        }
        d->HandOver(stateStatusRequest);
    } else if (d->Elapsed(s->StateStart, kNoAnswerLimitMs)) {
        d->HandOver(stateCommunicationError);
    }
    return 0;
}

int stateInitializing(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    TInitializingData* s = d->StateRecord<TInitializingData>(&first);
    if (first)
        d->SetStateMessage("Device init... ");
    if (d->Elapsed(s->WatchDog, kNoAnswerLimitMs)) {
        d->SetStateMessage("No response from device on " + d->SerialFileName);
        d->HandOver(stateCommunicationError);
        return 0;
    }
    if (!s->EnableDisableSent) {
        if (!d->Exchange(CMD_ENABLE_DISABLE, {0x01, 0x01}))
            return -1;
        {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            d->EchoedDenominationMask = 0;
        }
        if (!d->Exchange(CMD_ENABLE_DISABLE, {static_cast<uint8_t>(~d->DenominationMask), 0x00}) ||
            !d->Answer(CMD_ENABLE_DISABLE, true))
            return -1;
        {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            d->EchoedDenominationMask = d->Message.Data[0];
        }
        s->EnableDisableSent = true;
        s->WatchDog = d->Now();
    }
    if (!s->SecuritySent) {
        if (!d->Exchange(CMD_SECURITY, {0x00, 0x00}) || !d->Answer(CMD_SECURITY))
            return -1;
        if (!d->Exchange(CMD_SECURITY, {d->DenominationSecurityMask, 0x01}) || !d->Answer(CMD_SECURITY, true))
            return -1;
        {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            d->EchoedSecurityMask = d->Message.Data[0];
        }
        s->SecuritySent = true;
        s->WatchDog = d->Now();
    }
    if (!s->InhibitSent) {
        if (!d->Exchange(CMD_INHIBIT, {0x00}) || !d->Answer(CMD_INHIBIT, true))
            return -1;
        {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            d->Inhibit = d->Message.Data[0] != 0;
        }
        s->InhibitSent = true;
        s->WatchDog = d->Now();
    }
    if (!s->BarcodeConfigSent) {
        if (!d->Exchange(CMD_BARCODE_FUNCTION, {static_cast<uint8_t>(d->BarcodeType & 0xFF),
                                                static_cast<uint8_t>(d->BarcodeCharactersCount & 0xFF)}) ||
            !d->Answer(CMD_BARCODE_FUNCTION))
            return -1;
        uint8_t barInhibit = static_cast<uint8_t>((d->AcceptTickets ? 0 : 2) + (d->AcceptMoney ? 0 : 1));
        if (!d->Exchange(CMD_BAR_INHIBIT, {barInhibit}) || !d->Answer(CMD_BAR_INHIBIT))
            return -1;
        s->BarcodeConfigSent = true;
        s->WatchDog = d->Now();
    }
    if (d->Exchange(CMD_STATUS_REQUEST)) {
        s->WatchDog = d->Now();
        if (d->Message.Command != ST_INITIALIZE) {
            d->SetStateMessage("Device initialized!");
            d->HandOver(stateStatusRequest);
            return 0;
        }
    }
    if (d->Elapsed(s->StateStart, kInitializeLimitMs))
        d->HandOver(stateDeviceError);
    return 0;
}

int stateStatusRequest(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    drv::TWatchDog* s = d->StateRecord<drv::TWatchDog>(&first);
    if (first)
        d->WriteStatusFile("status", "OK");
    uint32_t pollMs = kPollMs;
    if (d->Exchange(CMD_STATUS_REQUEST)) {
        s->WatchDog = d->Now();
        uint8_t status = d->Message.Command;
        d->LastStatus = status;
        // What the device reports comes first: a queued command waits
        // behind it and is carried out only when it still applies.
        if (status == ST_POWER_UP || status == ST_POWER_UP_BILL_ACCEPTOR || status == ST_POWER_UP_BILL_STACKER) {
            d->HandOver(statePowerSupplyOn);
            return 0;
        }
        if (status == ST_INITIALIZE) {
            d->HandOver(stateInitializing);
            return 0;
        }
        if (status == ST_VEND_VALID) {
            d->SkipWait();
            d->HandOver(stateAckVendValid);
            return 0;
        }
        if (IsDeviceError(status)) {
            // An item on its way in when the device failed: where it went is
            // told by what the device reports once it is back.
            if (d->EscrowStackWasAccepted())
                d->OrphanEscrow();
            d->HandOver(stateDeviceError);
            return 0;
        }
        if (status == ST_RETURNING || status == ST_REJECTING) {
            // The item goes back, whatever was decided for it (a stack the
            // device took and then gave back too).
            if (!d->EscrowReturned())
                d->UnannouncedReturned();
        } else if (status == ST_STACKED) {
            d->UnannouncedStacked();
        } else if ((status == ST_IDLING || status == ST_DISABLE) && d->EscrowPending()) {
            // The device holds nothing: an item not yet on its way in went
            // back; one it took the stack of is told by what comes next.
            if (d->EscrowStackWasAccepted())
                d->OrphanEscrow();
            else
                d->EscrowReturned();
        }
        drv::TpSAFunction command = nullptr;
        if (d->TakeCommand(command)) {
            d->HandOver(command);
            return 0;
        }
        if (status == ST_ESCROW) {
            d->HandOver(stateWaitEscrowAck);
            return 0;
        }
        if (IsQuietStatus(status)) {
            pollMs = kQuietPollMs;
        } else if (status == ST_REJECTING && !d->Message.Data.empty()) {
            if (const char* reason = RejectReason(d->Message.Data[0]))
                std::printf("%s\n", reason);
            d->WaitOnClock(kRejectPauseMs);
        }
        s->WatchDog = d->Now();
    }
    if (d->Elapsed(s->WatchDog, kNoAnswerLimitMs)) {
        d->SetStateMessage("No response from device on " + d->SerialFileName);
        d->HandOver(stateCommunicationError);
        return 0;
    }
    if (d->PreviousState() == stateInitializing) {
        d->Post(d->Events.SDLEventCode_OnCommunicationOK);
        d->SetNextState(stateStatusRequest);
    }
    d->PollAgainAfter(pollMs);
    return 0;
}

int stateEnableDevice(void* record)
{
    return EnableOrDisable(record, true);
}

int stateDisableDevice(void* record)
{
    return EnableOrDisable(record, false);
}

int stateDeviceError(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    TDeviceErrorData* s = d->StateRecord<TDeviceErrorData>(&first);
    if (first) {
        d->SetStateMessage("------ Device Error Waiting for device to become ready... -------");
        d->WriteStatusFile("status", "DEV ERROR");
    }
    d->Exchange(CMD_STATUS_REQUEST);
    uint8_t status = d->Message.Command;
    if (IsDeviceError(status)) {
        if (status != s->LastError) {
            if (status == ST_STACKER_FULL) {
                d->Post(d->Events.SDLEventCode_OnStackerFull);
                d->SetStateMessage("------ Device Error: Stacker full! -------");
            }
            if (status == ST_STACKER_OPEN) {
                d->Post(d->Events.SDLEventCode_OnStackerOpen);
                d->SetStateMessage("------ Device Error: Stacker open! -------");
            }
            if (s->LastError == ST_STACKER_OPEN) {
                d->Post(d->Events.SDLEventCode_OnStackerClose);
                d->SetStateMessage("------ Device Error: Stacker closed! -------");
            }
            if (status == ST_JAM_ACCEPTOR) {
                d->Post(d->Events.SDLEventCode_OnJamInAcceptor);
                d->SetStateMessage("------ Device Error: Jam in acceptor! -------");
            }
            if (status == ST_JAM_STACKER) {
                d->Post(d->Events.SDLEventCode_OnJamInStacker);
                d->SetStateMessage("------ Device Error: Jam in stacker! -------");
            }
            if (status == ST_CHEATED) {
                d->Post(d->Events.SDLEventCode_OnCheated);
                d->SetStateMessage("------ Device Error: Cheated! -------");
            }
            s->LastError = status;
        }
        if (status == ST_FAILURE || status == ST_COMMUNICATION_ERROR)
            d->HandOver(stateResetDevice);
        return 0;
    }
    std::printf("device ok, returning to statusrequest code = %d\n", status);
    if (s->LastError == ST_STACKER_OPEN)
        d->Post(d->Events.SDLEventCode_OnStackerClose);
    // The device is ready again: the owner lifts what the fault locked.
    if (s->LastError != 0xFF)
        d->Post(d->Events.SDLEventCode_OnCommunicationOK);
    d->SetStateMessage("------ Device OK! -------");
    d->HandOver(stateStatusRequest);
    return 0;
}

int stateCommunicationError(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    d->StateRecord<drv::TStateData>(&first);
    d->ShowCommunicationError(first, true);
    d->Port.Close();
    d->Pause(1000);
    if (!d->QuitRequested() && d->ComDriverInit())
        d->HandOver(stateStartUp);
    return 0;
}

// ---- the owner's interface

TId003Drv Init(const TInitData* init)
{
    if (!init)
        return nullptr;
    TMyData* d = new (std::nothrow) TMyData(*init);
    if (!d)
        return nullptr;
    d->WriteStatusFile("version", "Connecting..");
    return drv::TBillValidator::Start(d, d->ComDriverInit() ? stateStartUp : stateCommunicationError);
}

int GetLastTicketData(TId003Drv handle, char* buffer)
{
    if (!handle)
        return -1;
    if (buffer)
        Record(handle)->CopyTicket(buffer);
    return 0;
}

} // namespace id003drv
