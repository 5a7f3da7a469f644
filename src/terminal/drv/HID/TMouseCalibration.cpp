/*
 * Turns touch and mouse events into the calibration steps or swipe records that the rest of the
 * program receives as SDL user events. Events reach Ioctl, which rewrites finger events as
 * left-button mouse events. CalibrationStatus then decides the path: 0 scales the position and
 * feeds the swipe detection, any other value feeds the four-target calibration. CalibrateDevice
 * starts a calibration; success, a rejected click or EndCalibration brings the status back to 0.
 * Load must supply the event codes in Config before any of these events can carry a meaningful
 * code.
 */
#include "terminal/drv/HID/TMouseCalibration.h"

#include <cmath>

#include "MyUtilsFiles.h"
#include "MyUtilsTime.h"
#include "TActionAdapters.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TTaskAdapters.h"
#include "Ticks.h"
#include "TSwipeData.h"

using namespace tavik_sdl2;

TMouseCalibration::TMouseCalibration(bool enableXinput) : Calibrator(enableXinput) {}

// Config is copied by value, so the caller's structure need not outlive this call; with null
// initData the present Config stays. The event listener is not added here but by the delayed task
// and the two actions.
int TMouseCalibration::Load(void* initData)
{
    Calibrator::Load();
    if (initData != nullptr)
        Config = *static_cast<TInitData*>(initData);
    if (pApplication != nullptr) {
        pApplication->AddTimedTask(new TtthMember<TMouseCalibration, void>(
                                       this, &TMouseCalibration::AddDelayedEventListner, 1000,
                                       TTimedTaskHandler::EXECUTE_ONCE, "TMouseCalibration::AddDelayedEventListner,1000"),
                                   TASK_NORMAL);
        for (const char* action : {"PowerUP", "OnAdminKeyIn"})
            pApplication->AddActionListener(
                action,
                new TahMember<TMouseCalibration, void>(this, &TMouseCalibration::AddDelayedEventListner,
                                                       TActionHandler::ahtExecuteEndless),
                ACTION_NORMAL);
    }
    WriteStatus("touch.status", "OK");
    WriteStatus("touch.version", "USB HID v1.0");
    return 0;
}

// The listener and the action handlers hold a pointer to this object, so both must go before it is
// destroyed.
int TMouseCalibration::Unload()
{
    if (pApplication != nullptr) {
        pApplication->RemoveEventListener(this);
        pApplication->UnregisterAllActionHandlersByRelatedObject(this, true);
    }
    return 0;
}

// The folder is looked up on every call, so a changed parameter takes effect at the next write.
// Without an application or with an empty folder nothing is written.
void TMouseCalibration::WriteStatus(const char* key, const char* value)
{
    if (pApplication == nullptr)
        return;
    TAppParam* dir = pApplication->GetParam("OldGamesDir", 15);
    const std::string folder = dir ? dir->AsString() : std::string();
    // Never a "VER" folder at the root of the file system.
    if (!folder.empty())
        MyUtils::StatusFileSet(std::filesystem::path(folder) / "VER", key, value);
}

void TMouseCalibration::AddDelayedEventListner()
{
    if (pApplication != nullptr)
        pApplication->AddEventListener(this, true);
}

// Collection starts at target 0, with the reset state saved before the first target is announced.
// A click time left from an earlier run would count towards the hold time, hence the zero.
void TMouseCalibration::CalibrateDevice()
{
    CalibrationStatus = 1;
    mLastClickTime = 0;
    reset(true);
    save_calibration();
    PostSDLEvent(Config.SDLEventCode_OnCalibrationTouchPoint[0], 0);
    WriteStatus("touch.status", "CALIBRATING");
}

// CalibrationStatus is left as it is, so a reset during a run does not end the run.
void TMouseCalibration::ResetCalibration()
{
    mLastClickTime = 0;
    reset(false);
}

void TMouseCalibration::EndCalibration()
{
    CalibrationStatus = 0;
    mLastClickTime = 0;
}

void TMouseCalibration::onCompletedCalibration()
{
    output_xorgconfd("99-RZP-touch.conf");
    CalibrationStatus = 0;
}

// data1 and data2 carry plain integers in pointer fields: a receiver casts them back and must not
// dereference or free them.
void TMouseCalibration::PostSDLEvent(int code, intptr_t data1, intptr_t data2)
{
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = code;
    event.user.data1 = reinterpret_cast<void*>(data1);
    event.user.data2 = reinterpret_cast<void*>(data2);
    SDL_PushEvent(&event);
}

