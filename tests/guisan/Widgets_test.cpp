#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "guisan.hpp"
#include "support/ToolkitCanvas.h"

namespace {

class Bare : public gcn::Widget {
public:
    void draw(gcn::Graphics*) override {}
    void fontChanged() override { ++fontChanges; }
    void logic() override { ++logics; }
    void drawLogic(gcn::Graphics*) override { ++drawLogics; }
    int fontChanges = 0;
    int logics = 0;
    int drawLogics = 0;
};

struct WidgetLog : gcn::WidgetListener, gcn::FocusListener, gcn::ActionListener, gcn::SelectionListener {
    std::vector<std::string> events;
    void widgetResized(const gcn::Event&) override { events.push_back("resized"); }
    void widgetMoved(const gcn::Event&) override { events.push_back("moved"); }
    void widgetHidden(const gcn::Event&) override { events.push_back("hidden"); }
    void widgetShown(const gcn::Event&) override { events.push_back("shown"); }
    void focusGained(const gcn::Event& e) override { events.push_back("gained:" + e.getSource()->getId()); }
    void focusLost(const gcn::Event& e) override { events.push_back("lost:" + e.getSource()->getId()); }
    void action(const gcn::ActionEvent& e) override { events.push_back("action:" + e.getId()); }
    void valueChanged(const gcn::SelectionEvent&) override { events.push_back("changed"); }
};

// Fixed-width rows for list boxes and text fields: 16 high, 5 per byte.
class GridFont : public gcn::Font {
public:
    int getWidth(const std::string& text) const override { return 5 * static_cast<int>(text.size()); }
    int getHeight() const override { return 16; }
    void drawString(gcn::Graphics*, const std::string&, int, int) override {}
    SDL_Surface* drawString2(gcn::Graphics*, const std::string&, int, int) override { return nullptr; }
    int setRotation(double) override { return 0; }
};

class Rows : public gcn::ListModel {
public:
    explicit Rows(int n) : count(n) {}
    int getNumberOfElements() override { return count; }
    std::string getElementAt(int i) override { return "row" + std::to_string(i); }
    int count;
};

gcn::KeyEvent Key(int value, unsigned int type = gcn::KeyEvent::PRESSED)
{
    return gcn::KeyEvent(nullptr, false, false, false, false, type, false, gcn::Key(value));
}

gcn::MouseEvent Mouse(unsigned int type, int x, int y, unsigned int button = gcn::MouseEvent::LEFT)
{
    return gcn::MouseEvent(nullptr, false, false, false, false, type, button, x, y, 1);
}

} // namespace

TEST(GcnWidget, StartsWithTheToolkitDefaults)
{
    Bare w;
    EXPECT_EQ(gcn::Color(0xDDDDE3), w.getBaseColor());
    EXPECT_EQ(gcn::Color(0xC3D9FF), w.getSelectionColor());
    EXPECT_EQ(gcn::Color(0x000000), w.getForegroundColor());
    EXPECT_EQ(gcn::Color(0xFFFFFF), w.getBackgroundColor());
    EXPECT_EQ(0u, w.getBorderSize());
    EXPECT_FALSE(w.isFocusable());
    EXPECT_TRUE(w.isVisible());
    EXPECT_TRUE(w.isEnabled());
    EXPECT_TRUE(w.isTabInEnabled());
    EXPECT_TRUE(w.isTabOutEnabled());
    EXPECT_EQ(gcn::Widget::NORMAL, w.mouseInput());
    EXPECT_TRUE(w.getId().empty());
    EXPECT_TRUE(gcn::Widget::widgetExists(&w));
    EXPECT_THROW(w.requestFocus(), gcn::Exception);
    EXPECT_THROW(w.requestModalFocus(), gcn::Exception);
    EXPECT_THROW(w.hasModalFocus(), gcn::Exception);
}

