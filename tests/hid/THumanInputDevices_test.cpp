// The input devices module: loading by the device-type settings, status
// files, the stored calibration, and the calibration screen driven by real
// SDL events through the OS-touch calibrator, drawn by the software renderer.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <unistd.h>

#include "MyUtilsFiles.h"
#include "TAnyGameClient.h"
#include "support/AsciiTouchPeer.h"
#include "support/BinaryTouchPeer.h"
#include "support/GarnoFrames.h"
#include "support/HidTestClient.h"
#include "support/KeyboardPeer.h"
#include "support/OneWirePeer.h"
#include "support/RfidReaderPeer.h"
#include "support/TenByteTouchPeer.h"
#include "support/ThreadNames.h"
#include "support/WaitFor.h"
#include "terminal/drv/HID/AcornRFID/rfid_drv.h"
#include "terminal/drv/HID/Garno/key_garno_drv.h"
#include "terminal/drv/HID/KeyboardTKP1/keasyserial.h"
#include "terminal/drv/HID/OneWireId/onewire_id_drv.h"
#include "terminal/drv/HID/QuboRFID/quborfid_drv.h"
#include "terminal/drv/HID/KeyboardTKP1/keyboard_drv.h"
#include "terminal/drv/TSerialPort.h"
#include "support/QuietBalanceManager.h"
#include "support/WidgetHarness.h"
#include "terminal/drv/HID/Calibrator.h"
#include "terminal/drv/HID/THumanInputDevices.h"
#include "terminal/drv/HID/TMouseCalibration.h"

namespace {

namespace fs = std::filesystem;

class PlainModule : public tavik_sdl2::TAppModule {
public:
    int Load(void*) override { return 0; }
};

constexpr int W = 640, H = 360;
constexpr uint32_t kTarget = 0xFF0000, kConfirm = 0x00FF00, kCancel = 0x0000FF;

class HidModuleTest : public ::testing::Test {
protected:
    HidModuleTest()
    {
        // The scripted devices share a busy machine: a late answer is not silence.
        drv::SetAnswerWaitFloor(400);
        app.SetParam("ScreenW", std::to_string(W), tavik_sdl2::PARAM_CACHE);
        app.SetParam("ScreenH", std::to_string(H), tavik_sdl2::PARAM_CACHE);
        app.SetParam("OldGamesDir", (harness.dir / "games").string(), tavik_sdl2::PARAM_CACHE);
        harness.WritePng("TouchCalibPoint.png", 20, 20, kTarget);
        harness.WritePng("TouchCalibConfirmBtn.png", 8, 8, kConfirm);
        harness.WritePng("TouchCalibCancelBtn.png", 8, 8, kCancel);
        fs::copy_file(WidgetHarness::kFont, harness.dir / "AppFont.ttf", fs::copy_options::overwrite_existing);
        (new PlainModule())->Init(&app, "DBManager1", nullptr, 0);
        (new HidTestClient())->Init(&app, "GameClient1", nullptr, 0);
    }
    ~HidModuleTest() override
    {
        while (MyUtils::StatusFileWritesPending() > 0)
            usleep(1000);
        app.DestroyModules();
    }

