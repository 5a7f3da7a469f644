#pragma once
// A money station with SAS (AftStation) whose money device manager drives a
// scripted ticket printer on a pseudo-terminal, set up for cash-out by
// ticket with secure-enhanced validation. The printer lives outside the
// station, so a station that is killed and started again prints on the
// same printer.
//
//   LineJobPrinter printer;
//   AftStation st(tdb.Path(), TicketPrintSettings(printer.Path()));
//   StartTicketPrinting(st);          // printer loaded, validation ID set
//   st.sas->StartCashout(12, CANCELED_CREDITS);
//   st.PumpUntil([&] { return printer.Jobs() == 1; });
#include <string>
#include <utility>
#include <vector>

#include "support/AftStation.h"
#include "terminal/drv/TSerialPort.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TSASTicketing.h"

inline std::vector<std::pair<std::string, std::string>> TicketPrintSettings(
    const std::string& printerPath, const std::vector<std::pair<std::string, std::string>>& more = {})
{
    std::vector<std::pair<std::string, std::string>> settings = {
        {"MAX_CREDITS", "0"},
        {"TICKET_TYPE", std::to_string(TMoneyAcceptor::TICKET_LINE_JOB)},
        {"TICKET_PORT", printerPath},
        {"TICKET_BAUDRATE", "19200"},
        {"BILL_CURRENCY", "EUR"},
        {"SAS_CASHOUT_PRIORITY", "TICKET"},
        {"TICKET_VALIDATION_TYPE", "ENHANCED"},
    };
    settings.insert(settings.end(), more.begin(), more.end());
    return settings;
}

inline TSASTicketing* Ticketing(AftStation& st)
{
    return st.sas->getSASChannel()->SASTicketing.get();
}

// Loads the printer and waits until the SAS module may print on it; the
// host's validation ID and sequence number as long poll 0x4C sets them
// (kept in the database: a restarted station has them already).
inline bool StartTicketPrinting(AftStation& st, bool setValidation = true)
{
    drv::SetAnswerWaitFloor(0);
    if (st.money->Load(nullptr) != 0)
        return false;
    if (setValidation && Ticketing(st)->SetMachineValidationIDAndSeqNum(0x123456, 100) != 1)
        return false;
    return st.PumpUntil([&] { return st.sas->IsTicketCanPrint(); });
}
