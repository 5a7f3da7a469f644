// The touch that wakes the screen saver is the saver's alone: the running
// station, idle at zero credit with the saver up, takes a player's touch on
// a split of the table under it (the finger moved there, then pressed and
// lifted, as a touch screen reports it); the saver goes, and the table under
// it answers nothing (no "NOT ENOUGH CREDIT" beside the finger, no bet).
#include "station/PaintedStation.h"

#include <unistd.h>

#include "panel-art/PanelArt.h"
#include "support/PaintedStyle.h"
#include "terminal/gui/system/TScreenSaver.h"

namespace station_test {
namespace {

bool PaintKorvaForSaver(const std::string& folder)
{
    return panelart::PaintKorvaPanel(folder) && panelart::PaintKorvaNumbers(folder);
}

class SaverWakeTouch : public PaintedStation, public ::testing::WithParamInterface<PaintedStyleCase> {
protected:
    SaverWakeTouch()
    {
        const PaintedStyleCase& style = GetParam();
        UsePaintedStyle(style);
        Setting("SCREEN_SAVER", "1");
    }

    // What the box beside the finger said last: where the table answers a
    // touch (the station's own box may tell of the master link meanwhile).
    static std::string BoxesSaid(StationUnderTest& station)
    {
        return OnDraw<std::string>(station, [&] { return BoxLastLines(station.pGUI->PopupMessageBox()); });
    }

    static bool SaverShown(TScreenSaver* saver, StationUnderTest& station)
    {
        return OnDraw<bool>(station, [&] { return saver->isVisible(); });
    }
};

TEST_P(SaverWakeTouch, TheWakingTouchDoesNotReachTheTable)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 0));
        auto* saver = dynamic_cast<TScreenSaver*>(station.GetModuleByName("ScreenSaver1"));
        ASSERT_NE(saver, nullptr);
        // The saver sleeps one minute in four, by the station's number.
        ASSERT_TRUE(WaitForStation([&] { return SaverShown(saver, station) || (usleep(20000), false); }))
            << "no screen saver";
        // A split of the middle dozen: a bet there at zero credit is refused
        // with a box.
        const SDL_Point split = BetPosition(station, false, 12, 2);
        ASSERT_GE(split.x, 0);
        const std::string before = BoxesSaid(station);

        SDL_Event motion{};
        motion.type = SDL_MOUSEMOTION;
        motion.motion.x = split.x;
        motion.motion.y = split.y;
        ASSERT_EQ(SDL_PushEvent(&motion), 1);
        // The finger rests a moment before it presses (the saver's poll
        // comes every 100 ms).
        usleep(250000);
        Touch(split);
        ASSERT_TRUE(WaitLong([&] { return TouchesTaken(station); }));
        EXPECT_TRUE(WaitLong([&] { return !SaverShown(saver, station) || (usleep(20000), false); }))
            << "the touch did not wake the station";
        // Whatever the table would answer has come by then.
        usleep(600000);
        EXPECT_EQ(BoxesSaid(station), before) << "the table under the saver took the touch";
        EXPECT_TRUE(OnDraw<bool>(station, [&] { return !station.pGUI->PopupMessageBox()->isVisible(); }))
            << "a box beside the finger";
        EXPECT_EQ(BetCredit(station), 0);

        // Awake, the same touch reaches the table: the refusal the test
        // looks for above does show.
        Touch(split);
        EXPECT_TRUE(WaitLong([&] { return BoxesSaid(station) != before || (usleep(20000), false); }))
            << "a touch on the split at zero credit says nothing";
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, SaverWakeTouch,
                         ::testing::Values(PaintedStyleCase{"KORVA", boardgeo::STYLE_KORVA, "OEM_SKIN1",
                                                            PaintKorvaForSaver},
                                           PaintedStyleCase{"ZELK", boardgeo::STYLE_ZELK, "SKIN1",
                                                            panelart::PaintZelkStyle}),
                         [](const ::testing::TestParamInfo<PaintedStyleCase>& info) {
                             // Not "<style>" alone: the layout check's script
                             // runs the cases that end so, one style a process.
                             return std::string(info.param.name) + "Saver";
                         });

} // namespace
} // namespace station_test
