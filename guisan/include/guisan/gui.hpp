#pragma once
// The toolkit's top object: runs the logic pass (input to events) and the
// draw pass over the widget tree. Owns the top widget once set and its
// focus handler; not the graphics or the input. logic and draw must never
// run at the same time.
#include <deque>
#include <list>

#include "guisan/mouseinput.hpp"
#include "guisan/widget.hpp"

namespace gcn {

class FocusHandler;
class Graphics;
class Input;
class KeyEvent;
class KeyListener;

class Gui {
public:
    Gui();
    virtual ~Gui();
    Gui(const Gui&) = delete;
    Gui& operator=(const Gui&) = delete;

    virtual void setTop(Widget* top);
    virtual Widget* getTop() const { return mTop; }
    virtual void setGraphics(Graphics* graphics) { mGraphics = graphics; }
    virtual Graphics* getGraphics() const { return mGraphics; }
    virtual void setInput(Input* input) { mInput = input; }
    virtual Input* getInput() const { return mInput; }
    virtual void logic();
    virtual void draw();
    // The widgets' per-frame logic on its own; with setDrawLogicInDraw(false)
    // the owner runs it once every turn and draw only draws.
    void drawLogic();
    void setDrawLogicInDraw(bool inDraw) { mDrawLogicInDraw = inDraw; }
    // The look of the whole shown tree (Widget::LookReport).
    int foldLook(uint64_t& hash) const;
    virtual void focusNone();
    virtual void setTabbingEnabled(bool tabbing) { mTabbing = tabbing; }
    virtual bool isTabbingEnabled() { return mTabbing; }
    virtual void addGlobalKeyListener(KeyListener* keyListener);
    virtual void removeGlobalKeyListener(KeyListener* keyListener);

    FocusHandler* getFocusHandler() const { return mFocusHandler; }
    // While a pointer input is being handled: the time it was made (tick
    // clock); 0 at any other time, a key's handling included.
    int getInputTimeStamp() const { return mInputTimeStamp; }

    // Called by every widget's destructor: drops the widget from every GUI
    // object's bookkeeping.
    static void _widgetDeleted(Widget* widget);

protected:
    virtual void handleMouseInput();
    virtual void handleKeyInput();
    virtual void handleMouseMoved(const MouseInput& mouseInput);
    virtual void handleMousePressed(const MouseInput& mouseInput);
    virtual void handleMouseWheelMovedDown(const MouseInput& mouseInput);
    virtual void handleMouseWheelMovedUp(const MouseInput& mouseInput);
    virtual void handleMouseReleased(const MouseInput& mouseInput);
    virtual void handleModalFocus();
    virtual void handleModalMouseInputFocus();
    virtual void handleModalFocusGained();
    virtual void handleModalFocusReleased();
    virtual void distributeMouseEvent(Widget* source, int type, int button, int x, int y, bool force = false,
                                      bool toSourceOnly = false);
    virtual void distributeKeyEvent(KeyEvent& keyEvent);
    virtual void distributeKeyEventToGlobalKeyListeners(KeyEvent& keyEvent);
    virtual Widget* getWidgetAt(int x, int y, Widget::Selector selector);
    virtual Widget* getMouseEventSource(int x, int y);
    virtual Widget* getKeyEventSource();

    static Widget::EventPropagateMode mouseSelector(const Widget* widget);
    bool isWidgetWithMouse(const Widget* widget) const;
    // The widget's absolute rectangle.
    static Rectangle absoluteRect(const Widget* widget);

    bool mDrawLogicInDraw = true;
    Widget* mTop = nullptr;
    Graphics* mGraphics = nullptr;
    Input* mInput = nullptr;
    FocusHandler* mFocusHandler;
    bool mTabbing = true;
    std::list<KeyListener*> mKeyListeners;
    bool mShiftPressed = false;
    bool mMetaPressed = false;
    bool mControlPressed = false;
    bool mAltPressed = false;
    unsigned int mLastMousePressButton = 0;
    int mLastMousePressTimeStamp = 0;
    int mInputTimeStamp = 0;
    int mLastMouseX = 0;
    int mLastMouseY = 0;
    int mClickCount = 1;
    int mLastMouseDragButton = 0;
    std::deque<Widget*> mWidgetWithMouseQueue;
};

} // namespace gcn