    // The module as the station starts it: registered, loaded, then the
    // start-up's client and calibration calls; the first event listeners.
    void Start(const std::string& touchType, bool startupSave = false)
    {
        if (!touchType.empty())
            app.SetParam("TOUCH_TYPE", touchType, tavik_sdl2::PARAM_CACHE);
        hid = new THumanInputDevices();
        ASSERT_EQ(hid->Init(&app, "HID1", nullptr, -1), 0);
        ASSERT_EQ(hid->Load(nullptr), 0);
        hid->SetRouletteClient();
        if (startupSave)
            hid->SaveCalibration();
        mouse = dynamic_cast<TMouseCalibration*>(app.GetModuleByName("MOUSECALIBRATOR1"));
        if (mouse != nullptr) {
            mouse->SetScreens({0, 0, W, H}, {0, 0, W, H}, W, H);
            mouse->AddDelayedEventListner();
        }
        app.AddEventListener(hid);
    }
    // The module's end stops the driver it started: its thread does not
    // run on, polling the port and posting to the event queue.
    void ExpectStoppedAtEnd(const char* thread)
    {
        EXPECT_TRUE(AThreadIsNamed(thread));
        app.DestroyModules();
        // A joined thread leaves the kernel's list a moment after the join.
        EXPECT_TRUE(WaitFor([&] { return !AThreadIsNamed(thread); })) << thread << " runs past the module's end";
    }
    // Queues a real SDL event and lets the listeners take every queued one.
    void Push(SDL_Event e)
    {
        e.common.timestamp = harness.ticks.Now();
        SDL_PushEvent(&e);
        Pump();
    }
    void Pump()
    {
        // Events posted while SDL's queue is read come with its next reading.
        for (int empty = 0; empty < 2;)
            empty = app.ProcessNextEvent() != 0 ? 0 : empty + 1;
        harness.RunTasks();
        harness.app.ExecuteDeferredDrawMethods(harness.canvas.renderer);
    }
    void Button(bool down, int x, int y)
    {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
        Push(e);
    }
    void Tap(int x, int y)
    {
        Button(true, x, y);
        harness.Advance(50);
        Button(false, x, y);
    }
    void UserEvent(int code, intptr_t data1 = 0, intptr_t data2 = 0)
    {
        SDL_Event e{};
        e.type = SDL_USEREVENT;
        e.user.code = code;
        e.user.data1 = reinterpret_cast<void*>(data1);
        e.user.data2 = reinterpret_cast<void*>(data2);
        Push(e);
    }
    void Advance(uint32_t ms)
    {
        harness.Advance(ms);
        Pump();
    }
    // Touches the four targets with pauses between them.
    void CalibrateAtTargets()
    {
        for (int i = 0; i < 4; ++i) {
            const Calibrator::CalibrationPoint& p = hid->TouchDriver()->getCalibrationPoint(i);
            Tap(p.TargetX, p.TargetY);
            Advance(701);
            SDL_Event move{};
            move.type = SDL_MOUSEMOTION;
            move.motion.x = 1;
            move.motion.y = 1;
            Push(move);
        }
    }
    // Pumps until the condition holds (real time, bounded): the drivers post
    // from their own threads.
    template <class F>
    bool PumpUntil(F&& condition)
    {
        for (int i = 0; i < 5000; ++i) {
            Pump();
            if (condition())
                return true;
            usleep(1000);
        }
        return false;
    }
    uint32_t Drawn(int x, int y)
    {
        SDL_SetRenderDrawColor(harness.canvas.renderer, 0, 0, 0, 255);
        SDL_RenderClear(harness.canvas.renderer);
        hid->draw();
        return harness.Pixel(x, y) & 0xFFFFFF;
    }
    std::string Status(const std::string& name)
    {
        while (MyUtils::StatusFileWritesPending() > 0)
            usleep(1000);
        return MyUtils::StatusFileGet(harness.dir / "games" / "VER", name);
    }
    size_t Count(const std::string& line)
    {
        size_t n = 0;
        for (const std::string& l : app.LogLines())
            n += l.find(line) != std::string::npos ? 1 : 0;
        return n;
    }
    bool Logged(const std::string& line)
    {
        for (const std::string& l : app.LogLines())
            if (l.find(line) != std::string::npos)
                return true;
        return false;
    }

