// ID-003 driver: an item in escrow, held for the owner's decision, stacked
// or returned, and the device's vend valid acknowledged.
#include "eba_serial_drv_data.h"

#include <cstdio>

namespace ebadrv {

namespace {

constexpr uint8_t kTicketCode = 0x6F;

TMyData* Record(void* record)
{
    return static_cast<TMyData*>(drv::TBillValidator::Of(record));
}

struct TEscrowWaitData : drv::TStateData {
    uint32_t StateStart = 0;
    bool EscrowSignalSent = false;
};

struct TStartData : drv::TStateData {
    uint32_t StateStart = 0;
};

struct TVendValidData : drv::TStateData {
    uint32_t WatchDog = 0;
};

// Channel 1..9 of an escrow code, 0 for a code that names none.
int EscrowChannel(uint8_t code)
{
    if (code > 0x70)
        code = static_cast<uint8_t>(code - 0x10);
    return code >= 0x61 && code <= 0x69 ? code - 0x60 : 0;
}

int Stack(void* record, uint8_t command, const char* accepted)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    TStartData* s = d->StateRecord<TStartData>(&first);
    if (first)
        s->StateStart = d->Now();
    if (d->Exchange(command) && d->Answer(ANSWER_ACK)) {
        // Bill or ticket, it counts as stacked only with the device's vend valid.
        d->SetStateMessage(accepted);
        d->EscrowStackAccepted();
        d->HandOver(stateStatusRequest);
    } else if (d->Elapsed(s->StateStart, kNoAnswerLimitMs)) {
        d->SetStateMessage("EscrowResponseAction: Can not STACK - T_I_M_E_O_U_T...");
        d->CommandFailed(drv::BILL_COMMAND_STACK);
        d->HandOver(stateStatusRequest);
    }
    return 0;
}

} // namespace

int stateWaitEscrowAck(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    TEscrowWaitData* s = d->StateRecord<TEscrowWaitData>(&first);
    if (d->EscrowStackWasAccepted()) {
        // An escrow status after the device took the stack (a late answer, a
        // slow device): the item is on its way in, so its decision is not
        // asked for again and its time-out must not give it back while the
        // device stacks it (the money would be in the box, not on the
        // balance). The statuses that follow say where it went.
        d->Pause(100);
        d->HandOver(stateStatusRequest);
        return 0;
    }
    if (first) {
        s->StateStart = d->Now();
        d->SetStateMessage("Waiting application to ack ESCROW... ");
    }
    if (!s->EscrowSignalSent) {
        s->EscrowSignalSent = true;
        const std::vector<uint8_t>& data = d->Message.Data;
        uint8_t code = data.empty() ? 0 : data[0];
        if (code == kTicketCode) {
            d->EscrowTicket(reinterpret_cast<const char*>(data.data() + 1), data.size() - 1);
        } else {
            d->EscrowBill(EscrowChannel(code));
            if (d->EscrowPending() && d->EscrowData() == 0) {
                // A bill of no known channel is announced with -1 and given back.
                d->HandOver(stateAckEscrowWithReturn);
                return 0;
            }
        }
    }
    if (d->CommandWaiting()) {
        d->HandOver(stateStatusRequest);
        return 0;
    }
    d->Exchange(CMD_HOLD);
    d->Pause(100);
    if (d->Elapsed(s->StateStart, d->EscrowTimeout)) {
        d->SetStateMessage("EBA_DRIVER: Application wait timeout, returning money...");
        // The returned event follows once, when the device gives the item back.
        d->Exchange(CMD_STATUS_REQUEST);
        d->HandOver(stateAckEscrowWithReturn);
    }
    return 0;
}

int stateAckEscrowWithStack1(void* record)
{
    return Stack(record, CMD_STACK1, "EscrowResponseAction: Accepting bill in stack1!");
}

int stateAckEscrowWithStack2(void* record)
{
    return Stack(record, CMD_STACK2, "EscrowResponseAction: Accepting bill in stack2!");
}

int stateAckEscrowWithReturn(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    TStartData* s = d->StateRecord<TStartData>(&first);
    if (first)
        s->StateStart = d->Now();
    if (d->Exchange(CMD_RETURN) && d->Answer(ANSWER_ACK)) {
        d->SetStateMessage("EscrowResponseAction: Bill returned!");
        d->EscrowReturned();
        d->HandOver(stateStatusRequest);
    } else if (d->Elapsed(s->StateStart, kNoAnswerLimitMs)) {
        // Still undecided: the next escrow wait holds it and tries again.
        if (d->Message.Command == ST_ESCROW || d->Message.Command == ST_HOLDING)
            d->SetStateMessage("EscrowResponseAction: REJECT - T_I_M_E_O_U_T...");
        d->CommandFailed(drv::BILL_COMMAND_RETURN);
        d->HandOver(stateStatusRequest);
    }
    return 0;
}

int stateAckVendValid(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    TVendValidData* s = d->StateRecord<TVendValidData>(&first);
    if (first) {
        s->WatchDog = d->Now();
        d->SetStateMessage("VendValid acknowledge!");
        // Only the item announced in this escrow, and only once.
        if (d->EscrowStacked())
            std::printf("id003:stateAckVendValid:confirming ITEM to aplication..\n");
    }
    if (!d->Exchange(CMD_STATUS_REQUEST)) {
        if (d->Elapsed(s->WatchDog, kNoAnswerLimitMs)) {
            d->SetStateMessage("No response in vendvalid from device on " + d->SerialFileName);
            d->HandOver(stateCommunicationError);
        }
        return 0;
    }
    if (d->Message.Command == ST_VEND_VALID) {
        easyserial::TMessage ack;
        ack.Command = CMD_ACK;
        easyserial::SendMessage(d->Port, ack);
        d->Pause(500);
        s->WatchDog = d->Now();
        std::printf("id003:stateAckVendValid:SentACK to BILL\n");
        return 0;
    }
    std::printf("id003:stateAckVendValid:BILL accepted ACK(changed status from VEND_VALID)\n");
    d->HandOver(stateStatusRequest);
    return 0;
}

} // namespace ebadrv
