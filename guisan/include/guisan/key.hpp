/*
 * Wraps one int that holds either a character code or a value of the enum, with tests that sort it
 * by numeric range.
 */
#pragma once
// A key value with an untyped user pointer (not owned). Values from 65536
// upwards are hardware buttons (X * 65536 + Y); SWIPE carries a TSwipeData.
namespace gcn {

class Key {
public:
    Key(int value = 0) : mValue(value) {}

    // Tab (9) counts as a character, but ENTER (10) and the codes 127 to 161 do not.
    bool isCharacter() const { return (mValue >= 32 && mValue <= 126) || (mValue >= 162 && mValue <= 255) || mValue == 9; }
    bool isNumber() const { return mValue >= 48 && mValue <= 57; }
    bool isLetter() const
    {
        // 215 and 247 are left out because in Latin-1 they are the multiplication and division
        // signs: 228 is a letter, 215 is not.
        return (mValue >= 65 && mValue <= 90) || (mValue >= 97 && mValue <= 122) ||
               (mValue >= 192 && mValue <= 255 && mValue != 215 && mValue != 247);
    }
    int getValue() const { return mValue; }
    void setUserData(void* data) { mUserData = data; }
    void* getUserData() const { return mUserData; }
    // Compares the value alone, so two SWIPE keys with different user data are equal.
    bool operator==(const Key& key) const { return mValue == key.mValue; }
    bool operator!=(const Key& key) const { return mValue != key.mValue; }

    enum {
        SPACE = ' ',
        TAB = '\t',
        ENTER = '\n',
        // From here on the values lie above 255 and fail the character tests. They count up by one
        // (RIGHT_ALT is 1001), so a name inserted in between shifts the ones after it.
        LEFT_ALT = 1000,
        RIGHT_ALT,
        LEFT_SHIFT,
        RIGHT_SHIFT,
        LEFT_CONTROL,
        RIGHT_CONTROL,
        LEFT_META,
        RIGHT_META,
        LEFT_SUPER,
        RIGHT_SUPER,
        INSERT,
        HOME,
        PAGE_UP,
        DELETE,
        END,
        PAGE_DOWN,
        ESCAPE,
        CAPS_LOCK,
        BACKSPACE,
        F1,
        F2,
        F3,
        F4,
        F5,
        F6,
        F7,
        F8,
        F9,
        F10,
        F11,
        F12,
        F13,
        F14,
        F15,
        PRINT_SCREEN,
        SCROLL_LOCK,
        PAUSE,
        NUM_LOCK,
        ALT_GR,
        LEFT,
        RIGHT,
        UP,
        DOWN,
        SWIPE = 10000
    };

    // First value of the hardware-button keys.
    static constexpr int HARDWARE_BUTTON_BASE = 65536;

protected:
    int mValue;
    // Copying a Key copies only this pointer, so the data must outlive every copy that is still
    // read.
    void* mUserData = nullptr;
};

} // namespace gcn
