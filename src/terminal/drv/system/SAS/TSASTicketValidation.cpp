/*
 * Gives each new ticket an 18-digit validation number, keeps its record in mBuffer and answers the
 * host's polls about both. The number is either calculated through TSASTicketing or asked of the
 * host, and CreateTicketRecord turns it into a stored record that MarkPrinted later announces.
 * Asking the host spans two threads: GetSystemValidationNumber raises exception 0x57 and sleeps on
 * the semaphore, while Answer57 and Answer58 move m_cSystemValidationState on and wake it. The
 * texts they exchange are guarded by mSystemMutex and have to be written before the state that
 * announces them. WorkPass repeats the exceptions the host has not yet acted on.
 */
#include "terminal/drv/system/SAS/TSASTicketValidation.h"

#include <cstdlib>

#include "TLogManager.h"
#include "terminal/drv/system/SAS/TSASModuleIF.h"
#include "terminal/drv/system/SAS/TSASPoll.h"
#include "terminal/drv/system/SAS/TSASTicketing.h"

using tavik_sdl2::logman::WriteLog;

namespace {

// Parameters holding the 16 digits received from the host, without the two-digit system ID. An
// empty value means that no number is waiting.
const char* const kForCashable = "VALIDATION_NUMBER_FOR_CASHABLE";
const char* const kForPromotional = "VALIDATION_NUMBER_FOR_PROMOTIONAL";

// Empty text passes when count is 0, so callers that need digits have to pass the real width.
bool AllDigits(const std::string& text, size_t count)
{
    return text.size() == count && text.find_first_not_of("0123456789") == std::string::npos;
}

// Digits packed right-aligned into `count` BCD bytes.
void PutBcd(uint8_t* bytes, int count, const std::string& digits)
{
    // Text that is too long loses its leading digits, and short text gets leading zeros: "30" in 4
    // bytes becomes "00000030", stored as 00 00 00 30.
    const size_t width = static_cast<size_t>(2 * count);
    const std::string text = digits.size() >= width ? digits.substr(digits.size() - width)
                                                    : std::string(width - digits.size(), '0') + digits;
    for (int i = 0; i < count; ++i) {
        // A character that is no digit is packed as 0, so a malformed date or time cannot spill
        // into the neighbouring half-byte.
        auto digit = [](char c) { return c >= '0' && c <= '9' ? c - '0' : 0; };
        bytes[i] = static_cast<uint8_t>((digit(text[2 * i]) << 4) | digit(text[2 * i + 1]));
    }
}

void PutLittleEndian16(uint8_t* bytes, uint16_t value)
{
    bytes[0] = static_cast<uint8_t>(value & 0xFF);
    bytes[1] = static_cast<uint8_t>(value >> 8);
}

// A BCD field of a poll as a number; -1 when a half-byte is not a digit.
long BcdNumber(const TSASPoll& in, int start, int count)
{
    std::string text;
    // -1 also stands for a field the poll cannot supply. Callers test for a value above 0, which
    // rules out both the failure and a zero field.
    if (!in.GetBCDAsStr(start, count, text) || !AllDigits(text, text.size()))
        return -1;
    return std::atol(text.c_str());
}

} // namespace

TSASTicketValidation::TSASTicketValidation(TSASModuleIF* module, TSASTicketing* ticketing)
    : mModule(module), mTicketing(ticketing), mBuffer(module)
{
    // Run out by the worker's first turn.
    mBuffer.m_tOldestUnreadValidation.Start(1);
    // The first 0x3F request therefore comes 15 seconds after construction at the earliest, and
    // WorkPass restarts the timer for the following ones.
    mValidationIDRequest.Start(15000);
}

