/*
 * Callback interface for action events; a concrete listener must implement the handler.
 */
#pragma once
#include "guisan/actionevent.hpp"

namespace gcn {

class ActionListener {
public:
    virtual ~ActionListener() = default;
    virtual void action(const ActionEvent& actionEvent) = 0;
};

} // namespace gcn
