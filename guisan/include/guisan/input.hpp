#pragma once
// The source of queued key and pointer inputs.
#include "guisan/keyinput.hpp"
#include "guisan/mouseinput.hpp"

namespace gcn {

class Input {
public:
    virtual ~Input() = default;
    virtual bool isKeyQueueEmpty() = 0;
    virtual KeyInput dequeueKeyInput() = 0;
    virtual bool isMouseQueueEmpty() = 0;
    virtual MouseInput dequeueMouseInput() = 0;
    virtual void _pollInput() = 0;
};

} // namespace gcn
