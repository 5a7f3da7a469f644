#pragma once
// The base of every on-screen element. Not locked: one thread at a time
// (the draw thread, or the logic thread holding the draw mutex).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <list>
#include <set>
#include <string>
#include <vector>

#include "guisan/color.hpp"
#include "guisan/rectangle.hpp"

namespace gcn {

class ActionListener;
class DeathListener;
class DefaultFont;
class FocusHandler;
class FocusListener;
class Font;
class Graphics;
class KeyListener;
class MouseListener;
class WidgetListener;

// Listeners in the order they were added, each once: a widget that listens
// to itself (a state button stepping its state) hears its own event before
// those who listen to it, whatever the heap's addresses.
template <typename Listener>
class ListenerList {
public:
    using value_type = Listener*;
    using const_iterator = typename std::vector<Listener*>::const_iterator;

    void insert(Listener* listener)
    {
        if (std::find(mItems.begin(), mItems.end(), listener) == mItems.end())
            mItems.push_back(listener);
    }
    void erase(Listener* listener) { mItems.erase(std::remove(mItems.begin(), mItems.end(), listener), mItems.end()); }
    const_iterator begin() const { return mItems.begin(); }
    const_iterator end() const { return mItems.end(); }
    size_t size() const { return mItems.size(); }
    bool empty() const { return mItems.empty(); }

private:
    std::vector<Listener*> mItems;
};

typedef ListenerList<MouseListener> MouseListenerList;
typedef ListenerList<KeyListener> KeyListenerList;
typedef ListenerList<ActionListener> ActionListenerList;
typedef ListenerList<DeathListener> DeathListenerList;
typedef ListenerList<FocusListener> FocusListenerList;
typedef ListenerList<WidgetListener> WidgetListenerList;

class Widget {
public:
    enum EventPropagateMode { NORMAL = 0, ONLY_TO_CHILDREN = 1, NONE = 2 };
    typedef EventPropagateMode (*Selector)(const Widget*);

    Widget();
    virtual ~Widget();
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;

    virtual void draw(Graphics* graphics) = 0;
    // Runs on the draw pass before draw, for every shown widget.
    virtual void drawLogic(Graphics*) {}
    virtual void drawBorder(Graphics*) {}
    virtual void logic() {}
    virtual Widget* getParent() const { return mParent; }
    virtual bool isFocused() const;
    virtual void requestFocus();
    virtual void requestMoveToTop();
    virtual void requestMoveToBottom();
    virtual void _setFocusHandler(FocusHandler* focusHandler);
    virtual FocusHandler* _getFocusHandler() { return mFocusHandler; }
    virtual void getAbsolutePosition(int& x, int& y) const;
    virtual void _setParent(Widget* parent) { mParent = parent; }
    virtual void fontChanged() {}
    virtual void requestModalFocus();
    virtual void requestModalMouseInputFocus();
    virtual void releaseModalFocus();
    virtual void releaseModalMouseInputFocus();
    virtual bool hasModalFocus() const;
    virtual bool hasModalMouseInputFocus() const;
    // The widget under (x, y), given in the parent's children-area
    // coordinates, or null.
    virtual Widget* getWidgetAt(int x, int y, Selector selector);
    virtual const MouseListenerList& _getMouseListeners() { return mMouseListeners; }
    virtual const KeyListenerList& _getKeyListeners() { return mKeyListeners; }
    virtual const FocusListenerList& _getFocusListeners() { return mFocusListeners; }
    virtual Rectangle getChildrenArea() { return Rectangle(0, 0, 0, 0); }
    virtual FocusHandler* _getInternalFocusHandler() { return mInternalFocusHandler; }
    virtual void moveToTop(Widget*) {}
    virtual void moveToBottom(Widget*) {}
    virtual void focusNext() {}
    virtual void focusPrevious() {}
    virtual void showWidgetPart(Widget*, Rectangle) {}

    // Geometry: every setter goes through setDimension.
    void setX(int x);
    int getX() const { return mDimension.x; }
    void setY(int y);
    int getY() const { return mDimension.y; }
    void setWidth(int width);
    int getWidth() const { return mDimension.width; }
    void setHeight(int height);
    int getHeight() const { return mDimension.height; }
    void setPosition(int x, int y);
    void setSize(int width, int height);
    void setDimension(const Rectangle& dimension);
    const Rectangle& getDimension() const { return mDimension; }
    void setBorderSize(unsigned int borderSize) { mBorderSize = borderSize; }
    unsigned int getBorderSize() const { return mBorderSize; }

    void setForegroundColor(const Color& color) { mForegroundColor = color; }
    const Color& getForegroundColor() const { return mForegroundColor; }
    void setBackgroundColor(const Color& color) { mBackgroundColor = color; }
    const Color& getBackgroundColor() const { return mBackgroundColor; }
    void setBaseColor(const Color& color) { mBaseColor = color; }
    const Color& getBaseColor() const { return mBaseColor; }
    void setSelectionColor(const Color& color) { mSelectionColor = color; }
    const Color& getSelectionColor() const { return mSelectionColor; }

    // The widget's own font, else the global font, else the built-in one.
    void setFont(Font* font);
    Font* getFont() const;
    static void setGlobalFont(Font* font);

