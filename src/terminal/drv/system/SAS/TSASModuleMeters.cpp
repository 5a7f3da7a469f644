// The SAS module's meter cache, machine data, game texts and parameter
// access: what the host's polls read without reaching into the station.
#include <cmath>
#include <cstdio>

#include "TAppParam.h"
#include "TApplication.h"
#include "TLogManager.h"
#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TSASModule.h"

using tavik_sdl2::TAppParam;
using tavik_sdl2::logman::WriteLog;

namespace {
constexpr int kAnyDomain = 15;

// Rows are laid out game by game, so meter 5 of game 2 sits at 2 * METER_IDS + 5. Nothing is
// checked here: a meter number of METER_IDS or more would land in the next game's row, so callers
// test both numbers first.
size_t Cell(uint16_t meter, int game)
{
    return static_cast<size_t>(game) * TSASModule::METER_IDS + meter;
}

// Row 0 is valid too: MeterAdd keeps the machine total there. The game tags are indexed under the
// same limit.
bool ValidGame(int game)
{
    return game >= 0 && game < TSASModule::METER_GAMES;
}
} // namespace

// Overwrites one cell and leaves the game 0 total alone. Unlike MeterAdd and MeterReset it queues
// no work for the logic thread, and success is 1 here, not 0.
int TSASModule::MeterCacheSet(uint16_t MeterID, uint64_t NewValue, int gameID)
{
    if (MeterID >= METER_IDS)
        return -1;
    // Negative game numbers count as the machine row here; the other meter methods reject them
    // with -1.
    if (gameID < 1)
        gameID = 0;
    if (!ValidGame(gameID))
        return -1;
    std::lock_guard<std::mutex> lock(pMetersArrayMutex);
    arMeters[Cell(MeterID, gameID)] = NewValue;
    return 1;
}

// Books the amount on the game's row and again on row 0, so the total grows with each game's
// meter. Returns 0 when the additions succeeded, -1 for a bad meter or game, and -2 when an
// addition was refused.
int TSASModule::MeterAdd(uint16_t MeterID, uint64_t ForValue, int gameID)
{
    if (MeterID >= METER_IDS || !ValidGame(gameID))
        return -1;
    int result = 0;
    {
        // The inner block ends the lock before the logic thread is involved. This mutex is not
        // recursive, so a handler that ran at once and read a meter would otherwise block on it.
        std::lock_guard<std::mutex> lock(pMetersArrayMutex);
        for (int game : {gameID, 0}) {
            const size_t cell = Cell(MeterID, game);
            const uint64_t sum = arMeters[cell] + ForValue;
            // An unsigned sum that wraps comes out smaller than its parts: the highest 64-bit
            // value plus 1 gives 0. The cell then keeps its old value. An amount of 0 is refused
            // as well, because the sum equals the old value.
            if (sum <= arMeters[cell] || sum < ForValue) {
                WriteLog(0x405, 0, "SAS ERROR: Can not ADD value to meter(MeterID=%d, arMeters[]=%lld, ForValue=%lld).",
                         static_cast<int>(cell), static_cast<long long>(arMeters[cell]),
                         static_cast<long long>(ForValue));
                result = -2;
            } else {
                arMeters[cell] = sum;
            }
            // For game 0 both entries of the list name the same row; without this stop the amount
            // would be counted twice.
            if (gameID < 1)
                break;
        }
    }
    // Runs only when no addition was refused. The values are captured by copy because the work may
    // run after this call has returned.
    if (result == 0)
        RunOnLogicThread([this, MeterID, ForValue] { OnMeterAdd(MeterID, ForValue); });
    return result;
}

// Clears just the one cell: resetting a game's meter does not lower the total in row 0.
int TSASModule::MeterReset(uint16_t MeterID, int gameID)
{
    if (MeterID >= METER_IDS || !ValidGame(gameID))
        return -1;
    {
        std::lock_guard<std::mutex> lock(pMetersArrayMutex);
        arMeters[Cell(MeterID, gameID)] = 0;
    }
    RunOnLogicThread([this, MeterID, gameID] { OnMeterReset(MeterID, gameID); });
    return 0;
}

int TSASModule::MeterGet(uint16_t MeterID, uint64_t* nMeterVal, int gameID)
{
    if (MeterID >= METER_IDS || !ValidGame(gameID) || nMeterVal == nullptr)
        return -1;
    std::lock_guard<std::mutex> lock(pMetersArrayMutex);
    *nMeterVal = arMeters[Cell(MeterID, gameID)];
    return 0;
}

