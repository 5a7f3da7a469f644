#pragma once
// The human input devices module, "HID1": the one owner of the station's
// touch screen (or plain mouse), button keyboard and ID-key / card reader.
// It starts their drivers from the device-type settings, writes the device
// status files, takes the drivers' SDL user events, runs the full-screen
// touch calibration screen, and serves the key codes, beeps, door motors
// and keyboard lamps to the rest of the station.
#include <SDL2/SDL.h>

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "ITouchCalibration.h"
#include "TAppModule.h"
#include "TGuiComponent.h"
#include "terminal/drv/InputEventCodes.h"

class Calibrator;
class TAnyGameClient;
class TMouseCalibration;
namespace touchdrv {
struct TTouchEvents;
}
typedef struct _TTF_Font TTF_Font;

namespace tavik_sdl2 {
class TTimedTaskHandler;
}

class THumanInputDevices : public tavik_sdl2::TGuiComponent, public tavik_sdl2::TAppModule, public ITouchCalibration {
public:
    enum EBeepType { KEY_BEEP = 0, SHORT_BEEP = 1, LONG_BEEP = 2, LOGIN_BEEP = 3, LOGOUT_BEEP = 4 };

    // TOUCH_TYPE values.
    static constexpr int64_t TOUCH_MOUSE = 0;
    static constexpr int64_t TOUCH_ASCII_SERIAL = 0x11000;
    static constexpr int64_t TOUCH_TENBYTE_SERIAL = 0x12000;
    static constexpr int64_t TOUCH_BINARY_SERIAL = 0x14000;
    static constexpr int64_t TOUCH_OS = 0x18000;
    // KEYBOARD_TYPE models.
    static constexpr uint32_t KEYBOARD_TKP1 = 0x21000;
    static constexpr uint32_t KEYBOARD_TVX = 0x24000;
    static constexpr uint32_t KEYBOARD_FYO = 0x28000;
    static constexpr uint32_t KEYBOARD_FYO_V2 = 0x20400;
    static constexpr uint32_t KEYBOARD_GARNO = 0x20800;
    static constexpr uint32_t BEEPING_KEYBOARD = KEYBOARD_TKP1;

    // ADMIN_KEY_TYPE readers; a reader's key events carry its type with bit
    // 2 (key in) or bit 4 (key out) set.
    enum ReaderType : uint32_t {
        READER_ONE_WIRE = 0x101000,
        READER_KEYBOARD = 0x102000,
        READER_RFID = 0x104000,
        READER_RFID_2 = 0x108000,
    };
    // The bit every reader's code carries, whatever the reader.
    static constexpr uint32_t READER_CLASS = 0x100000;
    static constexpr uint32_t READER_COMM_ERROR_BIT = 1;
    static constexpr uint32_t KEY_IN_BIT = 2;
    static constexpr uint32_t KEY_OUT_BIT = 4;
    // Room a caller gives GetKeyCode: seven identifier bytes, one spare.
    static constexpr int KEY_CODE_BYTES = 8;

    // SDL user-event codes handed to the drivers.
    enum EventCode : int32_t {
        EV_TOUCH_COMM_ERROR = 0x10001,
        EV_TOUCH_POINT_1 = 0x10002,
        EV_TOUCH_POINT_2 = 0x10004,
        EV_TOUCH_POINT_3 = 0x10008,
        EV_TOUCH_POINT_4 = 0x10010,
        EV_TOUCH_PROGRESS = 0x10020,
        EV_TOUCH_SUCCESS = 0x10040,
        EV_TOUCH_ERROR = 0x10080,
        EV_TOUCH_OPERATING = 0x10100,
        EV_TOUCH_RESETTING = 0x10200,
        EV_TOUCH_COMMAND_OK = 0x10400,
        EV_TOUCH_COMMAND_ERROR = 0x10800,
        EV_SWIPE = inputcode::SWIPE,
    };
    // The Clear key's pair in a key press event.
    static constexpr int CLEAR_KEY = 218;
    static constexpr uint32_t CANCEL_AFTER_MS = 10000;

    THumanInputDevices();
    ~THumanInputDevices() override;

    // Draw thread: it creates textures.
    int Load(void* initData) override;
    int Unload() override;
    int Ioctl(unsigned int id, unsigned long param) override;
    void draw() override;
    bool MarksItsChanges() const override { return false; }

    int StartTouchCalibration() override;
    int SaveCalibration();
    int CancelCalibration();

