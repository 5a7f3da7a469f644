// The SAS module's side of ticket redemption: the bill acceptor's escrow
// state, the stack and return requests and the credit of a ticket, each run
// as the station's hook on the logic thread.
#include "TLogManager.h"
#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TSASModule.h"
#include "terminal/drv/system/SAS/TSASTicketing.h"

using tavik_sdl2::logman::WriteLog;

TSASTicketing* TSASModule::Ticketing() const
{
    return pSASChannel ? pSASChannel->SASTicketing.get() : nullptr;
}

int TSASModule::IsTicketWaitingInBA(bool keep)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    const int state = IsTicketWaitingInBill;
    if (!keep && (state == 2 || state == 3))
        IsTicketWaitingInBill = 0;
    return state;
}

void TSASModule::SetTicketWaitingInBA(int state)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    IsTicketWaitingInBill = state;
}

void TSASModule::Ticket_BA_Inserted(const std::string& ticketCode)
{
    TSASTicketing* ticketing = Ticketing();
    if (ticketing == nullptr || ticketing->TicketIn(ticketCode) == 0) {
        if (ticketing == nullptr)
            _Ticket_BA_Return();
    }
}

bool TSASModule::_Ticket_BA_Stack()
{
    RunOnLogicThread([this] { OnTicket_BA_StackRequest(); });
    return true;
}

bool TSASModule::_Ticket_BA_Return()
{
    RunOnLogicThread([this] { OnTicket_BA_ReturnRequest(); });
    return true;
}

bool TSASModule::_TicketPayIn(uint64_t credits, int kind, uint64_t* before, uint64_t* after, int gameN)
{
    bool result = false;
    RunOnLogicThread([&] {
        result = OnTicketPayIn(credits, kind, before, after, gameN);
        if (result && gameN > 0)
            result = OnTicketPayIn(credits, kind, before, after, 0);
    });
    return result;
}

void TSASModule::TicketBookingKeySet(const std::string& key)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    mTicketBookingKey = key;
}

std::string TSASModule::TicketBookingKeyGet()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return mTicketBookingKey;
}

bool TSASModule::OnTicketPayIn(uint64_t credits, int kind, uint64_t*, uint64_t*, int)
{
    WriteLog(0x400, 0, "Ticket pay-in of %llu credits of kind %d - overload this virtual function.",
             static_cast<unsigned long long>(credits), kind);
    return false;
}

void TSASModule::OnTicket_BA_ReturnRequest()
{
    WriteLog(0x400, 0, "Return the ticket in escrow - overload this virtual function.");
}

void TSASModule::OnTicket_BA_StackRequest()
{
    WriteLog(0x400, 0, "Stack the ticket in escrow - overload this virtual function.");
}
