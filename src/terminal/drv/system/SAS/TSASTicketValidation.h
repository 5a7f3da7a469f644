#pragma once
// Ticket validation: the validation number of every ticket the station
// prints (secure-enhanced, made here from the host's validation ID and
// sequence number; or system, asked of the host with exception 0x57 and
// long polls 0x57/0x58), the buffer of validation records the host reads
// (0x4D), and the ticket expirations (0x7B, 0x7D). Owned by the ticketing
// object; its worker thread calls WorkPass on every turn.
//
// A validation number serves one ticket only: the record that carries it
// is stored in the same transaction that uses the number up, and a print
// step retried after a restart finds its record instead of making another.
#include <atomic>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "terminal/drv/system/SAS/TSASAft.h"  // TSASSemaphore
#include "terminal/drv/system/SAS/TSASTimer.h"
#include "terminal/drv/system/SAS/TSASValidationBuffer.h"

class TSASModuleIF;
class TSASPoll;
class TSASTicketing;

class TSASTicketValidation {
public:
    enum ESystemValidation : uint8_t {
        SYSTEM_VALIDATION_NO_ACTION = 0,
        SYSTEM_VALIDATION_SENT_57 = 1,
        SYSTEM_VALIDATION_RECEIVED_57 = 2,
        SYSTEM_VALIDATION_58_RECEIVED_BEFORE_57 = 3,
        SYSTEM_VALIDATION_HOST_DENIED = 4,
        SYSTEM_VALIDATION_ACKED = 5,
    };

    TSASTicketValidation(TSASModuleIF* module, TSASTicketing* ticketing);

    // ---- the print side ------------------------------------------------
    // One ticket about to be printed.
    struct Ticket {
        uint8_t type = TSASValidationRecord::CASHOUT_TICKET;  // from TypeOf
        uint64_t amountCents = 0;
        std::string date;        // MMDDYYYY (module's GetTime)
        std::string time;        // HHMMSS
        uint16_t ticketNumber = 0;
        std::string expiration;  // up to 8 digits: MMDDYYYY or days (GetStrExpiration)
        uint16_t poolID = 0;
        // 18 digits (system ID and number) the caller already holds, e.g.
        // from GetSystemValidationNumber; empty: the number is made here.
        std::string validation;
    };
    // "CASHOUT TICKET" 0x00, "PLAYABLE ONLY" 0x01, "HANDPAY RECEIPT" 0x10;
    // -1 for any other text.
    static int TypeOf(const std::string& ticketType);

    // Creates the unread validation record of a ticket and stores it, in one
    // transaction, with the values `with` gives for its position (e.g.
    // TICKET_REC_TO_PRINT, the print queue without the item, TICKET_NUMBER).
    // The number is taken from ticket.validation, else made for the mode
    // (secure-enhanced: a new sequence number; system: the number the host
    // sent for this kind of ticket, which is then used up). The position,
    // or -1: buffer full, no validation number, or the store failed (then
    // nothing is stored; the ticket stays queued). The number is read back
    // with Record.
    int CreateTicketRecord(const Ticket& ticket,
                           const TSASValidationBuffer::StoreWithFor& with = TSASValidationBuffer::StoreWithFor());
    bool Record(int position, TSASValidationRecord* out) { return mBuffer.GetRecord(position, out); }
    // The printer confirmed the ticket at `position`: the record is marked
    // printed (a restart does not print it again) and exception 0x3D is
    // queued for the host. False for a free slot.
    bool MarkPrinted(int position);
    bool IsPrinted(int position);
    bool IsValidationBufferFull() { return mBuffer.IsValidationBufferFull(); }

    // System validation of a cash-out (worker thread; waits up to 10 s per
    // kind). 1 when every requested number arrived; the 18-digit texts
    // (system ID and number) go to the optional outputs and are kept for
    // CreateTicketRecord. 0 on denial, time-out, or while a number the host
    // sent earlier still waits for its ticket: the cash-out then must not be
    // paid by ticket (no credit may leave the meter without a number).
    int GetSystemValidationNumber(uint64_t nCashableCredits, uint64_t nPromotionalCredits,
                                  std::string* cashableValidation = nullptr,
                                  std::string* promotionalValidation = nullptr);

    // Expirations: days, or a date MMDDYYYY.
    int GetIntExpiration(int nTicketType);
    std::string GetStrExpiration(int nTicketType);
    // The settings an expiration from a host's poll sets.
    static std::vector<std::pair<std::string, std::string>> ExpirationValues(int nTicketType, int nExpiration,
                                                                             uint8_t cLongPoll);

    // ---- mode ------------------------------------------------------------
    bool TicketOutEnabled();
    int PrintPromoTickets();
    int PrintHandPayReceipt();
    int ValidateHandPaysAndReceipts() { return PrintHandPayReceipt(); }
    int PrinterAvailable();

    // ---- long polls (channel thread): reply into out; false for no reply
    bool Answer4D(const TSASPoll& in, TSASPoll& out, uint8_t address);
    bool Answer57(TSASPoll& out, uint8_t address);
    bool Answer58(const TSASPoll& in, TSASPoll& out, uint8_t address);
    bool Answer7B(const TSASPoll& in, TSASPoll& out, uint8_t address, bool broadcast);
    void LongPollAcknowledged(const TSASPoll& poll);

    // ---- worker thread: exceptions 0x3F and for unread records, the
    // buffer-full tilt, records read by the host stored.
    void WorkPass();

    TSASValidationBuffer& Buffer() { return mBuffer; }
    uint8_t SystemValidationState() const { return m_cSystemValidationState; }

private:
    // The number of a new ticket (the Part's GetValidationNumber): 18 digits
    // or empty; `usedUp` names the parameter that the record's store empties.
    std::string ValidationNumber(uint8_t type, std::string* usedUp);
    void ClearSemaphore();

    TSASModuleIF* mModule;
    TSASTicketing* mTicketing;
    TSASValidationBuffer mBuffer;

    TSASSemaphore SystemValidationSemaphore;
    std::atomic<uint8_t> m_cSystemValidationState{SYSTEM_VALIDATION_NO_ACTION};
    std::atomic<uint8_t> m_cSystemCashoutType{0};
    std::mutex mSystemMutex;  // the texts below
    std::string m_sSystemCashoutAmount = "0";
    std::string m_sValidationSystemID;
    std::string m_sSystemValidationNumber;

    uint8_t m_cTicketValException = 0x3D;
    TSASTimer mValidationIDRequest;
    bool mBufferFullTilt = false;
};
