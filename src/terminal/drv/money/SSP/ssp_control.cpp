#include "driver.h"

#include <cstring>
#include <mutex>
#include <new>
#include <string>
#include <vector>

#include "ssp_transport.h"

namespace sspdrv {

namespace {

enum : uint8_t {
    CMD_RESET = 0x01,
    CMD_SET_INHIBITS = 0x02,
    CMD_DISPLAY_ON = 0x03,
    CMD_POLL = 0x07,
    CMD_REJECT = 0x08,
    CMD_DISABLE = 0x09,
    CMD_ENABLE = 0x0A,
    CMD_SYNC = 0x11,
    CMD_HOLD = 0x18,
    OK = 0xF0,
    EV_STACKING = 0xCC,
    EV_CLEARED_FRONT = 0xE1,
    EV_CLEARED_CASHBOX = 0xE2,
    EV_CASHBOX_REMOVED = 0xE3,
    EV_CASHBOX_REPLACED = 0xE4,
    EV_FRAUD = 0xE6,
    EV_STACKER_FULL = 0xE7,
    EV_DISABLED = 0xE8,
    EV_UNSAFE_JAM = 0xE9,
    EV_SAFE_JAM = 0xEA,
    EV_STACKED = 0xEB,
    EV_REJECTED = 0xEC,
    EV_REJECTING = 0xED,
    EV_CREDIT = 0xEE,
    EV_READ = 0xEF,
    EV_SLAVE_RESET = 0xF1,
};

constexpr int kFixedPortTries = 10;
// Longest wait for the validator to come back after RESET.
constexpr uint32_t kResetLimitMs = 64000;
constexpr uint32_t kErrorHoldMs = 8000;
constexpr uint32_t kSilenceLimitMs = 8000;

// Bytes an event takes in a poll answer (code included); 0: unknown, the
// rest of the answer cannot be read.
size_t EventLength(uint8_t code)
{
    switch (code) {
    case EV_READ:
    case EV_CREDIT:
    case EV_CLEARED_FRONT:
    case EV_CLEARED_CASHBOX:
    case EV_FRAUD:
        return 2;
    case EV_STACKING:
    case EV_CASHBOX_REMOVED:
    case EV_CASHBOX_REPLACED:
    case EV_STACKER_FULL:
    case EV_DISABLED:
    case EV_UNSAFE_JAM:
    case EV_SAFE_JAM:
    case EV_STACKED:
    case EV_REJECTED:
    case EV_REJECTING:
    case EV_SLAVE_RESET:
    case 0xB5:  // channel disable
        return 1;
    default:
        return 0;
    }
}

// The states of the owner's commands; defined after them.
drv::TBillCommandStates CommandStates();

struct TMyData : drv::TBillValidator {
    explicit TMyData(const TInitData& init)
        : drv::TBillValidator(drv::ValidatorFrame("sspcontrol", 150, true), init, init.SDLEventData_Denomi, 9,
                              CommandStates()),
          SerialFileName(init.pSerialFileName, strnlen(init.pSerialFileName, 99)),
          EscrowTimeout(init.EscrowTimeOut),
          DenominationMask(init.DenominationMask)
    {
    }

    // One exchange: true when answered (the answer in Recived). The next
    // frame lets the device forget its last answer: a credit in it is
    // booked first.
    bool Exchange(std::initializer_list<uint8_t> command)
    {
        std::vector<uint8_t> data(command);
        Recived.clear();
        if (!AwaitOwnerSettled())
            return false;
        return Link && Link->Link.SendReceiveMessage(data.data(), data.size(), Recived) == 0;
    }

    // When the pending note was read (else `otherwise`): the escrow wait
    // is resumed after the owner's enable or disable, not started anew.
    uint32_t EscrowSince(uint32_t otherwise) const
    {
        std::lock_guard<std::mutex> lock(StatusMutex());
        return mEscrowPending ? mEscrowSince : otherwise;
    }