    GuiTestApplication app;
    WidgetHarness harness{app, W, H};
    THumanInputDevices* hid = nullptr;
    TMouseCalibration* mouse = nullptr;
};

TEST_F(HidModuleTest, LoadWritesStatusFilesAndDeclaresTheTouchType)
{
    Start("");
    EXPECT_EQ(app.GetParam("TOUCH_TYPE", 15)->AsString(), "98304");
    EXPECT_EQ(hid->GetTouchType(), THumanInputDevices::TOUCH_OS);
    ASSERT_NE(mouse, nullptr);
    EXPECT_EQ(hid->TouchDriver(), static_cast<Calibrator*>(mouse));
    EXPECT_EQ(Status("touch.type"), "OSTouch");
    EXPECT_EQ(Status("touch.port"), "USB");
    EXPECT_EQ(Status("touch.status"), "OK");
    EXPECT_EQ(Status("keyboard.type"), "-");
    EXPECT_EQ(Status("uid.version"), "-");
    EXPECT_TRUE(Logged("NOT LOADING Keyboard driver. Type=0"));
    EXPECT_TRUE(Logged("NOT LOADING UserID driver. Type=0"));
    EXPECT_EQ(hid->GetMouseX(), -1);
}

TEST_F(HidModuleTest, UnknownTouchTypeLoadsNothing)
{
    Start("12345");
    EXPECT_EQ(hid->TouchDriver(), nullptr);
    EXPECT_EQ(mouse, nullptr);
    EXPECT_EQ(Status("touch.type"), "-");
    EXPECT_TRUE(Logged("NOT LOADING Touchscreen driver. Type=12345, Port=AUTO"));
    // No start-up calibration either.
    Advance(8000);
    EXPECT_FALSE(hid->isVisible());
}

TEST_F(HidModuleTest, ButtonAreasScaleWithTheScreen)
{
    app.SetParam("ScreenW", "1280", tavik_sdl2::PARAM_CACHE);
    app.SetParam("ScreenH", "720", tavik_sdl2::PARAM_CACHE);
    THumanInputDevices scaled;
    const SDL_Rect c = scaled.ConfirmArea(), x = scaled.CancelArea();
    EXPECT_EQ((std::vector<int>{c.x, c.y, c.w, c.h}), (std::vector<int>{336, 507, 217, 89}));
    EXPECT_EQ((std::vector<int>{x.x, x.y, x.w, x.h}), (std::vector<int>{722, 507, 217, 89}));
}

TEST_F(HidModuleTest, StartUpCalibrationByClientIdAndStoredPoints)
{
    struct Case {
        const char* name;
        const char* clientId;
        bool stored;
        bool zeroValue;
        bool startupSave;
        uint32_t showsAfter;  // 0: never
    } cases[] = {
        {"no client id", "", true, false, false, 5000},
        {"incomplete", "7", true, true, false, 7000},
        {"nothing stored", "7", false, false, false, 7000},
        {"complete", "7", true, false, false, 0},
        {"start-up save disables the task", "7", false, false, true, 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        app.SetClientID(k.clientId);
        const int values[] = {80, 45, 560, 45, 80, 315, 560, 315};
        for (int i = 0; i < 8; ++i) {
            const std::string key = "TOUCH_CALIB_" + std::to_string(i / 2 + 1) + (i % 2 ? "Y" : "X");
            const int value = !k.stored ? 0 : (k.zeroValue && i == 5) ? 0 : values[i];
            app.SetParam(key, value, tavik_sdl2::PARAM_CACHE);
        }
        Start("0", k.startupSave);
        const uint32_t wait = k.showsAfter ? k.showsAfter : 7000;
        Advance(wait);
        EXPECT_FALSE(hid->isVisible());
        Advance(1);
        EXPECT_EQ(hid->isVisible(), k.showsAfter != 0);
        if (std::string(k.name) == "complete") {
            EXPECT_TRUE(Logged("SetCalibrationData CalibPoint1 80,45   CalibPoint2 560,45   CalibPoint3 80,315   "
                               "CalibPoint4 560,315"));
            EXPECT_EQ(hid->TouchDriver()->get_coeff()[8], 1.0f);
        }
        hid->CancelCalibration();
        app.DestroyModules();
        (new PlainModule())->Init(&app, "DBManager1", nullptr, 0);
        (new HidTestClient())->Init(&app, "GameClient1", nullptr, 0);
    }
}

TEST_F(HidModuleTest, CalibrationScreenRoad)
{
    app.SetClientID("7");
    Start("98304", true);
    EXPECT_FALSE(hid->HoldsTestPicture()) << "made when a calibration first succeeds";
    hid->StartTouchCalibration();
    harness.app.ExecuteDeferredDrawMethods(harness.canvas.renderer);
    ASSERT_TRUE(hid->isVisible());
    EXPECT_EQ(hid->InfoText(),
              "Starting Calibration... (please connect your touchscreen device on USB via /dev/psaux - you need kernel "
              "support for this!!! or wait 10 seconds to abort)");
    Pump();
    EXPECT_EQ(hid->CalibrationStatus(), 1);
    EXPECT_EQ(hid->InfoText(), "Please touch and hold Point 1 (or wait 10 seconds to abort).");
    const Calibrator::CalibrationPoint p = hid->TouchDriver()->getCalibrationPoint(0);
    EXPECT_EQ(Drawn(p.RenderTargetX, p.RenderTargetY), kTarget);
    EXPECT_EQ(Drawn(p.RenderTargetX + 30, p.RenderTargetY), 0x122740u);

    Button(true, p.TargetX, p.TargetY);
    EXPECT_EQ(hid->InfoText(), "Please touch and hold Point 1 .");
    CalibrateAtTargets();
    ASSERT_EQ(hid->CalibrationStatus(), 5);
    EXPECT_EQ(hid->InfoText(), "Calibration OK. Test your touchscreen and save or discard changes.");
    const SDL_Rect confirm = hid->ConfirmArea(), cancel = hid->CancelArea();
    EXPECT_EQ(Drawn(confirm.x + 1, confirm.y + 1), kConfirm);
    EXPECT_EQ(Drawn(cancel.x + 1, cancel.y + 1), kCancel);
    EXPECT_EQ(Drawn(300, 300), 0x122740u);

    // The user draws on the test surface: a square where the finger left.
    Tap(300, 300);
    EXPECT_EQ(Drawn(300, 300), 0x00FF00u);
    EXPECT_TRUE(hid->isVisible());

    // Right edge of the confirm area is outside it.
    Tap(confirm.x + confirm.w, confirm.y + 1);
    EXPECT_TRUE(hid->isVisible());
    Tap(confirm.x + 1, confirm.y + 1);
    EXPECT_FALSE(hid->isVisible());
    EXPECT_EQ(app.GetParam("TOUCH_CALIB_2X", 15)->AsInteger(0), 560);
    EXPECT_TRUE(Logged("TOUCH: Pressed confirmed button...save calibration"));

    // The inactivity task fires later and changes nothing.
    Advance(10001);
    EXPECT_FALSE(hid->isVisible());
    EXPECT_EQ(app.GetParam("TOUCH_CALIB_2X", 15)->AsInteger(0), 560);
}

TEST_F(HidModuleTest, CalibrationEndsWithoutSaving)
{
    struct Case {
        const char* name;
        int kind;
        uint32_t hidesAfter;
    } cases[] = {
        {"cancel button before success", 0, 0},
        {"clear key", 1, 0},
        {"error event", 2, 1500},
        {"communication error", 3, 1500},
        {"ten seconds without input", 4, 10000},
        {"admin key out", 5, 0},
    };
    app.SetClientID("7");
    Start("0", true);
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        hid->StartTouchCalibration();
        Pump();
        ASSERT_TRUE(hid->isVisible());
        const SDL_Rect cancel = hid->CancelArea();
        const SDL_Rect confirm = hid->ConfirmArea();
        switch (k.kind) {
        case 0:
            // As a serial touch driver's buttons reach the module.
            for (SDL_Rect area : {confirm, cancel}) {
                for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
                    SDL_Event e{};
                    e.type = type;
                    e.button.x = area.x + 1;
                    e.button.y = area.y + 1;
                    EXPECT_EQ(hid->Ioctl(1, reinterpret_cast<unsigned long>(&e)), 1);
                }
                EXPECT_EQ(hid->isVisible(), area.x == confirm.x);  // confirm before success: nothing
            }
            break;
        case 1:
            UserEvent(0x21001, 17, 17);  // another key: taken, nothing
            EXPECT_TRUE(hid->isVisible());
            UserEvent(0x21001, 218, 218);
            break;
        case 2:
            UserEvent(THumanInputDevices::EV_TOUCH_ERROR, 2);
            EXPECT_EQ(hid->InfoText(), "Calibration ERROR - missclick detected!");
            break;
        case 3:
            UserEvent(THumanInputDevices::EV_TOUCH_COMM_ERROR);
            EXPECT_EQ(hid->InfoText(), "Touchscreen Communication error");
            break;
        case 4:
            break;
        case 5:
            app.GenerateAction("OnAdminKeyOut", nullptr, tavik_sdl2::ACTION_ANY);
            harness.RunActions();
            break;
        }
        if (k.hidesAfter > 0) {
            Advance(k.hidesAfter - 1);
            EXPECT_TRUE(hid->isVisible());
            Advance(2);
        }
        EXPECT_FALSE(hid->isVisible());
        // The calibrator lets touches pass again.
        EXPECT_EQ(mouse->Status(), 0);
        SDL_Event touch{};
        touch.type = SDL_MOUSEBUTTONDOWN;
        EXPECT_EQ(mouse->Ioctl(1, reinterpret_cast<unsigned long>(&touch)), 0);
    }
}

