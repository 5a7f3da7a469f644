#pragma once
// Finding a shown widget of a running station's screen, to touch it.
#include <SDL2/SDL.h>

#include <string>

#include "guisan.hpp"
#include "support/MenuTouch.h"

// The centre of a widget on the screen while it is enabled and it and its
// parents are shown; {-1, -1} otherwise.
inline SDL_Point WidgetCentre(const gcn::Widget* widget)
{
    for (const gcn::Widget* w = widget; w != nullptr; w = w->getParent())
        if (!w->isVisible())
            return SDL_Point{-1, -1};
    if (widget == nullptr || !widget->isEnabled())
        return SDL_Point{-1, -1};
    int x = 0, y = 0;
    widget->getAbsolutePosition(x, y);
    return SDL_Point{x + widget->getWidth() / 2, y + widget->getHeight() / 2};
}

// The first widget in the tree under `widget` with the action id.
inline const gcn::Widget* WidgetByAction(const gcn::Widget* widget, const std::string& id)
{
    return FindByActionId(const_cast<gcn::Widget*>(widget), id);
}