TEST(GcnWidget, GeometryAndVisibilityNotifyListeners)
{
    Bare w;
    WidgetLog log;
    w.addWidgetListener(&log);
    w.addWidgetListener(&log); // once only
    w.setX(0);
    EXPECT_TRUE(log.events.empty());
    w.setSize(0, 5);
    w.setDimension(gcn::Rectangle(1, 2, 3, 4));
    w.setVisible(true);
    w.setVisible(false);
    EXPECT_EQ((std::vector<std::string>{"resized", "resized", "moved", "shown", "hidden"}), log.events);
    w.removeWidgetListener(&log);
    w.setX(9);
    EXPECT_EQ(5u, log.events.size());

    // A hidden parent hides, disables and unfocuses its children.
    gcn::Container parent;
    auto* child = new Bare();
    child->setFocusable(true);
    parent.add(child);
    parent.setVisible(false);
    EXPECT_FALSE(child->isVisible());
    EXPECT_FALSE(child->isEnabled());
    EXPECT_FALSE(child->isFocusable());
}

// The order added, not the addresses': pair[1] lies above pair[0] and is
// added first, so it hears first (a widget that listens to itself, added in
// its constructor, steps its state before its owner reads it).
TEST(GcnWidget, ListenersHearInTheOrderAddedEachOnce)
{
    struct Counter : gcn::ActionListener {
        std::vector<const Counter*>* order;
        void action(const gcn::ActionEvent&) override { order->push_back(this); }
    };
    std::vector<const Counter*> order;
    Counter pair[2];
    pair[0].order = pair[1].order = &order;
    Bare w;
    w.addActionListener(&pair[1]);
    w.addActionListener(&pair[0]);
    w.addActionListener(&pair[1]);
    w.generateAction();
    EXPECT_EQ((std::vector<const Counter*>{&pair[1], &pair[0]}), order);
    w.removeActionListener(&pair[1]);
    w.removeActionListener(&pair[1]);
    order.clear();
    w.generateAction();
    EXPECT_EQ((std::vector<const Counter*>{&pair[0]}), order);
}

TEST(GcnWidget, FontsFallBackToGlobalThenDefault)
{
    Bare plain, own;
    GridFont mine, global;
    own.setFont(&mine);
    EXPECT_EQ(&mine, own.getFont());
    EXPECT_NE(nullptr, dynamic_cast<gcn::DefaultFont*>(plain.getFont()));
    const int before = own.fontChanges;
    gcn::Widget::setGlobalFont(&global);
    EXPECT_EQ(&global, plain.getFont());
    EXPECT_EQ(1, plain.fontChanges);
    EXPECT_EQ(before, own.fontChanges);
    gcn::Widget::setGlobalFont(nullptr);
}

TEST(GcnContainer, DrawsFindsAndOwnsItsChildren)
{
    gcn::Container top;
    top.setDimension(gcn::Rectangle(0, 0, 100, 100));
    auto* lower = new Bare();
    lower->setDimension(gcn::Rectangle(10, 10, 40, 40));
    auto* upper = new Bare();
    upper->setDimension(gcn::Rectangle(20, 20, 40, 40));
    auto* hidden = new Bare();
    hidden->setDimension(gcn::Rectangle(0, 0, 100, 100));
    top.add(lower);
    top.add(upper);
    top.add(hidden);
    hidden->setVisible(false);
    auto sel = [](const gcn::Widget* w) { return w->isVisible() ? w->mouseInput() : gcn::Widget::NONE; };
    // The last added is on top and found first; hidden ones are never found.
    EXPECT_EQ(upper, top.getWidgetAt(30, 30, sel));
    upper->requestMoveToBottom();
    EXPECT_EQ(lower, top.getWidgetAt(30, 30, sel));
    EXPECT_EQ(&top, top.getWidgetAt(90, 90, sel));
    // A container passing touches through to what lies below.
    top.setMouseInput(gcn::Widget::ONLY_TO_CHILDREN);
    EXPECT_EQ(nullptr, top.getWidgetAt(90, 90, sel));
    EXPECT_EQ(lower, top.getWidgetAt(30, 30, sel));
    upper->setMouseInput(gcn::Widget::NONE);
    EXPECT_EQ(nullptr, top.getWidgetAt(55, 55, sel));
    // Shown children get both per-frame calls, hidden ones neither.
    ToolkitCanvas canvas(10, 10);
    top.logic();
    top.drawLogic(&canvas.graphics);
    EXPECT_EQ(1, lower->logics);
    EXPECT_EQ(1, lower->drawLogics);
    EXPECT_EQ(0, hidden->logics);
    EXPECT_EQ(0, hidden->drawLogics);

    // remove keeps the child; deleting a child drops it; clear deletes.
    top.remove(upper);
    EXPECT_EQ(nullptr, upper->getParent());
    EXPECT_THROW(top.remove(upper), gcn::Exception);
    delete upper;
    delete hidden;
    EXPECT_EQ(1u, top.getChildren().size());
    top.clear();
    EXPECT_FALSE(gcn::Widget::widgetExists(lower));
}