TEST_F(HidModuleTest, HiddenModuleLetsPointerEventsPass)
{
    app.SetClientID("7");
    Start("98304", true);
    SDL_Event down{};
    down.type = SDL_MOUSEBUTTONDOWN;
    down.button.x = 100;
    down.button.y = 200;
    EXPECT_EQ(hid->Ioctl(1, reinterpret_cast<unsigned long>(&down)), 0);
    EXPECT_EQ(hid->GetMouseX(), 100);
    EXPECT_EQ(hid->GetMouseY(), 200);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.x = 5;
    motion.motion.y = 6;
    EXPECT_EQ(hid->Ioctl(1, reinterpret_cast<unsigned long>(&motion)), 0);
    EXPECT_EQ(hid->GetMouseX(), 100);
    // The drivers' status events are taken even while hidden.
    SDL_Event user{};
    user.type = SDL_USEREVENT;
    user.user.code = THumanInputDevices::EV_TOUCH_OPERATING;
    EXPECT_EQ(hid->Ioctl(1, reinterpret_cast<unsigned long>(&user)), 1);
    user.user.code = 0x21001;  // a key press passes on while hidden
    EXPECT_EQ(hid->Ioctl(1, reinterpret_cast<unsigned long>(&user)), 0);
    EXPECT_EQ(hid->Ioctl(2, reinterpret_cast<unsigned long>(&user)), 0);
}

