#pragma once
// What the coins and hoppers board and the RZ board both report in their
// status: the links of the devices behind them, the hoppers, the bill
// recycler and the board's memory. Each board's own status adds the rest.
// The owner reads it through the same calls on both boards.
#include <cstdint>

#include "terminal/drv/TDriverFrame.h"

namespace coinsserial {

struct TBoardStatus {
    uint8_t FirmwareVersion = 0;
    uint8_t ProtocolVersion = 0;
    bool COIN1_CommunicationOk = false;
    bool HOPPER1_CommunicationOk = false;
    bool HOPPER2_CommunicationOk = false;
    bool BILL1_CommunicationOk = false;
    bool BILL_RECYCLER1_CommunicationOk = false;
    uint8_t DeviceWorkingMode = 255;
    bool ConfigurationUpdatePending = false;
    uint8_t EEPROM_DATA_CACHE[255] = {};
    uint8_t EEPROM_DATA_LENGTH = 0;
    bool H1Full = false, H2Full = false;
    bool H1Low = false, H2Low = false;
    bool H1ErrorCoinsPending = false, H2ErrorCoinsPending = false;
    bool H1Running = false, H2Running = false;
    bool MoneyAcceptanceDisabled = true;
    bool BillRecyclerFull = false, BillRecyclerEmpty = true, BillRecyclerIsPaying = false;
    int32_t BillRecyclerBillsAvailableToPayout = 0;
    int32_t BillRecyclerBillsPaidOut = 0;
    int32_t BillRecyclerBillsPayoutRemain = 0;
    int32_t BillRecyclerBillsUnableToPay = 0;
    int32_t BillRecyclerBillsFromStoreToStacker = 0;
    int32_t BillRecyclerBillsToStackRemain = 0;
    // The status showed a ticket code to read: the read is asked once per ticket.
    bool TicketCodeReadable = false;
    char LastTicketBarcodeData[50] = {};
    bool ExternalEEPROMConnected = true;
    bool NonVolatileMemoryIntegrityCheckFailure = false;
    int32_t H1CTG = 0, H2CTG = 0;
    // -500: not yet in step with the board's count; -2: a payout just started.
    int32_t H1CP = -500, H2CP = -500;
    int32_t H1CurrentStock = 0, H2CurrentStock = 0;
};

// The frame of a board driver that reports a TBoardStatus: the owner's
// handle, and the record every state gets, is this base.
class TBoardFrame : public drv::TDriverFrame {
public:
    using drv::TDriverFrame::TDriverFrame;
    static TBoardFrame* Of(void* handle) { return static_cast<TBoardFrame*>(handle); }
    void* Handle() { return static_cast<TBoardFrame*>(this); }
    // The board's status; read and written under the status lock.
    virtual const TBoardStatus& BoardStatus() const = 0;
};

// The owner's status calls, the same on both boards: false or 0 for a
// null handle (true for IsMoneyAcceptanceDisabled). Hopper 1 or 2.
namespace boardstatus {

bool IsCommunicationOK(void* h);
bool IsCoinCommunicationOK(void* h);
bool IsBillCommunicationOK(void* h);
bool IsBillRecyclerCommunicationOK(void* h);
bool IsHopperCommunicationOK(void* h, int hopper);
bool IsHoperFull(void* h, int hopper);
bool IsHoperLow(void* h, int hopper);
bool IsHoperErrorAndCoinsPending(void* h, int hopper);
int32_t GetHoperCTG(void* h, int hopper);  // 0 for an id other than 1 and 2
int32_t GetHoperCP(void* h, int hopper);   // never below 0
int32_t GetHoperStock(void* h, int hopper);
bool IsMoneyAcceptanceDisabled(void* h);
bool IsBillRecyclerFull(void* h);
bool IsBillRecyclerEmpty(void* h);
bool IsBillRecyclerPaying(void* h);
int32_t GetBillRecyclerBillsAvailableToPayout(void* h);
int32_t GetBillRecyclerBillsPaidOut(void* h);
int32_t GetBillRecyclerBillsPayoutRemain(void* h);
int32_t GetBillRecyclerBillsUnableToPay(void* h);
int32_t GetBillRecyclerBillsFromStoreToStacker(void* h);
int32_t GetBillRecyclerBillsToStackRemain(void* h);
uint8_t GetDeviceWorkingMode(void* h);
bool ExternalEEPROMIsConnected(void* h);

} // namespace boardstatus

} // namespace coinsserial
