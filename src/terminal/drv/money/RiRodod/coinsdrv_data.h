#pragma once
// The coins and hoppers board driver's own record: the driver frame, the
// board's status as last reported, the owner's command queue and the link.
#include <atomic>
#include <memory>

#include "TBoardCommandQueue.h"
#include "TBoardStatus.h"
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
struct TDeviceStatus : coinsserial::TBoardStatus {
    TCoinsConfig CoinsConfig;
    bool LightsStatus[8] = {};
    uint8_t LightsBlinkDelay[8] = {};
};

class TMyData : public coinsserial::TBoardFrame {
public:
    explicit TMyData(const TCoinDrvConfig& config);
    const coinsserial::TBoardStatus& BoardStatus() const override { return Status; }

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

// Attempts of one exchange with the board; a setting the driver's thread
// reads while the owner may change it.
extern std::atomic<int> gExchangeAttempts;

int Open(TMyData* d);
int Close(TMyData* d);
int SendReceiveInitPacket(TMyData* d);
int CheckDevicePresent(TMyData* d);
// The 25 bytes of the init packet.
std::vector<uint8_t> InitPacket(const TCoinsConfig& config);
int stateUpdateFirmware(void* record);
int stateCommunicationError(void* record);
int stateStatusRequest(void* record);

using TStatusStateData = coinsserial::TPollData;
// The board's answer to a status poll, turned into the status record and
// the owner's events; false when the board restarted (the state has handed
// over). An answer too short or an error answer changes nothing.
bool ReadStatusAnswer(TMyData* d, TStatusStateData* sd, const coinsserial::TMessage& answer);
// The board's answer to a queued command, brought by this sending of it.
void CommandAnswer(TMyData* d, const coinsserial::TMessage& sent, const coinsserial::TMessage& answer,
                   int attempt = 1);

} // namespace coinsdrv