TEST_F(HidModuleTest, SerialTouchCalibratesThroughTheModule)
{
    TenByteTouchPeer tb;
    app.SetClientID("7");
    app.SetParam("TOUCH_PORT", tb.Path(), tavik_sdl2::PARAM_CACHE);
    Start("73728", true);
    ASSERT_NE(hid->TouchDriver(), nullptr);
    EXPECT_EQ(mouse, nullptr);
    EXPECT_EQ(Status("touch.type"), "TenByteTouch");
    EXPECT_TRUE(Logged("Loading ten-byte touch on " + tb.Path()));
    // Reset at start, and again after the start-up's save of the calibration.
    for (size_t n = 1; n <= 2; ++n) {
        ASSERT_TRUE(PumpUntil([&] { return Count("TOUCH: Initializing...") == n; }));
        harness.Advance(2000);
        ASSERT_TRUE(PumpUntil([&] { return Count("TOUCH: Operation mode...") == n; }));
    }

    hid->StartTouchCalibration();
    ASSERT_TRUE(PumpUntil([&] { return hid->CalibrationStatus() == 1; }));
    EXPECT_EQ(hid->InfoText(), "Please touch Point 1 (or wait 10 seconds to abort).");
    for (int i = 0; i < 4; ++i) {
        const Calibrator::CalibrationPoint& p = hid->TouchDriver()->getCalibrationPoint(i);
        tb.Tap(p.TargetX * 3, p.TargetY * 3);
        ASSERT_TRUE(PumpUntil([&] { return hid->CalibrationStatus() == (i < 3 ? i + 2 : 5); })) << i << " status " << hid->CalibrationStatus() << " " << hid->InfoText();
    }
    // The test surface takes the driver's button events.
    harness.Advance(1000);
    const SDL_Rect confirm = hid->ConfirmArea();
    const Calibrator::CalibrationPoint& first = hid->TouchDriver()->getCalibrationPoint(0);
    const size_t resets = tb.Resets();
    // Raw = 3 x desktop; desktop / renderer as the targets show it.
    tb.Tap((confirm.x + 2) * 3 * first.TargetX / std::max(1, first.RenderTargetX),
            (confirm.y + 2) * 3 * first.TargetY / std::max(1, first.RenderTargetY));
    ASSERT_TRUE(PumpUntil([&] { return !hid->isVisible(); }));
    EXPECT_EQ(app.GetParam("TOUCH_CALIB_1X", 15)->AsInteger(0), first.TargetX * 3);
    // An accepted calibration resets the controller.
    EXPECT_TRUE(tb.peer.WaitCount([](const Bytes& f) { return f[1] == 'R'; }, resets + 1));
}

