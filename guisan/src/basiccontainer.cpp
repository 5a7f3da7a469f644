#include "guisan/basiccontainer.hpp"

#include <algorithm>

#include "guisan/drawpart.hpp"
#include "guisan/exception.hpp"
#include "guisan/focushandler.hpp"
#include "guisan/graphics.hpp"

namespace gcn {

namespace {
const char* const kNotAChild = "The widget is not a child of this container.";
}

BasicContainer::~BasicContainer()
{
    clear();
}

void BasicContainer::add(Widget* widget)
{
    mWidgets.push_back(widget);
    if (mInternalFocusHandler == nullptr)
        widget->_setFocusHandler(_getFocusHandler());
    else
        widget->_setFocusHandler(mInternalFocusHandler);
    widget->_setParent(this);
    widget->addDeathListener(this);
}

void BasicContainer::remove(Widget* widget)
{
    auto it = std::find(mWidgets.begin(), mWidgets.end(), widget);
    if (it == mWidgets.end())
        throw GCN_EXCEPTION(kNotAChild);
    mWidgets.erase(it);
    widget->_setFocusHandler(nullptr);
    widget->_setParent(nullptr);
    widget->removeDeathListener(this);
}

void BasicContainer::clear()
{
    // Detached from the list first: a child's destructor must not find
    // itself here.
    std::list<Widget*> children;
    children.swap(mWidgets);
    for (Widget* widget : children) {
        widget->_setFocusHandler(nullptr);
        widget->_setParent(nullptr);
        widget->removeDeathListener(this);
        delete widget;
    }
}

void BasicContainer::death(const Event& event)
{
    auto it = std::find(mWidgets.begin(), mWidgets.end(), event.getSource());
    if (it == mWidgets.end())
        throw GCN_EXCEPTION(kNotAChild);
    mWidgets.erase(it);
}

void BasicContainer::moveToTop(Widget* widget)
{
    auto it = std::find(mWidgets.begin(), mWidgets.end(), widget);
    if (it == mWidgets.end())
        throw GCN_EXCEPTION(kNotAChild);
    mWidgets.erase(it);
    mWidgets.push_back(widget);
}

void BasicContainer::moveToBottom(Widget* widget)
{
    auto it = std::find(mWidgets.begin(), mWidgets.end(), widget);
    if (it == mWidgets.end())
        throw GCN_EXCEPTION(kNotAChild);
    mWidgets.erase(it);
    mWidgets.push_front(widget);
}

Rectangle BasicContainer::getChildrenArea()
{
    return Rectangle(0, 0, getWidth(), getHeight());
}

void BasicContainer::logic()
{
    logicChildren();
}

int BasicContainer::foldLook(uint64_t& hash) const
{
    int report = Widget::foldLook(hash);
    if (foldsOwnLookOnly())
        return report;
    for (const Widget* widget : mWidgets) {
        if (!widget->isVisible())
            continue;
        const int child = foldLookOf(widget, hash);
        report = child > report ? child : report;
    }
    return report;
}

void BasicContainer::drawLogic(Graphics* graphics)
{
    drawLogicChildren(graphics);
}

void BasicContainer::logicChildren()
{
    for (Widget* widget : mWidgets)
        if (widget->isVisible())
            widget->logic();
}

void BasicContainer::drawLogicChildren(Graphics* graphics)
{
    for (Widget* widget : mWidgets)
        if (widget->isVisible())
            widget->drawLogic(graphics);
}

void BasicContainer::drawChildren(Graphics* graphics)
{
    graphics->pushClipArea(getChildrenArea());
    for (Widget* widget : mWidgets) {
        if (!widget->isVisible())
            continue;
        const int border = static_cast<int>(widget->getBorderSize());
        if (border > 0) {
            Rectangle area = widget->getDimension();
            area.x -= border;
            area.y -= border;
            area.width += 2 * border;
            area.height += 2 * border;
            if (graphics->pushClipArea(area) || drawnPart() == nullptr)
                widget->drawBorder(graphics);
            graphics->popClipArea();
        }
        // Drawing a part of the screen, a child outside it is left as it is.
        if (graphics->pushClipArea(widget->getDimension()) || drawnPart() == nullptr)
            widget->draw(graphics);
        graphics->popClipArea();
    }
    graphics->popClipArea();
}

void BasicContainer::_setFocusHandler(FocusHandler* focusHandler)
{
    Widget::_setFocusHandler(focusHandler);
    if (mInternalFocusHandler != nullptr)
        return;
    for (Widget* widget : mWidgets)
        widget->_setFocusHandler(focusHandler);
}

void BasicContainer::setInternalFocusHandler(FocusHandler* focusHandler)
{
    Widget::setInternalFocusHandler(focusHandler);
    for (Widget* widget : mWidgets)
        widget->_setFocusHandler(focusHandler != nullptr ? focusHandler : _getFocusHandler());
}

Widget* BasicContainer::getWidgetAt(int x, int y, Selector selector)
{
    const EventPropagateMode mode = selector(this);
    if (mode == NONE)
        return nullptr;
    Widget* candidate = nullptr;
    if (mode != ONLY_TO_CHILDREN)
        candidate = Widget::getWidgetAt(x, y, selector);
    x -= getX();
    y -= getY();
    const Rectangle area = getChildrenArea();
    if (!area.isPointInRect(x, y))
        return candidate;
    x -= area.x;
    y -= area.y;
    for (auto it = mWidgets.rbegin(); it != mWidgets.rend(); ++it) {
        Widget* found = (*it)->getWidgetAt(x, y, selector);
        if (found != nullptr)
            return found;
    }
    return candidate;
}

Widget* BasicContainer::findWidgetById(const std::string& id)
{
    for (Widget* widget : mWidgets) {
        if (widget->getId() == id)
            return widget;
        if (BasicContainer* container = dynamic_cast<BasicContainer*>(widget)) {
            if (Widget* found = container->findWidgetById(id))
                return found;
        }
    }
    return nullptr;
}

void BasicContainer::focusNext()
{
    auto focused = std::find_if(mWidgets.begin(), mWidgets.end(), [](Widget* w) { return w->isFocused(); });
    if (focused == mWidgets.end()) {
        // None focused: from the second child to the last, no wrap.
        auto it = mWidgets.begin();
        if (it != mWidgets.end())
            ++it;
        for (; it != mWidgets.end(); ++it) {
            if ((*it)->isFocusable()) {
                (*it)->requestFocus();
                return;
            }
        }
        return;
    }
    auto it = focused;
    while (true) {
        ++it;
        if (it == mWidgets.end())
            it = mWidgets.begin();
        if (it == focused)
            return;
        if ((*it)->isFocusable()) {
            (*it)->requestFocus();
            return;
        }
    }
}

void BasicContainer::focusPrevious()
{
    auto focused = std::find_if(mWidgets.rbegin(), mWidgets.rend(), [](Widget* w) { return w->isFocused(); });
    if (focused == mWidgets.rend()) {
        for (auto it = mWidgets.rbegin(); it != mWidgets.rend(); ++it) {
            if ((*it)->isFocusable()) {
                (*it)->requestFocus();
                return;
            }
        }
        return;
    }
    auto it = focused;
    while (true) {
        ++it;
        if (it == mWidgets.rend())
            it = mWidgets.rbegin();
        if (it == focused)
            return;
        if ((*it)->isFocusable()) {
            (*it)->requestFocus();
            return;
        }
    }
}

void BasicContainer::showWidgetPart(Widget* widget, Rectangle area)
{
    const Rectangle children = getChildrenArea();
    area.x += widget->getX();
    area.y += widget->getY();
    if (area.x + area.width > children.width)
        widget->setX(widget->getX() - area.x - area.width + children.width);
    if (area.y + area.height > children.height)
        widget->setY(widget->getY() - area.y - area.height + children.height);
    if (area.x < 0)
        widget->setX(widget->getX() - area.x);
    if (area.y < 0)
        widget->setY(widget->getY() - area.y);
}

} // namespace gcn
