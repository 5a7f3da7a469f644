#pragma once
// The station's tickets over SAS, driven by the worker thread
// "SASTicketWork" (a thread name has at most 15 letters).
// Redemption: a ticket the bill acceptor holds in escrow is announced to the
// host (exception 0x67), read by it (long poll 0x70) and answered (long poll
// 0x71); an authorized ticket is credited and stacked, anything else
// returned, and the outcome is reported (exception 0x68, 0x71 status). A
// ticket's credit is booked once under its validation number, however often
// the host authorizes it.
// Printing (TSASTicketPrinting.cpp): a cash-out by ticket takes the credits
// and queues its tickets (TICKETS_TO_PRINT) in one transaction; a queued
// ticket gets its validation record and leaves the queue in one commit
// (TICKET_REC_TO_PRINT then names the record), and is printed until the
// printer confirms it, once, across restarts.
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "terminal/drv/system/SAS/TSASAft.h"  // TSASSemaphore
#include "terminal/drv/system/SAS/TSASTimer.h"

class TSASModuleIF;
class TSASPoll;
class TSASTicketValidation;

class TSASTicketing {
public:
    // A redeemed ticket's booking key: this prefix and its validation number.
    static constexpr const char* kBookingKeyPrefix = "TKT/";
    enum ERedemption : uint8_t {
        REDEMPTION_WAITING_FOR_FIRST = 0,
        REDEMPTION_TICKET_IN_ESCROW = 1,
        REDEMPTION_070_RECEIVED = 2,
        REDEMPTION_071_RECEIVED = 3,
        REDEMPTION_071_SENT = 4,
        REDEMPTION_071_40_SENT = 5,
        REDEMPTION_071_40_ACKED = 6,
        REDEMPTION_WAITING_FOR_COMPLETITION_STATUS_POLL = 7,
        REDEMPTION_TICKET_RETURNED = 8,
        REDEMPTION_COMPLETED = 9,
    };

    explicit TSASTicketing(TSASModuleIF* module);
    ~TSASTicketing();
    TSASTicketing(const TSASTicketing&) = delete;
    TSASTicketing& operator=(const TSASTicketing&) = delete;

    int Close();
    // Work for the worker (a ticket in escrow, the host's answer, a cash-out,
    // a receipt to print): its next pass runs at once. Any thread.
    void Wake();
    // Validation numbers, validation records and expirations.
    TSASTicketValidation* Validation() { return mValidation.get(); }

    // ---- validation mode
    bool IsSystemValidation();
    bool IsSecureEnhancedValidation();
    bool IsSecureEnhancedOrSystemValidation();
    bool IsValidationConfigurationSet();
    bool TicketInEnabled();
    // Secure-enhanced validation: the machine's validation ID and sequence
    // number from the host, and the number of a new ticket (16 digits,
    // least significant first); each number consumes a sequence number.
    int GetValidationID();
    int GetSeqNum();
    int SetMachineValidationIDAndSeqNum(int nVal, int nSeq);
    int CalcValidationNumber(uint8_t (&digits)[16]);
    bool Answer4C(const TSASPoll& in, TSASPoll& out, uint8_t address);
    bool PromotionalTicketInEnabled();

    // ---- redemption
    int TicketIn(const std::string& sTicketCode);
    int TicketInAfter070(const std::string& sTicketCode);
    int TicketInAfter071(const std::string& sValidation, const std::string& sAmount, uint8_t cTransferCode,
                         const std::string& sRestrictedExpiration, uint32_t uPoolID);
    int RedeemTicket();
    int ReturnTicket(int nSendEvent);
    void StopReedemption(uint8_t cGMSCCode);
    void InitRedemptionData();
    std::string TicketInEvent(const std::string& sPhase, const std::string& sTicketCode, const std::string& sAmount,
                              const std::string& sError, const std::string& sTicketType);

    // ---- long polls (channel thread): reply into out; false for no reply
    bool Answer70(TSASPoll& out, uint8_t address);
    bool Answer71(const TSASPoll& in, TSASPoll& out, uint8_t address);
    void LongPollAcknowledged(const TSASPoll& poll);

    uint8_t RedemptionStatus() const { return m_cRedemptionStatus; }
    uint8_t GMStatusCode() const { return m_cGMStatusCode; }
    std::string TicketInEscrow();

    static std::string GetTicketTransferTxt(uint8_t code);
    static std::string GetGamingMachineStatusTxt(uint8_t code);

