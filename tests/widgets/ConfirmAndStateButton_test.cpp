// The press-to-confirm button's countdown on the hand-driven clock and the
// state button's picture cycle, both pressed with real SDL events.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleStateButton.h"

namespace {

// Taps on real buttons in a WidgetHarness are checked against the ids the listeners hear, the
// captions shown and the pixels drawn. Owner records each id and, when the plain cmdPay arrives,
// can hand the button a result caption in the middle of the delivery. The confirm button's id
// names the stage of its next press, from _PRESS1 to _PRESS3, and its timeouts pass when a test
// advances the clock and then runs the tasks. The state button needs no clock: a tap changes its
// state, and the next Draw shows the picture.
struct Owner : gcn::ActionListener {
    void action(const gcn::ActionEvent& event) override
    {
        ids.push_back(event.getId());
        if (event.getId() == "cmdPay" && button != nullptr && !result.empty())
            button->mAfterSecondPressCaption = result;
    }
    std::vector<std::string> ids;
    // Stays null where the owner should just record ids, as in the listener order test.
    TStyleConfirmButton2* button = nullptr;
    std::string result;
    int Count(const std::string& id) const
    {
        int n = 0;
        // Each comparison adds 0 or 1 and matches the whole id, so counting cmdPay leaves out
        // cmdPay_PRESS1.
        for (const auto& i : ids)
            n += i == id;
        return n;
    }
};

class ConfirmButtonTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.WriteWav("button_press.wav");
        h.WriteWav("menu_validate.wav");
        button = new TStyleConfirmButton2("Pay", gcn::Color(0xFFFFFF), "button_press.wav");
        button->setSize(80, 40);
        button->setActionEventId("cmdPay");
        button->mAfterFistPressCaption = "Confirm?";
        button->mAfterSecondPressCaption = "OK!";
        button->setCaption2("[ PAY ]");
        button->addActionListener(&owner);
        owner.button = button;
        h.top->add(button, 0, 0);
    }
    // Time passes in steps, the task manager running at each.
    void Run(uint32_t ms)
    {
        // Time is rounded up to whole steps of 50 ms: Run(120) would advance 150.
        for (uint32_t t = 0; t < ms; t += 50) {
            h.Advance(50);
            h.RunTasks();
        }
    }

    // The second line as shown, after the next frame.
    std::string Line2()
    {
        h.Draw();
        return button->getCaption2();
    }

    WidgetHarness h;
    TStyleConfirmButton2* button = nullptr;
    Owner owner;
};

TEST_F(ConfirmButtonTest, ArmingWithoutSecondPressCountsDownAndRestores)
{
    ASSERT_TRUE(h.OpenAudio());
    // The idle button already carries the suffix of the press to come.
    EXPECT_EQ(button->getActionEventId(), "cmdPay_PRESS1");
    EXPECT_FALSE(button->isInConfirmation());
    EXPECT_EQ(Line2(), "[ PAY ]");
    h.Tap(10, 10);
    EXPECT_TRUE(h.Played("button_press.wav"));
    EXPECT_TRUE(button->isInConfirmation());
    EXPECT_EQ(button->getCaption(), "Confirm?");
    // Runs the tasks without moving the clock, so the countdown still shows its full 5 seconds.
    h.RunTasks();
    EXPECT_EQ(Line2(), "5 sec");
    EXPECT_TRUE(button->Line2Visible);
    // 4300 of 5000 ms have passed; the remaining 700 ms are rounded up to 1 sec.
    Run(4300);
    EXPECT_EQ(Line2(), "1 sec");
    // The total is now 5400 ms, past the limit, so the button returns to idle without cmdPay
    // having been sent.
    Run(1100);
    EXPECT_FALSE(button->isInConfirmation());
    EXPECT_EQ(button->getCaption(), "Pay");
    EXPECT_EQ(Line2(), "[ PAY ]");
    EXPECT_EQ(button->getActionEventId(), "cmdPay_PRESS1");
    EXPECT_EQ(owner.Count("cmdPay"), 0);
    EXPECT_EQ(owner.Count("cmdPay_PRESS1"), 1);
}

