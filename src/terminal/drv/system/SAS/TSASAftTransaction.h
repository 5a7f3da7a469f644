#pragma once
// One AFT transfer as the station carries it: parsed from the host's long
// poll 72, kept as text while it is pending, completed by the transfer
// engine and stored in a ring of 70 history entries that the host can
// interrogate by position. Everything lives in station parameters written
// through the SAS module, so it outlives a restart.
#include <cstdint>
#include <map>
#include <string>

class TSASModuleIF;

class TSASAftTransaction {
public:
    uint8_t cTransferCode = 0;
    uint8_t cTransactionIndex = 0;
    uint8_t cRegistrationKey[20] = {};
    uint8_t cReceiptDataLength = 0;
    uint8_t cReceiptData[100] = {};
    uint8_t cTransactionBufferPosition = 0;
    uint8_t cTransferStatus = 0xFF;
    uint8_t cReceiptStatusCode = 0xFF;
    uint8_t cTransferType = 0x00;
    std::string sCashableAmount = "0000000000";
    std::string sRestrictedAmount = "0000000000";
    std::string sNonRestrictedAmount = "0000000000";
    uint8_t cTransferFlags = 0;
    uint32_t uAssetNumber = 0;
    uint8_t cTransactionIDLength = 0;
    std::string sTransactionID = "00000000000000000000";
    std::string sTransDate = "00000000";
    std::string sTransTime = "000000";
    std::string sExpiration = "00000000";
    uint32_t shPoolID = 0;
    std::string sCashableMeter;
    std::string sRestrictedMeter;
    std::string sNonrestrictedMeter;

    // The stored text form: 19 fields joined by "|". The transaction id is
    // kept hex-encoded, so an id holding the separator cannot break it.
    void ToStr(std::string& out) const;
    std::string ToStr() const;
    // 1 parsed, 0 malformed (logged).
    int FromStr(const std::string& text);

    uint64_t GetAmountsSum() const;
    static uint64_t Amount(const std::string& digits);
    int UpdateTransferFlag(TSASModuleIF* module);
    int GetCountersAndTime(TSASModuleIF* module);
    std::string FormatAftTransferEvent(TSASModuleIF* module) const;
    int MakeBaseAccountMultiplied(TSASModuleIF* module);
};

// The history ring in the parameters AFT_CURRENT and AFT_HISTORY_1..70.
class TSASAftHistoryBuf {
public:
    static constexpr int SIZE = 70;

    explicit TSASAftHistoryBuf(TSASModuleIF* module) : mModule(module) {}

    // Closes the transfer in progress and, with bCopyTobuffer, stores the
    // record as the newest entry: all of it in one store.
    int CommitToBuffer(TSASAftTransaction& cTrans, std::string& sResult, bool bCopyTobuffer,
                       bool bRememberTransferFlag);
    int GetTransaction(int nTransIndex, TSASAftTransaction& cTrans);
    int GetLastTransactionID(std::string& sID);
    int AddTransaction(TSASAftTransaction& cTrans);

private:
    int Current();
    TSASModuleIF* mModule;
};

// Code-to-text tables of the logs.
std::string FindMsg(const std::map<int, std::string>& table, int code);
std::string GetAFTRegStatusTxt(int code);
std::string GetAFTRegCodeTxt(int code);
std::string GetAFTTransferStatusCodesTxt(int code);
std::string GetAFTReceiptStatusCodesTxt(int code);
std::string GetAFTTransferTypesTxt(int code);

bool IsBitSet(uint8_t byte, int bit);
// Bytes as upper-case hexadecimal digits, two a byte.
std::string HexText(const std::string& bytes);
// Rounds each amount down to whole credits and cuts the sum to what the
// limit leaves room for (cashable first, restricted last). True when any
// amount changed.
bool CalcPartialAmounts(uint64_t uLimit, uint64_t uCurrentCredits, uint64_t uBaseAccount, uint64_t uCashable,
                        uint64_t uRestricted, uint64_t uNonRestricted, uint64_t& uPartialCashable,
                        uint64_t& uPartialRestricted, uint64_t& uPartialNonRestricted);