    // ---- printing (TSASTicketPrinting.cpp)
    // Appends "<cents>~<type>" to the print queue and stores it; false for 0.
    bool AddTicketToValidate(uint64_t uAmount, const std::string& sType, int bAddEvent);
    // Prepares the first queued ticket: its validation record, and the item
    // taken off the queue, in one commit.
    int PrintTicket(const std::string& sTicketToPrint);
    // Prints the prepared ticket whose record is at nRecPos.
    int PrintTicketToPrinter(int nRecPos);
    // "credit cancel by ticket", "validate handpay", "ticket print", "ticket
    // in"; "ACK" or "NACK". Releases the cash-out's machine lock afterwards.
    std::string TicketEvent(const std::string& sEvent, const std::string& sPhase, const std::string& sTicketCode,
                            const std::string& sAmount, const std::string& sError, const std::string& sTicketType,
                            int nValidationRecPos);
    std::string GetPrintingTicketText();
    std::string TicketExpirationStr(const std::string& sExpiration, uint16_t shPoolID);
    static bool IsDateMMDDYYYY(const std::string& text);
    static int BCDToStr(const uint8_t* buffer, int nLen, std::string* sResult);
    static int IsValidationNumberValid(const std::string& sValidation);
    // Called with the name of each step of a cash-out by ticket and of a
    // print ("booked", "prepared", "handed", "printed"); tests stop there.
    std::function<void(const char* step)> OnStep;

private:
    void CashoutStep();
    void PrintStep();
    void Step(const char* name);
    std::string CreditCancelByTicket(const std::string& sAmount);
    std::string ValidateHandpay(const std::string& sAmount, const std::string& sTicketType);
    std::string TicketPrintEvent(const std::string& sPhase, const std::string& sTicketCode, const std::string& sAmount,
                                 const std::string& sError, const std::string& sTicketType);
    // The print queue without the item (and whatever stood before it).
    std::string QueueWithout(const std::string& item);
    // Waits up to ms (real time, ending early on close) for the condition.
    bool WaitFor(const std::function<bool()>& done, uint32_t ms);
    std::string ParamText(const char* name);

    void Work();
    void WorkPass();
    // Nothing under way that a pass could move on without being told: no
    // ticket in escrow or redemption open, nothing queued to print or to
    // store, no cash-out.
    bool AtRest();
    void SetEscrow(const std::string& code);
    bool ParamIs(const char* name, const char* value);
    void Raise(uint8_t exception);
    void AppendRedemptionData(TSASPoll& out);

    TSASModuleIF* mModule;
    std::unique_ptr<TSASTicketValidation> mValidation;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mWorkEnded{false};
    // The worker's passes: every WORK_PASS_MS while something is under way,
    // at rest when woken and at least every REST_PASS_MS.
    static constexpr uint32_t WORK_PASS_MS = 200;
    static constexpr uint32_t REST_PASS_MS = 1000;
    TSASSemaphore mWorkWake;
    std::thread mWorker;

    std::recursive_mutex m_mTicket;
    std::mutex mEscrowMutex;
    std::string m_sTicketInEscrow;
    TSASTimer m_tTicketInEscrow;
    std::atomic<uint8_t> m_cRedemptionStatus{REDEMPTION_WAITING_FOR_FIRST};
    std::atomic<uint8_t> m_cGMStatusCode{0xFF};
    std::atomic<uint8_t> m_cTicketTransferCode{0xFF};
    std::mutex mDataMutex;  // the texts below
    std::string m_sValidationFor070;
    std::string m_sRedemptionValidation = "000000000000000000";
    std::string m_sRedemptionAmount = "0000000000";
    std::string m_sValidationToSend;
    std::string m_sAmountToSendCents;
    std::string m_sRestrictedExpirationToSend;
    uint32_t m_uPoolIDToSend = 0;
    std::string m_sTicketInAfter071ErrorTxt;
    std::atomic<bool> m_bReturnTicketAfter71{false};
    TSASTimer m_tTicketTransferCompleteSent;
    uint32_t m_nPrevSentValidationID = 0;
    // TICKETS_TO_PRINT is changed by the worker thread only (and by the
    // database thread while the worker waits for it): no item is lost
    // between a read and a write. Handpay receipts from other threads wait
    // here for the worker.
    std::mutex mReceiptMutex;
    std::vector<uint64_t> mPendingReceipts;
    int nTicketsAll = 0;
    uint32_t m_nPrevSentSeqNum = 0;
};
