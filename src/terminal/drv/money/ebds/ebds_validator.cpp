#include "ebds_validator.h"

#include <cstring>

namespace ebds {

namespace {

constexpr int kNamedPortTries = 10;

TEbdsValidator* Record(void* record)
{
    return static_cast<TEbdsValidator*>(drv::TBillValidator::Of(record));
}

drv::TBillCommandStates CommandStates(const TEbdsSetup& setup)
{
    drv::TBillCommandStates commands;
    commands.Stack1 = commands.Stack2 = stateAckEscrowWithStack;
    commands.Return = stateAckEscrowWithReturn;
    commands.Reset = setup.Reset;
    commands.Enable = stateEnableDevice;
    commands.Disable = stateDisableDevice;
    return commands;
}

// Polls until status byte 0 has one of `bits` (all of them with `all`);
// false at the bound or when the thread is stopped.
bool Await(TEbdsValidator* d, uint8_t bits, bool all, uint32_t start)
{
    while (!d->QuitRequested()) {
        if (d->DoPoll() >= 0 && d->DataBytes) {
            uint8_t seen = d->DataBytes[0] & bits;
            if (all ? seen == bits : seen != 0)
                return true;
        }
        if (d->Elapsed(start, kAckLimitMs))
            return false;
    }
    return false;
}

int AckEscrow(void* record, bool stack)
{
    TEbdsValidator* d = Record(record);
    if (!d)
        return -1;
    d->Exchange(stack ? d->StackMessage() : d->ReturnMessage(), 1);
    const uint8_t moving = stack ? S0_STACKING : S0_RETURNING;
    const uint8_t done = stack ? S0_STACKED : S0_RETURNED;
    uint32_t start = d->Now();
    // A quick device may be done before the first poll sees it moving.
    if (Await(d, moving | done, false, start) && Await(d, done | S0_IDLING, true, start)) {
        if (stack)
            d->EscrowStacked();
        else
            d->EscrowReturned();
        // Until the device has moved on: idle, or already the next note.
        Await(d, S0_IDLING | S0_ACCEPTING | S0_ESCROW, false, start);
    } else if (!d->QuitRequested()) {
        d->CommandFailed(stack ? drv::BILL_COMMAND_STACK : drv::BILL_COMMAND_RETURN);
    }
    d->HandOver(d->PollState);
    return 0;
}

int SetEnabled(void* record, bool enable)
{
    TEbdsValidator* d = Record(record);
    if (!d)
        return -1;
    d->ShowEnabled(enable);
    d->SendEnables(enable);
    d->HandOver(d->PollState);
    return 0;
}

} // namespace

TEbdsValidator::TEbdsValidator(const TEbdsSetup& setup, const drv::TBillValidatorEvents& events,
                               const int32_t* channelData, size_t channels, const char* portName,
                               uint32_t escrowTimeout)
    : drv::TBillValidator(setup.Frame, events, channelData, channels, CommandStates(setup)),
      SerialFileName(portName, strnlen(portName, 99)),
      EscrowTimeout(escrowTimeout),
      PollState(setup.Poll),
      mSetup(setup)
{
}

void* TEbdsValidator::Connect(TEbdsValidator* d)
{
    d->WriteStatusFile("version", "Connecting..");
    if (!d->OpenPort() || !d->StartThread(stateStartUp, static_cast<drv::TBillValidator*>(d))) {
        d->LinkDown(false);
        delete d;
        return nullptr;
    }
    return static_cast<drv::TBillValidator*>(d);
}

bool TEbdsValidator::OpenPort()
{
    drv::TDriverFrame::TPortAccess access;
    access.open = [this](const std::string& path) {
        Link = ebds_transport::Init(path, 0, mSetup.LinkValues);
        return Link != nullptr;
    };
    access.present = [this]() { return Exchange(mSetup.Presence, 1) >= 0; };
    access.close = [this]() { Link.reset(); };
    access.fixedPresenceTries = kNamedPortTries;
    return ConfigurePort(SerialFileName, access);
}

void TEbdsValidator::Rejection(bool rejected)
{
    if (rejected && !mRejected && !EscrowReturned())
        Post(Events.SDLEventCode_OnTimeoutBillReturned, 0);
    mRejected = rejected;
}

int TEbdsValidator::CassetteChange(uint8_t b1, bool statusFile)
{
    int change = 0;
    if ((Status & S1_CASSETTE) && !(b1 & S1_CASSETTE))
        change = -1;
    else if (!(Status & S1_CASSETTE) && (b1 & S1_CASSETTE))
        change = 1;
    Status = b1 & S1_CASSETTE;
    if (change == 0)
        return 0;
    SetStateMessage(change < 0 ? "------ Device Error: Stacker open! -------"
                               : "------ Device Error: Stacker closed! -------");
    if (statusFile)
        WriteStatusFile("status", change < 0 ? "Stacker open" : "Stacker closed");
    Post(change < 0 ? Events.SDLEventCode_OnStackerOpen : Events.SDLEventCode_OnStackerClose);
    return change;
}

int TEbdsValidator::Exchange(const std::vector<uint8_t>& data, uint8_t messageType)
{
    // The next frame lets the device forget its last status: a stacked
    // note in it is booked first.
    if (!Link || !AwaitOwnerSettled())
        return -1;
    ReplyType = messageType;
    return Link->Link.SendReceiveMessage(data.data(), data.size(), Recived, ReplyType);
}

namespace {

struct TStartUpData : drv::TStateData {
    int Polls = 0;
    bool ReturnSent = false;
};

} // namespace

int stateStartUp(void* record)
{
    TEbdsValidator* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    TStartUpData* s = d->StateRecord<TStartUpData>(&first);
    // The presence check's reply is the device's first word; then polls. A
    // silent device is the reset's business.
    if (first)
        d->ReadReply();
    if (s->Polls++ < 20 && (first ? d->DataBytes != nullptr : d->DoPoll() >= 0 && d->DataBytes)) {
        const uint8_t b0 = d->DataBytes[0];
        if (b0 & S0_STACKED) {
            d->UnannouncedStacked(true);
        } else if (b0 & S0_RETURNED) {
            d->UnannouncedReturned(true);
        } else if (b0 & S0_ESCROW) {
            // Never stacked on a guess: it goes back, and its returned
            // status settles the pay-in.
            if (!s->ReturnSent)
                d->Exchange(d->ReturnMessage(), 1);
            s->ReturnSent = true;
            return 0;
        } else if (b0 & (S0_STACKING | S0_RETURNING)) {
            return 0;
        }
    }
    d->HandOver(d->Commands.Reset);
    return 0;
}

int stateWaitEscrowAck(void* record)
{
    TEbdsValidator* d = Record(record);
    if (!d)
        return -1;
    return d->WaitForDecision({d->PollState, stateAckEscrowWithReturn, d->EscrowTimeout, d->TimeoutText(),
                               [d] { d->AnnounceEscrow(); }, nullptr, [d] { d->DoPoll(); }, nullptr});
}

int stateAckEscrowWithStack(void* record)
{
    return AckEscrow(record, true);
}

int stateAckEscrowWithReturn(void* record)
{
    return AckEscrow(record, false);
}

int stateEnableDevice(void* record)
{
    return SetEnabled(record, true);
}

int stateDisableDevice(void* record)
{
    return SetEnabled(record, false);
}

} // namespace ebds
