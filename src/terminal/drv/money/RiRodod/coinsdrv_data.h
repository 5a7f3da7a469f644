#pragma once
// The coins and hoppers board driver's own record: the driver frame, the
// board's status as last reported, the owner's command queue and the link.
#include <memory>

#include "TBoardCommandQueue.h"
#include "coinsdrv.h"
#include "coinsserial.h"
#include "terminal/drv/TDriverFrame.h"

namespace coinsdrv {

// Rows of the command table the driver itself looks for.
enum CommandRow : int {
    ROW_STATUS_RQ = 1,
    ROW_BILL_DISPENSE = 7,
    ROW_BILL_BARCODE = 10,
    ROW_H1_PAY = 11,
    ROW_H2_PAY = 12,
    ROW_EEPROM_READ = 28,
    ROW_INIT = 30,
    ROW_GET_VERSION = 37,
    ROW_CMD_ERR = 38,
    ROW_CRC_ERR = 39,
    ROW_BUSY = 40,
    ROW_UNKNOWN = 41,
    ROW_OK = 42,
    ROW_VERSION_INFO = 43,
    ROW_REBOOT = 44,
};

// What the board last reported; read and written under the frame's status
// lock. CommunicationOK is the frame's own flag.
struct TDeviceStatus {
    uint8_t FirmwareVersion = 0;
    uint8_t ProtocolVersion = 0;
    bool COIN1_CommunicationOk = false;
    bool HOPPER1_CommunicationOk = false;
    bool HOPPER2_CommunicationOk = false;
    bool BILL1_CommunicationOk = false;
    bool BILL_RECYCLER1_CommunicationOk = false;
    uint8_t DeviceWorkingMode = 255;
    TCoinsConfig CoinsConfig;
    bool ConfigurationUpdatePending = false;
    uint8_t EEPROM_DATA_CACHE[255] = {};
    uint8_t EEPROM_DATA_LENGTH = 0;
    bool LightsStatus[8] = {};
    uint8_t LightsBlinkDelay[8] = {};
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
    int32_t H1CP = -500, H2CP = -500;  // below 0: not yet in step with the board's count
    int32_t H1CurrentStock = 0, H2CurrentStock = 0;
};

class TMyData : public drv::TDriverFrame {
public:
    explicit TMyData(const TCoinDrvConfig& config);

    TCoinDrvConfig Config;
    TDeviceStatus Status;
    coinsserial::TBoardCommandQueue Queue;
    std::unique_ptr<coinsserial::TPortLink> Link;
    coinsserial::TMessage Message;
    // The communication-error state was entered because a running link was
    // lost (its error event follows at once).
    bool LinkLost = false;

    // coin.<key> and hopper.<key>.
    void WriteCoinFiles(const std::string& key, const std::string& value) const;
};

// Attempts of one exchange with the board.
extern int gExchangeAttempts;

int Open(TMyData* d);
int Close(TMyData* d);
int SendReceiveInitPacket(TMyData* d);
int CheckDevicePresent(TMyData* d);
// The 25 bytes of the init packet.
std::vector<uint8_t> InitPacket(const TCoinsConfig& config);
int stateUpdateFirmware(void* record);
int stateCommunicationError(void* record);
int stateStatusRequest(void* record);

} // namespace coinsdrv
