// Ticket printing: the cash-out by ticket, the print queue, the validation
// record of a ticket to print, the ticket's texts and the hand-over to the
// printer through the SAS module, on the ticketing worker thread.
//
// Exactly once: the cash-out's credits are taken in the same transaction
// that stores the queue items (the station's booking); a queued item becomes
// a prepared ticket (record stored, item off the queue, TICKET_REC_TO_PRINT
// set) in one commit; a prepared ticket is printed until the printer
// confirms it, and is not printed again once its record is marked printed
// or the printer's last ticket is this one.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "TLogManager.h"
#include "terminal/meters/TCounterNames.h"
#include "terminal/drv/system/SAS/TSASModuleIF.h"
#include "terminal/drv/system/SAS/TSASTicketValidation.h"
#include "terminal/drv/system/SAS/TSASTicketing.h"
#include "terminal/drv/system/SAS/TTicketData.h"

using tavik_sdl2::logman::WriteLog;

namespace {

const char* const kCashout = "CASHOUT TICKET";
const char* const kRestricted = "PLAYABLE ONLY";
const char* const kHandpayReceipt = "HANDPAY RECEIPT";

bool AllDigits(const std::string& text)
{
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// "************" and the last four digits: how a ticket is named in logs.
std::string Masked(const std::string& number)
{
    return "************" + (number.size() > 4 ? number.substr(number.size() - 4) : number);
}

} // namespace

// ---------------------------------------------------------------------------
// Small helpers and texts

std::string TSASTicketing::ParamText(const char* name)
{
    // The result of ParamGet is not passed on, so callers cannot tell a missing setting from an
    // empty one.
    std::string value;
    mModule->ParamGet(name, &value);
    return value;
}

void TSASTicketing::Step(const char* name)
{
    // The hook is optional. It is called at fixed points between the commits and the printer's
    // hand-over, such as "counted", "prepared" and "printed".
    if (OnStep)
        OnStep(name);
}

bool TSASTicketing::WaitFor(const std::function<bool()>& done, uint32_t ms)
{
    // Polls every 50 ms. The condition is tested before the clock, so it is tested at least once
    // and one that comes true during the last sleep still counts. False can also mean that the
    // worker is stopping or the module is closing, not only that the time ran out.
    TSASTimer timer;
    timer.Start(ms);
    for (;;) {
        if (done())
            return true;
        if (timer.IsTimeout() || mStop || mModule->IsAwaitingClose())
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
}

int TSASTicketing::BCDToStr(const uint8_t* buffer, int nLen, std::string* sResult)
{
    // On 0 the caller's string is left as it was.
    if (nLen <= 0 || buffer == nullptr || sResult == nullptr)
        return 0;
    sResult->clear();
    for (int i = 0; i < nLen; ++i) {
        // High half of the byte first: the bytes 0x12 0x34 give "1234".
        sResult->push_back(static_cast<char>('0' + (buffer[i] >> 4)));
        sResult->push_back(static_cast<char>('0' + (buffer[i] & 0x0F)));
    }
    return 1;
}

int TSASTicketing::IsValidationNumberValid(const std::string& sValidation)
{
    return sValidation.size() == 18 && AllDigits(sValidation) ? 1 : 0;
}

bool TSASTicketing::IsDateMMDDYYYY(const std::string& text)
{
    // Tells a date from a zero-padded number of days, both eight characters long: no month is 00,
    // so "12312030" is a date and "00000030" is not.
    return text.size() == 8 && text.compare(0, 2, "00") != 0;
}

std::string TSASTicketing::TicketExpirationStr(const std::string& sExpiration, uint16_t shPoolID)
{
    char text[64];
    if (IsDateMMDDYYYY(sExpiration)) {
        std::snprintf(text, sizeof text, "%s (ID=%d)", mModule->TicketFormatDate(sExpiration).c_str(), shPoolID);
        return text;
    }
    // Base 10 is given so that leading zeros do not matter: "00000030" becomes "30 days". The pool
    // ID is shown only beside a date.
    std::snprintf(text, sizeof text, "%d days", static_cast<int>(std::strtol(sExpiration.c_str(), nullptr, 10)));
    return text;
}

std::string TSASTicketing::GetPrintingTicketText()
{
    // The ticket being printed has already left the queue, so the queue holds only those after it.
    // With two tickets, the first finds one left and sets nTicketsAll to 1, giving "1/2"; the
    // second finds none left, gives "2/2" and resets nTicketsAll. A single ticket gets no counter.
    const std::string queue = ParamText("TICKETS_TO_PRINT");
    int left = 0;
    if (!queue.empty())
        left = 1 + static_cast<int>(std::count(queue.begin(), queue.end(), '#'));
    if (left > 0 && nTicketsAll == 0)
        nTicketsAll = left;
    std::string counter;
    if (nTicketsAll > 0)
        counter = std::to_string(nTicketsAll - left + 1) + "/" + std::to_string(nTicketsAll + 1);
    if (left == 0)
        nTicketsAll = 0;
    return "Printing Ticket " + counter;
}

// ---------------------------------------------------------------------------
// Queue

bool TSASTicketing::AddTicketToValidate(uint64_t uAmount, const std::string& sType, int bAddEvent)
{
    if (uAmount == 0)
        return false;
    std::string queue = ParamText("TICKETS_TO_PRINT");
    if (!queue.empty())
        queue += "#";
    // An item is the amount in cents, a tilde and the type, and items are joined by #, as in
    // "450~CASHOUT TICKET#50~PLAYABLE ONLY". PrintStep and PrintTicket split the text at these two
    // signs, so a type must contain neither.
    queue += std::to_string(uAmount) + "~" + sType;
    if (bAddEvent != 0)
        WriteLog(0x401, 0, "Ticket type %s for %s has to be printed", sType.c_str(),
                 mModule->FormatToCurrency(uAmount, true).c_str());
    return mModule->ParamSaveTogether({{"TICKETS_TO_PRINT", queue}});
}

// ---------------------------------------------------------------------------
// Events

std::string TSASTicketing::TicketEvent(const std::string& sEvent, const std::string& sPhase,
                                       const std::string& sTicketCode, const std::string& sAmount,
                                       const std::string& sError, const std::string& sTicketType, int)
{
    // An event that matches none of the names below keeps this answer.
    std::string answer = "NACK";
    if (sEvent == "credit cancel by ticket")
        answer = CreditCancelByTicket(sAmount);
    else if (sEvent == "validate handpay")
        answer = ValidateHandpay(sAmount, sTicketType);
    else if (sEvent == "ticket print")
        answer = TicketPrintEvent(sPhase, sTicketCode, sAmount, sError, sTicketType);
    else if (sEvent == "ticket in")
        answer = TicketInEvent(sPhase, sTicketCode, sAmount, sError, sTicketType);
    // Runs after every event, whatever the answer was.
    mModule->_AFTUnlock();
    return answer;
}

std::string TSASTicketing::ValidateHandpay(const std::string& sAmount, const std::string& sTicketType)
{
    if (sTicketType != kHandpayReceipt)
        return "NACK";
    const uint64_t amount = std::strtoull(sAmount.c_str(), nullptr, 10);
    WriteLog(0x401, 0, "Handpay receipt: %s", mModule->FormatToCurrency(amount, true).c_str());
    {
        // Queued by the worker, the one writer of the print queue.
        std::lock_guard<std::mutex> lock(mReceiptMutex);
        mPendingReceipts.push_back(amount);
    }
    // Called after the mutex is released, so the woken worker can take the receipts at once.
    Wake();
    // The receipt meters count when the receipt is accepted, not when it is printed.
    mModule->MeterAdd(METER_HANDPAY_RECEIPT_CENTS, amount, 0);
    mModule->MeterAdd(METER_HANDPAY_RECEIPT_QTY, 1, 0);
    return "ACK";
}

std::string TSASTicketing::CreditCancelByTicket(const std::string& sAmount)
{
    uint64_t base = 0, outLimit = 0, cashable = 0, restricted = 0, nonRestricted = 0;
    // Without a credit unit nothing can be divided into credits: refused.
    if (!mModule->BaseAccountUnitGet(&base) || base == 0)
        return "NACK";
    mModule->ParamGet("TICKET_OUT_LIMIT", &outLimit);
    // The amounts by kind are in credits, while sAmount is in cents; base is the number of cents
    // in one credit and converts between them.
    if (!mModule->CreditsByKind(&cashable, &restricted, &nonRestricted, true))
        return "NACK";
    // Whole credits only, the remainder is dropped: 1003 cents at a base of 5 are 200 credits.
    const uint64_t credits = std::strtoull(sAmount.c_str(), nullptr, 10) / base;
    // Credits are taken in a fixed order: cashable, then nonrestricted, then restricted. For 100
    // credits with 60 cashable, 30 nonrestricted and 50 restricted on the machine, the split is
    // 60, 30 and 10.
    uint64_t cash = std::min(credits, cashable);
    uint64_t nonres = cash < credits ? std::min(nonRestricted, credits - cash) : 0;
    uint64_t promo = 0;
    if (cash + nonres < credits) {
        if (restricted != 0 && mValidation->PrintPromoTickets() == 0) {
            mModule->ShowMessage("PAYOUT for Restricted Credit(promotional) is disabled.", 4000);
            WriteLog(0, 0, "SAS Warning: Restricted credit validation is disabled in configuration.");
            // A pause of three seconds that a stop or a closing module cuts short. The cash-out
            // then goes on without the restricted part.
            WaitFor([] { return false; }, 3000);
        } else {
            promo = std::min(restricted, credits - cash - nonres);
        }
    }
    uint64_t cashOverLimit = 0, restrictedOverLimit = 0;
    if (outLimit != 0) {
        // The limit times 100 is in cents, then divided into credits: a limit of 50 at a base of 5
        // is 1000 credits. A limit of 0 means none.
        const uint64_t limit = outLimit * 100 / base;
        // A part over the limit is not cut down to it but held back whole: with a limit of 1000,
        // 1200 credits give no ticket rather than one for 1000. Cashable and nonrestricted credits
        // are measured together, since they share a ticket.
        if (cash + nonres > limit) {
            cashOverLimit = cash + nonres;
            cash = nonres = 0;
        }
        if (promo > limit) {
            restrictedOverLimit = promo;
            promo = 0;
        }
        // Nothing is left for a ticket. CashoutStep turns this answer into a handpay.
        if (cash + nonres == 0 && promo == 0)
            return "NACK";
    }
    if (cash + nonres + promo == 0)
        return "NACK";

    bool paid = false;
    bool numbered = false;
    // System validation has to get its number for these amounts before any credit is taken; secure
    // enhanced validation only needs its configuration set. In any other mode numbered stays false
    // and the cash-out is refused.
    if (IsSystemValidation()) {
        numbered = mValidation->GetSystemValidationNumber(cash + nonres, promo) == 1;
        if (!numbered)
            WriteLog(0x405, 0, "Can not pay by ticket because System validation number not sent by online.");
    } else if (IsSecureEnhancedValidation()) {
        numbered = IsValidationConfigurationSet();
        if (!numbered)
            WriteLog(0x405, 0,
                     "Can not pay by ticket because Validation ID and sequence number were not sent by online.");
    }
    if (numbered) {
        // The tickets join the queue in the transaction that takes their credits.
        std::string queue = ParamText("TICKETS_TO_PRINT");
        // Worked through at a base of 5 with 60 cashable, 30 nonrestricted and 10 restricted
        // credits: the queue gains "450~CASHOUT TICKET" and "50~PLAYABLE ONLY",
        // METER_TICKET_OUT_QTY is listed twice with 1, and METER_TICKET_OUT_CREDITS gets 100.
        std::vector<std::pair<uint16_t, uint64_t>> meters;
        const uint64_t cashCents = (cash + nonres) * base, promoCents = promo * base;
        auto queueItem = [&queue](uint64_t cents, const char* type) {
            if (!queue.empty())
                queue += "#";
            queue += std::to_string(cents) + "~" + type;
        };
        if (cash + nonres > 0) {
            queueItem(cashCents, kCashout);
            meters.insert(meters.end(), {{METER_TICKET_OUT_QTY, 1},
                                         {METER_CASHABLE_TICKET_OUT_CENTS, cashCents},
                                         {METER_CASHABLE_TICKET_OUT_QTY, 1},
                                         {METER_CASHABLE_TICKET_OUT_CREDITS, cash + nonres}});
        }
        if (promo > 0) {
            queueItem(promoCents, kRestricted);
            meters.insert(meters.end(), {{METER_TICKET_OUT_QTY, 1},
                                         {METER_RESTRICTED_TICKET_OUT_CENTS, promoCents},
                                         {METER_RESTRICTED_TICKET_OUT_QTY, 1},
                                         {METER_RESTRICTED_TICKET_OUT_CREDITS, promo}});
        }
        meters.push_back({METER_TICKET_OUT_CREDITS, cash + nonres + promo});
        // Has to be set before _TicketPayOut, whose transaction stores the queue and the meters
        // along with taking the credits.
        mModule->TicketOutBookingSet(queue, meters);
        uint64_t before = 0, after = 0;
        // Nonrestricted credit leaves on the cash-out ticket.
        paid = mModule->_TicketPayOut(cash, promo, nonres, &before, &after, 0);
        // Cleared whether or not the payout went through, so that no later payout books these
        // tickets again.
        mModule->TicketOutBookingSet(std::string(), {});
        if (paid) {
            // The transaction has already stored the queue and the meters, so only the values in
            // memory are brought up to date here. After a refused payout the queue in memory is
            // still the old one.
            mModule->ParamSetInMemory("TICKETS_TO_PRINT", queue);
            Step("counted");
            for (const auto& meter : meters)
                mModule->MeterAddBooked(meter.first, meter.second);
            Step("booked");
            WriteLog(0x401, 0,
                     "Canceled credit %s(cashable=%llu, restricted=%llu, nonrestricted->cashable=%llu) will be paid "
                     "by ticket.",
                     mModule->FormatToCurrency((cash + promo + nonres) * base, true).c_str(),
                     static_cast<unsigned long long>(cash), static_cast<unsigned long long>(promo),
                     static_cast<unsigned long long>(nonres));
            if (cash + nonres > 0)
                WriteLog(0x401, 0, "Ticket type %s for %s has to be printed", kCashout,
                         mModule->FormatToCurrency(cashCents, true).c_str());
            if (promo > 0)
                WriteLog(0x401, 0, "Ticket type %s for %s has to be printed", kRestricted,
                         mModule->FormatToCurrency(promoCents, true).c_str());
        }
    }
    // The part over the limit, once the rest has left by ticket (a refused
    // cash-out goes to a handpay of everything instead).
    if (paid && restrictedOverLimit != 0)
        mModule->RaiseAction("MessageCannotHandpayRestricted");
    else if (paid && cashOverLimit != 0)
        mModule->_HanpdayStart_sasRequest(cashOverLimit, mModule->getHandpayMode());
    return paid ? "ACK" : "NACK";
}

std::string TSASTicketing::TicketPrintEvent(const std::string& sPhase, const std::string& sTicketCode,
                                            const std::string& sAmount, const std::string& sError,
                                            const std::string& sTicketType)
{
    const std::string money = mModule->FormatToCurrency(std::strtoull(sAmount.c_str(), nullptr, 10), true);
    if (sPhase == "started") {
        // The item left the queue in the commit that stored its record.
        WriteLog(0x401, 0, "Print start: %s %s (%s).", sTicketType.c_str(), money.c_str(), sTicketCode.c_str());
        return "ACK";
    }
    if (sPhase == "finished")
        WriteLog(0x401, 0, "Print finish: %s %s (%s).", sTicketType.c_str(), money.c_str(), sTicketCode.c_str());
    else if (sPhase == "error")
        WriteLog(0x401, 0, "Print error: %s for ticket %s %s (%s).", sError.c_str(), sTicketType.c_str(),
                 money.c_str(), sTicketCode.c_str());
    // Every phase is acknowledged, an unknown one too; this event only writes to the log.
    return "ACK";
}

// ---------------------------------------------------------------------------
// Preparing and printing

std::string TSASTicketing::QueueWithout(const std::string& item)
{
    const std::string queue = ParamText("TICKETS_TO_PRINT");
    // Only works out the new queue text; the caller stores it, so that it can go into the same
    // commit as other values.
    const size_t at = queue.find(item);
    if (at == std::string::npos) {
        WriteLog(0x405, 0,
                 "Deleting printed ticket from tickets_to_print list. Ticket (%s) is not in the tickets_to_print list. "
                 "tickets_to_print list (%s) was cleared.",
                 item.c_str(), queue.c_str());
        return std::string();
    }
    // Whatever stood in front of the item is dropped together with it.
    if (at > 0)
        WriteLog(0x405, 0, "Ticket (%s), was not correctly deleted from tickets_to_print list.",
                 queue.substr(0, at).c_str());
    // The extra 1 skips the # behind the item: taking "450~CASHOUT TICKET" off "450~CASHOUT
    // TICKET#50~PLAYABLE ONLY" leaves "50~PLAYABLE ONLY". For the last item this lands past the
    // end, and the queue becomes empty.
    const size_t after = at + item.size() + 1;
    return after < queue.size() ? queue.substr(after) : std::string();
}

int TSASTicketing::PrintTicket(const std::string& sTicketToPrint)
{
    const size_t tilde = sTicketToPrint.find('~');
    // Without a tilde there is no amount and type to read, and the whole queue is cleared.
    if (tilde == std::string::npos) {
        mModule->ParamSaveTogether({{"TICKETS_TO_PRINT", ""}});
        return 0;
    }
    const std::string amountText = sTicketToPrint.substr(0, tilde);
    const std::string type = sTicketToPrint.substr(tilde + 1);
    const int validationType = TSASTicketValidation::TypeOf(type);
    if (validationType < 0 || !AllDigits(amountText) || amountText.size() > 10) {
        // No ticket can be printed for it: it must not hold up the tickets
        // behind it.
        WriteLog(0x405, 0, "Ticket %s cannot be printed; taken off the tickets to print.", sTicketToPrint.c_str());
        mModule->ParamSaveTogether({{"TICKETS_TO_PRINT", QueueWithout(sTicketToPrint)}});
        return 0;
    }
    // The item stays at the head of the queue, and a later PrintStep tries it again once the
    // buffer has room.
    if (mValidation->IsValidationBufferFull())
        return 1;
    TSASTicketValidation::Ticket ticket;
    ticket.type = static_cast<uint8_t>(validationType);
    ticket.amountCents = std::strtoull(amountText.c_str(), nullptr, 10);
    mModule->GetTime(ticket.date, ticket.time);
    uint64_t ticketNumber = 0;
    mModule->ParamGet("TICKET_NUMBER", &ticketNumber);
    // Ticket numbers run from 0 to 9999 and start over: 9998 is followed by 9999, and 9999 by 0.
    ticketNumber = ticketNumber + 1 > 9999 ? 0 : ticketNumber + 1;
    ticket.ticketNumber = static_cast<uint16_t>(ticketNumber);
    ticket.expiration = mValidation->GetStrExpiration(validationType);
    // These values are only collected here. CreateTicketRecord stores them together with the
    // record, so the item cannot leave the queue without a record to print.
    TSASValidationBuffer::StoreWith with = {{"TICKETS_TO_PRINT", QueueWithout(sTicketToPrint)},
                                            {"TICKET_NUMBER", std::to_string(ticketNumber)}};
    if (ticket.type == TSASValidationRecord::PLAYABLE_ONLY) {
        // The restricted ticket takes over the pool ID, and the commit that stores its record
        // clears the ID and the expiration.
        uint64_t pool = 0;
        mModule->ParamGet("PREV_POOL_ID", &pool);
        ticket.poolID = static_cast<uint16_t>(pool);
        with.push_back({"PREV_RESTRICTED_EXPIRATION", ""});
        with.push_back({"PREV_POOL_ID", "0"});
    }
    // Kept so that the queue in memory can be put back if the commit fails.
    const std::string queueBefore = ParamText("TICKETS_TO_PRINT");
    // The record, the item off the queue and the record to print: one commit.
    const int position = mValidation->CreateTicketRecord(ticket, [&](int pos) {
        // The slot is known only once CreateTicketRecord has chosen it, so its position is added
        // to the commit from this callback.
        TSASValidationBuffer::StoreWith values = with;
        values.push_back({"TICKET_REC_TO_PRINT", std::to_string(pos)});
        return values;
    });
    if (position < 0) {
        // Nothing was stored: memory follows the store.
        mModule->ParamSetInMemory("TICKETS_TO_PRINT", queueBefore);
        mModule->ParamSetInMemory("TICKET_REC_TO_PRINT", std::string());
        return 1;
    }
    // Read back from the buffer because the local ticket does not carry the validation number.
    TSASValidationRecord record;
    mValidation->Record(position, &record);
    TicketEvent("ticket print", "started", Masked(record.Validation()), amountText, std::string(), type, position);
    Step("prepared");
    return 1;
}

int TSASTicketing::PrintTicketToPrinter(int nRecPos)
{
    // TICKET_REC_TO_PRINT is the only mark that a ticket is still to be printed. It is cleared
    // when the record holds no ticket, when the ticket turns out to be printed already and when
    // the printer has confirmed it. The other returns leave it set, so a later PrintStep comes
    // back to the same record.
    if (!mModule->IsTicketCanPrint())
        return 0;
    TSASValidationRecord record;
    // A record the host has read already is still printed: only a free slot
    // holds no ticket.
    if (nRecPos < 0 || nRecPos >= TSASValidationBuffer::RECORDS || !mValidation->Record(nRecPos, &record) ||
        (record.IsRead() && record.AmountCents() == 0)) {
        WriteLog(0x405, 0, "ERROR: No validation record %d to print", nRecPos);
        mModule->ParamSaveTogether({{"TICKET_REC_TO_PRINT", ""}});
        return 0;
    }
    const std::string full = record.Validation();
    // Groups the 18 digits as 2-4-4-4-4: 123456789012345678 becomes 12-3456-7890-1234-5678. The
    // printer's last ticket number is compared with this text further down, so its form must stay
    // the one the printer reports.
    const std::string grouped = full.substr(0, 2) + "-" + full.substr(2, 4) + "-" + full.substr(6, 4) + "-" +
                                full.substr(10, 4) + "-" + full.substr(14, 4);
    const std::string amountDigits = record.Amount();
    const uint64_t amount = record.AmountCents();
    const uint8_t validationType = record.Type();
    mModule->ParamSaveTogether(
        {{"PRINTED_VALIDATION_NUM", record.ValidationNumber()}, {"PRINTED_TICKET_AMOUNT", amountDigits}});

    TTicketData ticket;
    ticket.ClrData();
    std::string title = kCashout;
    int form = 1;
    if (validationType == TSASValidationRecord::PLAYABLE_ONLY) {
        title = ParamText("RESTRICTED_TICKET_TXT");
    } else if (validationType == TSASValidationRecord::HANDPAY_RECEIPT) {
        title = kHandpayReceipt;
        form = 2;
    }
    // The title of a restricted ticket comes from a setting and may read differently, so the
    // events get the fixed type name.
    const std::string typeText = validationType == TSASValidationRecord::PLAYABLE_ONLY ? kRestricted : title;
    ticket.SetField(T_Establish, ParamText("TICKET_LOCATION"));
    ticket.SetField(T_Location, ParamText("TICKET_ADDRESS_1"));
    ticket.SetField(T_City, ParamText("TICKET_ADDRESS_2"));
    ticket.SetField(T_Type, title);
    if (IsValidationNumberValid(full) == 0)
        WriteLog(0x405, 0, "ERROR: Validation number not valid %s", Masked(full).c_str());
    const std::string code = Masked(full);
    ticket.SetField(T_ValBar, full);
    ticket.SetField(T_ValTxt, "VALIDATION");
    ticket.SetField(T_ValIdTxtB, grouped);
    const std::string time = record.Time();
    ticket.SetField(T_Date, mModule->TicketFormatDate(record.Date()));
    // Cuts HHMMSS into its parts: "142530" is printed as 14:25:30.
    ticket.SetField(T_Time, time.substr(0, 2) + ":" + time.substr(2, 2) + ":" + time.substr(4, 2));
    char text[64];
    std::snprintf(text, sizeof text, "TICKET #%04d", record.TicketNumber());
    ticket.SetField(T_TicketNo, text);
    std::string words;
    mModule->AmountToWords(amount, &words);
    ticket.SetField(T_AmountTxt, words);
    ticket.SetField(T_Amount, ParamText("BILL_CURRENCY").substr(0, 3) + " " + mModule->FormatToCurrency(amount, false));
    ticket.SetField(T_Pad, validationType == TSASValidationRecord::PLAYABLE_ONLY ? "*** NO CASH VALUE ***" : " ");
    ticket.SetField(T_VoidTxt, "Ticket Void after");
    ticket.SetField(T_ExpDays, TicketExpirationStr(record.Expiration(), record.PoolID()));
    uint64_t asset = 0;
    mModule->ParamGet("AFT_ASSET_NUMBER", &asset);
    // The asset number names the machine when there is one. Otherwise the host ID and the low byte
    // of the online address do: an address of 261 (0x105) is shown as 5.
    if (asset != 0) {
        std::snprintf(text, sizeof text, "%s %llu", "ASSET#", static_cast<unsigned long long>(asset));
    } else {
        uint64_t host = 0, address = 0;
        mModule->ParamGet("HOST_ID", &host);
        mModule->ParamGet("ONLINE_SYSTEM_ADDRESS", &address);
        std::snprintf(text, sizeof text, "Machine# %llu-%d", static_cast<unsigned long long>(host),
                      static_cast<int>(address & 0xFF));
    }
    ticket.SetField(T_MachineId, text);
    // Needs T_ValIdTxtB and T_Pad filled in before it. A handpay receipt gets the blank pad here
    // instead of a second copy of the validation number.
    ticket.SetField(T_ValIdTxtR, ticket.GetField(form == 1 ? T_ValIdTxtB : T_Pad));

    // Printed before a restart: the record says so, or the printer does.
    std::string last;
    mModule->GetLastPrintedTicketNumber(last);
    if (record.IsPrinted() || last == grouped) {
        TicketEvent("ticket print", "error", code, amountDigits, "Already printed", std::string(), nRecPos);
        // Only the printer knew of this ticket: it came out, but the run ended before the record
        // was marked. The record is caught up before it is let go.
        if (!record.IsPrinted())
            mValidation->MarkPrinted(nRecPos);
        mModule->ParamSaveTogether({{"TICKET_REC_TO_PRINT", ""}});
        return 0;
    }
    mModule->ShowMessage(GetPrintingTicketText() + " " + mModule->FormatToCurrency(amount, true), 0);
    mModule->PlaySound("ticket_payout.wav");
    // Clears a confirmation left from an earlier ticket, which the wait below would otherwise take
    // for this one.
    mModule->ResetFlagTicketPrinted();
    std::string error;
    const bool handed = mModule->_TicketPrint(&ticket, &error);
    Step("handed");
    // Stays false when the hand-over is refused, as there is then no confirmation to wait for.
    bool printed = false;
    if (handed)
        printed = WaitFor([this] { return mModule->ResetFlagTicketPrinted(); }, 30000);
    // Gives the ticket up to five seconds to reach the slot. The result is not used; only the
    // printer's confirmation decides.
    WaitFor([this] { return mModule->IsTicketPrintedAndReadyToPull(); }, 5000);
    mModule->HideMessage();
    // The record stays the one to print. If the ticket did come out after all, the next attempt
    // finds its number as the printer's last and does not print it twice.
    if (!printed) {
        TicketEvent("ticket print", "error", code, amountDigits, "ERROR: Ticket was possibly not printed. " + error,
                    typeText, nRecPos);
        return 0;
    }
    Step("printed");
    const std::string answer =
        TicketEvent("ticket print", "finished", code, amountDigits, std::string(), typeText, nRecPos);
    if (answer.compare(0, 3, "ACK") != 0)
        return 0;
    // Marked printed (exception 0x3D for the host) before the record is let go.
    mValidation->MarkPrinted(nRecPos);
    // If the run ends just before this line, the next attempt finds the record marked printed and
    // only clears the setting.
    mModule->ParamSaveTogether({{"TICKET_REC_TO_PRINT", ""}});
    // Holds the worker for up to a minute until the ticket is taken. Its outcome is stored by now,
    // so a stop during this wait loses nothing.
    WaitFor([this] { return !mModule->IsTicketPrintedAndReadyToPull(); }, 60000);
    return 1;
}

// ---------------------------------------------------------------------------
// Worker steps

void TSASTicketing::CashoutStep()
{
    const uint64_t credits = mModule->TICKETCashoutCreditsGet();
    if (credits == 0)
        return;
    uint64_t base = 0;
    mModule->BaseAccountUnitGet(&base);
    // The credits go out as cents, and CreditCancelByTicket divides them by the same base again.
    const std::string answer = TicketEvent("credit cancel by ticket", std::string(), std::string(),
                                           std::to_string(credits * base), std::string(), std::string(), 0);
    std::printf("%s\n", answer.c_str());
    // The 0 asks for a handpay of everything, unlike the call in CreditCancelByTicket, which names
    // the amount over the limit.
    if (answer == "NACK")
        mModule->_HanpdayStart_sasRequest(0, mModule->getHandpayMode());
    // Cleared last, after the ticket or the handpay has been dealt with, so the request stays set
    // while it is being worked on.
    mModule->TICKETCashoutCreditsSet(0);
}

void TSASTicketing::PrintStep()
{
    std::vector<uint64_t> receipts;
    {
        std::lock_guard<std::mutex> lock(mReceiptMutex);
        // The swap keeps the lock short: the receipts are stored after it is released, so
        // ValidateHandpay does not wait for the database.
        receipts.swap(mPendingReceipts);
    }
    for (uint64_t amount : receipts)
        AddTicketToValidate(amount, kHandpayReceipt, 1);
    // Read after the receipts have joined the queue, so one that has just come in can be prepared
    // in this same pass.
    const std::string record = ParamText("TICKET_REC_TO_PRINT");
    const std::string queue = ParamText("TICKETS_TO_PRINT");
    // Without a # find returns npos, and the whole text is the first item.
    const std::string first = queue.substr(0, queue.find('#'));
    // Both texts were read before this point, so one pass either prepares a ticket or prints one.
    // A record still to print keeps the next item in the queue, so there is at most one prepared
    // ticket at a time.
    if (mModule->IsTicketCanPrint()) {
        if (!first.empty() && record.empty())
            PrintTicket(first);
        if (!record.empty())
            PrintTicketToPrinter(static_cast<int>(std::strtol(record.c_str(), nullptr, 10)));
    } else if (mValidation->TicketOutEnabled() && (!record.empty() || !first.empty())) {
        // Shown only while a ticket is waiting and ticket-out is enabled; it tells a ticket left
        // in the slot from other printer trouble.
        mModule->ShowMessage(mModule->IsTicketPrintedAndReadyToPull() ? "Waiting printer: PLEASE TAKE TICKET"
                                                                       : "Waiting printer: PLEASE CHECK PRINTER!",
                             1500);
    }
}
