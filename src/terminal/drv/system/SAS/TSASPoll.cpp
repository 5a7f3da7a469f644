#include "terminal/drv/system/SAS/TSASPoll.h"

#include <cstdio>
#include <cstring>

#include "terminal/meters/TCounterNames.h"
#include "crypto.h"
#include "terminal/drv/system/SAS/TSASModuleIF.h"

LongPoolStruct locLongPolls[256];

namespace {

struct LongPollRow {
    uint8_t code;
    char type;
    int length;
    const char* description;
};

const LongPollRow kLongPolls[] = {
    {0x01, 'S', 4, "Shutdown (lock out play)"},
    {0x02, 'S', 4, "Startup (enable play)"},
    {0x03, 'S', 4, "Sound off (all sounds disabled)"},
    {0x04, 'S', 4, "Sound on (all sounds enabled)"},
    {0x05, 'S', 4, "Reel spin sound disabled"},
    {0x06, 'S', 4, "Enable bill acceptor"},
    {0x07, 'S', 4, "Disable bill acceptor"},
    {0x08, 'S', 9, "Configure bill denominations"},
    {0x09, 'M', 7, "Enable/disable game N"},
    {0x0A, 'S', 4, "Enter maintenance mode"},
    {0x0B, 'S', 4, "Exit maintenance mode"},
    {0x0C, 'S', 8, "Set sound volume"},
    {0x0D, 'S', 8, "Play sound"},
    {0x0E, 'S', 5, "Enable/disable real time event reporting"},
    {0x0F, 'R', 2, "Send meters 10 through 15"},
    {0x10, 'R', 2, "Send jurisdictional canceled credit meter"},
    {0x11, 'R', 2, "Send coin in meter"},
    {0x12, 'R', 2, "Send coin out meter"},
    {0x13, 'R', 2, "Send total drop meter"},
    {0x14, 'R', 2, "Send jackpot meter"},
    {0x15, 'R', 2, "Send games played meter"},
    {0x16, 'R', 2, "Send games won meter"},
    {0x17, 'R', 2, "Send games lost meter"},
    {0x18, 'R', 2, "Send games since last power up and door closure"},
    {0x19, 'R', 2, "Send meters 11-15"},
    {0x1A, 'R', 2, "Send credits"},
    {0x1B, 'R', 2, "Send hand pay information"},
    {0x1C, 'R', 2, "Send meters"},
    {0x1E, 'R', 2, "Send bill meters"},
    {0x1F, 'R', 2, "Send gaming machine ID & information"},
    {0x20, 'R', 2, "Send dollar value of bills meter"},
    {0x21, 'S', 6, "ROM signature verification"},
    {0x27, 'R', 2, "Send current restricted promotional credits"},
    {0x2A, 'R', 2, "Send true coin in"},
    {0x2B, 'R', 2, "Send true coin out"},
    {0x2C, 'R', 2, "Send current hopper level"},
    {0x2D, 'M', 6, "Send hand paid credits"},
    {0x2E, 'S', 6, "Delay game"},
    {0x2F, 'M', -1, "Send selected meters command"},
    {0x31, 'R', 2, "Send 1.00 bills in meter"},
    {0x32, 'R', 2, "Send 2.00 bills in meter"},
    {0x33, 'R', 2, "Send 5.00 bills in meter"},
    {0x34, 'R', 2, "Send 10.00 bills in meter"},
    {0x35, 'R', 2, "Send 20.00 bills in meter"},
    {0x36, 'R', 2, "Send 50.00 bills in meter"},
    {0x37, 'R', 2, "Send 100.00 bills in meter"},
    {0x38, 'R', 2, "Send 500.00 bills in meter"},
    {0x39, 'R', 2, "Send 1000.00 bills in meter"},
    {0x3A, 'R', 2, "Send 200.00 bills in meter"},
    {0x3B, 'R', 2, "Send 25.00 bills in meter"},
    {0x3C, 'R', 2, "Send 2000.00 bills in meter"},
    {0x3D, 'R', 2, "Send cash out ticket information"},
    {0x3E, 'R', 2, "Send 2500.00 bills in meter"},
    {0x3F, 'R', 2, "Send 5000.00 bills in meter"},
    {0x40, 'R', 2, "Send 10000.00 bills in meter"},
    {0x41, 'R', 2, "Send 20000.00 bills in meter"},
    {0x42, 'R', 2, "Send 25000.00 bills in meter"},
    {0x43, 'R', 2, "Send 50000.00 bills in meter"},
    {0x44, 'R', 2, "Send 100000.00 bills in meter"},
    {0x45, 'R', 2, "Send 250.00 bills in meter"},
    {0x46, 'R', 2, "Send credit amount of all bills accepted"},
    {0x47, 'R', 2, "Send coin amount accepted from an external coin acceptor"},
    {0x48, 'R', 2, "Send last accepted bill information"},
    {0x49, 'R', 2, "Send number of bills currently in the stacker"},
    {0x4A, 'R', 2, "Send total credit amount of all bills currently in the stacker"},
    {0x4C, 'S', 10, "Set secure Enhanced Validation ID"},
    {0x4D, 'S', 5, "Send enhanced validation information"},
    {0x50, 'S', 5, "Send validation meters"},
    {0x51, 'R', 2, "Send total number of games implemented"},
    {0x52, 'M', 6, "Send Game n meters"},
    {0x53, 'M', 6, "Send game n configurations"},
    {0x54, 'R', 2, "Send SAS version ID and gaming machine serial number"},
    {0x55, 'R', 2, "Send selected game number"},
    {0x56, 'R', 2, "Send enabled game numbers"},
    {0x57, 'R', 2, "Send pending cashout information"},
    {0x58, 'S', 13, "Receive Validation Number Response"},
    {0x6F, 'M', -1, "Send Extended Meters for Game N"},
    {0x70, 'R', 2, "Send Ticket Validation Data Response"},
    {0x71, 'S', -1, "Redeem ticket"},
    {0x72, 'S', -1, "AFT transfer funds"},
    {0x73, 'S', -1, "AFT register gaming machine"},
    {0x74, 'S', 8, "AFT game lock and status request"},
    {0x75, 'S', -1, "Set AFT receipt data"},
    {0x76, 'S', -1, "Set custom AFT ticket data"},
    {0x7B, 'S', -1, "Extended validation status"},
    {0x7C, 'S', -1, "Set extended ticket data"},
    {0x7D, 'S', -1, "Set ticket data"},
    {0x7E, 'R', 2, "Send current Date and Time"},
    {0x7F, 'S', 11, "Set Date and Time"},
    {0x8F, 'R', 2, "Send physical reel stop"},
    {0x94, 'S', 4, "Remote Handpay Reset"},
    {0xA0, 'M', 6, "Send enabled features"},
    {0xAA, 'S', 5, "Enable/Disable game auto rebet"},
    {0xAF, 'M', -1, "Send Extended Meters for Game N"},
    {0xB1, 'R', 2, "Send current player denomination"},
    {0xB2, 'R', 2, "Send enabled player denominations"},
    {0xB3, 'R', 2, "Send token denomination"},
    {0xB4, 'M', 8, "Send wager category info"},
    {0xB5, 'M', 6, "Send extended game N info"},
};

struct BillRow {
    uint64_t value;
    uint8_t code;
    uint16_t* meter;
};

const BillRow kBills[] = {
    {1, 0x00, &METER_TOTAL_BILLS_1},           {2, 0x01, &METER_TOTAL_BILLS_2},
    {5, 0x02, &METER_TOTAL_BILLS_5},           {10, 0x03, &METER_TOTAL_BILLS_10},
    {20, 0x04, &METER_TOTAL_BILLS_20},         {25, 0x05, &METER_TOTAL_BILLS_25},
    {50, 0x06, &METER_TOTAL_BILLS_50},         {100, 0x07, &METER_TOTAL_BILLS_100},
    {200, 0x08, &METER_TOTAL_BILLS_200},       {250, 0x09, &METER_TOTAL_BILLS_250},
    {500, 0x0A, &METER_TOTAL_BILLS_500},       {1000, 0x0B, &METER_TOTAL_BILLS_1000},
    {2000, 0x0C, &METER_TOTAL_BILLS_2000},     {2500, 0x0D, &METER_TOTAL_BILLS_2500},
    {5000, 0x0E, &METER_TOTAL_BILLS_5000},     {10000, 0x0F, &METER_TOTAL_BILLS_10000},
    {20000, 0x10, &METER_TOTAL_BILLS_20000},   {25000, 0x11, &METER_TOTAL_BILLS_25000},
    {50000, 0x12, &METER_TOTAL_BILLS_50000},   {100000, 0x13, &METER_TOTAL_BILLS_100000},
    {200000, 0x14, &METER_TOTAL_BILLS_200000}, {250000, 0x15, &METER_TOTAL_BILLS_250000},
    {500000, 0x16, &METER_TOTAL_BILLS_500000}, {1000000, 0x17, &METER_TOTAL_BILLS_1000000},
};

// Polls whose bodies carry validation numbers, ticket codes, transfer ids
// or the registration key: logged as address, command and length only.
bool IsSecretBody(int command)
{
    switch (command) {
    case 0x3D: case 0x4C: case 0x4D: case 0x57: case 0x58: case 0x70:
    case 0x71: case 0x72: case 0x73: case 0x7B:
        return true;
    default:
        return false;
    }
}

} // namespace