// The match is exact, including case and spaces. Test for -1 before assigning the result to
// Ticket::type: there it would become 0xFF, which CreateTicketRecord refuses.
int TSASTicketValidation::TypeOf(const std::string& ticketType)
{
    if (ticketType == "CASHOUT TICKET")
        return TSASValidationRecord::CASHOUT_TICKET;
    if (ticketType == "PLAYABLE ONLY")
        return TSASValidationRecord::PLAYABLE_ONLY;
    if (ticketType == "HANDPAY RECEIPT")
        return TSASValidationRecord::HANDPAY_RECEIPT;
    return -1;
}

// ---------------------------------------------------------------------------
// Mode

bool TSASTicketValidation::TicketOutEnabled() { return mModule->ParamEqual("TICKET_VALIDATION", "1"); }
int TSASTicketValidation::PrintPromoTickets() { return mModule->ParamEqual("TICKET_PROMO_PRINT", "1") ? 1 : 0; }

int TSASTicketValidation::PrintHandPayReceipt()
{
    // Handpay receipts need the calculated kind of number, so this is 0 under system validation
    // whatever the parameter says.
    return mModule->ParamEqual("TICKET_PRINT_HANDPAY_RECEIPT", "1") && mTicketing->IsSecureEnhancedValidation() &&
                   mTicketing->IsValidationConfigurationSet()
               ? 1
               : 0;
}

int TSASTicketValidation::PrinterAvailable()
{
    // A printer that works is not enough: a validation number must also be obtainable. System
    // validation asks the host when needed, whereas secure-enhanced needs its ID and sequence
    // number configured first.
    if (!mModule->IsTicketCanPrint() || !TicketOutEnabled())
        return 0;
    return mTicketing->IsSystemValidation() ||
                   (mTicketing->IsSecureEnhancedValidation() && mTicketing->IsValidationConfigurationSet())
               ? 1
               : 0;
}

// ---------------------------------------------------------------------------
// Records of new tickets

std::string TSASTicketValidation::ValidationNumber(uint8_t type, std::string* usedUp)
{
    // The calculated number has 16 digits and gets the system ID "00" in front.
    // CalcValidationNumber has already saved the advanced sequence number when it returns, so a
    // failure further on leaves a gap in the sequence and not a repeated number.
    if (mTicketing->IsSecureEnhancedValidation()) {
        uint8_t digits[16];
        if (mTicketing->CalcValidationNumber(digits) != 1)
            return std::string();
        std::string text = "00";
        // digits[0] is the least significant digit, hence the walk from index 15 down to 0.
        for (int i = 15; i >= 0; --i)
            text.push_back(static_cast<char>('0' + digits[i]));
        return text;
    }
    // In system mode the number must already lie in a parameter, put there by
    // GetSystemValidationNumber. While the link is down none is handed out.
    if (!mTicketing->IsSystemValidation() || mModule->IsLinkDown())
        return std::string();
    std::string systemID = "00", number;
    const char* name = type == TSASValidationRecord::PLAYABLE_ONLY ? kForPromotional : kForCashable;
    // A missing or malformed system ID falls back to "00", but a missing number ends the attempt:
    // the ID alone identifies no ticket.
    if (!mModule->ParamGet("VALIDATION_SYSTEM_ID", &systemID) || !AllDigits(systemID, 2))
        systemID = "00";
    if (!mModule->ParamGet(name, &number) || !AllDigits(number, 16))
        return std::string();
    *usedUp = name;
    return systemID + number;
}

