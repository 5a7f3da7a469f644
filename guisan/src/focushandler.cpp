/*
 * Keeps the registered widgets in tab order along with the focused, modal and dragged ones, and
 * tells focus listeners when the focus moves. Direct requests go through requestFocus, while the
 * next, previous and tab calls share step, which searches the list in a circle. Listeners run
 * inside these calls and may delete widgets, so the state is updated before they are told.
 */
#include "guisan/focushandler.hpp"

#include <algorithm>
#include <vector>

#include "guisan/event.hpp"
#include "guisan/exception.hpp"
#include "guisan/focuslistener.hpp"
#include "guisan/widget.hpp"

namespace gcn {

void FocusHandler::requestFocus(Widget* widget)
{
    if (widget == nullptr || widget == mFocusedWidget)
        return;
    // An unregistered widget is refused before anything changes, so the old focus survives the
    // exception.
    if (std::find(mWidgets.begin(), mWidgets.end(), widget) == mWidgets.end())
        throw GCN_EXCEPTION("The widget to focus is not registered with this focus handler.");
    Widget* previous = mFocusedWidget;
    mFocusedWidget = widget;
    if (previous != nullptr)
        distributeFocusLostEvent(Event(previous));
    distributeFocusGainedEvent(Event(widget));
}

void FocusHandler::requestModalFocus(Widget* widget)
{
    if (mModalFocusedWidget != nullptr && mModalFocusedWidget != widget)
        throw GCN_EXCEPTION("Modal focus is held by another widget.");
    mModalFocusedWidget = widget;
    // The focused widget keeps the focus only if it reports modal focus itself; otherwise it is
    // dropped and its listeners hear of the loss.
    if (mFocusedWidget != nullptr && !mFocusedWidget->hasModalFocus())
        focusNone();
}

void FocusHandler::releaseModalFocus(Widget* widget)
{
    // A call from a widget that is not the holder changes nothing.
    if (mModalFocusedWidget == widget)
        mModalFocusedWidget = nullptr;
}

void FocusHandler::requestModalMouseInputFocus(Widget* widget)
{
    if (mModalMouseInputFocusedWidget != nullptr && mModalMouseInputFocusedWidget != widget)
        throw GCN_EXCEPTION("Modal mouse input focus is held by another widget.");
    mModalMouseInputFocusedWidget = widget;
}

void FocusHandler::releaseModalMouseInputFocus(Widget* widget)
{
    if (mModalMouseInputFocusedWidget == widget)
        mModalMouseInputFocusedWidget = nullptr;
}

void FocusHandler::remove(Widget* widget)
{
    if (widget == nullptr)
        return;
    // Cleared without a lost event, unlike in focusNone, so no listener is called with a widget
    // that may be going away.
    if (mFocusedWidget == widget)
        mFocusedWidget = nullptr;
    mWidgets.erase(std::remove(mWidgets.begin(), mWidgets.end(), widget), mWidgets.end());
    // Every reference goes: the widget may be on its way to deletion.
    for (Widget** reference :
         {&mModalFocusedWidget, &mModalMouseInputFocusedWidget, &mDraggedWidget, &mLastWidgetWithMouse,
          &mLastWidgetWithModalFocus, &mLastWidgetWithModalMouseInputFocus, &mLastWidgetPressed}) {
        if (*reference == widget)
            *reference = nullptr;
    }
}

void FocusHandler::focusNone()
{
    if (mFocusedWidget == nullptr)
        return;
    Widget* focused = mFocusedWidget;
    mFocusedWidget = nullptr;
    distributeFocusLostEvent(Event(focused));
}

void FocusHandler::step(bool forward, bool tabbing)
{
    const int size = static_cast<int>(mWidgets.size());
    // With nothing focused, start stays -1: going forward begins at index 0, going back at size -
    // 1, and as index never becomes -1 the whole list is tried.
    int start = -1;
    if (mFocusedWidget != nullptr) {
        auto it = std::find(mWidgets.begin(), mWidgets.end(), mFocusedWidget);
        if (it != mWidgets.end())
            start = static_cast<int>(it - mWidgets.begin());
    }
    int index = start;
    Widget* chosen = nullptr;
    for (int n = 0; n < size; ++n) {
        if (forward) {
            index = index + 1 >= size ? 0 : index + 1;
        } else {
            index = index - 1 < 0 ? size - 1 : index - 1;
        }
        // The circle is closed. With three widgets and start 1, forward tries 2 and 0 and stops
        // here at 1, leaving the focus where it was.
        if (index == start)
            break;
        Widget* candidate = mWidgets[index];
        if (!candidate->isFocusable())
            continue;
        if (tabbing) {
            if (!candidate->isTabInEnabled())
                continue;
            // Tabbing stays among widgets that report modal focus; focusNext and focusPrevious do
            // not make this test.
            if (mModalFocusedWidget != nullptr && !candidate->hasModalFocus())
                continue;
        }
        chosen = candidate;
        break;
    }
    if (chosen == nullptr)
        return;
    Widget* previous = mFocusedWidget;
    mFocusedWidget = chosen;
    // The gain is told before the loss here, the reverse of requestFocus. A listener may delete
    // the previous widget meanwhile, hence the check that it still exists.
    distributeFocusGainedEvent(Event(chosen));
    if (previous != nullptr && Widget::widgetExists(previous))
        distributeFocusLostEvent(Event(previous));
}

void FocusHandler::focusNext()
{
    if (mWidgets.empty())
        return;
    step(true, false);
}

void FocusHandler::focusPrevious()
{
    if (mWidgets.empty()) {
        mFocusedWidget = nullptr;
        return;
    }
    step(false, false);
}

void FocusHandler::tabNext()
{
    // The focused widget can hold on to the tab key, for instance to use it as input.
    if (mFocusedWidget != nullptr && !mFocusedWidget->isTabOutEnabled())
        return;
    if (mWidgets.empty()) {
        mFocusedWidget = nullptr;
        return;
    }
    step(true, true);
}

void FocusHandler::tabPrevious()
{
    if (mFocusedWidget != nullptr && !mFocusedWidget->isTabOutEnabled())
        return;
    if (mWidgets.empty()) {
        mFocusedWidget = nullptr;
        return;
    }
    step(false, true);
}

namespace {
template <typename Call>
void notifyFocusListeners(Widget* source, Call call)
{
    if (source == nullptr)
        return;
    const FocusListenerList& listeners = source->_getFocusListeners();
    // Listeners may add or remove listeners while being called, which would upset a loop over the
    // live list.
    const std::vector<FocusListener*> copy(listeners.begin(), listeners.end());
    for (FocusListener* listener : copy) {
        call(listener);
        if (!Widget::widgetExists(source))
            return;
    }
}
} // namespace

void FocusHandler::distributeFocusLostEvent(const Event& focusEvent)
{
    notifyFocusListeners(focusEvent.getSource(), [&](FocusListener* listener) { listener->focusLost(focusEvent); });
}

void FocusHandler::distributeFocusGainedEvent(const Event& focusEvent)
{
    notifyFocusListeners(focusEvent.getSource(),
                         [&](FocusListener* listener) { listener->focusGained(focusEvent); });
}

} // namespace gcn
