// The station's side of ticket printing: the credits of a cash-out by ticket
// leave the balance with the print queue that holds their tickets, a ticket
// goes to the money device manager's printer, and the printer's state comes
// back as the SAS module's printer flags.
#include "TLogManager.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/SAS/TStationSAS.h"
#include "terminal/drv/system/SAS/TTicketData.h"

using tavik_sdl2::logman::WriteLog;

bool TStationSAS::OnTicketPayOut(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                                 uint64_t* after, int)
{
    const std::string queue = TicketOutQueueGet();
    return Book(std::string(), "TKT", false, cashable, restricted, nonRestricted, before, after, &queue);
}

bool TStationSAS::OnPrintTicket(TTicketData* ticket, std::string* error)
{
    TMoneyAcceptor* money = Money();
    if (ticket == nullptr || money == nullptr || !money->IsTicketPrinterConnected()) {
        if (error != nullptr)
            *error = "No ticket printer";
        return false;
    }
    // The grouped validation text names the ticket at the printer: the
    // printer reports it back as its last printed ticket.
    std::string type = ticket->GetField(T_Type);
    const std::string pad = ticket->GetField(T_Pad);
    if (pad.find_first_not_of(' ') != std::string::npos)
        type += " " + pad;
    const bool taken = money->PrintTicket(
        ticket->GetField(T_ValIdTxtB), ticket->GetField(T_Establish), ticket->GetField(T_Location),
        ticket->GetField(T_City), type, ticket->GetField(T_Amount), ticket->GetField(T_AmountTxt),
        ticket->GetField(T_Date), ticket->GetField(T_Time), ticket->GetField(T_TicketNo), ticket->GetField(T_ExpDays),
        ticket->GetField(T_MachineId), ticket->GetField(T_ValBar), ticket->GetField(T_VoidTxt),
        ticket->GetField(T_ValTxt), false);
    if (error != nullptr)
        *error = taken ? "OK" : "Printer refused the ticket";
    if (!taken)
        WriteLog(0x405, 0, "Ticket printer refused the ticket");
    return taken;
}

void TStationSAS::RefreshTicketPrinterFlags()
{
    TMoneyAcceptor* money = Money();
    if (money == nullptr || !money->IsTicketPrinterConnected()) {
        SetTicketCanPrint(false);
        return;
    }
    // The last printed ticket first: the ticketing compares it as soon as it
    // may print.
    SetLastPrintedTicketNumber(money->GetLastSuccessfulyPrintedTicketCode());
    if (money->IsTicketPrintingCompleted())
        SetFlagTicketPrinted();
    SetTicketPrintedAndReadyToPull(money->IsTicketReadyToBeTaken());
    SetTicketCanPrint(money->IsTicketPrinterReady());
}