TEST(GcnContainer, FindsWidgetsByIdDepthFirst)
{
    gcn::Container top;
    top.setId("target"); // never compared
    auto* a = new gcn::Container();
    auto* b = new gcn::Container();
    auto* c = new gcn::Button("deep"); // a button is a container too
    auto* label = new gcn::Label("x");
    label->setId("target");
    auto* later = new gcn::Label("y");
    later->setId("target");
    top.add(a);
    a->add(b);
    b->add(c);
    c->add(label);
    top.add(later);
    EXPECT_EQ(label, top.findWidgetById("target"));
    EXPECT_EQ(nullptr, top.findWidgetById("none"));
}

TEST(GcnContainer, OpaqueFillAndShowWidgetPart)
{
    ToolkitCanvas canvas(20, 20);
    gcn::Container box;
    box.setDimension(gcn::Rectangle(0, 0, 20, 20));
    box.setBaseColor(gcn::Color(0, 0, 200));
    canvas.graphics._beginDraw();
    canvas.graphics.pushClipArea(box.getDimension());
    box.draw(&canvas.graphics);
    box.setOpaque(false);
    box.setBaseColor(gcn::Color(200, 0, 0));
    box.draw(&canvas.graphics);
    canvas.graphics.popClipArea();
    canvas.graphics._endDraw();
    EXPECT_EQ(400, canvas.Count(0x0000C8));

    auto* tall = new Bare();
    tall->setDimension(gcn::Rectangle(0, 0, 20, 100));
    box.add(tall);
    box.showWidgetPart(tall, gcn::Rectangle(0, 50, 0, 10));
    EXPECT_EQ(-40, tall->getY());
    box.showWidgetPart(tall, gcn::Rectangle(0, 10, 0, 10));
    EXPECT_EQ(-10, tall->getY());
}

TEST(GcnFocusHandler, FocusAndTabbingRules)
{
    gcn::FocusHandler handler;
    Bare w[3];
    WidgetLog log;
    for (int i = 0; i < 3; ++i) {
        w[i].setId("w" + std::to_string(i));
        w[i].setFocusable(true);
        w[i].addFocusListener(&log);
        w[i]._setFocusHandler(&handler);
    }
    w[1].requestFocus();
    w[2].requestFocus();
    EXPECT_EQ((std::vector<std::string>{"gained:w1", "lost:w1", "gained:w2"}), log.events);
    log.events.clear();
    handler.requestFocus(&w[2]);
    handler.requestFocus(nullptr);
    EXPECT_TRUE(log.events.empty());
    Bare stranger;
    EXPECT_THROW(handler.requestFocus(&stranger), gcn::Exception);

    // Tabbing tells the new widget first.
    handler.tabNext();
    EXPECT_EQ((std::vector<std::string>{"gained:w0", "lost:w2"}), log.events);
    handler.tabPrevious();
    EXPECT_TRUE(w[2].isFocused());
    handler.tabPrevious();
    EXPECT_TRUE(w[1].isFocused());
    // Tab-in off: skipped by tabbing, not by a press.
    w[2].setTabInEnabled(false);
    handler.tabNext();
    EXPECT_TRUE(w[0].isFocused());
    w[2].requestFocus();
    EXPECT_TRUE(w[2].isFocused());
    // Tab-out off: the focus stays.
    w[2].setTabOutEnabled(false);
    handler.tabNext();
    EXPECT_TRUE(w[2].isFocused());
    w[2].setTabOutEnabled(true);
    w[2].setTabInEnabled(true);
}