// The refusals come in order of cost: type and free space first, then the number, then its
// uniqueness, and the store last. usedUp stays empty unless the number came from a host parameter
// that this record has to empty.
int TSASTicketValidation::CreateTicketRecord(const Ticket& ticket, const TSASValidationBuffer::StoreWithFor& with)
{
    if (ticket.type != TSASValidationRecord::CASHOUT_TICKET && ticket.type != TSASValidationRecord::PLAYABLE_ONLY &&
        ticket.type != TSASValidationRecord::HANDPAY_RECEIPT)
        return -1;
    // Checked before a sequence number is used up for nothing.
    if (mBuffer.IsValidationBufferFull()) {
        WriteLog(0x405, 0, "ERROR: Adding validation record. Validation buffer full.");
        return -1;
    }
    std::string usedUp;
    std::string validation = ticket.validation;
    if (validation.empty()) {
        validation = ValidationNumber(ticket.type, &usedUp);
    } else if (mTicketing->IsSystemValidation()) {
        // The host's number kept for this kind of ticket is used up with it.
        const char* name = ticket.type == TSASValidationRecord::PLAYABLE_ONLY ? kForPromotional : kForCashable;
        // The parameter holds 16 digits while the ticket carries 18, so the system ID is cut off
        // before comparing. A number that differs from the parameter leaves it alone, as it still
        // belongs to another ticket.
        if (mModule->ParamEqual(name, validation.substr(validation.size() > 2 ? 2 : 0)))
            usedUp = name;
    }
    if (!AllDigits(validation, 18))
        return -1;
    // One number, one ticket: a number already on a record is not given to
    // another.
    if (mBuffer.Find(validation) >= 0) {
        WriteLog(0x405, 0, "ERROR: Adding validation record. Validation number already used.");
        return -1;
    }
    TSASValidationRecord rec;
    rec.bytes[TSASValidationRecord::TYPE] = ticket.type;
    PutBcd(rec.bytes + TSASValidationRecord::DATE, 4, ticket.date);
    PutBcd(rec.bytes + TSASValidationRecord::TIME, 3, ticket.time);
    // The 18 digits are split over two fields: "011234567890123456" gives the system ID byte 01
    // and the number bytes 12 34 56 78 90 12 34 56.
    PutBcd(rec.bytes + TSASValidationRecord::SYSTEM_ID, 1, validation.substr(0, 2));
    PutBcd(rec.bytes + TSASValidationRecord::NUMBER, 8, validation.substr(2));
    TSASPoll::ToBCD(ticket.amountCents, rec.bytes + TSASValidationRecord::AMOUNT, 5);
    PutLittleEndian16(rec.bytes + TSASValidationRecord::TICKET_NUMBER, ticket.ticketNumber);
    PutBcd(rec.bytes + TSASValidationRecord::EXPIRATION, 4, ticket.expiration);
    PutLittleEndian16(rec.bytes + TSASValidationRecord::POOL_ID, ticket.poolID);
    // The values can depend on the slot, which is known only once the buffer has chosen it, so
    // they are supplied through a callback. The caller's settings and the emptying of the host's
    // number go into the same store as the record: a restart in between cannot find one without
    // the other.
    const int position = mBuffer.AddValidationRecord(rec, [&](int p) {
        TSASValidationBuffer::StoreWith values = with ? with(p) : TSASValidationBuffer::StoreWith();
        if (!usedUp.empty())
            values.emplace_back(usedUp, std::string());
        return values;
    });
    // Not stored: the host's number stays for the next try.
    if (position < 0 && !usedUp.empty())
        mModule->ParamSetInMemory(usedUp, validation.substr(2));
    return position;
}

// The reminder timer is restarted because the exception has just been queued. Without that,
// WorkPass could announce the same record again at once.
bool TSASTicketValidation::MarkPrinted(int position)
{
    if (!mBuffer.MarkPrinted(position))
        return false;
    mModule->SASExceptionAdd(m_cTicketValException, std::string());
    mBuffer.m_tOldestUnreadValidation.Start(15000);
    return true;
}

// False covers both an unprinted record and a position that holds none.
bool TSASTicketValidation::IsPrinted(int position)
{
    TSASValidationRecord rec;
    return mBuffer.GetRecord(position, &rec) && rec.IsPrinted();
}

// ---------------------------------------------------------------------------
// System validation

void TSASTicketValidation::ClearSemaphore()
{
    // Takes posts left over from an exchange that has ended. One left behind would end the next
    // wait early and make the worker repeat exception 0x57 too soon.
    while (SystemValidationSemaphore.Wait(0)) {
    }
}

