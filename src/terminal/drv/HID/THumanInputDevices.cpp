/*
 * Connects the station's touch screen, button keyboard and user-key reader to the application and
 * runs the touch calibration on the screen. Load reads the settings, starts at most one driver of
 * each kind and registers the timed tasks and action listeners; Unload takes the handlers away and
 * stops the drivers. What the drivers report arrives in Ioctl as SDL user events, told apart by
 * the bits of their code, and whatever needs the renderer is queued through DeferDraw.
 * mCalibrationStatus joins the two sides: 0 while starting, 1 to 4 for the target to touch, 5 for
 * the test picture with its two buttons. SaveCalibration or CancelCalibration ends the
 * calibration.
 */
#include "terminal/drv/HID/THumanInputDevices.h"

#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

#include "MyUtilsFiles.h"
#include "MyUtilsImages.h"
#include "TActionAdapters.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TTaskAdapters.h"
#include "calclient/calclient_drv.h"
#include "common/TAnyGameClient.h"
#include "common/TBalanceManager.h"
#include "common/TRNGManager.h"
#include "terminal/drv/HID/AcornRFID/rfid_drv.h"
#include "terminal/drv/HID/AsciiTouch/ascii_touch_drv.h"
#include "terminal/drv/HID/BinaryTouch/binary_touch_drv.h"
#include "terminal/drv/HID/Calibrator.h"
#include "terminal/drv/HID/Garno/key_garno_drv.h"
#include "terminal/drv/HID/KeyboardTKP1/keyboard_drv.h"
#include "terminal/drv/HID/OneWireId/onewire_id_drv.h"
#include "terminal/drv/HID/QuboRFID/quborfid_drv.h"
#include "terminal/drv/HID/TMouseCalibration.h"
#include "terminal/drv/HID/TenByteTouch/tenbyte_touch_drv.h"

using namespace tavik_sdl2;

namespace {

constexpr TLogType kLoadLog = 0xD00;
const SDL_Color kBackground = {18, 39, 64, 255};
// The events of the calibration's four targets, in their order.
constexpr int32_t kTouchPoints[4] = {THumanInputDevices::EV_TOUCH_POINT_1, THumanInputDevices::EV_TOUCH_POINT_2,
                                     THumanInputDevices::EV_TOUCH_POINT_3, THumanInputDevices::EV_TOUCH_POINT_4};

// A missing application or a missing parameter reads as 0, so callers cannot tell it from a stored
// 0.
int64_t IntegerParam(const char* name)
{
    TAppParam* p = pApp ? pApp->GetParam(name, 15) : nullptr;
    return p ? p->AsInteger(0) : 0;
}

// A free function because the base class is given its size in the constructor's initialiser list,
// before this object has members of its own.
int ScreenParam(const char* name)
{
    return static_cast<int>(IntegerParam(name));
}

std::string StringParam(const char* name)
{
    TAppParam* p = pApp ? pApp->GetParam(name, 15) : nullptr;
    return p ? p->AsString() : std::string();
}

// The whole mask has to be present, not just a shared bit: with mask 6, code 7 passes and code 4
// does not. A mask of 0 would pass for every code.
bool HasBits(int32_t code, int32_t mask)
{
    return (code & mask) == mask;
}

} // namespace

THumanInputDevices::THumanInputDevices()
    : TGuiComponent(nullptr, 0, 0, ScreenParam("ScreenW"), ScreenParam("ScreenH"), "HID1")
{
    Hide();
    // The two button areas are laid out for a 1920x1080 screen and are scaled once, here. At
    // 1280x720 both factors are 0.667, so an x of 300 becomes 200. A screen size of 0 would shrink
    // the areas to nothing, and Ioctl's hit test could then never succeed.
    const float factorX = getWidth() / 1920.0f;
    const float factorY = getHeight() / 1080.0f;
    for (SDL_Rect* area : {&ConfirmBtnArea, &CancelBtnArea}) {
        area->x = static_cast<int>(std::roundf(area->x * factorX));
        area->y = static_cast<int>(std::roundf(area->y * factorY));
        area->w = static_cast<int>(std::roundf(area->w * factorX));
        area->h = static_cast<int>(std::roundf(area->h * factorY));
    }
}

// The driver threads are stopped in Unload, not here, so Unload has to come before the
// destruction.
THumanInputDevices::~THumanInputDevices() = default;

void THumanInputDevices::StatusFile(const char* name, const std::string& value)
{
    // Never a "VER" folder at the root of the file system.
    if (!mOldGamesDirPath.empty())
        MyUtils::StatusFileSet(mOldGamesDirPath / "VER", name, value);
}

