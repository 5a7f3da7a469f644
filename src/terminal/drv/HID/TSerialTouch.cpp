/*
 * Drives a serial touch controller from one driver thread whose states hand over to each other,
 * while the owner's threads put in at most one request at a time. Operation mode picks that
 * request up with TakeRequest and sends each report through ToMainScreen, ToRenderer and
 * PostMouse. A calibration state runs CalibrationTurn, which collects clicks in RunCalibration and
 * steps through the targets with NextTarget. gRequestMutex guards the request slot, and two atomic
 * flags let EndCalibration stop a calibration from another thread.
 */
#include "terminal/drv/HID/TSerialTouch.h"

#include <cctype>
#include <chrono>
#include <cmath>
#include <mutex>
#include <thread>

#include "MyUtilsTime.h"
#include "terminal/drv/HID/THidSerialDevice.h"

namespace touchdrv {

namespace {

// One request at a time for every serial touch driver.
std::mutex gRequestMutex;

} // namespace

// A reportEvery of 0 or less becomes 1, because Deliver divides by it.
TSerialTouch::TSerialTouch(const char* threadName, const std::string& port, int reportEvery,
                           const TTouchEvents& events)
    : Calibrator(false), drv::TDriverFrame(hiddrv::FrameOf(threadName, "touch", 1)), SerialFileName(port),
      ReportEvery(reportEvery < 1 ? 1 : reportEvery), Events(events)
{
    Calibrator::Load();
}

TSerialTouch::~TSerialTouch()
{
    // The states read and write the port, so the thread has to end before the port is closed.
    StopThread();
    Port.Close();
}

// Has to be called from the derived constructor: the port search calls CheckDevicePresent, which
// is pure virtual until that constructor's body runs.
void TSerialTouch::Start(const drv::TSerialSettings& settings, drv::TpSAFunction first, const char* autoFailed)
{
    WriteStatusFile("version", "Connecting..");
    // "auto" in any letter case searches.
    std::string lower = SerialFileName;
    // The cast to unsigned char matters: std::tolower is undefined for a negative char other than
    // EOF. The lowered copy serves the comparison alone, so a device path keeps its case.
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (lower == "auto")
        SerialFileName = "AUTO";
    TPortAccess access;
    access.open = [this, settings](const std::string& path) { return Port.Open(path, settings); };
    access.present = [this]() { return CheckDevicePresent(); };
    access.close = [this]() { Port.Close(); };
    const bool found = ConfigurePort(SerialFileName, access);
    if (drv::IsAutoPortName(SerialFileName)) {
        if (!found)
            throw autoFailed;
        // From here the name is the port that was found, which the log line below prints.
        SerialFileName = Port.Path();
    }
    // A named port that does not open: the first state cannot reach the
    // controller and ends in the communication error.
    if (!StartThread(first, this))
        throw "touch driver: no thread";
    std::printf("%s: Thread started on %s.\n", Config().ThreadName.c_str(), SerialFileName.c_str());
}

// The test and the queueing share one lock, so two owner threads cannot both find the slot empty
// and overwrite each other's request.
int TSerialTouch::Request(drv::TpSAFunction state)
{
    std::lock_guard<std::mutex> lock(gRequestMutex);
    if (CommandWaiting())
        return -2;
    QueueCommand(state);
    return 0;
}

int TSerialTouch::CalibrateDevice()
{
    // Cleared before the request is queued; otherwise the driver thread could start the new
    // calibration and still see the previous one given up.
    mGiveUpCalibration = false;
    return Request(CalibrationState());
}

int TSerialTouch::ResetDevice()
{
    return Request(ResetState());
}

void TSerialTouch::EndCalibration()
{
    {
        std::lock_guard<std::mutex> lock(gRequestMutex);
        drv::TpSAFunction waiting = nullptr;
        // Taking the command is the way to look at it, so anything other than a calibration, such
        // as a reset, is put back. The lock keeps another request from slipping in between.
        if (CommandWaiting() && TakeCommand(waiting) && waiting != CalibrationState())
            QueueCommand(waiting);
    }
    mGiveUpCalibration = true;
    // The loop looks at the flag at least every receive (100 ms).
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (mCalibrating && std::chrono::steady_clock::now() < end)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
}

bool TSerialTouch::TakeRequest()
{
    drv::TpSAFunction command = nullptr;
    {
        std::lock_guard<std::mutex> lock(gRequestMutex);
        if (!TakeCommand(command))
            return false;
    }
    HandOver(command);
    return true;
}

SDL_FPoint TSerialTouch::ToMainScreen(float x, float y) const
{
    const Mat9 m = current_coeff();
    // A normalised matrix moves in fractions of the screens' bounding box.
    const bool normalised = bShouldNormalizeTouch && mCombinedScreenBoundingBox.w > 0 && mCombinedScreenBoundingBox.h > 0;
    // The factor turns the matrix offset into pixels: with a box 3840 wide, m[2] = 0.5 moves the
    // point by 1920. Without normalisation the factor is 1 and the offset is used as it is.
    const float w = normalised ? static_cast<float>(mCombinedScreenBoundingBox.w) : 1.0f;
    const float h = normalised ? static_cast<float>(mCombinedScreenBoundingBox.h) : 1.0f;
    return {m[0] * x + m[1] * y + m[2] * w - mMainScreen.x, m[3] * x + m[4] * y + m[5] * h - mMainScreen.y};
}

SDL_Point TSerialTouch::ToRenderer(SDL_FPoint p) const
{
    float X = p.x, Y = p.y;
    // A main screen 1280 wide and a renderer 1920 wide take x = 640 to 960. The cast keeps the
    // ratio from being an integer division, and a screen without a size leaves the coordinate
    // unscaled instead of dividing by zero.
    if (mMainScreen.w > 0)
        X = (static_cast<float>(RendererW) / mMainScreen.w) * X;
    if (mMainScreen.h > 0)
        Y = (static_cast<float>(RendererH) / mMainScreen.h) * Y;
    return {static_cast<int>(std::roundf(X)), static_cast<int>(std::roundf(Y))};
}

void TSerialTouch::PostMouse(bool down, SDL_Point at) const
{
    SDL_Event event{};
    event.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    event.button.x = at.x;
    event.button.y = at.y;
    // SDL copies the event into its queue, so the local variable may go out of scope, and pushing
    // from the driver thread is allowed.
    SDL_PushEvent(&event);
}

bool TSerialTouch::Deliver(const TTouchReport& report, unsigned& counter, bool thin, bool dropOffScreen)
{
    ++counter;
    // With ReportEvery = 3 the reports counted 3, 6, 9 pass. Releases count too but are never
    // thinned out, or the button would stay pressed for the receiver.
    if (thin && counter % static_cast<unsigned>(ReportEvery) != 0 && !report.Released)
        return false;
    const SDL_FPoint p = ToMainScreen(report.X, report.Y);
    if (dropOffScreen && (p.x < 0 || p.y < 0 || p.x >= mMainScreen.w || p.y >= mMainScreen.h))
        return false;
    const SDL_Point at = ToRenderer(p);
    // Touching is tested first, so a report with both flags posts a press. One with neither flag
    // posts nothing and leaves LastPoint alone.
    if (report.Touching)
        PostMouse(true, at);
    else if (report.Released)
        PostMouse(false, at);
    else
        return false;
    LastPoint = at;
    return true;
}

void TSerialTouch::BeginCalibration()
{
    // Whatever came before the first target is shown is no touch on it.
    Port.DiscardInput();
    reset(true);
    save_calibration();
    // Target 0 is announced here, so the first call of NextTarget moves on to target 1.
    Post(Events.OnCalibrationTouchPoint[0]);
    WriteStatusFile("status", "CALIBRATING");
}

bool TSerialTouch::NextTarget(int& target, uint32_t& lastProgress, const TCalibrationStyle& style)
{
    // Calls after targets 0, 1 and 2 announce 1, 2 and 3 and restart the time limit; the call
    // after target 3 makes it 4 and computes the result. True means that the calibration is over,
    // whether it succeeded or failed.
    ++target;
    if (target <= 3) {
        lastProgress = Now();
        Post(Events.OnCalibrationTouchPoint[target]);
        return false;
    }
    if (finishCalibration()) {
        save_calibration();
        if (style.LogName)
            Log(0, "TOUCH: %s calibration success.", style.LogName);
        Post(Events.OnCalibrationSuccess);
    } else {
        if (style.LogName)
            Log(0, "TOUCH: %s calibration error.", style.LogName);
        Post(Events.OnCalibrationError);
    }
    return true;
}

TSerialTouch::ECalibrationEnd TSerialTouch::RunCalibration(const std::function<bool(TTouchReport&)>& receive,
                                                           const TCalibrationStyle& style)
{
    // Covers a give-up that came after the request was taken but before this call: it returns
    // before BeginCalibration resets the calibration or posts an event.
    if (mGiveUpCalibration)
        return CALIBRATION_GIVEN_UP;
    // Times are taken before the events that the owner answers.
    uint32_t lastProgress = Now(), lastReport = 0;
    BeginCalibration();
    bool down = false;
    int target = 0;
    for (;;) {
        if (QuitRequested())
            return CALIBRATION_QUIT;
        if (mGiveUpCalibration)
            return CALIBRATION_GIVEN_UP;
        CalibrationEnded = Now();
        TTouchReport report;
        if (receive(report)) {
            const uint32_t at = Now();
            int x = static_cast<int>(report.X), y = static_cast<int>(report.Y);
            if (!CalibrateOnRawPoints) {
                const SDL_FPoint p = ToMainScreen(report.X, report.Y);
                x = static_cast<int>(p.x);
                y = static_cast<int>(p.y);
            }
            // The last argument tells the calibrator that this sample completes the click. It is
            // true just for a release report, and then if the style asks for it.
            const ECalibrationClickResult result = add_click(x, y, false, style.ReleaseEndsClick && report.Released);
            if (result != OK) {
                if (style.LogName)
                    Log(0, "TOUCH: %s calibration bad click - %d.", style.LogName, static_cast<int>(result));
                Post(Events.OnCalibrationError, result);
                return CALIBRATION_BAD_CLICK;
            }
            // Without release reports, each report pushes both times forward, so the limit runs
            // from the latest report. With AdvanceOnRelease it runs from the moment the target was
            // announced, however many reports arrive.
            if (!style.AdvanceOnRelease) {
                down = true;
                lastReport = lastProgress = at;
            }
            Post(Events.OnProgress, 0);
            if (style.AdvanceOnRelease && report.Released && NextTarget(target, lastProgress, style))
                return CALIBRATION_ENDED;
        } else if (!style.AdvanceOnRelease && down && Elapsed(lastReport, LIFT_AFTER_MS)) {
            down = false;
            // No release report completed this click, so it is finished by hand before the next
            // target is announced or the matrix computed.
            finish_click();
            if (NextTarget(target, lastProgress, style))
                return CALIBRATION_ENDED;
        }
        if (Elapsed(lastProgress, CALIBRATION_LIMIT_MS)) {
            if (style.LogName)
                Log(0, "TOUCH: %s calibration timeout error.", style.LogName);
            Post(Events.OnCalibrationError);
            return CALIBRATION_ENDED;
        }
        Pause(style.AdvanceOnRelease ? 10 : 1);
    }
}

void TSerialTouch::CalibrationTurn(const std::function<bool(TTouchReport&)>& receive, const TCalibrationStyle& style,
                                   drv::TpSAFunction next)
{
    StateRecord<drv::TStateData>();
    // Raised before RunCalibration reads mGiveUpCalibration, while EndCalibration sets that flag
    // before it reads this one. So either EndCalibration sees a calibration to wait for, or
    // RunCalibration sees the give-up and leaves at once.
    mCalibrating = true;
    const ECalibrationEnd end = RunCalibration(receive, style);
    mCalibrating = false;
    if (end == CALIBRATION_QUIT)
        return;
    HandOver(next);
    // The rest counts from CalibrationEnded, so time already spent since then is not waited again.
    // A calibration given up has no rest.
    if (end != CALIBRATION_GIVEN_UP && style.RestMs > 0 &&
        (end == CALIBRATION_BAD_CLICK || !style.RestAfterBadClickOnly))
        WaitSince(CalibrationEnded, style.RestMs);
}

void TSerialTouch::WaitSince(uint32_t since, uint32_t ms)
{
    // The unsigned difference stays right when the clock wraps: from 0xFFFFFFF0 to 0x10 it gives
    // 32 ms.
    while (Now() - since < ms && !QuitRequested())
        Pause(5);
}

// The first turn announces the loss; later turns probe the controller if the driver has a recovery
// state, and otherwise just pause.
int TSerialTouch::stateCommunicationError(void* record)
{
    auto* d = static_cast<TSerialTouch*>(record);
    bool first = false;
    d->StateRecord<drv::TStateData>(&first);
    const drv::TpSAFunction recovery = d->RecoveryState();
    if (first) {
        d->Post(d->Events.OnCommunicationError);
        // A driver that stays lost takes no request any more.
        if (recovery == nullptr) {
            drv::TpSAFunction dropped = nullptr;
            std::lock_guard<std::mutex> lock(gRequestMutex);
            while (d->TakeCommand(dropped)) {
            }
        }
        d->SetCommunication(false);
        d->WriteStatusFile("status", "ERROR");
        d->WriteStatusFile("version", "Connecting..");
    }
    d->SetStateMessage(d->Config().ThreadName +
                       ": Communication Error. Check device connection and parameters.");
    // The null test comes first, so a driver without a recovery state does not probe the port.
    if (recovery != nullptr && d->CheckDevicePresent()) {
        d->SetCommunication(true);
        d->Post(d->Events.OnCommandSuccess);
        d->HandOver(recovery);
        return 0;
    }
    d->Pause(d->RecoveryPauseMs());
    return 0;
}

} // namespace touchdrv
