#pragma once
// SDL events turned into queued toolkit inputs. The queues are filled only
// by pushInput and emptied by the GUI object's logic pass; no lock.
#include <SDL2/SDL.h>

#include <queue>

#include "guisan/input.hpp"

namespace gcn {

class SDLInput : public Input {
public:
    bool isKeyQueueEmpty() override { return mKeyInputQueue.empty(); }
    KeyInput dequeueKeyInput() override;
    bool isMouseQueueEmpty() override { return mMouseInputQueue.empty(); }
    MouseInput dequeueMouseInput() override;
    void _pollInput() override {}
    virtual void pushInput(SDL_Event event);
    // A pointer input's time on the tick clock: the hand-over time less the
    // event's age in SDL's clock, so a touch the loop gets to late keeps the
    // time the player made it.
    static int InputTime(const SDL_Event& event);

protected:
    int convertMouseButton(int button);
    int convertKeyCharacter(SDL_Event event);

    std::queue<KeyInput> mKeyInputQueue;
    std::queue<MouseInput> mMouseInputQueue;
    bool mMouseDown = false;
};

} // namespace gcn