int THumanInputDevices::Load(void* /*initData*/)
{
    // Another module may have started SDL_ttf already, so it is started only when needed. Without
    // it the font below could not be opened, and Load gives up before it has created anything.
    if (!TTF_WasInit() && TTF_Init() == -1) {
        std::printf("TTF_Init: %s\n", SDL_GetError());
        return -1;
    }
    Hide();
    TApplication* app = pApplication ? pApplication : pApp;
    if (app == nullptr)
        return -1;
    pDBMngr = app->GetModuleByName("DBManager1");
    pClient = dynamic_cast<TAnyGameClient*>(app->GetModuleByName("GameClient1"));
    // Tested before any driver, task or listener is created, so a return of -1 leaves no thread to
    // stop and no handler pointing at this object.
    if (pDBMngr == nullptr || app->GUI() == nullptr || pClient == nullptr)
        return -1;
    load();
    // -1 stands for no position yet; Ioctl fills both in with the first mouse button event or drag
    // it sees while the window is hidden.
    mPopupMouseX = -1;
    mPopupMouseY = -1;
    pStartCalibTask = nullptr;

    // Has to come before the first StatusFile call, here and in LoadTouch, LoadKeyboard and
    // LoadReader: with an empty path nothing is written.
    mOldGamesDirPath = StringParam("OldGamesDir");
    // Sets all twelve entries, three devices with four keys each, to a dash, so that a device not
    // loaded this time does not keep showing values written earlier.
    for (const char* device : {"touch", "keyboard", "uid"})
        for (const char* key : {"type", "port", "status", "version"})
            StatusFile((std::string(device) + "." + key).c_str(), "-");

    TAppParam* type = app->GetOrSetParam("TOUCH_TYPE", std::to_string(TOUCH_OS), "Touch Type",
                                         "Connected touchscreen-a type(magic code).",
                                         PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP);
    TAppParam* port = app->GetOrSetParam(
        "TOUCH_PORT", "AUTO", "Touch Port",
        "Serial Port on which touch is connected in linux form ex.: /dev/ttyUSB0.., this is ignored for USB connected "
        "devices.",
        PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP);
    TouchType = type ? type->AsInteger(0) : 0;
    TouchPort = port ? port->AsString() : std::string();
    pDelayedCancelTask = nullptr;

    // The stored calibration counts only if all eight coordinates are non-zero. A missing
    // parameter reads as 0, so one absent value, or a true coordinate of 0, makes the whole set
    // incomplete.
    bool complete = true;
    for (int n = 0; n < 4; ++n) {
        const std::string key = "TOUCH_CALIB_" + std::to_string(n + 1);
        TAppParam* x = app->GetParam(key + "X", 13);
        TAppParam* y = app->GetParam(key + "Y", 13);
        mTouchCalibPointsX[n] = x ? static_cast<int>(x->AsInteger(0)) : 0;
        mTouchCalibPointsY[n] = y ? static_cast<int>(y->AsInteger(0)) : 0;
        complete = complete && mTouchCalibPointsX[n] != 0 && mTouchCalibPointsY[n] != 0;
    }
    const bool noClientId = app->ClientID().empty();
    LoadTouch(noClientId);
    // A touch driver of the table that started: restore its calibration,
    // or ask for one a little after start-up.
    if (hTouchDriver != nullptr) {
        // Without a client ID a calibration is asked for after 5 seconds, even if stored points
        // exist. With an ID it is asked for only when the points are incomplete, and then after 7
        // seconds.
        if (noClientId) {
            pStartCalibTask = AddStartCalibrationTask(5000, "THumanInputDevices::StartTouchCalibration, 5000");
        } else if (complete) {
            // The stored points are fed in as if the user had just clicked the four targets, in
            // the targets' order, and the calibration is then finished and saved as after a real
            // one. Taking it as the old calibration comes last, so that a later cancel returns to
            // these points.
            hTouchDriver->reset(false);
            for (int n = 0; n < 4; ++n)
                hTouchDriver->add_click(mTouchCalibPointsX[n], mTouchCalibPointsY[n], true, true);
            app->WriteLog(0, 0,
                          "SetCalibrationData CalibPoint1 %d,%d   CalibPoint2 %d,%d   CalibPoint3 %d,%d   "
                          "CalibPoint4 %d,%d",
                          mTouchCalibPointsX[0], mTouchCalibPointsY[0], mTouchCalibPointsX[1], mTouchCalibPointsY[1],
                          mTouchCalibPointsX[2], mTouchCalibPointsY[2], mTouchCalibPointsX[3], mTouchCalibPointsY[3]);
            hTouchDriver->finishCalibration();
            hTouchDriver->save_calibration();
            TakeAsOldCalibration();
        } else {
            pStartCalibTask = AddStartCalibrationTask(7000, "THumanInputDevices::StartTouchCalibration, 7000");
        }
    }
    // One endless task is made once and kept switched off. StartTouchCalibration and
    // KeepScreenAlive enable it, and CancelCalibration disables it again. The texts on the screen
    // promise 10 seconds, so they have to change together with CANCEL_AFTER_MS.
    pDelayedCancelTask = app->AddTimedTask(
        new TtthMember<THumanInputDevices, int>(this, &THumanInputDevices::CancelCalibration, CANCEL_AFTER_MS,
                                               TTimedTaskHandler::ENDLESS,
                                               "THumanInputDevices::CancelCalibration, 10000"),
        TASK_NORMAL);
    if (pDelayedCancelTask != nullptr)
        pDelayedCancelTask->Disable();

    LoadKeyboard();
    LoadReader();

    // These four handlers return nothing and take nothing, so one listener type and one loop serve
    // them. StartTouchCalibration returns an int and is therefore registered separately below.
    const std::pair<const char*, void (THumanInputDevices::*)()> handlers[] = {
        {"OnAllCreditPayOUT", &THumanInputDevices::OnAllCreditPayout},
        {"OnPayInCompleted", &THumanInputDevices::OnPayin},
        {"OnAdminKeyOut", &THumanInputDevices::OnAdminKeyOut},
        {"OnAdminKeyIn", &THumanInputDevices::OnAdminKeyIn}};
    for (const auto& handler : handlers)
        app->AddActionListener(handler.first,
                               new TahMember<THumanInputDevices, void>(this, handler.second,
                                                                      TActionHandler::ahtExecuteEndless),
                               ACTION_NORMAL);
    // The action leads to the same method as the start-up task, so a calibration can also be
    // requested while the station is running.
    app->AddActionListener("StartTouchCalibration",
                           new TahMember<THumanInputDevices, int>(this, &THumanInputDevices::StartTouchCalibration,
                                                                 TActionHandler::ahtExecuteEndless),
                           ACTION_NORMAL);

    // The touch test's screen-sized picture is made when a calibration
    // first succeeds, not at every start.
    SDL_Renderer* renderer = GetRenderer();
    const std::filesystem::path images = MyUtils::ImageDir();
    imgCalibrationPoint = MyUtils::LoadTexture(renderer, (images / "TouchCalibPoint.png").string());
    imgCalibrationConfirmBtn = MyUtils::LoadTexture(renderer, (images / "TouchCalibConfirmBtn.png").string());
    imgCalibrationCancelBtn = MyUtils::LoadTexture(renderer, (images / "TouchCalibCancelBtn.png").string());
    // Without blending the pictures replace the pixels beneath them, and transparent parts do not
    // let the background through.
    for (SDL_Texture* image : {imgCalibrationPoint, imgCalibrationConfirmBtn, imgCalibrationCancelBtn})
        if (image != nullptr)
            SDL_SetTextureBlendMode(image, SDL_BLENDMODE_NONE);
    // Only a warning: draw tests each picture before using it, and the confirm and cancel areas
    // react in Ioctl whether or not their pictures exist.
    if (!imgCalibrationPoint || !imgCalibrationConfirmBtn || !imgCalibrationCancelBtn)
        std::printf("WARNING! Can not load touch screen calibration images!!\n");
    // Without a font ShowText still records its string but makes no texture, so a calibration can
    // run, only without written instructions.
    mLabelFont = TTF_OpenFont((images / "AppFont.ttf").string().c_str(), 16);
    if (mLabelFont == nullptr)
        std::printf("Can not open font: %s\n", SDL_GetError());
    mTextColor = {255, 255, 255, 255};
    return 0;
}

// The codes given to a serial driver here are the ones Ioctl looks for when the driver posts them.
// The ten-byte touch asks for no progress and gets 0 in that place; the ASCII and binary ones get
// the real code.
touchdrv::TTouchEvents THumanInputDevices::SerialTouchEvents(bool progress)
{
    touchdrv::TTouchEvents events;
    for (int i = 0; i < 4; ++i)
        events.OnCalibrationTouchPoint[i] = kTouchPoints[i];
    events.OnCalibrationSuccess = EV_TOUCH_SUCCESS;
    events.OnCalibrationError = EV_TOUCH_ERROR;
    events.OnCommandSuccess = EV_TOUCH_COMMAND_OK;
    events.OnCommandError = EV_TOUCH_COMMAND_ERROR;
    events.OnResettingDevice = EV_TOUCH_RESETTING;
    events.OnOperating = EV_TOUCH_OPERATING;
    events.OnCommunicationError = EV_TOUCH_COMM_ERROR;
    events.OnProgress = progress ? EV_TOUCH_PROGRESS : 0;
    return events;
}