    std::unique_ptr<ssp_transport::TPortLink> Link;
    std::vector<uint8_t> Recived;
    std::string SerialFileName;
    uint32_t EscrowTimeout;
    uint8_t DenominationMask;
    uint8_t ErrorCode = 0;
};

TMyData* Record(void* record)
{
    return static_cast<TMyData*>(drv::TBillValidator::Of(record));
}

int stateStatusRequest(void* record);
int stateDeviceError(void* record);
int stateWaitEscrowAck(void* record);

int stateResetDevice(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    drv::TStateStart* s = d->StateRecord<drv::TStateStart>(&first);
    if (first || d->Elapsed(s->StateStart, kResetLimitMs)) {
        d->SetStateMessage("Reseting device...");
        d->Exchange({CMD_RESET});
        s->StateStart = d->Now();
        return 0;
    }
    // The validator restarts after RESET: it is back when it answers SYNC.
    if (!d->Exchange({CMD_SYNC}))
        return 0;
    // Only the owner's channels: channels 1 to 8 from its mask, 9 to 16 off.
    d->Exchange({CMD_SET_INHIBITS, d->DenominationMask, 0x00});
    d->Exchange({CMD_DISPLAY_ON});
    d->Exchange({CMD_ENABLE});
    d->HandOver(stateStatusRequest);
    d->LinkUp();
    return 0;
}

// Acts on every event of a poll answer, in order. True when an error
// handed over to the device error state.
bool ProcessEvents(TMyData* d)
{
    const std::vector<uint8_t>& a = d->Recived;
    if (a.empty())
        return false;
    if (a[0] != OK) {
        d->HandOver(stateDeviceError);
        return true;
    }
    if (a.size() == 1) {
        if (d->ErrorCode == EV_STACKER_FULL) {
            d->ErrorCode = 0;
            d->HandOver(stateDeviceError);
            return true;
        }
        return false;
    }
    bool error = false;
    for (size_t i = 1; i < a.size();) {
        size_t length = EventLength(a[i]);
        if (length == 0 || i + length > a.size())
            break;
        uint8_t code = a[i];
        int channel = length == 2 ? a[i + 1] : 0;
        switch (code) {
        case EV_READ:
            // Channel 0: still reading. A channel: the note waits in escrow.
            if (channel != 0) {
                d->EscrowBill(channel);
                if (!error)
                    d->HandOver(stateWaitEscrowAck);
            }
            break;
        case EV_CREDIT:
        case EV_STACKED:
            // Credited once, for the note announced and held.
            d->EscrowStacked();
            break;
        case EV_REJECTED:
            d->EscrowReturned();
            break;
        case EV_CLEARED_FRONT:
        case EV_CLEARED_CASHBOX:
            d->Post(code == EV_CLEARED_FRONT ? d->Events.SDLEventCode_OnPowerOnWithBillInAcceptor
                                             : d->Events.SDLEventCode_OnPowerOnWithBillInStacker,
                    d->GetEventData(channel));
            d->ForgetEscrow();
            break;
        case EV_CASHBOX_REMOVED:
        case EV_CASHBOX_REPLACED:
        case EV_STACKER_FULL:
        case EV_UNSAFE_JAM:
        case EV_SAFE_JAM:
            d->ErrorCode = code;
            error = true;
            break;
        default:
            break;
        }
        i += length;
    }
    if (error)
        d->HandOver(stateDeviceError);
    return error;
}

struct TStartUpData : drv::TStateData {
    int Polls = 0;
    bool Told = false;
};

// Before the reset: a note the device still holds goes back, and what the
// device still reports of its last note (answers not yet taken by a poll
// are sent again) settles the pay-in the stopped station left.
int stateStartUp(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    TStartUpData* s = d->StateRecord<TStartUpData>(&first);
    if (first)
        d->Exchange({CMD_REJECT});
    bool moving = false;
    if (!s->Told && s->Polls++ < 20 && d->Exchange({CMD_POLL}) && !d->Recived.empty() && d->Recived[0] == OK) {
        const std::vector<uint8_t>& a = d->Recived;
        for (size_t i = 1; i < a.size();) {
            const size_t length = EventLength(a[i]);
            if (length == 0 || i + length > a.size())
                break;
            switch (a[i]) {
            case EV_CREDIT:
            case EV_STACKED:
            case EV_CLEARED_CASHBOX:
                s->Told = d->UnannouncedStacked(true) || s->Told;
                break;
            case EV_REJECTED:
            case EV_CLEARED_FRONT:
                s->Told = d->UnannouncedReturned(true) || s->Told;
                break;
            case EV_READ:
            case EV_REJECTING:
            case EV_STACKING:
                // On its way: the next answers say where it went.
                moving = true;
                break;
            default:
                break;
            }
            i += length;
        }
        if (moving)
            return 0;
    }
    d->HandOver(stateResetDevice);
    return 0;
}

int stateStatusRequest(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    drv::TWatchDog* s = d->StateRecord<drv::TWatchDog>(&first);
    if (d->Exchange({CMD_POLL})) {
        s->WatchDog = d->Now();
        if (!d->IsCommunicationOK()) {
            // Back after silence: set it up again.
            d->HandOver(stateResetDevice);
            return 0;
        }
        // The answer's events count before any command runs.
        drv::TpSAFunction command = nullptr;
        if (ProcessEvents(d) || d->NextState() != stateStatusRequest)
            return 0;
        if (d->TakeCommand(command))
            d->HandOver(command);
        return 0;
    }
    if (d->Elapsed(s->WatchDog, kSilenceLimitMs))
        d->LinkDown();
    return 0;
}

int stateWaitEscrowAck(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    drv::TStateStart* s = d->StateRecord<drv::TStateStart>(&first);
    if (first)
        d->SetStateMessage("Waiting application to ack ESCROW... ");
    if (d->EscrowStackWasAccepted()) {
        // A read event after the owner's stack (a slow device): the note is
        // on its way in, so it is neither held again nor rejected at the
        // time-out. The polls that follow say where it went.
        d->HandOver(stateStatusRequest);
        return 0;
    }
    if (d->EscrowPending() && d->EscrowData() == 0) {
        // A note of no known channel is given back.
        d->Exchange({CMD_REJECT});
        d->HandOver(stateStatusRequest);
        return 0;
    }
    // A POLL would accept the held note: the owner's command is taken here.
    drv::TpSAFunction command = nullptr;
    if (d->TakeCommand(command)) {
        d->HandOver(command);
        return 0;
    }
    if (!d->EscrowPending()) {
        d->HandOver(stateStatusRequest);
        return 0;
    }
    if (d->Elapsed(d->EscrowSince(s->StateStart), d->EscrowTimeout)) {
        d->SetStateMessage("SSP: Application wait timeout, returning money...");
        d->Exchange({CMD_REJECT});
        d->HandOver(stateStatusRequest);
        return 0;
    }
    d->Exchange({CMD_HOLD});
    return 0;
}

int stateDeviceError(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    drv::TStateStart* s = d->StateRecord<drv::TStateStart>(&first);
    if (first) {
        // Posted once on entry, not every turn.
        switch (d->ErrorCode) {
        case EV_CASHBOX_REMOVED: d->Post(d->Events.SDLEventCode_OnStackerOpen); break;
        case EV_STACKER_FULL: d->Post(d->Events.SDLEventCode_OnStackerFull); break;
        case EV_CASHBOX_REPLACED:
        case 0: d->Post(d->Events.SDLEventCode_OnStackerClose); break;
        case EV_SAFE_JAM: d->Post(d->Events.SDLEventCode_OnJamInStacker); break;
        case EV_UNSAFE_JAM: d->Post(d->Events.SDLEventCode_OnJamInAcceptor); break;
        default: break;
        }
    }
    if (!d->IsCommunicationOK() || d->Elapsed(s->StateStart, kErrorHoldMs))
        d->HandOver(stateResetDevice);
    return 0;
}

// A held note still waits for the owner's stack or return: the POLL loop
// would take it in.
drv::TpSAFunction AfterCommand(TMyData* d)
{
    return d->EscrowPending() ? stateWaitEscrowAck : stateStatusRequest;
}

int stateEnableDevice(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    d->Exchange({CMD_ENABLE});
    d->HandOver(AfterCommand(d));
    return 0;
}

int stateDisableDevice(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    // A POLL would accept a held note: not while one waits for the owner.
    bool answered = !d->EscrowPending() && d->Exchange({CMD_POLL});
    d->Exchange({CMD_DISABLE});
    d->HandOver(AfterCommand(d));
    // The poll's events are not lost.
    if (answered)
        ProcessEvents(d);
    return 0;
}

// The next POLL accepts a held note: stacking sends nothing of its own.
int stateAckEscrowWithStack(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    d->EscrowStackAccepted();
    d->HandOver(stateStatusRequest);
    return 0;
}

int stateAckEscrowWithReturn(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    if (d->EscrowPending())
        d->Exchange({CMD_REJECT});
    d->HandOver(stateStatusRequest);
    return 0;
}

drv::TBillCommandStates CommandStates()
{
    return {stateAckEscrowWithStack, stateAckEscrowWithStack, stateAckEscrowWithReturn,
            stateResetDevice,        stateEnableDevice,       stateDisableDevice};
}

} // namespace

} // namespace sspdrv

namespace ssp_control {

ThSspControl Init(const sspdrv::TInitData* init)
{
    if (!init)
        return nullptr;
    sspdrv::TMyData* d = new (std::nothrow) sspdrv::TMyData(*init);
    if (!d)
        return nullptr;
    drv::TDriverFrame::TPortAccess access;
    access.open = [d](const std::string& path) {
        d->Link = ssp_transport::Init(path, 0);
        return d->Link != nullptr;
    };
    access.present = [d]() { return d->Exchange({sspdrv::CMD_SYNC}); };
    access.close = [d]() { d->Link.reset(); };
    access.fixedPresenceTries = sspdrv::kFixedPortTries;
    if (!d->ConfigurePort(d->SerialFileName, access)) {
        d->Post(init->SDLEventCode_OnCommunicationError);
        delete d;
        return nullptr;
    }
    return drv::TBillValidator::Start(d, sspdrv::stateStartUp);
}

} // namespace ssp_control
