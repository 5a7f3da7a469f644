/*
 * Carries out electronic credit transfers (AFT) between a SAS host and the game. The channel
 * thread answers long poll 72 in Answer72 and merely notes a new transfer; LongPollSent takes it
 * on once the reply has left, and Keep puts its state in memory and in m_toStore. The work
 * thread's WorkPass stores that state, has ProcessTransaction book the money through the module
 * and raises 0x69 for the host. AFT_TRANSFER_STATUS ties the two together: 0 idle, 1 waiting to be
 * processed, 2 done but not yet read by the host.
 */
#include "terminal/drv/system/SAS/TSASAft.h"

#include <pthread.h>

#include <algorithm>
#include <chrono>

#include "TLogManager.h"
#include "terminal/meters/TCounterNames.h"
#include "terminal/drv/system/SAS/TSASModuleIF.h"
#include "terminal/drv/system/SAS/TSASPoll.h"

using tavik_sdl2::logman::WriteLog;

namespace {

// The host's asset number, key and amounts sit at fixed places of poll 72;
// the id, expiration, pool and receipt length follow the id.
constexpr int kFixedPart = 47;        // address .. id length
constexpr int kAfterIdPart = 7;       // expiration 4, pool id 2, receipt length 1
constexpr int kMaxTransactionId = 20;

bool AllDigits(const std::string& text)
{
    for (char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

} // namespace

// A count, not a flag: a Post made before the Wait is kept and lets that Wait return at once, so
// work announced during a pass is not lost.
void TSASSemaphore::Post()
{
    {
        std::lock_guard<std::mutex> lock(mMutex);
        ++mCount;
    }
    mChanged.notify_one();
}

bool TSASSemaphore::Wait(uint32_t ms)
{
    std::unique_lock<std::mutex> lock(mMutex);
    if (!mChanged.wait_for(lock, std::chrono::milliseconds(ms), [this] { return mCount > 0; }))
        return false;
    --mCount;
    return true;
}

// ---------------------------------------------------------------------------
// Life

TSASAft::TSASAft(TSASModuleIF* module) : mModule(module), mHistory(module)
{
    if (mModule == nullptr)
        return;
    std::string value;
    for (const char* name : {"AFT_CURRENT", "AFT_CURRENT_TRANSACTION", "AFT_TRANSFER_STATUS", "AFT_TRANSFER_FLAGS"}) {
        if (!mModule->ParamGet(name, &value)) {
            WriteLog(0x405, 0, "Can't start SAS AFT without %s", name);
            return;
        }
    }
    for (const char* name : {"AFT_ASSET_NUMBER", "AFT_AUTO_CASHOUT", "AFT_AUTO_CASHOUT_STATE", "AFT_RESTRICTED_ENABLED",
                             "AFT_NONRESTRICTED_ENABLED", "AFT_SUPPORTED", "AFT_BONUS_ENABLED", "AFT_INHOUSE_ENABLED"}) {
        if (!mModule->ParamGet(name, &value)) {
            WriteLog(0x405, 0,
                     "Can't start SAS AFT without AFT_ASSET_NUMBER, AFT_AUTO_CASHOUT, AFT_AUTO_CASHOUT_STATE, "
                     "AFT_RESTRICTED_ENABLED, AFT_NONRESTRICTED_ENABLED, AFT_SUPPORTED, AFT_BONUS_ENABLED, "
                     "AFT_INHOUSE_ENABLED");
            return;
        }
    }
    mModule->SetAFTCardPresent(false);
    // Reached only when the parameters tested above could all be read. Answer72, LongPollSent and
    // LongPollAcknowledged do nothing without it, so a station with incomplete settings leaves
    // poll 72 unanswered.
    mStarted = true;
    m_hWorkTask = std::thread([this] { AFTWorkTask(); });
}

TSASAft::~TSASAft()
{
    mStop = true;
    Close();
}

// Wakes the thread out of its wait, then loops until mWorkEnded is set, so the join that follows
// is short. A second call, as from the destructor after an explicit Close, finds nothing to join
// and returns.
int TSASAft::Close()
{
    mStop = true;
    if (m_hWorkTask.joinable()) {
        mWorkSemaphore.Post();
        // The work thread may be waiting for a hook on the logic thread,
        // which may be the caller.
        while (!mWorkEnded.load()) {
            mModule->ServeLogicThread();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        m_hWorkTask.join();
    }
    return 1;
}

void TSASAft::DoWorkImmediately()
{
    mWorkSemaphore.Post();
}

// Lets the channel thread change the transfer state without waiting for the database. Memory and
// m_toStore change under one lock, and WorkPass looks at both under the same lock, so it cannot
// find a new transfer in memory while its storing is still unnoticed. Pairs are appended in order,
// so a later value for a name is saved after the earlier one.
void TSASAft::Keep(const std::vector<std::pair<std::string, std::string>>& values)
{
    {
        std::lock_guard<std::mutex> lock(mStoreMutex);
        for (const auto& value : values) {
            mModule->ParamSetInMemory(value.first, value.second);
            m_toStore.push_back(value);
        }
    }
    DoWorkImmediately();
}

void TSASAft::Step(const char* step)
{
    if (OnStep)
        OnStep(step);
}

bool TSASAft::ParamIs(const char* name, const char* value)
{
    std::string text;
    return mModule->ParamGet(name, &text) && text == value;
}

uint64_t TSASAft::ParamNumber(const char* name, uint64_t fallback)
{
    uint64_t value = fallback;
    if (!mModule->ParamGet(name, &value))
        return fallback;
    return value;
}

// An answer other than NO counts as owed, and so does a stored SAS_HANDPAY_PENDING text, which
// still speaks for a handpay from before a restart.
bool TSASAft::HandpayOwed()
{
    std::string stored;
    return mModule->IsHandpayPending() != NO || (mModule->ParamGet("SAS_HANDPAY_PENDING", &stored) && !stored.empty());
}

int TSASAft::GetTransferStatus()
{
    return static_cast<int>(ParamNumber("AFT_TRANSFER_STATUS"));
}

bool TSASAft::IsAFTSupported()
{
    return ParamIs("AFT_SUPPORTED", "1");
}

bool TSASAft::IsAFTInHouseEnabled()
{
    return ParamNumber("AFT_SUPPORTED") == 1 && ParamNumber("AFT_INHOUSE_ENABLED") == 1;
}

bool TSASAft::IsAFTBonusEnabled()
{
    return ParamNumber("AFT_SUPPORTED") == 1 && ParamNumber("AFT_BONUS_ENABLED") == 1;
}

int TSASAft::TransferFlag(int mask, int flags)
{
    if (flags == -1)
        flags = static_cast<int>(ParamNumber("AFT_TRANSFER_FLAGS"));
    return (mask & flags) != 0 ? 1 : 0;
}

void TSASAft::Raise(uint8_t exception)
{
    mModule->SASExceptionAdd(exception, std::string());
}

// The key of a transfer's money booking: its id (hex) and the sequence
// number the station gave it when it took it on, so that an id the host uses
// again much later is a new transfer.
std::string TSASAft::BookingKey(const TSASAftTransaction& cTrans)
{
    // LongPollSent raises AFT_TRANSFER_SEQ together with the transfer it takes on, and no other is
    // taken on until that one is over, so the key computed after a restart equals the one the
    // booking was made under.
    return HexText(cTrans.sTransactionID) + "/" + std::to_string(ParamNumber("AFT_TRANSFER_SEQ"));
}

// ---------------------------------------------------------------------------
// Long poll 72 (channel thread)

int TSASAft::TransBuffResponse(int nIndex, TSASAftTransaction& cTrans)
{
    std::lock_guard<std::mutex> lock(m_mHistMut);
    return mHistory.GetTransaction(nIndex, cTrans);
}

// Writes the record part of a poll 72 reply; the caller has put address, command and length before
// it and adds the checksum. The id is cut to its declared length, and the length byte is taken
// from what is really sent. A meter is a length byte plus six BCD bytes, or a single 0 when it has
// no value.
void TSASAft::AppendRecord(TSASPoll& out, const TSASAftTransaction& t)
{
    out.AppendChar(t.cTransactionBufferPosition);
    out.AppendChar(t.cTransferStatus);
    out.AppendChar(t.cReceiptStatusCode);
    out.AppendChar(t.cTransferType);
    out.AppendBCD(t.sCashableAmount, 5);
    out.AppendBCD(t.sRestrictedAmount, 5);
    out.AppendBCD(t.sNonRestrictedAmount, 5);
    out.AppendChar(t.cTransferFlags);
    out.AppendInt(t.uAssetNumber, 4);
    const std::string id = t.sTransactionID.substr(0, std::min<size_t>(t.cTransactionIDLength, t.sTransactionID.size()));
    out.AppendChar(static_cast<uint8_t>(id.size()));
    out.AppendBuf(reinterpret_cast<const uint8_t*>(id.data()), static_cast<int>(id.size()));
    out.AppendBCD(t.sTransDate, 4);
    out.AppendBCD(t.sTransTime, 3);
    out.AppendBCD(t.sExpiration, 4);
    out.AppendInt(t.shPoolID & 0xFFFF, 2);
    for (const std::string* meter : {&t.sCashableMeter, &t.sRestrictedMeter, &t.sNonrestrictedMeter}) {
        if (meter->empty()) {
            out.AppendChar(0);
        } else {
            out.AppendChar(6);
            out.AppendBCD(*meter, 6);
        }
    }
}

bool TSASAft::ReadRequest(const TSASPoll& in, TSASAftTransaction& t, bool& badAmount)
{
    // The last two bytes are the checksum and not part of the body. Offsets after the id depend on
    // its length: an id of 10 bytes puts the expiration at 57, the pool at 61 and the receipt
    // length at 63.
    const int bodyEnd = in.GetLength() - 2;
    if (bodyEnd < kFixedPart)
        return false;
    const int idLength = in.GetByte(46);
    if (idLength < 0 || bodyEnd < kFixedPart + idLength + kAfterIdPart)
        return false;
    in.GetBCDAsStr(6, 5, t.sCashableAmount);
    in.GetBCDAsStr(11, 5, t.sRestrictedAmount);
    in.GetBCDAsStr(16, 5, t.sNonRestrictedAmount);
    badAmount = !AllDigits(t.sCashableAmount) || !AllDigits(t.sRestrictedAmount) || !AllDigits(t.sNonRestrictedAmount);
    in.GetInt(22, 4, t.uAssetNumber);
    in.GetBuf(t.cRegistrationKey, 26, 20);
    t.cTransactionIDLength = static_cast<uint8_t>(idLength);
    in.GetStr(47, idLength, t.sTransactionID);
    in.GetBCDAsStr(47 + idLength, 4, t.sExpiration);
    uint32_t pool = 0;
    in.GetInt(51 + idLength, 2, pool);
    t.shPoolID = pool;
    t.cReceiptDataLength = static_cast<uint8_t>(std::max(0, in.GetByte(53 + idLength)));
    return true;
}

// Builds the whole reply on the channel thread and moves no money. False, with out untouched,
// means that AFT is not running or not supported.
bool TSASAft::Answer72(const TSASPoll& in, TSASPoll& out, uint8_t address)
{
    if (!mStarted || !IsAFTSupported())
        return false;
    {
        // A new poll 72 drops a transfer whose "pending" reply has not been reported as sent;
        // TransferFundsResponse sets the flag again if this poll is taken.
        std::lock_guard<std::mutex> lock(m_mTransMut);
        m_bWaitFor72ToBeSent = false;
    }
    out.Clear();
    out.AppendChar(address);
    out.AppendChar(0x72);
    out.AppendChar(0);  // length, set below
    TSASAftTransaction t;
    // Negative results of GetByte become 0, so a transfer poll too short for these fields goes on
    // with zeros and is turned down by ReadRequest's length test.
    t.cTransferCode = static_cast<uint8_t>(std::max(0, in.GetByte(3)));
    t.cTransactionIndex = static_cast<uint8_t>(std::max(0, in.GetByte(4)));
    t.cTransferType = static_cast<uint8_t>(std::max(0, in.GetByte(5)));
    t.cTransferFlags = static_cast<uint8_t>(std::max(0, in.GetByte(21)));
    auto shortReply = [&](uint8_t first, uint8_t status, int third) {
        out.AppendChar(first);
        out.AppendChar(status);
        if (third >= 0)
            out.AppendChar(static_cast<uint8_t>(third));
    };
    auto refuseLog = [&](uint8_t code) {
        WriteLog(0x405, 0, "AFT Error: %s", GetAFTTransferStatusCodesTxt(code).c_str());
    };

    if (t.cTransferCode == 0xFE || t.cTransferCode == 0xFF) {
        // Interrogation: nothing is started, the answer comes from the history by index. With no
        // pending record and AFT_CURRENT at 0 the host gets index 0 and two 0xFF bytes; an index
        // the history cannot give is echoed with the same two bytes.
        std::string pending;
        mModule->ParamGet("AFT_CURRENT_TRANSACTION", &pending);
        TSASAftTransaction found;
        if (ParamNumber("AFT_CURRENT") == 0 && pending.empty())
            shortReply(0x00, 0xFF, 0xFF);
        else if (!TransBuffResponse(t.cTransactionIndex, found))
            shortReply(t.cTransactionIndex, 0xFF, 0xFF);
        else
            AppendRecord(out, found);
    } else if (t.cTransferCode != 0x00 && t.cTransferCode != 0x01) {
        shortReply(t.cTransactionIndex, 0xC1, -1);
        refuseLog(0xC1);
    } else if (IsBitSet(t.cTransferFlags, 6) && mModule->GetAFTLock() != 0x00) {
        // Lock status 0x00 means the game is locked. A transfer that asks for a locked game is
        // refused with 0x94 in any other state.
        shortReply(t.cTransactionIndex, 0x94, -1);
        refuseLog(0x94);
    } else {
        bool badAmount = false;
        if (!ReadRequest(in, t, badAmount)) {
            // Shorter than its own fields say: nothing of it is taken.
            shortReply(t.cTransactionIndex, 0x82, -1);
            refuseLog(0x82);
        } else {
            t.UpdateTransferFlag(mModule);
            if (badAmount) {
                t.cTransferStatus = 0x83;
            } else if (t.cTransactionIDLength == 0 || t.cTransactionIDLength > kMaxTransactionId) {
                t.cTransferStatus = 0x95;
            } else if (TransferFundsResponse(t) == kSameTransfer) {
                // The host asks again for a transfer it already gave: it
                // hears how that one stands, and nothing starts anew.
                TSASAftTransaction current;
                // Position 0 is the current transfer's record. The repeat leaves
                // m_bWaitFor72ToBeSent false, so sending this reply does not take the transfer on
                // twice.
                if (TransBuffResponse(0, current))
                    t = current;
                else
                    t.cTransferStatus = 0x87;
            }
            if (t.cTransferStatus != 0x40 && t.cTransferStatus != 0x00 && t.cTransferStatus != 0x01)
                refuseLog(t.cTransferStatus);
            if (t.cTransferStatus == 0x40)
                t.cTransactionBufferPosition = 0;
            t.cReceiptStatusCode = 0xFF;
            AppendRecord(out, t);
        }
    }
    // Counts what follows the length byte, without the checksum: a refusal made of index and
    // status is 5 bytes long here and gets length 2.
    out.SetByte(2, static_cast<uint8_t>(out.GetLength() - 3));
    out.AppendCrc();
    DoWorkImmediately();
    return true;
}

// Returns 1 for a transfer noted as pending, 0 for a refusal with its code in cTransferStatus, and
// kSameTransfer for a repeat. The first failing test decides the code, so the order of the tests
// is part of what the host sees.
int TSASAft::TransferFundsResponse(TSASAftTransaction& t)
{
    auto refuse = [&](uint8_t code) {
        t.cTransferStatus = code;
        return 0;
    };
    const bool inHouse = IsAFTInHouseEnabled();
    switch (t.cTransferType) {
    case 0x00:
        if (!inHouse)
            return refuse(0xC1);
        if (TSASAftTransaction::Amount(t.sRestrictedAmount) != 0 && ParamNumber("AFT_RESTRICTED_ENABLED") == 0)
            return refuse(0xC1);
        if (TSASAftTransaction::Amount(t.sNonRestrictedAmount) != 0 && ParamNumber("AFT_NONRESTRICTED_ENABLED") == 0)
            return refuse(0xC1);
        break;
    case 0x10:
    case 0x11:
        if (!IsAFTBonusEnabled())
            return refuse(0xC1);
        break;
    case 0x80:
    case 0x90:
        if (!inHouse)
            return refuse(0xC1);
        break;
    default:
        return refuse(0xC1);
    }
    if (IsBitSet(t.cTransferFlags, 7))
        return refuse(0x90);
    if (!mModule->AFTTransactionsEnabled())
        return refuse(0x87);
    // Status 1 is a transfer waiting for the work thread, 2 one done but not yet read by the host.
    // In both, the same id is a repeat and another id is refused as busy. Once the status is back
    // at 0, the id of the last transfer is refused with 0x81 further down.
    if (GetTransferStatus() != 0) {
        std::string pending;
        mModule->ParamGet("AFT_CURRENT_TRANSACTION", &pending);
        TSASAftTransaction current;
        if (!pending.empty() && current.FromStr(pending) && current.sTransactionID == t.sTransactionID)
            return kSameTransfer;
        std::string lastID;
        std::lock_guard<std::mutex> lock(m_mHistMut);
        if (GetTransferStatus() == 2 && mHistory.GetLastTransactionID(lastID) && lastID == t.sTransactionID)
            return kSameTransfer;
        return refuse(0x87);
    }
    // A cash-out the host did not take in time went to a handpay (pending,
    // or stored before a restart): the attendant pays those credits, so the
    // host may not take them as well.
    if ((t.cTransferType == 0x80 || t.cTransferType == 0x90) && HandpayOwed())
        return refuse(0x87);
    if (t.uAssetNumber == 0 || t.uAssetNumber != ParamNumber("AFT_ASSET_NUMBER"))
        return refuse(0x93);
    if (t.cTransactionIndex != 0)
        return refuse(0x82);
    std::string lastID;
    {
        std::lock_guard<std::mutex> lock(m_mHistMut);
        if (mHistory.GetLastTransactionID(lastID) && lastID == t.sTransactionID)
            return refuse(0x81);
    }
    t.cTransferStatus = 0x40;
    // Answered "pending" at once: the transfer is taken on only once that
    // answer has left the port (LongPollSent), so a reply the link drops
    // leaves nothing behind, and no booking waits for the database here.
    std::lock_guard<std::mutex> lock(m_mTransMut);
    m_sPendingCurrentTransaction = t.ToStr();
    m_nPendingTransferType = t.cTransferType;
    m_bWaitFor72ToBeSent = true;
    return 1;
}

void TSASAft::LongPollSent(const TSASPoll& reply)
{
    const int status = reply.GetByte(4);
    if (!mStarted || reply.GetByte(1) != 0x72 || (status != 0x40 && status != 0x00 && status != 0x01))
        return;
    std::string taken;
    uint8_t type = 0;
    {
        std::lock_guard<std::mutex> lock(m_mTransMut);
        if (status == 0x40 && m_bWaitFor72ToBeSent) {
            m_bWaitFor72ToBeSent = false;
            // The swap moves the record out and leaves the member empty; an empty taken marks a
            // reply that starts nothing, such as one to a repeat or an interrogation.
            taken.swap(m_sPendingCurrentTransaction);
            type = m_nPendingTransferType;
        }
    }
    Step("pending sent");
    if (taken.empty())
        return;
    const bool cashOut = type == 0x80 || type == 0x90;
    if (cashOut) {
        std::lock_guard<std::mutex> lock(mCashOutMutex);
        // The host takes the player's cash-out: should it fail, the player's
        // request goes on to a handpay. Set before the work thread can see
        // the transfer and end it.
        if (m_CashOutPollReceived)
            mAnswersCashout = type == 0x80;
    }
    // From here the transfer exists: kept in memory now, stored by the work
    // thread before it is processed. The host hears its end by 0x69.
    Keep({{"AFT_TRANSFER_SEQ", std::to_string(ParamNumber("AFT_TRANSFER_SEQ") + 1)},
          {"AFT_CURRENT_TRANSACTION", taken},
          {"AFT_TRANSFER_STATUS", "1"}});
    // Posted after Keep, so that StartCashout, waiting on the work thread, returns true to a
    // transfer that is already in memory.
    if (cashOut) {
        std::lock_guard<std::mutex> lock(mCashOutMutex);
        if (m_CashOutPollReceived)
            m_CashOutPollReceived->Post();
    }
}

// The host has received the result once it acknowledges the answer to an interrogation (0xFE or
// 0xFF) of index 0. Only then does status 2 go back to 0 and a new transfer become possible;
// status 1 is left alone, as that transfer is still to be processed.
void TSASAft::LongPollAcknowledged(const TSASPoll& poll)
{
    if (!mStarted || poll.GetByte(1) != 0x72 || !IsAFTSupported())
        return;
    const int code = poll.GetByte(3);
    if (code == 0x00 || code == 0x01)
        Step("acknowledged");
    if ((code != 0xFE && code != 0xFF) || poll.GetByte(4) != 0x00)
        return;
    std::lock_guard<std::mutex> lock(m_mTransMut);
    if (GetTransferStatus() != 2)
        return;
    Keep({{"AFT_TRANSFER_STATUS", "0"}});
}

// ---------------------------------------------------------------------------
// Processing (work thread)

std::string TSASAft::Finish(TSASAftTransaction& t, uint8_t code, const std::string& reason, const std::string& message)
{
    t.cTransferStatus = code;
    t.GetCountersAndTime(mModule);
    // Nothing was moved, so the record tells the host zero for the three kinds, whatever it had
    // asked for.
    t.sCashableAmount = t.sRestrictedAmount = t.sNonRestrictedAmount = "0";
    std::string result;
    {
        std::lock_guard<std::mutex> lock(m_mHistMut);
        mHistory.CommitToBuffer(t, result, true, false);
    }
    WriteLog(0x405, 0, "AFT %s: %s: %s", GetAFTTransferStatusCodesTxt(code).c_str(),
             t.FormatAftTransferEvent(mModule).c_str(), reason.c_str());
    if (!message.empty())
        mModule->ShowMessage(message, 6000);
    // WorkPass knows a failure by this text and then sends an unpaid host win or the player's own
    // cash-out another way.
    return "ERR_ACK";
}

// A transfer whose money is already booked (a restart came between the
// booking and the end of the transfer): it ends as booked, paid nothing more.
bool TSASAft::Reconcile(TSASAftTransaction& t, const std::string& key, uint64_t base)
{
    // The booking is kept in credits, the record in money units: 250 credits at a base of 5 become
    // 1250. False means there is no booking under this key, and the transfer is processed as new.
    uint64_t cashable = 0, restricted = 0, nonRestricted = 0;
    if (!mModule->AFTBookedTransfer(key, &cashable, &restricted, &nonRestricted))
        return false;
    t.sCashableAmount = std::to_string(cashable * base);
    t.sRestrictedAmount = std::to_string(restricted * base);
    t.sNonRestrictedAmount = std::to_string(nonRestricted * base);
    t.cTransferStatus = t.cTransferCode == 0x01 ? 0x01 : 0x00;
    t.GetCountersAndTime(mModule);
    std::string result;
    const bool toMachine = t.cTransferType == 0x00 || t.cTransferType == 0x10 || t.cTransferType == 0x11;
    {
        std::lock_guard<std::mutex> lock(m_mHistMut);
        mHistory.CommitToBuffer(t, result, toMachine || t.GetAmountsSum() != 0, toMachine);
    }
    WriteLog(0x401, 0, "AFT: %s (booked before the restart)", t.FormatAftTransferEvent(mModule).c_str());
    return true;
}

// The checks do not stop at the first failure: a later one overwrites code, so with several the
// last decides what the host hears. A failed check ends in Finish before money is touched; what
// passes goes to ToMachine or ToHost by type.
std::string TSASAft::ProcessTransaction(const std::string& sCurrentTransaction)
{
    TSASAftTransaction t;
    uint8_t code = 0;
    std::string reason, message;
    if (!t.FromStr(sCurrentTransaction))
        code = 0x82;
    uint64_t base = 0;
    // A unit of 0 counts as missing. The code set for it below, or one that replaces it, ends the
    // method before the divisions by base.
    const bool haveBase = mModule->BaseAccountUnitGet(&base) && base != 0;
    const std::string key = BookingKey(t);
    // Must come before the checks: after a restart the booked money is already in the credit and
    // the id may be in the history, so a check could fail and Finish would report zero for a
    // transfer that was paid.
    if (code == 0 && haveBase && Reconcile(t, key, base))
        return "ACK";

    std::string value;
    const bool haveMaxCredits = mModule->ParamGet("MAX_CREDITS", &value);
    const uint64_t maxCredits = ParamNumber("MAX_CREDITS");
    if (!haveMaxCredits) {
        code = 0x9F;
        reason = "MAX CREDITS limit not defined.";
    }
    if (!haveBase)
        code = 0x8C;
    if (!mModule->ParamGet("AFT_IN_LIMIT", &value)) {
        code = 0x9F;
        reason = "AFT to GM limit not defined.";
    }
    if (!mModule->ParamGet("AFT_MAX_PAY_OUT", &value)) {
        code = 0x9F;
        reason = "AFT to host limit not defined.";
    }
    {
        // The lock ends with this block because Finish takes the same mutex.
        std::string lastID;
        std::lock_guard<std::mutex> lock(m_mHistMut);
        if (mHistory.GetLastTransactionID(lastID) && lastID == t.sTransactionID)
            code = 0x81;
    }
    // A game win waiting for the host and transfer type 0x90 belong together: while the win waits
    // no other type is processed, and without a win 0x90 has nothing to move.
    const uint64_t hostWin = mModule->AFTHostWinCashoutCreditsGet();
    if (hostWin != 0 && t.cTransferType != 0x90) {
        code = 0x9F;
        reason = "Win from game is waiting to be paid";
    }
    if (hostWin == 0 && t.cTransferType == 0x90) {
        code = 0x8B;
        reason = "No win credits for cashout";
    }
    uint64_t cashable = 0, restricted = 0, nonRestricted = 0;
    if (!mModule->CreditsByKind(&cashable, &restricted, &nonRestricted, true)) {
        code = 0x9F;
        reason = "Cant get credits";
    }
    if ((t.cTransferType == 0x10 || t.cTransferType == 0x11) && TSASAftTransaction::Amount(t.sRestrictedAmount) != 0) {
        code = 0x82;
        reason = "Bonus transfer cannot have restricted amounts";
    }
    if (code != 0)
        return Finish(t, code, reason, message);

    const uint64_t credits = cashable + restricted + nonRestricted;
    // Limits are turned into whole credits: AFT_IN_LIMIT 500 at a base of 5 gives 500 * 100 / 5 =
    // 10000. ToMachine and ToHost read 0 as no limit.
    const uint64_t inLimit = ParamNumber("AFT_IN_LIMIT") * 100 / base;
    const uint64_t outLimit = ParamNumber("AFT_MAX_PAY_OUT") * 100 / base;
    // Set before the booking, so that Reconcile can find the booking under the same key if the
    // process ends right after it.
    mModule->AFTBookingKeySet(key);
    Step("booking");
    if (t.cTransferType == 0x00 || t.cTransferType == 0x10 || t.cTransferType == 0x11)
        return ToMachine(t, credits, base, inLimit, maxCredits, code, reason, message);
    return ToHost(t, credits, base, outLimit, code, reason);
}

// Moves money from the host into the game. Transfer code 0x01 accepts a part, with the amounts cut
// to what the limits leave; otherwise the full amount is taken or nothing. c, r and n are money
// units here and are divided by base for the booking.
std::string TSASAft::ToMachine(TSASAftTransaction& t, uint64_t credits, uint64_t base, uint64_t inLimit,
                               uint64_t maxCredits, uint8_t& code, std::string& reason, std::string& message)
{
    const bool bonus = t.cTransferType != 0x00;
    uint64_t c = TSASAftTransaction::Amount(t.sCashableAmount), r = TSASAftTransaction::Amount(t.sRestrictedAmount),
             n = TSASAftTransaction::Amount(t.sNonRestrictedAmount);
    if (t.cTransferCode == 0x01) {
        // The tighter of the two limits in money units, 0 for none. With inLimit 10000, maxCredits
        // 4000 and base 5 it is min(50000, 20000) = 20000; a credit already worth 20000 is then
        // refused with 0x84.
        uint64_t limit = 0;
        if (inLimit != 0 && maxCredits != 0)
            limit = std::min(inLimit * base, maxCredits * base);
        else if (inLimit != 0 || maxCredits != 0)
            limit = (inLimit != 0 ? inLimit : maxCredits) * base;
        const uint64_t first = c != 0 ? c : (r != 0 ? r : n);
        if (first != 0 && first < base) {
            code = 0x85;
        } else if (limit != 0 && credits * base >= limit) {
            code = 0x84;
        } else {
            uint64_t pc = 0, pr = 0, pn = 0;
            CalcPartialAmounts(limit, credits, base, c, r, n, pc, pr, pn);
            // Only whole credits move: what the host is told is what was booked.
            c = pc / base * base;
            r = pr / base * base;
            n = pn / base * base;
        }
    } else {
        const uint64_t amount = c + r + n;
        // A bonus may pass the credit limit but not the transfer limit. For other transfers, 3000
        // credits at base 5 plus an amount of 6000 make 21000, over a maxCredits of 4000 (20000),
        // and the transfer is refused whole.
        if (!bonus && maxCredits != 0 && maxCredits * base < credits * base + amount) {
            code = 0x9F;
            reason = message = "Credit limit reached";
        } else if (inLimit != 0 && amount > inLimit * base) {
            code = 0x84;
            reason = message = "Transfer limit reached";
        }
        // Each kind is booked in whole credits: a kind with a part of a
        // credit would lose it.
        if (code == 0 && (c % base != 0 || r % base != 0 || n % base != 0))
            code = 0x85;
    }
    if (code != 0)
        return Finish(t, code, reason, message);
    t.sCashableAmount = std::to_string(c);
    t.sRestrictedAmount = std::to_string(r);
    t.sNonRestrictedAmount = std::to_string(n);
    // The meters go to the module before the booking and are added with MeterAddBooked once it has
    // succeeded; a failed booking adds none. A kind with amount 0 gets neither cents nor a count.
    // For a bonus r is left out of the total, because ProcessTransaction has refused restricted
    // amounts there.
    std::vector<std::pair<uint16_t, uint64_t>> meters;
    if (!bonus)
        meters.emplace_back(METER_TOTAL_ELECTONIC_TRANSFERS_TO_GM, (c + r + n) / base);
    else
        meters.emplace_back(t.cTransferType == 0x11 ? METER_TOTAL_ATTENDANT_PAID_EXTERNAL_BONUS_WIN
                                                    : METER_TOTAL_MACHINE_PAID_EXTERNAL_BONUS_WIN,
                            c + n);
    if (c != 0) {
        meters.emplace_back(bonus ? METER_BONUS_CASHABLE_TO_GM_CENTS : METER_IN_HOUSE_CASHABLE_TO_GM_CENTS, c);
        meters.emplace_back(bonus ? METER_BONUS_CASHABLE_TO_GM_QTY : METER_IN_HOUSE_CASHABLE_TO_GM_QTY, 1);
    }
    if (r != 0) {
        meters.emplace_back(METER_IN_HOUSE_RESTRICTED_TO_GM_CENTS, r);
        meters.emplace_back(METER_IN_HOUSE_RESTRICTED_TO_GM_QTY, 1);
    }
    if (n != 0) {
        meters.emplace_back(bonus ? METER_BONUS_NONRESTRICTED_TO_GM_CENTS : METER_IN_HOUSE_NONRESTRICTED_TO_GM_CENTS, n);
        meters.emplace_back(bonus ? METER_BONUS_NONRESTRICTED_TO_GM_QTY : METER_IN_HOUSE_NONRESTRICTED_TO_GM_QTY, 1);
    }
    mModule->AFTBookingMetersSet(meters);
    uint64_t before = 0, after = 0;
    bool booked;
    if (bonus)
        booked = mModule->_AFTExternalBonusAward(t.cTransferType == 0x11 ? "External Bonus Handpay" : "External Bonus",
                                                 c / base, r / base, n / base, &before, &after,
                                                 t.cTransferType == 0x11, 0);
    else
        booked = mModule->_AFTPayIn(c / base, r / base, n / base, &before, &after, 0);
    if (!booked)
        return Finish(t, 0x9F, reason, message);
    Step("booked");
    for (const auto& meter : meters)
        mModule->MeterAddBooked(meter.first, meter.second);
    // Remembered for the way back: ToHost puts this expiration and pool into its record when
    // restricted credit leaves.
    if (r != 0)
        mModule->ParamSaveTogether(
            {{"PREV_RESTRICTED_EXPIRATION", t.sExpiration}, {"PREV_POOL_ID", std::to_string(t.shPoolID)}});
    t.cTransferStatus = t.cTransferCode == 0x01 ? 0x01 : 0x00;
    t.GetCountersAndTime(mModule);
    std::string result;
    {
        std::lock_guard<std::mutex> lock(m_mHistMut);
        mHistory.CommitToBuffer(t, result, true, true);
    }
    WriteLog(0x401, 0, "AFT: %s", t.FormatAftTransferEvent(mModule).c_str());
    return "ACK";
}

// Moves credit from the game to the host. Here c, r and n are credits, not money units as in
// ToMachine, so the host's requests are compared with credits multiplied by base.
std::string TSASAft::ToHost(TSASAftTransaction& t, uint64_t credits, uint64_t base, uint64_t outLimit, uint8_t& code,
                            std::string& reason)
{
    uint64_t cashable = 0, restricted = 0, nonRestricted = 0;
    if (!mModule->CreditsByKind(&cashable, &restricted, &nonRestricted, true))
        return Finish(t, 0x9F, "Cannot get meters for restricted, nonrestricted credit", std::string());
    const uint64_t reqC = TSASAftTransaction::Amount(t.sCashableAmount),
                   reqR = TSASAftTransaction::Amount(t.sRestrictedAmount),
                   reqN = TSASAftTransaction::Amount(t.sNonRestrictedAmount);
    if (t.cTransferType == 0x90) {
        const uint64_t hostWin = mModule->AFTHostWinCashoutCreditsGet();
        // The win goes to the host whole or not at all. Restricted and nonrestricted credit stay
        // on the game, and cashable is limited to the win, so other credit is not taken along.
        if (hostWin * base > reqC)
            return Finish(t, 0x9F, "Cannot transfer just a part of win from game", std::string());
        cashable = std::min(cashable, hostWin);
        restricted = nonRestricted = 0;
        credits = cashable;
    }
    uint64_t c = cashable, r = restricted, n = nonRestricted, moved = 0;
    // A partial transfer fills the limit in the order cashable, restricted, nonrestricted. With
    // outLimit 100 and large requests, credits of 70, 50 and 20 give c = 70, r = 30 and n = 0.
    // Divisions round down: a request of 52 at base 5 takes 10 credits.
    if (t.cTransferCode == 0x01) {
        uint64_t wantC = reqC;
        if (outLimit != 0)
            wantC = std::min(wantC, outLimit * base);
        if (wantC < cashable * base)
            c = wantC / base;
        moved = c;
        uint64_t wantR = reqR;
        if (outLimit != 0)
            wantR = std::min(wantR, (outLimit > moved ? outLimit - moved : 0) * base);
        if (wantR < restricted * base)
            r = wantR / base;
        moved += r;
        uint64_t wantN = reqN;
        if (outLimit != 0)
            wantN = std::min(wantN, (outLimit > moved ? outLimit - moved : 0) * base);
        if (wantN < nonRestricted * base)
            n = wantN / base;
        moved += n;
    } else {
        // A full transfer has to ask for exactly what the game holds, kind by kind: 70 cashable
        // credits at base 5 need a request of 350. With several mismatches the text of the last
        // one stays.
        moved = credits;
        struct Kind {
            uint64_t worth, asked;
            const char* name;
        } kinds[] = {{cashable * base, reqC, ""}, {restricted * base, reqR, "Restricted c"},
                     {nonRestricted * base, reqN, "NonRestricted c"}};
        for (const Kind& k : kinds) {
            if (k.worth == k.asked)
                continue;
            const std::string start = *k.name ? k.name : "C";
            reason = start + "redit on GM (" + mModule->FormatToCurrency(k.worth, true) + ") " +
                     (k.worth > k.asked ? "greater" : "smaller") + " than the requested amount to transfer to host (" +
                     mModule->FormatToCurrency(k.asked, true) + ").";
            code = 0x83;
        }
        if (code == 0 && outLimit != 0 && outLimit < credits) {
            code = 0x84;
            reason = "Transfer amount exceeds max AFT payout limit";
        }
    }
    if (code != 0)
        return Finish(t, code, reason, std::string());
    const bool nothingAsked = reqC + reqR + reqN == 0;
    std::vector<std::pair<uint16_t, uint64_t>> meters;
    const struct {
        uint64_t credits;
        uint16_t cents, qty;
    } kinds[] = {{c, METER_IN_HOUSE_CASHABLE_TO_HOST_CENTS, METER_IN_HOUSE_CASHABLE_TO_HOST_QTY},
                 {r, METER_IN_HOUSE_RESTRICTED_TO_HOST_CENTS, METER_IN_HOUSE_RESTRICTED_TO_HOST_QTY},
                 {n, METER_IN_HOUSE_NONRESTRICTED_TO_HOST_CENTS, METER_IN_HOUSE_NONRESTRICTED_TO_HOST_QTY}};
    for (const auto& kind : kinds) {
        if (kind.credits == 0)
            continue;
        meters.emplace_back(kind.cents, kind.credits * base);
        meters.emplace_back(kind.qty, 1);
    }
    mModule->AFTBookingMetersSet(meters);
    uint64_t before = 0, after = 0;
    if (!mModule->_AFTPayOut(c, r, n, &before, &after, 0))
        return Finish(t, 0x9F, reason, std::string());
    Step("booked");
    // Just a warning, the booking stands. Before 100, moved 70 and after 30 agree.
    if (after + moved != before)
        WriteLog(0x405, 0,
                 "WARNING: AFT PayOut, credit transfered to host (%d) plus credit remaind on GM after transaction (%d) "
                 "different from the credit on GM before transaction (%d).",
                 static_cast<int>(moved), static_cast<int>(after), static_cast<int>(before));
    for (const auto& meter : meters)
        mModule->MeterAddBooked(meter.first, meter.second);
    if (r != 0) {
        // The module's mirror of the restricted credit; the station's own
        // balance meter was moved by the booking and is not touched here.
        mModule->MeterCacheSet(METER_RESTRICTED_CREDIT, restricted - r, 0);
        // ToMachine saved both with the last restricted transfer; they are copied into the record
        // before the save below clears them.
        mModule->ParamGet("PREV_RESTRICTED_EXPIRATION", &t.sExpiration);
        t.shPoolID = static_cast<uint32_t>(ParamNumber("PREV_POOL_ID"));
        mModule->ParamSaveTogether({{"PREV_RESTRICTED_EXPIRATION", ""}, {"PREV_POOL_ID", "0"}});
    }
    t.sCashableAmount = std::to_string(c * base);
    t.sRestrictedAmount = std::to_string(r * base);
    t.sNonRestrictedAmount = std::to_string(n * base);
    t.cTransferStatus = t.cTransferCode == 0x01 ? 0x01 : 0x00;
    t.GetCountersAndTime(mModule);
    std::string result;
    {
        std::lock_guard<std::mutex> lock(m_mHistMut);
        mHistory.CommitToBuffer(t, result, !nothingAsked, false);
    }
    WriteLog(0x401, 0, "AFT: %s", t.FormatAftTransferEvent(mModule).c_str());
    return "ACK";
}

// ---------------------------------------------------------------------------
// Host cash-out

bool TSASAft::StartCashout()
{
    // Asks the host by exception to fetch the credit and blocks the work thread until LongPollSent
    // posts for a 0x80 or 0x90 transfer. The exception is raised again after 800 ms without a
    // post; the 8000 ms limit is tested between the waits, which makes about ten tries.
    const uint8_t exception = mModule->AFTHostWinCashoutCreditsGet() != 0 ? 0x6B : 0x6A;
    // The channel thread posts through its own reference: the semaphore
    // lives until both are done with it.
    auto received = std::make_shared<TSASSemaphore>();
    {
        // Has to be in place before Raise: a transfer taken on earlier than this would find no
        // semaphore, and its post would be lost.
        std::lock_guard<std::mutex> lock(mCashOutMutex);
        m_CashOutPollReceived = received;
    }
    Raise(exception);
    TSASTimer timer;
    timer.Start(8000);
    const bool card = mModule->IsAFTCardPresent();
    if (card) {
        uint64_t c = 0, r = 0, n = 0;
        mModule->CreditsByKind(&c, &r, &n, false);
        mModule->ShowMessage(c + r + n == 0 ? "Electronic Card out" : "Electronic Cash Out", 0);
    }
    bool success = false;
    while (!mStop && !mModule->IsAwaitingClose()) {
        if (timer.IsTimeout() || mModule->IsLinkDown())
            break;
        if (received->Wait(800)) {
            success = true;
            break;
        }
        Raise(exception);
    }
    {
        std::lock_guard<std::mutex> lock(mCashOutMutex);
        m_CashOutPollReceived.reset();
    }
    mModule->SASRemovePriorityException(exception);
    if (!success || card)
        mModule->HideMessage();
    return success;
}

// ---------------------------------------------------------------------------
// Work thread

void TSASAft::AFTWorkTask()
{
    pthread_setname_np(pthread_self(), "SASAFTWorkTask");
    {
        // A transfer taken on before a restart is still to be done (state 1
        // with its record) or still to be told (state 2); anything else
        // starts idle.
        std::string pending;
        mModule->ParamGet("AFT_CURRENT_TRANSACTION", &pending);
        const int state = GetTransferStatus();
        // Status 1 without a record, or an unknown value, would make TransferFundsResponse refuse
        // new transfers as busy, so it is set to 0.
        if (!(state == 1 && !pending.empty()) && state != 2 && state != 0)
            mModule->ParamSaveTogether({{"AFT_TRANSFER_STATUS", "0"}});
        // A transfer done but not yet read by the host: its "transfer
        // complete" may have died with the process.
        if (state == 2) {
            WriteLog(0x401, 0, "AFT transfer complete, not yet read by the host: announced again");
            Raise(0x69);
        }
    }
    while (!mStop && !mModule->IsAwaitingClose()) {
        WorkPass();
        // A Post from DoWorkImmediately cuts this wait short, so the rest interval does not hold
        // up a new transfer.
        mWorkSemaphore.Wait(AtRest() ? REST_PASS_MS : WORK_PASS_MS);
    }
    // Close waits for this flag before it joins, so it must stay the thread's last act.
    mWorkEnded = true;
}

// True when no step of WorkPass has something to watch. A condition added to WorkPass that comes
// about by time alone needs a test here too, or it is noticed only at the pace of REST_PASS_MS.
bool TSASAft::AtRest()
{
    {
        std::lock_guard<std::mutex> lock(mStoreMutex);
        if (!m_toStore.empty())
            return false;
    }
    if (mStoreFailed || mHostWinCashoutRunning || m_bLock || m_bCancelLock || m_tHideMsgTimer.IsSet() ||
        m_tAutoCashoutTimer.IsSet() || m_tCompletionTimer.IsSet())
        return false;
    if (mModule->AFTHostWinCashoutCreditsGet() != 0 || mModule->AFTCashoutCreditsGet() != 0)
        return false;
    if (GetTransferStatus() != 0 || mModule->GetAFTLock() != 0xFF || ParamNumber("AFT_BILL_ACCEPTOR_ENABLED", 1) == 0)
        return false;
    std::string current;
    mModule->ParamGet("AFT_CURRENT_TRANSACTION", &current);
    if (!current.empty())
        return false;
    // Played down to nothing, the credit starts the card-out: watched.
    const uint64_t autoCashout = ParamNumber("AFT_AUTO_CASHOUT_STATE");
    // States 1 to 3 are the card-out sequence of WorkPass step 11; 0 and 4 are at rest.
    return autoCashout == 0 || autoCashout > 3;
}

void TSASAft::WorkPass()
{
    // 0. state changes kept in memory are stored first
    {
        std::vector<std::pair<std::string, std::string>> toStore;
        {
            std::lock_guard<std::mutex> lock(mStoreMutex);
            toStore.swap(m_toStore);
        }
        if (!toStore.empty() && !mModule->ParamSaveTogether(toStore)) {
            // Tried again at the next pass, ahead of what was kept since: a
            // transfer is processed only once it is stored.
            if (!mStoreFailed)
                WriteLog(0x405, 0, "AFT state not stored: tried again");
            mStoreFailed = true;
            std::lock_guard<std::mutex> lock(mStoreMutex);
            m_toStore.insert(m_toStore.begin(), toStore.begin(), toStore.end());
        } else if (!toStore.empty()) {
            if (mStoreFailed)
                WriteLog(0x401, 0, "AFT state stored");
            mStoreFailed = false;
            for (const auto& value : toStore)
                if (value.first == "AFT_CURRENT_TRANSACTION" && !value.second.empty())
                    Step("stored");
        }
    }
    // 1. host-win cash-out
    const uint64_t hostWin = mModule->AFTHostWinCashoutCreditsGet();
    if (hostWin != 0 && !mHostWinCashoutRunning) {
        if (StartCashout()) {
            // Stays true until the 0x90 transfer has been processed, so the waiting win does not
            // start a second cash-out in the next pass.
            mHostWinCashoutRunning = true;
        } else {
            mModule->_AFTHostWinCashoutFailed(hostWin);
            mModule->AFTHostWinCashoutCreditsSet(0);
        }
    }
    // 2. AFT cash-out
    const uint64_t cashout = mModule->AFTCashoutCreditsGet();
    if (cashout != 0) {
        WriteLog(1, 0, "Starting AFT cashout for %lu credits!", static_cast<unsigned long>(cashout));
        const bool taken = StartCashout();
        // Cleared whether taken or not, so the next pass does not start the same cash-out again.
        // If the host did not come, the credits go on to a ticket or, failing that or with
        // priority TICKET, to a handpay.
        mModule->AFTCashoutCreditsSet(0);
        if (!taken) {
            if (ParamIs("SAS_CASHOUT_PRIORITY", "TICKET") || !mModule->_TryCashoutViaTicket(cashout))
                mModule->_HanpdayStart_sasRequest(cashout, mModule->getHandpayMode());
        }
    }
    // 3.-8. the game lock's duties
    if (m_bLock.exchange(false)) {
        mModule->ParamSaveTogether({{"AFT_BILL_ACCEPTOR_ENABLED", "0"}});
        m_tLockExcResendTimer.Start(5000);
        m_tLockTimer.Start(m_uLockTimeout);
        mModule->ShowMessage("Electronic money transfer. Please wait.", 0);
    }
    // The disabled state is a saved parameter and can outlive a restart; a pass that finds the
    // lock at 0xFF, not locked, switches the acceptor on again.
    if (ParamNumber("AFT_BILL_ACCEPTOR_ENABLED", 1) == 0 && GetLockStatus() == 0xFF)
        mModule->ParamSaveTogether({{"AFT_BILL_ACCEPTOR_ENABLED", "1"}});
    if (m_bCancelLock.exchange(false))
        m_tHideMsgTimer.Start(2000);
    if (m_tHideMsgTimer.IsSet() && m_tHideMsgTimer.IsTimeout()) {
        m_tHideMsgTimer.Stop();
        mModule->HideMessage();
    }
    const bool locked = GetLockStatus() == 0x00;
    if (locked && m_tLockExcResendTimer.IsTimeout()) {
        Raise(0x6F);
        m_tLockExcResendTimer.Start(5000);
    }
    if (locked && (m_tLockTimer.IsTimeout() || mModule->IsLinkDown()))
        LockCancel();

    // 9. the transfer in progress, once it is stored: read together with
    // the store queue, as Keep changes both at once
    std::string current;
    int state = 0;
    {
        std::lock_guard<std::mutex> lock(mStoreMutex);
        // A transfer taken on during StartCashout in this same pass is still in the queue. The
        // next pass, already announced by Keep's Post, stores it and then comes back here.
        if (!m_toStore.empty())
            return;
        mModule->ParamGet("AFT_CURRENT_TRANSACTION", &current);
        state = GetTransferStatus();
    }
    if (!current.empty()) {
        if (state != 1) {
            WriteLog(0x405, 0, "AFT_CURRENT_TRANSACTION is not empty, the transfer status is not AFT_TS_SENT_040 but %d",
                     state);
            mModule->ParamSaveTogether({{"AFT_CURRENT_TRANSACTION", ""}});
            return;
        }
        TSASAftTransaction pending;
        pending.FromStr(current);
        const std::string result = ProcessTransaction(current);
        Step("processed");
        WriteLog(0x401, 0, "AFT transfer complete");
        Raise(0x69);
        // The failure call needs the amount still set, so the win is zeroed after it; clearing the
        // running flag lets a later win start.
        if (pending.cTransferType == 0x90) {
            if (result == "ERR_ACK")
                mModule->_AFTHostWinCashoutFailed(mModule->AFTHostWinCashoutCreditsGet());
            mModule->AFTHostWinCashoutCreditsSet(0);
            mHostWinCashoutRunning = false;
        }
        if (pending.cTransferType == 0x80) {
            // Only the player's own cash-out goes on to a handpay; a request
            // the host made by itself and that was refused leaves the
            // credit where it was, to be played.
            if (result == "ERR_ACK" && mAnswersCashout.exchange(false))
                mModule->_HanpdayStart_sasRequest(0, mModule->getHandpayMode());
            mAnswersCashout = false;
            mModule->SetAFTCardPresent(false);
        }
        TSASAftTransaction newest;
        if (result == "ACK" && TransBuffResponse(0, newest)) {
            if (newest.GetAmountsSum() > 0) {
                if (pending.cTransferType == 0x80 || pending.cTransferType == 0x90) {
                    mModule->PlaySound("electronic_payout.wav");
                } else if (pending.cTransferType == 0x00) {
                    mModule->ParamSaveTogether({{"AFT_AUTO_CASHOUT_STATE", "1"}});
                    mModule->PlaySound("electronic_payin.wav");
                }
                mModule->ShowMessage("Transferred: " + mModule->FormatToCurrency(newest.GetAmountsSum(), true), 0);
            }
            m_tHideMsgTimer.Start(3500);
            if (pending.cTransferType == 0x80 || pending.cTransferType == 0x90)
                mModule->ParamSaveTogether({{"AFT_AUTO_CASHOUT_STATE", "4"}});
        }
        if (pending.cTransferType == 0x00)
            mModule->SetAFTCardPresent(true);
    }
    // 10. the host has not asked for the result yet
    if (GetTransferStatus() == 2) {
        // The first pass that sees status 2 starts the timer; from then on 0x69 is raised again
        // every 15000 ms until LongPollAcknowledged sets the status to 0.
        if (!m_tCompletionTimer.IsSet()) {
            m_tCompletionTimer.Start(15000);
        } else if (m_tCompletionTimer.IsTimeout()) {
            WriteLog(0x401, 0, "AFT transfer complete on completition request timeout");
            Raise(0x69);
            m_tCompletionTimer.Start(15000);
        }
    } else {
        m_tCompletionTimer.Stop();
    }
    // 11. card-out once the transferred credits are played
    if (ParamIs("AFT_AUTO_CASHOUT", "1") && IsAFTInHouseEnabled()) {
        uint64_t c = 0, r = 0, n = 0;
        mModule->CreditsByKind(&c, &r, &n, false);
        const bool empty = c + r + n == 0;
        // State 1 means credit came in, 2 that it was played to nothing, 3 that the host was
        // already asked. After 5000 ms in state 2, a credit still at zero leads to 3 and
        // StartCashout, new credit to 0. State 3 repeats the request after 15000 ms, until a
        // completed transfer to the host sets 4.
        uint64_t state = ParamNumber("AFT_AUTO_CASHOUT_STATE");
        if (state == 1 && empty) {
            state = 2;
            mModule->ParamSaveTogether({{"AFT_AUTO_CASHOUT_STATE", "2"}});
        }
        if ((state == 2 || state == 3) && !m_tAutoCashoutTimer.IsSet())
            m_tAutoCashoutTimer.Start(state == 2 ? 5000 : 15000);
        if (m_tAutoCashoutTimer.IsSet() && m_tAutoCashoutTimer.IsTimeout()) {
            m_tAutoCashoutTimer.Stop();
            if (state == 2 || state == 3) {
                mModule->ParamSaveTogether({{"AFT_AUTO_CASHOUT_STATE", empty ? "3" : "0"}});
                mModule->SetAFTCardPresent(false);
                if (empty)
                    StartCashout();
            }
        }
    }
}
