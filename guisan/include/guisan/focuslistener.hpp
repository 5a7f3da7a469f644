/*
 * Focus callbacks with empty defaults, so a listener overrides only what it needs.
 */
#pragma once
#include "guisan/event.hpp"

namespace gcn {

class FocusListener {
public:
    virtual ~FocusListener() = default;
    virtual void focusGained(const Event&) {}
    virtual void focusLost(const Event&) {}
};

} // namespace gcn
