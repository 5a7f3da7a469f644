#pragma once
// What every bill validator driver shares on top of the driver frame: the
// owner's event codes and channel data values, and the escrow record that
// keeps the money rule in one place: an item in escrow is announced once,
// and its stacked or returned event is posted once, only for the item that
// was announced and is still undecided, never from an earlier item's data.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TDriverFrame.h"

namespace drv {

// Event codes chosen by the owner; 0 posts nothing.
struct TBillValidatorEvents {
    int32_t SDLEventCode_OnBillAccepted = 0;
    int32_t SDLEventCode_OnBillStacked = 0;
    int32_t SDLEventCode_OnTimeoutBillReturned = 0;
    int32_t SDLEventCode_OnStackerOpen = 0;
    int32_t SDLEventCode_OnStackerClose = 0;
    int32_t SDLEventCode_OnStackerFull = 0;
    int32_t SDLEventCode_OnJamInAcceptor = 0;
    int32_t SDLEventCode_OnJamInStacker = 0;
    int32_t SDLEventCode_OnPowerOnWithBillInAcceptor = 0;
    int32_t SDLEventCode_OnPowerOnWithBillInStacker = 0;
    int32_t SDLEventCode_OnCommunicationError = 0;
    int32_t SDLEventCode_OnCommunicationOK = 0;
    int32_t SDLEventCode_OnTicketAccepted = 0;
    int32_t SDLEventCode_OnTicketStacked = 0;
    int32_t SDLEventCode_OnTimeoutTicketReturned = 0;
    // A command the device never carried out after its retries; data1 is
    // the command (TBillCommand), data2 1 when the device will never tell
    // where the item went.
    int32_t SDLEventCode_OnCommandFailed = 0;
    // The device reports a cheating attempt.
    int32_t SDLEventCode_OnCheated = 0;
    // The owner books a stacked item and then calls ItemSettled: a driver
    // whose device keeps the item until acknowledged acknowledges it only
    // then, so that a stop in between leaves the device still telling.
    bool OwnerSettlesStacked = false;
};

enum TBillCommand : int32_t {
    BILL_COMMAND_STACK = 1,
    BILL_COMMAND_RETURN = 2,
    BILL_COMMAND_ENABLE = 3,
    BILL_COMMAND_DISABLE = 4,
    BILL_COMMAND_RESET = 5,
};

// The states that carry out the owner's commands; null where the device has
// no such command (the owner's call then gives -1).
struct TBillCommandStates {
    TpSAFunction Stack1 = nullptr;
    TpSAFunction Stack2 = nullptr;
    TpSAFunction Return = nullptr;
    TpSAFunction Reset = nullptr;
    TpSAFunction Enable = nullptr;
    TpSAFunction Disable = nullptr;
};

// The wait for the owner's decision on an item in escrow, as the drivers
// whose device holds an item for a while share it.
struct TEscrowWait {
    TpSAFunction PollState;     // polls on and takes the owner's command
    TpSAFunction ReturnState;   // gives the item back
    uint32_t TimeoutMs;
    std::string TimeoutText;    // state text when the time is up
    std::function<void()> Announce;   // EscrowBill / EscrowTicket of what the last status shows
    std::function<void()> Hold;       // every turn the item waits (empty: nothing to send)
    std::function<void()> AskStatus;  // once, before the item goes back at the time-out
    // After each hold: the device still holds the item (empty: not asked).
    // When it no longer does, the poll state reads what became of it.
    std::function<bool()> StillHeld;
};

// A validator's thread name and turn pause; the device name is "bill".
TFrameConfig ValidatorFrame(const char* threadName, uint32_t turnSleepMs, bool exceptionEndsThread,
                            const char* stateTextPrefix = "");

class TBillValidator : public TDriverFrame {
public:
    static constexpr int TICKET = 100;  // EscrowData of a barcode ticket
    static constexpr size_t TICKET_CHARS = 18;

    TBillValidator(TFrameConfig config, const TBillValidatorEvents& events, const int32_t* channelData,
                   size_t channels, const TBillCommandStates& commands);

    // A driver handle, and the record every state gets, is this base.
    static TBillValidator* Of(void* handle) { return static_cast<TBillValidator*>(handle); }
    // Starts the driver thread in `first`: the handle, or null (record deleted).
    static void* Start(TBillValidator* validator, TpSAFunction first);

    // The owner's data value of bill channel 1 ... N; -1 for any other.
    int32_t GetEventData(int channel) const;

