/*
 * Keeps the ring of 31 ticket records in memory and mirrors each changed one, as hex text, into a
 * station parameter. The first access pulls the ring back from those parameters through Load; from
 * then on memory is what the methods read. AddValidationRecord fills a free slot, Answer4D sends a
 * record to the host and remembers which one, and Acknowledged4D marks that one read, which frees
 * its slot. Positions changed in memory but not yet stored collect in mUnstored, and the next
 * Store or Flush writes them. The record methods call one another under one recursive mutex, so
 * callers need no lock of their own.
 */
#include "terminal/drv/system/SAS/TSASValidationBuffer.h"

#include <cstdio>

#include "TLogManager.h"
#include "Ticks.h"
#include "terminal/drv/system/SAS/TSASModuleIF.h"
#include "terminal/drv/system/SAS/TSASPoll.h"

using tavik_sdl2::logman::WriteLog;

namespace {

// Writes two digits per byte, high nibble first, so the bytes 0x12 0x34 give "1234" and leading
// zeros stay. The nibbles are not range-checked: the bytes must hold BCD.
std::string BcdText(const uint8_t* bytes, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i) {
        text.push_back(static_cast<char>('0' + (bytes[i] >> 4)));
        text.push_back(static_cast<char>('0' + (bytes[i] & 0x0F)));
    }
    return text;
}

// Low byte first: the bytes 0x34 0x12 give 0x1234.
uint16_t LittleEndian16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] | (bytes[1] << 8));
}

} // namespace

// ---------------------------------------------------------------------------
// One record

std::string TSASValidationRecord::Date() const { return BcdText(bytes + DATE, 4); }
std::string TSASValidationRecord::Time() const { return BcdText(bytes + TIME, 3); }
std::string TSASValidationRecord::SystemID() const { return BcdText(bytes + SYSTEM_ID, 1); }
std::string TSASValidationRecord::ValidationNumber() const { return BcdText(bytes + NUMBER, 8); }
std::string TSASValidationRecord::Amount() const { return BcdText(bytes + AMOUNT, 5); }
std::string TSASValidationRecord::Expiration() const { return BcdText(bytes + EXPIRATION, 4); }
uint16_t TSASValidationRecord::TicketNumber() const { return LittleEndian16(bytes + TICKET_NUMBER); }
uint16_t TSASValidationRecord::PoolID() const { return LittleEndian16(bytes + POOL_ID); }

// Goes through the ten-digit text, so the five bytes 00 00 01 23 45 become "0000012345" and then
// 12345. Ten digits cannot overflow 64 bits.
uint64_t TSASValidationRecord::AmountCents() const
{
    uint64_t value = 0;
    for (char c : Amount())
        value = value * 10 + static_cast<uint64_t>(c - '0');
    return value;
}

std::string TSASValidationRecord::ToHex() const
{
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text.push_back(digits[b >> 4]);
        text.push_back(digits[b & 0x0F]);
    }
    return text;
}