void THumanInputDevices::LoadTouch(bool /*noClientId*/)
{
    TApplication* app = pApplication;
    // Serves both the mouse and the OS touch type. It sets pMouseCalibrator and hTouchDriver to
    // the same object, and a non-null pMouseCalibrator later tells the other methods that
    // hTouchDriver is not a serial driver. Their casts to TSerialTouch depend on this, so the two
    // must be set together.
    auto mouseCalibrator = [&](const char* line) {
        app->WriteLog(kLoadLog, 0, "%s", line);
        TMouseCalibration* calibrator = nullptr;
        // A first failure is logged and answered with a second attempt in the reduced mode. Should
        // that one throw as well, the handlers at the end of LoadTouch catch it, and neither
        // pointer has been set by then.
        try {
            calibrator = new TMouseCalibration(true);
        } catch (const std::exception& e) {
            app->WriteLog(0xD01, 0, "Error LOADING Touchscreen driver. %s", e.what());
            // Finger events, scaling and swipes still need the calibrator;
            // only the X server's matrix is out of its reach.
            calibrator = new TMouseCalibration(false);
        }
        {
            TMouseCalibration::TInitData init;
            for (int i = 0; i < 4; ++i)
                init.SDLEventCode_OnCalibrationTouchPoint[i] = kTouchPoints[i];
            init.SDLEventCode_OnCalibrationTouchProgress = EV_TOUCH_PROGRESS;
            init.SDLEventCode_OnCalibrationError = EV_TOUCH_ERROR;
            init.SDLEventCode_OnCalibrationSuccess = EV_TOUCH_SUCCESS;
            init.SDLEventCode_OnSwipeEvent = EV_SWIPE;
            calibrator->Init(app, "MOUSECALIBRATOR1", &init, -1);
            pMouseCalibrator = calibrator;
            hTouchDriver = calibrator;
        }
    };
    // Failures may arrive as a plain C string, a std::string or a standard exception, so each has
    // its own handler. All three log the text and leave hTouchDriver null, and Load goes on to the
    // keyboard and the reader.
    try {
        if (TouchType == TOUCH_MOUSE) {
            SDL_ShowCursor(SDL_ENABLE);
            StatusFile("touch.type", "Mouse");
            StatusFile("touch.port", "USB");
            // No serial port is opened for this type. From here on TouchPort is only text, which
            // OnStartCalibration puts into its message.
            TouchPort = "No touch port - using mouse!!!";
            mouseCalibrator("Loading Mouse Calibrator(without touchscreens)");
        } else if (TouchType == TOUCH_OS) {
            StatusFile("touch.type", "OSTouch");
            StatusFile("touch.port", "USB");
            TouchPort = "USB via /dev/psaux - you need kernel support for this!!!";
            mouseCalibrator("Loading /dev/psaux Mouse Calibrator(for touchscreens with USB)");
        } else if (TouchType == TOUCH_TENBYTE_SERIAL) {
            StatusFile("touch.type", "TenByteTouch");
            StatusFile("touch.port", TouchPort);
            app->WriteLog(kLoadLog, 0, "Loading ten-byte touch on %s", TouchPort.c_str());
            hTouchDriver = new tenbytetouchdrv::TTenByteTouch(TouchPort, 1, SerialTouchEvents(false));
        } else if (TouchType == TOUCH_ASCII_SERIAL) {
            StatusFile("touch.type", "AsciiTouch");
            StatusFile("touch.port", TouchPort);
            app->WriteLog(kLoadLog, 0, "Loading ASCII touch on \"%s\"", TouchPort.c_str());
            hTouchDriver = new asciitouchdrv::TAsciiTouch(TouchPort, 3, SerialTouchEvents(true));
        } else if (TouchType == TOUCH_BINARY_SERIAL) {
            StatusFile("touch.type", "BinaryTouch");
            StatusFile("touch.port", TouchPort);
            app->WriteLog(kLoadLog, 0, "Loading binary touch on %s", TouchPort.c_str());
            hTouchDriver = new binarytouchdrv::TBinaryTouch(TouchPort, 2, SerialTouchEvents(true));
        } else {
            // An unlisted type is no failure: no driver is set, Load then skips the calibration,
            // and the keyboard and reader are still loaded. The return also passes over the
            // closing line that would report a load error.
            app->WriteLog(kLoadLog, 0, "NOT LOADING Touchscreen driver. Type=%d, Port=%s", static_cast<int>(TouchType),
                          TouchPort.c_str());
            return;
        }
    } catch (const char* text) {
        app->WriteLog(0xD01, 0, "Error LOADING Touchscreen driver. %s", text);
        hTouchDriver = nullptr;
    } catch (const std::string& text) {
        app->WriteLog(0xD01, 0, "Error LOADING Touchscreen driver. %s", text.c_str());
        hTouchDriver = nullptr;
    } catch (const std::exception& e) {
        // An empty port name: the station starts without the touch screen.
        app->WriteLog(0xD01, 0, "Error LOADING Touchscreen driver. %s", e.what());
        hTouchDriver = nullptr;
    }
    app->WriteLog(kLoadLog, 0, hTouchDriver != nullptr ? "load OK" : "load ERROR");
}

namespace {

// The button keyboards: KEYBOARD_TYPE bits, status text, key map, event
// base (+1 press and communication error, +2 release), loading line; the
// first row whose bits the type carries is loaded.
struct TKeyboardRow {
    uint32_t code;
    const char* type;
    // Held as a function and called only in LoadKeyboard, so that building this table does not
    // need the key maps to exist already.
    const keyboard_drv::TKeyMap& (*map)();
    // True reads the repeat and poll timings from the station's parameters; false keeps the fixed
    // values in LoadKeyboard.
    bool timingFromSettings;
    bool beeps;
    const char* line;
};

const TKeyboardRow kKeyboards[] = {
    {THumanInputDevices::KEYBOARD_TKP1, "TKP1", keyboard_drv::KeyboardKeyCodes, false, true,
     "Loading Keyboard TKP1"},
    {THumanInputDevices::KEYBOARD_TVX, "TVX", keyboard_drv::TrivexaKeyCodes, false, true,
     "Loading Keyboard TVX-KEYBOARD"},
    {THumanInputDevices::KEYBOARD_FYO, "FYO", keyboard_drv::FYOKeyCodes, true, false,
     "Loading Keyboard FYO-KEYBOARD"},
    {THumanInputDevices::KEYBOARD_FYO_V2, "TVX V2", keyboard_drv::FYOV2KeyCodes, true, false,
     "Loading Keyboard FYO-KEYBOARD V2"},
};

// Creates the parameter with its default when it is absent and keeps the low eight bits, since the
// driver takes one byte. In units of 10 ms the default of 80 means 800 ms and the largest value,
// 255, means 2.55 seconds. A larger setting wraps round: 300 becomes 44, and 256 becomes 0.
uint8_t TimingParam(TApplication* app, const char* name, const char* value, const char* caption,
                    const char* description)
{
    TAppParam* p = app->GetOrSetParam(name, value, caption, description, PARAM_READ_MINE_OR_GROUP_OR_GLOBAL_WRITE_GROUP);
    return static_cast<uint8_t>((p ? p->AsInteger(0) : 0) & 0xFF);
}

} // namespace