void sas_PopulateLongPollsDesc()
{
    static LongPoolStruct table[256];
    static bool filled = false;
    // The table is program-wide and read by running threads: fill it once.
    if (!filled) {
        for (const LongPollRow& row : kLongPolls)
            table[row.code] = LongPoolStruct{row.type, row.length, row.description};
        filled = true;
    }
    std::memcpy(static_cast<void*>(locLongPolls), table, sizeof table);
}

const std::vector<MeterIDsStruct>& TSASPoll::MeterTable()
{
    static const std::vector<MeterIDsStruct> table = {
        {0x00, &METER_TOTAL_IN, 4},
        {0x01, &METER_TOTAL_OUT, 4},
        {0x02, &METER_JACKPOT, 4},
        {0x03, &METER_TOTAL_HAND_PAY_CANCELED_CREDIT, 4},
        {0x04, &METER_TOTAL_CREDIT_CANCEL, 4},
        {0x05, &METER_GAMES_PLAYED, 4},
        {0x06, &METER_GAMES_WON, 4},
        {0x07, &METER_GAMES_LOST, 4},
        {0x08, &METER_COIN_IN, 4},
        {0x09, &METER_COIN_OUT, 4},
        {0x0A, &METER_COINS_TO_CASHBOX, 4},
        {0x0B, &METER_BILL_DROP, 4},
        {0x0C, &METER_CREDIT, 4},
        {0x0D, &METER_CASHABLE_TICKET_IN_CENTS, 5},
        {0x0E, &METER_CASHABLE_TICKET_OUT_CENTS, 5},
        {0x0F, &METER_RESTRICTED_TICKET_IN_CENTS, 5},
        {0x10, &METER_RESTRICTED_TICKET_OUT_CENTS, 5},
        {0x11, &METER_CASHABLE_TICKET_IN_QTY, 4},
        {0x12, &METER_CASHABLE_TICKET_OUT_QTY, 4},
        {0x13, &METER_RESTRICTED_TICKET_IN_QTY, 4},
        {0x14, &METER_RESTRICTED_TICKET_OUT_QTY, 4},
        {0x15, &METER_TICKET_IN_CREDITS, 4},
        {0x16, &METER_TICKET_OUT_CREDITS, 4},
        {0x17, &METER_TOTAL_ELECTONIC_TRANSFERS_TO_GM, 4},
        {0x18, &METER_TOTAL_ELECTONIC_TRANSFERS_TO_HOST, 4},
        {0x19, &METER_RESTRICTED_CREDITS_PLAYED, 4},
        {0x1A, &METER_NONRESTRICTED_CREDITS_PLAYED, 4},
        {0x1B, &METER_RESTRICTED_CREDIT, 4},
        {0x1C, &METER_TOTAL_MACHINE_PAID_PAYTABLE_WIN, 4},
        {0x1D, &METER_TOTAL_MACHINE_PAID_PROGRESSIVE_WIN, 4},
        {0x1E, &METER_TOTAL_MACHINE_PAID_EXTERNAL_BONUS_WIN, 4},
        {0x1F, &METER_TOTAL_ATTENDANT_PAID_PAYTABLE_WIN, 4},
        {0x20, &METER_TOTAL_ATTENDANT_PAID_PROGRESSIVE_WIN, 4},
        {0x21, &METER_TOTAL_ATTENDANT_PAID_EXTERNAL_BONUS_WIN, 4},
        {0x22, &METER_TOTAL_OUT, 4},
        {0x23, &METER_TOTAL_HAND_PAY_CANCELED_CREDIT, 4},
        {0x24, &METER_TOTAL_DROP, 4},
        {0x25, &METER_GAMES_SINCE_LAST_POWER_UP, 4},
        {0x26, &METER_GAMES_SINCE_LAST_SLOT_DOOR_CLOSURE, 4},
        {0x28, &METER_CASHABLE_AND_NONRESTRICTED_TICKET_IN_CREDITS, 4},
        {0x29, &METER_CASHABLE_TICKET_IN_CREDITS, 4},
        {0x2A, &METER_RESTRICTED_TICKET_IN_CREDITS, 4},
        {0x2B, &METER_NONRESTRICTED_TICKET_IN_CREDITS, 4},
        {0x2C, &METER_CASHABLE_TICKET_OUT_CREDITS, 4},
        {0x2D, &METER_RESTRICTED_TICKET_OUT_CREDITS, 4},
        {0x35, &METER_CASHABLE_TICKET_IN_QTY, 4},
        {0x36, &METER_RESTRICTED_TICKET_IN_QTY, 4},
        {0x37, &METER_NONRESTRICTED_TICKET_IN_QTY, 4},
        {0x38, &METER_CASHABLE_TICKET_OUT_QTY, 4},
        {0x39, &METER_RESTRICTED_TICKET_OUT_QTY, 4},
        {0x3E, &METER_BILLS_IN_STACKER, 4},
        {0x3F, &METER_BILLS_IN_STACKER_CREDIT, 4},
        {0x40, &METER_TOTAL_BILLS_1, 4},
        {0x41, &METER_TOTAL_BILLS_2, 4},
        {0x42, &METER_TOTAL_BILLS_5, 4},
        {0x43, &METER_TOTAL_BILLS_10, 4},
        {0x44, &METER_TOTAL_BILLS_20, 4},
        {0x45, &METER_TOTAL_BILLS_25, 4},
        {0x46, &METER_TOTAL_BILLS_50, 4},
        {0x47, &METER_TOTAL_BILLS_100, 4},
        {0x48, &METER_TOTAL_BILLS_200, 4},
        {0x49, &METER_TOTAL_BILLS_250, 4},
        {0x4A, &METER_TOTAL_BILLS_500, 4},
        {0x4B, &METER_TOTAL_BILLS_1000, 4},
        {0x4C, &METER_TOTAL_BILLS_2000, 4},
        {0x4D, &METER_TOTAL_BILLS_2500, 4},
        {0x4E, &METER_TOTAL_BILLS_5000, 4},
        {0x4F, &METER_TOTAL_BILLS_10000, 4},
        {0x50, &METER_TOTAL_BILLS_20000, 4},
        {0x51, &METER_TOTAL_BILLS_25000, 4},
        {0x52, &METER_TOTAL_BILLS_50000, 4},
        {0x53, &METER_TOTAL_BILLS_100000, 4},
        {0x54, &METER_TOTAL_BILLS_200000, 4},
        {0x55, &METER_TOTAL_BILLS_250000, 4},
        {0x56, &METER_TOTAL_BILLS_500000, 4},
        {0x57, &METER_TOTAL_BILLS_1000000, 4},
        {0x80, &METER_CASHABLE_TICKET_IN_CENTS, 5},
        {0x81, &METER_CASHABLE_TICKET_IN_QTY, 4},
        {0x82, &METER_RESTRICTED_TICKET_IN_CENTS, 5},
        {0x83, &METER_RESTRICTED_TICKET_IN_QTY, 4},
        {0x84, &METER_NONRESTRICTED_TICKET_IN_CENTS, 5},
        {0x85, &METER_NONRESTRICTED_TICKET_IN_QTY, 4},
        {0x86, &METER_CASHABLE_TICKET_OUT_CENTS, 5},
        {0x87, &METER_CASHABLE_TICKET_OUT_QTY, 4},
        {0x88, &METER_RESTRICTED_TICKET_OUT_CENTS, 5},
        {0x89, &METER_RESTRICTED_TICKET_OUT_QTY, 4},
        {0x8C, &METER_HANDPAY_RECEIPT_CENTS, 5},
        {0x8D, &METER_HANDPAY_RECEIPT_QTY, 4},
        {0x8E, &METER_HANDPAY_FROM_WIN_RECEIPT, 5},
        {0x8F, &METER_HANDPAY_FROM_WIN_RECEIPT_QTY, 4},
        {0x90, &METER_HANDPAY_FROM_CASHOUT_NORECEIPT, 5},
        {0x91, &METER_HANDPAY_FROM_CASHOUT_NORECEIPT_QTY, 4},
        {0x92, &METER_HANDPAY_FROM_WIN_NORECEIPT, 5},
        {0x93, &METER_HANDPAY_FROM_WIN_NORECEIPT_QTY, 4},
        {0xA0, &METER_IN_HOUSE_CASHABLE_TO_GM_CENTS, 5},
        {0xA1, &METER_IN_HOUSE_CASHABLE_TO_GM_QTY, 4},
        {0xA2, &METER_IN_HOUSE_RESTRICTED_TO_GM_CENTS, 5},
        {0xA3, &METER_IN_HOUSE_RESTRICTED_TO_GM_QTY, 4},
        {0xA4, &METER_IN_HOUSE_NONRESTRICTED_TO_GM_CENTS, 5},
        {0xA5, &METER_IN_HOUSE_NONRESTRICTED_TO_GM_QTY, 4},
        {0xAE, &METER_BONUS_CASHABLE_TO_GM_CENTS, 5},
        {0xAF, &METER_BONUS_CASHABLE_TO_GM_QTY, 4},
        {0xB0, &METER_BONUS_NONRESTRICTED_TO_GM_CENTS, 5},
        {0xB1, &METER_BONUS_NONRESTRICTED_TO_GM_QTY, 4},
        {0xB8, &METER_IN_HOUSE_CASHABLE_TO_HOST_CENTS, 5},
        {0xB9, &METER_IN_HOUSE_CASHABLE_TO_HOST_QTY, 4},
        {0xBA, &METER_IN_HOUSE_RESTRICTED_TO_HOST_CENTS, 5},
        {0xBB, &METER_IN_HOUSE_RESTRICTED_TO_HOST_QTY, 4},
        {0xBC, &METER_IN_HOUSE_NONRESTRICTED_TO_HOST_CENTS, 5},
        {0xBD, &METER_IN_HOUSE_NONRESTRICTED_TO_HOST_QTY, 4},
        {0xFA, &METER_ELECTRONIC_IN_CASHABLE, 4},
        {0xFB, &METER_ELECTRONIC_IN_RESTRICTED, 4},
        {0xFC, &METER_ELECTRONIC_IN_NONRESTRICTED, 4},
        {0xFD, &METER_ELECTRONIC_OUT_CASHABLE, 4},
        {0xFE, &METER_ELECTRONIC_OUT_RESTRICTED, 4},
        {0xFF, &METER_ELECTRONIC_OUT_NONRESTRICTED, 4},
    };
    return table;
}

