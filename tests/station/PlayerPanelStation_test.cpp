// The KORVA player panel inside the whole station: a touch on the panel of
// a player without credit while bets are open asks for credit in the
// panel's own box, and only there (the GUI module's popup next to the
// finger stays away); while bets are closed nothing asks.
#include "StationHarness.h"

#include <functional>

#include <SDL2/SDL_image.h>

#include "TLangMessages.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/styles/TBottomPanel.h"

namespace station_test {
namespace {

class PlayerPanelStation : public StationFixture {
protected:
    PlayerPanelStation()
    {
        // The popup box's picture: without it the GUI module has no popup.
        SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, 296, 40, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(picture, nullptr, 0xFF303030);
        IMG_SavePNG(picture, (folder + "/assets/KORVA/OEM_SKIN1/PopupMsgPanel.png").c_str());
        SDL_FreeSurface(picture);
        // No touch-screen driver: the events pushed here are in the screen's
        // own coordinates, and no calibration screen takes them.
        Setting("TOUCH_TYPE", "1");
    }

    void Step(StationUnderTest& station, const char* state)
    {
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, state)) << State(station);
    }

    // A finger on the panel's third chip.
    static void TouchChip(StationUnderTest& station)
    {
        const SDL_Point at = OnDraw<SDL_Point>(station, [&] {
            auto* panel = dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
            if (panel == nullptr || panel->pBtnChip[2] == nullptr)
                return SDL_Point{-1, -1};
            int x = 0, y = 0;
            panel->pBtnChip[2]->getAbsolutePosition(x, y);
            return SDL_Point{x + panel->pBtnChip[2]->getWidth() / 2, y + panel->pBtnChip[2]->getHeight() / 2};
        });
        ASSERT_GE(at.x, 0);
        Touch(at);
    }

    // A box's lines while it is shown; empty when hidden.
    static std::string Lines(StationUnderTest& station, const std::function<TMessageBox*()>& which)
    {
        return OnDraw<std::string>(station, [&] {
            TMessageBox* box = which();
            if (box == nullptr || !box->isVisible())
                return std::string();
            std::string text;
            for (int line = 0; line < 5; ++line)
                if (TLBCell* cell = box->GetCell(0, line))
                    text += cell->getCaption();
            return text;
        });
    }
};

TEST_F(PlayerPanelStation, NoCreditWarningWhileBetsAreOpenOnlyAndOnlyInThePanelsBox)
{
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_NE(station.pGUI->PopupMessageBox(), nullptr);
        const auto popup = [&]() -> TMessageBox* { return station.pGUI->PopupMessageBox(); };
        const auto panelBox = [&]() -> TMessageBox* {
            auto* panel = dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
            return panel != nullptr ? panel->pMessageBox : nullptr;
        };
        std::string expected;
        OnLogic(station, [&] {
            auto* messages = dynamic_cast<TLangMessages*>(station.GetModuleByName("LangMessages1"));
            ASSERT_NE(messages, nullptr);
            expected = messages->GetMessage2(201, "--- INSERT CREDIT ---");
        });
        ASSERT_FALSE(expected.empty());

        // Bets not yet open: the touch shows nothing.
        TouchChip(station);
        usleep(200000);
        EXPECT_EQ(Lines(station, panelBox), "");
        EXPECT_EQ(Lines(station, popup), "");

        Step(station, "New Game Init");  // a new game
        Step(station, "AllowBets");      // registered, bets open
        TouchChip(station);
        std::string shown;
        EXPECT_TRUE(WaitFor([&] {
            shown = Lines(station, panelBox);
            return shown.find(expected) != std::string::npos || (usleep(20000), false);
        })) << shown;
        // Both would come from the same touch: the box up, the popup is not.
        EXPECT_EQ(Lines(station, popup), "");
    });
}

} // namespace
} // namespace station_test