void THumanInputDevices::LoadKeyboard()
{
    TApplication* app = pApplication;
    KeyboardType = static_cast<int>(IntegerParam("KEYBOARD_TYPE"));
    KeyboardPort = StringParam("KEYBOARD_PORT");
    for (const TKeyboardRow& row : kKeyboards) {
        // Further bits in the type do not matter here, as long as all bits of the row's code are
        // set.
        if ((KeyboardType & row.code) != row.code)
            continue;
        StatusFile("keyboard.type", row.type);
        StatusFile("keyboard.port", KeyboardPort);
        app->WriteLog(kLoadLog, 0, "%s on %s", row.line, KeyboardPort.c_str());
        // Repeat delay, repeat interval and poll interval in units of 10 ms: 800 ms, 50 ms and no
        // added pause. Rows that read their timing from the settings replace all three, and their
        // default poll pause is 4, which adds 40 ms.
        uint8_t timing[3] = {80, 5, 0};
        if (row.timingFromSettings) {
            timing[0] = TimingParam(app, "KEYBOARD_RPT_INIT_DELAY", "80", "Key Repeat Initial Delay",
                                    "Delay to start repeating keys. The unit is 10ms.");
            timing[1] = TimingParam(app, "KEYBOARD_RPT_INTERVAL", "5", "Key Repeat Interval",
                                    "Delay during key repetition. The unit is 10ms.");
            timing[2] = TimingParam(app, "KEYBOARD_POLL_INTERVAL", "4", "Key Poll Interval",
                                    "Delay for keyboard typing. The keyboard itself adds 25ms, so a value of 0 means "
                                    "25ms. The unit is 10ms.");
        }
        const int base = static_cast<int>(row.code);
        // A key reader built into the keyboard reports under READER_KEYBOARD instead of the
        // keyboard's own base, so key in and key out have the same form as those of a separate
        // reader.
        hKeyboardDriver = keyboard_drv::Init(KeyboardPort.c_str(), &row.map(), base + 1, base + 2, base + 1,
                                             READER_KEYBOARD | KEY_IN_BIT, READER_KEYBOARD | KEY_OUT_BIT, nullptr,
                                             timing[0], timing[1], timing[2]);
        // The handle is untyped, so the Destroy that fits it is remembered beside it; Unload could
        // not otherwise tell which driver made it.
        mKeyboardStop = keyboard_drv::Destroy;
        keyboard_drv::Reset(hKeyboardDriver);
        // Switches on the key beep and sounds long, short, long as an audible sign that the
        // keyboard was started.
        if (row.beeps) {
            keyboard_drv::EnableAutoBeep(hKeyboardDriver);
            keyboard_drv::Beep(hKeyboardDriver, LONG_BEEP);
            keyboard_drv::Beep(hKeyboardDriver, SHORT_BEEP);
            keyboard_drv::Beep(hKeyboardDriver, LONG_BEEP);
        }
        app->WriteLog(kLoadLog, 0, hKeyboardDriver != nullptr ? "load OK" : "load ERROR");
        return;
    }
    // This keyboard has a driver of its own with a different Init, so it cannot be a row of the
    // table. It is reached only when no row matched.
    if ((KeyboardType & KEYBOARD_GARNO) == KEYBOARD_GARNO) {
        StatusFile("keyboard.type", "GARNO");
        StatusFile("keyboard.port", KeyboardPort);
        app->WriteLog(kLoadLog, 0, "Loading Keyboard GARNO-KEYBOARD on %s", KeyboardPort.c_str());
        const int code = static_cast<int>(KEYBOARD_GARNO);
        hKeyboardDriver = key_garno_drv::Init(KeyboardPort.c_str(), code + 1, code + 2, code + 1);
        mKeyboardStop = key_garno_drv::Destroy;
        // The progress bar and the chip display exist only on this keyboard, so the task that
        // refreshes the bar twice a second and the listener for chip changes are registered only
        // in this branch.
        app->AddTimedTask(new TtthMember<THumanInputDevices, void>(this, &THumanInputDevices::KeyboardLedsUpdate, 500,
                                                                  TTimedTaskHandler::ENDLESS,
                                                                  "THumanInputDevices::KeyboardLedsUpdate"),
                          TASK_NORMAL);
        app->AddActionListener("ClientOnChipValueChange",
                               new TahMemberLarge<THumanInputDevices>(this, &THumanInputDevices::OnBettingChipValueChange,
                                                                      nullptr, TActionHandler::ahtExecuteEndless),
                               ACTION_NORMAL);
        app->WriteLog(kLoadLog, 0, hKeyboardDriver != nullptr ? "load OK" : "load ERROR");
        return;
    }
    app->WriteLog(kLoadLog, 0, "NOT LOADING Keyboard driver. Type=%d", static_cast<int>(KeyboardType));
}

void THumanInputDevices::LoadReader()
{
    TApplication* app = pApplication;
    UIdType = static_cast<int>(IntegerParam("ADMIN_KEY_TYPE"));
    UIdPort = StringParam("ADMIN_KEY_PORT");
    if ((UIdType & READER_KEYBOARD) == READER_KEYBOARD) {
        StatusFile("uid.type", "1Wire(Kbrd)");
        StatusFile("uid.port", KeyboardPort);
        app->WriteLog(kLoadLog, 0, "Using UID device from keyboard on %s", UIdPort.c_str());
        // The reader sits in the keyboard and shares its handle, which is why LoadKeyboard has to
        // run before LoadReader. mReaderStop is left unset on purpose of that sharing: Unload then
        // stops the driver once, through mKeyboardStop, and not twice.
        hUIdDriver = hKeyboardDriver;
        app->WriteLog(kLoadLog, 0, hUIdDriver != nullptr ? "load OK" : "load ERROR");
        return;
    }
    if ((UIdType & READER_ONE_WIRE) == READER_ONE_WIRE) {
        StatusFile("uid.type", "1Wire(RS232)");
        StatusFile("uid.port", UIdPort);
        app->WriteLog(kLoadLog, 0, "Loading UID device ONE_WIRE_ID_OVER_RS232 on %s", UIdPort.c_str());
        auto init = std::make_unique<onewireiddrv::TOneWireIdInitData>();
        *init = {};
        // A path the field cannot hold whole would name another port.
        if (UIdPort.size() < sizeof init->pSerialDeviceFileName) {
            // The size test above leaves room for the closing zero, which the + 1 copies too: a
            // field of 100 bytes takes names of up to 99 characters. With a longer name no driver
            // is started, and the log reports a load error.
            std::memcpy(init->pSerialDeviceFileName, UIdPort.c_str(), UIdPort.size() + 1);
            init->OnKeyInsertUserCode = READER_ONE_WIRE | KEY_IN_BIT;
            init->OnKeyEjectUserCode = READER_ONE_WIRE | KEY_OUT_BIT;
            onewireiddrv::Init(&hUIdDriver, init.get());
            mReaderStop = onewireiddrv::Destroy;
        }
        app->WriteLog(kLoadLog, 0, hUIdDriver != nullptr ? "load OK" : "load ERROR");
        return;
    }
    if ((UIdType & READER_RFID) == READER_RFID) {
        StatusFile("uid.type", "acornRFID");
        StatusFile("uid.port", UIdPort);
        app->WriteLog(kLoadLog, 0, "Loading UID device ACORN_RFID on %s", UIdPort.c_str());
        hUIdDriver = RFID_drv::Init(UIdPort.c_str(), READER_RFID | KEY_IN_BIT, READER_RFID | KEY_OUT_BIT,
                                    READER_RFID | 1, nullptr);
        mReaderStop = RFID_drv::Destroy;
        app->WriteLog(kLoadLog, 0, hUIdDriver != nullptr ? "load OK" : "load ERROR");
        return;
    }
    if ((UIdType & READER_RFID_2) == READER_RFID_2) {
        StatusFile("uid.type", "drevRFID");
        StatusFile("uid.port", UIdPort);
        app->WriteLog(kLoadLog, 0, "Loading UID device DREV_RFID on %s", UIdPort.c_str());
        // Besides card in, card out and loss of contact, this reader also reports its return, and
        // that code is the bare READER_RFID_2 with no further bit. Ioctl relies on this
        // difference.
        hUIdDriver = quborfid_drv::Init(UIdPort.c_str(), READER_RFID_2 | KEY_IN_BIT, READER_RFID_2 | KEY_OUT_BIT,
                                        READER_RFID_2 | 1, READER_RFID_2);
        mReaderStop = quborfid_drv::Destroy;
        app->WriteLog(kLoadLog, 0, hUIdDriver != nullptr ? "load OK" : "load ERROR");
        return;
    }
    app->WriteLog(kLoadLog, 0, "NOT LOADING UserID driver. Type=%d", static_cast<int>(UIdType));
}

