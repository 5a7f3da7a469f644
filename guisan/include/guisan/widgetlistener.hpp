#pragma once
#include "guisan/event.hpp"

namespace gcn {

class WidgetListener {
public:
    virtual ~WidgetListener() = default;
    virtual void widgetResized(const Event&) {}
    virtual void widgetMoved(const Event&) {}
    virtual void widgetHidden(const Event&) {}
    virtual void widgetShown(const Event&) {}
};

} // namespace gcn
