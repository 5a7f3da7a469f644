// Styled radio buttons (groups, press and click, disabled id, lamps) and the
// list selector (arrow bars, keys, swipes with inertia, frame colour).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TApplication.h"
#include "support/WidgetHarness.h"
#include "terminal/drv/HID/TSwipeData.h"
#include "terminal/gui/comp/TListSelect.h"
#include "terminal/gui/comp/TStyleRadioButton.h"

using namespace tavik_sdl2;

namespace {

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
        button->setGroup("chips");
        button->setSize(50, 30);
        button->setActionEventId(id);
        button->addActionListener(&owner);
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
        r->SensibleToMouseDown = false;
        r->ToggleMarkedOnClick = true;
    }
    h.Tap(10, 10);
    EXPECT_TRUE(a->isSelected());
    h.Tap(10, 10);
    EXPECT_FALSE(a->isSelected());
    EXPECT_FALSE(b->isSelected());
    EXPECT_EQ(owner.ids, (std::vector<std::string>{"btnA", "btnA"}));

    a->setEnabled(false);
    EXPECT_EQ(a->getActionEventId(), "buttonDISABLED");
    a->setEnabled(true);
    EXPECT_EQ(a->getActionEventId(), "btnA");
}

TEST(StyleRadioButton, ImagesCaptionsAndAlignment)
{
    WidgetHarness h;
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
        gcn::Image::decRef(image);
    }
    h.top->add(r, 0, 0);
    h.Draw();
    EXPECT_EQ(h.Pixel(1, 1), 0xFF0000u); // new buttons start selected
    r->setSelected(false);
    h.Draw();
    EXPECT_EQ(h.Pixel(1, 1), 0x0000FFu);
    r->setEnabled(false);
    h.Draw();
    EXPECT_EQ(h.Pixel(1, 1), 0x808080u);
    r->setEnabled(true);
    r->setAlignment(3);
    EXPECT_THROW(h.Draw(), gcn::Exception);
    r->setAlignment(1);

    // Two lines around the middle, one without the second line.
    r->setNormalImage(nullptr);
    auto inkHeight = [&] {
        h.Draw();
        SDL_Rect box{0, 0, 0, 0};
        h.canvas.Ink(0x000000, box);
        return box.h;
    };
    int one = inkHeight();
    r->line2 = "bet";
    r->Line2Visible = false;
    EXPECT_EQ(inkHeight(), one);
    r->Line2Visible = true;
    EXPECT_GT(inkHeight(), one + 5);
}

TEST(StyleRadioButton, LampWords)
{
    WidgetHarness h;
    std::vector<uintptr_t> words;
    h.app.AddActionListener("KeyLightSet",
                            new TahLambda([&](std::string, void* d) { words.push_back(reinterpret_cast<uintptr_t>(d)); },
                                          TActionHandler::ahtExecuteEndless),
                            ACTION_NORMAL);
    auto* r = new TStyleRadioButton("A", gcn::Color(0xFFFFFF));
    h.top->add(r, 0, 0);
    r->UniversalKeyID = 7;
    r->setLightBlinkDelay(LIGHT_BLINK200MS_A);
    r->setLightBlinkDelay(LIGHT_BLINK200MS_A);
    r->setLightBlinkDelay(LIGHT_OFF_BLINK_OFF);
    r->setEnabled(false);
    h.app.ProcessActions();
    h.app.ExecuteActions(ACTION_NORMAL);
    EXPECT_EQ(words, (std::vector<uintptr_t>{(2u << 16) | 7, (1u << 16) | 7, 7}));
}

class ListSelectTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.WritePng("item.png", 40, 20, 0x00FF00);
        list = new TListSelect(h.top, 0, 0, 100, 200, 30, "");
        gcn::Image* image = gcn::Image::GetImage("item.png");
        for (int i = 0; i < 6; ++i)
            list->addItem("item" + std::to_string(i), image, gcn::Color(0xFFFFFF));
        gcn::Image::decRef(image);
        list->setSelectedIndex(0);
        list->requestFocus();
    }
    void TearDown() override { TerminalFlavour = UNKNOWN_FLAVOUR; }
    WidgetHarness h{300, 300};
    TListSelect* list = nullptr;
};

TEST_F(ListSelectTest, ArrowBarsAndKeysStepWithoutWrapping)
{
    h.Tap(50, 190); // bottom bar
    EXPECT_EQ(list->getSelectedIndex(), 1);
    h.Tap(50, 10); // top bar
    EXPECT_EQ(list->getSelectedIndex(), 0);
    h.Tap(50, 100); // the column: nothing
    EXPECT_EQ(list->getSelectedIndex(), 0);
    // The panel hands the red and black keys to the selector.
    auto key = [&](const char* id) { list->action(gcn::ActionEvent(list, id)); };
    key("btnRed"); // below 0 stays
    EXPECT_EQ(list->getSelectedIndex(), 0);
    for (int i = 0; i < 8; ++i)
        key("btnBlack");
    EXPECT_EQ(list->getSelectedIndex(), 5);
    TerminalFlavour = FYO_FLAVOUR;
    key("btnBlack");
    EXPECT_EQ(list->getSelectedIndex(), 4);
}

TEST_F(ListSelectTest, SwipesAndFlingsAreClampedToTheList)
{
    std::vector<int> changed;
    list->mCallbackChanged = [&](int i) { changed.push_back(i); };
    // A slow swipe up by two items.
    h.Swipe(TSwipeData::START, 50, 100, 0, 0);
    h.Swipe(TSwipeData::UP, 50, 100, 0, -40);
    h.Swipe(TSwipeData::STOP, 50, 100, 0, -19, 0.0);
    EXPECT_EQ(list->getSelectedIndex(), 2);
    EXPECT_EQ(changed, std::vector<int>{2});
    // A fast fling up near the end never passes the last item.
    h.Swipe(TSwipeData::START, 50, 100, 0, 0);
    h.Swipe(TSwipeData::STOP, 50, 100, 0, -10, -5000.0);
    EXPECT_EQ(list->getSelectedIndex(), 5);
    for (int i = 0; i < 100; ++i) {
        h.Advance(50);
        h.Draw();
    }
    EXPECT_FALSE(list->IsScrolling());
}

TEST_F(ListSelectTest, FrameRedWhileHighlighted)
{
    h.Draw();
    EXPECT_EQ(h.Pixel(0, 100), 0xFFFFFFu);
    list->setHighlighted(true);
    h.Draw();
    EXPECT_EQ(h.Pixel(0, 100), 0xFF0000u);
    // The item in the band is drawn in the middle.
    EXPECT_EQ(h.Pixel(50, 100), 0x00FF00u);
    list->removeAllItems();
    EXPECT_EQ(list->getSelectedIndex(), -1);
    h.Draw();
}

} // namespace
