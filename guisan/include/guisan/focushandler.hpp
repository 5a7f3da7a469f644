#pragma once
// Keyboard focus, modal focus and the pointer bookkeeping of one GUI object
// (or of one container with its own focus domain). Widgets are referenced,
// never owned.
#include <vector>

namespace gcn {

class Event;
class Widget;

class FocusHandler {
public:
    FocusHandler() = default;
    virtual ~FocusHandler() = default;
    FocusHandler(const FocusHandler&) = delete;
    FocusHandler& operator=(const FocusHandler&) = delete;

    virtual void requestFocus(Widget* widget);
    virtual void requestModalFocus(Widget* widget);
    virtual void releaseModalFocus(Widget* widget);
    virtual void requestModalMouseInputFocus(Widget* widget);
    virtual void releaseModalMouseInputFocus(Widget* widget);
    virtual Widget* getFocused() const { return mFocusedWidget; }
    virtual Widget* getModalFocused() const { return mModalFocusedWidget; }
    virtual Widget* getModalMouseInputFocused() const { return mModalMouseInputFocusedWidget; }
    virtual void focusNext();
    virtual void focusPrevious();
    virtual bool isFocused(const Widget* widget) const { return mFocusedWidget == widget; }
    virtual void add(Widget* widget) { mWidgets.push_back(widget); }
    // Forgets the widget everywhere: its entries and every reference to it.
    virtual void remove(Widget* widget);
    virtual void focusNone();
    virtual void tabNext();
    virtual void tabPrevious();
    virtual Widget* getDraggedWidget() { return mDraggedWidget; }
    virtual void setDraggedWidget(Widget* draggedWidget) { mDraggedWidget = draggedWidget; }
    virtual Widget* getLastWidgetWithMouse() { return mLastWidgetWithMouse; }
    virtual void setLastWidgetWithMouse(Widget* lastWidgetWithMouse) { mLastWidgetWithMouse = lastWidgetWithMouse; }
    virtual Widget* getLastWidgetWithModalFocus() { return mLastWidgetWithModalFocus; }
    virtual void setLastWidgetWithModalFocus(Widget* widget) { mLastWidgetWithModalFocus = widget; }
    virtual Widget* getLastWidgetWithModalMouseInputFocus() { return mLastWidgetWithModalMouseInputFocus; }
    virtual void setLastWidgetWithModalMouseInputFocus(Widget* widget) { mLastWidgetWithModalMouseInputFocus = widget; }
    virtual Widget* getLastWidgetPressed() { return mLastWidgetPressed; }
    virtual void setLastWidgetPressed(Widget* lastWidgetPressed) { mLastWidgetPressed = lastWidgetPressed; }
    virtual void distributeFocusLostEvent(const Event& focusEvent);
    virtual void distributeFocusGainedEvent(const Event& focusEvent);

protected:
    // Steps through the widgets from the focused one; forward or backward,
    // with the tab rules (tab-in, modal focus) or without.
    void step(bool forward, bool tabbing);

    std::vector<Widget*> mWidgets;
    Widget* mFocusedWidget = nullptr;
    Widget* mModalFocusedWidget = nullptr;
    Widget* mModalMouseInputFocusedWidget = nullptr;
    Widget* mDraggedWidget = nullptr;
    Widget* mLastWidgetWithMouse = nullptr;
    Widget* mLastWidgetWithModalFocus = nullptr;
    Widget* mLastWidgetWithModalMouseInputFocus = nullptr;
    Widget* mLastWidgetPressed = nullptr;
};

} // namespace gcn