// The normal path of the state is SENT_57, RECEIVED_57 through Answer57, then ACKED through
// Answer58. Use the outputs only when the result is 1: if the cashable number arrives and the
// promotional one does not, the first output is filled although the result is 0.
int TSASTicketValidation::GetSystemValidationNumber(uint64_t nCashableCredits, uint64_t nPromotionalCredits,
                                                    std::string* cashableValidation,
                                                    std::string* promotionalValidation)
{
    uint64_t base = 0;
    if (!mModule->BaseAccountUnitGet(&base) || base == 0)
        return 0;
    // A number the host sent earlier belongs to a ticket still waiting for
    // the printer: it is not given away to this cash-out.
    if (!mModule->ParamEqual(kForCashable, std::string()) || !mModule->ParamEqual(kForPromotional, std::string())) {
        // Either parameter being filled means a ticket is queued or its record is being printed,
        // and it may need the number. With both empty the leftover number is dropped by the save
        // below.
        if (!mModule->ParamEqual("TICKETS_TO_PRINT", std::string()) ||
            !mModule->ParamEqual("TICKET_REC_TO_PRINT", std::string())) {
            WriteLog(0x401, 0, "WARNING: SYSTEM validation number of an earlier ticket not yet used.");
            return 0;
        }
    }
    if (!mModule->ParamSaveTogether({{kForCashable, std::string()}, {kForPromotional, std::string()}}))
        return 0;
    struct Pass {
        uint64_t credits;
        uint8_t type;
        const char* parameter;
        std::string* output;
    };
    // The type codes 0 and 1 are what Answer57 sends to the host as the kind of cash-out. Kinds
    // without credits are skipped, so no exchange takes place for them.
    const Pass passes[] = {{nCashableCredits, 0, kForCashable, cashableValidation},
                           {nPromotionalCredits, 1, kForPromotional, promotionalValidation}};
    for (const Pass& pass : passes) {
        if (pass.output != nullptr)
            pass.output->clear();
        if (pass.credits == 0)
            continue;
        // Type and amount must be in place before the state becomes SENT_57, since Answer57 may
        // read them from the channel thread right after that. 250 credits at a base unit of 5 give
        // the amount "1250".
        m_cSystemCashoutType = pass.type;
        m_cSystemValidationState = SYSTEM_VALIDATION_NO_ACTION;
        {
            std::lock_guard<std::mutex> lock(mSystemMutex);
            m_sSystemCashoutAmount = std::to_string(pass.credits * base);
        }
        // Each kind gets its own 10 seconds, so a cash-out with both kinds can hold the worker for
        // about 20.
        TSASTimer timer;
        timer.Start(10000);
        // Waiting before the host can see the exception: its 0x57 may come
        // at once.
        m_cSystemValidationState = SYSTEM_VALIDATION_SENT_57;
        mModule->SASExceptionAdd(0x57, std::string());
        bool stored = false, refused = false;
        while (!timer.IsTimeout() && !stored) {
            // One snapshot per turn: the channel thread can change the state between two reads,
            // and the tests below must judge the same value.
            const uint8_t state = m_cSystemValidationState;
            if (state == SYSTEM_VALIDATION_58_RECEIVED_BEFORE_57 || state == SYSTEM_VALIDATION_HOST_DENIED) {
                WriteLog(0x401, 0, "WARNING: SYSTEM validation denied by host.");
                refused = true;
                break;
            }
            if (state == SYSTEM_VALIDATION_ACKED) {
                std::string systemID, number;
                {
                    std::lock_guard<std::mutex> lock(mSystemMutex);
                    systemID = m_sValidationSystemID;
                    number = m_sSystemValidationNumber;
                }
                // A number that is not 16 digits could never be printed or
                // redeemed, one on an earlier ticket would serve two: no
                // ticket is paid on it.
                if (!AllDigits(systemID, 2) || !AllDigits(number, 16) || mBuffer.Find(systemID + number) >= 0) {
                    WriteLog(0x401, 0, "WARNING: SYSTEM validation number from host not valid.");
                    refused = true;
                    break;
                }
                // System ID and number are saved together because ValidationNumber joins them
                // again later. If the save fails the request counts as refused, and no number is
                // returned that a restart would lose.
                if (!mModule->ParamSaveTogether({{"VALIDATION_SYSTEM_ID", systemID}, {pass.parameter, number}})) {
                    refused = true;
                    break;
                }
                if (pass.output != nullptr)
                    *pass.output = systemID + number;
                stored = true;
                break;
            }
            // Wakes on a post from either poll or after 800 ms. As long as the host has not
            // answered with 0x57 the exception is raised again, up to about 12 times in the 10
            // seconds.
            SystemValidationSemaphore.Wait(800);
            if (m_cSystemValidationState == SYSTEM_VALIDATION_SENT_57)
                mModule->SASExceptionAdd(0x57, std::string());
        }
        // Answer57 and Answer58 both post, so one exchange may leave a post over. It must be gone
        // before the next kind starts waiting.
        ClearSemaphore();
        if (!stored && !refused)
            WriteLog(0x401, 0, "WARNING: SYSTEM validation number not received within 10 seconds.");
        // Nothing is pending any more: a late 0x58 is answered "not in a
        // validation" rather than taken as accepted.
        m_cSystemValidationState = SYSTEM_VALIDATION_NO_ACTION;
        if (!stored)
            return 0;
    }
    return 1;
}