TSASPoll::TSASPoll(std::initializer_list<uint8_t> bytes)
{
    Clear();
    for (uint8_t b : bytes)
        AppendChar(b);
}

bool TSASPoll::operator==(const TSASPoll& other) const
{
    return m_Len == other.m_Len && std::memcmp(m_Buf, other.m_Buf, static_cast<size_t>(m_Len)) == 0;
}

void TSASPoll::Clear()
{
    std::memset(m_Buf, 0, sizeof m_Buf);
    m_Len = 0;
    m_nParityPos = -1;
    m_tLastByteReceive.Stop();
}

bool TSASPoll::AppendChar(uint8_t c, int nCount)
{
    bool ok = true;
    for (int i = 0; i < nCount; ++i) {
        if (m_Len >= MAX_LEN) {
            ok = false;
            continue;
        }
        m_Buf[m_Len++] = c;
    }
    return ok;
}

bool TSASPoll::AppendShort(uint16_t s)
{
    if (m_Len > MAX_LEN - 2)
        return false;
    m_Buf[m_Len++] = static_cast<uint8_t>(s & 0xFF);
    m_Buf[m_Len++] = static_cast<uint8_t>(s >> 8);
    return true;
}

bool TSASPoll::AppendInt(uint32_t n, int nLen)
{
    if (nLen < 0 || nLen > 4 || m_Len + nLen > MAX_LEN)
        return false;
    for (int i = 0; i < nLen; ++i)
        m_Buf[m_Len++] = static_cast<uint8_t>((n >> (8 * i)) & 0xFF);
    return true;
}

