// The calibrator of touch screens the operating system drives: calibration
// from pointer events, the pause between targets, rejected samples, scaling
// to the renderer and swipe gestures.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <vector>

#include "Ticks.h"
#include "support/MinimalApplication.h"
#include "support/UserEventLog.h"
#include "terminal/drv/HID/TMouseCalibration.h"
#include "TSwipeData.h"

namespace {

enum : int { TARGET_1 = 0x10002, TARGET_2 = 0x10004, TARGET_3 = 0x10008, TARGET_4 = 0x10010 };
enum : int { PROGRESS = 0x10020, FAILED = 0x10080, SUCCEEDED = 0x10040, SWIPE = 0x1010000 };

class MouseCalibrationTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        app.SetParam("ScreenW", "1920", tavik_sdl2::PARAM_CACHE);
        app.SetParam("ScreenH", "1080", tavik_sdl2::PARAM_CACHE);
        mouse = new TMouseCalibration(false);
        TMouseCalibration::TInitData init;
        const int targets[] = {TARGET_1, TARGET_2, TARGET_3, TARGET_4};
        for (int i = 0; i < 4; ++i)
            init.SDLEventCode_OnCalibrationTouchPoint[i] = targets[i];
        init.SDLEventCode_OnCalibrationTouchProgress = PROGRESS;
        init.SDLEventCode_OnCalibrationError = FAILED;
        init.SDLEventCode_OnCalibrationSuccess = SUCCEEDED;
        init.SDLEventCode_OnSwipeEvent = SWIPE;
        ASSERT_EQ(mouse->Init(&app, "MOUSECALIBRATOR1", &init, -1), 0);
        mouse->SetScreens({0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 1920, 1080);
    }
    void TearDown() override
    {
        for (const UserEvent& e : events.Events(SWIPE))
            reinterpret_cast<TSwipeData*>(e.data1)->decRef();
    }

    int Button(bool down, int x, int y, uint8_t button = SDL_BUTTON_LEFT)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.timestamp = clock.Now();
        e.button.button = button;
        e.button.x = x;
        e.button.y = y;
        return Send(e);
    }
    int Motion(int x, int y, uint32_t state = SDL_BUTTON_LMASK)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.timestamp = clock.Now();
        e.motion.state = state;
        e.motion.x = x;
        e.motion.y = y;
        return Send(e);
    }
    int Send(SDL_Event& e)
    {
        const int result = mouse->Ioctl(1, reinterpret_cast<unsigned long>(&e));
        last = e;
        return result;
    }
    // Touches the target (press and release) and waits out the pause.
    void TouchTarget(int i)
    {
        const Calibrator::CalibrationPoint& p = mouse->getCalibrationPoint(i);
        EXPECT_EQ(Button(true, p.TargetX, p.TargetY), 1);
        clock.Advance(100);
        EXPECT_EQ(Button(false, p.TargetX, p.TargetY), 1);
        if (i < 3) {
            EXPECT_EQ(mouse->Status(), (i + 2) * 10);
            clock.Advance(300);
            EXPECT_EQ(Motion(5, 5), 1);  // in the pause: consumed, no sample
            EXPECT_EQ(mouse->Status(), (i + 2) * 10);
            clock.Advance(401);
            EXPECT_EQ(Motion(5, 5), 1);  // moves on to the next target only
            EXPECT_EQ(mouse->Status(), i + 2);
        }
    }

    MinimalApplication app;
    tavik_sdl2::ManualTicks clock{5000};
    UserEventLog events;
    TMouseCalibration* mouse = nullptr;
    SDL_Event last{};
};

TEST_F(MouseCalibrationTest, FourTargetsCalibrate)
{
    mouse->CalibrateDevice();
    EXPECT_EQ(mouse->Status(), 1);
    for (int i = 0; i < 4; ++i)
        TouchTarget(i);
    EXPECT_EQ(mouse->Status(), 0);
    EXPECT_EQ(events.Codes(), (std::vector<int>{TARGET_1, PROGRESS, PROGRESS, TARGET_2, PROGRESS, PROGRESS, TARGET_3,
                                                PROGRESS, PROGRESS, TARGET_4, PROGRESS, PROGRESS, SUCCEEDED}));
    const Mat9& m = mouse->get_coeff();
    EXPECT_NEAR(m[0], 1, 1e-4);
    EXPECT_NEAR(m[2], 0, 1e-4);
    EXPECT_NEAR(m[4], 1, 1e-4);
    // The four points are stored for the next start.
    EXPECT_EQ(app.GetParam("TOUCH_CALIB_4X", 15)->AsInteger(0), 1680);
    EXPECT_EQ(app.GetParam("TOUCH_CALIB_4Y", 15)->AsInteger(0), 945);
}