TEST_F(HidModuleTest, AsciiTouchShowsItsProgressOnTheCalibrationScreen)
{
    AsciiTouchPeer at;
    app.SetClientID("7");
    app.SetParam("TOUCH_PORT", at.Path(), tavik_sdl2::PARAM_CACHE);
    Start("69632", true);
    ASSERT_NE(hid->TouchDriver(), nullptr);
    EXPECT_EQ(Status("touch.type"), "AsciiTouch");
    EXPECT_TRUE(Logged("Loading ASCII touch on \"" + at.Path() + "\""));
    // The start-up's save resets the controller, which is asked who it is
    // (events of earlier drivers may still wait in SDL's queue: the files tell).
    ASSERT_TRUE(PumpUntil([&] { return Status("touch.version") == "TP-0123"; }));

    hid->StartTouchCalibration();
    ASSERT_TRUE(PumpUntil([&] { return hid->CalibrationStatus() == 1; })) << hid->CalibrationStatus();
    at.Touch(8000, 8000);
    ASSERT_TRUE(PumpUntil([&] { return hid->InfoText() == "Please touch and hold Point 1 ."; })) << hid->InfoText();
}

TEST_F(HidModuleTest, BinaryTouchLoadsOnlyWithAPortName)
{
    app.SetClientID("7");
    app.SetParam("TOUCH_PORT", "", tavik_sdl2::PARAM_CACHE);
    Start("81920", true);
    EXPECT_EQ(hid->TouchDriver(), nullptr);
    EXPECT_TRUE(Logged("Error LOADING Touchscreen driver. No filename given!"));
    app.DestroyModules();
    (new PlainModule())->Init(&app, "DBManager1", nullptr, 0);
    (new HidTestClient())->Init(&app, "GameClient1", nullptr, 0);

    BinaryTouchPeer bt;
    app.SetParam("TOUCH_PORT", bt.Path(), tavik_sdl2::PARAM_CACHE);
    Start("81920", true);
    ASSERT_NE(hid->TouchDriver(), nullptr);
    EXPECT_EQ(Status("touch.type"), "BinaryTouch");
    EXPECT_TRUE(Logged("Loading binary touch on " + bt.Path()));
    // The version is asked at start, and again after the start-up's save.
    for (size_t n = 1; n <= 2; ++n) {
        ASSERT_TRUE(bt.peer.WaitCount([](const Bytes& f) { return f[2] == 'D'; }, n));
        harness.Advance(1000);
    }
    ASSERT_TRUE(PumpUntil([&] { return Status("touch.status") == "OK"; }));
    EXPECT_TRUE(Logged("TOUCH: Initializing..."));
}