bool TSASPoll::AppendBuf(const uint8_t* pBuf, int nLen)
{
    if (pBuf == nullptr || nLen < 0 || m_Len + nLen >= MAX_LEN)
        return false;
    std::memcpy(m_Buf + m_Len, pBuf, static_cast<size_t>(nLen));
    m_Len += nLen;
    return true;
}

void TSASPoll::ToBCD(uint64_t nValue, uint8_t* pBuf, int nBufLen)
{
    std::memset(pBuf, 0, static_cast<size_t>(nBufLen));
    for (int digit = 0; digit < 2 * nBufLen && nValue != 0; ++digit) {
        const uint8_t d = static_cast<uint8_t>(nValue % 10);
        nValue /= 10;
        uint8_t& byte = pBuf[nBufLen - 1 - digit / 2];
        byte |= (digit % 2 == 0) ? d : static_cast<uint8_t>(d << 4);
    }
}

bool TSASPoll::AppendBCD(uint64_t nValue, int nBCDLen)
{
    if (nBCDLen < 1)
        return true;
    if (m_Len + nBCDLen > MAX_LEN)
        return false;
    ToBCD(nValue, m_Buf + m_Len, nBCDLen);
    m_Len += nBCDLen;
    return true;
}

bool TSASPoll::AppendBCD(const std::string& sStr, int nBCDLen)
{
    if (nBCDLen <= 0)
        return true;
    if (m_Len + nBCDLen > MAX_LEN)
        return false;
    const size_t digits = static_cast<size_t>(2 * nBCDLen);
    std::string s = sStr.size() >= digits ? sStr.substr(sStr.size() - digits) : std::string(digits - sStr.size(), '0') + sStr;
    for (int i = 0; i < nBCDLen; ++i) {
        const char hi = s[2 * i], lo = s[2 * i + 1];
        int value = 0;
        if (hi >= '0' && hi <= '9') {
            value = hi - '0';
            if (lo >= '0' && lo <= '9')
                value = value * 10 + (lo - '0');
        }
        m_Buf[m_Len++] = static_cast<uint8_t>(((value / 10) << 4) | (value % 10));
    }
    return true;
}

