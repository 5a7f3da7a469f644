/*
 * Feeds made-up SDL events to a gcn::Gui and checks which widgets hear of them, and in what order.
 * Run pushes events into SDL's queue, drains them into the toolkit's input and lets one logic pass
 * hand them out. Journals on different widgets write into one shared log, so the order across
 * widgets can be compared as a list of strings. Time moves only when a test advances it. Further
 * tests cover the holds on swipe records, widgets deleted while in use, and the drawing of the
 * widget tree.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "Ticks.h"
#include "guisan.hpp"
#include "support/ToolkitCanvas.h"
#include "support/ToolkitEvents.h"
#include "TSwipeData.h"

using namespace toolkit_events;

namespace {

// Writes every event it hears as "name:what" (mouse events with the
// widget-relative position and click count where they matter).
class Journal : public gcn::MouseListener,
                public gcn::KeyListener,
                public gcn::FocusListener,
                public gcn::ActionListener {
public:
    // The log is only pointed to and is shared by the journals of a test, so it must outlive them.
    Journal(std::vector<std::string>* log, std::string name) : mLog(log), mName(std::move(name)) {}
    void mouseEntered(gcn::MouseEvent&) override { put("entered"); }
    void mouseExited(gcn::MouseEvent&) override { put("exited"); }
    void mousePressed(gcn::MouseEvent& e) override
    {
        put("pressed" + std::to_string(e.getX()) + "," + std::to_string(e.getY()));
        // Overwritten by each press, and true only when all four modifiers are down at once.
        modifiers = e.isShiftPressed() && e.isControlPressed() && e.isAltPressed() && e.isMetaPressed();
        if (consumeMouse)
            e.consume();
    }
    void mouseReleased(gcn::MouseEvent&) override { put("released"); }
    void mouseClicked(gcn::MouseEvent& e) override { put("clicked" + std::to_string(e.getClickCount())); }
    void mouseMoved(gcn::MouseEvent&) override { put("moved"); }
    void mouseDragged(gcn::MouseEvent&) override { put("dragged"); }
    void keyPressed(gcn::KeyEvent& e) override
    {
        put("key" + std::to_string(e.getKey().getValue()));
        // Consumed after the entry is written, so a consumed key still shows up in this journal
        // and is missing only from those further on.
        if (consumeKeys)
            e.consume();
    }
    void keyReleased(gcn::KeyEvent& e) override
    {
        put("up" + std::to_string(e.getKey().getValue()));
        if (consumeKeys)
            e.consume();
    }
    void focusGained(const gcn::Event&) override { put("gained"); }
    void focusLost(const gcn::Event&) override { put("lost"); }
    // An event with an empty id leaves just "action:", which is what the button tests count.
    void action(const gcn::ActionEvent& e) override { put("action:" + e.getId()); }

    bool consumeKeys = false;
    bool consumeMouse = false;
    bool modifiers = false;

private:
    void put(const std::string& what) { mLog->push_back(mName + ":" + what); }
    std::vector<std::string>* mLog;
    std::string mName;
};

// A plain widget for tests.
class Plain : public gcn::Widget {
public:
    void draw(gcn::Graphics*) override {}
};

class GcnGui : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, SDL_InitSubSystem(SDL_INIT_EVENTS));
        // SDL's queue belongs to the whole process, so events left by an earlier test would
        // otherwise end up in this one.
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        top = new gcn::Container();
        top->setDimension(gcn::Rectangle(0, 0, 200, 200));
        gui.setTop(top);
        gui.setInput(&input);
    }
    void TearDown() override
    {
        SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
        SDL_QuitSubSystem(SDL_INIT_EVENTS);
    }
    // Events pushed into SDL's queue, then one logic pass.
    void Run(std::initializer_list<SDL_Event> events)
    {
        for (const SDL_Event& e : events)
            Push(e);
        // The events of one Run are handled in a single logic pass, mouse input before key input.
        // A test that needs a key to take effect before a mouse event has to call Run twice.
        Drain(input);
        gui.logic();
    }
    void Listen(gcn::Widget* widget, Journal& journal)
    {
        // One journal serves as all four kinds of listener, so its entries stay in order across
        // mouse, keys, focus and actions.
        widget->addMouseListener(&journal);
        widget->addKeyListener(&journal);
        widget->addFocusListener(&journal);
        widget->addActionListener(&journal);
    }

    // Declared before the input and the gui, so it exists before them and is destroyed after them.
    tavik_sdl2::ManualTicks ticks;
    std::vector<std::string> log;
    gcn::TMYSDLInput input;
    gcn::Gui gui;
    gcn::Container* top = nullptr;
};

} // namespace

TEST_F(GcnGui, PassesNeedTheirPartsSet)
{
    gcn::Gui bare;
    // No top widget has been set yet.
    EXPECT_THROW(bare.logic(), gcn::Exception);
    bare.setTop(new Plain());
    // There is a top widget now, but nothing to draw on.
    EXPECT_THROW(bare.draw(), gcn::Exception);
    // An invisible top widget is not drawn at all: no frame is begun.
    ToolkitCanvas canvas(10, 10);
    bare.setGraphics(&canvas.graphics);
    bare.getTop()->setVisible(false);
    bare.draw();
    EXPECT_THROW(canvas.graphics.getCurrentClipArea(), gcn::Exception);
}

TEST_F(GcnGui, PointerEntersDeepestFirstAndMovesBubble)
{
    auto* panel = new gcn::Container();
    panel->setDimension(gcn::Rectangle(50, 50, 100, 100));
    auto* button = new gcn::Button("b");
    button->setDimension(gcn::Rectangle(10, 10, 30, 20));
    button->setEnabled(false); // still told it was entered
    panel->add(button);
    top->add(panel);
    Journal jb(&log, "button"), jp(&log, "panel"), jt(&log, "top");
    Listen(button, jb);
    Listen(panel, jp);
    Listen(top, jt);

    // The button covers 60 to 89 by 60 to 79 on the canvas, so (65, 65) lies inside all three
    // widgets. The disabled button hears that it was entered but not the move, which starts at the
    // panel instead.
    Run({Motion(65, 65)});
    EXPECT_EQ((std::vector<std::string>{"button:entered", "panel:entered", "top:entered", "panel:moved",
                                        "top:moved"}),
              log);
    log.clear();
    button->setEnabled(true);
    Run({Motion(66, 66)});
    // Enabled under a resting pointer, the button gets the next move without a second "entered".
    EXPECT_EQ((std::vector<std::string>{"button:moved", "panel:moved", "top:moved"}), log);
    log.clear();
    // Leaving the window: every widget is left, the top-level one first.
    Run({WindowLeave()});
    EXPECT_EQ((std::vector<std::string>{"top:exited", "panel:exited", "button:exited"}), log);
}

TEST_F(GcnGui, ClickCountsFollowTheTimeBetweenPresses)
{
    auto* target = new Plain();
    target->setDimension(gcn::Rectangle(10, 10, 50, 50));
    top->add(target);
    Journal j(&log, "w");
    Listen(target, j);
    struct Case {
        uint32_t gap;
        const char* second;
    };
    // The limit for a double click lies between these two gaps.
    for (const Case& c : {Case{200, "w:clicked2"}, Case{400, "w:clicked1"}}) {
        log.clear();
        Run({Motion(20, 20), Button(true, 20, 20), Button(false, 20, 20)});
        // The clock stands still during a Run, so this is the exact time from the first press to
        // the second.
        ticks.Advance(c.gap);
        Run({Button(true, 20, 20), Button(false, 20, 20)});
        std::vector<std::string> clicks;
        for (const std::string& s : log)
            if (s.rfind("w:clicked", 0) == 0)
                clicks.push_back(s);
        // Fatal because clicks[1] is read next.
        ASSERT_EQ(2u, clicks.size());
        EXPECT_EQ(c.second, clicks[1]) << c.gap;
        ticks.Advance(1000);
        // (150, 150) is outside the target, so the next case starts counting from one.
        Run({Motion(150, 150)}); // leaving resets the count
    }
}

TEST_F(GcnGui, APressKeepsTheWidgetUntilRelease)
{
    auto* a = new gcn::Button("a");
    a->setDimension(gcn::Rectangle(10, 10, 40, 40));
    auto* b = new Plain();
    b->setDimension(gcn::Rectangle(100, 10, 40, 40));
    top->add(a);
    top->add(b);
    Journal ja(&log, "a"), jb(&log, "b");
    Listen(a, ja);
    Listen(b, jb);
    // (110, 20) lies in b. The press at (20, 20) is reported relative to a's corner as 10,10.
    // While the button is held, b hears only that it was entered.
    Run({Motion(20, 20), Button(true, 20, 20), Motion(110, 20), Button(false, 110, 20)});
    // Press, drag and release all reach a; no click, no action (released off).
    EXPECT_EQ((std::vector<std::string>{"a:entered", "a:moved", "a:pressed10,10", "a:gained", "a:exited",
                                        "b:entered", "a:dragged", "a:released"}),
              log);
    log.clear();
    // Pressed, dragged off and back on, released: one action.
    Run({Motion(20, 20), Button(true, 20, 20), Motion(110, 20), Motion(20, 20), Button(false, 20, 20)});
    // The button's action id is empty, so the entry ends at the colon.
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "a:action:"));
    // No time has passed since the press in the first Run, yet the count is 1, because the pointer
    // has left a in between.
    EXPECT_EQ(1, std::count(log.begin(), log.end(), "a:clicked1"));
}

TEST_F(GcnGui, PressesFocusTheNearestFocusableAndRespectModalFocus)
{
    auto* box = new gcn::Container();
    box->setDimension(gcn::Rectangle(0, 0, 100, 100));
    box->setFocusable(true);
    auto* label = new gcn::Label("label");
    label->setDimension(gcn::Rectangle(10, 10, 50, 20));
    box->add(label);
    top->add(box);
    auto* dialog = new gcn::Container();
    dialog->setDimension(gcn::Rectangle(120, 120, 60, 60));
    dialog->setFocusable(true);
    top->add(dialog);
    Journal jb(&log, "box"), jd(&log, "dialog");
    Listen(box, jb);
    Listen(dialog, jd);

    Run({Motion(15, 15), Button(true, 15, 15), Button(false, 15, 15)});
    // The point is on the label, but the focus goes to the box around it, the nearest widget
    // marked as focusable.
    EXPECT_TRUE(box->isFocused());

    dialog->requestModalFocus();
    EXPECT_FALSE(box->isFocused()); // focus outside the dialog is dropped
    // While the dialog holds the modal focus, no other widget may take it.
    EXPECT_THROW(box->requestModalFocus(), gcn::Exception);
    dialog->requestModalFocus(); // again by the holder: allowed
    log.clear();
    Run({Button(true, 15, 15), Button(false, 15, 15)});
    // A press outside the dialog neither moves the focus nor reaches a listener, as the loop below
    // checks.
    EXPECT_EQ(nullptr, gui.getFocusHandler()->getFocused());
    for (const std::string& s : log)
        EXPECT_EQ(std::string::npos, s.find("pressed")) << s;
    dialog->releaseModalFocus();
    Run({Button(true, 15, 15), Button(false, 15, 15)});
    EXPECT_TRUE(box->isFocused());
}

TEST_F(GcnGui, KeysGoToGlobalListenersFirstThenTheFocusedChain)
{
    auto* w0 = new gcn::Button("0");
    auto* w1 = new gcn::Button("1");
    auto* w2 = new gcn::Button("2");
    top->add(w0, 0, 0);
    top->add(w1, 40, 0);
    top->add(w2, 80, 0);
    Journal global(&log, "global"), j1(&log, "w1"), jt(&log, "top");
    w1->addKeyListener(&j1);
    top->addKeyListener(&jt);
    gui.addGlobalKeyListener(&global);
    w1->requestFocus();

    // Unconsumed: global, then w1, then up to the top.
    Run({KeyEvent(true, SDLK_a)});
    // 97 is the key code of the letter a.
    EXPECT_EQ((std::vector<std::string>{"global:key97", "w1:key97", "top:key97"}), log);

    // Consumed by a global listener: no widget, no tabbing.
    log.clear();
    global.consumeKeys = true;
    Run({KeyEvent(true, SDLK_TAB)});
    EXPECT_EQ((std::vector<std::string>{"global:key9"}), log);
    // Key code 9 is Tab. Consumed by the global listener, it doesn't move the focus either.
    EXPECT_TRUE(w1->isFocused());
    global.consumeKeys = false;

    // Tab moves on; shift-tab moves back; a tab release does nothing.
    Run({KeyEvent(true, SDLK_TAB)});
    EXPECT_TRUE(w2->isFocused());
    Run({KeyEvent(false, SDLK_TAB)});
    EXPECT_TRUE(w2->isFocused());
    Run({KeyEvent(true, SDLK_TAB, KMOD_LSHIFT), KeyEvent(true, SDLK_TAB, KMOD_LSHIFT)});
    // Two steps back from w2: first to w1, then to w0.
    EXPECT_TRUE(w0->isFocused());
    Run({KeyEvent(true, SDLK_TAB, KMOD_LSHIFT)});
    // Going back from the first widget wraps round to the last.
    EXPECT_TRUE(w2->isFocused());

    // A focused widget disabled since: the key is not delivered, focus goes.
    w1->requestFocus();
    // The focus was given while w1 was enabled; disabling it afterwards is what the next key has
    // to cope with.
    w1->setEnabled(false);
    log.clear();
    Run({KeyEvent(true, SDLK_b)});
    // The top hears nothing either: the key doesn't climb from a disabled widget to its parents.
    EXPECT_EQ((std::vector<std::string>{"global:key98"}), log);
    EXPECT_EQ(nullptr, gui.getFocusHandler()->getFocused());
    // The journal is a local while the gui lives on in the fixture, so it has to be taken off the
    // list before it goes out of scope.
    gui.removeGlobalKeyListener(&global);
}

TEST_F(GcnGui, HardwareButtonsAndSwipesBecomeKeys)
{
    auto* target = new gcn::Button("t");
    top->add(target, 10, 10);
    Journal j(&log, "t");
    Listen(target, j);
    target->requestFocus();
    // Drops whatever the focus request itself wrote.
    log.clear();

    // A hardware button: one press key, nothing on release.
    Run({User(gcn::TMYSDLInput::HARDWARE_BUTTON_PRESS, reinterpret_cast<void*>(246), reinterpret_cast<void*>(3)),
         User(gcn::TMYSDLInput::HARDWARE_BUTTON_RELEASE, reinterpret_cast<void*>(246), reinterpret_cast<void*>(3))});
    // The two values are packed into one key: 246 * 65536 + 3 = 16121859. The release adds no
    // entry.
    EXPECT_EQ((std::vector<std::string>{"t:key16121859"}), log);
    // Every mouse event now carries all four modifiers, until the next key.
    Run({Motion(12, 12), Button(true, 12, 12), Button(false, 12, 12)});
    EXPECT_TRUE(j.modifiers);
    // (A pass handles every mouse input before any key input.)
    Run({KeyEvent(true, SDLK_a)});
    // A Run of its own: in the same pass as the key, these presses would be handled first and
    // still carry the old modifiers.
    Run({Button(true, 12, 12), Button(false, 12, 12)});
    EXPECT_FALSE(j.modifiers);

    // A swipe: the toolkit holds the record until the key is distributed,
    // consumed or not.
    for (bool consumed : {false, true}) {
        j.consumeKeys = consumed;
        log.clear();
        auto* swipe = new TSwipeData(TSwipeData::LEFT, {1, 2}, {3, 4}, {5, 6}, {7, 8}, 1.5, 0.5, -0.5);
        swipe->incRef(); // the test's own hold
        Push(User(gcn::TMYSDLInput::SWIPE_EVENT, swipe));
        Drain(input);
        // One hold from the creation of the record, one taken by the test and one by the toolkit.
        EXPECT_EQ(3u, swipe->ReferenceCounter.load());
        swipe->decRef(); // the event pump lets go once every module has seen it
        gui.logic();
        // A swipe arrives as a key release, without a press before it.
        EXPECT_EQ((std::vector<std::string>{"t:up10000"}), log);
        // The toolkit has dropped its hold, and only the test's remains.
        EXPECT_EQ(1u, swipe->ReferenceCounter.load()) << consumed;
        // The record can still be read here only because of the test's own hold.
        EXPECT_EQ(TSwipeData::LEFT, swipe->Direction);
        swipe->decRef();
    }
}

TEST_F(GcnGui, QueuedSwipesAreReleasedWithTheInput)
{
    auto* swipe = new TSwipeData();
    swipe->incRef();
    {
        // Destroyed at the end of this block with the swipe still queued, so its destructor has to
        // give up the hold that distribution would have released.
        gcn::TMYSDLInput other;
        other.pushInput(User(gcn::TMYSDLInput::SWIPE_EVENT, swipe));
        EXPECT_EQ(3u, swipe->ReferenceCounter.load());
    }
    EXPECT_EQ(2u, swipe->ReferenceCounter.load());
    // Two holds are left, the one from creation and the test's own, so both calls are needed.
    swipe->decRef();
    swipe->decRef();
}

TEST_F(GcnGui, AWidgetDeletedInTheMiddleOfAnEventLeavesNothingBehind)
{
    // A listener that deletes the widget it listens to when pressed.
    struct Deleter : gcn::MouseListener {
        gcn::Widget* victim = nullptr;
        void mousePressed(gcn::MouseEvent&) override
        {
            delete victim;
            // Another press would then delete a null pointer, which does nothing.
            victim = nullptr;
        }
    };
    auto* panel = new gcn::Container();
    panel->setDimension(gcn::Rectangle(0, 0, 100, 100));
    auto* doomed = new gcn::Button("x");
    doomed->setDimension(gcn::Rectangle(10, 10, 30, 30));
    panel->add(doomed);
    top->add(panel);
    Journal jp(&log, "panel"), jd(&log, "doomed");
    panel->addMouseListener(&jp);
    doomed->addMouseListener(&jd);
    Deleter deleter;
    deleter.victim = doomed;
    // Registered last, after the doomed button's own journal.
    doomed->addMouseListener(&deleter);
    doomed->requestFocus();

    // The press deletes the button while the move and the release behind it wait in the same pass;
    // both must get by without it.
    Run({Motion(20, 20), Button(true, 20, 20), Motion(25, 25), Button(false, 25, 25)});
    // The pointer is stale by now: it may be looked up, but not followed.
    EXPECT_FALSE(gcn::Widget::widgetExists(doomed));
    gcn::FocusHandler* handler = gui.getFocusHandler();
    EXPECT_EQ(nullptr, handler->getFocused());
    // The press and the focus request had pointed the handler at the button, so a stale pointer
    // would be left here if its deletion were not noticed.
    EXPECT_EQ(nullptr, handler->getDraggedWidget());
    EXPECT_EQ(nullptr, handler->getLastWidgetPressed());
    // The deleted button has also left its parent's list of children.
    EXPECT_EQ(panel->getChildren().size(), 0u);
    // The walk of the deleted widget's press stopped: the panel heard the
    // move before, not the press.
    EXPECT_EQ(0, std::count(log.begin(), log.end(), "panel:pressed20,20"));

    // A widget with focus, under the pointer and modal, deleted from outside.
    auto* dialog = new gcn::Button("d");
    top->add(dialog, 150, 150);
    Run({Motion(160, 160)});
    dialog->requestFocus();
    dialog->requestModalFocus();
    dialog->requestModalMouseInputFocus();
    // Together with the requests above, this press makes the dialog the focused, modal, dragged
    // and last pressed widget at once, so its deletion has to clear all five pointers checked
    // below.
    Run({Button(true, 160, 160)});
    delete dialog;
    EXPECT_EQ(nullptr, handler->getFocused());
    EXPECT_EQ(nullptr, handler->getModalFocused());
    EXPECT_EQ(nullptr, handler->getModalMouseInputFocused());
    EXPECT_EQ(nullptr, handler->getDraggedWidget());
    EXPECT_EQ(nullptr, handler->getLastWidgetPressed());
    // Starts with the move and the release that belonged to the deleted dialog, then clicks
    // elsewhere to see that input still flows.
    Run({Motion(161, 161), Button(false, 161, 161), Motion(20, 20), Button(true, 20, 20), Button(false, 20, 20)});
    EXPECT_TRUE(panel->isFocused() || handler->getFocused() == nullptr);
}

TEST_F(GcnGui, DrawsTheTreeInsideTheTopWidget)
{
    ToolkitCanvas canvas(200, 200);
    gui.setGraphics(&canvas.graphics);
    top->setBaseColor(gcn::Color(0, 0, 255));
    auto* child = new gcn::Container();
    child->setBaseColor(gcn::Color(255, 0, 0));
    child->setDimension(gcn::Rectangle(150, 150, 100, 100)); // half outside the top
    top->add(child);
    auto* hidden = new gcn::Container();
    hidden->setBaseColor(gcn::Color(0, 255, 0));
    hidden->setDimension(gcn::Rectangle(0, 0, 20, 20));
    hidden->setVisible(false);
    top->add(hidden);
    gui.draw();
    // The hidden green container covers this pixel, so blue shows that it was skipped.
    EXPECT_EQ(0x0000FFu, canvas.Pixel(5, 5));
    EXPECT_EQ(0xFF0000u, canvas.Pixel(199, 199));
    // The child spans 150 to 249, but the top ends at 200, so 50 x 50 pixels remain.
    EXPECT_EQ(50 * 50, canvas.Count(0xFF0000));
    EXPECT_THROW(canvas.graphics.getCurrentClipArea(), gcn::Exception); // frame closed
}

TEST_F(GcnGui, AFailedFrameLeavesNoClipAreasForTheNext)
{
    struct Faulty : gcn::Widget {
        bool fail = true;
        void draw(gcn::Graphics*) override
        {
            // Throws from the middle of the tree, while the clip areas of this frame are still
            // pushed.
            if (fail)
                throw gcn::Exception("broken");
        }
    };
    ToolkitCanvas canvas(50, 50);
    gui.setGraphics(&canvas.graphics);
    top->setBaseColor(gcn::Color(0, 0, 255));
    auto* faulty = new Faulty();
    top->add(faulty, 10, 10);
    faulty->setSize(10, 10);
    // The widget's exception reaches the caller of draw.
    EXPECT_THROW(gui.draw(), gcn::Exception);
    EXPECT_THROW(canvas.graphics.getCurrentClipArea(), gcn::Exception); // nothing left pushed
    faulty->fail = false;
    // Wipes what the failed frame had already painted, so the count below belongs to the second
    // frame alone.
    canvas.Clear(0, 0, 0);
    gui.draw();
    // The top is larger than the canvas, so all 2500 pixels are blue. A 10 x 10 area left over
    // from the faulty widget would let through 100 at most.
    EXPECT_EQ(50 * 50, canvas.Count(0x0000FF)); // the whole top again, not a stale area
}
