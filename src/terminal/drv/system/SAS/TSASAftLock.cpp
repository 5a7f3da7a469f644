// The AFT engine's game lock, its status reply (long poll 74) and the
// registration (long poll 73).
#include <algorithm>

#include "TLogManager.h"
#include "terminal/meters/TCounterNames.h"
#include "terminal/drv/system/SAS/TSASAft.h"
#include "terminal/drv/system/SAS/TSASModuleIF.h"
#include "terminal/drv/system/SAS/TSASPoll.h"

namespace {

constexpr uint64_t kLargestAmount = 9999999999ull;
constexpr size_t kKeyTextLength = 40;

// The 20 key bytes as 40 characters, each nibble plus 0x30.
std::string KeyText(const uint8_t* key)
{
    std::string text;
    for (int i = 0; i < 20; ++i) {
        text.push_back(static_cast<char>((key[i] >> 4) + 0x30));
        text.push_back(static_cast<char>((key[i] & 0x0F) + 0x30));
    }
    return text;
}

void AppendKey(TSASPoll& out, const std::string& text)
{
    // No key (never registered, or a stored key of the wrong form): zeros.
    for (size_t i = 0; i < 20; ++i) {
        uint8_t byte = 0;
        if (text.size() == kKeyTextLength)
            byte = static_cast<uint8_t>(((text[2 * i] - 0x30) & 0x0F) << 4 | ((text[2 * i + 1] - 0x30) & 0x0F));
        out.AppendChar(byte);
    }
}

} // namespace

void TSASAft::LockRequest(uint8_t conditions, uint32_t timeoutMs)
{
    m_uLockTimeout = timeoutMs;
    CheckPendingLock(conditions);
}

void TSASAft::CheckPendingLock()
{
    const uint8_t pending = m_pendingLock;
    if (pending != 0)
        CheckPendingLock(pending);
}

void TSASAft::CheckPendingLock(uint8_t conditions)
{
    if (conditions == 0)
        return;
    bool all = true, byGame = false, byRound = false;
    for (uint8_t bit : {0x01, 0x02, 0x04, 0x08}) {
        if ((conditions & bit) == 0)
            continue;
        switch (mModule->GetTransferCondition(static_cast<TSASModuleIF::ETransferCondition>(bit))) {
        case TSASModuleIF::IMPOSSIBLE:
            return;
        case TSASModuleIF::OK:
            break;
        case TSASModuleIF::BLOCKED_BY_ACTIVE_GAMEROUND:
            byRound = true;
            all = false;
            break;
        case TSASModuleIF::BLOCKED_BY_ACTIVE_GAME:
            byGame = true;
            all = false;
            break;
        default:
            all = false;
            break;
        }
    }
    if (all) {
        m_pendingLock = 0;
        m_bLock = true;
        mModule->_AFTLock(TSASModuleIF::NONE_REQUIRED);
        Raise(0x6F);
        DoWorkImmediately();
        return;
    }
    if (byGame)
        mModule->_AFTLock(TSASModuleIF::FINISH_GAME);
    else if (byRound)
        mModule->_AFTLock(TSASModuleIF::FINISH_GAMEROUND);
    m_pendingLock = conditions;
}

void TSASAft::LockCancel()
{
    Keep({{"AFT_BILL_ACCEPTOR_ENABLED", "1"}});
    if (mModule->GetAFTLock() == 0x00)
        m_bCancelLock = true;
    mModule->_AFTUnlock();
    DoWorkImmediately();
}

int TSASAft::GetLockStatus()
{
    return GetTransferStatus() != 0 ? 0xFF : mModule->GetAFTLock();
}

void TSASAft::GetCurrentAmounts(std::string& cashable, std::string& restricted, std::string& nonRestricted,
                                std::string& limit)
{
    cashable = restricted = nonRestricted = limit = "0";
    uint64_t c = 0, r = 0, n = 0, base = 0;
    std::string inLimitText;
    if (!mModule->CreditsByKind(&c, &r, &n, false) || !mModule->ParamGet("AFT_IN_LIMIT", &inLimitText) ||
        !mModule->BaseAccountUnitGet(&base))
        return;
    const uint64_t maxCredits = ParamNumber("MAX_CREDITS");
    uint64_t room = maxCredits != 0 ? std::min(maxCredits * base, kLargestAmount) : kLargestAmount;
    const uint64_t used = (c + r + n) * base;
    room = room > used ? room - used : 0;
    const uint64_t inLimit = ParamNumber("AFT_IN_LIMIT");
    cashable = std::to_string(c * base);
    restricted = std::to_string(r * base);
    nonRestricted = std::to_string(n * base);
    limit = std::to_string(inLimit != 0 ? std::min(inLimit * 100, room) : room);
}

