/*
 * Takes a ticket from the bill acceptor through its redemption with the host, calculates
 * secure-enhanced validation numbers and runs the worker thread for all ticket work. A ticket goes
 * into escrow in TicketIn, is reported in Answer70, approved in Answer71 and credited by
 * RedeemTicket once the host has acknowledged that reply. m_cRedemptionStatus holds the step
 * reached and m_cGMStatusCode what the host is told. The poll handlers only record decisions;
 * crediting, time-outs and the return of a refused ticket happen in WorkPass. Escrow code and
 * redemption data have separate mutexes, and mDataMutex is not recursive, so helpers that take it
 * must be called without it.
 */
#include "terminal/drv/system/SAS/TSASTicketing.h"

#include <pthread.h>

#include <chrono>
#include <map>

#include "TLogManager.h"
#include "terminal/meters/TCounterNames.h"
#include "terminal/drv/system/SAS/TSASAftTransaction.h"
#include "terminal/drv/system/SAS/TSASModuleIF.h"
#include "terminal/drv/system/SAS/TSASPoll.h"
#include "terminal/drv/system/SAS/TSASTicketValidation.h"

using tavik_sdl2::logman::WriteLog;

namespace {

// The widths match the poll fields: 18 digits fill 9 BCD bytes, 10 digits fill 5.
const char* const kNoValidation = "000000000000000000";
const char* const kNoAmount = "0000000000";

// Empty text counts as all zeros too, so a validation that was never set takes the same path as
// the placeholder.
bool AllZeros(const std::string& text)
{
    return text.find_first_not_of('0') == std::string::npos;
}

} // namespace

std::string TSASTicketing::GetTicketTransferTxt(uint8_t code)
{
    static const std::map<int, std::string> table{
        {0x00, "VALID CASHABLE TICKET"},
        {0x01, "VALID RESTRICTED PROMOTIONAL TICKET"},
        {0x02, "VALID NONRESTRICTED PROMOTIONAL TICKET"},
        {0x80, "UNABLE TO VALIDATE"},
        {0x81, "NOT A VALID VALIDATION NUMBER"},
        {0x82, "VALIDATION NUMBER NOT IN SYSTEM"},
        {0x83, "TICKET MARKED PENDING IN SYSTEM"},
        {0x84, "TICKET ALREADY REDEEMED"},
        {0x85, "TICKET EXPIERED"},
        {0x86, "VALIDATION INFORMATION NOT AVAILABLE"},
        {0x87, "TICKET AMONT DOES NOT MATCH SYSTEM AMOUNT"},
        {0x88, "TICKET AMOUNT EXCEEDS AUTO REDEMPTION LIMIT"},
        {0xFF, "REQUEST FOR CURRENT TICKET STATUS"}};
    return FindMsg(table, code);
}

// The first three codes equal the transfer codes of valid tickets, which lets RedeemTicket use the
// host's transfer code directly as the final status.
std::string TSASTicketing::GetGamingMachineStatusTxt(uint8_t code)
{
    static const std::map<int, std::string> table{
        {0x00, "CASHABLE TICKET REDEEMED"},
        {0x01, "RESTRICTED PROMOTIONAL TICKET REDEMED"},
        {0x02, "NONRESTRICTED PROMOTIONAL TICKET REDEEMED"},
        {0x20, "WAITING FOR LONG POLL 71"},
        {0x40, "TICKET REDEMPTION PENDING"},
        {0x80, "TICKET REJECTED BY HOST OR UNKNOWN"},
        {0x81, "VALIDATION NUMBER DOES NOT MATCH"},
        {0x82, "NOT A VALID TRANSFER FUNCTION"},
        {0x83, "NOT A VALID TRANSFER AMOUNT"},
        {0x84, "TRANSFER AMOUNT EXCEEDED THE GM CREDIT LIMIT"},
        {0x85, "TRANSFER AMOUNT NOT AN EVEN MULTIPLE OF GM DENOMINATION"},
        {0x86, "TRANSFER_AMOUNT_DOES_NOT_MATCH_TICKET_AMOUNT"},
        {0x87, "GAMING MACHINE UNABLE TO ACCEPT TRANSFER AT THIS TIME"},
        {0x88, "TICKET REJECTED DUE TO TIMEOUT"},
        {0x89, "TICKET REJECTED DUE TO COMM LINK DOWN"},
        {0x8A, "TICKET REDEMPTION DISABLED"},
        {0x8B, "TICKET REJECTED DUE TO VALIDATOR FAILURE"},
        {0xC0, "NOT_COMPATIBLE_WITH_CURRENT_REDEMPTION_CYCLE"},
        {0xFF, "NO VALIDATION INFORMATION AVAILABLE"}};
    return FindMsg(table, code);
}

