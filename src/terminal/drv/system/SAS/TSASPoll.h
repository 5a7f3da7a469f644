#pragma once
// One SAS packet: every poll from the host and every reply to it. Appenders
// and readers with BCD and CRC, the classifiers of received packets, the
// framing rule of the receive thread, and the tables of long polls, meter
// codes and bills. The reply builders of the long polls live in their own
// source files (read-type and game-numbered, set-type, events).
#include <cstdint>
#include <string>
#include <vector>

#include "terminal/drv/system/SAS/TSASTimer.h"

class TSASChannel;
class TSASModuleIF;

struct LongPoolStruct {
    char cType = ' ';     // 'R' read, 'S' set, 'M' game-numbered, ' ' unknown
    int nPctLen = 0;      // whole poll with address, command and CRC; -1 variable, 0 unknown
    const char* sDescription = "";
};
// Indexed by the command byte; filled by sas_PopulateLongPollsDesc.
extern LongPoolStruct locLongPolls[256];
void sas_PopulateLongPollsDesc();

struct MeterIDsStruct {
    unsigned char cCode;
    uint16_t* pnMeterID;  // read at lookup time: the binding re-points the ids
    char cLen;
};

class TSASPoll {
public:
    static constexpr int MAX_LEN = 256;

    enum Target { FOR_ME = 0, FOR_ANY_CLIENT = 1, FOR_OTHER_CLIENT = 2, FOR_ADDRESS_0 = 3 };
    enum BuildType { BUILD_NACK = 1, BUILD_ACK = 2 };

    TSASPoll() { Clear(); }
    TSASPoll(std::initializer_list<uint8_t> bytes);
    TSASPoll(const TSASPoll&) = default;
    TSASPoll& operator=(const TSASPoll&) = default;
    bool operator==(const TSASPoll& other) const;

    // ---- building
    void Clear();
    bool AppendChar(uint8_t c, int nCount = 1);
    bool AppendShort(uint16_t s);
    bool AppendInt(uint32_t n, int nLen);
    bool AppendBuf(const uint8_t* pBuf, int nLen);
    bool AppendBCD(uint64_t nValue, int nBCDLen);
    bool AppendBCD(const std::string& sStr, int nBCDLen);
    bool AppendStrAsBin(const std::string& sStr, int nLen);
    bool AppendCounter(uint16_t nMeterID, int nBCDLen, int gameN, TSASModuleIF* module);
    bool AppendCrc();
    static void ToBCD(uint64_t nValue, uint8_t* pBuf, int nBufLen);
    void Build(int nType, uint8_t address);

    // ---- reading
    int GetLength() const { return m_Len; }
    const uint8_t* Data() const { return m_Buf; }
    int GetByte(int n) const { return n >= 0 && n < m_Len ? m_Buf[n] : -1; }
    bool SetByte(int n, uint8_t cVal);
    int GetBuf(uint8_t* pBuf, int nStart, int nCount) const;
    uint64_t GetBCDAsInt(int nStart, int nLen) const;
    bool GetBCDAsStr(int nStart, int nLen, std::string& sResult) const;
    bool GetStr(int nStart, int nLen, std::string& sResult) const;
    bool GetInt(int nStart, int nLen, uint32_t& nResult) const;
    // Log text: "%x " a byte, the wake-up byte as "|%x ".
    std::string GetAsStr() const;
    // The same for logs of received and sent frames, without the bodies that
    // carry keys, validation numbers or ticket codes.
    std::string GetAsLogStr() const;

    // ---- classifying (address = the station's SAS address)
    bool IsSync80() const { return m_Len == 1 && m_Buf[0] == 0x80; }
    bool IsGeneralPoll(Target nTarget, uint8_t address) const;
    bool IsLongPoll(Target nTarget, uint8_t address) const;
    bool IsGlobalBroadcast() const { return false; }
    char GetType() const;
    bool IsComplete() const;
    bool IsCrcOK() const;
    static uint16_t CcittCrc(const uint8_t* s, int len, uint16_t crcval = 0);

    // ---- reply builders (Build*: clear, address, command, body, CRC)
    void BuildGeneralPollResponse(uint8_t bException);
    void BuildRealTimeEventResponse(uint8_t bException, const std::string& sExtra, uint8_t address);
    int BuildRLongPollResponse(const TSASPoll& in, TSASChannel* pSas);
    int BuildMLongPollResponse(const TSASPoll& in, TSASChannel* pSas);
    int BuildSLongPollResponse(const TSASPoll& in, TSASChannel* pSas, bool* bRealTimeEventReport);

    // ---- tables
    static bool GetMeterID(uint8_t cCode, uint16_t& nMeterID, int& cLen);
    static bool GetBillMeterID(uint64_t nBillValue, uint16_t& nBillMeterID);
    // False for a value that has no SAS bill code (it must not read as 1).
    static bool GetBillDenominationCode(uint64_t nBillValue, uint8_t& code);
    static uint8_t GetBillDenominationCode(uint64_t nBillValue);
    static void GetValidationMetersPair(uint8_t cValType, uint16_t& nQty, uint16_t& nCents);
    static bool IsBitSet(uint8_t cChar, int nIndex) { return nIndex >= 0 && nIndex < 8 && (cChar >> nIndex) & 1; }
    static const std::vector<MeterIDsStruct>& MeterTable();

    TSASTimer m_tLastByteReceive;
    int m_nParityPos = -1;

private:
    // Closes a reply: CRC after a body, nothing for address and command alone.
    void FinishReply();

    uint8_t m_Buf[MAX_LEN];
    int m_Len = 0;
};
