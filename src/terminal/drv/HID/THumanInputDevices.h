#pragma once
// The human input devices module, "HID1": touch screens, button keyboards and
// ID-key / RFID readers. This is the station's stand-in until the real device
// drivers arrive: it answers the key reader and beep calls of the operator
// keys from the state that a reader driver (or a test) reports.
#include <cstdint>
#include <mutex>
#include <vector>

#include "TAppModule.h"

class THumanInputDevices : public tavik_sdl2::TAppModule {
public:
    enum EBeepType { KEY_BEEP = 0, SHORT_BEEP = 1, LONG_BEEP = 2, LOGIN_BEEP = 3, LOGOUT_BEEP = 4 };

    // ID reader types; a reader's key events carry its type with bit 2 (key
    // in) or bit 4 (key out) set.
    enum ReaderType : uint32_t {
        READER_ONE_WIRE = 0x101000,
        READER_KEYBOARD = 0x102000,
        READER_RFID = 0x104000,
        READER_RFID_2 = 0x108000,
    };
    static constexpr uint32_t KEY_IN_BIT = 2;
    static constexpr uint32_t KEY_OUT_BIT = 4;
    static constexpr uint32_t BEEPING_KEYBOARD = 0x21000;
    static constexpr int KEY_CODE_BYTES = 8;

    int Load(void* initData) override;

    void StartTouchCalibration();
    bool IsCalibrating() const { return mCalibrating; }
    // 0 with the key number and code bytes (seven; an RFID reader writes
    // eight), 1 when no key is present, -1 without a reader.
    int GetKeyCode(int& keyNumber, uint8_t* codeBytes);
    void Beep(EBeepType type);

    // ---- reported by the device drivers
    void SetReader(uint32_t readerType) { std::lock_guard<std::mutex> l(mMutex); mReaderType = readerType; }
    void SetKeyboardType(uint32_t keyboardType) { std::lock_guard<std::mutex> l(mMutex); mKeyboardType = keyboardType; }
    uint32_t GetKeyboardType() const { std::lock_guard<std::mutex> l(mMutex); return mKeyboardType; }
    // The last touch point of the touch screen; -1 when there is none (a
    // widget that took it sets it back to -1).
    int GetMouseX() const { std::lock_guard<std::mutex> l(mMutex); return mMouseX; }
    int GetMouseY() const { std::lock_guard<std::mutex> l(mMutex); return mMouseY; }
    void SetMouseX(int x) { std::lock_guard<std::mutex> l(mMutex); mMouseX = x; }
    void SetMouseY(int y) { std::lock_guard<std::mutex> l(mMutex); mMouseY = y; }
    // A key present in the reader (keyNumber), or none with an empty code.
    void SetPresentKey(int keyNumber, const std::vector<uint8_t>& code);
    // The beeps sounded, oldest first.
    std::vector<EBeepType> Beeps() const { std::lock_guard<std::mutex> l(mMutex); return mBeeps; }

private:
    mutable std::mutex mMutex;
    uint32_t mReaderType = 0;
    uint32_t mKeyboardType = 0;
    int mMouseX = -1;
    int mMouseY = -1;
    int mKeyNumber = 0;
    std::vector<uint8_t> mKeyCode;
    std::vector<EBeepType> mBeeps;
    bool mCalibrating = false;
};