// Without a module nothing is created, and without one of the settings the validation object
// exists but no worker runs. The thread starts last because its first pass already uses
// mValidation.
TSASTicketing::TSASTicketing(TSASModuleIF* module) : mModule(module)
{
    if (mModule == nullptr)
        return;
    mValidation = std::make_unique<TSASTicketValidation>(mModule, this);
    std::string value;
    // Just the existence of the settings matters here, the values read are thrown away.
    if (!mModule->ParamGet("TICKET_REC_TO_PRINT", &value) || !mModule->ParamGet("TICKETS_TO_PRINT", &value)) {
        WriteLog(0x405, 0, "Can't start SAS ticketing without TICKET_REC_TO_PRINT and TICKETS_TO_PRINT");
        return;
    }
    for (const char* name : {"TICKET_VALIDATION_TYPE", "TICKET_REDEMPTION", "TICKET_PROMO_REDEMPTION",
                             "TICKET_IN_LIMIT", "TICKET_VALIDATION", "TICKET_PRINT_HANDPAY_RECEIPT",
                             "TICKET_PROMO_PRINT"}) {
        if (!mModule->ParamGet(name, &value)) {
            WriteLog(0x405, 0, "Can't start SAS ticketing without %s", name);
            return;
        }
    }
    mWorker = std::thread([this] { Work(); });
}

TSASTicketing::~TSASTicketing()
{
    Close();
}

void TSASTicketing::Wake()
{
    mWorkWake.Post();
}