TEST(GcnFocusHandler, RemovingAWidgetForgetsEveryReferenceToIt)
{
    gcn::FocusHandler handler;
    Bare w;
    w.setFocusable(true);
    w._setFocusHandler(&handler);
    handler.add(&w); // registered twice
    handler.requestFocus(&w);
    handler.requestModalFocus(&w);
    handler.requestModalMouseInputFocus(&w);
    handler.setDraggedWidget(&w);
    handler.setLastWidgetPressed(&w);
    handler.setLastWidgetWithMouse(&w);
    handler.setLastWidgetWithModalFocus(&w);
    handler.setLastWidgetWithModalMouseInputFocus(&w);
    WidgetLog log;
    w.addFocusListener(&log);
    handler.remove(&w);
    EXPECT_TRUE(log.events.empty()); // no focus-lost on removal
    EXPECT_EQ(nullptr, handler.getFocused());
    EXPECT_EQ(nullptr, handler.getModalFocused());
    EXPECT_EQ(nullptr, handler.getModalMouseInputFocused());
    EXPECT_EQ(nullptr, handler.getDraggedWidget());
    EXPECT_EQ(nullptr, handler.getLastWidgetPressed());
    EXPECT_EQ(nullptr, handler.getLastWidgetWithMouse());
    EXPECT_EQ(nullptr, handler.getLastWidgetWithModalFocus());
    EXPECT_EQ(nullptr, handler.getLastWidgetWithModalMouseInputFocus());
    // No entry left either: it can no longer be focused here.
    EXPECT_THROW(handler.requestFocus(&w), gcn::Exception);
}

TEST(GcnButton, ClicksKeysAndFocusLoss)
{
    gcn::Button button("caption");
    WidgetLog log;
    button.addActionListener(&log);
    button.setActionEventId("go");
    auto enter = gcn::MouseEvent(Mouse(gcn::MouseEvent::ENTERED, 0, 0));
    auto exit = gcn::MouseEvent(Mouse(gcn::MouseEvent::EXITED, 0, 0));
    auto press = Mouse(gcn::MouseEvent::PRESSED, 1, 1);
    auto release = Mouse(gcn::MouseEvent::RELEASED, 1, 1);
    // Press, leave, release: nothing.
    button.mouseEntered(enter);
    button.mousePressed(press);
    EXPECT_TRUE(press.isConsumed());
    EXPECT_TRUE(button.isPressed());
    button.mouseExited(exit);
    EXPECT_FALSE(button.isPressed());
    button.mouseReleased(release);
    EXPECT_TRUE(log.events.empty());
    // Press, focus lost, release over it: nothing.
    button.mouseEntered(enter);
    button.mousePressed(press);
    button.focusLost(gcn::Event(&button));
    button.mouseReleased(release);
    EXPECT_TRUE(log.events.empty());
    // Space down, Enter up: one action; other keys pass.
    auto space = Key(gcn::Key::SPACE);
    button.keyPressed(space);
    EXPECT_TRUE(space.isConsumed());
    auto enterUp = Key(gcn::Key::ENTER, gcn::KeyEvent::RELEASED);
    button.keyReleased(enterUp);
    EXPECT_EQ((std::vector<std::string>{"action:go"}), log.events);
    auto other = Key('x');
    button.keyPressed(other);
    EXPECT_FALSE(other.isConsumed());
}

