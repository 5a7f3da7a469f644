// A parameter-bound control (value select, edit field, switch) and its
// caption that the page hides stay hidden whatever the restrictions do
// after: the station's restriction state changing (the first money in
// ends the RAM CLEAR state) or the parameter's own; one hidden by its
// restriction shows again once the restriction goes, but only where its
// page shows it. Hidden by its restriction alone, it is not drawn and a
// touch where it stood reaches nothing; a restriction that changes while
// its page is away leaves its caption to come back with the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "support/WidgetHarness.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/widgets/TDBButton.h"
#include "terminal/gui/widgets/TDBEdit.h"

using namespace tavik_sdl2;

namespace {

// A control as its page works it.
struct Control {
    gcn::Widget* widget;
    std::function<void(bool)> show;
    // Shown as a person would see it: the toolkit draws it and it counts
    // itself shown.
    std::function<bool()> shown;
};

struct Kind {
    const char* name;
    std::function<Control(gcn::Container*, TAppParam*, TStyleLabel*)> make;
};

template <class T>
Control Worked(T* control)
{
    return Control{control, [control](bool on) { control->setVisible(on); },
                   [control] { return control->gcn::Widget::isVisible() && control->isVisible(); }};
}

const std::vector<Kind> kKinds = {
    {"value select",
     [](gcn::Container* top, TAppParam* param, TStyleLabel* caption) {
         auto* slider = new TStyleSlider(top, 0, 100, 300, 40, param, false, true);
         slider->AddValue("Low", "1", 1);
         slider->AddValue("High", "2", 2);
         slider->pLabel = caption;
         return Worked(slider);
     }},
    {"edit field",
     [](gcn::Container* top, TAppParam* param, TStyleLabel* caption) {
         auto* edit = new TDBEdit(param);
         edit->setSize(100, 24);
         edit->pLabel = caption;
         top->add(edit, 100, 100);
         return Worked(edit);
     }},
    {"switch",
     [](gcn::Container* top, TAppParam* param, TStyleLabel* caption) {
         auto* button = new TDBButton(param, "");
         button->SetTypeCheckValue("ON", "1", "OFF", "0");
         button->setSize(60, 30);
         button->pLabel = caption;
         top->add(button, 100, 100);
         return Worked(button);
     }},
};

class HiddenByItsPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        h.WritePng("sliderBackground.png", 40, 10, 0x404040);
        for (const char* part : {"sliderButton", "sliderLeft", "sliderRight"})
            for (const char* face : {"N", "P", "D"})
                h.WritePng(std::string(part) + face + ".png", 20, 20, 0x0000FF);
        h.WritePng("lock_locked_warn.png", 8, 8, 0xFFFF00);
    }

    TAppParam* NewParam() { return h.app.SetParam("HIDDEN_BY_PAGE_" + std::to_string(++n), "1", PARAM_CACHE); }
    TStyleLabel* Caption(gcn::Container* page = nullptr)
    {
        auto* caption = new TStyleLabel("Caption", gcn::Color(0xFFFFFF));
        caption->setSize(80, 20);
        (page != nullptr ? page : h.top)->add(caption, 0, 100);
        return caption;
    }
    // The pixels of the widget's box, its border round it, that are not the
    // black the frame is cleared to.
    int Drawn(const gcn::Widget* widget)
    {
        int x = 0, y = 0;
        widget->getAbsolutePosition(x, y);
        const int b = static_cast<int>(widget->getBorderSize());
        const uint32_t ground = h.Pixel(h.top->getWidth() - 1, 0);
        int drawn = 0;
        for (int py = std::max(0, y - b); py < std::min(h.top->getHeight(), y + widget->getHeight() + b); ++py)
            for (int px = std::max(0, x - b); px < std::min(h.top->getWidth(), x + widget->getWidth() + b); ++px)
                drawn += h.Pixel(px, py) != ground;
        return drawn;
    }
    // The station's restriction state set, its change handed round.
    void StationRestriction(ParameterRestrictions restriction, bool on)
    {
        h.app.SetRestriction(restriction, on);
        h.RunActions();
        h.Logic();
        h.Draw();
    }

    // The control and its caption shown, or both hidden.
    static void ExpectShown(const Control& control, const TStyleLabel* caption, bool shown, const char* why)
    {
        EXPECT_EQ(control.shown(), shown) << why;
        EXPECT_EQ(caption->isVisible(), shown) << why << " (its caption)";
    }

    WidgetHarness h{400, 200};
    int n = 0;
};

// Counts the presses that reach a widget or any widget in it.
class Presses : public gcn::MouseListener {
public:
    explicit Presses(gcn::Widget* widget) { Listen(widget); }
    ~Presses() override
    {
        for (gcn::Widget* widget : mHeard)
            widget->removeMouseListener(this);
    }
    void mousePressed(gcn::MouseEvent&) override { ++count; }
    int count = 0;

private:
    void Listen(gcn::Widget* widget)
    {
        widget->addMouseListener(this);
        mHeard.push_back(widget);
        if (auto* container = dynamic_cast<gcn::BasicContainer*>(widget))
            for (gcn::Widget* child : container->getChildren())
                Listen(child);
    }
    std::vector<gcn::Widget*> mHeard;
};