TEST_F(HidModuleTest, KeyboardWithItsKeyReader)
{
    struct Case {
        const char* name;
        const char* type;
        const char* statusText;
        std::vector<Bytes> atLoad;
        bool beeps;  // the services beep
    } cases[] = {
        {"TKP1 beeps", "135168", "TKP1", {{0xC0}, {0xE0}, {0xB0, 2}, {0xB0, 1}, {0xB0, 2}}, true},
        // Beeps at load, but the services beep only an exact TKP1 type.
        {"TKP1 and TVX bits: the first row", "151552", "TKP1", {{0xC0}, {0xE0}, {0xB0, 2}, {0xB0, 1}, {0xB0, 2}}, false},
        {"FYO only resets", "163840", "FYO", {{0xC0}}, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        KeyboardPeer kb;
        app.SetClientID("7");
        app.SetParam("KEYBOARD_TYPE", k.type, tavik_sdl2::PARAM_CACHE);
        app.SetParam("KEYBOARD_PORT", kb.Path(), tavik_sdl2::PARAM_CACHE);
        app.SetParam("ADMIN_KEY_TYPE", "1056768", tavik_sdl2::PARAM_CACHE);  // the keyboard's reader
        Start("12345", true);
        EXPECT_EQ(Status("keyboard.type"), k.statusText);
        EXPECT_EQ(Status("uid.type"), "1Wire(Kbrd)");
        ASSERT_NE(hid->KeyboardHandle(), nullptr);
        EXPECT_EQ(hid->ReaderHandle(), hid->KeyboardHandle());
        // Reset and settings by the driver, then what the module queued.
        const size_t expected = 2 + k.atLoad.size();
        ASSERT_TRUE(kb.peer.WaitCount([](const Bytes& f) { return f[2] != 0x11; }, expected));
        std::vector<Bytes> commands = kb.Commands();
        EXPECT_EQ(std::vector<Bytes>(commands.begin() + 2, commands.end()), k.atLoad);

        hid->Beep(THumanInputDevices::LOGIN_BEEP);
        hid->OnAdminKeyOut();  // no credit: automatic beep off
        if (k.beeps) {
            EXPECT_TRUE(kb.peer.WaitCount([](const Bytes& f) { return f[2] == 0xD0; }, 1));
        }
        commands = kb.Commands();
        EXPECT_EQ(std::find(commands.begin(), commands.end(), Bytes{0xB0, 3}) != commands.end(), k.beeps);

        // The operator's key in the keyboard's reader, for the operator-key system.
        kb.InsertKey({0x10, 0x20, 0x30, 0x40, 0x50, 0x60, 0x70});
        ASSERT_TRUE(PumpUntil([&] {
            int16_t n = -1;
            uint8_t id[7] = {};
            return hid->GetKeyCode(&n, id) == 0 && n == 0 && id[0] == 0x70 && id[6] == 0x10;
        }));
        // The keyboard's reader is the keyboard itself: stopped once.
        ExpectStoppedAtEnd("keyboard_drv");
        (new PlainModule())->Init(&app, "DBManager1", nullptr, 0);
        (new HidTestClient())->Init(&app, "GameClient1", nullptr, 0);
    }
}

TEST_F(HidModuleTest, GarnoKeyboardDoorsAndChipLamps)
{
    PtyPeer kb(GarnoFrame, [](const Bytes&) { return Bytes{}; });
    app.SetClientID("7");
    app.SetParam("KEYBOARD_TYPE", "133120", tavik_sdl2::PARAM_CACHE);
    app.SetParam("KEYBOARD_PORT", kb.Path(), tavik_sdl2::PARAM_CACHE);
    Start("12345", true);
    EXPECT_EQ(Status("keyboard.type"), "GARNO");
    EXPECT_TRUE(Logged("Loading Keyboard GARNO-KEYBOARD on " + kb.Path()));
    ASSERT_NE(hid->KeyboardHandle(), nullptr);
    ASSERT_TRUE(kb.WaitCount([](const Bytes&) { return true; }, 2));  // lamps off, full bar

    EXPECT_EQ(hid->OpenSmallDoor(), -1);
    EXPECT_EQ(hid->OpenBigDoor(), -1);
    // The betting chip of 10 lights its lamp (59); a chip of 50 has none.
    for (intptr_t chip : {10, 50})
        app.GenerateAction_immediate("ClientOnChipValueChange", reinterpret_cast<void*>(chip));
    EXPECT_EQ(hid->ThirdChannelKeyboard(), -1);
    ASSERT_TRUE(kb.WaitCount([](const Bytes&) { return true; }, 6));
    const std::vector<Bytes> frames = kb.Frames();
    EXPECT_EQ(frames[2], (Bytes{0x4F, 0x49, 0x58}));
    EXPECT_EQ(frames[3], (Bytes{0x4F, 0x4A, 0x59}));
    ASSERT_EQ(frames[4].size(), 34u);
    EXPECT_EQ(frames[4][1 + 29], 0x03);
    EXPECT_EQ(frames[5], (Bytes{0x4F, 0x4C}));
    ExpectStoppedAtEnd("keyboard_drv");
}

TEST_F(HidModuleTest, OneWireKeyServesTheKeyCode)
{
    OneWirePeer bus;
    app.SetClientID("7");
    app.SetParam("ADMIN_KEY_TYPE", "1052672", tavik_sdl2::PARAM_CACHE);
    app.SetParam("ADMIN_KEY_PORT", bus.Path(), tavik_sdl2::PARAM_CACHE);
    Start("12345", true);
    EXPECT_EQ(Status("uid.type"), "1Wire(RS232)");
    EXPECT_TRUE(Logged("Loading UID device ONE_WIRE_ID_OVER_RS232 on " + bus.Path()));
    ASSERT_NE(hid->ReaderHandle(), nullptr);
    int16_t number = -1;
    uint8_t id[7] = {};
    EXPECT_EQ(hid->GetKeyCode(&number, id), 1);
    bus.Insert(OneWirePeer::KeyRom(0x01, 0x112233445566ull));
    ASSERT_TRUE(PumpUntil([&] { return hid->GetKeyCode(&number, id) == 0; }));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(Bytes(id, id + 7), (Bytes{0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x01}));
    ExpectStoppedAtEnd("onewireiddrv");
}

TEST_F(HidModuleTest, CardReaderServesTheKeyCode)
{
    RfidReaderPeer reader;
    app.SetClientID("7");
    app.SetParam("ADMIN_KEY_TYPE", "1064960", tavik_sdl2::PARAM_CACHE);
    app.SetParam("ADMIN_KEY_PORT", reader.Path(), tavik_sdl2::PARAM_CACHE);
    Start("12345", true);
    EXPECT_EQ(Status("uid.type"), "acornRFID");
    EXPECT_EQ(Status("uid.port"), reader.Path());
    ASSERT_NE(hid->ReaderHandle(), nullptr);
    int16_t number = -1;
    uint8_t id[7] = {};
    EXPECT_EQ(hid->GetKeyCode(&number, id), 1);
    reader.Card("0123456789:;<=");
    ASSERT_TRUE(PumpUntil([&] { return hid->GetKeyCode(&number, id) == 0; }));
    EXPECT_EQ(number, 0);
    EXPECT_EQ(id[6], 0xDC);
    ExpectStoppedAtEnd("rfid_drv");
}

TEST_F(HidModuleTest, SecondCardReaderServesTheKeyCode)
{
    PtyPeer reader([](const Bytes&) { return -1; }, [](const Bytes&) { return Bytes{}; });
    app.SetClientID("7");
    app.SetParam("ADMIN_KEY_TYPE", "1081344", tavik_sdl2::PARAM_CACHE);
    app.SetParam("ADMIN_KEY_PORT", reader.Path(), tavik_sdl2::PARAM_CACHE);
    Start("12345", true);
    EXPECT_EQ(Status("uid.type"), "drevRFID");
    ASSERT_NE(hid->ReaderHandle(), nullptr);
    keasyserial::TMessage report;
    report.Data = {1, 2, 3, 4, 5, 6, 7, 8};
    const Bytes frame = keasyserial::Frame({0xFC, keasyserial::CRC_ARC}, report);
    int16_t number = -1;
    uint8_t id[7] = {};
    ASSERT_TRUE(PumpUntil([&] {
        reader.Send(frame);
        return hid->GetKeyCode(&number, id) == 0;
    }));
    EXPECT_EQ(id[3], 0x01);
    EXPECT_TRUE(PumpUntil([&] { return Logged("RFID: Communication ok."); }));
    ExpectStoppedAtEnd("drev_rfid_drv");
}

} // namespace