bool TSASPoll::AppendStrAsBin(const std::string& sStr, int nLen)
{
    const int bytes = nLen / 2;
    if (nLen < 0 || m_Len + bytes >= MAX_LEN || static_cast<int>(sStr.size()) < nLen)
        return false;
    for (int i = 0; i < bytes; ++i) {
        const uint8_t hi = static_cast<uint8_t>(sStr[2 * i] - '0') & 0x0F;
        const uint8_t lo = static_cast<uint8_t>(sStr[2 * i + 1] - '0') & 0x0F;
        m_Buf[m_Len++] = static_cast<uint8_t>((hi << 4) | lo);
    }
    return true;
}

bool TSASPoll::AppendCounter(uint16_t nMeterID, int nBCDLen, int gameN, TSASModuleIF* module)
{
    uint64_t value = 0;
    if (module != nullptr)
        module->MeterGet(nMeterID, &value, module->GameNumberToID(gameN));
    return AppendBCD(value, nBCDLen);
}

uint16_t TSASPoll::CcittCrc(const uint8_t* s, int len, uint16_t crcval)
{
    return crypto::CcittCrcSAS(s, len, crcval);
}

bool TSASPoll::AppendCrc()
{
    return AppendShort(CcittCrc(m_Buf, m_Len, 0));
}