int TSASTicketing::Close()
{
    // mStop is set before the wake-up, so the worker leaves its loop instead of going back to
    // sleep. A second call finds nothing to join and returns at once.
    mStop = true;
    Wake();
    if (mWorker.joinable()) {
        // The worker may wait for a hook on the logic thread, which may be
        // the caller.
        while (!mWorkEnded.load()) {
            // Joining directly could deadlock: the worker would wait for this thread while this
            // thread waits for the worker. Serving the hooks until mWorkEnded is set keeps both
            // moving.
            mModule->ServeLogicThread();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        mWorker.join();
    }
    return 1;
}

// A setting that cannot be read compares as false, so the modes built on this are off in that
// case.
bool TSASTicketing::ParamIs(const char* name, const char* value)
{
    std::string text;
    return mModule->ParamGet(name, &text) && text == value;
}

bool TSASTicketing::IsSystemValidation() { return ParamIs("TICKET_VALIDATION_TYPE", "SYSTEM"); }
bool TSASTicketing::IsSecureEnhancedValidation() { return ParamIs("TICKET_VALIDATION_TYPE", "ENHANCED"); }
bool TSASTicketing::IsSecureEnhancedOrSystemValidation()
{
    return IsSystemValidation() || IsSecureEnhancedValidation();
}
bool TSASTicketing::IsValidationConfigurationSet()
{
    uint64_t set = 0;
    return mModule->ParamGet("VALIDATION_CONF_SET", &set) && set == 1;
}

// 0 stands for "not readable" as well as for a stored zero.
int TSASTicketing::GetValidationID()
{
    uint64_t value = 0;
    return mModule->ParamGet("MACHINE_VALIDATION_ID", &value) ? static_cast<int>(value & 0xFFFFFFFF) : 0;
}

int TSASTicketing::GetSeqNum()
{
    uint64_t value = 0;
    return mModule->ParamGet("VALIDATION_SEQ_NUM", &value) ? static_cast<int>(value & 0xFFFFFFFF) : 0;
}

// All three values go into one save: the flag must not be set while ID and sequence number are
// still the old ones, since CalcValidationNumber relies on it.
int TSASTicketing::SetMachineValidationIDAndSeqNum(int nVal, int nSeq)
{
    return mModule->ParamSaveTogether({{"MACHINE_VALIDATION_ID", std::to_string(static_cast<uint32_t>(nVal))},
                                       {"VALIDATION_SEQ_NUM", std::to_string(static_cast<uint32_t>(nSeq))},
                                       {"VALIDATION_CONF_SET", "1"}})
               ? 1
               : 0;
}

// Mixes the validation ID with the next sequence number and fills 16 decimal digits, least
// significant first. A result of 0 means no usable number, and the caller must not read digits
// then.
int TSASTicketing::CalcValidationNumber(uint8_t (&digits)[16])
{
    uint64_t id = 0, sequence = 0;
    if (!IsValidationConfigurationSet() || !mModule->ParamGet("MACHINE_VALIDATION_ID", &id) ||
        !mModule->ParamGet("VALIDATION_SEQ_NUM", &sequence))
        return 0;
    const uint32_t next = static_cast<uint32_t>(sequence) + 1;
    // The sequence number is used up before the number exists: a number is
    // never given twice, even when its ticket is not printed.
    if (!mModule->ParamSaveTogether({{"VALIDATION_SEQ_NUM", std::to_string(next)}}))
        return 0;
    uint8_t a[6], b[6], r[6];
    // The low three bytes of each value are taken, lowest first: the sequence number in a[0] to
    // a[2], the ID in a[3] to a[5]. A stored sequence of 0x41 makes next 0x42, so a[0] is 0x42.
    for (int i = 0; i < 3; ++i) {
        a[i] = static_cast<uint8_t>(next >> (8 * i));
        a[i + 3] = static_cast<uint8_t>(id >> (8 * i));
    }
    // The two low sequence bytes are mixed into all the higher bytes, so that the ID half of the
    // number also changes from ticket to ticket.
    b[0] = a[0];
    b[1] = a[1];
    b[2] = a[2] ^ a[0];
    b[3] = a[3] ^ a[1];
    b[4] = a[4] ^ a[0];
    b[5] = a[5] ^ a[1];
    // Each pair of bytes is replaced by its 16-bit CRC, low byte first. The order of the bytes is
    // part of the result: the host's calculation has to arrive at the same number.
    for (int pair : {4, 2, 0}) {
        const uint16_t crc = TSASPoll::CcittCrc(&b[pair], 2);
        r[pair] = static_cast<uint8_t>(crc & 0xFF);
        r[pair + 1] = static_cast<uint8_t>(crc >> 8);
    }
    // Each half is a 24-bit value, at most 16777215. It therefore fits into eight digits, and the
    // top digit is 0 or 1.
    uint32_t n[2] = {r[0] + 256u * r[1] + 65536u * r[2], r[3] + 256u * r[4] + 65536u * r[5]};
    for (int half = 0; half < 2; ++half) {
        uint32_t value = n[half];
        int sum = 0;
        for (int i = 0; i < 8; ++i) {
            digits[8 * half + i] = static_cast<uint8_t>(value % 10);
            value /= 10;
            sum += digits[8 * half + i];
        }
        // The top digit also carries a check value. For 12345678 the digit sum is 36, 36 % 5 is 1,
        // and 1 | 2 makes the half 32345678. Because the top digit is at most 1 and the check
        // value is even and at most 8, the result stays within 9.
        digits[8 * half + 7] = static_cast<uint8_t>(digits[8 * half + 7] | (2 * (sum % 5)));
    }
    for (uint8_t d : digits) {
        if (d > 9) {
            WriteLog(0x405, 0,
                     "ERROR: Calculated validation number not valid (used seeds for calculation: machine val id = %d, "
                     "seq. num = %d).",
                     static_cast<int>(id), static_cast<int>(sequence));
            return 0;
        }
    }
    return 1;
}

bool TSASTicketing::Answer4C(const TSASPoll& in, TSASPoll& out, uint8_t address)
{
    if (!IsSecureEnhancedValidation())
        return false;
    uint32_t id = 0, sequence = 0;
    if (!in.GetInt(2, 3, id) || !in.GetInt(5, 3, sequence))
        return false;
    // A host may repeat the poll after tickets have been made. Storing its sequence number again
    // would turn the count back and produce the same numbers twice. If the host set 100 and two
    // tickets raised it to 102, the repeated poll leaves 102 in place.
    const bool repeated = id == m_nPrevSentValidationID && sequence == m_nPrevSentSeqNum &&
                          static_cast<uint32_t>(GetSeqNum()) > sequence;
    m_nPrevSentSeqNum = sequence;
    m_nPrevSentValidationID = id;
    // The reply reports what is stored: no reply before the new ID is.
    if (id != 0 && !repeated &&
        !mModule->ParamsStoreBeforeReply({{"MACHINE_VALIDATION_ID", std::to_string(id)},
                                          {"VALIDATION_SEQ_NUM", std::to_string(sequence)},
                                          {"VALIDATION_CONF_SET", "1"}},
                                         in))
        return false;
    out.Clear();
    out.AppendChar(address);
    out.AppendChar(0x4C);
    // Read back from the parameters and cut to the three bytes of each field. An ID of 0 in the
    // poll skips the store above, so the host just gets the current values.
    out.AppendInt(static_cast<uint32_t>(GetValidationID()) & 0xFFFFFF, 3);
    out.AppendInt(static_cast<uint32_t>(GetSeqNum()) & 0xFFFFFF, 3);
    out.AppendCrc();
    return true;
}

bool TSASTicketing::TicketInEnabled() { return ParamIs("TICKET_REDEMPTION", "1"); }
bool TSASTicketing::PromotionalTicketInEnabled() { return ParamIs("TICKET_PROMO_REDEMPTION", "1"); }

void TSASTicketing::Raise(uint8_t exception)
{
    mModule->SASExceptionAdd(exception, std::string());
}

// Returns a copy, so callers can work with the code after the lock is released. Empty means that
// no ticket is held.
std::string TSASTicketing::TicketInEscrow()
{
    std::lock_guard<std::mutex> lock(mEscrowMutex);
    return m_sTicketInEscrow;
}

void TSASTicketing::SetEscrow(const std::string& code)
{
    std::lock_guard<std::mutex> lock(mEscrowMutex);
    m_sTicketInEscrow = code;
}

// Leaves the state AppendRedemptionData reports in its short form. It takes mDataMutex itself, so
// the caller must not hold it.
void TSASTicketing::InitRedemptionData()
{
    m_cGMStatusCode = 0xFF;
    std::lock_guard<std::mutex> lock(mDataMutex);
    m_sRedemptionValidation = kNoValidation;
    m_sRedemptionAmount = kNoAmount;
}

// ---------------------------------------------------------------------------
// Redemption

int TSASTicketing::TicketIn(const std::string& sTicketCode)
{
    // The mutex is recursive because ReturnTicket, called below on a refusal, locks it again.
    std::lock_guard<std::recursive_mutex> lock(m_mTicket);
    if (mModule->IsTicketWaitingInBA(true) == 0)
        return 0;
    // The same code reported again while the ticket is still in escrow must not restart the
    // redemption or its timers.
    if (sTicketCode == TicketInEscrow())
        return 0;
    // The timer runs before the code appears in escrow: the worker measures the waiting time as
    // soon as it sees a code. These 30 seconds cover the whole exchange, and WorkPass allows only
    // 10 of them for the first poll.
    m_tTicketInEscrow.Start(30000);
    SetEscrow(sTicketCode);
    if (!TicketInEnabled() || !IsSecureEnhancedOrSystemValidation()) {
        // The status has to be set before ReturnTicket, which builds its error text from it.
        m_cGMStatusCode = 0x8A;
        ReturnTicket(1);
    } else if (mModule->IsLinkDown()) {
        m_cGMStatusCode = 0x89;
        ReturnTicket(1);
    } else {
        // The state is set before exception 0x67 is raised, since the host's 0x70 may follow at
        // once.
        m_cRedemptionStatus = REDEMPTION_TICKET_IN_ESCROW;
        TicketInEvent("started", sTicketCode, std::string(), std::string(), std::string());
        Raise(0x67);
    }
    Wake();
    return 1;
}

int TSASTicketing::TicketInAfter070(const std::string& sTicketCode)
{
    // Called ahead of the lock because it locks the same mutex. The validation cleared here is
    // filled again below, while the amount stays zero until the host approves one.
    InitRedemptionData();
    std::lock_guard<std::mutex> lock(mDataMutex);
    m_sValidationFor070 = sTicketCode;
    m_cGMStatusCode = 0x20;
    m_cRedemptionStatus = REDEMPTION_070_RECEIVED;
    m_sRedemptionValidation = sTicketCode;
    return 1;
}

int TSASTicketing::TicketInAfter071(const std::string& sValidation, const std::string& sAmount, uint8_t cTransferCode,
                                    const std::string& sRestrictedExpiration, uint32_t uPoolID)
{
    std::lock_guard<std::mutex> lock(mDataMutex);
    // The approval must name the ticket reported by 0x70. On a mismatch just the status changes,
    // and the redemption stays at the step it had reached.
    if (sValidation != m_sValidationFor070) {
        m_cGMStatusCode = 0x81;
        return 0;
    }
    m_cTicketTransferCode = cTransferCode;
    if (cTransferCode <= 0x02) {
        // Two sets of values are kept: those to send are consumed by RedeemTicket, the others stay
        // for later status replies. Nothing is credited yet; 0x40 tells the host that the
        // redemption is pending.
        m_sValidationToSend = sValidation;
        m_sAmountToSendCents = sAmount;
        m_sRestrictedExpirationToSend = sRestrictedExpiration;
        m_uPoolIDToSend = uPoolID;
        m_cGMStatusCode = 0x40;
        m_cRedemptionStatus = REDEMPTION_071_RECEIVED;
        m_sRedemptionValidation = sValidation;
        m_sRedemptionAmount = sAmount;
    } else {
        // The text is stored before the flag is raised, so the worker finds the reason when it
        // returns the ticket. It runs there because this call comes from the answer to a poll.
        m_sTicketInAfter071ErrorTxt = GetTicketTransferTxt(cTransferCode);
        m_cGMStatusCode = 0x80;
        m_cRedemptionStatus = REDEMPTION_COMPLETED;
        m_bReturnTicketAfter71 = true;
        Wake();
    }
    return 1;
}

// Ends a redemption that had reached the host. The status code goes first, as both the host's next
// query and the text made by ReturnTicket use it. From here WorkPass repeats exception 0x68 until
// a status poll arrives.
void TSASTicketing::StopReedemption(uint8_t cGMSCCode)
{
    m_cGMStatusCode = cGMSCCode;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        m_sRedemptionAmount = kNoAmount;
    }
    Raise(0x68);
    m_cRedemptionStatus = REDEMPTION_WAITING_FOR_COMPLETITION_STATUS_POLL;
    m_tTicketTransferCompleteSent.Start(15000);
    ReturnTicket(1);
}