// ---------------------------------------------------------------------------
// Expirations

std::vector<std::pair<std::string, std::string>> TSASTicketValidation::ExpirationValues(int nTicketType,
                                                                                       int nExpiration,
                                                                                       uint8_t cLongPoll)
{
    // Poll 0x7B sets one kind of ticket, any other poll sets the general value and empties both
    // special ones. The latest poll thus decides: after 0x7B with 45 and then another poll with
    // 60, cashable tickets expire in 60 days.
    const std::string value = std::to_string(nExpiration);
    if (cLongPoll == 0x7B) {
        if (nTicketType == 0 || nTicketType == 0x10)
            return {{"EXPIRATION_7B", value}};
        if (nTicketType == 1)
            return {{"RESTRICTED_EXPIRATION_7B", value}};
        return {};
    }
    return {{"TICKET_EXPIRATION", value}, {"EXPIRATION_7B", std::string()}, {"RESTRICTED_EXPIRATION_7B", std::string()}};
}

// The value from 0x7B wins over the general one, and an empty value counts as not set. 30 is
// returned for an unknown kind or when any of the three parameters cannot be read.
int TSASTicketValidation::GetIntExpiration(int nTicketType)
{
    std::string restricted, cashable, general;
    if (!mModule->ParamGet("RESTRICTED_EXPIRATION_7B", &restricted) || !mModule->ParamGet("EXPIRATION_7B", &cashable) ||
        !mModule->ParamGet("TICKET_EXPIRATION", &general))
        return 30;
    if (nTicketType == 0 || nTicketType == 0x10)
        return std::atoi((cashable.empty() ? general : cashable).c_str());
    if (nTicketType == 1)
        return std::atoi((restricted.empty() ? general : restricted).c_str());
    return 30;
}

// A restricted ticket takes over the expiration that RedeemTicket saved from the last restricted
// ticket redeemed. Otherwise restricted credits would get a new lifetime by being cashed out
// again.
std::string TSASTicketValidation::GetStrExpiration(int nTicketType)
{
    std::string previous;
    if (nTicketType == 1 && mModule->ParamGet("PREV_RESTRICTED_EXPIRATION", &previous) && !previous.empty())
        return previous;
    return std::to_string(GetIntExpiration(nTicketType));
}

// ---------------------------------------------------------------------------
// Long polls