void TSASPoll::FinishReply()
{
    if (m_Len >= 3)
        AppendCrc();
    else
        Clear();
}

void TSASPoll::Build(int nType, uint8_t address)
{
    Clear();
    if (nType == BUILD_ACK)
        AppendChar(address);
    else if (nType == BUILD_NACK)
        AppendChar(static_cast<uint8_t>(address | 0x80));
}

bool TSASPoll::SetByte(int n, uint8_t cVal)
{
    if (n < 0 || n >= m_Len)
        return false;
    m_Buf[n] = cVal;
    return true;
}

int TSASPoll::GetBuf(uint8_t* pBuf, int nStart, int nCount) const
{
    if (nStart < 0 || nCount < 0 || nStart + nCount > m_Len)
        return -1;
    std::memcpy(pBuf, m_Buf + nStart, static_cast<size_t>(nCount));
    return nCount;
}

uint64_t TSASPoll::GetBCDAsInt(int nStart, int nLen) const
{
    if (nStart < 0 || nLen < 0 || nStart + nLen > m_Len)
        return 0;
    uint64_t value = 0;
    for (int i = 0; i < nLen; ++i)
        value = value * 100 + (m_Buf[nStart + i] >> 4) * 10 + (m_Buf[nStart + i] & 0x0F);
    return value;
}

