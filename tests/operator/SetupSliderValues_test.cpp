// The setup pages' settings as the demo's technician card sees them: each
// value stands in a box of its own, clear of its slider's knob, arrows and
// track, and fits that box.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "support/DemoRows.h"
#include "support/OperatorMenuStation.h"
#include "support/SetupMenuTest.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/operator/TMachineConfig.h"
#include "terminal/gui/operator/TPlayBoardConfig.h"

namespace {

// True only when the two share some area. Edges that just touch do not count: a box from x 0 to
// 100 and one starting at x 100 give 100 < 100, which is false, so a value may sit right against
// an arrow.
bool Meet(const gcn::Rectangle& a, const gcn::Rectangle& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Position as the widget's parent sees it, so two of these compare properly only when both widgets
// have the same parent.
gcn::Rectangle Box(const gcn::Widget* w)
{
    return gcn::Rectangle(w->getX(), w->getY(), w->getWidth(), w->getHeight());
}

class SetupSliderValuesTest : public SetupMenuTest {
protected:
    void SetUp() override
    {
        // The rows are written between Prepare and Start, so they are already in the database when
        // the station comes up.
        Prepare();
        ApplyDemoRows(tdb);
        Start();
        StartMenu();
    }

    // The rights the demo's rows give the technician's card.
    std::string TechnicianRights()
    {
        const auto config = [&](const std::string& name) {
            return tdb.QueryString("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = 'GLOBAL' AND "
                                   "ATTR_NAME = ?",
                                   {name});
        };
        // The card's slot is found by its code, so the test holds whichever of the two slots the
        // demo uses. With no match the result is empty, which the test asserts against before it
        // opens a page.
        for (const std::string slot : {"1", "2"})
            if (TAdminKeySystem::CodeMatches(config("KEY_" + slot + "_CODE"),
                                             station_test::OperatorKeyCode("technician")))
                return config("KEY_" + slot + "_RIGHTS");
        return "";
    }

    // Every value shown on the page: clear of what its slider paints, its
    // letters inside its box.
    void ExpectValuesClear(const std::string& page, gcn::Widget* shown)
    {
        SCOPED_TRACE(page);
        ASSERT_NE(shown, nullptr);
        int seen = 0;
        for (gcn::Widget* child : static_cast<gcn::Container*>(shown)->getChildren()) {
            auto* slider = dynamic_cast<TStyleSlider*>(child);
            // The qualified call asks for the base widget's own visible flag, past any override in
            // the button class. A slider whose value or left arrow is hidden is skipped and not
            // counted in seen.
            if (slider == nullptr || !slider->isVisible() || !slider->valueLabel()->isVisible() ||
                !slider->leftArrow()->gcn::Widget::isVisible())
                continue;
            const TStyleLabel* value = slider->valueLabel();
            const std::string text = value->getCaption();
            SCOPED_TRACE(text);
            ++seen;
            const gcn::Rectangle box = Box(value);
            for (const TStyleButton2* part : {slider->sliderButton(), slider->leftArrow(), slider->rightArrow()})
                if (part->gcn::Widget::isVisible()) {
                    EXPECT_FALSE(Meet(box, Box(part))) << "the value lies under a knob or arrow";
                }
            // The track is taken over the slider's full height, from y 0, so a value that shares
            // even one column with it fails, wherever the track is painted vertically.
            if (slider->ShowsBackground()) {
                EXPECT_FALSE(Meet(box, gcn::Rectangle(slider->TrackX(), 0, slider->TrackWidth(), slider->getHeight())))
                    << "the track runs through the value";
            }
            // Drawn no smaller than two thirds of its size.
            EXPECT_LE(value->getFont()->getWidth(text) * 2, box.width * 3) << "the value is squeezed";
        }
        // Without this a page with no matching sliders would pass, as the loop would check
        // nothing. At least six must have been examined.
        EXPECT_GT(seen, 5) << "the page shows its settings";
    }
};

TEST_F(SetupSliderValuesTest, TheTechniciansPagesShowEachValueClearOfItsSlider)
{
    const std::string rights = TechnicianRights();
    ASSERT_FALSE(rights.empty()) << "the demo's technician card";
    TSetupPanel* setup = menu->SetupPanel();
    const struct {
        const char* button;
        const char* page;
        // A function rather than a pointer: the member is read after OpenFromMenu has run, not
        // when this table is built.
        std::function<TMenuPanelBase*()> shown;
    } pages[] = {{"btnMachine", "machine", [&] { return static_cast<TMenuPanelBase*>(setup->pMachineConfig); }},
                 {"btnPlayboard", "playboard", [&] { return static_cast<TMenuPanelBase*>(setup->pPlayBoardConfig); }}};
    for (const auto& p : pages) {
        OpenFromMenu(p.button, rights);
        Settle();
        TMenuPanelBase* page = p.shown();
        ASSERT_TRUE(page != nullptr && page->isVisible()) << p.page;
        ExpectValuesClear(p.page, page);
        // The page is hidden and the key taken out so that the second page is opened from the menu
        // with its own key, not over the first.
        page->Hide();
        keys->KeyOut();
        Settle();
    }
}

} // namespace
