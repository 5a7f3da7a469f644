#pragma once
// SDL events turned into queued toolkit inputs. The queues are filled only
// by pushInput and emptied by the GUI object's logic pass; no lock.
#include <SDL2/SDL.h>

#include <cstdint>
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
    // Whether the display server's events reach the input: SDL hands them
    // over only once asked to (X sends the press's own time with them, its
    // touches too).
    static void TakeServerEvents();

protected:
    // A pointer input's time: the display server's time of the press where
    // it sent one just before (mapped onto the tick clock), else InputTime.
    int PointerTime(const SDL_Event& event);
    // Notes the server's time of the pointer event SDL queues next.
    void NoteServerTime(const SDL_Event& event);
    // A server time on the tick clock, its event queued at `queued` (tick
    // clock).
    int MapServerTime(int queued, Uint32 time);

    int convertMouseButton(int button);
    int convertKeyCharacter(SDL_Event event);

    std::queue<KeyInput> mKeyInputQueue;
    std::queue<MouseInput> mMouseInputQueue;
    bool mMouseDown = false;

private:
    // The server's clock less the tick clock, the least seen: a press the
    // loop took late maps to when it was made (an offset too large only
    // ever makes two presses look closer, never further apart).
    int32_t mServerOffset = 0;
    bool mServerOffsetKnown = false;
    // The server's pointer event waiting for SDL's own event of it.
    struct ServerPointer {
        Uint32 type = 0;
        Uint32 queued = 0; // SDL's stamp: both come from one dispatch
        int at = 0;
    } mServerPointer;
};

} // namespace gcn
