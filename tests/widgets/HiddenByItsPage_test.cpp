// A parameter-bound control (value select, edit field, switch) and its
// caption that the page hides stay hidden whatever the restrictions do
// after: the station's restriction state changing (the first money in
// ends the RAM CLEAR state) or the parameter's own; one hidden by its
// restriction shows again once the restriction goes, but only where its
// page shows it.
#include <gtest/gtest.h>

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
    return Control{[control](bool on) { control->setVisible(on); },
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

    TStyleLabel* Caption()
    {
        auto* caption = new TStyleLabel("Caption", gcn::Color(0xFFFFFF));
        caption->setSize(80, 20);
        h.top->add(caption, 0, 100);
        return caption;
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

TEST_F(HiddenByItsPage, StaysHiddenWhateverTheRestrictionsDo)
{
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        TAppParam* param = h.app.SetParam("HIDDEN_BY_PAGE_" + std::to_string(++n), "1", PARAM_CACHE);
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
        TAppParam* param = h.app.SetParam("HIDDEN_BY_PAGE_" + std::to_string(++n), "1", PARAM_CACHE);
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

} // namespace
