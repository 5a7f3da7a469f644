// ID-003 driver: an item in escrow, held for the owner's decision, stacked
// or returned, and the device's vend valid acknowledged.
#include "id003_drv_data.h"

#include <cstdio>

namespace id003drv {

namespace {

constexpr uint8_t kTicketCode = 0x6F;

TMyData* Record(void* record)
{
    return static_cast<TMyData*>(drv::TBillValidator::Of(record));
}

// Channel 1..9 of an escrow code, 0 for a code that names none.
int EscrowChannel(uint8_t code)
{
    if (code > 0x70)
        code = static_cast<uint8_t>(code - 0x10);
    return code >= 0x61 && code <= 0x69 ? code - 0x60 : 0;
}

// Announces the item of the last escrow status: a ticket, or a bill.
void AnnounceEscrow(TMyData* d)
{
    const std::vector<uint8_t>& data = d->Message.Data;
    uint8_t code = data.empty() ? 0 : data[0];
    if (code == kTicketCode)
        d->EscrowTicket(reinterpret_cast<const char*>(data.data() + 1), data.size() - 1);
    else
        d->EscrowBill(EscrowChannel(code));
}

// Sends the owner's stack or return until the device acknowledges it; past
// the no-answer limit the command is given up and reported, and the item
// with it. A decision is carried out only for the item it was made for,
// while the device still holds it.
int Decide(void* record, uint8_t command, const char* done)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    const bool stack = command != CMD_RETURN;
    bool first = false;
    drv::TStateStart* s = d->StateRecord<drv::TStateStart>(&first);
    const bool held = d->LastStatus == ST_ESCROW || d->LastStatus == ST_HOLDING;
    if (!d->DecisionCurrent() || (first && !held)) {
        d->SetStateMessage("EscrowResponseAction: no item in escrow, command dropped");
        d->HandOver(stateStatusRequest);
        return 0;
    }
    if (d->Exchange(command) && d->Answer(ANSWER_ACK)) {
        d->SetStateMessage(done);
        // A stacked bill or ticket counts only with the device's vend valid.
        if (stack)
            d->EscrowStackAccepted();
        else
            d->EscrowReturned();
        d->HandOver(stateStatusRequest);
    } else if (d->Answer(0x4B)) {
        // The device holds nothing: its statuses tell what became of the item.
        d->HandOver(stateStatusRequest);
    } else if (d->Elapsed(s->StateStart, kNoAnswerLimitMs)) {
        if (stack)
            d->SetStateMessage("EscrowResponseAction: Can not STACK - T_I_M_E_O_U_T...");
        else
            d->SetStateMessage("EscrowResponseAction: REJECT - T_I_M_E_O_U_T...");
        d->CommandFailed(stack ? drv::BILL_COMMAND_STACK : drv::BILL_COMMAND_RETURN);
        // The next item is not held behind this one.
        d->OrphanEscrow();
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
    return d->WaitForDecision({stateStatusRequest, stateAckEscrowWithReturn, d->EscrowTimeout,
                               "ID003_DRIVER: Application wait timeout, returning money...",
                               [d] { AnnounceEscrow(d); }, [d] { d->Exchange(CMD_HOLD); },
                               [d] {
                                   d->Exchange(CMD_STATUS_REQUEST);
                                   d->LastStatus = d->Message.Command;
                               },
                               [d] {
                                   if (!d->Exchange(CMD_STATUS_REQUEST))
                                       return true;
                                   d->LastStatus = d->Message.Command;
                                   return d->LastStatus == ST_ESCROW || d->LastStatus == ST_HOLDING;
                               }});
}

int stateAckEscrowWithStack1(void* record)
{
    return Decide(record, CMD_STACK1, "EscrowResponseAction: Accepting bill in stack1!");
}

int stateAckEscrowWithStack2(void* record)
{
    return Decide(record, CMD_STACK2, "EscrowResponseAction: Accepting bill in stack2!");
}

int stateAckEscrowWithReturn(void* record)
{
    return Decide(record, CMD_RETURN, "EscrowResponseAction: Bill returned!");
}

int stateAckVendValid(void* record)
{
    TMyData* d = Record(record);
    if (!d)
        return -1;
    bool first = false;
    drv::TWatchDog* s = d->StateRecord<drv::TWatchDog>(&first);
    if (first) {
        d->SetStateMessage("VendValid acknowledge!");
        // Only the item announced in this escrow, and only once; one the
        // driver did not announce only when the station has just started or
        // gave the item up.
        if (d->EscrowStacked() || d->UnannouncedStacked(d->StartingUp))
            std::printf("id003:stateAckVendValid:confirming ITEM to aplication..\n");
    }
    if (!d->Exchange(CMD_STATUS_REQUEST)) {
        if (d->Elapsed(s->WatchDog, kNoAnswerLimitMs)) {
            d->SetStateMessage("No response in vendvalid from device on " + d->SerialFileName);
            d->HandOver(stateCommunicationError);
        }
        return 0;
    }
    d->LastStatus = d->Message.Command;
    if (d->Message.Command == ST_VEND_VALID) {
        s->WatchDog = d->Now();
        // The ACK lets the device forget the item: not before its credit is
        // booked.
        if (d->OwnerSettling() && !d->QuitRequested()) {
            d->Pause(50);
            return 0;
        }
        easyserial::TMessage ack;
        ack.Command = CMD_ACK;
        easyserial::SendMessage(d->Port, ack);
        d->Pause(500);
        std::printf("id003:stateAckVendValid:SentACK to BILL\n");
        return 0;
    }
    std::printf("id003:stateAckVendValid:BILL accepted ACK(changed status from VEND_VALID)\n");
    d->HandOver(d->StartingUp ? stateResetDevice : stateStatusRequest);
    return 0;
}

} // namespace id003drv