int TSASTicketing::ReturnTicket(int nSendEvent)
{
    std::lock_guard<std::recursive_mutex> lock(m_mTicket);
    const std::string code = TicketInEscrow();
    // The escrow is emptied before the acceptor is told to return the ticket, so a second call
    // finds no code and gives no second return command or event. Pass 0 for nSendEvent when the
    // error has already been reported.
    if (!code.empty()) {
        m_tTicketInEscrow.Stop();
        SetEscrow(std::string());
        if (mModule->IsTicketWaitingInBA(true) != 0)
            mModule->_Ticket_BA_Return();
        if (nSendEvent != 0)
            TicketInEvent("error", code, std::string(), GetGamingMachineStatusTxt(m_cGMStatusCode), std::string());
    }
    m_tTicketInEscrow.Stop();
    SetEscrow(std::string());
    return 1;
}

int TSASTicketing::RedeemTicket()
{
    std::string validation, amountText, expiration;
    uint32_t pool = 0;
    {
        // The values are copied and the lock is released, because StopReedemption and done lock
        // the same mutex again.
        std::lock_guard<std::mutex> lock(mDataMutex);
        validation = m_sValidationToSend;
        amountText = m_sAmountToSendCents;
        expiration = m_sRestrictedExpirationToSend;
        pool = m_uPoolIDToSend;
    }
    const uint8_t transfer = m_cTicketTransferCode;
    // Has to run on every way out: WorkPass takes a non-empty validation as an approval still to
    // be carried out.
    auto done = [this] {
        std::lock_guard<std::mutex> lock(mDataMutex);
        m_sValidationToSend.clear();
        m_sAmountToSendCents.clear();
        m_cTicketTransferCode = 0xFF;
    };
    // Redemption may have been switched off since the host approved the ticket, so the settings
    // are checked again before any credit moves.
    if (!TicketInEnabled() || ((transfer == 0x01 || transfer == 0x02) && !PromotionalTicketInEnabled())) {
        StopReedemption(0x8A);
        done();
        return 0;
    }
    uint64_t base = 0, limit = 0, cashable = 0, restricted = 0, nonRestricted = 0;
    // A base unit of 0 would be a division by zero below, and without the current credits the
    // limit could not be tested.
    if (!mModule->BaseAccountUnitGet(&base) || base == 0 || !mModule->ParamGet("TICKET_IN_LIMIT", &limit) ||
        !mModule->CreditsByKind(&cashable, &restricted, &nonRestricted, true)) {
        StopReedemption(0x87);
        done();
        return 0;
    }
    const uint64_t amount = TSASAftTransaction::Amount(amountText);
    // Example with a base unit of 5: a ticket of 1203 gives 240 credits and a remainder of 3, one
    // of 1250 gives 250 credits and none.
    const uint64_t credits = amount / base;
    const uint64_t remainder = amount - credits * base;
    const uint64_t credit = cashable + restricted + nonRestricted;
    // The first matching reason is the one reported, so the limit comes before the remainder. A
    // limit of 0 switches that test off. With limit 100 and base 5 the ceiling is 2000 credits:
    // 1800 held plus 250 from the ticket is refused with 0x84.
    uint8_t refusal = 0;
    if (amount < base)
        refusal = 0x85;
    else if (limit != 0 && credit + credits > limit * 100 / base)
        refusal = 0x84;
    else if (remainder != 0)
        // The part below one credit would have to go out on a new ticket,
        // which this station does not print: the ticket is refused whole.
        refusal = 0x85;
    if (refusal != 0) {
        StopReedemption(refusal);
        done();
        return 0;
    }
    // Last look before crediting: if the ticket is no longer in the acceptor, the player would get
    // both the credits and the paper.
    if (mModule->IsTicketWaitingInBA(true) == 0) {
        StopReedemption(0x8B);
        done();
        return 0;
    }
    const char* type = transfer == 0x01 ? "PLAYABLE ONLY" : transfer == 0x02 ? "NONRESTRICTED TICKET" : "CASHOUT TICKET";
    // This call books the credits. The ticket is stacked only after "ACK", so a refused booking
    // still leaves it available for return.
    if (TicketInEvent("finished", validation, amountText, std::string(), type) == "ACK") {
        m_cGMStatusCode = transfer;
        // Kept for new restricted tickets: GetStrExpiration prefers this expiration to the
        // configured one.
        if (transfer == 0x01)
            mModule->ParamSaveTogether(
                {{"PREV_RESTRICTED_EXPIRATION", expiration}, {"PREV_POOL_ID", std::to_string(pool)}});
        Raise(0x68);
        m_cRedemptionStatus = REDEMPTION_WAITING_FOR_COMPLETITION_STATUS_POLL;
        m_tTicketTransferCompleteSent.Start(15000);
        {
            // With the timer stopped and the escrow empty, neither a time-out nor ReturnTicket can
            // hand back a ticket that has been credited.
            std::lock_guard<std::recursive_mutex> lock(m_mTicket);
            m_tTicketInEscrow.Stop();
            SetEscrow(std::string());
        }
        mModule->_Ticket_BA_Stack();
    } else {
        // Not credited (the booking was refused): the host learns it, and
        // the player gets the ticket back.
        StopReedemption(0x87);
    }
    done();
    return 1;
}