// The task runs once. The caller keeps the returned pointer in pStartCalibTask so that the start
// can still be called off, and StartTouchCalibration clears it when the time has come.
tavik_sdl2::TTimedTaskHandler* THumanInputDevices::AddStartCalibrationTask(uint32_t ms, const char* name)
{
    return pApplication->AddTimedTask(new TtthMember<THumanInputDevices, int>(
                                          this, &THumanInputDevices::StartTouchCalibration, ms,
                                          TTimedTaskHandler::EXECUTE_ONCE, name),
                                      TASK_DRAW);
}

// Makes the present calibration the one CancelCalibration goes back to. An exception ends here as
// a log line, so that Load can continue with the other devices and SaveCalibration still hides its
// window.
void THumanInputDevices::TakeAsOldCalibration()
{
    // A device that lost its matrix property leaves the old calibration as it was.
    try {
        hTouchDriver->update_old_calibration();
    } catch (const std::exception& e) {
        if (pApplication != nullptr)
            pApplication->WriteLog(0xD01, 0, "TOUCH: %s", e.what());
    }
}

int THumanInputDevices::Unload()
{
    // The handlers go first: the tasks and listeners hold a pointer to this object and would
    // otherwise still be able to run while the textures, font and drivers below are being
    // released.
    if (pApplication != nullptr)
        pApplication->UnregisterAllActionHandlersByRelatedObject(this, true);
    for (SDL_Texture** image : {&imgCalibrationConfirmBtn, &imgCalibrationCancelBtn, &imgCalibrationPoint}) {
        if (*image != nullptr)
            SDL_DestroyTexture(*image);
        *image = nullptr;
    }
    if (mLabelFont != nullptr)
        TTF_CloseFont(mLabelFont);
    mLabelFont = nullptr;
    // Only a serial touch driver is deleted here. With the mouse or OS touch, hTouchDriver is
    // merely a second pointer to the mouse calibrator, and only the pointer is cleared.
    if (hTouchDriver != nullptr && pMouseCalibrator == nullptr)
        delete hTouchDriver;
    hTouchDriver = nullptr;
    // Their threads post to the application's event queue and poll their
    // ports: none may outlive the module.
    if (mReaderStop != nullptr && hUIdDriver != nullptr)
        mReaderStop(hUIdDriver);
    if (mKeyboardStop != nullptr && hKeyboardDriver != nullptr)
        mKeyboardStop(hKeyboardDriver);
    // Cleared together with the handles, so a second Unload finds nothing left to stop.
    mReaderStop = mKeyboardStop = nullptr;
    hUIdDriver = hKeyboardDriver = nullptr;
    return 0;
}

// ---------------------------------------------------------------- events

void THumanInputDevices::DeferDraw(std::function<void()> step)
{
    // SDL's render calls belong to the thread that owns the renderer, so the event side only
    // queues its steps. A step runs later, when the event may be gone; callers therefore capture
    // copied values, never the event itself. Without an application the step is dropped.
    if (pApplication != nullptr)
        pApplication->DeferToDraw(step);
}

void THumanInputDevices::KeepScreenAlive()
{
    // With the calibration on the screen a start still pending is pointless and would begin it
    // anew, so it is called off, while the cancel task is enabled in case the user walks away.
    if (pStartCalibTask != nullptr)
        pStartCalibTask->Disable();
    if (pDelayedCancelTask != nullptr)
        pDelayedCancelTask->Enable();
}

void THumanInputDevices::ScheduleCancel(const char* name)
{
    // The delay of 1.5 seconds leaves the error text readable before the window goes. If the
    // window has been closed by then, CancelCalibration returns early and leaves the driver alone.
    if (pApplication != nullptr)
        pApplication->AddTimedTask(new TtthMember<THumanInputDevices, int>(this, &THumanInputDevices::CancelCalibration,
                                                                          1500, TTimedTaskHandler::EXECUTE_ONCE, name),
                                   TASK_NORMAL);
}