    // 0 with the present key's number and its seven identifier bytes, else
    // non-zero; -1 when no reader of a known type is configured.
    // Virtual: a station without these devices may stand in its own.
    virtual int GetKeyCode(int16_t* KeyNumber, uint8_t* pBuffer);
    int GetKeyCode(int& keyNumber, uint8_t* codeBytes);
    virtual int Beep(EBeepType type);
    void SetAutoBeep(bool enabled);
    int OpenSmallDoor();
    int OpenBigDoor();
    int ThirdChannelKeyboard();
    int64_t GetKeyboardType() const { return KeyboardType; }
    void SetRouletteClient();
    int GetMouseX() const { return mPopupMouseX; }
    int GetMouseY() const { return mPopupMouseY; }
    void SetMouseX(int x) { mPopupMouseX = x; }
    void SetMouseY(int y) { mPopupMouseY = y; }

    // Action handlers and tasks.
    void OnPayin();
    void OnAllCreditPayout();
    void OnAdminKeyIn();
    void OnAdminKeyOut();
    void OnBettingChipValueChange(std::string name, void* actionData, void* userData);
    void KeyboardLedsUpdate();

    // Drawing steps of the calibration screen (draw thread).
    void OnStartCalibration();
    void OnTouchCalibPoint(int index);
    void OnTouchCalibProgress();
    void OnTouchCalibSuccess();
    void OnTouchCalibError(int reason);
    void OnTouchCalibCommunicationError();
    void OnMouseButtonDown(int x, int y);
    void OnMouseButtonUp(int x, int y);
    void OnMouseMotion(int x, int y);

    int CalibrationStatus() const { return mCalibrationStatus; }
    int64_t GetTouchType() const { return TouchType; }
    Calibrator* TouchDriver() const { return hTouchDriver; }
    // The calibration check's buttons on a 1920 x 1080 screen (scaled to
    // others); their pictures are painted to this size.
    static constexpr SDL_Rect kConfirmArea = {504, 760, 326, 134};
    static constexpr SDL_Rect kCancelArea = {1083, 760, 326, 134};
    const SDL_Rect& ConfirmArea() const { return ConfirmBtnArea; }
    const SDL_Rect& CancelArea() const { return CancelBtnArea; }
    void* KeyboardHandle() const { return hKeyboardDriver; }
    void* ReaderHandle() const { return hUIdDriver; }
    const std::string& InfoText() const { return mShownText; }
    // Whether the touch test's screen-sized picture is held.
    bool HoldsTestPicture() const { return mpTestTexture != nullptr; }

private:
    void StatusFile(const char* name, const std::string& value);
    void LoadTouch(bool noClientId);
    static touchdrv::TTouchEvents SerialTouchEvents(bool progress);
    void LoadKeyboard();
    void LoadReader();
    void ShowText(const std::string& text);
    void DeferDraw(std::function<void()> step);
    void KeepScreenAlive();
    void ScheduleCancel(const char* name);
    tavik_sdl2::TTimedTaskHandler* AddStartCalibrationTask(uint32_t ms, const char* name);
    void TakeAsOldCalibration();

    int64_t TouchType = 0;
    std::string TouchPort = "NOT_SET";
    Calibrator* hTouchDriver = nullptr;
    TMouseCalibration* pMouseCalibrator = nullptr;
    int64_t KeyboardType = 0;
    std::string KeyboardPort = "NOT_SET";
    void* hKeyboardDriver = nullptr;
    std::filesystem::path mOldGamesDirPath;
    SDL_Rect ConfirmBtnArea = kConfirmArea;
    SDL_Rect CancelBtnArea = kCancelArea;
    int64_t UIdType = 0;
    tavik_sdl2::TAppModule* pDBMngr = nullptr;
    TAnyGameClient* pClient = nullptr;
    int mTouchCalibPointsX[4] = {0, 0, 0, 0};
    int mTouchCalibPointsY[4] = {0, 0, 0, 0};
    std::string UIdPort = "NOT_SET";
    void* hUIdDriver = nullptr;
    // How Unload stops the drivers it started (nullptr: none, or the
    // reader is the keyboard's).
    void (*mKeyboardStop)(void*) = nullptr;
    void (*mReaderStop)(void*) = nullptr;
    SDL_Texture* imgCalibrationPoint = nullptr;
    SDL_Texture* imgCalibrationConfirmBtn = nullptr;
    SDL_Texture* imgCalibrationCancelBtn = nullptr;
    tavik_sdl2::TTimedTaskHandler* pDelayedCancelTask = nullptr;
    tavik_sdl2::TTimedTaskHandler* pStartCalibTask = nullptr;
    TTF_Font* mLabelFont = nullptr;
    SDL_Color mTextColor = {255, 255, 255, 255};
    // Written on the logic thread, read by the popup box.
    std::atomic<int> mPopupMouseX{0};
    std::atomic<int> mPopupMouseY{0};
    SDL_Texture* mpInfoText = nullptr;
    SDL_Texture* mpTestTexture = nullptr;
    SDL_Rect mInfoTextDest = {0, 0, 0, 0};
    std::string mText;
    std::string mShownText;
    // Written on the logic and the draw thread.
    std::atomic<int> mCalibrationStatus{0};
};
