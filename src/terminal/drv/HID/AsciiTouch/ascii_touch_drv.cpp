#include "terminal/drv/HID/AsciiTouch/ascii_touch_drv.h"

#include <cstdio>
#include <cstring>

namespace asciitouchdrv {

namespace {

constexpr uint32_t kCommandLimitMs = 20000;
constexpr uint32_t kWatchDogMs = 20000;
// A presence test after this much silence (the receive's allowance).
constexpr uint32_t kQuietPollMs = 1000;
constexpr uint32_t kReceiveMs = 100;
constexpr float kFullScale = 16383.0f;

struct TCommandData : drv::TStateData {
    uint32_t StateStart = 0;
};

struct TControllerCalibrationData : drv::TStateData {
    uint32_t StateStart = 0;
    bool WaitingCalibAck = false;
    int WaitingCalibrationPointAck = -1;
};

struct TOperationData : drv::TStateData {
    uint32_t WatchDog = 0;
    uint32_t LastPoll = 0;
    unsigned xCounter = 0;
    uint32_t LastDownTime = 0;
    bool bIsDown = false;
};

} // namespace

TAsciiTouch::TAsciiTouch(const std::string& serial, int reportEvery, const touchdrv::TTouchEvents& events)
    : TSerialTouch("asciitouchdrv", serial, reportEvery, events)
{
    Start(drv::TSerialSettings(), stateOperationMode, "asciitouchdrv: AUTOCONFIG FAILED!");
}

TAsciiTouch::~TAsciiTouch()
{
    std::printf("asciitouchdrv: Waiting for thread to finish.\n");
    StopThread();
    std::printf("asciitouchdrv: Thread terminated.\n");
}

int TAsciiTouch::RestoreDeviceDefaults()
{
    return Request(stateRestoreDeviceDefaults);
}

int TAsciiTouch::CalibrateOnDevice()
{
    return Request(stateCalibrateDevice);
}

int TAsciiTouch::GetDeviceData(char* type, char* version)
{
    std::lock_guard<std::mutex> lock(DeviceDataMutex);
    if (type != nullptr)
        std::memcpy(type, DeviceType, sizeof DeviceType);
    if (version != nullptr)
        std::memcpy(version, FirmwareVersion, sizeof FirmwareVersion);
    return 0;
}

touchdrv::TTouchReport TAsciiTouch::ReportOf(const TMessage& m) const
{
    touchdrv::TTouchReport report;
    const int rawX = m.Bytes[2] * 128 + m.Bytes[1];
    const int rawY = m.Bytes[4] * 128 + m.Bytes[3];
    report.X = rawX / kFullScale * static_cast<float>(mMainScreen.w);
    report.Y = rawY / kFullScale * static_cast<float>(mMainScreen.h);
    report.Touching = m.Bytes[0] != AT_LIFTED;
    report.Released = m.Bytes[0] == AT_LIFTED;
    return report;
}

int TAsciiTouch::SendReceive(TMessage& message)
{
    const TMessage command = message;
    for (int attempt = 0; attempt < 3 && !QuitRequested(); ++attempt) {
        message = command;
        // A late answer to an earlier try is no answer to this one.
        Port.DiscardInput();
        if (atscSendMessage(Port, message) > 0 && atscReciveMsg(Port, message, drv::AnswerWait(1000)) > 0)
            return 0;
    }
    std::memset(message.Bytes, 0, 5);
    return -1;
}

bool TAsciiTouch::CheckDevicePresent()
{
    TMessage query;
    query.SetCommand("Z");
    return SendReceive(query) == 0 && !query.IsReport && query.Bytes[0] == '0';
}

bool TAsciiTouch::ReceiveReport(touchdrv::TTouchReport& report, uint32_t waitMs)
{
    if (atscReciveMsg(Port, Message, waitMs) != static_cast<int>(AT_REPORT_SIZE) || !Message.IsReport)
        return false;
    report = ReportOf(Message);
    return true;
}

int TAsciiTouch::stateOperationMode(void* record)
{
    auto* d = static_cast<TAsciiTouch*>(record);
    if (d->TakeRequest())
        return 0;
    bool first = false;
    TOperationData* s = d->StateRecord<TOperationData>(&first);
    if (first) {
        TMessage format;
        format.SetCommand("FT");
        d->SendReceive(format);
        s->WatchDog = s->LastPoll = d->Now();
        d->SetCommunication(true);
        d->Post(d->Events.OnOperating);
        d->WriteStatusFile("status", "OK");
        return 0;
    }
    touchdrv::TTouchReport report;
    if (d->ReceiveReport(report, kReceiveMs)) {
        const uint32_t now = d->Now();
        s->bIsDown = !report.Released;
        if (s->bIsDown)
            s->LastDownTime = now;
        // A report thinned away or off the screen is no sign of life.
        if (d->Deliver(report, s->xCounter, true, true))
            s->WatchDog = s->LastPoll = now;
        d->SkipWait();
    } else if (s->bIsDown && d->Elapsed(s->LastDownTime, LIFT_AFTER_MS)) {
        // The controller did not report the lift.
        s->bIsDown = false;
        d->PostMouse(false, d->LastPoint);
    } else if (d->Elapsed(s->LastPoll, kQuietPollMs)) {
        const uint32_t now = d->Now();
        s->LastPoll = now;
        if (d->CheckDevicePresent())
            s->WatchDog = now;
        else
            std::printf("asciitouchdrv: Device Presence Test Failure\n");
    }
    if (d->Elapsed(s->WatchDog, kWatchDogMs))
        d->HandOver(stateCommunicationError);
    return 0;
}

int TAsciiTouch::CommandState(void* record, const char* command, bool identity)
{
    auto* d = static_cast<TAsciiTouch*>(record);
    bool first = false;
    TCommandData* s = d->StateRecord<TCommandData>(&first);
    if (first) {
        if (identity)
            d->Post(d->Events.OnResettingDevice);
        d->WriteStatusFile("status", identity ? "RESETTING" : "RESTORE DEF");
        s->StateStart = d->Now();
        d->Message.SetCommand(command);
        d->SendReceive(d->Message);
    } else {
        // The command is not sent again: its answer or the time limit.
        d->Pause(100);
    }
    const bool answered = !d->Message.IsReport && (d->Message.Bytes[0] == '0' || d->Message.Bytes[0] == '1');
    if (answered && d->Message.Bytes[0] == '0') {
        TMessage query;
        query.SetCommand("OI");
        if (identity && d->SendReceive(query) == 0 && !query.IsReport) {
            char version[8] = {};
            {
                std::lock_guard<std::mutex> lock(d->DeviceDataMutex);
                std::memcpy(d->DeviceType, query.Bytes, 2);
                std::memcpy(d->FirmwareVersion, query.Bytes + 2, 4);
                std::snprintf(version, sizeof version, "%.2s-%.4s", d->DeviceType, d->FirmwareVersion);
            }
            d->WriteStatusFile("version", version);
        }
        d->Post(d->Events.OnCommandSuccess);
        d->HandOver(stateOperationMode);
    } else if (answered || d->Elapsed(s->StateStart, kCommandLimitMs)) {
        d->Post(d->Events.OnCommandError);
        d->HandOver(stateOperationMode);
    }
    return 0;
}

int TAsciiTouch::stateResetDevice(void* record)
{
    return CommandState(record, "R", true);
}

int TAsciiTouch::stateRestoreDeviceDefaults(void* record)
{
    return CommandState(record, "RD", false);
}

int TAsciiTouch::stateCalibrateDevice(void* record)
{
    auto* d = static_cast<TAsciiTouch*>(record);
    bool first = false;
    TControllerCalibrationData* s = d->StateRecord<TControllerCalibrationData>(&first);
    if (first) {
        d->WriteStatusFile("status", "CALIBRATING");
        s->StateStart = d->Now();
        TMessage start;
        start.SetCommand("CX");
        atscSendMessage(d->Port, start);
        s->WaitingCalibAck = true;
        return 0;
    }
    const int n = atscReciveMsg(d->Port, d->Message, kReceiveMs);
    const char answer = n == 3 && !d->Message.IsReport ? static_cast<char>(d->Message.Bytes[0]) : 0;
    if (s->WaitingCalibAck && answer == '0') {
        std::printf("prejeli smo potrditev začetka kalibracije\n");
        d->Post(d->Events.OnCalibrationTouchPoint[0]);
        s->WaitingCalibAck = false;
        s->WaitingCalibrationPointAck = 0;
        return 0;
    }
    if (s->WaitingCalibAck && answer == '1') {
        std::printf("prejeli smo zavrnitev začetka kalibracije\n");
        d->Post(d->Events.OnCalibrationError);
        d->HandOver(stateOperationMode);
        return 0;
    }
    if (s->WaitingCalibrationPointAck >= 0 && answer == '1') {
        std::printf("prejeli smo potrditev točke %d\n", s->WaitingCalibrationPointAck);
        if (++s->WaitingCalibrationPointAck > 3)
            d->HandOver(stateOperationMode);
        else
            d->Post(d->Events.OnCalibrationTouchPoint[s->WaitingCalibrationPointAck]);
        return 0;
    }
    if (s->WaitingCalibrationPointAck >= 0 && answer == '0') {
        std::printf("prejeli smo zavrnitev točke %d\n", s->WaitingCalibrationPointAck);
        d->Post(d->Events.OnCalibrationError);
        d->HandOver(stateOperationMode);
        return 0;
    }
    if (d->Elapsed(s->StateStart, kCommandLimitMs)) {
        d->Post(d->Events.OnCalibrationError);
        d->HandOver(stateOperationMode);
    }
    return 0;
}

int TAsciiTouch::stateCustomCalibrateDevice(void* record)
{
    auto* d = static_cast<TAsciiTouch*>(record);
    touchdrv::TCalibrationStyle style;
    style.AdvanceOnRelease = false;
    style.LogName = "ASCII touch";
    style.RestAfterBadClickOnly = true;
    const auto receive = [d](touchdrv::TTouchReport& report) { return d->ReceiveReport(report, kReceiveMs); };
    d->CalibrationTurn(receive, style, stateOperationMode);
    return 0;
}

} // namespace asciitouchdrv