// The phase decides what happens: "started" is logged, "error" also informs the module, and
// "finished" pays the ticket in. The answer matters for "finished", where "NACK" means that
// nothing was credited and no meter was moved.
std::string TSASTicketing::TicketInEvent(const std::string& sPhase, const std::string& sTicketCode,
                                         const std::string& sAmount, const std::string& sError,
                                         const std::string& sTicketType)
{
    // Only the last four digits of a ticket's code go to the log.
    const std::string shown =
        sTicketCode.size() > 4 ? "************" + sTicketCode.substr(sTicketCode.size() - 4) : sTicketCode;
    if (sPhase == "started") {
        WriteLog(0x401, 0, "Ticket in start: %s", shown.c_str());
        return "ACK";
    }
    if (sPhase == "error") {
        WriteLog(0x401, 0, "Ticket in error: %s (Code: %s)", sError.c_str(), shown.c_str());
        mModule->TicketInRefused(sError);
        return "ACK";
    }
    if (sPhase != "finished")
        return "ACK";
    uint64_t base = 0;
    if (!mModule->BaseAccountUnitGet(&base) || base == 0)
        return "NACK";
    const uint64_t amount = TSASAftTransaction::Amount(sAmount);
    const uint64_t credits = amount / base;
    // These kinds select both the pay-in type and the meter group below. Any other ticket type
    // counts as cashable.
    const int kind = sTicketType == "PLAYABLE ONLY" ? 5 : sTicketType == "NONRESTRICTED TICKET" ? 6 : 1;
    uint64_t before = 0, after = 0;
    // The key uses the full code, unlike the log, and is set directly before the pay-in that it
    // marks.
    mModule->TicketBookingKeySet(kBookingKeyPrefix + sTicketCode);
    if (!mModule->_TicketPayIn(credits, kind, &before, &after, 0))
        return "NACK";
    // Meters move only after the pay-in has succeeded. The ticket is counted in the totals and
    // again in its own kind: 1250 at a base unit of 5 adds 1250 cents, one ticket and 250 credits
    // there.
    mModule->MeterAdd(METER_TICKET_IN_QTY, 1, 0);
    mModule->MeterAdd(METER_TICKET_IN_CREDITS, credits, 0);
    struct Meters {
        uint16_t cents, qty, credits;
    };
    const Meters meters = kind == 5   ? Meters{METER_RESTRICTED_TICKET_IN_CENTS, METER_RESTRICTED_TICKET_IN_QTY,
                                             METER_RESTRICTED_TICKET_IN_CREDITS}
                          : kind == 6 ? Meters{METER_NONRESTRICTED_TICKET_IN_CENTS, METER_NONRESTRICTED_TICKET_IN_QTY,
                                               METER_NONRESTRICTED_TICKET_IN_CREDITS}
                                      : Meters{METER_CASHABLE_TICKET_IN_CENTS, METER_CASHABLE_TICKET_IN_QTY,
                                               METER_CASHABLE_TICKET_IN_CREDITS};
    mModule->MeterAdd(meters.cents, amount, 0);
    mModule->MeterAdd(meters.qty, 1, 0);
    mModule->MeterAdd(meters.credits, credits, 0);
    WriteLog(0x401, 0, "Ticket in finish: %s %s", mModule->FormatToCurrency(amount, true).c_str(), shown.c_str());
    return "ACK";
}

