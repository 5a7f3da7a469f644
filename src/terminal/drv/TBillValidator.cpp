#include "TBillValidator.h"

#include <cstring>

namespace drv {

namespace {

struct TEscrowWaitData : TStateStart {
    bool Announced = false;
};

} // namespace

TFrameConfig ValidatorFrame(const char* threadName, uint32_t turnSleepMs, bool exceptionEndsThread,
                            const char* stateTextPrefix)
{
    TFrameConfig config;
    config.ThreadName = threadName;
    config.DeviceName = "bill";
    config.StateTextPrefix = stateTextPrefix;
    config.TurnSleepMs = turnSleepMs;
    config.ExceptionEndsThread = exceptionEndsThread;
    return config;
}

TBillValidator::TBillValidator(TFrameConfig config, const TBillValidatorEvents& events, const int32_t* channelData,
                               size_t channels, const TBillCommandStates& commands)
    : TDriverFrame(std::move(config)),
      Events(events),
      Commands(commands),
      mChannelData(channelData, channelData + channels)
{
}

void* TBillValidator::Start(TBillValidator* validator, TpSAFunction first)
{
    return Launch(validator, first);
}

int32_t TBillValidator::GetEventData(int channel) const
{
    if (channel < 1 || static_cast<size_t>(channel) > mChannelData.size())
        return -1;
    return mChannelData[channel - 1];
}

void TBillValidator::EscrowBill(int channel)
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    if (mEscrowPending)
        return;
    // An unknown code is no channel: it never borrows the previous bill's.
    mEscrowData = GetEventData(channel) == -1 ? 0 : channel;
    NewEscrow();
    Post(Events.SDLEventCode_OnBillAccepted, GetEventData(mEscrowData), mEscrowSerial);
}

void TBillValidator::EscrowTicket(const char* text, size_t length)
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    if (mEscrowPending)
        return;
    if (length > TICKET_CHARS)
        length = TICKET_CHARS;
    std::memset(mTicketData, 0, sizeof mTicketData);
    std::memcpy(mTicketData, text, length);
    mEscrowData = TICKET;
    NewEscrow();
    PostPointer(Events.SDLEventCode_OnTicketAccepted, mTicketData, static_cast<intptr_t>(length));
}

bool TBillValidator::EscrowStacked()
{
    return ResolveEscrow(Events.SDLEventCode_OnTicketStacked, Events.SDLEventCode_OnBillStacked);
}

bool TBillValidator::EscrowReturned()
{
    return ResolveEscrow(Events.SDLEventCode_OnTimeoutTicketReturned, Events.SDLEventCode_OnTimeoutBillReturned);
}

void TBillValidator::NewEscrow()
{
    mEscrowPending = true;
    mStackAccepted = false;
    mOrphan = false;
    mUnannouncedPosted = false;
    ++mEscrowSerial;
    mEscrowSince = Now();
}

bool TBillValidator::ResolveEscrow(int ticketCode, int billCode)
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    if (!mEscrowPending)
        return false;
    mEscrowPending = false;
    mStackAccepted = false;
    const bool stacked = billCode == Events.SDLEventCode_OnBillStacked;
    if (stacked && Events.OwnerSettlesStacked && (mEscrowData == TICKET ? ticketCode : billCode) != 0) {
        mOwnerSettling = true;
        mSettlingSince = Now();
    }
    if (mEscrowData == TICKET)
        PostPointer(ticketCode, mTicketData);
    else
        Post(billCode, GetEventData(mEscrowData));
    return true;
}

void TBillValidator::OrphanEscrow()
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    mOrphan = mOrphan || mEscrowPending;
    mUnannouncedPosted = false;
    mEscrowPending = false;
    mStackAccepted = false;
}

bool TBillValidator::PostUnannounced(int code, bool startUp)
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    if (mEscrowPending || mUnannouncedPosted || (!startUp && !mOrphan) || code == 0)
        return false;
    mUnannouncedPosted = true;
    mOrphan = false;
    if (code == Events.SDLEventCode_OnBillStacked && Events.OwnerSettlesStacked) {
        mOwnerSettling = true;
        mSettlingSince = Now();
    }
    Post(code, -1);
    return true;
}

