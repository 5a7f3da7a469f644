// Styled radio buttons: groups, press and click, the disabled id, looks
// and lamps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TApplication.h"
#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleRadioButton.h"

using namespace tavik_sdl2;

namespace {

// One listener serves both buttons. Repeated ids are kept, because a press and the click after it
// can each send one.
struct Listener : gcn::ActionListener {
    void action(const gcn::ActionEvent& event) override { ids.push_back(event.getId()); }
    std::vector<std::string> ids;
};

TEST(StyleRadioButton, GroupsPressesAndClicks)
{
    WidgetHarness h;
    Listener owner;
    auto* a = new TStyleRadioButton("A", gcn::Color(0xFFFFFF));
    auto* b = new TStyleRadioButton("B", gcn::Color(0xFFFFFF));
    int x = 0;
    for (auto [button, id] : {std::pair{a, "btnA"}, std::pair{b, "btnB"}}) {
        // The common group name is what makes selecting one button deselect the other.
        button->setGroup("chips");
        button->setSize(50, 30);
        button->setActionEventId(id);
        button->addActionListener(&owner);
        // Button a covers x 0 to 49 and b covers 60 to 109, so the taps at x 10 and x 70 hit a and
        // b with a gap between them.
        h.top->add(button, x, 0);
        x += 60;
    }
    a->setSelected(true);
    EXPECT_FALSE(b->isSelected());
    // A press selects at once, the click that follows sends again.
    h.Tap(70, 10);
    EXPECT_TRUE(b->isSelected());
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(owner.ids, (std::vector<std::string>{"btnB", "btnB"}));

    // Toggle mode: click selects, a second click deselects.
    owner.ids.clear();
    for (TStyleRadioButton* r : {a, b}) {
        // The press no longer acts and only the click counts. Each tap below therefore sends one
        // id, where it sent two before.
        r->SensibleToMouseDown = false;
        r->ToggleMarkedOnClick = true;
    }
    h.Tap(10, 10);
    EXPECT_TRUE(a->isSelected());
    // In toggle mode a click on the selected button clears it. The group is then left with nothing
    // selected, as b does not take over.
    h.Tap(10, 10);
    EXPECT_FALSE(a->isSelected());
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(owner.ids, (std::vector<std::string>{"btnA", "btnA"}));

    a->setEnabled(false);
    // As with the styled button, disabling swaps the id and enabling brings the button's own id
    // back.
    EXPECT_EQ(a->getActionEventId(), "buttonDISABLED");
    a->setEnabled(true);
    EXPECT_EQ(a->getActionEventId(), "btnA");
}

TEST(StyleRadioButton, ImagesCaptionsAndAlignment)
{
    WidgetHarness h;
    // One colour per look, so pixel (1, 1) near the corner, away from the centred caption, names
    // the image that was drawn.
    h.WritePng("rN.png", 50, 30, 0x0000FF);
    h.WritePng("rP.png", 50, 30, 0xFF0000);
    h.WritePng("rD.png", 50, 30, 0x808080);
    auto* r = new TStyleRadioButton("Bet", gcn::Color(0xFFFFFF));
    r->setSize(50, 30);
    for (auto [name, setter] : std::vector<std::pair<const char*, void (TStyleRadioButton::*)(gcn::Image*)>>{
             {"rN.png", &TStyleRadioButton::setNormalImage},
             {"rP.png", &TStyleRadioButton::setDownImage},
             {"rD.png", &TStyleRadioButton::setDisabledImage}}) {
        gcn::Image* image = gcn::Image::GetImage(name);
        (r->*setter)(image);
        // Releases the loop's own reference once the setter has run.
        gcn::Image::decRef(image);
    }
    h.top->add(r, 0, 0);
    h.Draw();
    // The pressed image doubles as the look of a selected button.
    EXPECT_EQ(h.Pixel(1, 1), 0xFF0000u); // new buttons start selected
    r->setSelected(false);
    h.Draw();
    EXPECT_EQ(h.Pixel(1, 1), 0x0000FFu);
    r->setEnabled(false);
    h.Draw();
    EXPECT_EQ(h.Pixel(1, 1), 0x808080u);
    r->setEnabled(true);
    // An alignment outside the known values is accepted here and rejected only while drawing, so
    // the exception is expected from Draw().
    r->setAlignment(3);
    EXPECT_THROW(h.Draw(), gcn::Exception);
    // A valid value has to be back before the next draw, or the height checks below would throw
    // too.
    r->setAlignment(1);

    // Two lines around the middle, one without the second line.
    r->setNormalImage(nullptr);
    auto inkHeight = [&] {
        h.Draw();
        // Starts from zero, so a frame without ink gives a height of 0.
        SDL_Rect box{0, 0, 0, 0};
        h.canvas.Ink(0x000000, box);
        return box.h;
    };
    int one = inkHeight();
    r->line2 = "bet";
    r->Line2Visible = false;
    // Having a second text is not enough. While the line is hidden, the first one keeps its height
    // as if it were alone.
    EXPECT_EQ(inkHeight(), one);
    r->Line2Visible = true;
    EXPECT_GT(inkHeight(), one + 5);
}

TEST(StyleRadioButton, LampWords)
{
    WidgetHarness h;
    std::vector<uintptr_t> words;
    // The lamp word travels in the pointer itself and is turned back into a number. The words
    // reach the list when the queue is processed and executed at the end.
    h.app.AddActionListener("KeyLightSet",
                            new TahLambda([&](std::string, void* d) { words.push_back(reinterpret_cast<uintptr_t>(d)); },
                                          TActionHandler::ahtExecuteEndless),
                            ACTION_NORMAL);
    auto* r = new TStyleRadioButton("A", gcn::Color(0xFFFFFF));
    h.top->add(r, 0, 0);
    r->UniversalKeyID = 7;
    r->setLightBlinkDelay(LIGHT_BLINK200MS_A);
    // Setting the same delay again sends no second word, so the list below has three entries for
    // four calls.
    r->setLightBlinkDelay(LIGHT_BLINK200MS_A);
    // Ends the blinking. The button is still enabled, so its lamp goes to steady light, state 1,
    // and not to dark.
    r->setLightBlinkDelay(LIGHT_OFF_BLINK_OFF);
    r->setEnabled(false);
    h.app.ProcessActions();
    h.app.ExecuteActions(ACTION_NORMAL);
    // State above bit 16, key id 7 below: blinking at 200 ms is 131079, steady is 65543, and the
    // disabled button is plain 7.
    EXPECT_EQ(words, (std::vector<uintptr_t>{(2u << 16) | 7, (1u << 16) | 7, 7}));
}

} // namespace