    // ---- escrow (driver thread; the status lock is taken inside)
    // A bill of `channel` (0 or out of range: unknown, data -1) or a ticket
    // is in escrow: posts the accepted event unless this item was announced.
    void EscrowBill(int channel);
    void EscrowTicket(const char* text, size_t length);
    // The announced item is stacked / returned: posts once, then forgets it.
    // False when nothing undecided was in escrow (nothing is posted).
    bool EscrowStacked();
    bool EscrowReturned();
    bool EscrowPending() const;
    // The device took the owner's stack command for the pending item: from
    // then on only the device's statuses say where it goes (it is neither
    // offered to the owner again nor returned on the escrow wait's time-out).
    void EscrowStackAccepted();
    bool EscrowStackWasAccepted() const;
    // One turn of the escrow wait (a state's body): announces the item once
    // (an item of no known channel goes straight back), hands over to the
    // poll as soon as the owner's command waits, holds the item, and at the
    // time-out asks for the status once and gives the item back. An item
    // whose stack the device already took is not waited for again.
    int WaitForDecision(const TEscrowWait& wait);
    // The device lost the item (a power-up): forgotten without an event.
    void ForgetEscrow();
    // The decision on the pending item was given up (or the device fell into
    // an error with it): forgotten, but what the device reports of it next
    // (stacked or returned) is still told, through the Unannounced calls.
    void OrphanEscrow();
    // The device reports an item stacked or returned that this driver did
    // not announce (a stop of the station, an item given up): the stacked or
    // returned event with data -1, once per item (until the next escrow).
    // At start-up always, as the pay-in the stopped station left is their
    // only record; later only for an item given up. True when posted.
    bool UnannouncedStacked(bool startUp = false);
    bool UnannouncedReturned(bool startUp = false);
    // The owner has not yet booked the last stacked item (OwnerSettlesStacked).
    // Waited for at most SETTLE_BOUND_MS on the station clock: then the
    // device is let go, and the stacked event, which is never dropped, still
    // books the credit when the owner takes it (a stop before that leaves
    // the bill's pay-in open for the attendant).
    static constexpr uint32_t SETTLE_BOUND_MS = 60000;
    bool OwnerSettling();
    void Settled();
    // Waits until the owner has booked the stacked item, before the next
    // exchange lets the device forget it (events kept are pushed meanwhile);
    // false when the thread is stopped.
    bool AwaitOwnerSettled();
    // The owner's decision is for the item pending now: a stack or return
    // queued for an item that has ended since is dropped.
    bool DecisionCurrent() const;
    // The driver decides on the pending item itself (its own return).
    void TakeDecision();
    // What is or was last in escrow: a channel, TICKET, or 0.
    int EscrowData() const;
    // The pending item's channel data value, -1 when none or a ticket.
    int32_t PendingBillData() const;
    // Copies the last ticket's text (19 bytes with its terminator).
    void CopyTicket(char* out) const;
    // The link came up: the flag and the communication-OK event.
    void LinkUp();
    // The link went down: the flag and the communication-error event; with
    // onlyOnChange the event only when the link was up. True when it was up.
    bool LinkDown(bool onlyOnChange = true);
    // A turn of a communication-error state: on the first the link goes down
    // (LinkDown) and the status files say so; the state text every turn.
    void ShowCommunicationError(bool first, bool onlyOnChange);
    // The owner's enable or disable was carried out: state text and status file.
    void ShowEnabled(bool enabled);
    // Reports a command given up after its retries; untold: the device will
    // never say where the item went (its pay-in goes to the attendant).
    void CommandFailed(TBillCommand command, bool untold = false) const;

    const TBillValidatorEvents Events;
    const TBillCommandStates Commands;

    // The item a decision is for: the serial a bill's accepted event carries
    // in data2 (from 1 on), PENDING_TICKET for a ticket (its event carries
    // its length there), ANY_PENDING for whatever is in escrow now.
    static constexpr uint32_t ANY_PENDING = 0;
    static constexpr uint32_t PENDING_TICKET = 0xFFFFFFFFu;
    // Owner's thread: a stack or return is queued for the item, only while
    // that item is in escrow; otherwise -1 (the command is not queued): a
    // decision on an item that ended never reaches the next one.
    int QueueDecision(TpSAFunction command, uint32_t item = ANY_PENDING);

protected:
    void NewEscrow();  // under the status lock
    bool ResolveEscrow(int ticketCode, int billCode);
    bool PostUnannounced(int code, bool startUp);

    std::vector<int32_t> mChannelData;
    int mEscrowData = 0;
    bool mEscrowPending = false;
    bool mStackAccepted = false;
    // Items announced so far, and the one the owner's last decision is for.
    uint32_t mEscrowSerial = 0;
    uint32_t mDecidedFor = 0;
    uint32_t mEscrowSince = 0;   // when the pending item was announced
    bool mOrphan = false;        // an item given up, its outcome not yet told
    bool mUnannouncedPosted = false;
    bool mOwnerSettling = false;
    uint32_t mSettlingSince = 0;
    char mTicketData[TICKET_CHARS + 1] = {};
};

// The owner's calls on a validator handle, the same for every driver (null
// gives -1, or true for IsCommunicationOK). Commands are queued (0) and run
// on the driver thread in the order given.
namespace validator {

// Ends the driver's thread and frees it; nothing for a null handle.
void Destroy(void* handle);
// The owner booked the stacked item it was told of (0; -1 for null).
int ItemSettled(void* handle);
// A stack or return of the item in escrow now.
int BillStack1(void* handle);
int BillStack2(void* handle);
int BillReturn(void* handle);
// The owner's stack or return of the item its accepted event named
// (TBillValidator::QueueDecision): -1 when that item is no longer in escrow.
int StackItem(void* handle, uint32_t item);
int ReturnItem(void* handle, uint32_t item);
int ResetDevice(void* handle);
int DisableDevice(void* handle);
int EnableDevice(void* handle);
// The last escrow's channel data value as a byte (255: none or a ticket).
int GetLastEscrowData(void* handle);
// The device reports no such data: 0, buffers untouched.
int GetDeviceData(void* handle, char* modelCode, char* countryCode, char* modelNumber, char* stackerType,
                  char* interfaceType, char* softwareVersion, char* softwareDate, char* crc, char* bootData);
bool IsCommunicationOK(void* handle);

} // namespace validator
} // namespace drv
