#pragma once
// Which SDL events are the player's touch or button input: mouse (touch)
// events and the input devices' user events for hardware buttons and
// swipes. Overlays take these so that nothing under them reacts.
#include <SDL2/SDL.h>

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
    return (code & 0x20001) == 0x20001 || (code & 0x20002) == 0x20002 || (code & 0x10000) != 0;
}
