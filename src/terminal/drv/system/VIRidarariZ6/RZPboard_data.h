#pragma once
// The RZ board driver's record, command table and states, shared by its sources.
#include <memory>
#include <string>

#include "RZPboard_drv.h"
#include "terminal/drv/TDriverFrame.h"
#include "terminal/drv/money/RiRodod/TBoardCommandQueue.h"
#include "terminal/drv/money/RiRodod/TBoardStatus.h"
#include "terminal/drv/money/RiRodod/coinsserial.h"

namespace RZPboard {

struct TCommand {
    uint8_t Cmd;
    int RespDataLength;  // least data bytes of an answer with this code
    const char* CommandName;
};

enum : uint8_t {
    CMD_STATUS_RQ = 0x11,
    ANS_ADMIN_KEY_EVENT_RESPONSE = 0x12,
    CMD_COIN_ACC_ENABLE = 0xBF,
    CMD_COIN_ACC_DISABLE = 0xAC,
    CMD_COIN_ACC_RESET = 0xC0,
    CMD_BILL_STACK = 0x90,
    CMD_BILL_RETURN = 0x93,
    CMD_BILL_DISPENSE_BILLS = 0x94,
    CMD_BILL_DISPENSE_EMERGENCY_STOP = 0x95,
    CMD_BILL_EMPTY_STORE_TO_CASHBOX = 0x96,
    CMD_BILL_READ_BARCODE_DATA = 0x97,
    CMD_H1_PAY = 0x18,
    CMD_H2_PAY = 0x19,
    CMD_H1_RESUME = 0x20,
    CMD_H2_RESUME = 0x21,
    CMD_H1_TEST_PAY = 0x22,
    CMD_H2_TEST_PAY = 0x23,
    CMD_H1_REFIL = 0x28,
    CMD_H2_REFIL = 0x29,
    CMD_H1_UnPAY = 0x30,
    CMD_H2_UnPAY = 0x31,
    CMD_H1_SET_STOCK = 0x38,
    CMD_H2_SET_STOCK = 0x39,
    CMD_INC_CNT = 0x50,
    CMD_CLR_CNT = 0x51,
    CMD_H1_RESET = 0xD0,
    CMD_H2_RESET = 0xD1,
    CMD_LIGHTS_SET = 0xC2,
    CMD_ILLUMINATION_SLIDE_SET = 0xC3,
    CMD_SEMAPHORE_SLIDE_SET = 0xC4,
    CMD_BTN_PWM_SLIDE_SET = 0xC5,
    CMD_MAX_PWM_SET = 0xC6,
    CMD_EXT_EEPROM_WRITE = 0xA0,
    CMD_EXT_EEPROM_READ = 0xA1,
    CMD_EXT_EEPROM_POLL = 0xA2,
    CMD_INIT = 0xE0,
    CMD_SET_WORKING_MODE = 0xE1,
    CMD_SELECTOR_OUTPUT_SET = 0xE2,
    CMD_SET_STAKE_TYPE_LONE = 0xE3,
    CMD_SET_ACCUMULATED_VALUE_BANCO = 0xE4,
    CMD_SET_GAME_OVER_SIGNAL = 0xE5,
    CMD_SET_UPPER_GAME_ACTIVE = 0xE6,
    CMD_GET_VERSION = 0x01,
    CMD_ERR = 0x4B,
    RES_CRC_ERROR = 0x4C,
    RES_BUSY = 0x4E,
    CMD_UNKNOWN = 0x54,
    CMD_OK = 0x50,
    RES_VERSION_INFO = 0x02,
    CMD_REBOOT = 0xF0,
};

// The table's first row is the empty row: lookups give it when nothing matches.
const TCommand& GetCmdByID(uint8_t code);
const TCommand& GetCmdByName(const char* name);

constexpr int DRIVER_PROTOCOL_VERSION = 3;
constexpr uint16_t ANSWER_WAIT_MS = 200;
constexpr uint16_t INIT_ANSWER_WAIT_MS = 1000;

// The board's ten buttons: key code of lamp/input n.
extern const uint16_t BUTTON_KEY_CODES[10];

struct TDeviceStatus : coinsserial::TBoardStatus {
    uint8_t ManufacturerID = 0;
    uint8_t DeviceTypeID = 0;
    TRZPConfig CoinsConfig;
    int32_t BoardEnvironmentTemperatureCents = -112;
    int32_t BoardVoltage12VDeciVolts = 0;
    int32_t BoardVoltage5VDeciVolts = 0;
    uint8_t DoorSwitchesStatus = 0;
    bool DoorsReported = false;  // a status answer carried the door switches
    uint32_t KeySwitchesStatus = 0;
    uint8_t MechanicalCountersAttached = 0;
};

struct TMyData : coinsserial::TBoardFrame {
    explicit TMyData(const TDrvConfig& config);
    const coinsserial::TBoardStatus& BoardStatus() const override { return Status; }

    TDrvConfig Config;
    uint64_t AdminLockKeys[3];
    TDeviceStatus Status;  // under StatusMutex()
    coinsserial::TBoardCommandQueue Commands;
    std::unique_ptr<coinsserial::TPortLink> Link;
    coinsserial::TMessage Message;  // the one exchange record
    bool DidFirmwareUpdate = false;
    // Driver thread: the last status answer (temperature and supplies left
    // out) and since when the answers have carried nothing new (0: not).
    std::vector<uint8_t> LastStatus;
    uint32_t QuietSince = 0;

    // Queues one message unless the link is down (-2) or, when limited, the
    // queue is full (-3).
    int Queue(uint8_t command, std::vector<uint8_t> data, bool limited, uint16_t answerWaitMs = ANSWER_WAIT_MS);
    int Open(const std::string& port);
    void Close();
    // Opens the fixed port or searches "AUTO"; presence: a fixed port must
    // answer too. 0 when a port is open.
    int ComDriverInit(bool checkFixedPort);
    // The configuration packet: 0 taken, -2 not.
    int SendReceiveInitPacket(int attempts);
    int CheckDevicePresent() { return SendReceiveInitPacket(3); }
    void WriteFiles(std::initializer_list<const char*> devices, const std::string& key, const std::string& value) const;
    bool UidOnBoard() const;
    // The station's parameter VIRIDARARIZ6_PORT.
    void SetPortParam(const std::string& value) const;
};

TMyData* Record(TRZPboard handle);

int stateCommunicationError(void* record);
int stateUpdateFirmware(void* record);
int stateStatusRequest(void* record);

} // namespace RZPboard
