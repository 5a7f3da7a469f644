#pragma once
// The ID-003 driver's record and states, shared by its two sources.
#include <string>

#include "terminal/drv/TSerialPort.h"
#include "id003_drv.h"
#include "easy_serial.h"

namespace id003drv {

// ID-003 codes the driver sends and understands.
enum : uint8_t {
    ST_IDLING = 0x11,
    ST_ACCEPTING = 0x12,
    ST_ESCROW = 0x13,
    ST_STACKING = 0x14,
    ST_VEND_VALID = 0x15,
    ST_STACKED = 0x16,
    ST_REJECTING = 0x17,
    ST_RETURNING = 0x18,
    ST_HOLDING = 0x19,
    ST_DISABLE = 0x1A,
    ST_INITIALIZE = 0x1B,
    ST_POWER_UP = 0x40,
    ST_POWER_UP_BILL_ACCEPTOR = 0x41,
    ST_POWER_UP_BILL_STACKER = 0x42,
    ST_STACKER_FULL = 0x43,
    ST_STACKER_OPEN = 0x44,
    ST_JAM_ACCEPTOR = 0x45,
    ST_JAM_STACKER = 0x46,
    ST_PAUSE = 0x47,
    ST_CHEATED = 0x48,
    ST_FAILURE = 0x49,
    ST_COMMUNICATION_ERROR = 0x4A,
    ANSWER_ACK = 0x50,

    CMD_STATUS_REQUEST = 0x11,
    CMD_RESET = 0x40,
    CMD_STACK1 = 0x41,
    CMD_STACK2 = 0x42,
    CMD_RETURN = 0x43,
    CMD_HOLD = 0x44,
    CMD_ACK = 0x50,
    CMD_VERSION = 0x88,
    CMD_BOOT_VERSION = 0x89,
    CMD_ENABLE_DISABLE = 0xC0,
    CMD_SECURITY = 0xC1,
    CMD_INHIBIT = 0xC3,
    CMD_BARCODE_FUNCTION = 0xC6,
    CMD_BAR_INHIBIT = 0xC7,
};

constexpr uint32_t kAnswerPauseMs = 60;
constexpr uint32_t kNoAnswerLimitMs = 8000;
constexpr uint32_t kInitializeLimitMs = 56000;
constexpr uint32_t kRejectPauseMs = 5000;
// Status polls: a quiet device (idling, disabled, accepting, stacking) is
// asked every kQuietPollMs, a busy one every kPollMs; a command for the
// device ends the wait at once.
constexpr uint32_t kQuietPollMs = 260;
constexpr uint32_t kPollMs = 160;

struct TMyData : drv::TBillValidator {
    explicit TMyData(const TInitData& init);

    drv::TSerialPort Port;
    easyserial::TMessage Message;  // the command goes out of it, the answer comes back into it
    std::string SerialFileName;
    uint32_t EscrowTimeout;
    // Settings (never change after Init).
    uint8_t DenominationMask;
    uint8_t DenominationSecurityMask;
    bool AcceptTickets;
    bool AcceptMoney;
    int32_t BarcodeCharactersCount;
    int32_t BarcodeType;
    // What the device echoed (under the status lock).
    bool Inhibit = true;
    std::string BootData;
    uint8_t EchoedDenominationMask = 0;
    uint8_t EchoedSecurityMask = 0;
    // Driver thread: the status of the last answered status request, and
    // whether the driver has not yet reset the device since it started.
    uint8_t LastStatus = 0;
    bool StartingUp = true;

    // Sends Command with data and reads the answer into Message: true when
    // answered (up to five attempts; otherwise Command is 0x4A).
    bool Exchange(uint8_t command, std::initializer_list<uint8_t> data = {});
    // The last exchange was answered with `code` (and, with needData, data).
    bool Answer(uint8_t code, bool needData = false) const;
    // Opens the configured port (or searches "AUTO"): true when open.
    bool ComDriverInit();
};

// The exchange: up to five attempts, 0 when answered, else -1 with the
// message's Command set to 0x4A. Input left from earlier exchanges is
// dropped before the command goes out, and so is an answer that cannot be
// the answer to it (a late or doubled answer to another command).
int SendReceive(drv::TByteLink& link, easyserial::TMessage& message);
// An answer of this code can answer the command.
bool AnswerBelongs(uint8_t command, uint8_t answer);
// Presence check: the version request answered with at least 30 data bytes.
bool CheckDevicePresent(drv::TByteLink& link);

int stateStartUp(void* record);
int stateSettleThenReset(void* record);
int statePowerSupplyOn(void* record);
int stateResetDevice(void* record);
int stateInitializing(void* record);
int stateStatusRequest(void* record);
int stateEnableDevice(void* record);
int stateDisableDevice(void* record);
int stateDeviceError(void* record);
int stateCommunicationError(void* record);
int stateWaitEscrowAck(void* record);
int stateAckEscrowWithStack1(void* record);
int stateAckEscrowWithStack2(void* record);
int stateAckEscrowWithReturn(void* record);
int stateAckVendValid(void* record);

} // namespace id003drv
