#pragma once
// A control that the hardware buttons can reach without the touch screen: a
// panel keeps a list of them, moves a highlight over them and triggers the
// highlighted one. Elements are owned and deleted through their widget
// class, never through this interface.
#include <string>

class TActionElement {
public:
    virtual void setHighlighted(bool highlighted) = 0;
    virtual bool IsHighlighted() = 0;
    virtual bool IsVisible() = 0;
    virtual bool IsEnabled() = 0;
    // A locked element cannot be highlighted.
    virtual bool IsLocked() = 0;
    // Performs the element's action as if it had been pressed.
    virtual void DoAction() = 0;
    // Steps the element's value by one in the direction (+1 or -1).
    virtual void OnNextPageButton(int /*direction*/) {}

    // Visible, enabled and not locked.
    bool IsSelectable() { return IsVisible() && IsEnabled() && !IsLocked(); }

    // "button" for push buttons, "slider" for sliders and list selectors.
    std::string actionType;

protected:
    ~TActionElement() = default;
};