bool TSASAft::Answer74(const TSASPoll& in, TSASPoll& out, uint8_t address)
{
    if (!mStarted || !IsAFTSupported())
        return false;
    const int lockCode = in.GetByte(2);
    if (lockCode == 0x00) {
        const uint32_t hundredths = static_cast<uint32_t>(in.GetBCDAsInt(4, 2));
        LockRequest(static_cast<uint8_t>(std::max(0, in.GetByte(3))), hundredths * 10);
    } else if (lockCode == 0x80) {
        LockCancel();
    }
    out.Clear();
    out.AppendChar(address);
    out.AppendChar(0x74);
    out.AppendChar(0x23);
    out.AppendInt(static_cast<uint32_t>(ParamNumber("AFT_ASSET_NUMBER")), 4);
    out.AppendChar(static_cast<uint8_t>(GetLockStatus()));
    const bool inHouse = IsAFTInHouseEnabled(), bonus = IsAFTBonusEnabled();
    uint8_t available = 0, hostCashout = 0, status = 0;
    if (inHouse) {
        const struct {
            TSASModuleIF::ETransferCondition condition;
            uint8_t bit;
        } checks[] = {{TSASModuleIF::TRANS_TO_GM, 0x01},
                      {TSASModuleIF::TRANS_FROM_GM, 0x02},
                      {TSASModuleIF::TRANS_TO_PRINTER, 0x04},
                      {TSASModuleIF::BONUS_TO_GM, 0x10}};
        for (const auto& check : checks)
            if (mModule->GetTransferCondition(check.condition) == TSASModuleIF::OK)
                available |= check.bit;
        hostCashout = 0x03;
        if (ParamIs("AFT_REGISTRATION_STATUS", "1"))
            status |= 0x08;
        status |= 0x10;
        if (bonus)
            status |= 0x20;
        status |= 0x80;
    }
    out.AppendChar(available);
    out.AppendChar(hostCashout);
    out.AppendChar(status);
    out.AppendChar(TSASAftHistoryBuf::SIZE);
    std::string cashable, restricted, nonRestricted, limit;
    GetCurrentAmounts(cashable, restricted, nonRestricted, limit);
    out.AppendBCD(cashable, 5);
    out.AppendBCD(restricted, 5);
    out.AppendBCD(nonRestricted, 5);
    out.AppendBCD(limit, 5);
    std::string expiration;
    mModule->ParamGet("PREV_RESTRICTED_EXPIRATION", &expiration);
    out.AppendBCD(expiration.empty() ? std::string("00000000") : expiration, 4);
    out.AppendInt(static_cast<uint32_t>(ParamNumber("PREV_POOL_ID") & 0xFFFF), 2);
    out.AppendCrc();
    return true;
}

bool TSASAft::Answer73(const TSASPoll& in, TSASPoll& out, uint8_t address)
{
    if (!mStarted || !IsAFTSupported())
        return false;
    const int bodyEnd = in.GetLength() - 2;
    const int code = in.GetByte(3);
    if (code < 0)
        return false;
    const bool carriesKey = code == 0x00 || code == 0x01 || code == 0x40;
    // A request that changes the registration must carry its asset number
    // and key in full.
    if (carriesKey && bodyEnd < 28)
        return false;
    uint32_t asset = 0;
    uint8_t key[20] = {};
    if (carriesKey) {
        in.GetInt(4, 4, asset);
        in.GetBuf(key, 8, 20);
    }
    std::vector<std::pair<std::string, std::string>> values;
    switch (code) {
    case 0x00:
        values = {{"AFT_REGISTRATION_STATUS", "0"}, {"AFT_REGISTRATION_KEY", KeyText(key)}};
        break;
    case 0x01:
        values = {{"AFT_REGISTRATION_STATUS", "1"},
                  {"AFT_ASSET_NUMBER", std::to_string(asset)},
                  {"AFT_REGISTRATION_KEY", KeyText(key)}};
        break;
    case 0x40:
        values = {{"AFT_REGISTRATION_STATUS", "64"}, {"AFT_REGISTRATION_KEY", KeyText(key)}};
        break;
    case 0x80:
        values = {{"AFT_REGISTRATION_STATUS", "128"}};
        break;
    default:
        break;
    }
    // Kept at once and stored by the work thread: the reply must not wait
    // for the database. The key is never logged.
    if (!values.empty())
        Keep(values);
    if (code == 0x01)
        Raise(0x6D);
    if (code == 0x80)
        Raise(0x6E);
    std::string storedKey;
    mModule->ParamGet("AFT_REGISTRATION_KEY", &storedKey);
    out.Clear();
    out.AppendChar(address);
    out.AppendChar(0x73);
    out.AppendChar(0x1D);
    out.AppendChar(static_cast<uint8_t>(ParamNumber("AFT_REGISTRATION_STATUS", 0x80)));
    out.AppendInt(static_cast<uint32_t>(ParamNumber("AFT_ASSET_NUMBER")), 4);
    AppendKey(out, storedKey);
    out.AppendInt(0, 4);
    out.AppendCrc();
    return true;
}
