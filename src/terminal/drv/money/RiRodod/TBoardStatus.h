#pragma once
// What the coins and hoppers board and the RZ board both report in their
// status: the links of the devices behind them, the hoppers, the bill
// recycler and the board's memory. Each board's own status adds the rest.
#include <cstdint>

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

} // namespace coinsserial