TEST(GcnButton, SizesAndDrawsItsBevelAndCaption)
{
    GridFont font;
    gcn::Button button("abcd"); // 20 wide in the grid font, 16 high
    button.setFont(&font);
    button.adjustSize();
    EXPECT_EQ(28, button.getWidth());
    EXPECT_EQ(24, button.getHeight());
    button.setSpacing(0);
    button.adjustSize();
    EXPECT_EQ(20, button.getWidth());
    EXPECT_EQ(16, button.getHeight());

    ToolkitCanvas canvas(40, 40);
    gcn::Button face("");
    face.setDimension(gcn::Rectangle(0, 0, 20, 20));
    canvas.graphics._beginDraw();
    canvas.graphics.pushClipArea(face.getDimension());
    face.draw(&canvas.graphics);
    canvas.graphics.popClipArea();
    canvas.graphics._endDraw();
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel(0, 0));   // highlight (clamped)
    EXPECT_EQ(0xADADB3u, canvas.Pixel(19, 10)); // shadow
    EXPECT_EQ(0xDDDDE3u, canvas.Pixel(10, 10)); // face
    // Pressed: face, highlight and shadow go darker and swap.
    auto enter = Mouse(gcn::MouseEvent::ENTERED, 0, 0);
    auto press = Mouse(gcn::MouseEvent::PRESSED, 1, 1);
    face.mouseEntered(enter);
    face.mousePressed(press);
    canvas.graphics._beginDraw();
    canvas.graphics.pushClipArea(face.getDimension());
    face.draw(&canvas.graphics);
    canvas.graphics.popClipArea();
    canvas.graphics._endDraw();
    EXPECT_EQ(0x7D7D83u, canvas.Pixel(0, 0));
    EXPECT_EQ(0xDDDDE3u, canvas.Pixel(19, 10));
    EXPECT_EQ(0xADADB3u, canvas.Pixel(10, 10));
    face.setAlignment(7);
    canvas.graphics._beginDraw();
    EXPECT_THROW(face.draw(&canvas.graphics), gcn::Exception);
    canvas.graphics._endDraw();
}

TEST(GcnButton, TheSharedBorderIsSunken)
{
    ToolkitCanvas canvas(30, 30);
    gcn::Container parent;
    parent.setDimension(gcn::Rectangle(0, 0, 30, 30));
    parent.setOpaque(false);
    auto* label = new gcn::Label("");
    label->setDimension(gcn::Rectangle(5, 5, 10, 10));
    label->setBorderSize(2);
    parent.add(label);
    canvas.graphics._beginDraw();
    canvas.graphics.pushClipArea(parent.getDimension());
    parent.draw(&canvas.graphics);
    canvas.graphics.popClipArea();
    canvas.graphics._endDraw();
    EXPECT_EQ(0xADADB3u, canvas.Pixel(3, 3));   // top-left shadow
    EXPECT_EQ(0xADADB3u, canvas.Pixel(4, 4));   // second ring
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel(16, 16)); // bottom-right highlight
    EXPECT_EQ(0u, canvas.Pixel(10, 10));        // a label has no background
}

TEST(GcnListBox, SelectionMovesAndNotifies)
{
    GridFont font;
    Rows rows(5);
    gcn::Container parent;
    parent.setDimension(gcn::Rectangle(0, 0, 100, 200));
    auto* list = new gcn::ListBox(&rows);
    list->setFont(&font);
    list->adjustSize();
    EXPECT_EQ(80, list->getHeight());
    WidgetLog log;
    list->addSelectionListener(&log);
    list->addActionListener(&log);

    // Without a parent nobody is told.
    list->setSelected(2);
    EXPECT_EQ(2, list->getSelected());
    EXPECT_TRUE(log.events.empty());
    parent.add(list);
    list->setSelected(0);
    log.events.clear();
    auto up = Key(gcn::Key::UP);
    list->keyPressed(up);
    EXPECT_EQ(0, list->getSelected());
    EXPECT_EQ(2u, log.events.size()); // once for -1, once for 0
    list->setWrappingEnabled(true);
    list->keyPressed(up);
    EXPECT_EQ(4, list->getSelected());
    auto down = Key(gcn::Key::DOWN);
    list->keyPressed(down);
    EXPECT_EQ(0, list->getSelected());
    list->setWrappingEnabled(false);
    list->setSelected(4);
    list->keyPressed(down);
    EXPECT_EQ(4, list->getSelected());
    list->setSelected(99);
    EXPECT_EQ(4, list->getSelected());
    list->setSelected(-7);
    EXPECT_EQ(-1, list->getSelected());

    // A touch at y 35 with rows 16 high: row 2, and the action.
    log.events.clear();
    auto touch = Mouse(gcn::MouseEvent::PRESSED, 10, 35);
    list->mousePressed(touch);
    EXPECT_EQ(2, list->getSelected());
    EXPECT_EQ((std::vector<std::string>{"changed", "action:"}), log.events);
    // The wheel needs the focus.
    auto wheel = Mouse(gcn::MouseEvent::WHEEL_MOVED_DOWN, 0, 0);
    list->mouseWheelMovedDown(wheel);
    EXPECT_EQ(2, list->getSelected());
    EXPECT_FALSE(wheel.isConsumed());
    // A new model resets the selection.
    Rows fewer(2);
    list->setListModel(&fewer);
    EXPECT_EQ(-1, list->getSelected());
    EXPECT_EQ(32, list->getHeight());
    list->removeSelectionListener(&log);
}