// ---------------------------------------------------------------------------
// Long polls

void TSASTicketing::AppendRedemptionData(TSASPoll& out)
{
    // Both values are copied under one lock, so the reply cannot pair the amount of one ticket
    // with the validation of another.
    std::string validation, amount;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        validation = m_sRedemptionValidation;
        amount = m_sRedemptionAmount;
    }
    // Without a validation the body is the status alone, length 1. The full body has 1 + 5 + 1 + 9
    // = 16 bytes, the 0x10 below.
    if (AllZeros(validation)) {
        out.AppendChar(0x01);
        out.AppendChar(m_cGMStatusCode);
        return;
    }
    out.AppendChar(0x10);
    out.AppendChar(m_cGMStatusCode);
    out.AppendBCD(amount, 5);
    out.AppendChar(0x00);
    out.AppendBCD(validation, 9);
}

bool TSASTicketing::Answer70(TSASPoll& out, uint8_t address)
{
    if (!TicketInEnabled())
        return false;
    out.Clear();
    out.AppendChar(address);
    out.AppendChar(0x70);
    // Read once, so that the reply and the state change at the end concern the same ticket even if
    // the escrow changes in between.
    const std::string code = TicketInEscrow();
    if (code.empty()) {
        out.AppendChar(0x01);
        out.AppendChar(0xFF);
    } else {
        out.AppendChar(0x10);
        out.AppendChar(0x00);
        out.AppendBCD(std::string(kNoAmount), 5);
        out.AppendChar(0x00);
        out.AppendBCD(code, 9);
    }
    out.AppendCrc();
    // The reply is complete before the state moves on. From here 0x71 is expected, and it has to
    // carry this same code.
    if (!code.empty())
        TicketInAfter070(code);
    return true;
}

