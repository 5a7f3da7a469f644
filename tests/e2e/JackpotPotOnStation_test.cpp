// The pot display that NARO and PERUX share, on the running station with
// the jackpot on: the display counts up to the master's pot and settles on
// it (it once rolled or stood short of it for good), and its last two
// digits read from the screen are the pot's cents, 5 and 6 of 1.234,56.
#include "NaroPeruxTrivexaStyles.h"

#include "support/FigureGlyphs.h"
#include "support/PlayerScreenReading.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/styles/TBottomPanel.h"
#include "terminal/gui/system/TSystemGUI.h"

namespace station_test {
namespace {

class JackpotPotOnStation : public StyleScreenFixture {
protected:
    JackpotPotOnStation()
    {
        Setting("JACKPOT_AVAILABLE", "1");
        Setting("JACKPOT_ENABLE", "1");
        Setting("SHOW_MAIN_BALANCE_IN_CREDIT", "0");
        tdb.Exec("UPDATE OR INSERT INTO JACKPOT_PHASE_DATA (JACKPOT_ID, STATUS) VALUES ('LEVEL1', 'ON') "
                 "MATCHING (JACKPOT_ID)");
    }
};

TEST_P(JackpotPotOnStation, ThePotSettlesOnTheMastersPotWithItsCents)
{
    Play([&](StationUnderTest& station) {
        auto* panel = dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
        // The display shown between jackpot games, once it stands still.
        TStyleCyphers2* shown = nullptr;
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                       for (TStyleCyphers2* pot : {panel->plPotValue[0], panel->plPotValue[1]})
                           if (pot != nullptr && ShownOnScreen(pot) && pot->GetTargetNumber() == 123456 &&
                               pot->GetDisplayedNumber() == 123456)
                               shown = pot;
                       return shown != nullptr;
                   }) ||
                   (usleep(50000), false);
        })) << "the pot display did not settle on the pot";
        const SDL_Rect at = OnDraw<SDL_Rect>(station, [&] { return shown->getDestRect(); });
        const ScreenPicture screen = Screen(station);
        ASSERT_NE(screen, nullptr);
        const figure_glyphs::FigureGlyphs read([&](int x, int y) { return PictureAt(screen.get(), x, y); }, at);
        const std::vector<figure_glyphs::Glyph> digits = read.Digits();
        ASSERT_GE(digits.size(), 4u) << read.Glyphs().size() << " glyphs read";
        EXPECT_FALSE(read.Alike(digits[digits.size() - 2], digits.back())) << "the cents read as two alike digits";
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, JackpotPotOnStation,
                         ::testing::Values(kNaroPeruxTrivexaStyles[0], kNaroPeruxTrivexaStyles[2]), StyleName);

} // namespace
} // namespace station_test
