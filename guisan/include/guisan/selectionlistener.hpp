#pragma once
#include "guisan/selectionevent.hpp"

namespace gcn {

class SelectionListener {
public:
    virtual ~SelectionListener() = default;
    virtual void valueChanged(const SelectionEvent& event) = 0;
};

} // namespace gcn