int THumanInputDevices::Ioctl(unsigned int id, unsigned long param)
{
    // The event travels as a pointer inside an integer parameter, so 0 means that there is none.
    // The method returns 1 for an event it has taken and 0 for one it leaves to others.
    if (id != IOCTL_SDL_EVENT || param == 0)
        return 0;
    const SDL_Event& event = *reinterpret_cast<const SDL_Event*>(param);
    TApplication* app = pApplication;
    const bool shown = isVisible();
    // The right and bottom edges do not belong to the area: with x 100 and w 50 it covers 100 to
    // 149.
    auto inside = [](const SDL_Rect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; };

    if (shown) {
        // While the window is shown, an event of whatever type counts as activity.
        KeepScreenAlive();
        if (event.type == SDL_MOUSEBUTTONDOWN) {
            const int x = event.button.x, y = event.button.y;
            DeferDraw([this, x, y] { OnMouseButtonDown(x, y); });
            return 1;
        }
        if (event.type == SDL_MOUSEBUTTONUP) {
            const int x = event.button.x, y = event.button.y;
            DeferDraw([this, x, y] { OnMouseButtonUp(x, y); });
            // Confirming needs status 5, a finished calibration, whereas the cancel area works at
            // every stage. The status goes back to 0 before either method runs, so a second
            // release on the confirm area cannot save again.
            if (inside(ConfirmBtnArea, x, y) && mCalibrationStatus == 5) {
                mCalibrationStatus = 0;
                app->WriteLog(kLoadLog, 0, "TOUCH: Pressed confirmed button...save calibration");
                SaveCalibration();
            } else if (inside(CancelBtnArea, x, y)) {
                mCalibrationStatus = 0;
                app->WriteLog(kLoadLog, 0, "TOUCH: Pressed cancel button...cancel calibration");
                CancelCalibration();
            }
            return 1;
        }
        // Motion is drawn only on the test picture. During the earlier stages it falls through to
        // the end of the method, where it is still taken.
        if (event.type == SDL_MOUSEMOTION && mCalibrationStatus == 5) {
            const int x = event.motion.x, y = event.motion.y;
            DeferDraw([this, x, y] { OnMouseMotion(x, y); });
            return 1;
        }
        // The clear key, given in both data fields, cancels the calibration. Other key presses are
        // taken without any effect, so they do nothing behind the window.
        if (event.type == SDL_USEREVENT && HasBits(event.user.code, inputcode::KEY_PRESS)) {
            const int a = static_cast<int>(reinterpret_cast<intptr_t>(event.user.data1));
            const int b = static_cast<int>(reinterpret_cast<intptr_t>(event.user.data2));
            if (a == CLEAR_KEY && b == CLEAR_KEY) {
                app->WriteLog(kLoadLog, 0, "TOUCH: Got key down event...cancel calibration");
                CancelCalibration();
            }
            return 1;
        }
    }

    // Driver events are taken whether or not the window is shown; while it is hidden they change
    // nothing on the screen. The tests look at bits and the first match returns, so their order is
    // part of the behaviour.
    if (event.type == SDL_USEREVENT) {
        const int32_t code = event.user.code;
        if (HasBits(code, EV_TOUCH_OPERATING)) {
            app->WriteLog(kLoadLog, 0, "TOUCH: Operation mode...");
            return 1;
        }
        if (HasBits(code, EV_TOUCH_RESETTING)) {
            app->WriteLog(kLoadLog, 0, "TOUCH: Initializing...");
            return 1;
        }
        if (HasBits(code, EV_TOUCH_COMMAND_OK)) {
            app->WriteLog(kLoadLog, 0, "TOUCH: Command Success.");
            return 1;
        }
        if (HasBits(code, EV_TOUCH_COMMAND_ERROR)) {
            app->WriteLog(kLoadLog, 0, "TOUCH: Command Error.");
            return 1;
        }
        if (HasBits(code, EV_TOUCH_PROGRESS)) {
            if (isVisible()) {
                DeferDraw([this] { OnTouchCalibProgress(); });
                KeepScreenAlive();
            }
            return 1;
        }
        for (int i = 0; i < 4; ++i) {
            if (HasBits(code, kTouchPoints[i])) {
                if (isVisible()) {
                    DeferDraw([this, i] { OnTouchCalibPoint(i); });
                    KeepScreenAlive();
                }
                return 1;
            }
        }
        if (HasBits(code, EV_TOUCH_SUCCESS)) {
            app->WriteLog(kLoadLog, 0, "TOUCH: Calibration successful.");
            if (isVisible()) {
                DeferDraw([this] { OnTouchCalibSuccess(); });
                KeepScreenAlive();
            }
            return 1;
        }
        if (HasBits(code, EV_TOUCH_ERROR)) {
            app->WriteLog(kLoadLog, 0, "TOUCH: Calibration error.");
            if (isVisible()) {
                // The driver packs the reason into the pointer field as a plain number. It is read
                // now, because the queued step must not depend on the event.
                const int reason = static_cast<int>(reinterpret_cast<intptr_t>(event.user.data1));
                DeferDraw([this, reason] { OnTouchCalibError(reason); });
                ScheduleCancel("THumanInputDevices::CancelCalibration,1500");
                app->WriteLog(kLoadLog, 0, "TOUCH: Got calib error event...cancel calibration");
            }
            return 1;
        }
        if (HasBits(code, EV_TOUCH_COMM_ERROR)) {
            app->WriteLog(kLoadLog, 0, "TOUCH: Communication error.");
            if (isVisible()) {
                DeferDraw([this] { OnTouchCalibCommunicationError(); });
                ScheduleCancel("THumanInputDevices::CancelCalibration, 1500");
                app->WriteLog(kLoadLog, 0, "TOUCH: Got device communication error event...cancel calibration");
            }
            return 1;
        }
        if (HasBits(code, READER_RFID_2 | READER_COMM_ERROR_BIT)) {
            app->WriteLog(kLoadLog, 0, "RFID: Communication error.");
            return 1;
        }
        // Compared for equality, unlike the tests above: the codes for card in and card out also
        // contain all bits of READER_RFID_2, and a bit test would take them as a restored
        // connection and keep them from other listeners.
        if (code == READER_RFID_2) {
            app->WriteLog(kLoadLog, 0, "RFID: Communication ok.");
            return 1;
        }
    }

    // Followed while the calibration is hidden too. Motion counts only with a button held, so a
    // drag moves the remembered position and a pointer merely passing over the screen does not.
    if (event.type == SDL_MOUSEBUTTONUP || event.type == SDL_MOUSEBUTTONDOWN) {
        mPopupMouseX = event.button.x;
        mPopupMouseY = event.button.y;
    } else if (event.type == SDL_MOUSEMOTION && event.motion.state != 0) {
        mPopupMouseX = event.motion.x;
        mPopupMouseY = event.motion.y;
    }
    if (!shown)
        return 0;
    if (event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP)
        return 1;
    // With the window open, key releases and events of the touch class stop here as well; for the
    // touch class a single shared bit is enough. Other user events pass on.
    if (event.type == SDL_USEREVENT) {
        const int32_t code = event.user.code;
        if (HasBits(code, inputcode::KEY_PRESS) || HasBits(code, inputcode::KEY_RELEASE) ||
            (code & inputcode::TOUCH_CLASS) != 0)
            return 1;
    }
    return 0;
}

// ---------------------------------------------------------------- calibration

int THumanInputDevices::StartTouchCalibration()
{
    // The one-shot task that may have led here is over after this run, so its pointer is dropped
    // first and KeepScreenAlive cannot disable it afterwards.
    pStartCalibTask = nullptr;
    TApplication* app = pApplication;
    if (app == nullptr)
        return 0;
    // Has its counterpart in ShowLadyWindow, which both SaveCalibration and CancelCalibration
    // send. A new way out of the calibration has to send it too.
    app->GenerateAction("HideLadyWindow", nullptr, ACTION_ANY);
    if (hTouchDriver != nullptr && pMouseCalibrator != nullptr)
        pMouseCalibrator->ResetCalibration();
    Show();
    DeferDraw([this] { OnStartCalibration(); });
    if (pDelayedCancelTask != nullptr)
        pDelayedCancelTask->Enable();
    mCalibrationStatus = 0;
    // Without a driver the window and its start message still appear; the cancel task enabled just
    // above takes them away again.
    if (hTouchDriver == nullptr)
        return 0;
    if (pMouseCalibrator != nullptr) {
        pMouseCalibrator->CalibrateDevice();
        return 0;
    }
    static const std::pair<int64_t, const char*> names[] = {
        {TOUCH_ASCII_SERIAL, "ASCII touch"},
        {TOUCH_TENBYTE_SERIAL, "ten-byte touch"},
        {TOUCH_BINARY_SERIAL, "binary touch"}};
    // LoadTouch sets either the mouse calibrator or one of the three serial drivers, and the first
    // case has returned above, so the cast holds. A refused start is only printed, and the window
    // then waits for the user or the cancel task.
    const int result = static_cast<touchdrv::TSerialTouch*>(hTouchDriver)->CalibrateDevice();
    for (const auto& name : names) {
        if (name.first != TouchType)
            continue;
        if (result == -1)
            std::printf("[TOCUH] %s error on CalibrateDevice\n", name.second);
        else if (result == -2)
            std::printf("[TOCUH] %s device busy on CalibrateDevice\n", name.second);
    }
    return 0;
}

int THumanInputDevices::SaveCalibration()
{
    TApplication* app = pApplication;
    if (hTouchDriver != nullptr) {
        if (app != nullptr)
            app->WriteLog(kLoadLog, 0, "TOUCH: Save calibration.");
        // Saved first and then taken as the old calibration, so that the next cancelled attempt
        // comes back to this result and not to the one before it.
        hTouchDriver->save_calibration();
        TakeAsOldCalibration();
    }
    // The cancel task may still be enabled at this point. When it fires, CancelCalibration finds
    // the window hidden, switches the task off and returns, so what was just saved stays.
    Hide();
    if (app != nullptr)
        app->GenerateAction("ShowLadyWindow", nullptr, ACTION_ANY);
    if (pStartCalibTask != nullptr)
        pStartCalibTask->Disable();
    return 0;
}

