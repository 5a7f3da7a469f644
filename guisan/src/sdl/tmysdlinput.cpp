#include "guisan/sdl/tmysdlinput.hpp"

#include "TSwipeData.h"

namespace gcn {

TMYSDLInput::~TMYSDLInput()
{
    while (!mKeyInputQueue.empty()) {
        const Key& key = mKeyInputQueue.front().getKey();
        if (key.getValue() == Key::SWIPE && key.getUserData() != nullptr)
            static_cast<TSwipeData*>(key.getUserData())->decRef();
        mKeyInputQueue.pop();
    }
}

void TMYSDLInput::pushInput(SDL_Event event)
{
    if (event.type == SDL_USEREVENT) {
        const Sint32 code = event.user.code;
        if ((code & HARDWARE_BUTTON_PRESS) == HARDWARE_BUTTON_PRESS) {
            // Column and row travel as integers in the two data pointers.
            const auto column = static_cast<uint32_t>(reinterpret_cast<intptr_t>(event.user.data1));
            const auto row = static_cast<int16_t>(reinterpret_cast<intptr_t>(event.user.data2));
            const int value = static_cast<int>((column << 16) | static_cast<uint16_t>(row));
            KeyInput keyInput(Key(value), KeyInput::PRESSED);
            // All four modifiers mark a hardware button.
            keyInput.setShiftPressed(true);
            keyInput.setControlPressed(true);
            keyInput.setAltPressed(true);
            keyInput.setMetaPressed(true);
            mKeyInputQueue.push(keyInput);
            return;
        }
        if ((code & SWIPE_EVENT) == SWIPE_EVENT) {
            auto* swipe = static_cast<TSwipeData*>(event.user.data1);
            if (swipe == nullptr)
                return;
            Key key(Key::SWIPE);
            key.setUserData(swipe);
            swipe->incRef();
            mKeyInputQueue.push(KeyInput(key, KeyInput::RELEASED));
            return;
        }
    }
    SDLInput::pushInput(event);
}

} // namespace gcn
