// ZELK on the whole station at zero credit: every bets open sets the first
// denomination again, and the panel's box then asks for credit instead of
// repeating the denomination the status line shows.
#include "station/StationScreen.h"

#include "panel-art/PanelArt.h"
#include "support/DemoRows.h"
#include "support/PaintedStyle.h"
#include "support/PlayerScreenReading.h"
#include "terminal/gui/styles/ZELK/TBottomPanelZELK.h"

namespace station_test {
namespace {

class ZelkScreen : public StationScreenFixture {
protected:
    ZelkScreen()
    {
        EXPECT_TRUE(PaintStyle(folder, "ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkStyle));
        // The demo's money (EUR) and catalogue.
        EXPECT_GT(ApplyDemoRows(tdb), 0u);
        Setting("TERMINAL_FLAVOUR", "ZELK");
        Setting("TOUCH_TYPE", "1");
        Setting("SCREEN_SAVER", "0");
    }
};

TEST_F(ZelkScreen, AtZeroCreditTheBoxAsksForCreditWhenBetsOpen)
{
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 0));
        auto* zelk = dynamic_cast<TBottomPanelZELK*>(Panel(station));
        ASSERT_NE(zelk, nullptr);
        std::string said;
        EXPECT_TRUE(WaitFor([&] {
            said = OnDraw<std::string>(station, [&] { return MessageBoxText(zelk->pMessageBox); });
            return said.find("INSERT CREDIT") != std::string::npos || (usleep(20000), false);
        })) << "the box says \"" << said << "\"";
        EXPECT_EQ(said.find("Credit ="), std::string::npos) << said;
    });
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