int THumanInputDevices::CancelCalibration()
{
    TApplication* app = pApplication;
    if (app != nullptr)
        app->WriteLog(kLoadLog, 0, "TOUCH: Cancel calibration.");
    // Comes before the visibility test so that the endless task is switched off even when there is
    // nothing to cancel.
    if (pDelayedCancelTask != nullptr)
        pDelayedCancelTask->Disable();
    // OnAdminKeyOut calls this at every removal of the key, mostly with no calibration open.
    // Without the early return each removal would reset the driver and send ShowLadyWindow for
    // nothing.
    if (!isVisible())
        return 0;
    if (app != nullptr)
        app->GenerateAction("ShowLadyWindow", nullptr, ACTION_ANY);
    if (hTouchDriver != nullptr) {
        // The calibrator (OS touch or serial driver) would otherwise go on
        // taking every touch as a calibration sample and apply the result.
        if (pMouseCalibrator != nullptr)
            pMouseCalibrator->EndCalibration();
        else
            static_cast<touchdrv::TSerialTouch*>(hTouchDriver)->EndCalibration();
        // The old calibration is put back before saving; saving first would make the abandoned
        // state permanent.
        hTouchDriver->reset(false);
        hTouchDriver->set_old_calibration();
        hTouchDriver->save_calibration();
    }
    Hide();
    return 0;
}

// ---------------------------------------------------------------- services

int THumanInputDevices::GetKeyCode(int16_t* KeyNumber, uint8_t* pBuffer)
{
    // hUIdDriver is untyped, so UIdType decides which driver may interpret it, and the pairs here
    // must match those in LoadReader. For READER_KEYBOARD it is the keyboard's own handle. With no
    // matching reader the result is -1.
    if (UIdType == READER_ONE_WIRE)
        return onewireiddrv::GetKeyCode(hUIdDriver, KeyNumber, pBuffer);
    if (UIdType == READER_KEYBOARD)
        return keyboard_drv::GetKeyCode(hUIdDriver, KeyNumber, pBuffer);
    if (UIdType == READER_RFID)
        return RFID_drv::GetKeyCode(hUIdDriver, KeyNumber, pBuffer);
    if (UIdType == READER_RFID_2)
        return quborfid_drv::GetKeyCode(hUIdDriver, KeyNumber, pBuffer);
    return -1;
}

// The drivers write a 16-bit number, so the address of the caller's int cannot be passed on and a
// local takes its place. keyNumber changes only on result 0; otherwise it keeps the caller's
// earlier value.
int THumanInputDevices::GetKeyCode(int& keyNumber, uint8_t* codeBytes)
{
    int16_t number = 0;
    const int result = GetKeyCode(&number, codeBytes);
    if (result == 0)
        keyNumber = number;
    return result;
}

int THumanInputDevices::Beep(EBeepType type)
{
    if (KeyboardType == KEYBOARD_TKP1)
        keyboard_drv::Beep(hKeyboardDriver, type);
    return -1;
}

// Does nothing for other keyboard types, so the credit and key handlers below can call it without
// knowing what is loaded.
void THumanInputDevices::SetAutoBeep(bool enabled)
{
    if (KeyboardType != KEYBOARD_TKP1)
        return;
    if (enabled)
        keyboard_drv::EnableAutoBeep(hKeyboardDriver);
    else
        keyboard_drv::DisableAutoBeep(hKeyboardDriver);
}

int THumanInputDevices::OpenSmallDoor()
{
    if (KeyboardType == KEYBOARD_GARNO)
        key_garno_drv::Motor1Command(hKeyboardDriver);
    return -1;
}

int THumanInputDevices::OpenBigDoor()
{
    if (KeyboardType == KEYBOARD_GARNO)
        key_garno_drv::Motor2Command(hKeyboardDriver);
    return -1;
}

int THumanInputDevices::ThirdChannelKeyboard()
{
    if (KeyboardType == KEYBOARD_GARNO)
        key_garno_drv::Led1Command(hKeyboardDriver);
    return -1;
}

void THumanInputDevices::KeyboardLedsUpdate()
{
    if (KeyboardType != KEYBOARD_GARNO)
        return;
    // The local copy of the pointer is tested and then used, so both steps see the same entry.
    // With no current one the bar is still updated, from a null handle.
    RNGDataPtr current = TRNGManager::GetCurrent();
    void* rpc = current ? current->pRPC : nullptr;
    key_garno_drv::ProgressBarUpdate(hKeyboardDriver, calclientdrv::TimeLeftPercent(rpc));
}

void THumanInputDevices::OnBettingChipValueChange(std::string, void* actionData, void*)
{
    if (KeyboardType != KEYBOARD_GARNO)
        return;
    // The place in this list is the number sent to the keyboard. The action's data is the chip
    // value itself rather than an address: 10 stands third and selects index 2, while a value not
    // listed, such as 50, leaves the display as it is.
    static const int chips[] = {1, 5, 10, 25};
    const intptr_t value = reinterpret_cast<intptr_t>(actionData);
    for (int index = 0; index < 4; ++index)
        if (value == chips[index])
            key_garno_drv::SetSelectedChip(hKeyboardDriver, index);
}

void THumanInputDevices::SetRouletteClient()
{
    // The cast gives null when the module is missing or of another type; OnAdminKeyOut allows for
    // that.
    pClient = pApp ? dynamic_cast<TAnyGameClient*>(pApp->GetModuleByName("GameClient1")) : nullptr;
}

// The key beep follows the credit: on with a pay-in, off once everything is paid out. The admin
// key switches it on as well, and its removal switches it off only when no credit is left.
void THumanInputDevices::OnPayin()
{
    SetAutoBeep(true);
}

void THumanInputDevices::OnAllCreditPayout()
{
    SetAutoBeep(false);
}

void THumanInputDevices::OnAdminKeyIn()
{
    SetAutoBeep(true);
}

void THumanInputDevices::OnAdminKeyOut()
{
    // While bettable credit remains the beep is left on, because the player goes on using the
    // keyboard. It is also left as it is when the client or its balance manager is missing.
    if (pClient != nullptr && pClient->BalanceManager() != nullptr &&
        pClient->BalanceManager()->GetBettableCredit().IsEmpty())
        SetAutoBeep(false);
    if (pApplication != nullptr)
        pApplication->WriteLog(kLoadLog, 0, "TOUCH: Got admin key out event...cancel calibration");
    CancelCalibration();
}

// ---------------------------------------------------------------- drawing

void THumanInputDevices::ShowText(const std::string& text)
{
    // The string is recorded and a redraw requested before the font is tested, so both happen even
    // when no texture can be made.
    mShownText = text;
    MarkChanged();
    if (mLabelFont == nullptr)
        return;
    SDL_Renderer* renderer = GetRenderer();
    SDL_Surface* surface = TTF_RenderUTF8_Blended(mLabelFont, text.c_str(), mTextColor);
    if (surface == nullptr || renderer == nullptr) {
        if (surface)
            SDL_FreeSurface(surface);
        return;
    }
    // The previous text is given up only now that the new surface exists; after a failure above,
    // the old text stays on the screen.
    if (mpInfoText != nullptr)
        SDL_DestroyTexture(mpInfoText);
    mpInfoText = SDL_CreateTextureFromSurface(renderer, surface);
    // The area takes the size of the rendered text, so the text is drawn unscaled.
    mInfoTextDest = {80, 80, surface->w, surface->h};
    SDL_FreeSurface(surface);
}

void THumanInputDevices::OnStartCalibration()
{
    mCalibrationStatus = 0;
    ShowText("Starting Calibration... (please connect your touchscreen device on " + TouchPort +
             " or wait 10 seconds to abort)");
}