TEST_F(ConfirmButtonTest, SecondPressDeliversOnceAndShowsTheResult)
{
    ASSERT_TRUE(h.OpenAudio());
    owner.result = "Payout OK!";
    h.Tap(10, 10);
    h.RunTasks();
    // 2.5 seconds lie inside the 5 second window, so the next tap confirms instead of arming
    // again.
    Run(2500);
    h.Tap(10, 10);
    EXPECT_TRUE(h.Played("menu_validate.wav"));
    // The second press sends two events, the plain id for the owner's work and the suffixed one
    // for the stage.
    EXPECT_EQ(owner.Count("cmdPay"), 1);
    EXPECT_EQ(owner.Count("cmdPay_PRESS2"), 1);
    // The owner set this text while handling cmdPay, so the button must read the caption after the
    // delivery, or it would show OK!.
    EXPECT_EQ(button->getCaption(), "Payout OK!");
    EXPECT_FALSE(button->Line2Visible);
    EXPECT_EQ(button->getActionEventId(), "cmdPay_PRESS3");
    // The result is still shown after 500 ms and gone after 1300 ms in all.
    Run(500);
    EXPECT_TRUE(button->isInConfirmation());
    Run(800);
    EXPECT_FALSE(button->isInConfirmation());
    EXPECT_EQ(button->getCaption(), "Pay");
    EXPECT_TRUE(button->Line2Visible);

    // After a caption change the next confirmation still restores the one
    // saved at the first.
    button->setCaption("Zahlen", 0);
    h.Tap(10, 10);
    h.RunTasks();
    Run(5500);
    EXPECT_EQ(button->getCaption(), "Pay");
}

TEST_F(ConfirmButtonTest, ThirdPressRestoresAtOnceWithoutDeliveringAgain)
{
    h.Tap(10, 10);
    h.RunTasks();
    h.Tap(10, 10);
    h.Tap(10, 10);
    EXPECT_EQ(owner.Count("cmdPay_PRESS3"), 1);
    // One millisecond and one task run are enough here, while an untouched result would still be
    // shown after 500 ms.
    h.Advance(1);
    h.RunTasks();
    EXPECT_FALSE(button->isInConfirmation());
    EXPECT_EQ(owner.Count("cmdPay"), 1);
}

// The listeners are told in the order of their addresses, so owners laid
// out before and after the button show both orders: each hears every press
// under the id it was taken with, whatever the button's own handler sets.
TEST(ConfirmButtonListeners, EachHearsEveryPressOnceUnderItsOwnId)
{
    WidgetHarness h;
    // Members with the same access are laid out in declaration order, which puts one owner at a
    // lower address than the button and the other at a higher one.
    struct Block {
        Owner before;
        TStyleConfirmButton2 button{"Pay", gcn::Color(0xFFFFFF), ""};
        Owner after;
    };
    auto block = std::make_unique<Block>();
    TStyleConfirmButton2& button = block->button;
    button.setSize(80, 40);
    button.setActionEventId("cmdPay");
    button.addActionListener(&block->before);
    button.addActionListener(&block->after);
    h.top->add(&button, 0, 0);
    h.Tap(10, 10);
    h.RunTasks();
    h.Tap(10, 10);
    h.Tap(10, 10);
    // Written in sorted order because the recorded ids are sorted before comparing; the order in
    // which they arrive is not checked.
    const std::vector<std::string> heard = {"cmdPay", "cmdPay_PRESS1", "cmdPay_PRESS2", "cmdPay_PRESS3"};
    for (Owner* owner : {&block->before, &block->after}) {
        std::vector<std::string> ids = owner->ids;
        std::sort(ids.begin(), ids.end());
        EXPECT_EQ(ids, heard) << (owner == &block->before ? "before" : "after") << " the button";
    }
    // The button belongs to the block, which is destroyed before the harness, so it must leave the
    // widget tree first.
    h.top->remove(&button);
}

