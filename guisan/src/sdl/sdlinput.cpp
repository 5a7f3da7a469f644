#include "guisan/sdl/sdlinput.hpp"

#include <mutex>

#include "Ticks.h"
#include "guisan/exception.hpp"
#include "guisan/mouseinput.hpp"

// Last: X's macros (None, Bool, KeyPress...) would meet the toolkit's names.
#include <SDL2/SDL_syswm.h>
#if defined(SDL_VIDEO_DRIVER_X11)
#include <X11/extensions/XInput2.h>
#endif

namespace gcn {

namespace {

// A larger gap between the server's clock and the tick clock than any queue
// holds an event: the server's clock started again.
constexpr int32_t kServerClockJumpMs = 10000;

// A touch the server sent as an input extension event: SDL queues its own
// finger (and pointer) events of it first and the server's event after,
// whose data lives only while SDL pushes it. An event watch keeps the time
// then; SDL's events, taken later, find it by SDL's stamp.
struct ServerTouch {
    Uint32 type = 0;   // SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP or SDL_MOUSEMOTION; 0: none
    Uint32 queued = 0; // SDL's stamp
    Uint32 time = 0;   // the server's
};
std::mutex serverTouchesLock;
ServerTouch serverTouches[8];
size_t serverTouchNext = 0;

// The server's time of a pointer event and SDL's event type for it; of an
// input extension touch only with `touch` (while SDL pushes it: its data is
// gone once it is queued).
bool ServerPointerEvent(const SDL_Event& event, bool touch, Uint32& type, Uint32& time)
{
#if defined(SDL_VIDEO_DRIVER_X11)
    const SDL_SysWMmsg* msg = event.syswm.msg;
    if (msg == nullptr || msg->subsystem != SDL_SYSWM_X11)
        return false;
    const XEvent& x = msg->msg.x11.event;
    if (touch != (x.type == GenericEvent))
        return false;
    switch (x.type) {
    case ButtonPress:
    case ButtonRelease:
        type = x.type == ButtonPress ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        time = static_cast<Uint32>(x.xbutton.time);
        return true;
    case MotionNotify:
        type = SDL_MOUSEMOTION;
        time = static_cast<Uint32>(x.xmotion.time);
        return true;
    case GenericEvent:
        switch (x.xcookie.evtype) {
        case XI_TouchBegin: type = SDL_MOUSEBUTTONDOWN; break;
        case XI_TouchEnd: type = SDL_MOUSEBUTTONUP; break;
        case XI_TouchUpdate: type = SDL_MOUSEMOTION; break;
        default: return false;
        }
        if (x.xcookie.data == nullptr)
            return false;
        time = static_cast<Uint32>(static_cast<const XIDeviceEvent*>(x.xcookie.data)->time);
        return true;
    default:
        return false;
    }
#else
    (void)event;
    (void)touch;
    (void)type;
    (void)time;
    return false;
#endif
}

int KeepServerTouch(void*, SDL_Event* event)
{
    Uint32 type = 0, time = 0;
    if (event->type != SDL_SYSWMEVENT || !ServerPointerEvent(*event, true, type, time))
        return 1;
    std::lock_guard<std::mutex> hold(serverTouchesLock);
    serverTouches[serverTouchNext] = {type, event->common.timestamp, time};
    serverTouchNext = (serverTouchNext + 1) % (sizeof serverTouches / sizeof serverTouches[0]);
    return 1;
}

// The server's time of the touch SDL queued `event` for, if one was kept.
bool ServerTouchOf(const SDL_Event& event, Uint32 type, Uint32& time)
{
    std::lock_guard<std::mutex> hold(serverTouchesLock);
    for (const ServerTouch& t : serverTouches)
        if (t.type == type && event.common.timestamp - t.queued + 1 <= 2) {
            time = t.time;
            return true;
        }
    return false;
}

// SDL's pointer event type of a pointer or finger event; 0 for another.
Uint32 PointerType(Uint32 type)
{
    switch (type) {
    case SDL_MOUSEMOTION:
    case SDL_FINGERMOTION: return SDL_MOUSEMOTION;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_FINGERDOWN: return SDL_MOUSEBUTTONDOWN;
    case SDL_MOUSEBUTTONUP:
    case SDL_FINGERUP: return SDL_MOUSEBUTTONUP;
    default: return 0;
    }
}

} // namespace

void SDLInput::TakeServerEvents()
{
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
    // Once, however many stations start in the process; SDL's clock may
    // have started again since the last one's touches.
    SDL_DelEventWatch(&KeepServerTouch, nullptr);
    {
        std::lock_guard<std::mutex> hold(serverTouchesLock);
        for (ServerTouch& t : serverTouches)
            t = {};
    }
    SDL_AddEventWatch(&KeepServerTouch, nullptr);
}

int SDLInput::MapServerTime(int queued, Uint32 time)
{
    const int32_t offset = static_cast<int32_t>(static_cast<uint32_t>(queued) - time);
    const int32_t later = offset - mServerOffset;
    if (!mServerOffsetKnown || later < 0 || later > kServerClockJumpMs)
        mServerOffset = offset;
    mServerOffsetKnown = true;
    return static_cast<int>(time + static_cast<uint32_t>(mServerOffset));
}

void SDLInput::NoteServerTime(const SDL_Event& event)
{
    Uint32 type = 0, time = 0;
    if (!ServerPointerEvent(event, false, type, time))
        return;
    mServerPointer = {type, event.common.timestamp, MapServerTime(InputTime(event), time)};
}

int SDLInput::PointerTime(const SDL_Event& event)
{
    const Uint32 type = PointerType(event.type);
    if (type == 0)
        return InputTime(event);
    const ServerPointer server = mServerPointer;
    mServerPointer = {};
    // SDL queues its own event right after the server's, within its millisecond.
    if (server.type == type && event.common.timestamp - server.queued <= 1)
        return server.at;
    // A touch: the server's event came after SDL's, and was kept.
    Uint32 time = 0;
    if (ServerTouchOf(event, type, time))
        return MapServerTime(InputTime(event), time);
    return InputTime(event);
}

int SDLInput::InputTime(const SDL_Event& event)
{
    const uint32_t now = tavik_sdl2::GetTicks();
    const uint32_t made = event.common.timestamp;
    uint32_t age = SDL_GetTicks() - made;
    // Unstamped, or stamped ahead of SDL's clock: made when handed over.
    if (made == 0 || static_cast<int32_t>(age) < 0)
        age = 0;
    if (age >= now)
        age = now > 0 ? now - 1 : 0;
    return static_cast<int>(now - age);
}

KeyInput SDLInput::dequeueKeyInput()
{
    if (mKeyInputQueue.empty())
        throw GCN_EXCEPTION("The key queue is empty.");
    KeyInput keyInput = mKeyInputQueue.front();
    mKeyInputQueue.pop();
    return keyInput;
}

MouseInput SDLInput::dequeueMouseInput()
{
    if (mMouseInputQueue.empty())
        throw GCN_EXCEPTION("The mouse queue is empty.");
    MouseInput mouseInput = mMouseInputQueue.front();
    mMouseInputQueue.pop();
    return mouseInput;
}

void SDLInput::pushInput(SDL_Event event)
{
    if (event.type == SDL_SYSWMEVENT) {
        NoteServerTime(event);
        return;
    }
    const int now = PointerTime(event);
    switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        KeyInput keyInput(Key(convertKeyCharacter(event)),
                          event.type == SDL_KEYDOWN ? KeyInput::PRESSED : KeyInput::RELEASED);
        const Uint16 mod = event.key.keysym.mod;
        keyInput.setShiftPressed((mod & KMOD_SHIFT) != 0);
        keyInput.setControlPressed((mod & KMOD_CTRL) != 0);
        keyInput.setAltPressed((mod & KMOD_ALT) != 0);
        keyInput.setMetaPressed((mod & KMOD_GUI) != 0);
        const SDL_Keycode sym = event.key.keysym.sym;
        keyInput.setNumericPad(sym >= 0x40000062 && sym <= 0x40000067);
        mKeyInputQueue.push(keyInput);
        break;
    }
    case SDL_MOUSEMOTION:
        mMouseInputQueue.push(MouseInput(MouseInput::EMPTY, MouseInput::MOVED, event.motion.x, event.motion.y, now));
        break;
    case SDL_MOUSEBUTTONDOWN:
        mMouseDown = true;
        mMouseInputQueue.push(MouseInput(static_cast<unsigned int>(convertMouseButton(event.button.button)),
                                         MouseInput::PRESSED, event.button.x, event.button.y, now));
        break;
    case SDL_MOUSEBUTTONUP:
        mMouseDown = false;
        mMouseInputQueue.push(MouseInput(static_cast<unsigned int>(convertMouseButton(event.button.button)),
                                         MouseInput::RELEASED, event.button.x, event.button.y, now));
        break;
    case SDL_MOUSEWHEEL:
        // The station queues no wheel input.
        break;
    case SDL_WINDOWEVENT:
        // The pointer left the window: it has left every widget.
        if (event.window.event == SDL_WINDOWEVENT_LEAVE && !mMouseDown)
            mMouseInputQueue.push(MouseInput(MouseInput::EMPTY, MouseInput::MOVED, -1, -1, now));
        break;
    default:
        break;
    }
}

