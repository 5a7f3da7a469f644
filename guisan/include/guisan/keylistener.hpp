/*
 * Key callbacks with empty defaults; the event is passed non-const, so a handler can consume it.
 */
#pragma once
#include "guisan/keyevent.hpp"

namespace gcn {

class KeyListener {
public:
    virtual ~KeyListener() = default;
    virtual void keyPressed(KeyEvent&) {}
    virtual void keyReleased(KeyEvent&) {}
};

} // namespace gcn
