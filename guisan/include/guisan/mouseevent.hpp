/*
 * Extends an input event with the pointer action, button, position and click count. There are no
 * setters, but Gui is a friend and may change the fields of an existing event.
 */
#pragma once
#include "guisan/inputevent.hpp"

namespace gcn {

class Gui;

class MouseEvent : public InputEvent {
public:
    enum { MOVED = 0, PRESSED, RELEASED, WHEEL_MOVED_DOWN, WHEEL_MOVED_UP, CLICKED, ENTERED, EXITED, DRAGGED };
    // RIGHT is 2 and MIDDLE is 3, while SDL numbers the middle button 2 and the right one 3, so an
    // SDL button number needs translating first.
    enum { EMPTY = 0, LEFT, RIGHT, MIDDLE };

    MouseEvent(Widget* source, bool isShiftPressed, bool isControlPressed, bool isAltPressed, bool isMetaPressed,
               unsigned int type, unsigned int button, int x, int y, int clickCount)
        : InputEvent(source, isShiftPressed, isControlPressed, isAltPressed, isMetaPressed), mType(type),
          mButton(button), mX(x), mY(y), mClickCount(clickCount)
    {
    }
    unsigned int getButton() const { return mButton; }
    // Relative to the widget being notified.
    int getX() const { return mX; }
    int getY() const { return mY; }
    int getClickCount() const { return mClickCount; }
    unsigned int getType() const { return mType; }

protected:
    friend class Gui;
    unsigned int mType;
    unsigned int mButton;
    int mX;
    int mY;
    int mClickCount;
};

} // namespace gcn
