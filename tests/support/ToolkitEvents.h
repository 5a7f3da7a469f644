#pragma once
// Real SDL events for toolkit tests: pushed into SDL's queue, polled back
// and handed to the station's toolkit input, then one GUI logic pass.
#include <SDL2/SDL.h>

#include "guisan/gui.hpp"
#include "guisan/sdl/tmysdlinput.hpp"

namespace toolkit_events {

inline void Push(SDL_Event event)
{
    SDL_PushEvent(&event);
}

inline SDL_Event Motion(int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

inline SDL_Event Button(bool down, int x, int y, Uint8 button = SDL_BUTTON_LEFT)
{
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

inline SDL_Event KeyEvent(bool down, SDL_Keycode sym, Uint16 mod = 0)
{
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    return e;
}

inline SDL_Event User(Sint32 code, void* data1, void* data2 = nullptr)
{
    SDL_Event e{};
    e.type = SDL_USEREVENT;
    e.user.code = code;
    e.user.data1 = data1;
    e.user.data2 = data2;
    return e;
}

inline SDL_Event WindowLeave()
{
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_LEAVE;
    return e;
}

// Moves every queued SDL event into the input.
inline void Drain(gcn::SDLInput& input)
{
    SDL_Event e;
    while (SDL_PollEvent(&e))
        input.pushInput(e);
}

} // namespace toolkit_events