bool TSASTicketing::Answer71(const TSASPoll& in, TSASPoll& out, uint8_t address)
{
    if (!TicketInEnabled())
        return false;
    const int length = in.GetByte(2);
    const int transfer = in.GetByte(3);
    if (length < 1 || transfer < 0)
        return false;
    out.Clear();
    out.AppendChar(address);
    out.AppendChar(0x71);
    // Transfer code 0xFF asks for the status and approves nothing. After exception 0x68 it also
    // completes the redemption, which stops the repeats from WorkPass.
    if (transfer == 0xFF) {
        if (m_cRedemptionStatus == REDEMPTION_WAITING_FOR_COMPLETITION_STATUS_POLL) {
            m_cRedemptionStatus = REDEMPTION_COMPLETED;
            m_tTicketTransferCompleteSent.Stop();
        }
        if (m_cGMStatusCode != 0x40)
            m_tTicketTransferCompleteSent.Stop();
        AppendRedemptionData(out);
    } else {
        // The poll's own fields, never past its end.
        if (length < 16 || in.GetLength() < 3 + length + 2)
            return false;
        // Byte 3 is the first one counted by length, and 16 covers transfer code, amount, parsing
        // code and validation. Expiration ends at byte 22 and so needs length 20, the pool ID ends
        // at byte 24 and needs 22.
        std::string amount, validation, expiration;
        in.GetBCDAsStr(4, 5, amount);
        // With any other parsing code the validation stays empty, and TicketInAfter071 then finds
        // that it differs from the ticket reported by 0x70.
        const int parsing = in.GetByte(9);
        if (parsing == 0)
            in.GetBCDAsStr(10, 9, validation);
        if (length > 19) {
            in.GetBCDAsStr(19, 4, expiration);
            // A zero date means that no expiration was sent. Empty text keeps it from being saved
            // as a real date, and GetStrExpiration then falls back to the settings.
            if (AllZeros(expiration))
                expiration.clear();
        }
        uint32_t pool = 0;
        if (length > 21)
            in.GetInt(23, 2, pool);
        bool other;
        {
            // Once an approval has been taken, a poll with another amount or validation gets 0xC0
            // and changes nothing. The same values pass, so a host that missed the reply can
            // repeat its poll. The comparison relies on the numeric order of the redemption
            // states.
            std::lock_guard<std::mutex> lock(mDataMutex);
            other = m_cRedemptionStatus >= REDEMPTION_071_RECEIVED &&
                    (amount != m_sRedemptionAmount || validation != m_sRedemptionValidation);
        }
        if (other) {
            out.AppendChar(0xC0);
            out.AppendCrc();
            return true;
        }
        TicketInAfter071(validation, amount, static_cast<uint8_t>(transfer), expiration, pool);
        AppendRedemptionData(out);
        // Set after TicketInAfter071, whose own state it replaces. If the status is 0x40 the state
        // goes one step further below, the only one from which an acknowledgement leads to
        // crediting.
        m_cRedemptionStatus = REDEMPTION_071_SENT;
    }
    out.AppendCrc();
    if (m_cGMStatusCode == 0x40)
        m_cRedemptionStatus = REDEMPTION_071_40_SENT;
    return true;
}