TEST_F(MouseCalibrationTest, HeldPressCompletesAfterHalfASecond)
{
    mouse->CalibrateDevice();
    const Calibrator::CalibrationPoint& p = mouse->getCalibrationPoint(0);
    EXPECT_EQ(Button(true, p.TargetX, p.TargetY), 1);
    clock.Advance(500);
    EXPECT_EQ(Motion(p.TargetX + 3, p.TargetY), 1);
    EXPECT_EQ(mouse->Status(), 1);
    clock.Advance(1);
    EXPECT_EQ(Motion(p.TargetX + 3, p.TargetY), 1);
    EXPECT_EQ(mouse->Status(), 20);
}

TEST_F(MouseCalibrationTest, MisClickEndsTheCalibration)
{
    mouse->CalibrateDevice();
    TouchTarget(0);
    events.Clear();
    EXPECT_EQ(Button(true, 1000, 600), 1);
    EXPECT_EQ(mouse->Status(), 0);
    std::vector<UserEvent> all = events.Events();
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].code, FAILED);
    EXPECT_EQ(all[0].data1, 2);
    EXPECT_EQ(all[1].code, PROGRESS);
    // Pointer events pass on again; the next target is never announced.
    EXPECT_EQ(Button(false, 1000, 600), 0);
    EXPECT_EQ(events.Count(TARGET_2), 0u);
}

TEST_F(MouseCalibrationTest, PointerIsScaledToTheRenderer)
{
    mouse->SetScreens({0, 0, 1920, 1080}, {0, 0, 1920, 1080}, 1280, 720);
    EXPECT_EQ(Button(true, 960, 540), 0);
    EXPECT_EQ(last.button.x, 640);
    EXPECT_EQ(last.button.y, 360);
}

TEST_F(MouseCalibrationTest, FingerBecomesALeftButton)
{
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    EXPECT_EQ(Send(e), 0);
    EXPECT_EQ(e.type, static_cast<Uint32>(SDL_MOUSEBUTTONDOWN));
    EXPECT_EQ(e.button.button, SDL_BUTTON_LEFT);
    SDL_version linked;
    SDL_GetVersion(&linked);
    if (linked.patch > 6) {
        EXPECT_EQ(e.button.x, 960);
        EXPECT_EQ(e.button.y, 270);
    }
}

TEST_F(MouseCalibrationTest, SwipeGestures)
{
    struct Step {
        const char* name;
        int kind;  // 0 press, 1 motion, 2 release
        int x, y;
        uint32_t state;
        int direction;  // -1: no gesture event
    } steps[] = {
        {"press", 0, 100, 500, 0, TSwipeData::START},
        {"drag up", 1, 100, 400, SDL_BUTTON_LMASK, TSwipeData::UP},
        {"no movement", 1, 100, 400, SDL_BUTTON_LMASK, TSwipeData::RIGHT},
        {"drag left", 1, 40, 410, SDL_BUTTON_LMASK, TSwipeData::LEFT},
        {"drag down", 1, 40, 480, SDL_BUTTON_LMASK, TSwipeData::DOWN},
        {"right button drag", 1, 200, 480, SDL_BUTTON_RMASK, -1},
        {"release", 2, 60, 490, 0, TSwipeData::STOP},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        clock.Advance(20);
        const size_t before = events.Count(SWIPE);
        if (s.kind == 1)
            EXPECT_EQ(Motion(s.x, s.y, s.state), 0);
        else
            EXPECT_EQ(Button(s.kind == 0, s.x, s.y), 0);
        std::vector<UserEvent> swipes = events.Events(SWIPE);
        if (s.direction < 0) {
            EXPECT_EQ(swipes.size(), before);
            continue;
        }
        ASSERT_EQ(swipes.size(), before + 1);
        const TSwipeData* d = reinterpret_cast<const TSwipeData*>(swipes.back().data1);
        EXPECT_EQ(d->Direction, s.direction);
        EXPECT_EQ(d->StartPos.x, 100);
        EXPECT_EQ(d->StartPos.y, 500);
        EXPECT_EQ(d->Position.x, s.x);
        EXPECT_EQ(d->StartDiff.y, s.y - 500);
    }
    const std::vector<UserEvent> swipes = events.Events(SWIPE);
    const TSwipeData* up = reinterpret_cast<const TSwipeData*>(swipes[1].data1);
    EXPECT_EQ(up->RelativeDiff.y, -100);
    EXPECT_NEAR(up->Speed, 100 / 0.02, 1e-6);  // first drag: weight 1
    const TSwipeData* stop = reinterpret_cast<const TSwipeData*>(swipes.back().data1);
    EXPECT_EQ(stop->RelativeDiff.x, 20);  // from the last counted drag point
    EXPECT_GT(stop->EndTS, stop->StartTS);
}

} // namespace
