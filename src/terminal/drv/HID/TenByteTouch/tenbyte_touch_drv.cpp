/*
 * Runs the ten-byte controller as states on the driver thread: reset leads to operation mode,
 * which turns frames into mouse events and leaves for a requested reset or calibration. A
 * calibration returns to operation mode, while a reset that cannot be sent ends in the
 * communication error. The constructor may probe ports with SendReceive before the thread exists;
 * afterwards the states share the Message buffer.
 */
#include "terminal/drv/HID/TenByteTouch/tenbyte_touch_drv.h"

namespace tenbytetouchdrv {

namespace {

constexpr uint32_t kResetSendLimitMs = 5000;
constexpr uint32_t kResetSettleMs = 2000;

struct TTimeData : drv::TStateData {
    uint32_t Start = 0;
};

struct TOperationData : drv::TStateData {
    unsigned Counter = 0;
};

drv::TSerialSettings TenByteSettings()
{
    drv::TSerialSettings settings;
    settings.Speed = B9600;
    settings.RtsCts = true;
    return settings;
}

} // namespace

TTenByteTouch::TTenByteTouch(const std::string& port, int reportEvery, const touchdrv::TTouchEvents& events)
    : TSerialTouch("tenbytetouchdrv", port, reportEvery, events)
{
    // Touches are mapped to pixels here, not by the X server.
    bShouldNormalizeTouch = false;
    CalibrateOnRawPoints = true;
    // Stays last, because the thread it starts runs states on this object and needs the flags
    // above already set.
    Start(TenByteSettings(), stateResetDevice, "tenbytetouchdrv: AUTOCONFIG FAILED!");
}

TTenByteTouch::~TTenByteTouch()
{
    std::printf("tenbytetouchdrv: Waiting for thread to finish.\n");
    // Stopped here and not just in the base destructor: the states use Message and this class's
    // overrides, which are gone by then.
    StopThread();
    std::printf("tenbytetouchdrv: Thread terminated.\n");
}

touchdrv::TTouchReport TTenByteTouch::ReportOf(const TMessage& m)
{
    touchdrv::TTouchReport report;
    // Low byte first: Byte2 = 0x34 and Byte3 = 0x02 give 52 + 512 = 564.
    report.X = m.Byte2 + 256 * m.Byte3;
    report.Y = m.Byte4 + 256 * m.Byte5;
    report.Touching = (m.Byte1 & (TB_TOUCH | TB_STREAM)) != 0;
    report.Released = (m.Byte1 & TB_RELEASE) != 0;
    return report;
}

int TTenByteTouch::Receive(TMessage& message, uint32_t waitMs)
{
    return tbscReciveMsg(Port, message, waitMs);
}

// The answer overwrites the query in place. On failure Byte0 is cleared, so the command byte that
// was sent cannot pass for an answer.
int TTenByteTouch::SendReceive(TMessage& message)
{
    if (tbscSendMessage(Port, message) <= 0) {
        message.Byte0 = 0;
        return -1;
    }
    Pause(50);
    if (Receive(message, drv::AnswerWait(1000)) <= 0) {
        message.Byte0 = 0;
        return -1;
    }
    return 0;
}

bool TTenByteTouch::CheckDevicePresent()
{
    TMessage query;
    query.Byte0 = 'R';
    // Any valid frame that starts with 0xF6 identifies the controller; its other bytes are not
    // looked at.
    if (SendReceive(query) != 0 || query.Byte0 != 0xF6)
        return false;
    WriteStatusFile("version", "2005");
    return true;
}

int TTenByteTouch::stateResetDevice(void* record)
{
    auto* d = static_cast<TTenByteTouch*>(record);
    bool first = false;
    TTimeData* s = d->StateRecord<TTimeData>(&first);
    if (first) {
        s->Start = d->Now();
        d->Post(d->Events.OnResettingDevice);
        d->SetStateMessage("tenbytetouchdrv: Resetting device(ten-byte touchscreen)");
        d->WriteStatusFile("status", "RESETTING");
    }
    d->Message.Byte0 = 'R';
    d->Message.Byte1 = 0;
    // Success here means that the frame was written; no answer is read.
    if (tbscSendMessage(d->Port, d->Message) > 0) {
        // The controller needs the time to come back.
        d->WaitSince(s->Start, kResetSettleMs);
        d->Post(d->Events.OnCommandSuccess);
        d->HandOver(stateOperationMode);
        return 0;
    }
    // A failed write leaves the state in place, so the next turn tries again. Start is set on the
    // first turn alone, which makes the limit cover all the tries together.
    d->Port.DiscardInput();
    d->Pause(10);
    if (d->Elapsed(s->Start, kResetSendLimitMs)) {
        d->Post(d->Events.OnCommandError);
        d->HandOver(stateCommunicationError);
    }
    return 0;
}

int TTenByteTouch::stateOperationMode(void* record)
{
    auto* d = static_cast<TTenByteTouch*>(record);
    bool first = false;
    TOperationData* s = d->StateRecord<TOperationData>(&first);
    if (first) {
        d->SetStateMessage("tenbytetouchdrv: Operation mode(ten-byte touchscreen)");
        d->Post(d->Events.OnOperating);
        d->WriteStatusFile("status", "OK");
    }
    if (d->TakeRequest())
        return 0;
    // Short reads, so that a request or the end is taken soon.
    if (d->Receive(d->Message, 100) != static_cast<int>(TB_FRAME_SIZE))
        return 0;
    d->Deliver(ReportOf(d->Message), s->Counter);
    d->SkipWait();
    return 0;
}

int TTenByteTouch::stateCalibrateDevice(void* record)
{
    auto* d = static_cast<TTenByteTouch*>(record);
    d->SetStateMessage("tenbytetouchdrv: Calibrating device(ten-byte touchscreen)");
    const auto receive = [d](touchdrv::TTouchReport& report) {
        if (d->Receive(d->Message, 100) != static_cast<int>(TB_FRAME_SIZE))
            return false;
        report = ReportOf(d->Message);
        return true;
    };
    // The default style lets a release end both click and target, logs no result and rests 1000 ms
    // before operation mode.
    d->CalibrationTurn(receive, touchdrv::TCalibrationStyle{}, stateOperationMode);
    return 0;
}

} // namespace tenbytetouchdrv
