// FYO on the whole station worked with its button deck as the demo gives it
// (the run command's deck setting, the device simulator's deck buttons): the
// chip change, a chip more by the bet key, the bets cleared, the help, then
// the cash-out question.
#include "station/StationHarness.h"

#include <SDL2/SDL_ttf.h>

#include <cstring>

#include "StyleArt.h"
#include "device-sim/CabinetKeys.h"
#include "panel-art/PanelArt.h"
#include "support/KeyboardPeer.h"
#include "support/PaintedArt.h"
#include "terminal/gui/player/THelpSystem2.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/styles/TBottomPanel.h"
#include "terminal/gui/player/TPayoutPanel.h"

namespace station_test {
namespace {

class FyoDeck : public StationFixture {
protected:
    FyoDeck()
    {
        const std::string skin = folder + "/assets/FYO/OEM_SKIN2";
        std::filesystem::create_directories(skin);
        EXPECT_TRUE(CopyPaintedArt("FYO-style", folder + "/assets", [&](const std::string& root) {
            if (!TTF_WasInit())
                TTF_Init();
            const bool painted = styleart::WriteStyle(boardgeo::STYLE_FYO, root) == 0;
            styleart::CloseFonts();
            return painted;
        }));
        EXPECT_TRUE(CopyPaintedArt("FYO-panel", skin, panelart::PaintFyoStyle));
        Setting("TERMINAL_FLAVOUR", "FYO");
        Setting("TOUCH_TYPE", "1");
        // As the run command sets them for FYO.
        Setting("KEYBOARD_TYPE", "163840");
        Setting("KEYBOARD_PORT", deck.Path());
    }

    // A deck button pressed and released, as tools/device-sim/deck does.
    void Press(const char* name)
    {
        for (const devicesim::NamedKey& button : devicesim::kDeckButtons)
            if (std::strcmp(button.name, name) == 0) {
                deck.Click(button.key);
                return;
            }
        ADD_FAILURE() << "no deck button " << name;
    }

    static TBottomPanel* Panel(StationUnderTest& station)
    {
        return dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
    }

    KeyboardPeer deck;
};

TEST_F(FyoDeck, ChipClearHelpAndCashOutByTheDeck)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        ASSERT_NE(Panel(station), nullptr);
        const auto chip = [&] {
            int64_t value = 0;
            OnLogic(station, [&] { value = station.pClient->GetBettingChipValue(); });
            return value;
        };
        // The chip button selects the next chip.
        const int64_t first = chip();
        Press("chip");
        ASSERT_TRUE(WaitFor([&] { return chip() != first; })) << "the chip stays " << first;

        // A bet by touch on 17 is taken off by the deck's clear.
        Touch(BetPosition(station, false, 12, 3));
        ASSERT_TRUE(WaitFor([&] { return BetCredit(station) > 0; })) << "no bet by touch";
        // The deck's bet key puts one more chip on the spot touched last.
        const int64_t touched = BetCredit(station);
        Press("bet");
        EXPECT_TRUE(WaitFor([&] { return BetCredit(station) == 2 * touched; }))
            << "the deck's bet left " << BetCredit(station) << " on the table";
        Press("clear");
        ASSERT_TRUE(WaitFor([&] { return BetCredit(station) == 0; })) << "the deck's clear left a bet";

        // Help opens the help pages.
        Press("help");
        ASSERT_TRUE(WaitFor([&] {
            return OnDraw<bool>(station, [&] {
                auto* help = dynamic_cast<THelpSystem2*>(station.GetModuleByName("Help1"));
                return help != nullptr && help->isVisible();
            });
        })) << "no help";
        Press("help");

        // With nothing on the table the cash-out asks its question.
        ASSERT_TRUE(WaitFor([&] {
            Press("cashout");
            for (int i = 0; i < 50; ++i) {
                if (OnDraw<bool>(station, [&] { return Panel(station)->pPnlPlayerPayout->isVisible(); }))
                    return true;
                usleep(20000);
            }
            return false;
        })) << "no cash-out question";
    });
    EXPECT_EQ(Balance(), 1000);
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