int SDLInput::convertMouseButton(int button)
{
    switch (button) {
    case SDL_BUTTON_LEFT:
        return MouseInput::LEFT;
    case SDL_BUTTON_RIGHT:
        return MouseInput::RIGHT;
    case SDL_BUTTON_MIDDLE:
        return MouseInput::MIDDLE;
    default:
        return button;
    }
}

int SDLInput::convertKeyCharacter(SDL_Event event)
{
    const SDL_Keysym keysym = event.key.keysym;
    int value = keysym.sym;
    switch (keysym.sym) {
    case SDLK_BACKSPACE: value = Key::BACKSPACE; break;
    case SDLK_TAB: value = Key::TAB; break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: value = Key::ENTER; break;
    case SDLK_ESCAPE: value = Key::ESCAPE; break;
    case SDLK_SPACE: value = Key::SPACE; break;
    case SDLK_DELETE: value = Key::DELETE; break;
    case SDLK_CAPSLOCK: value = Key::CAPS_LOCK; break;
    case SDLK_F1: value = Key::F1; break;
    case SDLK_F2: value = Key::F2; break;
    case SDLK_F3: value = Key::F3; break;
    case SDLK_F4: value = Key::F4; break;
    case SDLK_F5: value = Key::F5; break;
    case SDLK_F6: value = Key::F6; break;
    case SDLK_F7: value = Key::F7; break;
    case SDLK_F8: value = Key::F8; break;
    case SDLK_F9: value = Key::F9; break;
    case SDLK_F10: value = Key::F10; break;
    case SDLK_F11: value = Key::F11; break;
    case SDLK_F12: value = Key::F12; break;
    case SDLK_F13: value = Key::F13; break;
    case SDLK_F14: value = Key::F14; break;
    case SDLK_F15: value = Key::F15; break;
    case SDLK_PRINTSCREEN: value = Key::PRINT_SCREEN; break;
    case SDLK_SCROLLLOCK: value = Key::SCROLL_LOCK; break;
    case SDLK_PAUSE: value = Key::PAUSE; break;
    case SDLK_INSERT: value = Key::INSERT; break;
    case SDLK_HOME: value = Key::HOME; break;
    case SDLK_PAGEUP: value = Key::PAGE_UP; break;
    case SDLK_END: value = Key::END; break;
    case SDLK_PAGEDOWN: value = Key::PAGE_DOWN; break;
    case SDLK_LEFT: value = Key::LEFT; break;
    case SDLK_RIGHT: value = Key::RIGHT; break;
    case SDLK_UP: value = Key::UP; break;
    case SDLK_DOWN: value = Key::DOWN; break;
    case SDLK_NUMLOCKCLEAR: value = Key::NUM_LOCK; break;
    case SDLK_LCTRL: value = Key::LEFT_CONTROL; break;
    case SDLK_RCTRL: value = Key::RIGHT_CONTROL; break;
    case SDLK_LSHIFT: value = Key::LEFT_SHIFT; break;
    case SDLK_RSHIFT: value = Key::RIGHT_SHIFT; break;
    case SDLK_LALT: value = Key::LEFT_ALT; break;
    case SDLK_RALT: value = Key::RIGHT_ALT; break;
    case SDLK_LGUI: value = Key::LEFT_META; break;
    case SDLK_RGUI: value = Key::RIGHT_META; break;
    case SDLK_MODE: value = Key::ALT_GR; break;
    default: break;
    }
    // Without Num Lock the keypad is a cursor block.
    if ((keysym.mod & KMOD_NUM) == 0) {
        switch (keysym.sym) {
        case SDLK_KP_1: value = Key::END; break;
        case SDLK_KP_2: value = Key::DOWN; break;
        case SDLK_KP_3: value = Key::PAGE_DOWN; break;
        case SDLK_KP_4: value = Key::LEFT; break;
        case SDLK_KP_5: value = 0; break;
        case SDLK_KP_6: value = Key::RIGHT; break;
        case SDLK_KP_7: value = Key::HOME; break;
        case SDLK_KP_8: value = Key::UP; break;
        case SDLK_KP_9: value = Key::PAGE_UP; break;
        case SDLK_KP_0: value = Key::INSERT; break;
        default: break;
        }
    }
    return value;
}

} // namespace gcn