bool TBillValidator::UnannouncedStacked(bool startUp)
{
    return PostUnannounced(Events.SDLEventCode_OnBillStacked, startUp);
}

bool TBillValidator::UnannouncedReturned(bool startUp)
{
    return PostUnannounced(Events.SDLEventCode_OnTimeoutBillReturned, startUp);
}

bool TBillValidator::OwnerSettling()
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    if (mOwnerSettling && Elapsed(mSettlingSince, SETTLE_BOUND_MS)) {
        mOwnerSettling = false;
        Log(0xD05, "%s: the stacked item was not booked within %u s; the device is let go, its event stays queued",
            Config().ThreadName.c_str(), static_cast<unsigned>(SETTLE_BOUND_MS / 1000));
    }
    return mOwnerSettling;
}

void TBillValidator::Settled()
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    mOwnerSettling = false;
}

bool TBillValidator::AwaitOwnerSettled()
{
    while (OwnerSettling()) {
        if (QuitRequested())
            return false;
        // The stacked event may be among the kept ones: the owner books
        // only what reaches it.
        FlushEvents();
        Pause(10);
    }
    return true;
}

bool TBillValidator::DecisionCurrent() const
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    return mEscrowPending && mDecidedFor == mEscrowSerial;
}

void TBillValidator::TakeDecision()
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    mDecidedFor = mEscrowSerial;
}

int TBillValidator::QueueDecision(TpSAFunction command, uint32_t item)
{
    {
        std::lock_guard<std::mutex> lock(StatusMutex());
        if (!mEscrowPending) {
            Log(0xD04, "%s: no item in escrow, the stack or return is dropped", Config().ThreadName.c_str());
            return -1;
        }
        const bool ticket = mEscrowData == TICKET;
        const bool same = item == ANY_PENDING || (item == PENDING_TICKET ? ticket : !ticket && item == mEscrowSerial);
        if (!same) {
            Log(0xD04, "%s: the stack or return for an item no longer in escrow is dropped",
                Config().ThreadName.c_str());
            return -1;
        }
        mDecidedFor = mEscrowSerial;
    }
    return QueueCommand(command);
}

bool TBillValidator::EscrowPending() const
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    return mEscrowPending;
}

void TBillValidator::EscrowStackAccepted()
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    mStackAccepted = mEscrowPending;
}

bool TBillValidator::EscrowStackWasAccepted() const
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    return mEscrowPending && mStackAccepted;
}

int TBillValidator::WaitForDecision(const TEscrowWait& wait)
{
    bool first = false;
    TEscrowWaitData* s = StateRecord<TEscrowWaitData>(&first);
    if (EscrowStackWasAccepted()) {
        // An escrow status after the device took the stack (a late answer, a
        // slow device): the item is on its way in, so its decision is not
        // asked for again and its time-out must not give it back while the
        // device stacks it (the money would be in the box, not on the
        // balance). The statuses that follow say where it went.
        Pause(100);
        HandOver(wait.PollState);
        return 0;
    }
    if (first)
        SetStateMessage("Waiting application to ack ESCROW... ");
    uint32_t since = 0;
    if (!s->Announced) {
        s->Announced = true;
        wait.Announce();
        if (EscrowPending() && EscrowData() == 0) {
            // An item of no known channel is announced with -1 and given back.
            TakeDecision();
            HandOver(wait.ReturnState);
            return 0;
        }
    }
    if (CommandWaiting()) {
        HandOver(wait.PollState);
        return 0;
    }
    if (wait.Hold)
        wait.Hold();
    if (wait.StillHeld && !wait.StillHeld()) {
        HandOver(wait.PollState);
        return 0;
    }
    {
        // Timed from the announcement: the enabling and disabling between
        // two waits do not start it anew.
        std::lock_guard<std::mutex> lock(StatusMutex());
        since = mEscrowPending ? mEscrowSince : s->StateStart;
    }
    if (Elapsed(since, wait.TimeoutMs)) {
        SetStateMessage(wait.TimeoutText);
        // The returned event follows once, when the device gives the item back.
        wait.AskStatus();
        TakeDecision();
        HandOver(wait.ReturnState);
        return 0;
    }
    // The hold goes again at the device's pace; the owner's decision, a
    // queued command, ends the wait at once.
    PollAgainAfter(100 + Config().TurnSleepMs);
    return 0;
}