TEST_F(HiddenByItsPage, StaysHiddenWhateverTheRestrictionsDo)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TAppParam* param = NewParam();
        TStyleLabel* caption = Caption();
        Control control = kind.make(h.top, param, caption);
        // Hidden as it is built, as a style leaves out a row.
        control.show(false);
        h.Logic();
        h.Draw();
        ExpectShown(control, caption, false, "hidden by its page");
        StationRestriction(RESTRICTION_RAM_CLEAR, true);
        ExpectShown(control, caption, false, "the station's restriction state set");
        StationRestriction(RESTRICTION_RAM_CLEAR, false);
        ExpectShown(control, caption, false, "the station's restriction state cleared");
        // The parameter's own restrictions, on and off again.
        param->SetRestrictions(RESTRICTION_LOGIC_DOOR);
        param->SetRestrictions(RESTRICTION_NONE);
        h.Logic();
        ExpectShown(control, caption, false, "the parameter's restrictions changed");
        control.show(true);
        ExpectShown(control, caption, true, "shown by its page");
        control.show(false);
    }
}

TEST_F(HiddenByItsPage, ARestrictionHidesItUntilItGoesAndThenOnlyWhereItsPageShowsIt)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TAppParam* param = NewParam();
        param->SetRestrictions(RESTRICTION_HIDDEN);
        TStyleLabel* caption = Caption();
        Control control = kind.make(h.top, param, caption);
        StationRestriction(RESTRICTION_HIDDEN, true);
        ExpectShown(control, caption, false, "hidden by its restriction");
        control.show(true);
        ExpectShown(control, caption, false, "its page showing it under the restriction");
        StationRestriction(RESTRICTION_HIDDEN, false);
        ExpectShown(control, caption, true, "the restriction gone");
        // Hidden by its page under the restriction: it stays so after.
        StationRestriction(RESTRICTION_HIDDEN, true);
        control.show(false);
        StationRestriction(RESTRICTION_HIDDEN, false);
        ExpectShown(control, caption, false, "hidden by its page under the restriction, the restriction gone");
    }
}

// Hidden by its restriction while its page shows it: the screen has
// nothing where it and its caption stand, and a touch there reaches
// nothing; the restriction gone, both are drawn and take the touch.
TEST_F(HiddenByItsPage, ARestrictionAloneHidesItOnTheScreenAndFromTouches)
{
    h.app.SetRestriction(RESTRICTION_HIDDEN, true);
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TAppParam* param = NewParam();
        TStyleLabel* caption = Caption();
        Control control = kind.make(h.top, param, caption);
        control.show(true);
        h.Logic();
        h.Draw();
        Presses presses(control.widget);
        ASSERT_GT(Drawn(control.widget), 0) << "drawn while nothing restricts it";
        ASSERT_GT(Drawn(caption), 0) << "its caption drawn";
        h.Tap(control.widget);
        ASSERT_GT(presses.count, 0) << "a touch reaches it";

        // As a reload of its row brings it: its own restriction hides it.
        param->SetRestrictions(RESTRICTION_HIDDEN);
        h.Logic();
        h.Draw();
        EXPECT_EQ(Drawn(control.widget), 0) << "drawn though its restriction hides it";
        EXPECT_EQ(Drawn(caption), 0) << "its caption drawn though its restriction hides it";
        presses.count = 0;
        h.Tap(control.widget);
        h.Draw();
        EXPECT_EQ(presses.count, 0) << "a touch where it stood reaches it";
        EXPECT_FALSE(control.widget->isFocused()) << "a touch where it stood gives it the focus";

        param->SetRestrictions(RESTRICTION_NONE);
        h.Logic();
        h.Draw();
        EXPECT_GT(Drawn(control.widget), 0) << "drawn again once the restriction goes";
        EXPECT_GT(Drawn(caption), 0) << "its caption drawn again";
        h.Tap(control.widget);
        EXPECT_GT(presses.count, 0) << "a touch reaches it again";
        control.show(false);
    }
}

// The first money in while the page is away: the control locked, not
// hidden, comes back with the page, its caption beside it.
TEST_F(HiddenByItsPage, ARestrictionChangedWhileThePageIsAwayLeavesItsCaptionToComeBackWithThePage)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        auto* page = new gcn::Container();
        page->setOpaque(false);
        page->setSize(h.top->getWidth(), h.top->getHeight());
        h.top->add(page, 0, 0);
        TAppParam* param = NewParam();
        param->SetRestrictions(RESTRICTION_RAM_CLEAR);
        StationRestriction(RESTRICTION_RAM_CLEAR, false);
        TStyleLabel* caption = Caption(page);
        Control control = kind.make(page, param, caption);
        h.Logic();
        h.Draw();
        ExpectShown(control, caption, true, "shown on its page");
        page->setVisible(false);
        StationRestriction(RESTRICTION_RAM_CLEAR, true);
        page->setVisible(true);
        h.Logic();
        h.Draw();
        ExpectShown(control, caption, true, "back with its page");
        EXPECT_GT(Drawn(caption), 0) << "its caption drawn with it";
        page->setVisible(false);
    }
}

} // namespace
