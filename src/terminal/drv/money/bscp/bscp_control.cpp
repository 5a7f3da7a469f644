/*
 * Runs the validator as state functions over one TMyData record. stateResetDevice restarts the
 * device and hands over to stateStatusRequest, which polls it, turns status bits into status
 * files, events and escrow calls, and goes back to the reset after five seconds without a usable
 * status. A bill in escrow passes to the shared ebds::stateWaitEscrowAck. The flags in TMyData
 * carry what was already reported from poll to poll, and the two current masks go into polls,
 * stack and return messages alike.
 */
#include "bscp_control.h"

#include "bscp_transport.h"
#include "terminal/drv/money/ebds/ebds_validator.h"

namespace bscpdrv {

namespace {

using namespace ebds;

constexpr uint32_t kLostAfterMs = 5000;

// The link, texts and states of this driver; defined after the states.
ebds::TEbdsSetup Setup();

struct TMyData : ebds::TEbdsValidator {
    explicit TMyData(const TInitData& init)
        : TEbdsValidator(Setup(), init, init.SDLEventData_Denomi, 14, init.pSerialFileName, init.EscrowTimeOut),
          MaskH(init.DenominationMaskH & 0x7F),
          MaskL(init.DenominationMaskL & 0x7F),
          CurrMaskH(MaskH),
          CurrMaskL(MaskL)
    {
        InitCommunication(false);
    }

    int DoPoll() override
    {
        // DataBytes points into Recived, so it is dropped first and a failed exchange leaves null.
        // The codes differ: -3 is no answer, -4 an answer that is not a six-byte status of type 2.
        DataBytes = nullptr;
        if (Exchange({CurrMaskL, 0x1C, CurrMaskH}, 1) < 0)
            return -3;
        ReadReply();
        return DataBytes ? 0 : -4;
    }
    void ReadReply() override { DataBytes = ReplyType == 2 && Recived.size() == 6 ? Recived.data() : nullptr; }
    std::vector<uint8_t> StackMessage() const override { return {CurrMaskL, 0x3C, CurrMaskH}; }
    std::vector<uint8_t> ReturnMessage() const override { return {CurrMaskL, 0x5C, CurrMaskH}; }
    void AnnounceEscrow() override { EscrowBill(EscrowChannel); }
    // The masks travel in every poll: a disable is polled twice.
    void SendEnables(bool enable) override
    {
        // Disabling zeroes only the current masks; MaskL and MaskH keep the owner's choice for the
        // next enable. Stack and return messages sent meanwhile carry the zeros too.
        CurrMaskL = enable ? MaskL : 0;
        CurrMaskH = enable ? MaskH : 0;
        DoPoll();
        if (!enable)
            DoPoll();
    }

    // Bits 3 to 6 of status byte 2: the channel, 1 to 14.
    int Channel() const { return (DataBytes[2] >> 3) & 0x0F; }
    void ClearConditions()
    {
        Accepting = Escrowed = Stacking = Returning = Jammed = StackerFull = OutOfService = Calibrating = false;
    }