void TBillValidator::ForgetEscrow()
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    mEscrowPending = false;
    mStackAccepted = false;
    mOrphan = false;
}

int TBillValidator::EscrowData() const
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    return mEscrowData;
}

int32_t TBillValidator::PendingBillData() const
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    return mEscrowPending && mEscrowData != TICKET ? GetEventData(mEscrowData) : -1;
}

void TBillValidator::CopyTicket(char* out) const
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    std::memcpy(out, mTicketData, sizeof mTicketData);
}

void TBillValidator::LinkUp()
{
    SetCommunication(true);
    Post(Events.SDLEventCode_OnCommunicationOK);
}

bool TBillValidator::LinkDown(bool onlyOnChange)
{
    const bool wasUp = SetCommunication(false);
    if (wasUp || !onlyOnChange)
        Post(Events.SDLEventCode_OnCommunicationError);
    return wasUp;
}

void TBillValidator::ShowCommunicationError(bool first, bool onlyOnChange)
{
    if (first) {
        LinkDown(onlyOnChange);
        WriteStatusFile("status", "ERROR");
        WriteStatusFile("version", "Connecting..");
    }
    SetStateMessage("------ Communication Error. Check device connection and parameters. -------");
}

void TBillValidator::ShowEnabled(bool enabled)
{
    SetStateMessage(enabled ? "Device enabled!" : "Device disabled!");
    WriteStatusFile("status", enabled ? "ENABLED" : "DISABLED");
}

void TBillValidator::CommandFailed(TBillCommand command, bool untold) const
{
    Log(0xD05, "%s: command %d given up after its retries", Config().ThreadName.c_str(), static_cast<int>(command));
    Post(Events.SDLEventCode_OnCommandFailed, command, untold ? 1 : 0);
}

namespace validator {

namespace {

int Queue(void* handle, TpSAFunction TBillCommandStates::*command)
{
    if (!handle)
        return -1;
    TBillValidator* d = TBillValidator::Of(handle);
    return d->QueueCommand(d->Commands.*command);
}

// A stack or return is queued only for the item in escrow now.
int Decide(void* handle, TpSAFunction TBillCommandStates::*command, uint32_t item = TBillValidator::ANY_PENDING)
{
    if (!handle)
        return -1;
    TBillValidator* d = TBillValidator::Of(handle);
    if (!(d->Commands.*command))
        return -1;
    return d->QueueDecision(d->Commands.*command, item);
}

} // namespace

void Destroy(void* handle)
{
    TDriverFrame::Destroy(TBillValidator::Of(handle));
}

int ItemSettled(void* handle)
{
    if (!handle)
        return -1;
    TBillValidator::Of(handle)->Settled();
    return 0;
}

int BillStack1(void* handle) { return Decide(handle, &TBillCommandStates::Stack1); }
int BillStack2(void* handle) { return Decide(handle, &TBillCommandStates::Stack2); }
int BillReturn(void* handle) { return Decide(handle, &TBillCommandStates::Return); }
int StackItem(void* handle, uint32_t item) { return Decide(handle, &TBillCommandStates::Stack1, item); }
int ReturnItem(void* handle, uint32_t item) { return Decide(handle, &TBillCommandStates::Return, item); }
int ResetDevice(void* handle) { return Queue(handle, &TBillCommandStates::Reset); }
int DisableDevice(void* handle) { return Queue(handle, &TBillCommandStates::Disable); }
int EnableDevice(void* handle) { return Queue(handle, &TBillCommandStates::Enable); }

int GetLastEscrowData(void* handle)
{
    if (!handle)
        return -1;
    const TBillValidator* d = TBillValidator::Of(handle);
    return static_cast<uint8_t>(d->GetEventData(d->EscrowData()) & 0xFF);
}

int GetDeviceData(void* handle, char*, char*, char*, char*, char*, char*, char*, char*, char*)
{
    return handle ? 0 : -1;
}

bool IsCommunicationOK(void* handle)
{
    return handle ? TBillValidator::Of(handle)->IsCommunicationOK() : true;
}

} // namespace validator
} // namespace drv
