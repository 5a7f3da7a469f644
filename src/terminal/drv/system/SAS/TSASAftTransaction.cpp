#include "terminal/drv/system/SAS/TSASAftTransaction.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "TLogManager.h"
#include "terminal/meters/TCounterNames.h"
#include "terminal/drv/system/SAS/TSASModuleIF.h"

using tavik_sdl2::logman::WriteLog;

namespace {

const std::map<int, std::string>& RegCodes()
{
    static const std::map<int, std::string> table{{0x00, "Initialize registration"},
                                                  {0x01, "Register gaming machine"},
                                                  {0x40, "Request operator acknowledgment"},
                                                  {0x80, "Unregister gaming machine"},
                                                  {0xFF, "Read current registration"}};
    return table;
}

const std::map<int, std::string>& RegStates()
{
    static const std::map<int, std::string> table{{0x00, "Gaming machine registration ready"},
                                                  {0x01, "Gaming machine registered"},
                                                  {0x40, "Gaming machine registration pending"},
                                                  {0x80, "Gaming machine not registered"}};
    return table;
}

const std::map<int, std::string>& TransferStatuses()
{
    static const std::map<int, std::string> table{
        {0x00, "Full transfer successful"},
        {0x01, "Partial transfer successful"},
        {0x40, "Transfer pending"},
        {0x80, "Transfer cancelled by host"},
        {0x81, "Transaction ID not unique (same as last successful transfer logged in history)"},
        {0x82, "Not a valid transfer function (unsupported type, amount, index, etc.)"},
        {0x83, "Not a valid transfer amount or expiration (non-BCD, etc.)"},
        {0x84, "Transfer amount exceeds the gaming machine transfer limit"},
        {0x85, "Transfer amount not an even multiple of machine denomination"},
        {0x86, "Gaming machine unable to perform partial transfers to the host"},
        {0x87, "Gaming machine currently unable to perform transfers(door open,cashout in progress,..."},
        {0x88, "Gaming machine not registered (required for debit transfers)"},
        {0x89, "Registration key does not match"},
        {0x8A, "No POS ID (required for debit transfers"},
        {0x8B, "No won credits available for cahout"},
        {0x8C, "No gaming machine denomination set (unable to perform cents to credits conversion)"},
        {0x8D, "Expiration not valid for transfer to ticket (already expired)"},
        {0x8E, "Transfer to ticket device no available"},
        {0x8F, "Unable to accept transfer due to existing restricted amounts from different pool"},
        {0x90, "Unable to print transaction receipt (receipt device not currently available)"},
        {0x91, "Insufficient data to print transaction receipt (required fields missing)"},
        {0x92, "Transaction receipt not allowed for specified transfer type"},
        {0x93, "Asset number zerro or does not match"},
        {0x94, "Gaming machine not locked (transfer specified lock required)"},
        {0x95, "Transaction ID not valid"},
        {0x9F, "Unexpected error"},
        {0xC0, "Not compatible with current transfer in progress"},
        {0xC1, "Unsupported transfer code"},
        {0xFF, "No transfer information available"}};
    return table;
}

const std::map<int, std::string>& ReceiptStatuses()
{
    static const std::map<int, std::string> table{{0x00, "Receipt printed"},
                                                  {0x20, "Receipt printing in progress (not complete)"},
                                                  {0x40, "Receipt pending (not complete)"},
                                                  {0xFF, "No receipt requested or receipt not printed"}};
    return table;
}

const std::map<int, std::string>& TransferTypes()
{
    static const std::map<int, std::string> table{
        {0x00, "Transfer in-house amount from host to gaming machine"},
        {0x10, "Transfer bonus coin out win anount from host to gaming machine"},
        {0x11, "Transfer bonus jackpot win amount from host to gaming machine (force attendant pay lockup)"},
        {0x20, "Transfer in-house amount from host to ticket (only one amount type allowed per transfer)"},
        {0x40, "Transfer debit amount from host to gaming machine"},
        {0x60, "Transfer debit amount from host to ticket"},
        {0x80, "Transfer in-house amount from gaming machine to host"},
        {0x90, "Transfer win amount (in-house) from gaming machine to host"}};
    return table;
}

} // namespace

std::string HexText(const std::string& bytes)
{
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : bytes) {
        out.push_back(digits[c >> 4]);
        out.push_back(digits[c & 0x0F]);
    }
    return out;
}

namespace {

int HexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool FromHex(const std::string& text, std::string& bytes)
{
    bytes.clear();
    if (text.size() % 2 != 0)
        return false;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        bytes.push_back(static_cast<char>(hi * 16 + lo));
    }
    return true;
}

