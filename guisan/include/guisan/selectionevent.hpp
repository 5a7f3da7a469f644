#pragma once
#include "guisan/event.hpp"

namespace gcn {

class SelectionEvent : public Event {
public:
    explicit SelectionEvent(Widget* source) : Event(source) {}
};

} // namespace gcn
