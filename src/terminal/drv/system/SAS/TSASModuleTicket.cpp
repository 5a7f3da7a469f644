// The SAS module's side of tickets: the bill acceptor's escrow state, the
// stack and return requests and the credit of a redeemed ticket; the
// cash-out by ticket, the debit of its credits and the hand-over of a ticket
// to the printer, each run as the station's hook on the logic thread.
#include <algorithm>

#include "MyUtilsWords.h"
#include "TAppParam.h"
#include "TApplication.h"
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

// ---------------------------------------------------------------------------
// Cash-out by ticket and printing

bool TSASModule::CheckEnhancedValidationOK() const
{
    tavik_sdl2::TApplication* a = App();
    auto text = [a](const char* name) {
        tavik_sdl2::TAppParam* param = a != nullptr ? a->GetParam(name, 15) : nullptr;
        return param != nullptr && !param->IsNull() ? param->AsString() : std::string();
    };
    return text("TICKET_VALIDATION_TYPE") != "ENHANCED" || text("VALIDATION_CONF_SET") == "1";
}

bool TSASModule::TICKETIsCashoutPossible(uint64_t credits)
{
    std::string queue;
    // A queue this long means the printer has not kept up: no more tickets.
    if (ParamGet("TICKETS_TO_PRINT", &queue) && queue.size() > 120)
        return false;
    const bool ticketOut = ParamEqual("TICKET_VALIDATION", "1");
    const bool canPrint = IsTicketCanPrint();
    bool validation = false;
    if (ParamEqual("TICKET_VALIDATION_TYPE", "ENHANCED")) {
        validation = CheckEnhancedValidationOK();
    } else if (ParamEqual("TICKET_VALIDATION_TYPE", "SYSTEM")) {
        validation = !IsLinkDown();
    }
    uint64_t limit = 0;
    if (ticketOut && canPrint && validation) {
        uint64_t outLimit = 0, base = 0;
        if (credits == 0 || !ParamGet("TICKET_OUT_LIMIT", &outLimit) || outLimit == 0)
            return true;
        if (BaseAccountUnitGet(&base) && base != 0) {
            limit = outLimit * 100 / base;
            uint64_t cashable = 0, restricted = 0, nonRestricted = 0;
            if (CreditsByKind(&cashable, &restricted, &nonRestricted, false)) {
                const uint64_t cash = std::min(cashable + nonRestricted, credits);
                const uint64_t promo = std::min(restricted, credits - cash);
                if ((promo != 0 && promo <= limit) || (cash != 0 && cash <= limit))
                    return true;
            }
        }
    }
    WriteLog(0x401, 0, "Ticket cashout not possible(validation=%d, canprint=%d, outlimit=%llu, cretocashout=%llu)",
             ticketOut ? 1 : 0, canPrint ? 1 : 0, static_cast<unsigned long long>(limit),
             static_cast<unsigned long long>(credits));
    return false;
}

bool TSASModule::_TryCashoutViaTicket(uint64_t credits)
{
    if (!TICKETIsCashoutPossible(credits))
        return false;
    _AFTLock(FINISH_GAME);
    if (IsTicketWaitingInBA(true) != 0) {
        WriteLog(0x405, 0, "Can not payout by ticket while another ticket is in escrow.");
        _AFTUnlock();
        return false;
    }
    TICKETCashoutCreditsSet(credits);
    WriteLog(0x401, 0, "Paying OUT via ticket.");
    return true;
}

void TSASModule::TICKETCashoutCreditsSet(uint64_t credits)
{
    {
        std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
        BaseCreditsToCashoutViaTICKET = credits;
    }
    if (TSASTicketing* ticketing = Ticketing(); ticketing != nullptr && credits != 0)
        ticketing->Wake();
}

uint64_t TSASModule::TICKETCashoutCreditsGet()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return BaseCreditsToCashoutViaTICKET;
}

void TSASModule::TicketOutBookingSet(const std::string& queue, const std::vector<std::pair<uint16_t, uint64_t>>& meters)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    mTicketOutQueue = queue;
    mTicketOutMeters = meters;
}

std::string TSASModule::TicketOutQueueGet()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return mTicketOutQueue;
}

std::vector<std::pair<uint16_t, uint64_t>> TSASModule::TicketOutMetersGet()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return mTicketOutMeters;
}

bool TSASModule::_TicketPayOut(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t* before,
                               uint64_t* after, int gameN)
{
    bool result = false;
    RunOnLogicThread([&] {
        result = OnTicketPayOut(cashable, restricted, nonRestricted, before, after, gameN);
        if (result && gameN > 0)
            result = OnTicketPayOut(cashable, restricted, nonRestricted, before, after, 0);
    });
    _AFTUnlock();
    return result;
}

bool TSASModule::OnTicketPayOut(uint64_t cashable, uint64_t restricted, uint64_t nonRestricted, uint64_t*, uint64_t*,
                                int)
{
    WriteLog(0x400, 0, "TICKET PAY OUT: %llu - overload this virtual function.",
             static_cast<unsigned long long>(cashable + restricted + nonRestricted));
    return false;
}

bool TSASModule::_TicketPrint(TTicketData* ticket, std::string* error)
{
    bool result = false;
    RunOnLogicThread([&] { result = OnPrintTicket(ticket, error); });
    return result;
}

bool TSASModule::OnPrintTicket(TTicketData*, std::string* error)
{
    if (error != nullptr)
        *error = "OK";
    WriteLog(0x400, 0, "Print a ticket - overload this virtual function.");
    return false;
}

void TSASModule::RaiseAction(const std::string& name)
{
    if (tavik_sdl2::TApplication* a = App())
        a->GenerateAction(name, nullptr, tavik_sdl2::ACTION_ANY);
}

std::string TSASModule::TicketFormatDate(const std::string& mmddyyyy)
{
    if (mmddyyyy.size() < 8)
        return mmddyyyy;
    return mmddyyyy.substr(2, 2) + "/" + mmddyyyy.substr(0, 2) + "/" + mmddyyyy.substr(4, 4);
}

bool TSASModule::AmountToWords(uint64_t cents, std::string* words)
{
    static const char* const kCurrencies[][2] = {
        {"EUR", "EURO"}, {"USD", "DOLLARS"}, {"CSD", "DINARA"}, {"GPB", "POUNDS"}, {"RUR", "RUBLE"}, {"RON", "LEI"},
        {"BAM", "MARKA"}, {"AUD", "DOLLARS"}, {"HRK", "KUNA"}, {" $ ", "PESOS"}, {"ALL", "LEKE"}};
    auto toWords = [](uint64_t value) {
        char text[300] = {};
        MyUtils::NumberToText(std::to_string(value).c_str(), text);
        return std::string(text);
    };
    std::string currency;
    ParamGet("BILL_CURRENCY", &currency);
    for (const auto& c : kCurrencies)
        if (currency == c[0])
            currency = c[1];
    const std::string fraction = toWords(cents % 100);
    if (words != nullptr)
        *words = toWords(cents / 100) + currency + " AND " + (fraction.empty() ? "NO " : fraction) + "CENTS";
    return true;
}
