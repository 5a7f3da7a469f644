/*
 * Adds an identifying string to a widget event; the id is copied at construction.
 */
#pragma once
#include <string>

#include "guisan/event.hpp"

namespace gcn {

class ActionEvent : public Event {
public:
    ActionEvent(Widget* source, const std::string& id) : Event(source), mId(id) {}
    const std::string& getId() const { return mId; }

protected:
    std::string mId;
};

} // namespace gcn
