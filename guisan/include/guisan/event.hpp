#pragma once
// Base of every toolkit event: the widget it comes from (not owned).
namespace gcn {

class Widget;

class Event {
public:
    explicit Event(Widget* source) : mSource(source) {}
    virtual ~Event() = default;
    Widget* getSource() const { return mSource; }

protected:
    Widget* mSource;
};

} // namespace gcn
