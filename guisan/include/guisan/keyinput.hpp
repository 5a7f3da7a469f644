/*
 * A plain value record, filled through setters and read through getters; unlike KeyEvent it names
 * no source widget.
 */
#pragma once
// One queued key input.
#include "guisan/key.hpp"

namespace gcn {

class KeyInput {
public:
    enum { PRESSED = 0, RELEASED };

    // A default input reads as a press of key value 0, so its type does not show that it was never
    // filled.
    KeyInput() = default;
    // Sets only key and type; the modifiers and the numeric pad flag stay false until their
    // setters are called.
    KeyInput(const Key& key, int type) : mKey(key), mType(type) {}

    void setKey(const Key& key) { mKey = key; }
    const Key& getKey() const { return mKey; }
    void setType(int type) { mType = type; }
    int getType() const { return mType; }
    void setShiftPressed(bool pressed) { mShiftPressed = pressed; }
    bool isShiftPressed() const { return mShiftPressed; }
    void setControlPressed(bool pressed) { mControlPressed = pressed; }
    bool isControlPressed() const { return mControlPressed; }
    void setAltPressed(bool pressed) { mAltPressed = pressed; }
    bool isAltPressed() const { return mAltPressed; }
    void setMetaPressed(bool pressed) { mMetaPressed = pressed; }
    bool isMetaPressed() const { return mMetaPressed; }
    void setNumericPad(bool numpad) { mNumericPad = numpad; }
    bool isNumericPad() const { return mNumericPad; }

protected:
    Key mKey;
    int mType = PRESSED;
    bool mShiftPressed = false;
    bool mControlPressed = false;
    bool mAltPressed = false;
    bool mMetaPressed = false;
    bool mNumericPad = false;
};

} // namespace gcn