void THumanInputDevices::OnTouchCalibPoint(int index)
{
    // Targets 0 to 3 become status 1 to 4, since 0 already means starting. For the third target
    // the index is 2 and the status 3, and draw subtracts the 1 again to fetch its position.
    mCalibrationStatus = index + 1;
    const std::string point = "Point " + std::to_string(index + 1);
    const bool mouse = TouchType == TOUCH_MOUSE;
    // Begun anew for each target, so the dots added by OnTouchCalibProgress start from none. This
    // line is not shown until the first progress event; until then the longer text with the
    // waiting time stands.
    mText = (mouse ? "Please click and hold " : "Please touch and hold ") + point + " ";
    if (pApplication != nullptr)
        pApplication->WriteLog(kLoadLog, 0, "TOUCH: Calibrating device. Touch %s.", point.c_str());
    if (mouse)
        ShowText("Please click and hold " + point + " (or wait 10 seconds to abort).");
    else if (TouchType == TOUCH_OS)
        ShowText("Please touch and hold " + point + " (or wait 10 seconds to abort).");
    else
        ShowText("Please touch " + point + " (or wait 10 seconds to abort).");
}

void THumanInputDevices::OnTouchCalibProgress()
{
    // One dot per progress event tells the user that the touch is being held long enough to count.
    mText += ".";
    ShowText(mText);
}

void THumanInputDevices::OnTouchCalibSuccess()
{
    // Set before the picture is made: if that fails, the confirm and cancel buttons work all the
    // same and only the drawing test is lost.
    mCalibrationStatus = 5;
    ShowText("Calibration OK. Test your touchscreen and save or discard changes.");
    SDL_Renderer* renderer = GetRenderer();
    // Made at the first success and reused afterwards. It has to be a target texture, because the
    // touch marks are drawn into it and must last from one frame to the next.
    if (renderer != nullptr && mpTestTexture == nullptr && getWidth() > 0 && getHeight() > 0)
        mpTestTexture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, getWidth(),
                                          getHeight());
    if (renderer == nullptr || mpTestTexture == nullptr)
        return;
    // The renderer is shared, so its target and draw colour are remembered here and put back at
    // the end; otherwise what is drawn next would land in the test picture.
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, mpTestTexture);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    // Wipes the marks of an earlier test, since the texture is reused.
    SDL_RenderClear(renderer);
    if (mLabelFont != nullptr) {
        // Painted into the picture once, at y 100, so that it stands below the line that ShowText
        // puts at y 80.
        SDL_Surface* surface = TTF_RenderUTF8_Blended(
            mLabelFont, "New settings will be discarded automaticaly after 10 seconds of inactivity...", mTextColor);
        if (surface != nullptr) {
            SDL_Texture* notice = SDL_CreateTextureFromSurface(renderer, surface);
            SDL_Rect dest = {80, 100, surface->w, surface->h};
            SDL_RenderCopy(renderer, notice, nullptr, &dest);
            SDL_DestroyTexture(notice);
            SDL_FreeSurface(surface);
        }
    }
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_SetRenderTarget(renderer, target);
}

void THumanInputDevices::OnTouchCalibError(int reason)
{
    // The status is left alone, so the current target stays visible behind the message until the
    // delayed cancel closes the window.
    ShowText(reason == 1   ? "Calibration ERROR - double click detected!"
             : reason == 2 ? "Calibration ERROR - missclick detected!"
                           : "Calibration ERROR!");
}

void THumanInputDevices::OnTouchCalibCommunicationError()
{
    ShowText("Touchscreen Communication error");
}

namespace {

SDL_Color DotColour()
{
    switch (TerminalFlavour) {
    case TRIVEXA_FLAVOUR:
    case UDN_FLAVOUR:
        return {255, 255, 255, 255};
    case NARO2_FLAVOUR:
    case KORVA_FLAVOUR:
    case MORVELT_FLAVOUR:
        return {255, 255, 0, 255};
    default:
        return {0, 0, 0, 255};
    }
}

// Draws into the test surface; the renderer's target and colour are kept.
template <class F>
void DrawOnSurface(SDL_Renderer* renderer, SDL_Texture* surface, F&& step)
{
    // Without a test picture the step is not run at all, so touches before the first successful
    // calibration leave no mark.
    if (renderer == nullptr || surface == nullptr)
        return;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderTarget(renderer, surface);
    step();
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    SDL_SetRenderTarget(renderer, target);
}

} // namespace

void THumanInputDevices::OnMouseButtonDown(int x, int y)
{
    // Event coordinates serve unchanged as picture coordinates. This fits because the component
    // lies at 0, 0 and the picture has its size.
    SDL_Renderer* renderer = GetRenderer();
    DrawOnSurface(renderer, mpTestTexture, [&] {
        const SDL_Color c = DotColour();
        SDL_SetRenderDrawColor(renderer, c.r, c.g, c.b, 255);
        SDL_RenderDrawPoint(renderer, x, y);
    });
    MarkChanged();
}

// Each motion event adds a single point, so a slow drag gives a dense line and a fast one separate
// dots.
void THumanInputDevices::OnMouseMotion(int x, int y)
{
    OnMouseButtonDown(x, y);
}

void THumanInputDevices::OnMouseButtonUp(int x, int y)
{
    SDL_Renderer* renderer = GetRenderer();
    DrawOnSurface(renderer, mpTestTexture, [&] {
        SDL_SetRenderDrawColor(renderer, 0, 255, 0, 255);
        // A square of 10 by 10 pixels around the release point: for 200, 100 it covers 195 to 204
        // and 95 to 104.
        const SDL_Rect square = {x - 5, y - 5, 10, 10};
        SDL_RenderFillRect(renderer, &square);
    });
    MarkChanged();
}

void THumanInputDevices::draw()
{
    SDL_Renderer* renderer = GetRenderer();
    if (renderer == nullptr)
        return;
    Uint8 r, g, b, a;
    SDL_GetRenderDrawColor(renderer, &r, &g, &b, &a);
    SDL_SetRenderDrawColor(renderer, kBackground.r, kBackground.g, kBackground.b, kBackground.a);
    SDL_RenderFillRect(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, r, g, b, a);
    // Read once, so that the range test and the index taken from it use the same value even if the
    // event side changes the status meanwhile.
    const int status = mCalibrationStatus;
    if (status >= 1 && status <= 4 && imgCalibrationPoint != nullptr && hTouchDriver != nullptr) {
        const Calibrator::CalibrationPoint& p = hTouchDriver->getCalibrationPoint(status - 1);
        int w = 0, h = 0;
        SDL_QueryTexture(imgCalibrationPoint, nullptr, nullptr, &w, &h);
        // Centres the picture on the target: with a width of 64 and a target x of 100 it starts at
        // 68.
        const SDL_Rect dest = {p.RenderTargetX - w / 2, p.RenderTargetY - h / 2, w, h};
        SDL_RenderCopy(renderer, imgCalibrationPoint, nullptr, &dest);
    } else if (status == 5) {
        // The test picture covers the whole component, so it goes first and the buttons are drawn
        // over it.
        if (mpTestTexture != nullptr) {
            const SDL_Rect dest = getDestRect();
            SDL_RenderCopy(renderer, mpTestTexture, nullptr, &dest);
        }
        if (imgCalibrationCancelBtn != nullptr)
            SDL_RenderCopy(renderer, imgCalibrationCancelBtn, nullptr, &CancelBtnArea);
        if (imgCalibrationConfirmBtn != nullptr)
            SDL_RenderCopy(renderer, imgCalibrationConfirmBtn, nullptr, &ConfirmBtnArea);
    }
    // Drawn last and at every status, since the background or the test picture would otherwise
    // cover it.
    if (mpInfoText != nullptr)
        SDL_RenderCopy(renderer, mpInfoText, nullptr, &mInfoTextDest);
}