int TSASModule::MeterGet(uint16_t MeterID, std::string* sMeterVal, int gameID)
{
    uint64_t value = 0;
    // A null target still gets the range checks, so the call can serve as a test that the meter
    // exists.
    if (MeterGet(MeterID, &value, gameID) != 0)
        return -1;
    if (sMeterVal != nullptr)
        *sMeterVal = std::to_string(value);
    return 0;
}

// Compares decimal text, not numbers: a meter of 7 equals "7" but not "007". A meter that cannot
// be read equals nothing.
bool TSASModule::MeterEqual(uint16_t MeterID, const std::string& sValue, int gameID)
{
    std::string text;
    return MeterGet(MeterID, &text, gameID) == 0 && text == sValue;
}

// ---------------------------------------------------------------------------
// Machine data

void TSASModule::LastAcceptedBillValueSet(uint64_t value)
{
    // This mutex guards the machine data and the game tags; the meters have their own.
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    LastAcceptedBillValue = value;
}

uint64_t TSASModule::LastAcceptedBillValueGet()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return LastAcceptedBillValue;
}

void TSASModule::CurrencyCountryCodeSet(int code)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    CurrencyCountryCode = code;
}

int TSASModule::CurrencyCountryCodeGet()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return CurrencyCountryCode;
}

void TSASModule::MachineSerialNumberSet(const std::string& serial)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    // A longer serial is cut to SERIAL_LENGTH; a shorter one is stored as it is, without padding.
    MachineSerialNumber = serial.substr(0, SERIAL_LENGTH);
}

std::string TSASModule::MachineSerialNumberGet()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return MachineSerialNumber;
}

void TSASModule::BaseDenomiCodeSet(uint8_t code)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    BaseDenomiCode = code;
}

uint8_t TSASModule::BaseDenomiCodeGet()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return BaseDenomiCode;
}

void TSASModule::CurrentDenomiCodeSet(uint8_t code)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    CurrentDenomiCode = code;
}

uint8_t TSASModule::CurrentDenomiCodeGet()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return CurrentDenomiCode;
}

void TSASModule::EnabledDenomiSet(const uint8_t* Buff, unsigned DenomiCount)
{
    // A null buffer, a count of 0 or one above 20 leaves the previous list in force, so the list
    // cannot be emptied through this call.
    if (Buff == nullptr || DenomiCount == 0 || DenomiCount > 20)
        return;
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    EnabledDenominationsCode.assign(Buff, Buff + DenomiCount);
}

std::vector<uint8_t> TSASModule::EnabledDenomiGet()
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    return EnabledDenominationsCode;
}

void TSASModule::SetGameTag(const std::string& tagName, const std::string& tagValue, int gameID)
{
    if (!ValidGame(gameID))
        return;
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    GameTags[static_cast<size_t>(gameID)][tagName] = tagValue;
}

std::string TSASModule::GetGameTag(const std::string& tagName, int gameID)
{
    if (!ValidGame(gameID))
        return std::string();
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    const auto& tags = GameTags[static_cast<size_t>(gameID)];
    auto it = tags.find(tagName);
    // An unknown tag and an invalid game both read as empty text. The text is copied while the
    // lock is still held.
    return it == tags.end() ? std::string() : it->second;
}

void TSASModule::TheoreticalPaybackSet(unsigned NewValue, int gameID)
{
    // Payback is kept as an ordinary game tag, so setting the "RTP" tag directly changes it too.
    SetGameTag("RTP", std::to_string(NewValue), gameID);
}

unsigned TSASModule::TheoreticalPaybackGet(int gameID)
{
    const std::string text = GetGameTag("RTP", gameID);
    // Nine digits at most reach 999999999, which fits a 32-bit unsigned, so the loop below cannot
    // overflow. Longer text reads as 0.
    if (text.empty() || text.size() > 9)
        return 0;
    unsigned value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        // Builds the number digit by digit: "925" goes 9, 92, 925.
        value = value * 10 + static_cast<unsigned>(c - '0');
    }
    return value;
}

uint8_t TSASModule::DenomiToSASCode(double OneCreditMoneyValue)
{
    // The SAS denomination codes, by the value of one credit x 10000.
    static const std::pair<int64_t, uint8_t> kCodes[] = {
        {100, 0x01},      {500, 0x02},      {1000, 0x03},     {2500, 0x04},     {5000, 0x05},
        {10000, 0x06},    {50000, 0x07},    {100000, 0x08},   {200000, 0x09},   {1000000, 0x0A},
        {2000, 0x0B},     {20000, 0x0C},    {25000, 0x0D},    {250000, 0x0E},   {500000, 0x0F},
        {2000000, 0x10},  {2500000, 0x11},  {5000000, 0x12},  {10000000, 0x13}, {20000000, 0x14},
        {25000000, 0x15}, {50000000, 0x16}, {200, 0x17},      {300, 0x18},      {1500, 0x19},
        {4000, 0x1A},     {50, 0x1B},       {25, 0x1C},       {20, 0x1D},       {10, 0x1E},
        {5, 0x1F},
    };
    // Rounded, not cut: 0.15 x 10000 is 1499.99... in binary.
    const int64_t key = std::llround(OneCreditMoneyValue * 10000.0);
    // Only exact matches count: 0.25 becomes 2500 and gives 0x04, while 0.07 becomes 700, is not
    // listed and gives 0.
    for (const auto& entry : kCodes)
        if (entry.first == key)
            return entry.second;
    return 0;
}

