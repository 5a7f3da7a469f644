#pragma once
// The 31 validation records of the tickets this station issued, in a ring
// the host reads with long poll 0x4D. Each record is mirrored in the station
// parameter VALIDATION_RECORD_<position> (84 hex digits), so the records
// outlive a restart. A record is unread from the moment its ticket is
// prepared until the host's acknowledged read; only then is its slot free.
#include <cstdint>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "terminal/drv/system/SAS/TSASTimer.h"

class TSASModuleIF;
class TSASPoll;

// One record in its stored form: 42 bytes, little-endian integers, BCD
// fields most significant byte first.
struct TSASValidationRecord {
    static constexpr int SIZE = 42;
    enum Offset {
        SEQ_NUM = 0,
        READ = 1,
        CURRENT = 2,
        TYPE = 3,
        DATE = 4,            // 4 BCD, MMDDYYYY
        TIME = 8,            // 3 BCD, HHMMSS
        SYSTEM_ID = 11,      // 1 BCD
        NUMBER = 12,         // 8 BCD, 16 digits
        AMOUNT = 20,         // 5 BCD, cents
        TICKET_NUMBER = 26,  // 2, little-endian
        EXPIRATION = 28,     // 4 BCD: MMDDYYYY or 0000NNNN days
        POOL_ID = 32,        // 2, little-endian
        PRINTED = 41,        // 1 once the printer confirmed the ticket
    };
    // Validation types.
    static constexpr uint8_t CASHOUT_TICKET = 0x00;
    static constexpr uint8_t PLAYABLE_ONLY = 0x01;
    static constexpr uint8_t HANDPAY_RECEIPT = 0x10;

    uint8_t bytes[SIZE] = {};

    uint8_t Type() const { return bytes[TYPE]; }
    bool IsRead() const { return bytes[READ] != 0; }
    bool IsPrinted() const { return bytes[PRINTED] != 0; }
    std::string Date() const;              // MMDDYYYY
    std::string Time() const;              // HHMMSS
    std::string SystemID() const;          // 2 digits
    std::string ValidationNumber() const;  // 16 digits
    // The 18 digits of a ticket's barcode: system ID and number.
    std::string Validation() const { return SystemID() + ValidationNumber(); }
    uint64_t AmountCents() const;
    std::string Amount() const;            // 10 digits
    uint16_t TicketNumber() const;
    std::string Expiration() const;        // 8 digits
    uint16_t PoolID() const;

    // The mirror text: 84 lower-case hex digits; false for any other text.
    std::string ToHex() const;
    bool FromHex(const std::string& text);
    // The 31 bytes of a 0x4D reply, in the poll's order.
    void AppendTo4D(TSASPoll& out) const;
};

class TSASValidationBuffer {
public:
    static constexpr int RECORDS = 31;

    explicit TSASValidationBuffer(TSASModuleIF* module);

    // Parameter values stored in one transaction with records.
    using StoreWith = std::vector<std::pair<std::string, std::string>>;
    // The values to store with a new record, given its position.
    using StoreWithFor = std::function<StoreWith(int position)>;

    // Adds an unread record (bytes TYPE to POOL_ID of rec) and stores it with
    // the values `with` gives; the position, or -1 when the buffer is full or
    // the store failed (nothing changed then).
    int AddValidationRecord(const TSASValidationRecord& rec, const StoreWithFor& with = StoreWithFor());
    // Marks the current record (any record with bForce) read; 1 when marked.
    // Stored at once unless deferred (the channel thread: stored by Flush).
    int MarkValRecAsRead(int nRecNum, bool bForce, bool bDeferStore = false);
    // Marks a prepared record printed (stored); false for a free slot.
    bool MarkPrinted(int pos);
    bool GetRecord(int pos, TSASValidationRecord* out);
    // The position of a record holding these 18 digits (system ID and
    // number), -1 for none.
    int Find(const std::string& validation);

    int GetCurrentRecordPos();
    int GetFirstUnread();
    int GetFirstReadRightOfCurrent();
    int GetOldestUnreadRecExceptionToIssue();
    bool IsValidationBufferFull();
    bool IsValidationBufferEmpty();
    int UnreadRecords();
    // Stores the records changed in memory only; false when that failed.
    bool Flush();
    // Records changed in memory only wait for Flush.
    bool HasUnstored();

    // Long poll 0x4D (channel thread) and the host's acknowledgement of it.
    void Answer4D(uint8_t functionCode, TSASPoll& out);
    void Acknowledged4D();

    // Timer that paces the exception for unread records (worker thread).
    TSASTimer m_tOldestUnreadValidation;
    uint32_t LastAddTime() const { return m_uLastAddRecTime; }

    static std::string MirrorName(int pos) { return "VALIDATION_RECORD_" + std::to_string(pos); }

private:
    void Load();
    void InitValidationBuffer();
    bool Store(const std::set<int>& positions, const StoreWith& with);

    TSASModuleIF* mModule;
    std::recursive_mutex m_mValMut;
    TSASValidationRecord m_aVlnRecs[RECORDS];
    bool m_bBufferReadFromMirror = false;
    std::set<int> mUnstored;  // changed in memory, not yet in the mirror
    int m_nLastSentValidationRec = -1;
    uint32_t m_uLastAddRecTime = 0;
};