bool TSASTicketValidation::Answer4D(const TSASPoll& in, TSASPoll& out, uint8_t address)
{
    // A negative value means the poll has no such byte, and then no reply is sent. Records
    // reported here are settled only when LongPollAcknowledged sees the host's acknowledgement.
    const int code = in.GetByte(2);
    if (code < 0 || !mTicketing->IsSecureEnhancedOrSystemValidation())
        return false;
    out.Clear();
    out.AppendChar(address);
    out.AppendChar(0x4D);
    mBuffer.Answer4D(static_cast<uint8_t>(code), out);
    out.AppendCrc();
    return true;
}

bool TSASTicketValidation::Answer57(TSASPoll& out, uint8_t address)
{
    if (!mTicketing->IsSystemValidation())
        return false;
    std::string amount;
    {
        std::lock_guard<std::mutex> lock(mSystemMutex);
        amount = m_sSystemCashoutAmount;
    }
    out.Clear();
    out.AppendChar(address);
    out.AppendChar(0x57);
    out.AppendChar(m_cSystemCashoutType);
    out.AppendBCD(amount, 5);
    out.AppendCrc();
    // Only a request waiting for this poll moves on: a 0x57 without one must
    // not make a later 0x58 look accepted.
    uint8_t expected = SYSTEM_VALIDATION_SENT_57;
    m_cSystemValidationState.compare_exchange_strong(expected, SYSTEM_VALIDATION_RECEIVED_57);
    // The host has reacted, so the exception is withdrawn. The post then wakes the worker, which
    // sees RECEIVED_57 and waits for 0x58 without raising 0x57 again.
    mModule->SASRemovePriorityException(0x57);
    SystemValidationSemaphore.Post();
    return true;
}

bool TSASTicketValidation::Answer58(const TSASPoll& in, TSASPoll& out, uint8_t address)
{
    if (!mTicketing->IsSystemValidation())
        return false;
    // A system ID of 0 is the host's denial, and a missing byte, read as a negative value, is
    // treated the same way.
    const int systemID = in.GetByte(2);
    std::string systemIDText, number;
    in.GetBCDAsStr(2, 1, systemIDText);
    in.GetBCDAsStr(3, 8, number);
    uint8_t status = 0x00;
    const uint8_t state = m_cSystemValidationState;
    if (state == SYSTEM_VALIDATION_NO_ACTION) {
        status = 0x80;
    } else if (systemID > 0) {
        {
            // The texts are written before the state changes. In the reverse order the worker
            // could see ACKED and read the number of an earlier exchange.
            std::lock_guard<std::mutex> lock(mSystemMutex);
            m_sValidationSystemID = systemIDText;
            m_sSystemValidationNumber = number;
        }
        m_cSystemValidationState =
            state == SYSTEM_VALIDATION_RECEIVED_57 ? SYSTEM_VALIDATION_ACKED : SYSTEM_VALIDATION_58_RECEIVED_BEFORE_57;
    } else {
        m_cSystemValidationState = SYSTEM_VALIDATION_HOST_DENIED;
    }
    // Status 0x00 confirms that the poll was taken, even when it carried a denial. Only a poll
    // with no request pending gets 0x80.
    out.Clear();
    out.AppendChar(address);
    out.AppendChar(0x58);
    out.AppendChar(status);
    out.AppendCrc();
    mModule->SASRemovePriorityException(0x57);
    SystemValidationSemaphore.Post();
    return true;
}

