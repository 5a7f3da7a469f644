#pragma once
// A touch as SDL hands over the display server's input-extension touch
// events: first its own events of it (the pointer event it makes of a touch
// on a touch screen, then the finger event), stamped with SDL's clock, then
// the server's event with the touch's own time. The server's event data
// lives only while SDL pushes it: freed right after, as SDL frees it.
#include <SDL2/SDL.h>

#include <memory>

// Last: X's macros (None, Bool...) would meet other names.
#include <SDL2/SDL_syswm.h>
#include <X11/extensions/XInput2.h>

namespace server_touch {

struct TTouchPush {
    bool down = true;
    Uint32 serverTime = 0;
    SDL_Point at{0, 0};
    SDL_Point screen{1, 1};   // the finger event's coordinates are fractions of it
    bool pointer = true;      // SDL's pointer event of the touch as well
};

inline bool PushServerTouch(const TTouchPush& t)
{
    if (t.pointer) {
        SDL_Event b{};
        b.type = t.down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        b.button.which = SDL_TOUCH_MOUSEID;
        b.button.button = SDL_BUTTON_LEFT;
        b.button.state = t.down ? SDL_PRESSED : SDL_RELEASED;
        b.button.clicks = 1;
        b.button.x = t.at.x;
        b.button.y = t.at.y;
        if (SDL_PushEvent(&b) != 1)
            return false;
    }
    SDL_Event f{};
    f.type = t.down ? SDL_FINGERDOWN : SDL_FINGERUP;
    f.tfinger.touchId = 1;
    f.tfinger.x = static_cast<float>(t.at.x) / static_cast<float>(t.screen.x);
    f.tfinger.y = static_cast<float>(t.at.y) / static_cast<float>(t.screen.y);
    f.tfinger.pressure = t.down ? 1.0f : 0.0f;
    if (SDL_PushEvent(&f) != 1)
        return false;
    auto device = std::make_unique<XIDeviceEvent>();
    *device = XIDeviceEvent{};
    device->type = GenericEvent;
    device->evtype = t.down ? XI_TouchBegin : XI_TouchEnd;
    device->time = t.serverTime;
    device->event_x = t.at.x;
    device->event_y = t.at.y;
    SDL_SysWMmsg msg{};
    SDL_VERSION(&msg.version);
    msg.subsystem = SDL_SYSWM_X11;
    XGenericEventCookie& cookie = msg.msg.x11.event.xcookie;
    cookie.type = GenericEvent;
    cookie.evtype = device->evtype;
    cookie.data = device.get();
    SDL_Event e{};
    e.type = SDL_SYSWMEVENT;
    e.syswm.msg = &msg;
    return SDL_PushEvent(&e) == 1;
}

// A whole touch made at `made` on the server's clock, lifted 40 ms later.
inline bool PushServerTouchMadeAt(SDL_Point at, Uint32 made, SDL_Point screen, bool pointer = true)
{
    return PushServerTouch({true, made, at, screen, pointer}) && PushServerTouch({false, made + 40, at, screen, pointer});
}

} // namespace server_touch
