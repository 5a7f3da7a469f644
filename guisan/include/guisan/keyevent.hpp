/*
 * Adds the key, its press or release type and the numeric pad flag to an input event. The key is
 * held by value, so the event does not depend on the caller's Key object.
 */
#pragma once
#include "guisan/inputevent.hpp"
#include "guisan/key.hpp"

namespace gcn {

class KeyEvent : public InputEvent {
public:
    // The same numbers as in KeyInput, though the type is stored unsigned here and as int there.
    enum { PRESSED = 0, RELEASED };

    KeyEvent(Widget* source, bool isShiftPressed, bool isControlPressed, bool isAltPressed, bool isMetaPressed,
             unsigned int type, bool isNumericPad, const Key& key)
        : InputEvent(source, isShiftPressed, isControlPressed, isAltPressed, isMetaPressed), mType(type),
          mIsNumericPad(isNumericPad), mKey(key)
    {
    }
    unsigned int getType() const { return mType; }
    bool isNumericPad() const { return mIsNumericPad; }
    const Key& getKey() const { return mKey; }

protected:
    unsigned int mType;
    bool mIsNumericPad;
    Key mKey;
};

} // namespace gcn