bool TSASTicketValidation::Answer7B(const TSASPoll& in, TSASPoll& out, uint8_t address, bool broadcast)
{
    const int length = in.GetByte(2);
    const int bodyEnd = in.GetLength() - 2;
    // Only fields inside the poll's own body; a field that is not BCD is
    // left alone. Both expirations are one unit, answered once stored.
    TSASSettings unit;
    const auto expiration = [&](int type, int start) {
        const long days = BcdNumber(in, start, 2);
        // Zero and unreadable fields add nothing to the unit, so the stored expiration stays as it
        // is.
        if (days > 0)
            for (const auto& value : ExpirationValues(type, static_cast<int>(days), 0x7B))
                unit.push_back({value.first, value.second});
    };
    // The body starts at byte 3, and each expiration takes two bytes. With length 8 the poll has 3
    // + 8 + 2 = 13 bytes and bodyEnd is 11, so both the field at 7 and the one at 9 fit.
    if (length > 4 && 9 <= bodyEnd)
        expiration(0, 7);
    if (length > 6 && 11 <= bodyEnd)
        expiration(1, 9);
    out.Clear();
    if (!mModule->ParamsStoreBeforeReply(unit, in))
        return false;
    // A broadcast is carried out but not answered: out is still empty here.
    if (broadcast)
        return true;
    uint8_t status0 = 0, status1 = 0;
    if (PrinterAvailable()) {
        status0 |= 0x01;
        if (PrintHandPayReceipt())
            status0 |= 0x02;
        if (ValidateHandPaysAndReceipts())
            status0 |= 0x04;
        if (PrintPromoTickets())
            status0 |= 0x08;
    }
    if (mTicketing->TicketInEnabled())
        status0 |= 0x20;
    if (mTicketing->IsValidationConfigurationSet())
        status1 |= 0x80;
    uint32_t asset = 0;
    mModule->ParamGet("AFT_ASSET_NUMBER", &asset);
    out.AppendChar(address);
    out.AppendChar(0x7B);
    // Length of what follows up to the CRC: 4 + 1 + 1 + 2 + 2 = 10. The expirations are read after
    // the store, so the reply shows the values now in force.
    out.AppendChar(0x0A);
    out.AppendInt(asset, 4);
    out.AppendChar(status0);
    out.AppendChar(status1);
    out.AppendBCD(static_cast<uint64_t>(GetIntExpiration(0)), 2);
    out.AppendBCD(static_cast<uint64_t>(GetIntExpiration(1)), 2);
    out.AppendCrc();
    return true;
}

void TSASTicketValidation::LongPollAcknowledged(const TSASPoll& poll)
{
    if (poll.GetByte(1) == 0x4D) {
        mBuffer.Acknowledged4D();
        // The records the host has read are stored by the worker.
        mTicketing->Wake();
    }
}

// ---------------------------------------------------------------------------
// Worker

void TSASTicketValidation::WorkPass()
{
    if (mValidationIDRequest.IsTimeout()) {
        mValidationIDRequest.Start(15000);
        if (mTicketing->IsSecureEnhancedValidation() && !mTicketing->IsValidationConfigurationSet())
            mModule->SASExceptionAdd(0x3F, std::string());
    }
    // Records the host has read, stored off the channel thread.
    mBuffer.Flush();
    if (!mTicketing->IsSecureEnhancedOrSystemValidation())
        return;
    // While a ticket is at the printer its record is not announced by a reminder, and a full
    // buffer raises no tilt. The reminder timer is restarted all the same.
    const bool printing = !mModule->ParamEqual("TICKET_REC_TO_PRINT", std::string());
    if (!mBuffer.IsValidationBufferEmpty() && mBuffer.m_tOldestUnreadValidation.IsTimeout()) {
        mBuffer.m_tOldestUnreadValidation.Start(15000);
        const int exception = mBuffer.GetOldestUnreadRecExceptionToIssue();
        if (!printing && exception != 0)
            mModule->SASExceptionAdd(static_cast<uint8_t>(exception), std::string());
    }
    // Full means that every slot holds an unread record. The tilt is raised on each pass while
    // this lasts, but mBufferFullTilt lets the log line through only when the condition begins.
    const bool full = (TicketOutEnabled() || ValidateHandPaysAndReceipts()) &&
                      mBuffer.UnreadRecords() > TSASValidationBuffer::RECORDS - 1 && !printing;
    if (full) {
        if (!mBufferFullTilt)
            WriteLog(0x405, 0, "Ticket buffer full - TILT TILT TILT");
        mModule->_TicketTiltValBufferFull();
    }
    mBufferFullTilt = full;
}