// Returns 1 for pointer events taken by a running calibration, otherwise 0. The caller's event is
// changed in place, so after a return of 0 it holds the converted, rotated and scaled position.
int TMouseCalibration::Ioctl(unsigned int id, unsigned long param)
{
    if (id != IOCTL_SDL_EVENT || param == 0)
        return 0;
    SDL_Event& event = *reinterpret_cast<SDL_Event*>(param);

    if (event.type == SDL_FINGERDOWN || event.type == SDL_FINGERUP || event.type == SDL_FINGERMOTION) {
        SDL_version linked;
        SDL_GetVersion(&linked);
        // SDL_Event is a union: the finger data, type and timestamp must be copied out before the
        // event is cleared and refilled as a mouse event.
        const SDL_TouchFingerEvent finger = event.tfinger;
        const bool normalised = linked.patch > 6;
        const int x = static_cast<int>(normalised ? finger.x * mMainScreen.w : finger.x);
        const int y = static_cast<int>(normalised ? finger.y * mMainScreen.h : finger.y);
        const Uint32 type = event.type;
        const Uint32 timestamp = event.common.timestamp;
        event = SDL_Event{};
        event.common.timestamp = timestamp;
        if (type == SDL_FINGERMOTION) {
            event.type = SDL_MOUSEMOTION;
            event.motion.timestamp = timestamp;
            event.motion.state = SDL_BUTTON_LMASK;
            event.motion.x = x;
            event.motion.y = y;
        } else {
            event.type = type == SDL_FINGERDOWN ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
            event.button.timestamp = timestamp;
            event.button.state = type == SDL_FINGERDOWN ? SDL_PRESSED : SDL_RELEASED;
            event.button.button = SDL_BUTTON_LEFT;
            event.button.x = x;
            event.button.y = y;
        }
    }
    if (event.type != SDL_MOUSEMOTION && event.type != SDL_MOUSEBUTTONDOWN && event.type != SDL_MOUSEBUTTONUP)
        return 0;
    const bool motion = event.type == SDL_MOUSEMOTION;
    Sint32& x = motion ? event.motion.x : event.button.x;
    Sint32& y = motion ? event.motion.y : event.button.y;

    // A half turn mirrors both axes: on a 1920 wide screen x = 100 becomes 1820.
    if (pApplication != nullptr && pApplication->GUI() != nullptr && pApplication->GUI()->IsScreenRotated()) {
        x = mMainScreen.w - x;
        y = mMainScreen.h - y;
    }

    // Normal use maps screen to renderer pixels: with a 1920 wide screen and a 1280 wide renderer,
    // x = 960 becomes 640. Calibration clicks skip this and stay in screen pixels.
    if (CalibrationStatus == 0) {
        if (mMainScreen.w > 0 && mMainScreen.w != RendererW)
            x = static_cast<Sint32>(std::roundf(RendererW * (static_cast<float>(x) / mMainScreen.w)));
        if (mMainScreen.h > 0 && mMainScreen.h != RendererH)
            y = static_cast<Sint32>(std::roundf(RendererH * (static_cast<float>(y) / mMainScreen.h)));
        DetectGesture(event, x, y);
        return 0;
    }

    // Values from 10 up mean a pause between targets: 20 becomes 2 when the 700 ms are over. The
    // check runs when a pointer event arrives, and that event is swallowed too, so it cannot count
    // as a click on the next target.
    if (CalibrationStatus >= 10) {
        if (MyUtils::IsTime(mLastClickTime, 700, false)) {
            CalibrationStatus /= 10;
            mLastClickTime = 0;
        }
        return 1;
    }

    // Collecting the point of target CalibrationStatus - 1.
    const size_t index = static_cast<size_t>(CalibrationStatus - 1);
    const bool release = event.type == SDL_MOUSEBUTTONUP;
    bool completes = false;
    // Judged before this event's own point is added, so the first click on a target cannot
    // complete it. After that a release, more than five stored points or a 500 ms hold does; a
    // motion can complete a target but adds no point.
    if (points.size() > index && points[index].NumPoints >= 1) {
        completes = points[index].NumPoints > 5 || release ||
                    (mLastClickTime != 0 && MyUtils::IsTime(mLastClickTime, 500, false));
    }
    if (!motion) {
        if (mLastClickTime == 0)
            mLastClickTime = GetTicks();
        const ECalibrationClickResult result = add_click(x, y, false, false);
        // A rejected click ends the whole run, not just this target; CalibrateDevice has to start
        // it again.
        if (result != OK) {
            PostSDLEvent(Config.SDLEventCode_OnCalibrationError, result);
            PostSDLEvent(Config.SDLEventCode_OnCalibrationTouchProgress, 0);
            CalibrationStatus = 0;
            return 1;
        }
        PostSDLEvent(Config.SDLEventCode_OnCalibrationTouchProgress, 0);
    }
    if (!completes)
        return 1;
    mLastClickTime = GetTicks();
    finish_click();
    // Status 4 is the last target. The result is saved before success is posted, so a receiver of
    // that event finds it stored.
    if (CalibrationStatus > 3) {
        if (finishCalibration()) {
            save_calibration();
            PostSDLEvent(Config.SDLEventCode_OnCalibrationSuccess, 0);
        } else {
            PostSDLEvent(Config.SDLEventCode_OnCalibrationError, NO_MATRIX);
        }
        CalibrationStatus = 0;
    } else {
        // Targets count from 0 and the status from 1, so the status itself indexes the next
        // target: after target 0, status 1 announces entry 1 and becomes 20.
        PostSDLEvent(Config.SDLEventCode_OnCalibrationTouchPoint[CalibrationStatus], 0);
        CalibrationStatus = (CalibrationStatus + 1) * 10;
    }
    return 1;
}

