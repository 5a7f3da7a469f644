#pragma once
// Which SDL events are the player's touch or button input: mouse (touch)
// events and the input devices' user events for hardware buttons and
// swipes. Overlays take these so that nothing under them reacts.
#include <SDL2/SDL.h>

#include "terminal/drv/InputEventCodes.h"

inline bool IsPointerEvent(const SDL_Event& event)
{
    return event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP;
}

inline bool IsPointerOrButtonEvent(const SDL_Event& event)
{
    if (IsPointerEvent(event))
        return true;
    if (event.type != SDL_USEREVENT)
        return false;
    const Sint32 code = event.user.code;
    return (code & inputcode::KEY_PRESS) == inputcode::KEY_PRESS ||
           (code & inputcode::KEY_RELEASE) == inputcode::KEY_RELEASE || (code & inputcode::TOUCH_CLASS) != 0;
}
