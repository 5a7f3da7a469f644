#pragma once
// A container with an optional background in the base colour.
#include <typeinfo>

#include "guisan/basiccontainer.hpp"

namespace gcn {

class Container : public BasicContainer {
public:
    Container() = default;

    void draw(Graphics* graphics) override;
    void drawBorder(Graphics* graphics) override;
    void remove(Widget* widget) override { BasicContainer::remove(widget); }
    void clear() override { BasicContainer::clear(); }
    Widget* findWidgetById(const std::string& id) override { return BasicContainer::findWidgetById(id); }
    virtual void add(Widget* widget);
    virtual void add(Widget* widget, int x, int y);

    int foldLook(uint64_t& hash) const override
    {
        const int report = BasicContainer::foldLook(hash);
        foldValue(hash, mOpaque);
        return report;
    }
    bool foldsItsLook() const override { return typeid(*this) == typeid(Container); }

    void setOpaque(bool opaque) { mOpaque = opaque; }
    bool isOpaque() const { return mOpaque; }

protected:
    bool mOpaque = true;
};

} // namespace gcn
