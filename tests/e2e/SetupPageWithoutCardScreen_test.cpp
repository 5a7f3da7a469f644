// A setup page left open when the card goes (the menu kept at key-out), as
// the screen shows it: its greyed Save says why inside its own button, and
// every text of the page stays inside its box.
#include <cstdlib>

#include "support/LayoutRules.h"
#include "support/OperatorCardsStation.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/operator/TMachineConfig.h"

namespace station_test {
namespace {

// Opens the machine setup page with the technician's card, takes the card away and measures what
// is left on the screen. The picture and the list of its texts go through the general layout check
// first, then the Save button's second caption is compared with the button's own rectangle.
class SetupPageWithoutCard : public OperatorCardsFixture {};

TEST_F(SetupPageWithoutCard, TheGreyedSaveSaysWhyInsideItsButton)
{
    Setting("CLOSE_ADMIN_MENU_ON_KEY_OUT", "0");
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        CardIn(station, "technician");
        const auto page = [] { return SetupMenu()->pMachineConfig; };
        ASSERT_TRUE(OpenSetupPage(station, "btnMachine", page));
        keyReader.Card("");
        // Both conditions count: Save has to be disabled already, and the page fully opaque, as a
        // page still fading would be measured in blended colours.
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] { return !page()->pBtnOK->isEnabled() && page()->Alpha == 255; });
        }));
        layout::Reading reading;
        // Picture and texts are read in one OnDraw call so that they belong to the same moment.
        // KeepOnly then limits the check to this page.
        ScreenPicture picture = OnDraw<ScreenPicture>(station, [&] {
            ScreenPicture read = layout::ReadScreen(station.pGUI->Toolkit(), station.pGUI->GetRenderer(), {}, reading);
            layout::KeepOnly(reading, {page()});
            return read;
        });
        ASSERT_NE(picture, nullptr);
        const std::vector<layout::Fault> faults = layout::CheckScreen(picture.get(), reading);
        if (const char* dir = std::getenv("LAYOUT_CHECK_DIR"))
            layout::WriteMarked(picture.get(), faults, std::string(dir) + "/setup-page-without-card.png");
        std::string all;
        for (const layout::Fault& f : faults)
            all += layout::FaultKey(f) + " " + f.detail + "\n";
        EXPECT_TRUE(faults.empty()) << all;
        // Taken from the button, so the test doesn't depend on the wording.
        const std::string why = OnDraw<std::string>(station, [&] { return page()->pBtnOK->getCaption2(); });
        const SDL_Rect button = OnDraw<SDL_Rect>(station, [&] {
            int x = 0, y = 0;
            page()->pBtnOK->getAbsolutePosition(x, y);
            return SDL_Rect{x, y, page()->pBtnOK->getWidth(), page()->pBtnOK->getHeight()};
        });
        // Without this flag a caption missing from the screen would pass, as the loop would
        // compare nothing.
        bool seen = false;
        for (const layout::Text& text : reading.texts) {
            if (text.text != why)
                continue;
            seen = true;
            // Clear of the button's frame on either side.
            EXPECT_GE(text.ink.x, button.x + 3) << why << " runs out of the Save button";
            // With a button at x 100 and 200 wide, the ink has to lie between 103 and 297.
            EXPECT_LE(text.ink.x + text.ink.w, button.x + button.w - 3) << why << " runs out of the Save button";
        }
        EXPECT_TRUE(seen) << "\"" << why << "\" is not on the screen";
    });
}

} // namespace
} // namespace station_test
