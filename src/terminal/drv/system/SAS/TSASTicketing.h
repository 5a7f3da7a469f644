#pragma once
// The station's ticket redemption over SAS: a ticket the bill acceptor holds
// in escrow is announced to the host (exception 0x67), read by it (long poll
// 0x70) and answered (long poll 0x71); an authorized ticket is credited by
// the worker thread "SASTicketingWork" and stacked, anything else returned,
// and the outcome is reported (exception 0x68, 0x71 status). A ticket's
// credit is booked once under its validation number, however often the host
// authorizes it.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "terminal/drv/system/SAS/TSASTimer.h"

class TSASModuleIF;
class TSASPoll;
class TSASTicketValidation;

class TSASTicketing {
public:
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

private:
    void Work();
    void WorkPass();
    void SetEscrow(const std::string& code);
    bool ParamIs(const char* name, const char* value);
    void Raise(uint8_t exception);
    void AppendRedemptionData(TSASPoll& out);

    TSASModuleIF* mModule;
    std::unique_ptr<TSASTicketValidation> mValidation;
    std::atomic<bool> mStop{false};
    std::atomic<bool> mWorkEnded{false};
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
    uint32_t m_nPrevSentSeqNum = 0;
};
