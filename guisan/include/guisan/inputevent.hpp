/*
 * Takes the modifier states once at construction and offers no setter for them, so handlers given
 * the same event read the same states.
 */
#pragma once
// An event from the input, with the modifier states and a consumed flag.
#include "guisan/event.hpp"

namespace gcn {

class InputEvent : public Event {
public:
    InputEvent(Widget* source, bool isShiftPressed, bool isControlPressed, bool isAltPressed, bool isMetaPressed)
        : Event(source), mShiftPressed(isShiftPressed), mControlPressed(isControlPressed),
          mAltPressed(isAltPressed), mMetaPressed(isMetaPressed)
    {
    }
    bool isShiftPressed() const { return mShiftPressed; }
    bool isControlPressed() const { return mControlPressed; }
    bool isAltPressed() const { return mAltPressed; }
    bool isMetaPressed() const { return mMetaPressed; }
    // One-way: no method here clears the flag, so a later handler still sees that an earlier one
    // consumed the event.
    void consume() { mIsConsumed = true; }
    bool isConsumed() const { return mIsConsumed; }

protected:
    bool mShiftPressed;
    bool mControlPressed;
    bool mAltPressed;
    bool mMetaPressed;
    bool mIsConsumed = false;
};

} // namespace gcn