bool TSASPoll::GetBCDAsStr(int nStart, int nLen, std::string& sResult) const
{
    sResult.clear();
    if (nStart < 0 || nLen < 0 || nStart + nLen > m_Len)
        return false;
    for (int i = 0; i < nLen; ++i) {
        sResult.push_back(static_cast<char>('0' + (m_Buf[nStart + i] >> 4)));
        sResult.push_back(static_cast<char>('0' + (m_Buf[nStart + i] & 0x0F)));
    }
    return true;
}

bool TSASPoll::GetStr(int nStart, int nLen, std::string& sResult) const
{
    sResult.clear();
    if (nStart < 0 || nLen < 0 || nStart + nLen > m_Len)
        return false;
    sResult.assign(reinterpret_cast<const char*>(m_Buf + nStart), static_cast<size_t>(nLen));
    return true;
}

bool TSASPoll::GetInt(int nStart, int nLen, uint32_t& nResult) const
{
    if (nLen < 0 || nLen > 4 || nStart < 0 || nStart + nLen > m_Len)
        return false;
    nResult = 0;
    for (int i = nLen - 1; i >= 0; --i)
        nResult = (nResult << 8) | m_Buf[nStart + i];
    return true;
}

std::string TSASPoll::GetAsStr() const
{
    std::string text;
    char piece[8];
    for (int i = 0; i < m_Len; ++i) {
        std::snprintf(piece, sizeof piece, i == m_nParityPos ? "|%x " : "%x ", m_Buf[i]);
        text += piece;
    }
    return text;
}

std::string TSASPoll::GetAsLogStr() const
{
    if (m_Len <= 2 || (m_Buf[0] & 0x80) != 0 || !IsSecretBody(m_Buf[1]))
        return GetAsStr();
    char text[64];
    std::snprintf(text, sizeof text, "%s%x %x [%d bytes hidden]", m_nParityPos == 0 ? "|" : "", m_Buf[0], m_Buf[1],
                  m_Len - 2);
    return text;
}