TEST(GcnRadioButton, OneSelectedPerGroup)
{
    gcn::RadioButton a("a", "g", true), b("b", "g"), c("c", "g");
    c.setSelected(true);
    EXPECT_FALSE(a.isSelected());
    EXPECT_TRUE(c.isSelected());
    c.setSelected(false);
    EXPECT_FALSE(a.isSelected() || b.isSelected() || c.isSelected());
    // Moving a selected button into another group deselects nobody there.
    gcn::RadioButton other("o", "h", true);
    a.setSelected(true);
    a.setGroup("h");
    EXPECT_TRUE(other.isSelected());
    a.setSelected(true);
    EXPECT_FALSE(other.isSelected());
    {
        gcn::RadioButton gone("x", "h", true); // leaves the group map when destroyed
        EXPECT_FALSE(a.isSelected());
    }
    other.setSelected(true);
    EXPECT_TRUE(other.isSelected());
    auto click = Mouse(gcn::MouseEvent::CLICKED, 1, 1);
    b.mouseClicked(click);
    EXPECT_TRUE(b.isSelected());
}

TEST(GcnTextField, EditsBytesAndScrollsWithTheCaret)
{
    GridFont font;
    gcn::FocusHandler handler;
    gcn::TextField field("hello");
    field.setFont(&font);
    field.adjustSize();
    EXPECT_EQ(29, field.getWidth());
    EXPECT_EQ(18, field.getHeight());
    field._setFocusHandler(&handler);
    field.requestFocus();

    struct Step {
        int key;
        const char* text;
        unsigned int caret;
        bool consumed;
    };
    field.setCaretPosition(0);
    const Step steps[] = {
        {gcn::Key::BACKSPACE, "hello", 0, true}, {gcn::Key::END, "hello", 5, true},
        {gcn::Key::DELETE, "hello", 5, true},    {'!', "hello!", 6, true},
        {gcn::Key::LEFT, "hello!", 5, true},     {gcn::Key::BACKSPACE, "hell!", 4, true},
        {gcn::Key::HOME, "hell!", 0, true},      {gcn::Key::DELETE, "ell!", 0, true},
        {gcn::Key::TAB, "ell!", 0, false},       {gcn::Key::F1, "ell!", 0, true},
    };
    for (const Step& s : steps) {
        auto event = Key(s.key);
        field.keyPressed(event);
        EXPECT_EQ(s.text, field.getText()) << s.key;
        EXPECT_EQ(s.caret, field.getCaretPosition()) << s.key;
        EXPECT_EQ(s.consumed, event.isConsumed()) << s.key;
    }

    // 50 wide, caret at x 60: scrolls to 14; back to x 2 (space 5): to 0.
    field.setWidth(50);
    field.setText("abcdefghijkl");
    field.setCaretPosition(12);
    EXPECT_EQ(14, field.getXScroll());
    field.setCaretPosition(0);
    EXPECT_EQ(0, field.getXScroll());
    // A touch puts the caret under the finger.
    auto touch = Mouse(gcn::MouseEvent::PRESSED, 12, 3);
    field.mousePressed(touch);
    EXPECT_EQ(3u, field.getCaretPosition());
    field._setFocusHandler(nullptr);
}

