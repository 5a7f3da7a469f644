/*
 * Runs a tree of widgets under one top widget: logic turns queued input into listener calls, and
 * draw renders the tree inside clip areas. A logic call settles modal focus changes, then handles
 * mouse input, then keys, and lastly runs the widgets' own logic. Events go to a source widget and
 * may climb through its parents, while the queue of widgets under the pointer decides who is told
 * of entering and leaving. Listeners may delete widgets, so pointers are checked with widgetExists
 * after such calls, and _widgetDeleted clears them from the live Gui objects.
 */
#include "guisan/gui.hpp"

#include <algorithm>
#include <vector>

#include "guisan/exception.hpp"
#include "guisan/focushandler.hpp"
#include "guisan/graphics.hpp"
#include "guisan/input.hpp"
#include "guisan/keyevent.hpp"
#include "guisan/keylistener.hpp"
#include "guisan/mouseevent.hpp"
#include "guisan/mouselistener.hpp"
#include "TSwipeData.h"

namespace gcn {

namespace {
// Every GUI object in existence; never freed, so widgets that outlive the
// static objects can still report their end.
std::vector<Gui*>& liveGuis()
{
    static std::vector<Gui*>* guis = new std::vector<Gui*>();
    return *guis;
}

// Releases the queued key's hold on its swipe record however the key's
// distribution ends.
class SwipeRelease {
public:
    // The user data of a SWIPE key must point to a TSwipeData or be null; for other keys it is
    // left alone.
    explicit SwipeRelease(const Key& key)
        : mSwipe(key.getValue() == Key::SWIPE ? static_cast<TSwipeData*>(key.getUserData()) : nullptr)
    {
    }
    ~SwipeRelease()
    {
        if (mSwipe != nullptr)
            mSwipe->decRef();
    }
    // A copy would call decRef a second time for the same hold.
    SwipeRelease(const SwipeRelease&) = delete;
    SwipeRelease& operator=(const SwipeRelease&) = delete;

private:
    TSwipeData* mSwipe;
};
} // namespace

Gui::Gui() : mFocusHandler(new FocusHandler())
{
    liveGuis().push_back(this);
}

Gui::~Gui()
{
    // The top widget is owned here, but other code may have deleted it already. It is detached
    // from the focus handler before deletion, and the handler itself goes last because widgets may
    // refer to it until then.
    if (mTop != nullptr && Widget::widgetExists(mTop)) {
        Widget* top = mTop;
        setTop(nullptr);
        delete top;
    }
    auto& guis = liveGuis();
    guis.erase(std::remove(guis.begin(), guis.end(), this), guis.end());
    delete mFocusHandler;
}

void Gui::_widgetDeleted(Widget* widget)
{
    // The pointer is only compared, never followed, so this works even while the widget is being
    // destroyed. All live Gui objects are searched because the widget does not say which one holds
    // it.
    for (Gui* gui : liveGuis()) {
        auto& queue = gui->mWidgetWithMouseQueue;
        queue.erase(std::remove(queue.begin(), queue.end(), widget), queue.end());
        if (gui->mTop == widget)
            gui->mTop = nullptr;
    }
}

void Gui::setTop(Widget* top)
{
    // The old top widget is detached but not deleted; from here on it belongs to the caller.
    if (mTop != nullptr)
        mTop->_setFocusHandler(nullptr);
    if (top != nullptr)
        top->_setFocusHandler(mFocusHandler);
    mTop = top;
}

void Gui::logic()
{
    if (mTop == nullptr)
        throw GCN_EXCEPTION("No top widget set.");
    // Modal changes made since the last call come first, so that leaving and entering are reported
    // before new input is handed out under the new rules.
    handleModalFocus();
    handleModalMouseInputFocus();
    if (mInput != nullptr) {
        mInput->_pollInput();
        handleMouseInput();
        handleKeyInput();
    }
    // A listener may have deleted the top widget.
    if (mTop != nullptr)
        mTop->logic();
}

void Gui::draw()
{
    if (mTop == nullptr)
        throw GCN_EXCEPTION("No top widget set.");
    if (mGraphics == nullptr)
        throw GCN_EXCEPTION("No graphics set.");
    if (!mTop->isVisible())
        return;
    mGraphics->_beginDraw();
    try {
        const int border = static_cast<int>(mTop->getBorderSize());
        if (border > 0) {
            // The border lies outside the widget's dimension, so it gets a larger clip area of its
            // own. With border 2, a widget at 10, 10 sized 100 by 50 is clipped to 8, 8 sized 104
            // by 54. That area is popped before the widget draws, which keeps its content off the
            // border.
            Rectangle area = mTop->getDimension();
            area.x -= border;
            area.y -= border;
            area.width += 2 * border;
            area.height += 2 * border;
            mGraphics->pushClipArea(area);
            mTop->drawBorder(mGraphics);
            mGraphics->popClipArea();
        }
        mGraphics->pushClipArea(mTop->getDimension());
        if (mDrawLogicInDraw)
            mTop->drawLogic(mGraphics);
        mTop->draw(mGraphics);
        mGraphics->popClipArea();
    } catch (...) {
        // A failed frame leaves no clip areas behind for the next one.
        try {
            // The loop has no count to go by; it ends when popClipArea throws on the empty stack.
            while (true)
                mGraphics->popClipArea();
        } catch (const Exception&) {
        }
        throw;
    }
    mGraphics->_endDraw();
}

void Gui::drawLogic()
{
    // Returns quietly where draw would throw, so it can be called before a top widget or graphics
    // is set.
    if (mTop == nullptr || mGraphics == nullptr || !mTop->isVisible())
        return;
    // In the same clip areas as inside draw: a widget may render there.
    mGraphics->_beginDraw();
    mGraphics->pushClipArea(mTop->getDimension());
    try {
        mTop->drawLogic(mGraphics);
    } catch (...) {
        mGraphics->popClipArea();
        mGraphics->_endDraw();
        throw;
    }
    mGraphics->popClipArea();
    mGraphics->_endDraw();
}

int Gui::foldLook(uint64_t& hash) const
{
    const bool shown = mTop != nullptr && mTop->isVisible();
    // Visibility goes into the hash first, so hiding the top widget changes the result even though
    // nothing of the tree is folded then.
    Widget::foldValue(hash, shown);
    return shown ? Widget::foldLookOf(mTop, hash) : Widget::LOOK_FOLDED;
}

void Gui::focusNone()
{
    mFocusHandler->focusNone();
}

void Gui::addGlobalKeyListener(KeyListener* keyListener)
{
    mKeyListeners.push_back(keyListener);
}

void Gui::removeGlobalKeyListener(KeyListener* keyListener)
{
    mKeyListeners.remove(keyListener);
}

Widget::EventPropagateMode Gui::mouseSelector(const Widget* widget)
{
    // A hidden widget takes no mouse input whatever its own setting is.
    if (!widget->isVisible())
        return Widget::NONE;
    return widget->mouseInput();
}

bool Gui::isWidgetWithMouse(const Widget* widget) const
{
    // Compares pointers only, so the queue may hold widgets that are already gone.
    return std::find(mWidgetWithMouseQueue.begin(), mWidgetWithMouseQueue.end(), widget) !=
           mWidgetWithMouseQueue.end();
}

Rectangle Gui::absoluteRect(const Widget* widget)
{
    int x = 0;
    int y = 0;
    widget->getAbsolutePosition(x, y);
    return Rectangle(x, y, widget->getWidth(), widget->getHeight());
}

void Gui::handleMouseInput()
{
    // Clears the handled input's time however its handling ends.
    struct InputTimeReset {
        int& stamp;
        ~InputTimeReset() { stamp = 0; }
    } reset{mInputTimeStamp};
    while (!mInput->isMouseQueueEmpty()) {
        const MouseInput mouseInput = mInput->dequeueMouseInput();
        mInputTimeStamp = mouseInput.getTimeStamp();
        mLastMouseX = mouseInput.getX();
        mLastMouseY = mouseInput.getY();
        // Input is still taken from the queue without a top widget, so it does not pile up, and
        // the pointer position stays current. The test is repeated per input because a listener
        // may have deleted the top widget during the previous one.
        if (mTop == nullptr)
            continue;
        switch (mouseInput.getType()) {
        case MouseInput::MOVED:
            handleMouseMoved(mouseInput);
            break;
        case MouseInput::PRESSED:
            handleMousePressed(mouseInput);
            break;
        case MouseInput::RELEASED:
            handleMouseReleased(mouseInput);
            break;
        case MouseInput::WHEEL_MOVED_DOWN:
            handleMouseWheelMovedDown(mouseInput);
            break;
        case MouseInput::WHEEL_MOVED_UP:
            handleMouseWheelMovedUp(mouseInput);
            break;
        default:
            throw GCN_EXCEPTION("Unknown mouse input type.");
        }
    }
}

void Gui::handleMouseMoved(const MouseInput& mouseInput)
{
    const int x = mouseInput.getX();
    const int y = mouseInput.getY();
    const int button = static_cast<int>(mouseInput.getButton());

    // The pointer left the top widget: every widget is left.
    if (!mWidgetWithMouseQueue.empty() && (x < 0 || y < 0 || !mTop->getDimension().isPointInRect(x, y))) {
        while (!mWidgetWithMouseQueue.empty()) {
            Widget* widget = mWidgetWithMouseQueue.front();
            // Taken out before the listeners run, since they may change the queue or delete
            // widgets in it.
            mWidgetWithMouseQueue.pop_front();
            if (Widget::widgetExists(widget))
                distributeMouseEvent(widget, MouseEvent::EXITED, button, x, y, true, true);
        }
        return;
    }

    // Widgets the pointer is no longer inside.
    bool removed = true;
    while (removed) {
        removed = false;
        // The search starts over after each removal: erasing ends the iterator's validity, and
        // EXITED listeners may change the queue as well. A pass that removes nothing ends the
        // loop.
        for (auto it = mWidgetWithMouseQueue.begin(); it != mWidgetWithMouseQueue.end(); ++it) {
            Widget* widget = *it;
            if (!Widget::widgetExists(widget)) {
                mWidgetWithMouseQueue.erase(it);
                removed = true;
                break;
            }
            if (!absoluteRect(widget).isPointInRect(x, y) || !widget->isVisible()) {
                mWidgetWithMouseQueue.erase(it);
                distributeMouseEvent(widget, MouseEvent::EXITED, button, x, y, true, true);
                // Leaving a widget breaks off a series of clicks. A next press stamped 5000 is
                // compared with 0, is not within 300, and so starts again at 1.
                mClickCount = 1;
                mLastMousePressTimeStamp = 0;
                removed = true;
                break;
            }
        }
    }
    // An EXITED listener may have deleted the top widget, in which case _widgetDeleted has set
    // mTop to null.
    if (mTop == nullptr)
        return;

    Widget* source = getMouseEventSource(x, y);
    Widget* parent = source;
    Widget* modal = mFocusHandler->getModalMouseInputFocused();
    // The modal widget is also the source for points outside it. It gets the move event then, but
    // must not count as entered.
    if (modal != nullptr && source == modal && Widget::widgetExists(modal) &&
        !absoluteRect(modal).isPointInRect(x, y))
        parent = nullptr;

    // Widgets entered, the deepest told first.
    while (parent != nullptr && Widget::widgetExists(parent)) {
        // Read before the listeners run, because an ENTERED listener may delete this widget.
        Widget* next = parent->getParent();
        if (!isWidgetWithMouse(parent)) {
            mWidgetWithMouseQueue.push_front(parent);
            distributeMouseEvent(parent, MouseEvent::ENTERED, button, x, y, true, true);
        }
        if (parent == mTop)
            break;
        parent = next;
    }

    Widget* dragged = mFocusHandler->getDraggedWidget();
    // During a drag the widget that was pressed gets the movement wherever the pointer is, with
    // the button from the press and not the one in this input.
    if (dragged != nullptr)
        distributeMouseEvent(dragged, MouseEvent::DRAGGED, mLastMouseDragButton, x, y);
    else if (Widget::widgetExists(source))
        distributeMouseEvent(source, MouseEvent::MOVED, button, x, y);
}

void Gui::handleMousePressed(const MouseInput& mouseInput)
{
    const int x = mouseInput.getX();
    const int y = mouseInput.getY();
    const unsigned int button = mouseInput.getButton();

    Widget* source = getMouseEventSource(x, y);
    // A further button pressed during a drag still goes to the dragged widget.
    if (mFocusHandler->getDraggedWidget() != nullptr)
        source = mFocusHandler->getDraggedWidget();
    distributeMouseEvent(source, MouseEvent::PRESSED, static_cast<int>(button), x, y);
    if (!Widget::widgetExists(source))
        source = nullptr;
    mFocusHandler->setLastWidgetPressed(source);

    // The nearest widget that can take the focus gets it.
    Widget* widget = source;
    // Climbs from the pressed widget towards the top until one really holds the focus, as a
    // request may be turned down. It also stops at a widget that is already focused, so its focus
    // is not moved to a parent. Under modal focus, widgets without it are passed over. Focus
    // listeners run inside requestFocus, hence the repeated existence checks.
    while (widget != nullptr && Widget::widgetExists(widget) && widget->_getFocusHandler() != nullptr &&
           !widget->isFocused()) {
        if (mFocusHandler->getModalFocused() == nullptr || widget->hasModalFocus()) {
            widget->requestFocus();
            if (Widget::widgetExists(widget) && widget->isFocused())
                break;
        }
        if (!Widget::widgetExists(widget))
            break;
        widget = widget->getParent();
    }

    // From now until the release, movement is reported to this widget as DRAGGED.
    mFocusHandler->setDraggedWidget(Widget::widgetExists(source) ? source : nullptr);
    mLastMouseDragButton = static_cast<int>(button);

    // The count changes after PRESSED was sent, so the new value first shows in later events. Two
    // presses of one button stamped 1000 and 1200 are 200 apart and raise the count from 1 to 2;
    // at 1300 the difference is 300 and it goes back to 1.
    if (mLastMousePressButton == button && mouseInput.getTimeStamp() - mLastMousePressTimeStamp < 300)
        ++mClickCount;
    else
        mClickCount = 1;
    mLastMousePressButton = button;
    mLastMousePressTimeStamp = mouseInput.getTimeStamp();
}

void Gui::handleMouseReleased(const MouseInput& mouseInput)
{
    const int x = mouseInput.getX();
    const int y = mouseInput.getY();
    const unsigned int button = mouseInput.getButton();

    Widget* source = getMouseEventSource(x, y);
    Widget* dragged = mFocusHandler->getDraggedWidget();
    if (dragged != nullptr) {
        // Released over another widget than the one pressed: forgetting the pressed widget
        // prevents a click. Press on one button, slide off and let go, and the button gets
        // RELEASED but no CLICKED.
        if (source != mFocusHandler->getLastWidgetPressed())
            mFocusHandler->setLastWidgetPressed(nullptr);
        source = dragged;
    }
    distributeMouseEvent(source, MouseEvent::RELEASED, static_cast<int>(button), x, y);

    // Read again after RELEASED was sent, since a listener may have removed the widget from the
    // focus handler.
    Widget* pressed = mFocusHandler->getLastWidgetPressed();
    if (button == mLastMousePressButton && pressed != nullptr && pressed == source) {
        distributeMouseEvent(source, MouseEvent::CLICKED, static_cast<int>(button), x, y);
        mFocusHandler->setLastWidgetPressed(nullptr);
    } else {
        // Without a click the series ends: whether the next press counts up from 0 or is set anew,
        // it becomes number 1.
        mLastMousePressButton = 0;
        mClickCount = 0;
    }
    mFocusHandler->setDraggedWidget(nullptr);
}

void Gui::handleMouseWheelMovedDown(const MouseInput& mouseInput)
{
    Widget* source = getMouseEventSource(mouseInput.getX(), mouseInput.getY());
    // As with presses, a widget being dragged gets the wheel even if the pointer is over another.
    if (mFocusHandler->getDraggedWidget() != nullptr)
        source = mFocusHandler->getDraggedWidget();
    distributeMouseEvent(source, MouseEvent::WHEEL_MOVED_DOWN, static_cast<int>(mouseInput.getButton()),
                         mouseInput.getX(), mouseInput.getY());
}

void Gui::handleMouseWheelMovedUp(const MouseInput& mouseInput)
{
    Widget* source = getMouseEventSource(mouseInput.getX(), mouseInput.getY());
    if (mFocusHandler->getDraggedWidget() != nullptr)
        source = mFocusHandler->getDraggedWidget();
    distributeMouseEvent(source, MouseEvent::WHEEL_MOVED_UP, static_cast<int>(mouseInput.getButton()),
                         mouseInput.getX(), mouseInput.getY());
}

Widget* Gui::getWidgetAt(int x, int y, Widget::Selector selector)
{
    if (mTop == nullptr)
        return nullptr;
    Widget* widget = mTop->getWidgetAt(x, y, selector);
    // The top widget stands in when the search finds nothing, so the result is null only without a
    // top widget.
    return widget != nullptr ? widget : mTop;
}

Widget* Gui::getMouseEventSource(int x, int y)
{
    Widget* widget = getWidgetAt(x, y, mouseSelector);
    Widget* modal = mFocusHandler->getModalMouseInputFocused();
    // Everything outside the modal widget is redirected to it; widgets that report modal mouse
    // input focus are still found directly.
    if (modal != nullptr && widget != nullptr && !widget->hasModalMouseInputFocus())
        return modal;
    return widget;
}

Widget* Gui::getKeyEventSource()
{
    Widget* widget = mFocusHandler->getFocused();
    // A focused widget may have a focus handler of its own for widgets inside it, so the search
    // goes down level by level to the innermost focused one.
    while (widget != nullptr && widget->_getInternalFocusHandler() != nullptr &&
           widget->_getInternalFocusHandler()->getFocused() != nullptr)
        widget = widget->_getInternalFocusHandler()->getFocused();
    return widget;
}

void Gui::distributeMouseEvent(Widget* source, int type, int button, int x, int y, bool force, bool toSourceOnly)
{
    if (source == nullptr || !Widget::widgetExists(source))
        return;
    int sourceX = 0;
    int sourceY = 0;
    source->getAbsolutePosition(sourceX, sourceY);
    // Forced events pass the modal tests here and reach disabled widgets below. EXITED relies on
    // this: a widget that was entered must hear that it is left even after it was disabled or
    // another one became modal.
    if (!force) {
        if (mFocusHandler->getModalFocused() != nullptr && !source->hasModalFocus())
            return;
        if (mFocusHandler->getModalMouseInputFocused() != nullptr && !source->hasModalMouseInputFocus())
            return;
    }
    MouseEvent mouseEvent(source, mShiftPressed, mControlPressed, mAltPressed, mMetaPressed,
                          static_cast<unsigned int>(type), static_cast<unsigned int>(button), x - sourceX,
                          y - sourceY, mClickCount);

    Widget* widget = source;
    while (widget != nullptr) {
        if (!Widget::widgetExists(widget))
            return;
        // Fetched before the listeners run, as they may delete the widget or take it out of its
        // parent.
        Widget* parent = widget->getParent();
        if (widget->isEnabled() || force) {
            const MouseListenerList& listeners = widget->_getMouseListeners();
            // A copy, because a listener may add or remove listeners of the same widget.
            const std::vector<MouseListener*> copy(listeners.begin(), listeners.end());
            for (MouseListener* listener : copy) {
                switch (mouseEvent.getType()) {
                case MouseEvent::MOVED:
                    listener->mouseMoved(mouseEvent);
                    break;
                case MouseEvent::PRESSED:
                    listener->mousePressed(mouseEvent);
                    break;
                case MouseEvent::RELEASED:
                    listener->mouseReleased(mouseEvent);
                    break;
                case MouseEvent::WHEEL_MOVED_DOWN:
                    listener->mouseWheelMovedDown(mouseEvent);
                    break;
                case MouseEvent::WHEEL_MOVED_UP:
                    listener->mouseWheelMovedUp(mouseEvent);
                    break;
                case MouseEvent::CLICKED:
                    listener->mouseClicked(mouseEvent);
                    break;
                case MouseEvent::ENTERED:
                    listener->mouseEntered(mouseEvent);
                    break;
                case MouseEvent::EXITED:
                    listener->mouseExited(mouseEvent);
                    break;
                case MouseEvent::DRAGGED:
                    listener->mouseDragged(mouseEvent);
                    break;
                default:
                    throw GCN_EXCEPTION("Unknown mouse event type.");
                }
                // A listener deleted the widget: the event ends here.
                if (!Widget::widgetExists(widget))
                    return;
            }
        }
        if (toSourceOnly)
            return;
        // Shifts the position from this widget's coordinates to its parent's. With the pointer at
        // 55 and the source at 50, mX is 5; if getX is 20 in a parent at 30, it becomes 25, which
        // is 55 - 30.
        mouseEvent.mX += widget->getX();
        mouseEvent.mY += widget->getY();
        if (parent == nullptr || !Widget::widgetExists(parent))
            return;
        // The climb stops where modal focus ends, so parents outside it do not hear the event.
        if (mFocusHandler->getModalFocused() != nullptr && !parent->hasModalFocus())
            return;
        if (mFocusHandler->getModalMouseInputFocused() != nullptr && !parent->hasModalMouseInputFocus())
            return;
        widget = parent;
    }
}

void Gui::handleKeyInput()
{
    while (!mInput->isKeyQueueEmpty()) {
        const KeyInput keyInput = mInput->dequeueKeyInput();
        // Set up directly after dequeuing so that the early continue and exceptions from listeners
        // release the record too. It must outlive the event handling below, which uses the key.
        SwipeRelease release(keyInput.getKey());
        // The modifier states are kept in members because mouse events, which take them from
        // there, report the state of the last key input.
        mShiftPressed = keyInput.isShiftPressed();
        mMetaPressed = keyInput.isMetaPressed();
        mControlPressed = keyInput.isControlPressed();
        mAltPressed = keyInput.isAltPressed();

        KeyEvent globalEvent(nullptr, mShiftPressed, mControlPressed, mAltPressed, mMetaPressed,
                             static_cast<unsigned int>(keyInput.getType()), keyInput.isNumericPad(),
                             keyInput.getKey());
        distributeKeyEventToGlobalKeyListeners(globalEvent);
        // A global listener that consumes the key hides it from the focused widget and from
        // tabbing.
        if (globalEvent.isConsumed())
            continue;

        bool consumed = false;
        Widget* focused = mFocusHandler->getFocused();
        if (focused != nullptr) {
            KeyEvent keyEvent(getKeyEventSource(), mShiftPressed, mControlPressed, mAltPressed, mMetaPressed,
                              static_cast<unsigned int>(keyInput.getType()), keyInput.isNumericPad(),
                              keyInput.getKey());
            // A widget that can no longer take the focus loses it now, and the key is not
            // delivered to it. The key stays unconsumed, so a TAB can still move on below.
            if (!focused->isFocusable())
                mFocusHandler->focusNone();
            else
                distributeKeyEvent(keyEvent);
            consumed = keyEvent.isConsumed();
        }
        // Widgets come first: one that consumes TAB keeps it. Only the press counts, otherwise
        // press and release would move the focus twice.
        if (!consumed && mTabbing && keyInput.getKey().getValue() == Key::TAB &&
            keyInput.getType() == KeyInput::PRESSED) {
            if (keyInput.isShiftPressed())
                mFocusHandler->tabPrevious();
            else
                mFocusHandler->tabNext();
        }
    }
}

void Gui::distributeKeyEventToGlobalKeyListeners(KeyEvent& keyEvent)
{
    // Listeners may register or unregister global listeners while they are called, so a copy is
    // walked. The first one to consume the key ends the round.
    const std::vector<KeyListener*> copy(mKeyListeners.begin(), mKeyListeners.end());
    for (KeyListener* listener : copy) {
        switch (keyEvent.getType()) {
        case KeyEvent::PRESSED:
            listener->keyPressed(keyEvent);
            break;
        case KeyEvent::RELEASED:
            listener->keyReleased(keyEvent);
            break;
        default:
            throw GCN_EXCEPTION("Unknown key event type.");
        }
        if (keyEvent.isConsumed())
            return;
    }
}

void Gui::distributeKeyEvent(KeyEvent& keyEvent)
{
    Widget* source = keyEvent.getSource();
    if (source == nullptr || !Widget::widgetExists(source))
        return;
    if (mFocusHandler->getModalFocused() != nullptr && !source->hasModalFocus())
        return;
    if (mFocusHandler->getModalMouseInputFocused() != nullptr && !source->hasModalMouseInputFocus())
        return;

    Widget* widget = source;
    while (widget != nullptr) {
        if (!Widget::widgetExists(widget))
            return;
        Widget* parent = widget->getParent();
        // A disabled widget is passed over, but its parents still get the key.
        if (widget->isEnabled()) {
            const KeyListenerList& listeners = widget->_getKeyListeners();
            const std::vector<KeyListener*> copy(listeners.begin(), listeners.end());
            for (KeyListener* listener : copy) {
                switch (keyEvent.getType()) {
                case KeyEvent::PRESSED:
                    listener->keyPressed(keyEvent);
                    break;
                case KeyEvent::RELEASED:
                    listener->keyReleased(keyEvent);
                    break;
                default:
                    throw GCN_EXCEPTION("Unknown key event type.");
                }
                if (!Widget::widgetExists(widget))
                    return;
                // Consuming ends the remaining listeners here and the climb to the parents just
                // below.
                if (keyEvent.isConsumed())
                    break;
            }
        }
        if (keyEvent.isConsumed())
            return;
        if (parent == nullptr || !Widget::widgetExists(parent))
            return;
        if (mFocusHandler->getModalFocused() != nullptr && !parent->hasModalFocus())
            return;
        widget = parent;
    }
}

void Gui::handleModalFocus()
{
    Widget* current = mFocusHandler->getModalFocused();
    Widget* last = mFocusHandler->getLastWidgetWithModalFocus();
    if (last == current)
        return;
    // When modal focus passed from one widget to another between two calls, this call reports only
    // the release and stores null; the next logic call then sees null against the new widget and
    // reports the gain.
    if (last == nullptr) {
        handleModalFocusGained();
        mFocusHandler->setLastWidgetWithModalFocus(current);
    } else {
        handleModalFocusReleased();
        mFocusHandler->setLastWidgetWithModalFocus(nullptr);
    }
}

void Gui::handleModalMouseInputFocus()
{
    Widget* current = mFocusHandler->getModalMouseInputFocused();
    Widget* last = mFocusHandler->getLastWidgetWithModalMouseInputFocus();
    if (last == current)
        return;
    if (last == nullptr) {
        handleModalFocusGained();
        mFocusHandler->setLastWidgetWithModalMouseInputFocus(current);
    } else {
        handleModalFocusReleased();
        mFocusHandler->setLastWidgetWithModalMouseInputFocus(nullptr);
    }
}

void Gui::handleModalFocusGained()
{
    // All widgets under the pointer are told it left, modal or not. Those still allowed to get
    // mouse events are entered again with the next movement.
    while (!mWidgetWithMouseQueue.empty()) {
        Widget* widget = mWidgetWithMouseQueue.front();
        mWidgetWithMouseQueue.pop_front();
        if (Widget::widgetExists(widget))
            distributeMouseEvent(widget, MouseEvent::EXITED, static_cast<int>(mLastMousePressButton), mLastMouseX,
                                 mLastMouseY, true, true);
    }
    // Stored here so that handleModalMouseInputFocus, which runs right after handleModalFocus,
    // finds no change and does not report the same gain twice.
    mFocusHandler->setLastWidgetWithModalMouseInputFocus(mFocusHandler->getModalMouseInputFocused());
}

void Gui::handleModalFocusReleased()
{
    // No movement is needed after the release: the last known position decides which widgets are
    // under the pointer, and the ones not yet in the queue are entered from the deepest up to the
    // top.
    Widget* widget = getMouseEventSource(mLastMouseX, mLastMouseY);
    while (widget != nullptr && Widget::widgetExists(widget)) {
        Widget* parent = widget->getParent();
        if (!isWidgetWithMouse(widget)) {
            mWidgetWithMouseQueue.push_front(widget);
            distributeMouseEvent(widget, MouseEvent::ENTERED, static_cast<int>(mLastMousePressButton), mLastMouseX,
                                 mLastMouseY, false, true);
        }
        widget = parent;
    }
}

} // namespace gcn