bool TSASPoll::IsGeneralPoll(Target nTarget, uint8_t address) const
{
    if (m_Len != 1 || (m_Buf[0] & 0x80) == 0 || IsSync80())
        return false;
    const uint8_t polled = m_Buf[0] & 0x7F;
    switch (nTarget) {
    case FOR_ANY_CLIENT:
        return true;
    case FOR_ME:
        return polled == address;
    case FOR_OTHER_CLIENT:
        return polled != address;
    default:
        return false;
    }
}

bool TSASPoll::IsLongPoll(Target nTarget, uint8_t address) const
{
    if (m_Len < 2 || (m_Buf[0] & 0x80) != 0)
        return false;
    switch (nTarget) {
    case FOR_ANY_CLIENT:
        return true;
    case FOR_ME:
        return m_Buf[0] == address;
    case FOR_OTHER_CLIENT:
        return m_Buf[0] != address;
    case FOR_ADDRESS_0:
        return m_Buf[0] == 0;
    }
    return false;
}

char TSASPoll::GetType() const
{
    if (!IsLongPoll(FOR_ANY_CLIENT, 0))
        return ' ';
    return locLongPolls[m_Buf[1]].cType;
}

bool TSASPoll::IsComplete() const
{
    if (m_Len == 0)
        return false;
    if ((m_Buf[0] & 0x80) != 0)
        return m_Len == 1;
    if (m_Len < 2)
        return false;
    const LongPoolStruct& desc = locLongPolls[m_Buf[1]];
    if (desc.nPctLen > 0)
        return m_Len == desc.nPctLen;
    if (desc.nPctLen == -1)
        return m_Len > 2 && m_Len == m_Buf[2] + 5;
    return false;
}

bool TSASPoll::IsCrcOK() const
{
    if (m_Len < 2)
        return false;
    const uint16_t crc = CcittCrc(m_Buf, m_Len - 2, 0);
    return (crc & 0xFF) == m_Buf[m_Len - 2] && (crc >> 8) == m_Buf[m_Len - 1];
}

bool TSASPoll::GetMeterID(uint8_t cCode, uint16_t& nMeterID, int& cLen)
{
    for (const MeterIDsStruct& row : MeterTable()) {
        if (row.cCode == cCode) {
            nMeterID = *row.pnMeterID;
            cLen = row.cLen;
            return true;
        }
    }
    return false;
}

bool TSASPoll::GetBillMeterID(uint64_t nBillValue, uint16_t& nBillMeterID)
{
    for (const BillRow& row : kBills) {
        if (row.value == nBillValue) {
            nBillMeterID = *row.meter;
            return true;
        }
    }
    nBillMeterID = 0;
    return false;
}

bool TSASPoll::GetBillDenominationCode(uint64_t nBillValue, uint8_t& code)
{
    for (const BillRow& row : kBills) {
        if (row.value == nBillValue) {
            code = row.code;
            return true;
        }
    }
    code = 0;
    return false;
}

uint8_t TSASPoll::GetBillDenominationCode(uint64_t nBillValue)
{
    uint8_t code = 0;
    GetBillDenominationCode(nBillValue, code);
    return code;
}

void TSASPoll::GetValidationMetersPair(uint8_t cValType, uint16_t& nQty, uint16_t& nCents)
{
    switch (cValType) {
    case 0x00:
        nQty = METER_CASHABLE_TICKET_OUT_QTY;
        nCents = METER_CASHABLE_TICKET_OUT_CENTS;
        break;
    case 0x01:
        nQty = METER_RESTRICTED_TICKET_OUT_QTY;
        nCents = METER_RESTRICTED_TICKET_OUT_CENTS;
        break;
    case 0x10:
        nQty = METER_HANDPAY_RECEIPT_QTY;
        nCents = METER_HANDPAY_RECEIPT_CENTS;
        break;
    case 0x40:
    case 0x82:
        nQty = 0;
        nCents = 0;
        break;
    case 0x80:
        nQty = METER_CASHABLE_TICKET_IN_QTY;
        nCents = METER_CASHABLE_TICKET_IN_CENTS;
        break;
    case 0x81:
        nQty = METER_RESTRICTED_TICKET_IN_QTY;
        nCents = METER_RESTRICTED_TICKET_IN_CENTS;
        break;
    default:
        break;
    }
}
