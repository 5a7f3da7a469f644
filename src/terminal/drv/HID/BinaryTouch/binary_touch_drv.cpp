/*
 * Drives the controller through state functions that receive the driver as a void record and hand
 * over to one another. The constructor starts in stateResetDevice, which repeats the identity
 * query until it is answered and then hands over to stateOperationMode; silence there leads to the
 * communication error. Operation and calibration both take their points from ReceiveReport, which
 * decodes the shared Message through ReportOf. VersionMutex guards the version text between
 * stateResetDevice, which stores it, and GetDeviceData, which copies it out.
 */
#include "terminal/drv/HID/BinaryTouch/binary_touch_drv.h"

#include <cstdio>
#include <cstring>
#include <stdexcept>

namespace binarytouchdrv {

namespace {

constexpr uint8_t kIdentity = 'D';
constexpr uint8_t kPoll = 'A';
constexpr uint32_t kResetLimitMs = 15000;
constexpr uint32_t kPollAfterMs = 1000;
constexpr uint32_t kLostAfterMs = 6000;
constexpr uint32_t kReceiveMs = 100;
// With the terminator this makes up the 100 characters that GetDeviceData may write.
constexpr size_t kMaxVersion = 99;
// Status bits 1 and 2 name the resolution.
constexpr float kResolution[4] = {2047.0f, 4095.0f, 8191.0f, 16383.0f};

struct TResetData : drv::TStateData {
    uint32_t StateStart = 0;
};

struct TOperationData : drv::TStateData {
    unsigned xCounter = 0;
    // Time of the last report or of the last poll try, whichever is later, so polls in silence
    // stay kPollAfterMs apart.
    uint32_t LastPacketRecivedTime = 0;
    // Time of the last answered poll, or of entering the state; stateOperationMode measures
    // kLostAfterMs from it.
    uint32_t LastPollTime = 0;
    uint32_t LastDownTime = 0;
    bool bIsDown = false;
};

touchdrv::TTouchEvents WithoutCommandEvents(touchdrv::TTouchEvents events)
{
    events.OnCommandSuccess = 0;
    events.OnCommandError = 0;
    return events;
}

TBinaryMessage Command(uint8_t command)
{
    TBinaryMessage message;
    message.Command = command;
    return message;
}

} // namespace

TBinaryTouch::TBinaryTouch(const std::string& serial, int reportEvery, const touchdrv::TTouchEvents& events)
    : TSerialTouch("binarytouchdrv", serial, reportEvery, WithoutCommandEvents(events))
{
    if (serial.empty())
        throw std::runtime_error("No filename given!");
    Start(drv::TSerialSettings(), stateResetDevice, "binarytouchdrv: AUTOCONFIG FAILED!");
}

TBinaryTouch::~TBinaryTouch()
{
    std::printf("binarytouchdrv: Waiting for thread to finish.\n");
    // The thread has to end here, while Message, ControllerVersion and the overrides still exist,
    // because the state functions use them.
    StopThread();
    std::printf("binarytouchdrv: Thread terminated.\n");
}

int TBinaryTouch::GetDeviceData(char* buffer)
{
    if (buffer == nullptr)
        return 0;
    std::lock_guard<std::mutex> lock(VersionMutex);
    std::memcpy(buffer, ControllerVersion.c_str(), ControllerVersion.size() + 1);
    return 0;
}

touchdrv::TTouchReport TBinaryTouch::ReportOf(const TBinaryMessage& m) const
{
    // Each coordinate is two 7-bit halves, high half first. A status of 0x83 selects entry 1
    // (4095) and has the touch bit set; halves 16 and 0 give 2048, which on a screen 1920 wide is
    // about 960. The screen's own offset is not added.
    const float resolution = kResolution[(m.Command & 0x06) >> 1];
    touchdrv::TTouchReport report;
    report.X = (m.pData[0] * 128 + m.pData[1]) / resolution * static_cast<float>(mMainScreen.w);
    report.Y = (m.pData[2] * 128 + m.pData[3]) / resolution * static_cast<float>(mMainScreen.h);
    report.Touching = (m.Command & 0x01) != 0;
    report.Released = !report.Touching;
    return report;
}

bool TBinaryTouch::ReceiveReport(touchdrv::TTouchReport& report, uint32_t waitMs)
{
    if (btscReciveReportPacket(Port, Message, waitMs) <= 0)
        return false;
    report = ReportOf(Message);
    return true;
}

bool TBinaryTouch::CheckDevicePresent()
{
    TBinaryMessage query = Command(kIdentity);
    // The answer must carry at least one data byte, so a bare command byte does not count as the
    // device.
    if (btscSendReceiveMessage(Port, query, 2, 100) != 0 || query.DataLength < 1)
        return false;
    WriteStatusFile("version", "1.0");
    return true;
}

int TBinaryTouch::stateResetDevice(void* record)
{
    auto* d = static_cast<TBinaryTouch*>(record);
    bool first = false;
    TResetData* s = d->StateRecord<TResetData>(&first);
    if (first) {
        s->StateStart = d->Now();
        d->Post(d->Events.OnResettingDevice);
        d->WriteStatusFile("status", "RESETTING");
    }
    TBinaryMessage query = Command(kIdentity);
    if (btscSendReceiveMessage(d->Port, query, 1, 100) == 0) {
        // The text is cut to kMaxVersion bytes and then at the first zero byte, so its size
        // matches what c_str() shows.
        const size_t length = query.DataLength < kMaxVersion ? query.DataLength : kMaxVersion;
        std::string version(reinterpret_cast<const char*>(query.pData), length);
        version = version.substr(0, version.find('\0'));
        {
            std::lock_guard<std::mutex> lock(d->VersionMutex);
            d->ControllerVersion = version;
        }
        std::printf("binarytouchdrv: Touchscreen firmware version %s\n", drv::SanitiseDeviceText(version).c_str());
        // The controller's second of rest, counted from the reset's start.
        const uint32_t started = s->StateStart;
        d->HandOver(stateOperationMode);
        d->WaitSince(started, 1000);
        return 0;
    }
    // Drops what is left of a late or broken answer, so the next try does not read it as its own
    // reply.
    d->Port.DiscardInput();
    d->Pause(10);
    if (d->Elapsed(s->StateStart, kResetLimitMs))
        d->HandOver(stateCommunicationError);
    return 0;
}

int TBinaryTouch::stateOperationMode(void* record)
{
    auto* d = static_cast<TBinaryTouch*>(record);
    if (d->TakeRequest())
        return 0;
    bool first = false;
    TOperationData* s = d->StateRecord<TOperationData>(&first);
    if (first) {
        s->LastPacketRecivedTime = s->LastPollTime = d->Now();
        d->SetCommunication(true);
        d->Post(d->Events.OnOperating);
        d->WriteStatusFile("status", "OK");
    }
    touchdrv::TTouchReport report;
    if (d->ReceiveReport(report, kReceiveMs)) {
        s->bIsDown = report.Touching;
        s->LastPacketRecivedTime = d->Now();
        if (s->bIsDown)
            s->LastDownTime = s->LastPacketRecivedTime;
        // Every report counts; one off the screen ends this turn unpolled.
        if (!d->Deliver(report, s->xCounter, false, true))
            return 0;
        // Reached after a delivered report; the lift check below belongs to turns without one.
        d->SkipWait();
    } else if (s->bIsDown && d->Elapsed(s->LastDownTime, LIFT_AFTER_MS)) {
        // The controller did not report the lift.
        s->bIsDown = false;
        d->PostMouse(false, d->LastPoint);
    }
    if (d->Elapsed(s->LastPacketRecivedTime, kPollAfterMs)) {
        const uint32_t now = d->Now();
        // Set whether or not the poll is answered, so the next try comes a second later. Only an
        // answer moves LastPollTime, so unanswered polls add up until kLostAfterMs has passed.
        s->LastPacketRecivedTime = now;
        TBinaryMessage poll = Command(kPoll);
        if (btscSendReceiveMessage(d->Port, poll, 1, 50) == 0)
            s->LastPollTime = now;
        if (d->Elapsed(s->LastPollTime, kLostAfterMs))
            d->HandOver(stateCommunicationError);
    }
    return 0;
}

int TBinaryTouch::stateCalibrateDevice(void* record)
{
    auto* d = static_cast<TBinaryTouch*>(record);
    touchdrv::TCalibrationStyle style;
    style.AdvanceOnRelease = false;
    style.ReleaseEndsClick = false;  // every touch ends by silence
    style.RestMs = 0;
    const auto receive = [d](touchdrv::TTouchReport& report) { return d->ReceiveReport(report, kReceiveMs); };
    d->CalibrationTurn(receive, style, stateOperationMode);
    return 0;
}

} // namespace binarytouchdrv
