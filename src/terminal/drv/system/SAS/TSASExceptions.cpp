/*
 * Holds the exceptions waiting for the host in two forms: priority codes as on/off flags kept in
 * memory, and the rest as a bounded queue that is also stored as text through the module.
 * GetException serves the flags before the queue. New entries are stored in the caller's thread,
 * while removals and put-backs are left to a writer thread so that polling does not wait for the
 * store. The queue mutex may be held when the priority, store or write mutex is taken, never the
 * other way round.
 */
#include "terminal/drv/system/SAS/TSASExceptions.h"

#include <cstdio>
#include <pthread.h>
#include <stdexcept>
#include <vector>

#include "terminal/drv/system/SAS/TSASModuleIF.h"

namespace {

const uint8_t kPriorityCodes[] = {0x3D, 0x3E, 0x3F, 0x51, 0x52, 0x57, 0x67, 0x68,
                                  0x69, 0x6A, 0x6B, 0x6C, 0x6D, 0x6F, 0x70};

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

} // namespace

TSASExceptions::TSASExceptions(TSASModuleIF* module) : pSASModule(module)
{
    if (module == nullptr)
        throw std::runtime_error("Cannot get SAS module!");
    // A failed load leaves the queue empty. The last byte is forced to zero so the text always
    // ends inside the buffer, and the oldest entries are dropped if more than MAX_QUEUE were
    // stored.
    std::vector<char> stored(STORE_BUFFER, 0);
    if (module->_ExceptionsLoad(stored.data(), STORE_BUFFER) == 0) {
        stored[STORE_BUFFER - 1] = 0;
        mExceptionArray = ExcToArray(std::string(stored.data()));
        while (mExceptionArray.size() > MAX_QUEUE)
            mExceptionArray.pop_front();
    }
    // This fixes the set of priority codes; the other methods only switch these flags. A repeated
    // priority exception therefore merges with the one already waiting.
    for (uint8_t code : kPriorityCodes)
        m_sPriorityExc[code] = false;
    mWriter = std::thread([this] { WriterLoop(); });
}

TSASExceptions::~TSASExceptions()
{
    {
        std::lock_guard<std::mutex> lock(mStoreMutex);
        mStoreStop = true;
    }
    mStoreWake.notify_all();
    if (mWriter.joinable())
        mWriter.join();
}

void TSASExceptions::WriterLoop()
{
    pthread_setname_np(pthread_self(), "SASExcStore");
    std::unique_lock<std::mutex> lock(mStoreMutex);
    for (;;) {
        mStoreWake.wait(lock, [this] { return mStorePending || mStoreStop; });
        // Pending text is checked before the stop flag, so a change scheduled before destruction
        // is still written. Only the newest text is kept, so several quick changes may become one
        // write.
        if (mStorePending) {
            std::string text = std::move(mPendingText);
            const uint64_t number = mPendingNumber;
            mStorePending = false;
            // Released during the write so that ScheduleStoreLocked does not wait for storage.
            lock.unlock();
            Write(number, text);
            lock.lock();
            continue;
        }
        if (mStoreStop)
            return;
    }
}

// Numbers keep an older snapshot from replacing a newer one: if 7 was stored directly while 6
// waited for the writer, 6 is discarded. A failed store leaves mWrittenNumber alone, so later
// snapshots are still accepted.
void TSASExceptions::Write(uint64_t number, const std::string& text)
{
    std::lock_guard<std::mutex> lock(mWriteMutex);
    if (number <= mWrittenNumber)
        return;
    if (pSASModule->_ExceptionsStoreStr(text) == 0)
        mWrittenNumber = number;
}

// Call with the queue mutex held, so that the text and its number match the same queue state.
void TSASExceptions::ScheduleStoreLocked()
{
    std::string text = ArrayToExc(mExceptionArray);
    const uint64_t number = ++mFormNumber;
    {
        std::lock_guard<std::mutex> lock(mStoreMutex);
        mPendingText = std::move(text);
        mPendingNumber = number;
        mStorePending = true;
    }
    mStoreWake.notify_one();
}

void TSASExceptions::StoreNowLocked()
{
    Write(++mFormNumber, ArrayToExc(mExceptionArray));
}

// Each entry is its code and extra bytes in hex, closed by '#': code 0x88 with extra "AB" becomes
// "884142#". Hex keeps a '#' inside the extra data from ending the entry.
std::string TSASExceptions::ArrayToExc(const std::list<ExceptionEntry>& queue)
{
    std::string text;
    char hex[3];
    for (const ExceptionEntry& entry : queue) {
        std::snprintf(hex, sizeof hex, "%02x", entry.code);
        text += hex;
        for (unsigned char c : entry.extra) {
            std::snprintf(hex, sizeof hex, "%02x", c);
            text += hex;
        }
        text += '#';
    }
    return text;
}

