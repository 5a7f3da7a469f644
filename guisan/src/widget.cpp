#include "guisan/widget.hpp"

#include <algorithm>
#include <cstring>
#include <vector>

#include "guisan/actionevent.hpp"
#include "guisan/actionlistener.hpp"
#include "guisan/deathlistener.hpp"
#include "guisan/defaultfont.hpp"
#include "guisan/exception.hpp"
#include "guisan/focushandler.hpp"
#include "guisan/gui.hpp"
#include "guisan/widgetlistener.hpp"

namespace gcn {

std::list<Widget*> Widget::mWidgetInstances;
Font* Widget::mGlobalFont = nullptr;
DefaultFont Widget::mDefaultFont;

namespace {
const char* const kNoFocusHandler = "The widget has no focus handler: add it to a GUI first.";

// Notifies a copy of the listeners and stops once the widget is gone, so a
// listener that deletes the widget ends the walk instead of crashing it.
template <typename Listeners, typename Call>
void notifyEach(const Widget* widget, const Listeners& listeners, Call call)
{
    const std::vector<typename Listeners::value_type> copy(listeners.begin(), listeners.end());
    for (auto* listener : copy) {
        call(listener);
        if (!Widget::widgetExists(widget))
            return;
    }
}
} // namespace

Widget::Widget()
{
    mWidgetInstances.push_back(this);
}

Widget::~Widget()
{
    const std::vector<DeathListener*> deathListeners(mDeathListeners.begin(), mDeathListeners.end());
    for (DeathListener* listener : deathListeners) {
        Event event(this);
        listener->death(event);
    }
    mCurrentFont = nullptr;
    Widget::_setFocusHandler(nullptr);
    mWidgetInstances.remove(this);
    Gui::_widgetDeleted(this);
}

int Widget::foldLook(uint64_t& hash) const
{
    foldValue(hash, this);
    foldRectangle(hash, mDimension);
    foldValue(hash, mVisible);
    foldValue(hash, mEnabled);
    foldColor(hash, mForegroundColor);
    foldColor(hash, mBackgroundColor);
    foldColor(hash, mBaseColor);
    foldColor(hash, mSelectionColor);
    foldValue(hash, getFont());
    foldValue(hash, isFocused());
    foldValue(hash, mBorderSize);
    return LOOK_FOLDED;
}

int Widget::foldLookOf(const Widget* widget, uint64_t& hash)
{
    const int report = widget->foldLook(hash);
    return widget->foldsItsLook() ? report : LOOK_UNKNOWN;
}

// FNV-1a's step over eight bytes at a time, the rest byte by byte: the
// idle screen folds every shown widget each turn. Each step is a bijection
// of the hash, so one changed word always changes the fold.
void Widget::foldBytes(uint64_t& hash, const void* data, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    uint64_t h = hash;
    for (; size >= sizeof(uint64_t); size -= sizeof(uint64_t), bytes += sizeof(uint64_t)) {
        uint64_t word;
        std::memcpy(&word, bytes, sizeof word);
        h = (h ^ word) * 1099511628211ull;
    }
    for (size_t i = 0; i < size; ++i)
        h = (h ^ bytes[i]) * 1099511628211ull;
    hash = h;
}

void Widget::foldText(uint64_t& hash, const std::string& text)
{
    foldValue(hash, text.size());
    foldBytes(hash, text.data(), text.size());
}

void Widget::foldRectangle(uint64_t& hash, const Rectangle& r)
{
    const int values[4] = {r.x, r.y, r.width, r.height};
    foldValue(hash, values);
}

void Widget::foldColor(uint64_t& hash, const Color& c)
{
    const int values[4] = {c.r, c.g, c.b, c.a};
    foldValue(hash, values);
}

void Widget::setX(int x)
{
    Rectangle dimension = mDimension;
    dimension.x = x;
    setDimension(dimension);
}

void Widget::setY(int y)
{
    Rectangle dimension = mDimension;
    dimension.y = y;
    setDimension(dimension);
}

void Widget::setWidth(int width)
{
    Rectangle dimension = mDimension;
    dimension.width = width;
    setDimension(dimension);
}

void Widget::setHeight(int height)
{
    Rectangle dimension = mDimension;
    dimension.height = height;
    setDimension(dimension);
}

void Widget::setPosition(int x, int y)
{
    Rectangle dimension = mDimension;
    dimension.x = x;
    dimension.y = y;
    setDimension(dimension);
}

void Widget::setSize(int width, int height)
{
    Rectangle dimension = mDimension;
    dimension.width = width;
    dimension.height = height;
    setDimension(dimension);
}

void Widget::setDimension(const Rectangle& dimension)
{
    const Rectangle old = mDimension;
    mDimension = dimension;
    if (old.width != dimension.width || old.height != dimension.height)
        distributeResizedEvent();
    if (old.x != dimension.x || old.y != dimension.y)
        distributeMovedEvent();
}

void Widget::setFont(Font* font)
{
    mCurrentFont = font;
    fontChanged();
}

Font* Widget::getFont() const
{
    if (mCurrentFont != nullptr)
        return mCurrentFont;
    if (mGlobalFont != nullptr)
        return mGlobalFont;
    return &mDefaultFont;
}

void Widget::setGlobalFont(Font* font)
{
    mGlobalFont = font;
    for (Widget* widget : mWidgetInstances) {
        if (widget->mCurrentFont == nullptr)
            widget->fontChanged();
    }
}

void Widget::setFocusable(bool focusable)
{
    if (!focusable && isFocused() && mFocusHandler != nullptr)
        mFocusHandler->focusNone();
    mFocusable = focusable;
}

bool Widget::isFocusable() const
{
    return mFocusable && isVisible() && isEnabled();
}

bool Widget::isEnabled() const
{
    return mEnabled && isVisible();
}

void Widget::setVisible(bool visible)
{
    if (!visible && isFocused())
        mFocusHandler->focusNone();
    if (visible)
        distributeShownEvent();
    else
        distributeHiddenEvent();
    mVisible = visible;
}

bool Widget::isVisible() const
{
    const Widget* parent = getParent();
    if (parent == nullptr)
        return mVisible;
    return mVisible && parent->isVisible();
}

void Widget::setInternalFocusHandler(FocusHandler* internalFocusHandler)
{
    mInternalFocusHandler = internalFocusHandler;
}

bool Widget::isFocused() const
{
    if (mFocusHandler == nullptr)
        return false;
    return mFocusHandler->isFocused(this);
}

void Widget::requestFocus()
{
    if (mFocusHandler == nullptr)
        throw GCN_EXCEPTION(kNoFocusHandler);
    if (isFocusable())
        mFocusHandler->requestFocus(this);
}

void Widget::requestMoveToTop()
{
    if (getParent() != nullptr)
        getParent()->moveToTop(this);
}

void Widget::requestMoveToBottom()
{
    if (getParent() != nullptr)
        getParent()->moveToBottom(this);
}

void Widget::_setFocusHandler(FocusHandler* focusHandler)
{
    if (mFocusHandler != nullptr) {
        releaseModalFocus();
        mFocusHandler->remove(this);
    }
    if (focusHandler != nullptr)
        focusHandler->add(this);
    mFocusHandler = focusHandler;
}

void Widget::getAbsolutePosition(int& x, int& y) const
{
    const Widget* parent = getParent();
    if (parent == nullptr) {
        x = mDimension.x;
        y = mDimension.y;
        return;
    }
    int parentX = 0;
    int parentY = 0;
    parent->getAbsolutePosition(parentX, parentY);
    const Rectangle area = const_cast<Widget*>(parent)->getChildrenArea();
    x = parentX + area.x + mDimension.x;
    y = parentY + area.y + mDimension.y;
}

void Widget::requestModalFocus()
{
    if (mFocusHandler == nullptr)
        throw GCN_EXCEPTION(kNoFocusHandler);
    mFocusHandler->requestModalFocus(this);
}

void Widget::requestModalMouseInputFocus()
{
    if (mFocusHandler == nullptr)
        throw GCN_EXCEPTION(kNoFocusHandler);
    mFocusHandler->requestModalMouseInputFocus(this);
}

void Widget::releaseModalFocus()
{
    if (mFocusHandler != nullptr)
        mFocusHandler->releaseModalFocus(this);
}

void Widget::releaseModalMouseInputFocus()
{
    if (mFocusHandler != nullptr)
        mFocusHandler->releaseModalMouseInputFocus(this);
}

bool Widget::hasModalFocus() const
{
    if (mFocusHandler == nullptr)
        throw GCN_EXCEPTION(kNoFocusHandler);
    if (mFocusHandler->getModalFocused() == this)
        return true;
    const Widget* parent = getParent();
    return parent != nullptr && parent->hasModalFocus();
}

bool Widget::hasModalMouseInputFocus() const
{
    if (mFocusHandler == nullptr)
        throw GCN_EXCEPTION(kNoFocusHandler);
    if (mFocusHandler->getModalMouseInputFocused() == this)
        return true;
    const Widget* parent = getParent();
    return parent != nullptr && parent->hasModalMouseInputFocus();
}

Widget* Widget::getWidgetAt(int x, int y, Selector selector)
{
    if (mDimension.isPointInRect(x, y) && selector(this) == NORMAL)
        return this;
    return nullptr;
}

void Widget::generateAction()
{
    // One event for all: a listener that changes the id (a confirm button
    // arming itself) must not change what the listeners after it are told.
    const ActionEvent event(this, mActionEventId);
    notifyEach(this, mActionListeners, [&event](ActionListener* listener) { listener->action(event); });
}

void Widget::distributeResizedEvent()
{
    notifyEach(this, mWidgetListeners, [this](WidgetListener* listener) {
        Event event(this);
        listener->widgetResized(event);
    });
}

void Widget::distributeMovedEvent()
{
    notifyEach(this, mWidgetListeners, [this](WidgetListener* listener) {
        Event event(this);
        listener->widgetMoved(event);
    });
}

void Widget::distributeHiddenEvent()
{
    notifyEach(this, mWidgetListeners, [this](WidgetListener* listener) {
        Event event(this);
        listener->widgetHidden(event);
    });
}

void Widget::distributeShownEvent()
{
    notifyEach(this, mWidgetListeners, [this](WidgetListener* listener) {
        Event event(this);
        listener->widgetShown(event);
    });
}

bool Widget::widgetExists(const Widget* widget)
{
    return std::find(mWidgetInstances.begin(), mWidgetInstances.end(), widget) != mWidgetInstances.end();
}

Widget::EventPropagateMode Widget::defaultSelectVisible(const Widget* widget)
{
    return widget->isVisible() ? NORMAL : NONE;
}

} // namespace gcn