// One or two hexadecimal characters.
bool ReadHexByte(const std::string& field, uint8_t& out)
{
    if (field.empty() || field.size() > 2)
        return false;
    int value = 0;
    for (char c : field) {
        const int d = HexDigit(c);
        if (d < 0)
            return false;
        value = value * 16 + d;
    }
    out = static_cast<uint8_t>(value);
    return true;
}

uint32_t ReadDecimal(const std::string& field)
{
    return static_cast<uint32_t>(std::strtoul(field.c_str(), nullptr, 10));
}

std::string MeterText(TSASModuleIF* module, uint16_t meter)
{
    std::string text;
    if (module->MeterGet(meter, &text, 0) != 0 || text.empty())
        return "0";
    return text;
}

} // namespace

std::string FindMsg(const std::map<int, std::string>& table, int code)
{
    auto it = table.find(code);
    return it == table.end() ? std::string() : it->second;
}

std::string GetAFTRegStatusTxt(int code) { return FindMsg(RegStates(), code); }
std::string GetAFTRegCodeTxt(int code) { return FindMsg(RegCodes(), code); }
std::string GetAFTTransferStatusCodesTxt(int code) { return FindMsg(TransferStatuses(), code); }
std::string GetAFTReceiptStatusCodesTxt(int code) { return FindMsg(ReceiptStatuses(), code); }
std::string GetAFTTransferTypesTxt(int code) { return FindMsg(TransferTypes(), code); }

bool IsBitSet(uint8_t byte, int bit)
{
    return bit >= 0 && bit < 8 && ((byte >> bit) & 1) != 0;
}

// ---------------------------------------------------------------------------
// Record

void TSASAftTransaction::ToStr(std::string& out) const
{
    char head[64];
    std::snprintf(head, sizeof head, "%02X|%02X|%02X|%02X|%02X|", cTransferCode, cTransactionBufferPosition,
                  cTransferStatus, cReceiptStatusCode, cTransferType);
    char flags[48];
    std::snprintf(flags, sizeof flags, "|%02X|%u|%02X|", cTransferFlags, uAssetNumber, cTransactionIDLength);
    out = std::string(head) + sCashableAmount + "|" + sRestrictedAmount + "|" + sNonRestrictedAmount + flags +
          HexText(sTransactionID) + "|" + sTransDate + "|" + sTransTime + "|" + sExpiration + "|" +
          std::to_string(shPoolID) + "|" + sCashableMeter + "|" + sRestrictedMeter + "|" + sNonrestrictedMeter;
}

std::string TSASAftTransaction::ToStr() const
{
    std::string out;
    ToStr(out);
    return out;
}

int TSASAftTransaction::FromStr(const std::string& text)
{
    std::string rest = text;
    bool exhausted = false;
    auto next = [&](std::string& field) {
        if (exhausted)
            return false;
        const size_t bar = rest.find('|');
        if (bar == std::string::npos) {
            field = rest;
            rest.clear();
            exhausted = true;
        } else {
            field = rest.substr(0, bar);
            rest.erase(0, bar + 1);
        }
        return true;
    };
    auto fail = [&]() {
        WriteLog(0x405, 0, "ERROR: AFT transaction string invalid: %s", text.c_str());
        return 0;
    };
    std::string f;
    uint8_t* hexFields[] = {&cTransferCode, &cTransactionBufferPosition, &cTransferStatus, &cReceiptStatusCode,
                            &cTransferType};
    for (uint8_t* target : hexFields)
        if (!next(f) || !ReadHexByte(f, *target))
            return fail();
    std::string* amounts[] = {&sCashableAmount, &sRestrictedAmount, &sNonRestrictedAmount};
    for (std::string* target : amounts) {
        if (!next(f))
            return fail();
        *target = f;
    }
    if (!next(f) || !ReadHexByte(f, cTransferFlags))
        return fail();
    if (!next(f))
        return fail();
    uAssetNumber = ReadDecimal(f);
    if (!next(f) || !ReadHexByte(f, cTransactionIDLength))
        return fail();
    std::string id;
    if (!next(f) || !FromHex(f, id))
        return fail();
    sTransactionID = id;
    std::string* texts[] = {&sTransDate, &sTransTime, &sExpiration};
    for (std::string* target : texts) {
        if (!next(f))
            return fail();
        *target = f;
    }
    if (!next(f))
        return fail();
    shPoolID = ReadDecimal(f);
    if (!next(f))
        return fail();
    sCashableMeter = f;
    if (!next(f))
        return fail();
    sRestrictedMeter = f;
    sNonrestrictedMeter = next(f) ? f : std::string();
    return 1;
}

