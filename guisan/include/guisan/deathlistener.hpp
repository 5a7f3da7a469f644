/*
 * Callback interface that takes a plain event; a concrete listener must implement it.
 */
#pragma once
#include "guisan/event.hpp"

namespace gcn {

class DeathListener {
public:
    virtual ~DeathListener() = default;
    virtual void death(const Event& event) = 0;
};

} // namespace gcn