void TMouseCalibration::DetectGesture(const SDL_Event& event, int x, int y)
{
    const uint32_t t = event.common.timestamp;
    if (event.type == SDL_MOUSEBUTTONDOWN) {
        SwipeStart[0] = SwipePoint[0] = x;
        SwipeStart[1] = SwipePoint[1] = y;
        SmoothSpeed[0] = SmoothSpeed[1] = SmoothSpeed[2] = 0;
        SwipeStartTS = t;
        PostSwipe(TSwipeData::START, x, y, 0, 0, t, 0);
    } else if (event.type == SDL_MOUSEMOTION) {
        // Motion with no button, or with others besides the left, is ignored and leaves the last
        // point and time untouched.
        if (event.motion.state != SDL_BUTTON_LMASK)
            return;
        const int px = SwipePoint[0], py = SwipePoint[1];
        UpdateSpeed(x - px, y - py, t);
        // The y difference is flipped because screen y grows downwards. The result is in degrees,
        // counter-clockwise from right: a move from (100,100) to (100,50) gives 90, UP. No
        // movement at all gives RIGHT.
        const double a = std::atan2(static_cast<double>(py - y), static_cast<double>(x - px));
        const int d = (static_cast<int>(180.0 * (a + M_PI) / M_PI) + 180) % 360;
        int direction = TSwipeData::LEFT;
        if (d >= 45 && d < 135)
            direction = TSwipeData::UP;
        else if (d < 45 || d >= 315)
            direction = TSwipeData::RIGHT;
        else if (d >= 225 && d < 315)
            direction = TSwipeData::DOWN;
        PostSwipe(direction, x, y, x - px, y - py, SwipeStartTS, t);
        SwipePoint[0] = x;
        SwipePoint[1] = y;
    } else {
        const int px = SwipePoint[0], py = SwipePoint[1];
        UpdateSpeed(x - px, y - py, t);
        PostSwipe(TSwipeData::STOP, x, y, x - px, y - py, SwipeStartTS, t);
    }
    // Must come after UpdateSpeed, which measures the step's duration from the previous value.
    PrevSwipeTimestamp = t;
}

void TMouseCalibration::PostSwipe(int direction, int x, int y, int relX, int relY, uint32_t startTs, uint32_t endTs)
{
    if (Config.SDLEventCode_OnSwipeEvent == 0)
        return;
    // Once queued, the record is released by whoever handles the event, not here. An event code of
    // 0 turns swipe reporting off before anything is allocated.
    auto* swipe = new TSwipeData(direction, {SwipeStart[0], SwipeStart[1]}, {x, y}, {relX, relY},
                                 {x - SwipeStart[0], y - SwipeStart[1]}, SmoothSpeed[0], SmoothSpeed[1],
                                 SmoothSpeed[2]);
    swipe->StartTS = startTs;
    swipe->EndTS = endTs;
    SDL_Event event{};
    event.type = SDL_USEREVENT;
    event.user.code = Config.SDLEventCode_OnSwipeEvent;
    event.user.data1 = swipe;
    // A full queue drops the event: the record goes with it.
    if (SDL_PushEvent(&event) != 1)
        swipe->decRef();
}

// Keeps smoothed total, x and y speeds in pixels per second; the last two are signed. A step
// counts as at least 1 ms, which avoids a division by zero.
void TMouseCalibration::UpdateSpeed(int relX, int relY, uint32_t t)
{
    const double dist = std::sqrt(static_cast<double>(relX) * relX + static_cast<double>(relY) * relY);
    const uint32_t diff = t - PrevSwipeTimestamp;
    const double dt = 0.001 * (diff > 1 ? diff : 1);
    while (!BacklogTimestamp.empty() && t - BacklogTimestamp.front() > 150)
        BacklogTimestamp.pop_front();
    // The longer the gap since the last sample, the more the new one weighs. After 24 ms the
    // weight is sqrt(24/150) = 0.4, so 12 pixels (500 per second) against an old speed of 1000
    // give 800. Beyond 150 ms the backlog is empty and the old speed is dropped; at an equal
    // timestamp the weight is 0 and the speed stays.
    const float w = BacklogTimestamp.empty() ? 1.0f : std::sqrt((t - BacklogTimestamp.back()) / 150.0f);
    SmoothSpeed[0] = w * dist / dt + (1 - w) * SmoothSpeed[0];
    SmoothSpeed[1] = w * relX / dt + (1 - w) * SmoothSpeed[1];
    SmoothSpeed[2] = w * relY / dt + (1 - w) * SmoothSpeed[2];
    BacklogTimestamp.push_back(t);
}