TEST_F(ConfirmButtonTest, DestroyedWhileArmed)
{
    h.Tap(10, 10);
    h.RunTasks();
    h.top->remove(button);
    delete button;
    owner.button = nullptr;
    // Runs past the 5 second countdown, so a task still holding the deleted button would touch
    // freed memory here.
    Run(6000);
    SUCCEED();
}

TEST(StyleStateButton, CyclesThroughItsPictures)
{
    WidgetHarness h;
    ASSERT_TRUE(h.OpenAudio());
    h.WriteWav("click.wav");
    h.WritePng("TextImages/11/415_1.png", 40, 40, 0xFF0000);
    h.WritePng("TextImages/11/415_2.png", 40, 40, 0x00FF00);
    h.WritePng("TextImages/11/415_3.png", 40, 40, 0x0000FF);
    h.WritePng("TextImages/11/415_5.png", 40, 40, 0xFFFFFF); // after a gap: not used
    auto* button = new TStyleStateButton("Sound", 415, "click.wav");
    button->setSize(40, 40);
    h.top->add(button, 0, 0);
    EXPECT_EQ(button->StateCount(), 3u);
    std::vector<int> states;
    std::vector<uint32_t> colours;
    // The button starts in state 1, so four taps give 2, 3, 1 and 2, wrapping after the third
    // picture. The colours follow the same steps: green, blue, red, green.
    for (int i = 0; i < 4; ++i) {
        h.Tap(5, 5);
        EXPECT_TRUE(h.Played("click.wav"));
        states.push_back(button->getCurrentState());
        h.Draw();
        colours.push_back(h.Pixel(5, 5));
    }
    EXPECT_EQ(states, (std::vector<int>{2, 3, 1, 2}));
    EXPECT_EQ(colours, (std::vector<uint32_t>{0x00FF00, 0x0000FF, 0xFF0000, 0x00FF00}));

    // A tap adds one even from outside the range: -1 becomes 0, which has no picture either and
    // stays black, and then 1.
    button->setCurrentState(-1);
    h.Draw();
    EXPECT_EQ(h.Pixel(5, 5), 0x000000u);
    h.Tap(5, 5);
    EXPECT_EQ(button->getCurrentState(), 0);
    h.Draw();
    EXPECT_EQ(h.Pixel(5, 5), 0x000000u);
    h.Tap(5, 5);
    EXPECT_EQ(button->getCurrentState(), 1);

    // Asking also clears the record. Without this call the clicks of the two taps above would
    // still count in the check after disableActions.
    h.Played("click.wav");
    button->disableActions();
    h.Tap(5, 5);
    EXPECT_EQ(button->getCurrentState(), 1);
    EXPECT_FALSE(h.Played("click.wav"));

    // No pictures for id 0: the text is the caption, drawn centred.
    auto* plain = new TStyleStateButton("Hint", 0, "");
    plain->setSize(100, 40);
    plain->setForegroundColor(gcn::Color(0xFFFFFF));
    h.top->add(plain, 100, 100);
    EXPECT_EQ(plain->StateCount(), 0u);
    EXPECT_EQ(plain->gcn::Button::getCaption(), "Hint");
    // Hidden so that the ink measured below comes from the text alone.
    button->setVisible(false);
    h.Draw();
    SDL_Rect ink{0, 0, 0, 0};
    ASSERT_TRUE(h.canvas.Ink(0x000000, ink));
    h.canvas.Clear(0, 0, 0);
    // The widget spans x 100 to 200, so centred text has its middle near 150.
    EXPECT_NEAR(ink.x + ink.w / 2, 150, 3) << ink.x << "," << ink.w;

    // A text caption steps through the states it is given, as its pictures would.
    plain->setVisible(true);
    plain->setTextStates(3);
    // The text button also starts in state 1 and wraps after the count it was given.
    for (int expected : {2, 3, 1}) {
        h.Tap(110, 110);
        EXPECT_EQ(plain->getCurrentState(), expected);
    }
}

} // namespace
