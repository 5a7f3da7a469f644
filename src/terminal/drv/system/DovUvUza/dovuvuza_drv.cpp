/*
 * Runs a serial switch and counter board as a two-state driver. stateCommunicationError opens the
 * port and identifies the board; stateStatusRequest then sends queued requests and polls for
 * switch events until the board falls silent. Requests wait in Commands: SendFront sends the front
 * one, Accepted matches the answer to it by code and id, and ActOn turns the answer into status
 * fields, posted events and follow-up requests. Status is guarded by StatusMutex(), which
 * HandleSwitchEvent takes itself. Init builds the record and launches the first state, Destroy
 * ends it.
 */
#include <cstdio>
#include <cstring>

#include "dovuvuza_data.h"
#include "terminal/drv/InputEventCodes.h"

namespace dovuvuzadrv {

namespace {

constexpr uint32_t kRetryWaitMs = 5000;
constexpr uint32_t kLinkLostMs = 3000;
constexpr uint32_t kCountersPollMs = 500;
// Tested as DupCount <= 9 from 0 on, so ten poll turns in a row answered with CMD_DUP still count
// as a live link; from the eleventh the link clock runs on and the loss follows after kLinkLostMs.
constexpr int kDuplicatePolls = 9;
// A queued request the board keeps refusing is given up after so many sends.
constexpr int kRefusedSends = 10;

// Thread, status files of the devices the board stands for, turn pause.
drv::TFrameConfig Frame()
{
    return drv::TFrameConfig{"DovUvUza", "switches", {"switches", "counters"}, "", 50};
}

std::string DateText(time_t date)
{
    char text[32] = "";
    struct tm local {};
    localtime_r(&date, &local);
    std::strftime(text, sizeof text, "%Y-%m-%d", &local);
    return text;
}

// Input n + 1 (bit n): codes of its rising and falling edge; 0 posts nothing.
struct TSwitchCodes {
    int Rising, Falling;
};
constexpr TSwitchCodes Door(int switchNumber)
{
    return {inputcode::SwitchCode(switchNumber, true), inputcode::SwitchCode(switchNumber, false)};
}
// A key reads 1 when released: its rising edge is the release.
constexpr TSwitchCodes Key(int switchNumber)
{
    return {inputcode::SwitchCode(switchNumber, false), inputcode::SwitchCode(switchNumber, true)};
}
// Indexed by bit number, so the rows must follow the board's input order: bit 0 is the first row,
// bit 7 the START key. A row of zeros posts nothing, yet HandleSwitchEvent still tracks that input
// in SwStatus.
const TSwitchCodes kSwitchCodes[8] = {
    Door(inputcode::SWITCH_BIG_DOOR),
    Door(inputcode::SWITCH_DEPOSIT_BOX_DOOR),
    Door(inputcode::SWITCH_LOGIC_DOOR),
    {0, 0},   // power-save input: its scheme's codes are the small door's
    Key(inputcode::SWITCH_KEY_CLEAR),
    Key(inputcode::SWITCH_KEY_REPEAT),
    Key(inputcode::SWITCH_KEY_UNDO),
    Key(inputcode::SWITCH_KEY_START),
};

struct TCommErrorData : drv::TStateData {
    uint32_t Entered = 0;
};

// LastOKTicks and DupCount measure the health of the link; FrontSends and FrontMaybeDone belong to
// the request now at the front of Commands. Those two must be reset whenever the front is popped,
// or the next request would inherit its predecessor's sends and doubt.
struct TPollData : drv::TStateData {
    uint32_t LastOKTicks = 0;
    int DupCount = 0;
    uint16_t TurnCounter = 0;
    // The front request so far: its sends, and whether one may have been
    // carried out without its answer reaching the driver.
    int FrontSends = 0;
    bool FrontMaybeDone = false;
};

} // namespace

// The board counts years from 2000 and months from 1, struct tm from 1900 and 0: year 24 and month
// 3 become tm_year 124 and tm_mon 2, March 2024. tm_isdst = -1 lets mktime find out whether
// daylight saving applied; a fixed 0 would shift summer times by an hour.
time_t LocalTime(int year, int month, int day, int hour, int minute, int second)
{
    struct tm t {};
    t.tm_year = year + 100;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    t.tm_isdst = -1;
    return mktime(&t);
}

TMyData::TMyData(const std::string& port, bool senseEnabled, int pulseWidthMs, const TEventCodes& codes)
    : drv::TDriverFrame(Frame()), SerialFileName(port.substr(0, 99)), Codes(codes)
{
    Status.CountersSenseEnabled = senseEnabled;
    Status.CountersPulseWidthMS = pulseWidthMs;
    Last500msPoll = Now();
}

int TMyData::Open()
{
    Link = cntswserial::Init(SerialFileName);
    return Link ? 0 : -1;
}

void TMyData::Close()
{
    Link.reset();
}

void TMyData::WriteBoth(const std::string& key, const std::string& value) const
{
    WriteStatusFileOf("switches", key, value);
    WriteStatusFileOf("counters", key, value);
}

// The size must equal the table row's length exactly, which is what lets ActOn index the answer
// without length checks of its own. A late answer to an earlier request carries another id in
// Data[0] and fails here.
bool TMyData::Accepted(const cntswserial::TMessage& request, const cntswserial::TMessage& answer)
{
    const TCommand* row = GetCmdByID(answer.Command);
    // Only this request's own answer: its code and, first in its data, its id.
    return row && row->Cmd != CMD_DUP && row->Cmd != CMD_ERR && answer.Command == request.Command &&
           static_cast<int>(answer.Data.size()) == row->RespDataLength && !answer.Data.empty() &&
           answer.Data[0] == request.seq_id;
}

// Message is overwritten by the exchange, so the request is kept apart to compare the answer with.
// After a false return Message.Command is still of use: stateStatusRequest recognises CMD_DUP by
// it. The name must be in the command table, since its row is dereferenced at once.
bool TMyData::Exchange(const char* name)
{
    if (!Link)
        return false;
    cntswserial::TMessage request(GetCmdByName(name)->Cmd, Commands.NextSeq());
    Message = request;
    return Link->Link.SendReciveMessage(Message, ATTEMPTS, EXCHANGE_DELAY_MS) == 0 && Accepted(request, Message);
}

int TMyData::CheckDevicePresent()
{
    if (!Link)
        return -1;
    return Exchange("CMD_GET_ID") && Message.Data.size() > 2 ? 0 : -2;
}

// Packs SwStatus into one byte, input i + 1 at bit i: the start values, four false and then four
// true, give 0xF0. The caller holds StatusMutex(), as no lock is taken here.
uint8_t TMyData::SwitchMask() const
{
    uint8_t mask = 0;
    for (int i = 0; i < 8; ++i)
        if (Status.SwStatus[i])
            mask |= static_cast<uint8_t>(1u << i);
    return mask;
}

// Compares the two masks bit by bit, rising edges first, and touches just the inputs that changed.
// With before 0xF0 and now 0xE1, bit 0 posts the big door's Rising code and bit 4 the CLEAR key's
// Falling code. It locks StatusMutex(), a plain std::mutex, so a caller that already holds it
// would deadlock.
void TMyData::HandleSwitchEvent(uint8_t now, uint8_t before, time_t when)
{
    std::lock_guard<std::mutex> lock(StatusMutex());
    for (int i = 0; i < 8; ++i)
        if ((now & (1u << i)) && !(before & (1u << i))) {
            if (kSwitchCodes[i].Rising != 0)
                Post(Codes.OnDoorEvent, kSwitchCodes[i].Rising, static_cast<intptr_t>(when));
            Status.SwStatus[i] = true;
        }
    for (int i = 0; i < 8; ++i)
        if (!(now & (1u << i)) && (before & (1u << i))) {
            if (kSwitchCodes[i].Falling != 0)
                Post(Codes.OnDoorEvent, kSwitchCodes[i].Falling, static_cast<intptr_t>(when));
            Status.SwStatus[i] = false;
        }
}

void TMyData::Poll500ms()
{
    if (!Elapsed(Last500msPoll, kCountersPollMs))
        return;
    Last500msPoll = Now();
    FetchCountersConnectStatus(this);
}

TDovUvUza Init(const std::string& pSerialFileName, bool CountersSenseEnabled, int CountersPulseWidthMS,
               int SDLEventCode_OnDoorEvent, int SDLEventCode_OnCountersBusy, int SDLEventCode_OnCountersDone,
               int SDLEventCode_OnCommunicationOK, int SDLEventCode_OnCommunicationError, int SDLEventCode_OnCountersOK,
               int SDLEventCode_OnCountersError)
{
    if (pSerialFileName.empty())
        return nullptr;
    TMyData* d = nullptr;
    try {
        TEventCodes codes{SDLEventCode_OnDoorEvent,         SDLEventCode_OnCountersBusy,
                          SDLEventCode_OnCountersDone,      SDLEventCode_OnCommunicationOK,
                          SDLEventCode_OnCommunicationError, SDLEventCode_OnCountersOK,
                          SDLEventCode_OnCountersError};
        d = new TMyData(pSerialFileName, CountersSenseEnabled, CountersPulseWidthMS, codes);
        d->WriteBoth("version", "Connecting..");
        if (!drv::IsAutoPortName(pSerialFileName)) {
            // A port that does not open yet is tried again by the driver.
            d->Open();
        } else {
            drv::TDriverFrame::TPortAccess access;
            access.open = [d](const std::string& port) {
                d->SerialFileName = port;
                return d->Open() == 0;
            };
            access.present = [d] { return d->CheckDevicePresent() == 0; };
            access.close = [d] { d->Close(); };
            if (!d->ConfigurePort(pSerialFileName, access)) {
                delete d;
                return nullptr;
            }
        }
    } catch (...) {
        delete d;
        return nullptr;
    }
    return drv::TDriverFrame::Launch(d, stateCommunicationError);
}

void Destroy(TDovUvUza handle)
{
    drv::TDriverFrame::Destroy(Record(handle));
}

int stateCommunicationError(void* record)
{
    auto* d = static_cast<TMyData*>(record);
    if (!d)
        return -1;
    bool first = false;
    auto* s = d->StateRecord<TCommErrorData>(&first);
    if (first) {
        s->Entered = drv::TDriverFrame::Now();
        d->SetCommunication(false);
        if (d->PreviousState() != nullptr) {
            std::printf("DovUvUza: Commmunication ERROR!\n");
            d->Post(d->Codes.OnCommunicationError);
            d->WriteStatusFileOf("switches", "status", "ERROR");
            d->WriteStatusFileOf("switches", "version", "Connecting..");
            d->WriteStatusFileOf("counters", "status", "ERROR");
            d->WriteStatusFileOf("counters", "version", "Connecting..");
        }
    }
    if (d->CheckDevicePresent() == 0) {
        // Bytes 1 to 3 hold the board's name, 4 to 6 the firmware date and 7 to 9 the interface
        // date, both as day, month, year. Accepted has compared the length with the table row, so
        // the row of CMD_GET_ID must stand for at least ten bytes.
        const std::vector<uint8_t>& a = d->Message.Data;
        std::string firmwareDate;
        {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            TDeviceStatus& st = d->Status;
            st.PCBName.assign(reinterpret_cast<const char*>(a.data()) + 1, 3);
            st.PCBName = drv::SanitiseDeviceText(st.PCBName);
            std::printf("DovUvUza: Device PCB name is %s\n", st.PCBName.c_str());
            st.FWDate = LocalTime(a[6], a[5], a[4], 0, 0, 0);
            firmwareDate = DateText(st.FWDate);
            std::printf("DovUvUza: Device Firmware DATE is %s\n", firmwareDate.c_str());
            st.IFDate = LocalTime(a[9], a[8], a[7], 0, 0, 0);
            std::printf("DovUvUza: Device Interface DATE is %s\n", DateText(st.IFDate).c_str());
            // Taken as good at each new connection: with sensing on, a common wire that is still
            // broken then shows as a change from 1 to 0 in the next counter status and is reported
            // again.
            st.CountersCommonWiresOk = 1;
        }
        d->WriteBoth("version", firmwareDate);
        std::printf("DovUvUza: Commmunication OK!\n");
        d->SetCommunication(true);
        d->Post(d->Codes.OnCommunicationOK);
        // These requests are queued in this order for stateStatusRequest. Stored switch events are
        // asked for before the present switch state, so edges the board recorded are posted with
        // the board's time, and the later CMD_GET_SW posts just the differences that remain, with
        // the station's time.
        FetchRealTimeClock(d);
        FetchBateryStatus(d);
        getSwitchEvent(d);
        DeviceInit(d);
        EnableCounters(d);
        FetchSwitchStatus(d);
        d->HandOver(stateStatusRequest);
        return 0;
    }
    d->Close();
    d->WaitOnClock(kRetryWaitMs);
    d->Open();
    // At the first start the loss is reported after the first failed attempt.
    if (d->PreviousState() == nullptr)
        d->HandOver(stateCommunicationError);
    return 0;
}

namespace {

const char* YesNo(bool value)
{
    return value ? "YES" : "NO";
}

// Acts on an accepted answer to a queued request, by its code.
void ActOn(TMyData* d, const cntswserial::TMessage& answer)
{
    const std::vector<uint8_t>& a = answer.Data;
    switch (answer.Command) {
    case CMD_INC_CNT:
        ClearCounterErrors(d);
        break;
    case CMD_GET_SW: {
        // The mask is copied in a scope of its own because HandleSwitchEvent takes the same mutex.
        // SwitchesReported is set after that call, so a reader who sees true also finds the
        // board's real inputs in SwStatus.
        uint8_t before;
        {
            std::lock_guard<std::mutex> lock(d->StatusMutex());
            before = d->SwitchMask();
        }
        d->HandleSwitchEvent(a[1], before, std::time(nullptr));
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        d->Status.SwitchesReported = true;
        break;
    }
    case CMD_GET_SW_EV:
        if (a[1] != 0) {
            // a[2] and a[3] are the inputs after and before the event. The year is the lower six
            // bits of a[4]: 0xD8 & 0x3F is 24, so 2024.
            d->HandleSwitchEvent(a[2], a[3], LocalTime(a[4] & 0x3F, a[5], a[6], a[7], a[8], a[9]));
            // The clear goes out directly, not through the queue, and uses d->Message, while a
            // still refers to SendFront's own answer. A second byte above 1 in the reply has the
            // next event requested, so a backlog is worked off one by one; a 1 ends the chain.
            cntswserial::TMessage request(CMD_CLR_SW_EV, d->Commands.NextSeq());
            d->Message = request;
            if (d->Link->Link.SendReciveMessage(d->Message, ATTEMPTS, EXCHANGE_DELAY_MS) == 0 &&
                d->Message.Command == CMD_CLR_SW_EV && d->Message.Data.size() >= 2 &&
                d->Message.Data[0] == request.seq_id && d->Message.Data[1] > 1)
                getSwitchEvent(d);
        } else {
            getSwitchEventEEPROM(d);
        }
        break;
    case CMD_GET_SW_NV:
        if (a[1] != 0) {
            cntswserial::TMessage request(CMD_CLR_SW_NV, d->Commands.NextSeq());
            d->Message = request;
            if (d->Link->Link.SendReciveMessage(d->Message, ATTEMPTS, EXCHANGE_DELAY_MS) == 0 &&
                d->Message.Command == CMD_CLR_SW_NV && d->Message.Data.size() >= 2 &&
                d->Message.Data[0] == request.seq_id && d->Message.Data[1] > 1)
                getSwitchEventEEPROM(d);
        }
        break;
    case CMD_GET_RTC: {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        d->Status.TimeOnDeviceFetchedTimestamp = std::time(nullptr);
        d->Status.TimeOnDevice = LocalTime(a[1], a[2], a[3], a[4], a[5], a[6]);
        char text[40] = "";
        struct tm local {};
        localtime_r(&d->Status.TimeOnDevice, &local);
        std::strftime(text, sizeof text, "%R %Y-%m-%d", &local);
        std::printf("DovUvUza: Current date/time on device is %s\n", text);
        break;
    }
    case CMD_GET_BAT: {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        TDeviceStatus& st = d->Status;
        st.BATCharging = a[1] & 0x04;
        st.BATFault = a[1] & 0x08;
        // Low byte first: 0xE8 and 0x0C give 0x0CE8, 3304 mV.
        st.BATVoltage = static_cast<uint16_t>(a[2] | (a[3] << 8));
        const char* fault = st.BATFault ? "OK" : "FAULT";
        switch (a[1] & 0x03) {
        case 0:
            st.BATPresence = "UNKNOWN";
            std::printf("DovUvUza: Batery on device is UNKNOWN(voltage=%d [mV], charging=%s, status=%s) \n",
                        st.BATVoltage, YesNo(st.BATCharging), fault);
            break;
        case 1:
            st.BATPresence = "NOT PRESENT";
            std::printf("DovUvUza: Batery on device is NOT PRESENT\n");
            break;
        case 2:
            st.BATPresence = "PRESENT";
            std::printf("DovUvUza: Batery on device is PRESENT(voltage=%d [mV], charging=%s, status=%s) \n",
                        st.BATVoltage, YesNo(st.BATCharging), fault);
            break;
        default:
            break;
        }
        break;
    }
    case CMD_SET_CFG:
        std::printf("DovUvUza: Configuration updated successfuly\n");
        break;
    case CMD_GET_CNT_ST: {
        std::lock_guard<std::mutex> lock(d->StatusMutex());
        TDeviceStatus& st = d->Status;
        bool enabled = a[1] & 0x80;
        if (!st.CountersEnabled && enabled)
            std::printf("DovUvUza: Counters Enabled!\n");
        if (st.CountersEnabled && !enabled)
            std::printf("DovUvUza: Counters Disabled!\n");
        st.CountersEnabled = enabled;
        uint8_t wiresOk = (a[1] & 0x02) ? 1 : 0;
        // Acts on changes, so a lasting fault posts one event. With a[1] at 0x80 and
        // CountersCommonWiresOk at 1, OnCountersError is posted; a following 0x82 posts
        // OnCountersOK and queues CMD_EN_CNT to switch the counters on again.
        if (st.CountersSenseEnabled) {
            if (st.CountersCommonWiresOk == 1 && !wiresOk) {
                d->Post(d->Codes.OnCountersError);
                std::printf("DovUvUza: Counters CommonWires Error!\n");
            }
            if (st.CountersCommonWiresOk == 0 && wiresOk) {
                d->Post(d->Codes.OnCountersOK);
                d->Commands.Push(CMD_EN_CNT, {}, 0, false);
                std::printf("DovUvUza: Counters CommonWires Status OK!\n");
            }
            st.CountersCommonWiresOk = wiresOk;
        }
        if (a[2] != st.CounterWireErrors) {
            for (int i = 0; i < 8; ++i) {
                bool now = a[2] & (1u << i);
                bool was = st.CounterWireErrors & (1u << i);
                if (now && !was)
                    std::printf("DovUvUza: Counter Wire %d Error!\n", i);
                if (!now && was)
                    std::printf("DovUvUza: Counter Wire %d Status OK!\n", i);
            }
            st.CounterWireErrors = a[2];
        }
        break;
    }
    default:
        break;
    }
}

void FrontDone(TMyData* d, TPollData* s)
{
    d->Commands.PopFront();
    s->FrontSends = 0;
    s->FrontMaybeDone = false;
}

// One send of the front request. True when the board answered it (taken
// off the queue, or to go again under a new id).
bool SendFront(TMyData* d, TPollData* s)
{
    cntswserial::TMessage request;
    if (!d->Commands.Front(request))
        return false;
    ++s->FrontSends;
    cntswserial::TMessage answer = request;
    int attempt = 0;
    bool answered = d->Link->Link.SendReciveMessage(answer, ATTEMPTS, EXCHANGE_DELAY_MS, &attempt) == 0;
    if (answered && TMyData::Accepted(request, answer)) {
        // Popped before ActOn runs, so the follow-up requests it queues meet a queue without this
        // one.
        FrontDone(d, s);
        ActOn(d, answer);
        return true;
    }
    // A send that got no answer may have been carried out all the same.
    if (!answered || attempt > 1)
        s->FrontMaybeDone = true;
    if (answered && answer.Command == CMD_DUP) {
        // The board has seen this id last. After a lost answer that was this
        // request, which it then carried out; otherwise it was another
        // frame's, and the request goes again under a new id.
        if (s->FrontMaybeDone) {
            std::printf("DovUvUza: request 0x%02X taken as done by the board (repeated id)\n", request.Command);
            FrontDone(d, s);
            return true;
        }
        // Reached when the very first try was answered with CMD_DUP: no earlier send of this
        // request can have left its id on the board, so a new id is drawn and a later turn sends
        // it again.
        d->Commands.RenewFrontSeq();
    }
    if (s->FrontSends >= kRefusedSends) {
        d->Log(0xD05, "DovUvUza: request %s (%zu data bytes) given up after %d sends",
               GetCmdByID(request.Command)->CommandName, request.Data.size(), kRefusedSends);
        FrontDone(d, s);
    }
    return answered && answer.Command == CMD_DUP;
}

} // namespace

int stateStatusRequest(void* record)
{
    auto* d = static_cast<TMyData*>(record);
    if (!d || !d->Link)
        return -1;
    bool first = false;
    auto* s = d->StateRecord<TPollData>(&first);
    if (first) {
        s->LastOKTicks = drv::TDriverFrame::Now();
        d->WriteStatusFileOf("switches", "status", "OK");
        d->WriteStatusFileOf("counters", "status", "OK");
    }
    ++s->TurnCounter;
    // Queued requests have four turns out of five; on the fifth the switch events are polled even
    // with a full queue, so door events are not held up by many counter pulses. An empty queue
    // leaves each turn to the poll.
    if (d->Commands.Size() > 0 && s->TurnCounter % 5 != 0) {
        if (SendFront(d, s)) {
            s->LastOKTicks = drv::TDriverFrame::Now();
            s->DupCount = 0;
        }
    } else if (d->Exchange("CMD_GET_SW_EV")) {
        const std::vector<uint8_t> a = d->Message.Data;
        if (a[1] != 0) {
            d->HandleSwitchEvent(a[2], a[3], LocalTime(a[4] & 0x3F, a[5], a[6], a[7], a[8], a[9]));
            d->Exchange("CMD_CLR_SW_EV");
        }
        s->DupCount = 0;
        s->LastOKTicks = drv::TDriverFrame::Now();
    } else if (d->Message.Command == CMD_DUP && s->DupCount <= kDuplicatePolls) {
        ++s->DupCount;
        s->LastOKTicks = drv::TDriverFrame::Now();
    }
    if (drv::TDriverFrame::Elapsed(s->LastOKTicks, kLinkLostMs)) {
        if (s->DupCount > kDuplicatePolls)
            std::printf("DovUvUza: Too many duplicated commands received, going to communication error.");
        d->HandOver(stateCommunicationError);
        return 0;
    }
    d->Poll500ms();
    return 0;
}

} // namespace dovuvuzadrv
