// The station's side of ticket printing: the credits of a cash-out by ticket
// leave the balance with the print queue that holds their tickets, a ticket
// goes to the station's ticket printer, and the printer's state comes back as
// the SAS module's printer flags.
#include "TLogManager.h"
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
    if (ticket == nullptr || !Station.TicketPrinterConnected || !Station.TicketPrinterConnected() ||
        !Station.PrintTicket) {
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
    const bool taken = Station.PrintTicket(*ticket, type);
    if (error != nullptr)
        *error = taken ? "OK" : "Printer refused the ticket";
    if (!taken)
        WriteLog(0x405, 0, "Ticket printer refused the ticket");
    return taken;
}

void TStationSAS::RefreshTicketPrinterFlags()
{
    if (!Station.TicketPrinterConnected || !Station.TicketPrinterConnected() || !Station.ReadTicketPrinter) {
        SetTicketCanPrint(false);
        return;
    }
    TTicketPrinterState printer;
    Station.ReadTicketPrinter(&printer);
    // The last printed ticket first: the ticketing compares it as soon as it
    // may print.
    SetLastPrintedTicketNumber(printer.lastPrinted);
    if (printer.printed)
        SetFlagTicketPrinted();
    SetTicketPrintedAndReadyToPull(printer.readyToPull);
    SetTicketCanPrint(printer.ready);
}
