#pragma once
// The counters/switches/battery board driver's record, command table and
// states, shared by its sources.
#include <ctime>
#include <memory>
#include <string>

#include "cntsw_serial.h"
#include "dovuvuza_drv.h"
#include "terminal/drv/TDriverFrame.h"
#include "terminal/drv/money/RiRodod/TBoardCommandQueue.h"

namespace dovuvuzadrv {

struct TCommand {
    uint8_t Cmd;
    int RespDataLength;  // answer's DataLength, its sequence byte included
    const char* CommandName;
};

enum : uint8_t {
    CMD_GET_ID = 0x01,
    CMD_SET_CFG = 0x03,
    CMD_GET_RTC = 0x05,
    CMD_SET_RTC = 0x06,
    CMD_GET_BAT = 0x07,
    CMD_INC_CNT = 0x09,
    CMD_CLR_CNT = 0x0A,
    CMD_GET_CNT_ST = 0x0B,
    CMD_EN_CNT = 0x0C,
    CMD_DIS_CNT = 0x0D,
    CMD_CLR_CNT_ER = 0x0E,
    CMD_GET_SW = 0x0F,
    CMD_GET_SW_EV = 0x10,
    CMD_CLR_SW_EV = 0x11,
    CMD_GET_SW_NV = 0x12,
    CMD_CLR_SW_NV = 0x13,
    CMD_DUP = 0xF0,
    CMD_ERR = 0xFF,
};

// The first row whose name contains the text; null when none does.
const TCommand* GetCmdByName(const char* name);
const TCommand* GetCmdByID(uint8_t code);

constexpr int ATTEMPTS = 5;
constexpr uint32_t EXCHANGE_DELAY_MS = 30;

struct TDeviceStatus {
    bool SwStatus[8] = {false, false, false, false, true, true, true, true};
    bool SwitchesReported = false;  // the board has answered a switch status request
    time_t TimeOnDevice = 0;
    time_t TimeOnDeviceFetchedTimestamp = 0;
    std::string BATPresence = "UNKNOWN";
    bool BATCharging = false;
    bool BATFault = false;
    uint16_t BATVoltage = 0;
    std::string PCBName;
    time_t FWDate = 0;
    time_t IFDate = 0;
    bool CountersSenseEnabled = false;
    int CountersPulseWidthMS = 0;
    bool CountersEnabled = false;
    uint8_t CountersCommonWiresOk = 1;
    uint8_t CounterWireErrors = 0;
};

struct TEventCodes {
    int OnDoorEvent, OnCountersBusy, OnCountersDone, OnCommunicationOK, OnCommunicationError, OnCountersOK,
        OnCountersError;
};

struct TMyData : drv::TDriverFrame {
    TMyData(const std::string& port, bool senseEnabled, int pulseWidthMs, const TEventCodes& codes);

    std::string SerialFileName;
    TEventCodes Codes;
    TDeviceStatus Status;  // under StatusMutex()
    coinsserial::TBoardCommandQueue Commands{true};
    std::unique_ptr<cntswserial::TPortLink> Link;
    cntswserial::TMessage Message;  // presence check, poll and clears
    uint32_t Last500msPoll = 0;

    int Open();
    void Close();
    // Queues a request unless the link is down (-2).
    int Queue(const char* name, std::vector<uint8_t> data = {});
    // An exchange of Message (5 attempts, 30 ms) with a fresh request.
    bool Exchange(const char* name);
    // The answer in `answer` is this request's and one the table knows.
    static bool Accepted(const cntswserial::TMessage& request, const cntswserial::TMessage& answer);
    int CheckDevicePresent();
    void WriteBoth(const std::string& key, const std::string& value) const;
    void HandleSwitchEvent(uint8_t now, uint8_t before, time_t when);
    uint8_t SwitchMask() const;  // under the status lock
    void Poll500ms();
};

TMyData* Record(TDovUvUza handle);
// A board date or time as the station's local time.
time_t LocalTime(int year, int month, int day, int hour, int minute, int second);

int stateCommunicationError(void* record);
int stateStatusRequest(void* record);

} // namespace dovuvuzadrv