    // Must stay declared before the current masks, which are initialised from these two in
    // declaration order.
    const uint8_t MaskH;
    const uint8_t MaskL;
    uint8_t CurrMaskH;
    uint8_t CurrMaskL;
    int EscrowChannel = 0;
    bool Inhibit = true;  // under the status lock
    bool Accepting = false;
    bool Escrowed = false;
    bool Jammed = false;
    bool StackerFull = false;
    bool OutOfService = false;
    bool Calibrating = false;
};

TMyData* Record(void* record)
{
    return static_cast<TMyData*>(drv::TBillValidator::Of(record));
}

int stateStatusRequest(void* record);

int stateResetDevice(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    d->StateRecord<drv::TStateData>();
    d->Status = S1_CASSETTE;
    d->ClearConditions();
    // A note left undecided across a reset is never credited.
    d->EscrowReturned();
    // A failed exchange leaves the state unchanged, so the next turn starts over from the top.
    if (d->Exchange({0x1F, 0x10, 0x00}, 1) < 0 || d->Exchange({0x1F, 0x10, 0x00}, 1) < 0)
        return 0;
    if (d->Link)
        d->Link->Link.ResetSeq();
    // Only silence (-3) holds the driver here; a reply of another shape (-4) still proves that the
    // device answers.
    if (d->DoPoll() == -3)
        return 0;
    d->HandOver(stateStatusRequest);
    d->LinkUp();
    return 0;
}

void Condition(TMyData* d, const char* text, const char* status, int event)
{
    d->SetStateMessage(text);
    d->WriteStatusFile("status", status);
    d->Post(event);
}

int stateStatusRequest(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    drv::TWatchDog* s = d->StateRecord<drv::TWatchDog>(&first);
    if (first) {
        d->WriteStatusFile("version", "BSCP");
        d->WriteStatusFile("status", "OK");
    }
    // A reply of the wrong shape counts as silence here, since it does not refresh the watchdog.
    if (d->DoPoll() < 0) {
        if (d->Elapsed(s->WatchDog, kLostAfterMs)) {
            d->LinkDown();
            d->HandOver(stateResetDevice);
        }
        return 0;
    }
    s->WatchDog = d->Now();
    drv::TpSAFunction command = nullptr;
    if (d->TakeCommand(command)) {
        d->HandOver(command);
        return 0;
    }
    const uint8_t b0 = d->DataBytes[0], b1 = d->DataBytes[1], b2 = d->DataBytes[2];
    {
        // The braces release the lock before any event is posted below.
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        d->Inhibit = (b2 & 0x04) != 0;
    }
    // Idling ends a condition: the flags are cleared, and the recovery event is posted only if one
    // of the four faults was set. The test must therefore come before ClearConditions.
    if (b0 & S0_IDLING) {
        if (d->Jammed || d->StackerFull || d->OutOfService || d->Calibrating)
            d->Post(d->Events.SDLEventCode_OnCommunicationOK);
        d->ClearConditions();
    }
    // One branch runs per poll, and its flag lets the next poll reach further down. With accepting
    // and jammed both set, the first poll reports accepting and the second the jam.
    if (!d->Accepting && (b0 & S0_ACCEPTING)) {
        d->Accepting = true;
        d->WriteStatusFile("status", "Accepting..");
    } else if ((!d->Escrowed || !d->EscrowPending()) && (b0 & S0_ESCROW)) {
        // (A note decided in the stack state leaves Escrowed behind: the
        // next one is new as soon as nothing waits.)
        d->Accepting = false;
        d->Escrowed = true;
        // Kept here because AnnounceEscrow needs it when a later reply may have replaced this one.
        // A byte 2 of 0x28 gives 0x28 >> 3 = 5, channel 5.
        d->EscrowChannel = d->Channel();
        d->WriteStatusFile("status", "Escrowed");
        d->HandOver(ebds::stateWaitEscrowAck);
    } else if (!d->Stacking && (b0 & S0_STACKING)) {
        d->Stacking = true;
        d->WriteStatusFile("status", "Stacking..");
    } else if (!d->Returning && (b0 & S0_RETURNING)) {
        d->Returning = true;
        d->WriteStatusFile("status", "Returning..");
    } else if (!d->Jammed && (b1 & S1_JAMMED)) {
        d->Jammed = true;
        // Lets stacking be reported anew after the jam.
        d->Stacking = false;
        Condition(d, "------ Device Error: Jam in acceptor! -------", "Jammed", d->Events.SDLEventCode_OnJamInAcceptor);
    } else if (!d->StackerFull && (b1 & S1_STACKER_FULL)) {
        d->StackerFull = true;
        Condition(d, "------ Device Error: Stacker full! -------", "Stacker full",
                  d->Events.SDLEventCode_OnJamInStacker);
    } else if (!d->OutOfService && (b2 & 0x04)) {
        d->OutOfService = true;
        Condition(d, "------ Device Error: Out of service! -------", "Out of service", 0);
    } else if (!d->Calibrating && (b1 & S1_CALIBRATING)) {
        d->Calibrating = true;
        Condition(d, "------ Device Error: Calibrating! -------", "Calibrating", 0);
    } else if (b0 & S0_STACKED) {
        // Posted once per note: only the note announced and undecided.
        d->Stacking = d->Escrowed = false;
        d->EscrowStacked();
    } else if (b0 & S0_RETURNED) {
        d->Stacking = d->Returning = d->Escrowed = false;
        d->EscrowReturned();
    } else {
        if (b1 & S1_REJECTED)
            d->Stacking = false;
        d->Rejection((b1 & S1_REJECTED) != 0);
        if (d->CassetteChange(b1, true) < 0)
            d->Escrowed = false;
    }
    return 0;
}

ebds::TEbdsSetup Setup()
{
    return {drv::ValidatorFrame("bscpcontrol", 150, true), bscp_transport::BSCP_LINK, {0x00, 0x10, 0x00},
            "BSCP_CONTROL: Application wait timeout, returning money...", stateStatusRequest, stateResetDevice};
}

} // namespace

} // namespace bscpdrv

namespace bscp_control {

ThBscpControl Init(const bscpdrv::TInitData* init)
{
    return ebds::TEbdsValidator::Create<bscpdrv::TMyData>(init);
}

} // namespace bscp_control