TEST(GcnBasicWidgets, DrawRowsDiamondAndCaret)
{
    ToolkitCanvas canvas(120, 60);
    GridFont font;
    gcn::FocusHandler handler;
    Rows rows(3);
    gcn::ListBox list(&rows);
    list.setFont(&font);
    list.setDimension(gcn::Rectangle(0, 0, 50, 48));
    list.setSelectionColor(gcn::Color(0, 0, 255));
    list._setFocusHandler(&handler);
    list.setSelected(1);
    canvas.graphics._beginDraw();
    canvas.graphics.pushClipArea(list.getDimension());
    list.draw(&canvas.graphics);
    canvas.graphics.popClipArea();
    canvas.graphics._endDraw();
    // Background, the selected row across the full width, background.
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel(25, 8));
    EXPECT_EQ(50 * 16, canvas.Count(0x0000FF, 0, 16, 50, 16));
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel(25, 40));
    list._setFocusHandler(nullptr);

    // A selected radio button of height 20: a filled diamond inside.
    canvas.Clear(0, 0, 0);
    gcn::RadioButton radio("", "", true);
    radio.setDimension(gcn::Rectangle(0, 0, 20, 20));
    canvas.graphics._beginDraw();
    canvas.graphics.pushClipArea(radio.getDimension());
    radio.draw(&canvas.graphics);
    canvas.graphics.popClipArea();
    canvas.graphics._endDraw();
    // h = 16, hh = 8; inside the pushed (1, 1) area: the mark on its centre
    // column, the white inside, the shadow edge at the top.
    EXPECT_EQ(0x000000u, canvas.Pixel(1 + 8, 1 + 5));
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel(1 + 8, 1 + 2));
    EXPECT_EQ(0xADADB3u, canvas.Pixel(1 + 8, 1 + 0));
    radio.setSelected(false);
    canvas.graphics._beginDraw();
    canvas.graphics.pushClipArea(radio.getDimension());
    radio.draw(&canvas.graphics);
    canvas.graphics.popClipArea();
    canvas.graphics._endDraw();
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel(1 + 8, 1 + 5));

    // A focused text field draws its caret at the caret's x.
    canvas.Clear(0, 0, 0);
    gcn::TextField field("abc");
    field.setFont(&font);
    field.setDimension(gcn::Rectangle(0, 0, 60, 18));
    field.setForegroundColor(gcn::Color(255, 0, 0));
    field._setFocusHandler(&handler);
    field.requestFocus();
    field.setCaretPosition(2);
    canvas.graphics._beginDraw();
    canvas.graphics.pushClipArea(field.getDimension());
    field.draw(&canvas.graphics);
    canvas.graphics.popClipArea();
    canvas.graphics._endDraw();
    EXPECT_EQ(16, canvas.Count(0xFF0000, 10, 0, 1, 18)); // rows 1 to 16
    EXPECT_EQ(0xFFFFFFu, canvas.Pixel(30, 9));
    field._setFocusHandler(nullptr);
}

TEST(GcnContainer, AnInternalFocusHandlerKeepsItsOwnDomain)
{
    gcn::FocusHandler outer, inner;
    gcn::Container box;
    auto* early = new Bare();
    box.add(early);
    box.setInternalFocusHandler(&inner);
    auto* late = new Bare();
    box.add(late);
    EXPECT_EQ(&inner, early->_getFocusHandler());
    EXPECT_EQ(&inner, late->_getFocusHandler());
    // A handler set on the container from above stops at the container.
    box._setFocusHandler(&outer);
    EXPECT_EQ(&outer, box._getFocusHandler());
    EXPECT_EQ(&inner, late->_getFocusHandler());
    // Without the internal handler the children follow the container's.
    box.setInternalFocusHandler(nullptr);
    EXPECT_EQ(&outer, early->_getFocusHandler());
    EXPECT_EQ(&outer, late->_getFocusHandler());
    box.clear();
    box._setFocusHandler(nullptr);
}