int TSASModule::ChannelStateGet(std::string* status_desc)
{
    int state;
    const char* text;
    // The channel pointer must be tested before the link state is read through it.
    if (!pSASChannel) {
        state = 2;
        text = "not loaded";
    } else if (!pSASChannel->SASLink.isSynchronized()) {
        state = 4;
        text = "communication lost";
    } else {
        state = 5;
        text = "communication ok";
    }
    if (status_desc != nullptr)
        *status_desc = text;
    return state;
}

bool TSASModule::BaseAccountUnitSet(uint64_t NewValue)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    BaseAccountUnitCents = NewValue;
    return true;
}

bool TSASModule::BaseAccountUnitGet(uint64_t* uBAC)
{
    std::lock_guard<std::recursive_mutex> lock(pShMemMutex);
    if (uBAC != nullptr)
        *uBAC = BaseAccountUnitCents;
    return true;
}

std::string TSASModule::FormatToCurrency(uint64_t uCents, bool bAppendCurrSymbol)
{
    char text[48];
    // Integer arithmetic keeps the cents exact: 12345 gives "123.45" and 5 gives "0.05". The
    // largest 64-bit amount needs 21 characters, well inside the buffer.
    std::snprintf(text, sizeof text, "%llu.%02llu", static_cast<unsigned long long>(uCents / 100),
                  static_cast<unsigned long long>(uCents % 100));
    std::string result = text;
    if (bAppendCurrSymbol) {
        std::string currency;
        ParamGet("BILL_CURRENCY", &currency);
        result += " " + currency;
    }
    return result;
}

TSASModuleIF::ETransferConditionState TSASModule::GetTransferCondition(ETransferCondition)
{
    // Transfers need the transfer engine, which this module does not run.
    return IMPOSSIBLE;
}

// ---------------------------------------------------------------------------
// Parameters

bool TSASModule::ParamGet(const std::string& sName, std::string* sValue)
{
    tavik_sdl2::TApplication* a = App();
    // With no application object the parameter counts as missing, as does one that exists but is
    // null; the target is then left untouched.
    TAppParam* param = a ? a->GetParam(sName, kAnyDomain) : nullptr;
    if (param == nullptr || param->IsNull()) {
        WriteLog(0x405, 0, "SAS WARNING: PARAM %s does not exist", sName.c_str());
        return false;
    }
    if (sValue != nullptr)
        *sValue = param->AsString();
    return true;
}

bool TSASModule::ParamGet(const std::string& sName, uint32_t* uValue)
{
    uint64_t value = 0;
    // The type of the local picks the 64-bit overload, which also logs the warning for a missing
    // parameter.
    if (!ParamGet(sName, &value))
        return false;
    if (uValue != nullptr)
        *uValue = static_cast<uint32_t>(value);
    return true;
}

bool TSASModule::ParamGet(const std::string& sName, uint64_t* uValue)
{
    tavik_sdl2::TApplication* a = App();
    TAppParam* param = a ? a->GetParam(sName, kAnyDomain) : nullptr;
    if (param == nullptr || param->IsNull()) {
        WriteLog(0x405, 0, "SAS WARNING PARAM %s does not exist", sName.c_str());
        return false;
    }
    if (uValue != nullptr)
        *uValue = static_cast<uint64_t>(param->AsInteger(0));
    return true;
}

bool TSASModule::ParamSet(const std::string& sName, const std::string& sValue, bool PersistentSave, bool QuietSave)
{
    if (tavik_sdl2::TApplication* a = App())
        a->SetParam(sName, sValue, PersistentSave ? PARAM_MINE : PARAM_CACHE, std::string(), std::string(), QuietSave);
    return true;
}

bool TSASModule::ParamEqual(const std::string& sName, const std::string& sValue)
{
    // Looks the parameter up itself instead of calling ParamGet, so a missing one gives false
    // without a log entry. The comparison is on text.
    tavik_sdl2::TApplication* a = App();
    TAppParam* param = a ? a->GetParam(sName, kAnyDomain) : nullptr;
    return param != nullptr && !param->IsNull() && param->AsString() == sValue;
}