std::list<ExceptionEntry> TSASExceptions::ExcToArray(const std::string& text)
{
    std::list<ExceptionEntry> queue;
    size_t start = 0;
    // A tail without its closing '#' is dropped as incomplete. A piece of 512 characters or more
    // keeps its code but loses its extra data, and an odd last digit is ignored.
    while (start < text.size()) {
        size_t end = text.find('#', start);
        if (end == std::string::npos)
            break;
        const std::string piece = text.substr(start, end - start);
        start = end + 1;
        if (piece.empty())
            continue;
        ExceptionEntry entry;
        if (piece.size() >= 2)
            entry.code = static_cast<uint8_t>(HexDigit(piece[0]) * 16 + HexDigit(piece[1]));
        if (piece.size() >= 3 && piece.size() < 512)
            for (size_t i = 2; i + 1 < piece.size(); i += 2)
                entry.extra.push_back(static_cast<char>(HexDigit(piece[i]) * 16 + HexDigit(piece[i + 1])));
        queue.push_back(entry);
    }
    return queue;
}

void TSASExceptions::AddException(const ExceptionEntry& strExc, bool bToFront)
{
    AddException(strExc.code, strExc.extra, bToFront);
}

void TSASExceptions::AddException(uint8_t bExcCode, const std::string& sExtra, bool bToFront)
{
    if (bExcCode == 0)
        return;
    if (IsPriorityExc(bExcCode)) {
        AddPriorityExc(bExcCode);
        return;
    }
    std::lock_guard<std::recursive_mutex> lock(mQueueMutex);
    ArrayAdd(ExceptionEntry{bExcCode, sExtra}, bToFront);
    if (bToFront)
        ScheduleStoreLocked();
    else
        StoreNowLocked();
}

void TSASExceptions::ArrayAdd(const ExceptionEntry& entry, bool toFront)
{
    // When full, the front entry is given up to make room. The overflow exception is raised once,
    // and again only after an entry has been taken from the queue.
    if (mExceptionArray.size() >= MAX_QUEUE) {
        mExceptionArray.pop_front();
        if (!bOverrun) {
            bOverrun = true;
            AddPriorityExc(EXC_BUFFER_OVERFLOW);
        }
    }
    if (toFront)
        mExceptionArray.push_front(entry);
    else
        mExceptionArray.push_back(entry);
}

// Always returns true; code 0 in stExc means there is nothing to send. With bRemoveFromQueue false
// the entry stays where it is.
bool TSASExceptions::GetException(ExceptionEntry& stExc, bool bRemoveFromQueue)
{
    if (GetPriorityExc(stExc, bRemoveFromQueue))
        return true;
    stExc = ExceptionEntry{};
    // Held only while an exception is being stored: nothing to send yet.
    std::unique_lock<std::recursive_mutex> lock(mQueueMutex, std::try_to_lock);
    if (!lock.owns_lock() || mExceptionArray.empty())
        return true;
    stExc = mExceptionArray.front();
    if (stExc.code == 0x88) {
        // Reads the decimal digits from the fourth character of extra up to the first non-digit
        // and keeps the low byte: 12 stays 12, 300 becomes 44.
        unsigned value = 0;
        for (size_t i = 3; i < stExc.extra.size() && stExc.extra[i] >= '0' && stExc.extra[i] <= '9'; ++i)
            value = value * 10 + static_cast<unsigned>(stExc.extra[i] - '0');
        m_cLastExcWinNum = static_cast<uint8_t>(value & 0xFF);
    }
    if (bRemoveFromQueue) {
        mExceptionArray.pop_front();
        bOverrun = false;
        ScheduleStoreLocked();
    }
    return true;
}

// A code without a flag is silently ignored.
void TSASExceptions::AddPriorityExc(uint8_t cExc)
{
    std::lock_guard<std::recursive_mutex> lock(mPriorityMutex);
    auto it = m_sPriorityExc.find(cExc);
    if (it != m_sPriorityExc.end())
        it->second = true;
}

void TSASExceptions::RemovePriorityExc(uint8_t cExc)
{
    std::lock_guard<std::recursive_mutex> lock(mPriorityMutex);
    auto it = m_sPriorityExc.find(cExc);
    if (it != m_sPriorityExc.end())
        it->second = false;
}

bool TSASExceptions::IsPriorityExc(uint8_t cExc) const
{
    std::lock_guard<std::recursive_mutex> lock(mPriorityMutex);
    return m_sPriorityExc.count(cExc) != 0;
}

bool TSASExceptions::GetPriorityExc(ExceptionEntry& stExc, bool bRemoveFromQueue)
{
    std::lock_guard<std::recursive_mutex> lock(mPriorityMutex);
    for (auto& entry : m_sPriorityExc) {
        if (entry.second) {
            stExc = ExceptionEntry{entry.first, std::string()};
            if (bRemoveFromQueue)
                entry.second = false;
            return true;
        }
    }
    return false;
}

size_t TSASExceptions::QueueSize() const
{
    std::lock_guard<std::recursive_mutex> lock(mQueueMutex);
    return mExceptionArray.size();
}