void TSASTicketing::LongPollAcknowledged(const TSASPoll& poll)
{
    // The acknowledgement of any other poll must not release a ticket for crediting.
    if (poll.GetByte(1) != 0x71)
        return;
    uint8_t expected = REDEMPTION_071_40_SENT;
    // The host's go: the ticket is credited by the next pass, at once.
    if (m_cRedemptionStatus.compare_exchange_strong(expected, REDEMPTION_071_40_ACKED))
        Wake();
}

// ---------------------------------------------------------------------------
// Worker

void TSASTicketing::Work()
{
    pthread_setname_np(pthread_self(), "SASTicketWork");
    while (!mStop && !mModule->IsAwaitingClose()) {
        WorkPass();
        // The wait is short while something is in progress and long at rest. Wake ends either one
        // early, so the long pause does not delay new work that announces itself.
        mWorkWake.Wait(AtRest() ? REST_PASS_MS : WORK_PASS_MS);
    }
    // Last act of the thread: Close waits for this flag before it joins.
    mWorkEnded = true;
}

bool TSASTicketing::AtRest()
{
    // At rest means that no redemption, cash-out, receipt, print job or unstored record needs
    // another pass soon. Work of a new kind that does not call Wake has to be added here, or it
    // waits for the long pause.
    const uint8_t state = m_cRedemptionStatus;
    if (state != REDEMPTION_WAITING_FOR_FIRST && state != REDEMPTION_COMPLETED)
        return false;
    if (!TicketInEscrow().empty() || mModule->IsTicketWaitingInBA(true) != 0 || m_bReturnTicketAfter71 ||
        mModule->TICKETCashoutCreditsGet() != 0)
        return false;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        if (!m_sValidationToSend.empty())
            return false;
    }
    {
        std::lock_guard<std::mutex> lock(mReceiptMutex);
        if (!mPendingReceipts.empty())
            return false;
    }
    if (!ParamText("TICKET_REC_TO_PRINT").empty() || !ParamText("TICKETS_TO_PRINT").empty())
        return false;
    return !mValidation->Buffer().HasUnstored();
}

void TSASTicketing::WorkPass()
{
    mValidation->WorkPass();
    CashoutStep();
    PrintStep();
    if (m_cRedemptionStatus == REDEMPTION_WAITING_FOR_COMPLETITION_STATUS_POLL &&
        m_tTicketTransferCompleteSent.IsTimeout()) {
        // Repeats the completion exception every 15 seconds until Answer71 receives a status poll
        // and changes the state.
        Raise(0x68);
        m_tTicketTransferCompleteSent.Start(15000);
    }
    // If the acceptor no longer holds a ticket, the code is dropped before the time-outs are
    // examined. Otherwise they would try to return a ticket that is gone.
    if (mModule->IsTicketWaitingInBA(false) == 0)
        SetEscrow(std::string());
    if (!TicketInEscrow().empty()) {
        const uint8_t state = m_cRedemptionStatus;
        // Without a running timer the elapsed time counts as 0, so the 10-second test cannot fire
        // on an old start time.
        const uint32_t elapsed = m_tTicketInEscrow.IsSet() ? m_tTicketInEscrow.Elapsed() : 0;
        // A broken link ends the redemption at once only up to the 0x70 step. After that the host
        // may have approved the ticket, so the 30-second limit decides.
        if (mModule->IsLinkDown() && state <= REDEMPTION_070_RECEIVED) {
            m_cGMStatusCode = 0x89;
            ReturnTicket(1);
        } else if (state == REDEMPTION_TICKET_IN_ESCROW && elapsed > 10000) {
            StopReedemption(0x88);
        } else if (state <= REDEMPTION_071_40_SENT && m_tTicketInEscrow.IsTimeout()) {
            StopReedemption(0x88);
        }
    }
    bool authorized;
    {
        std::lock_guard<std::mutex> lock(mDataMutex);
        authorized = !m_sValidationToSend.empty();
    }
    // Both conditions are needed: the approved data and the host's acknowledgement of the 0x40
    // reply. RedeemTicket empties the data, so a later pass does not credit it again.
    if (authorized && m_cRedemptionStatus == REDEMPTION_071_40_ACKED)
        RedeemTicket();
    // Reading and clearing the flag in one step means each refusal is handled once, even if the
    // channel thread sets the flag again meanwhile.
    if (m_bReturnTicketAfter71.exchange(false)) {
        std::string code, error;
        {
            std::lock_guard<std::mutex> lock(mDataMutex);
            code = m_sValidationFor070;
            error = m_sTicketInAfter071ErrorTxt;
        }
        // The host's own reason is reported here, which is more precise than the general status
        // text. ReturnTicket therefore gets 0, or the player would be shown a second error.
        TicketInEvent("error", code, std::string(), error, std::string());
        ReturnTicket(0);
    }
}