bool TSASValidationRecord::FromHex(const std::string& text)
{
    // Two digits for each of the 42 bytes: a text that is not exactly 84 characters long is
    // refused before anything is decoded.
    if (text.size() != 2 * SIZE)
        return false;
    auto nibble = [](char c) {
        // Both letter cases are read although ToHex writes lower case; -1 marks a character that
        // is no hex digit.
        return c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
    };
    // Decoded aside and copied over only at the end, so a bad digit halfway leaves the record as
    // it was.
    uint8_t decoded[SIZE];
    for (int i = 0; i < SIZE; ++i) {
        const int hi = nibble(text[2 * i]), lo = nibble(text[2 * i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        decoded[i] = static_cast<uint8_t>((hi << 4) | lo);
    }
    std::copy(decoded, decoded + SIZE, bytes);
    return true;
}

// The order is the reply's, not the stored one: the system ID follows the ticket number here.
// READ, CURRENT and PRINTED are the station's own marks and are not sent. The lengths add up to
// 1+1+4+3+8+5+2+1+4+2 = 31, the same length Answer4D fills with zeros when it has no record.
void TSASValidationRecord::AppendTo4D(TSASPoll& out) const
{
    out.AppendChar(bytes[TYPE]);
    out.AppendChar(bytes[SEQ_NUM]);
    out.AppendBuf(bytes + DATE, 4);
    out.AppendBuf(bytes + TIME, 3);
    out.AppendBuf(bytes + NUMBER, 8);
    out.AppendBuf(bytes + AMOUNT, 5);
    out.AppendBuf(bytes + TICKET_NUMBER, 2);
    out.AppendChar(bytes[SYSTEM_ID]);
    out.AppendBuf(bytes + EXPIRATION, 4);
    out.AppendBuf(bytes + POOL_ID, 2);
}

// ---------------------------------------------------------------------------
// The buffer

TSASValidationBuffer::TSASValidationBuffer(TSASModuleIF* module) : mModule(module)
{
    // Slots start free (read) and numbered 1 to 31, one above their position. The module is not
    // asked for anything here; the stored records are fetched by the first method that calls Load.
    for (int p = 0; p < RECORDS; ++p) {
        m_aVlnRecs[p].bytes[TSASValidationRecord::SEQ_NUM] = static_cast<uint8_t>(p + 1);
        m_aVlnRecs[p].bytes[TSASValidationRecord::READ] = 1;
    }
}

// Writes the given positions together with those still waiting in mUnstored, and the extra values
// of `with`, in a single ParamSaveTogether. If that fails, all of these positions stay in
// mUnstored for a later try, but the `with` values are not kept. The caller holds m_mValMut.
bool TSASValidationBuffer::Store(const std::set<int>& positions, const StoreWith& with)
{
    std::set<int> all = mUnstored;
    all.insert(positions.begin(), positions.end());
    StoreWith values;
    for (int p : all)
        values.emplace_back(MirrorName(p), m_aVlnRecs[p].ToHex());
    values.insert(values.end(), with.begin(), with.end());
    if (!mModule->ParamSaveTogether(values)) {
        mUnstored = all;
        return false;
    }
    mUnstored.clear();
    return true;
}

bool TSASValidationBuffer::Flush()
{
    std::lock_guard<std::recursive_mutex> lock(m_mValMut);
    if (mUnstored.empty())
        return true;
    // An empty set is enough, because Store adds the waiting positions itself.
    return Store(std::set<int>(), StoreWith());
}

bool TSASValidationBuffer::HasUnstored()
{
    std::lock_guard<std::recursive_mutex> lock(m_mValMut);
    return !mUnstored.empty();
}

// Starts an empty ring and stores it whole. A failed store shows afterwards as a filled mUnstored,
// which Load checks.
void TSASValidationBuffer::InitValidationBuffer()
{
    std::set<int> all;
    for (int p = 0; p < RECORDS; ++p) {
        m_aVlnRecs[p] = TSASValidationRecord();
        m_aVlnRecs[p].bytes[TSASValidationRecord::SEQ_NUM] = static_cast<uint8_t>(p + 1);
        m_aVlnRecs[p].bytes[TSASValidationRecord::READ] = 1;
        all.insert(p);
    }
    Store(all, StoreWith());
}

// Runs its body until the ring has once been taken from the mirror, then returns at once. It must
// come before any look at m_aVlnRecs, or the blank records of the constructor would pass for the
// real ones.
void TSASValidationBuffer::Load()
{
    if (m_bBufferReadFromMirror || mModule == nullptr)
        return;
    std::set<int> fresh;
    int missing = 0;
    TSASValidationRecord loaded[RECORDS];
    for (int p = 0; p < RECORDS; ++p) {
        std::string text;
        if (!mModule->ParamEqual(MirrorName(p), std::string()) && mModule->ParamGet(MirrorName(p), &text) &&
            loaded[p].FromHex(text)) {
            // The sequence number is set from the position, whatever the mirror text holds, so the
            // two cannot drift apart.
            loaded[p].bytes[TSASValidationRecord::SEQ_NUM] = static_cast<uint8_t>(p + 1);
            continue;
        }
        // A slot without its record starts free; the others keep theirs,
        // so one damaged value never drops the unread records beside it.
        if (!text.empty())
            WriteLog(0x405, 0, "ERROR: Validation record %d could not be read; the slot is freed.", p);
        ++missing;
        loaded[p] = TSASValidationRecord();
        loaded[p].bytes[TSASValidationRecord::SEQ_NUM] = static_cast<uint8_t>(p + 1);
        loaded[p].bytes[TSASValidationRecord::READ] = 1;
        fresh.insert(p);
    }
    // With no usable record at all the ring is started anew. If that could not be stored, the flag
    // stays false and the next call tries the whole load again.
    if (missing == RECORDS) {
        InitValidationBuffer();
        m_bBufferReadFromMirror = mUnstored.empty();
        return;
    }
    std::copy(loaded, loaded + RECORDS, m_aVlnRecs);
    // Set even when the store below fails: the good records are in memory by now, and the freed
    // slots then wait in mUnstored.
    m_bBufferReadFromMirror = true;
    if (!fresh.empty())
        Store(fresh, StoreWith());
}

int TSASValidationBuffer::UnreadRecords()
{
    std::lock_guard<std::recursive_mutex> lock(m_mValMut);
    Load();
    int count = 0;
    for (const TSASValidationRecord& rec : m_aVlnRecs)
        count += rec.IsRead() ? 0 : 1;
    return count;
}

bool TSASValidationBuffer::IsValidationBufferEmpty() { return UnreadRecords() == 0; }
bool TSASValidationBuffer::IsValidationBufferFull() { return UnreadRecords() == RECORDS; }

int TSASValidationBuffer::GetFirstUnread()
{
    std::lock_guard<std::recursive_mutex> lock(m_mValMut);
    Load();
    for (int p = 0; p < RECORDS; ++p)
        if (!m_aVlnRecs[p].IsRead())
            return p;
    return -1;
}

// The current record is the one with CURRENT set to 1. With none flagged, the first unread record
// takes the flag; with nothing unread the answer is 0 and no flag is set, so the result alone does
// not tell that a record waits there.
int TSASValidationBuffer::GetCurrentRecordPos()
{
    std::lock_guard<std::recursive_mutex> lock(m_mValMut);
    Load();
    for (int p = 0; p < RECORDS; ++p)
        if (m_aVlnRecs[p].bytes[TSASValidationRecord::CURRENT] == 1)
            return p;
    const int first = GetFirstUnread();
    if (first < 0)
        return 0;
    // Kept in memory; stored with the next change.
    m_aVlnRecs[first].bytes[TSASValidationRecord::CURRENT] = 1;
    mUnstored.insert(first);
    return first;
}

int TSASValidationBuffer::GetFirstReadRightOfCurrent()
{
    std::lock_guard<std::recursive_mutex> lock(m_mValMut);
    const int current = GetCurrentRecordPos();
    // Looks at the 30 other slots and wraps at the end: from current 30 the first one tried is (30
    // + 1) % 31 = 0. The 0 returned after the loop also stands for "none free", so
    // AddValidationRecord rules out a full buffer first.
    for (int i = 1; i < RECORDS; ++i) {
        const int p = (current + i) % RECORDS;
        if (m_aVlnRecs[p].IsRead())
            return p;
    }
    return 0;
}

int TSASValidationBuffer::GetOldestUnreadRecExceptionToIssue()
{
    std::lock_guard<std::recursive_mutex> lock(m_mValMut);
    const int first = GetFirstUnread();
    if (first < 0)
        return 0;
    switch (m_aVlnRecs[first].Type()) {
    case TSASValidationRecord::CASHOUT_TICKET:
    case TSASValidationRecord::PLAYABLE_ONLY:
    case TSASValidationRecord::HANDPAY_RECEIPT:
        return 0x3D;
    default:
        return 0;
    }
}

int TSASValidationBuffer::AddValidationRecord(const TSASValidationRecord& rec, const StoreWithFor& with)
{
    std::lock_guard<std::recursive_mutex> lock(m_mValMut);
    Load();
    if (IsValidationBufferFull()) {
        WriteLog(0x405, 0, "ERROR: Adding validation record. Validation buffer full.");
        return -1;
    }
    // The current slot is used if it is free, otherwise the next free one after it, which keeps
    // new records in ring order. With 29 current, 29 and 30 unread and 0 free, the new record goes
    // to 0.
    int p = GetCurrentRecordPos();
    if (!m_aVlnRecs[p].IsRead())
        p = GetFirstReadRightOfCurrent();
    // Must be asked before the slot turns unread below; afterwards the buffer would no longer
    // count as empty. Records added while others wait leave the running timer alone.
    if (IsValidationBufferEmpty())
        m_tOldestUnreadValidation.Start(15000);
    const TSASValidationRecord before = m_aVlnRecs[p];
    TSASValidationRecord& slot = m_aVlnRecs[p];
    slot.bytes[TSASValidationRecord::SEQ_NUM] = static_cast<uint8_t>(p + 1);
    slot.bytes[TSASValidationRecord::READ] = 0;
    // Copies bytes 3 to 33, TYPE up to the second byte of POOL_ID. The slot's CURRENT mark is not
    // touched, since it belongs to the ring and not to the ticket.
    std::copy(rec.bytes + TSASValidationRecord::TYPE, rec.bytes + TSASValidationRecord::POOL_ID + 2,
              slot.bytes + TSASValidationRecord::TYPE);
    slot.bytes[TSASValidationRecord::PRINTED] = 0;
    if (!Store({p}, with ? with(p) : StoreWith())) {
        WriteLog(0x405, 0, "ERROR: Adding validation record. Record could not be sent to server.");
        // A failed store leaves its values in memory: they follow the store.
        slot = before;
        mUnstored.erase(p);
        mModule->ParamSetInMemory(MirrorName(p), slot.ToHex());
        return -1;
    }
    m_uLastAddRecTime = tavik_sdl2::GetTicks();
    std::printf("Validation rec added %d\n", p);
    return p;
}

// Returns 0 for a position outside the ring or, without bForce, for one that is not current. A
// record already read gives 1 and moves nothing. The result does not tell whether the store
// worked: what failed stays in mUnstored for Flush.
int TSASValidationBuffer::MarkValRecAsRead(int nRecNum, bool bForce, bool bDeferStore)
{
    std::lock_guard<std::recursive_mutex> lock(m_mValMut);
    if (nRecNum < 0 || nRecNum >= RECORDS)
        return 0;
    if (!bForce && nRecNum != GetCurrentRecordPos())
        return 0;
    Load();
    if (!m_aVlnRecs[nRecNum].IsRead()) {
        m_aVlnRecs[nRecNum].bytes[TSASValidationRecord::READ] = 1;
        mUnstored.insert(nRecNum);
        // Flags are cleared everywhere before the next slot gets its own, so one record at most is
        // current. After record 30 the flag goes to (30 + 1) % 31 = 0, whether or not that slot
        // holds an unread record.
        for (int p = 0; p < RECORDS; ++p) {
            if (m_aVlnRecs[p].bytes[TSASValidationRecord::CURRENT] != 0) {
                m_aVlnRecs[p].bytes[TSASValidationRecord::CURRENT] = 0;
                mUnstored.insert(p);
            }
        }
        const int next = (nRecNum + 1) % RECORDS;
        m_aVlnRecs[next].bytes[TSASValidationRecord::CURRENT] = 1;
        mUnstored.insert(next);
    }
    if (!bDeferStore)
        Store(std::set<int>(), StoreWith());
    return 1;
}

bool TSASValidationBuffer::MarkPrinted(int pos)
{
    std::lock_guard<std::recursive_mutex> lock(m_mValMut);
    if (pos < 0 || pos >= RECORDS)
        return false;
    Load();
    TSASValidationRecord& rec = m_aVlnRecs[pos];
    // A free slot that never held a ticket has no type beyond zeros and no
    // number: nothing to mark.
    if (rec.IsRead() && rec.AmountCents() == 0)
        return false;
    if (rec.IsPrinted())
        return true;
    rec.bytes[TSASValidationRecord::PRINTED] = 1;
    // On failure the mark is taken back, so false goes with a record that still reads as
    // unprinted.
    if (!Store({pos}, StoreWith())) {
        rec.bytes[TSASValidationRecord::PRINTED] = 0;
        mUnstored.erase(pos);
        return false;
    }
    return true;
}

bool TSASValidationBuffer::GetRecord(int pos, TSASValidationRecord* out)
{
    std::lock_guard<std::recursive_mutex> lock(m_mValMut);
    if (pos < 0 || pos >= RECORDS || out == nullptr)
        return false;
    Load();
    *out = m_aVlnRecs[pos];
    return true;
}

int TSASValidationBuffer::Find(const std::string& validation)
{
    std::lock_guard<std::recursive_mutex> lock(m_mValMut);
    Load();
    for (int p = 0; p < RECORDS; ++p) {
        const TSASValidationRecord& rec = m_aVlnRecs[p];
        // A blank slot would read as eighteen zeros and match such a search, so read slots without
        // an amount are passed over. A ticket the host has already read is still found until its
        // slot is used again.
        if ((!rec.IsRead() || rec.AmountCents() != 0) && rec.Validation() == validation)
            return p;
    }
    return -1;
}

// Code 0 sends the first unread record and remembers it for Acknowledged4D, 0xFF sends the same
// one without remembering it, and 1 to 31 sends that slot as it stands, read or not. Other codes,
// or nothing unread, get 31 zero bytes.
void TSASValidationBuffer::Answer4D(uint8_t functionCode, TSASPoll& out)
{
    std::lock_guard<std::recursive_mutex> lock(m_mValMut);
    // Forgotten on each new poll, so an acknowledgement can mark only the record sent by the
    // latest one.
    m_nLastSentValidationRec = -1;
    int index = -1;
    if (functionCode == 0 || functionCode == 0xFF)
        index = GetFirstUnread();
    else if (functionCode <= RECORDS)
        index = functionCode - 1;
    if (index < 0) {
        out.AppendChar(0, 31);
        return;
    }
    Load();
    m_aVlnRecs[index].AppendTo4D(out);
    if (functionCode == 0)
        m_nLastSentValidationRec = index;
}

// Marks by force, as the first unread record sent need not be the current one. The position is
// cleared afterwards, so a second acknowledgement does nothing.
void TSASValidationBuffer::Acknowledged4D()
{
    std::lock_guard<std::recursive_mutex> lock(m_mValMut);
    if (m_nLastSentValidationRec < 0)
        return;
    // The channel thread must answer the next poll in time: the worker
    // stores the change.
    MarkValRecAsRead(m_nLastSentValidationRec, true, true);
    m_nLastSentValidationRec = -1;
}
