// The KORVA player panel inside the whole station: a touch on the panel of
// a player without credit while bets are open shows the no-credit popup of
// the GUI module next to the finger; while bets are closed it does not.
#include "StationHarness.h"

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

    // The popup's centre line while it is shown; empty when hidden.
    static std::string Popup(StationUnderTest& station)
    {
        return OnDraw<std::string>(station, [&] {
            TPopupMessageBox* box = station.pGUI->PopupMessageBox();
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

TEST_F(PlayerPanelStation, NoCreditPopupWhileBetsAreOpenOnly)
{
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_NE(station.pGUI->PopupMessageBox(), nullptr);
        std::string expected;
        OnLogic(station, [&] {
            auto* messages = dynamic_cast<TLangMessages*>(station.GetModuleByName("LangMessages1"));
            ASSERT_NE(messages, nullptr);
            expected = messages->GetMessage2(206, messages->GetMessage2(201, "--- INSERT CREDIT ---"));
        });
        ASSERT_FALSE(expected.empty());

        // Bets not yet open: the touch shows nothing.
        TouchChip(station);
        usleep(200000);
        EXPECT_EQ(Popup(station), "");

        Step(station, "New Game Init");  // a new game
        Step(station, "AllowBets");      // registered, bets open
        TouchChip(station);
        std::string shown;
        EXPECT_TRUE(WaitFor([&] {
            shown = Popup(station);
            return shown.find(expected) != std::string::npos || (usleep(20000), false);
        })) << shown;
    });
}

} // namespace
} // namespace station_test
