#include "terminal/drv/HID/TSerialTouch.h"

#include <cmath>
#include <mutex>

#include "MyUtilsTime.h"

namespace touchdrv {

namespace {

drv::TFrameConfig FrameOf(const char* threadName)
{
    drv::TFrameConfig config;
    config.ThreadName = threadName;
    config.DeviceName = "touch";
    config.TurnSleepMs = 1;
    return config;
}

// One request at a time for every serial touch driver.
std::mutex gRequestMutex;

} // namespace

TSerialTouch::TSerialTouch(const char* threadName, const std::string& port, int reportEvery,
                           const TTouchEvents& events)
    : Calibrator(false), drv::TDriverFrame(FrameOf(threadName)), SerialFileName(port),
      ReportEvery(reportEvery < 1 ? 1 : reportEvery), Events(events)
{
    Calibrator::Load();
}

TSerialTouch::~TSerialTouch()
{
    StopThread();
    Port.Close();
}

void TSerialTouch::Start(const drv::TSerialSettings& settings, drv::TpSAFunction first, const char* autoFailed)
{
    WriteStatusFile("version", "Connecting..");
    TPortAccess access;
    access.open = [this, settings](const std::string& path) { return Port.Open(path, settings); };
    access.present = [this]() { return CheckDevicePresent(); };
    access.close = [this]() { Port.Close(); };
    const bool found = ConfigurePort(SerialFileName, access);
    if (drv::IsAutoPortName(SerialFileName)) {
        if (!found)
            throw autoFailed;
        SerialFileName = Port.Path();
    }
    // A named port that does not open: the first state cannot reach the
    // controller and ends in the communication error.
    if (!StartThread(first, this))
        throw "touch driver: no thread";
    std::printf("%s: Thread started on %s.\n", Config().ThreadName.c_str(), SerialFileName.c_str());
}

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
    return Request(CalibrationState());
}

int TSerialTouch::ResetDevice()
{
    return Request(ResetState());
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

SDL_Point TSerialTouch::ToScreen(int rawX, int rawY) const
{
    const Mat9& m = get_coeff();
    const float x = static_cast<float>(rawX), y = static_cast<float>(rawY);
    float X = m[0] * x + m[1] * y + m[2] - mMainScreen.x;
    float Y = m[3] * x + m[4] * y + m[5] - mMainScreen.y;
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
    SDL_PushEvent(&event);
}

void TSerialTouch::Deliver(const TTouchReport& report, unsigned& counter)
{
    ++counter;
    if (counter % static_cast<unsigned>(ReportEvery) != 0 && !report.Released)
        return;
    const SDL_Point at = ToScreen(report.X, report.Y);
    if (report.Touching)
        PostMouse(true, at);
    else if (report.Released)
        PostMouse(false, at);
}

void TSerialTouch::BeginCalibration()
{
    // Whatever came before the first target is shown is no touch on it.
    Port.DiscardInput();
    reset(true);
    save_calibration();
    Post(Events.OnCalibrationTouchPoint[0]);
    WriteStatusFile("status", "CALIBRATING");
}

bool TSerialTouch::CalibrationReport(const TTouchReport& report, int& target, uint32_t& lastProgress)
{
    const ECalibrationClickResult result = add_click(report.X, report.Y, false, report.Released);
    if (result != OK) {
        Post(Events.OnCalibrationError, result);
        return true;
    }
    Post(Events.OnProgress, 0);
    if (!report.Released)
        return false;
    ++target;
    if (target <= 3) {
        lastProgress = Now();
        Post(Events.OnCalibrationTouchPoint[target]);
        return false;
    }
    if (finishCalibration()) {
        save_calibration();
        Post(Events.OnCalibrationSuccess);
    } else {
        Post(Events.OnCalibrationError);
    }
    return true;
}

void TSerialTouch::WaitSince(uint32_t since, uint32_t ms)
{
    while (Now() - since < ms && !QuitRequested())
        Pause(5);
}

int TSerialTouch::stateCommunicationError(void* record)
{
    auto* d = static_cast<TSerialTouch*>(record);
    bool first = false;
    d->StateRecord<drv::TStateData>(&first);
    if (first) {
        d->Post(d->Events.OnCommunicationError);
        drv::TpSAFunction dropped = nullptr;
        {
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
    d->Pause(100);
    return 0;
}

} // namespace touchdrv
