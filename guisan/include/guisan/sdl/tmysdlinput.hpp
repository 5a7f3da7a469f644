#pragma once
// The station's input: also turns hardware-button presses and touch-screen
// swipes (SDL user events) into keys.
#include "guisan/sdl/sdlinput.hpp"

namespace gcn {

class TMYSDLInput : public SDLInput {
public:
    // User event codes; a code counts when it has all bits of one of them.
    static constexpr Sint32 HARDWARE_BUTTON_PRESS = 0x20001;
    static constexpr Sint32 HARDWARE_BUTTON_RELEASE = 0x20002;
    static constexpr Sint32 SWIPE_EVENT = 0x1010000;

    // A swipe's key holds one reference to its TSwipeData until the GUI
    // object has distributed it.
    void pushInput(SDL_Event event) override;
    // Releases the swipe records of inputs still queued.
    ~TMYSDLInput() override;
};

} // namespace gcn