uint64_t TSASAftTransaction::Amount(const std::string& digits)
{
    uint64_t value = 0;
    for (char c : digits) {
        if (c < '0' || c > '9')
            return 0;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

uint64_t TSASAftTransaction::GetAmountsSum() const
{
    return Amount(sCashableAmount) + Amount(sRestrictedAmount) + Amount(sNonRestrictedAmount);
}

int TSASAftTransaction::UpdateTransferFlag(TSASModuleIF* module)
{
    if (IsBitSet(cTransferFlags, 0))
        return 1;
    uint64_t remembered = 0;
    module->ParamGet("AFT_TRANSFER_FLAGS", &remembered);
    cTransferFlags = static_cast<uint8_t>(remembered & 0x4B);
    return 1;
}

int TSASAftTransaction::GetCountersAndTime(TSASModuleIF* module)
{
    sCashableMeter = sRestrictedMeter = sNonrestrictedMeter = "0";
    switch (cTransferType) {
    case 0x00:
        sCashableMeter = MeterText(module, METER_IN_HOUSE_CASHABLE_TO_GM_CENTS);
        sRestrictedMeter = MeterText(module, METER_IN_HOUSE_RESTRICTED_TO_GM_CENTS);
        sNonrestrictedMeter = MeterText(module, METER_IN_HOUSE_NONRESTRICTED_TO_GM_CENTS);
        break;
    case 0x10:
    case 0x11:
        sCashableMeter = MeterText(module, METER_BONUS_CASHABLE_TO_GM_CENTS);
        sRestrictedMeter.clear();
        sNonrestrictedMeter = MeterText(module, METER_BONUS_NONRESTRICTED_TO_GM_CENTS);
        break;
    case 0x80:
    case 0x90:
        sCashableMeter = MeterText(module, METER_IN_HOUSE_CASHABLE_TO_HOST_CENTS);
        sRestrictedMeter = MeterText(module, METER_IN_HOUSE_RESTRICTED_TO_HOST_CENTS);
        sNonrestrictedMeter = MeterText(module, METER_IN_HOUSE_NONRESTRICTED_TO_HOST_CENTS);
        break;
    default:
        break;
    }
    module->GetTime(sTransDate, sTransTime);
    return 1;
}

std::string TSASAftTransaction::FormatAftTransferEvent(TSASModuleIF* module) const
{
    const uint64_t cashable = Amount(sCashableAmount), restricted = Amount(sRestrictedAmount),
                   nonRestricted = Amount(sNonRestrictedAmount);
    std::string amounts;
    if (cashable != 0)
        amounts += " cashable:" + module->FormatToCurrency(cashable, true);
    if (restricted != 0)
        amounts += " restricted:" + module->FormatToCurrency(restricted, true);
    if (nonRestricted != 0)
        amounts += " non restricted:" + module->FormatToCurrency(nonRestricted, true);
    if (amounts.empty())
        amounts = " " + module->FormatToCurrency(0, true);
    std::string line;
    switch (cTransferType) {
    case 0x00: line = "to gaming machine:" + amounts; break;
    case 0x80: line = "from gaming machine:" + amounts; break;
    case 0x90: line = "Win from gaming machine to host:" + amounts; break;
    case 0x10: line = "Bonus coin out win amount from host to gaming machine:" + amounts; break;
    case 0x11: line = "Bonus jackpot win amount from host to gaming machine:" + amounts; break;
    default: break;
    }
    if (!sTransactionID.empty())
        line += " TransactionID=" + sTransactionID;
    return line;
}

int TSASAftTransaction::MakeBaseAccountMultiplied(TSASModuleIF* module)
{
    if (cTransferCode != 0x01)
        return 1;
    uint64_t base = 0;
    if (!module->BaseAccountUnitGet(&base) || base == 0)
        return 0;
    for (std::string* amount : {&sCashableAmount, &sRestrictedAmount, &sNonRestrictedAmount})
        *amount = std::to_string(Amount(*amount) / base * base);
    return 1;
}

// ---------------------------------------------------------------------------
// History

int TSASAftHistoryBuf::Current()
{
    uint64_t current = 0;
    mModule->ParamGet("AFT_CURRENT", &current);
    return static_cast<int>(std::min<uint64_t>(current, 1000));
}

int TSASAftHistoryBuf::CommitToBuffer(TSASAftTransaction& cTrans, std::string&, bool bCopyTobuffer,
                                      bool bRememberTransferFlag)
{
    // In this order, so that a reader on another thread sees the new entry
    // before the transfer in progress goes, and the state change last.
    std::vector<std::pair<std::string, std::string>> values;
    if (bCopyTobuffer) {
        int next = Current() + 1;
        if (next > SIZE || next < 1)
            next = 1;
        cTrans.cTransactionBufferPosition = static_cast<uint8_t>(next);
        values.emplace_back("AFT_HISTORY_" + std::to_string(next), cTrans.ToStr());
        values.emplace_back("AFT_CURRENT", std::to_string(next));
    }
    if (bRememberTransferFlag && IsBitSet(cTrans.cTransferFlags, 0))
        values.emplace_back("AFT_TRANSFER_FLAGS", std::to_string(cTrans.cTransferFlags));
    values.emplace_back("AFT_CURRENT_TRANSACTION", std::string());
    values.emplace_back("AFT_TRANSFER_STATUS", bCopyTobuffer ? "2" : "0");
    // Entry, position and the end of the transfer in progress go together:
    // a restart finds the transfer either still pending or in the history.
    if (!mModule->ParamSaveTogether(values))
        WriteLog(0x405, 0, "AFT history not stored");
    return 1;
}

int TSASAftHistoryBuf::GetTransaction(int nTransIndex, TSASAftTransaction& cTrans)
{
    const int newest = Current();
    int position = 0;
    bool inProgress = false;
    if (nTransIndex >= 0x01 && nTransIndex <= 0x7F) {
        position = nTransIndex;
    } else if (nTransIndex >= 0x81 && nTransIndex <= 0xFE) {
        position = newest - (0xFF - nTransIndex);
        if (position < 1)
            position += SIZE;
    } else if (nTransIndex == 0x00 || nTransIndex == 0xFF) {
        position = newest;
        inProgress = true;
    } else {
        return 0;
    }
    std::string text;
    if (inProgress)
        mModule->ParamGet("AFT_CURRENT_TRANSACTION", &text);
    if (text.empty()) {
        if (position < 1 || position > SIZE)
            return 0;
        mModule->ParamGet("AFT_HISTORY_" + std::to_string(position), &text);
    }
    if (text.empty())
        return 0;
    return cTrans.FromStr(text);
}

int TSASAftHistoryBuf::GetLastTransactionID(std::string& sID)
{
    const int current = Current();
    if (current < 1 || current > SIZE)
        return 0;
    TSASAftTransaction record;
    std::string text;
    mModule->ParamGet("AFT_HISTORY_" + std::to_string(current), &text);
    if (text.empty() || !record.FromStr(text))
        return 0;
    sID = record.sTransactionID;
    return 1;
}

int TSASAftHistoryBuf::AddTransaction(TSASAftTransaction& cTrans)
{
    int next = Current() + 1;
    if (next > SIZE || next < 1)
        next = 1;
    cTrans.cTransactionBufferPosition = static_cast<uint8_t>(next);
    return mModule->ParamSaveTogether(
               {{"AFT_HISTORY_" + std::to_string(next), cTrans.ToStr()}, {"AFT_CURRENT", std::to_string(next)}})
               ? 1
               : 0;
}

// ---------------------------------------------------------------------------

bool CalcPartialAmounts(uint64_t uLimit, uint64_t uCurrentCredits, uint64_t uBaseAccount, uint64_t uCashable,
                        uint64_t uRestricted, uint64_t uNonRestricted, uint64_t& uPartialCashable,
                        uint64_t& uPartialRestricted, uint64_t& uPartialNonRestricted)
{
    uPartialCashable = uCashable;
    uPartialRestricted = uRestricted;
    uPartialNonRestricted = uNonRestricted;
    bool changed = false;
    if (uBaseAccount > 1) {
        for (uint64_t* amount : {&uPartialCashable, &uPartialRestricted, &uPartialNonRestricted}) {
            const uint64_t rounded = *amount / uBaseAccount * uBaseAccount;
            if (rounded != *amount) {
                *amount = rounded;
                changed = true;
            }
        }
    }
    if (uLimit == 0)
        return changed;
    const uint64_t used = uCurrentCredits * uBaseAccount;
    const uint64_t room = uLimit > used ? uLimit - used : 0;
    for (uint64_t* amount : {&uPartialCashable, &uPartialNonRestricted, &uPartialRestricted}) {
        const uint64_t sum = uPartialCashable + uPartialRestricted + uPartialNonRestricted;
        if (sum <= room)
            break;
        const uint64_t cut = std::min(*amount, sum - room);
        if (cut != 0) {
            *amount -= cut;
            changed = true;
        }
    }
    return changed;
}