    void setFocusable(bool focusable);
    bool isFocusable() const;
    void setEnabled(bool enabled) { mEnabled = enabled; }
    bool isEnabled() const;
    void setVisible(bool visible);
    bool isVisible() const;
    void setTabInEnabled(bool enabled) { mTabIn = enabled; }
    bool isTabInEnabled() const { return mTabIn; }
    void setTabOutEnabled(bool enabled) { mTabOut = enabled; }
    bool isTabOutEnabled() const { return mTabOut; }
    void setMouseInput(EventPropagateMode mode) { mMouseInput = mode; }
    EventPropagateMode mouseInput() const { return mMouseInput; }
    // A container passes it on to its children.
    virtual void setInternalFocusHandler(FocusHandler* internalFocusHandler);

    void setId(const std::string& id) { mId = id; }
    const std::string& getId() const { return mId; }
    void setActionEventId(const std::string& actionEventId) { mActionEventId = actionEventId; }
    const std::string& getActionEventId() const { return mActionEventId; }

    // Listeners are not owned; adding one twice keeps one entry.
    void addActionListener(ActionListener* actionListener) { mActionListeners.insert(actionListener); }
    void removeActionListener(ActionListener* actionListener) { mActionListeners.erase(actionListener); }
    void addDeathListener(DeathListener* deathListener) { mDeathListeners.insert(deathListener); }
    void removeDeathListener(DeathListener* deathListener) { mDeathListeners.erase(deathListener); }
    void addKeyListener(KeyListener* keyListener) { mKeyListeners.insert(keyListener); }
    void removeKeyListener(KeyListener* keyListener) { mKeyListeners.erase(keyListener); }
    void addFocusListener(FocusListener* focusListener) { mFocusListeners.insert(focusListener); }
    void removeFocusListener(FocusListener* focusListener) { mFocusListeners.erase(focusListener); }
    void addMouseListener(MouseListener* mouseListener) { mMouseListeners.insert(mouseListener); }
    void removeMouseListener(MouseListener* mouseListener) { mMouseListeners.erase(mouseListener); }
    void addWidgetListener(WidgetListener* widgetListener) { mWidgetListeners.insert(widgetListener); }
    void removeWidgetListener(WidgetListener* widgetListener) { mWidgetListeners.erase(widgetListener); }

    // Tells every action listener, with the action event id.
    void generateAction();
    void distributeResizedEvent();
    void distributeMovedEvent();
    void distributeHiddenEvent();
    void distributeShownEvent();

    // What the next drawing of a widget depends on, folded into one number,
    // so a GUI can tell an unchanged screen from a changed one without
    // drawing it. LOOK_FOLDED: the fold covers the look; LOOK_MOVING: the
    // look changes with time just now (draw every frame); LOOK_UNKNOWN: a
    // class that does not fold what it draws from.
    enum LookReport { LOOK_FOLDED = 0, LOOK_MOVING = 1, LOOK_UNKNOWN = 2 };
    // Folds this widget's own state (and a container's shown children).
    virtual int foldLook(uint64_t& hash) const;
    // True only in a class whose foldLook covers everything its draw uses:
    // each such class answers for its own type, so a subclass that draws
    // from more answers false until it folds it too.
    virtual bool foldsItsLook() const { return false; }
    // The report of a widget as a GUI counts it.
    static int foldLookOf(const Widget* widget, uint64_t& hash);
    static void foldBytes(uint64_t& hash, const void* data, size_t size);
    static void foldText(uint64_t& hash, const std::string& text);
    template <class T>
    static void foldValue(uint64_t& hash, const T& value)
    {
        foldBytes(hash, &value, sizeof value);
    }
    static void foldRectangle(uint64_t& hash, const Rectangle& r);
    static void foldColor(uint64_t& hash, const Color& c);

    // Whether the pointer names a widget still in existence.
    static bool widgetExists(const Widget* widget);
    static EventPropagateMode defaultSelectVisible(const Widget* widget);

protected:
    MouseListenerList mMouseListeners;
    KeyListenerList mKeyListeners;
    ActionListenerList mActionListeners;
    DeathListenerList mDeathListeners;
    FocusListenerList mFocusListeners;
    WidgetListenerList mWidgetListeners;
    Color mForegroundColor{0x000000};
    Color mBackgroundColor{0xFFFFFF};
    Color mBaseColor{0xDDDDE3};
    Color mSelectionColor{0xC3D9FF};
    FocusHandler* mFocusHandler = nullptr;
    FocusHandler* mInternalFocusHandler = nullptr;
    Widget* mParent = nullptr;
    Rectangle mDimension;
    unsigned int mBorderSize = 0;
    std::string mActionEventId;
    bool mFocusable = false;
    bool mVisible = true;
    bool mTabIn = true;
    bool mTabOut = true;
    bool mEnabled = true;
    EventPropagateMode mMouseInput = NORMAL;
    std::string mId;
    Font* mCurrentFont = nullptr;

    // Every widget in existence, in order of construction.
    static std::list<Widget*> mWidgetInstances;
    static Font* mGlobalFont;
    static DefaultFont mDefaultFont;
};

} // namespace gcn
