#pragma once
// A widget that owns child widgets: clearing or destroying it deletes them.
// The list is in z-order: the first child is drawn first, the last is drawn
// on top and asked first under the pointer.
#include <list>
#include <string>

#include "guisan/deathlistener.hpp"
#include "guisan/widget.hpp"

namespace gcn {

class BasicContainer : public Widget, public DeathListener {
public:
    ~BasicContainer() override;

    void drawLogic(Graphics* graphics) override;
    void logic() override;
    void _setFocusHandler(FocusHandler* focusHandler) override;
    Widget* getWidgetAt(int x, int y, Selector selector) override;
    Rectangle getChildrenArea() override;
    void moveToTop(Widget* widget) override;
    void moveToBottom(Widget* widget) override;
    void focusNext() override;
    void focusPrevious() override;
    void showWidgetPart(Widget* widget, Rectangle area) override;
    void setInternalFocusHandler(FocusHandler* focusHandler) override;

    // Its own look and that of every shown child, in drawing order.
    int foldLook(uint64_t& hash) const override;

    void death(const Event& event) override;
    // Detaches the child without deleting it; throws for a stranger.
    virtual void remove(Widget* widget);
    // Deletes every child.
    virtual void clear();
    virtual void drawChildren(Graphics* graphics);
    virtual void logicChildren();
    virtual void drawLogicChildren(Graphics* graphics);
    // Depth-first in list order; the container's own id is not compared.
    virtual Widget* findWidgetById(const std::string& id);

    const std::list<Widget*>& getChildren() const { return mWidgets; }

protected:
    void add(Widget* widget);

    std::list<Widget*> mWidgets;
};

} // namespace gcn
