// What the screen showed of the board, by the frames presented: a touch is
// looked up in the view shown whole when it was made, nothing while a
// switch was on the screen, however late it is looked at.
#include <gtest/gtest.h>

#include <cstdint>

#include "terminal/gui/comp/TBoardShownView.h"

namespace {

using V = TBoardShownView;

TEST(BoardShownView, AViewIsShownWholeOnlyAtTheEndOfItsFade)
{
    const struct {
        bool track;
        int alpha;
        V::TView view;
    } cases[] = {
        {false, 0, V::TABLE},   {false, 20, V::NONE}, {false, 255, V::NONE}, // the switch to the table starts at 255
        {true, 0, V::NONE},     {true, 235, V::NONE}, {true, 255, V::TRACK},
    };
    for (const auto& c : cases)
        EXPECT_EQ(V::Of(c.track, c.alpha), c.view) << c.track << " " << c.alpha;
}

TEST(BoardShownView, ATouchTakesTheViewOnTheScreenWhenItWasMade)
{
    V shown;
    EXPECT_FALSE(shown.Known());
    EXPECT_EQ(shown.At(5000), V::NONE);
    // Drawn but not yet presented: not on the screen.
    shown.Drawn(V::TABLE);
    EXPECT_FALSE(shown.Known());
    shown.Presented(1000);
    shown.Drawn(V::TABLE);
    shown.Presented(1016);
    // The switch to the racetrack, the cross-fade, the racetrack whole.
    shown.Drawn(V::NONE);
    shown.Presented(2000);
    for (uint32_t at = 2016; at < 2400; at += 16) {
        shown.Drawn(V::NONE);
        shown.Presented(at);
    }
    shown.Drawn(V::TRACK);
    shown.Presented(2500);
    // A turn that drew no board leaves the screen as it was.
    shown.Presented(2600);
    EXPECT_TRUE(shown.Known());

    const struct {
        uint32_t made;
        V::TView view;
    } touches[] = {{999, V::NONE}, {1000, V::TABLE}, {1999, V::TABLE}, {2000, V::NONE},
                   {2499, V::NONE}, {2500, V::TRACK}, {90000, V::TRACK}};
    for (const auto& t : touches)
        EXPECT_EQ(shown.At(t.made), t.view) << "made at " << t.made;
}

TEST(BoardShownView, TheTickClockWrapsAndOldChangesAreDropped)
{
    V shown;
    const uint32_t start = 0xFFFFFF00u;
    shown.Drawn(V::TABLE);
    shown.Presented(start);
    shown.Drawn(V::NONE);
    shown.Presented(start + 0x80); // past the wrap
    shown.Drawn(V::TRACK);
    shown.Presented(start + 0x200);
    EXPECT_EQ(shown.At(start + 0x10), V::TABLE);
    EXPECT_EQ(shown.At(start + 0x100), V::NONE);
    EXPECT_EQ(shown.At(start + 0x300), V::TRACK);

    // Many switches later the first ones are gone: a touch from then finds nothing.
    uint32_t at = 10000;
    for (int i = 0; i < 100; ++i) {
        shown.Drawn(i % 2 == 0 ? V::NONE : V::TABLE);
        shown.Presented(at += 10);
    }
    EXPECT_EQ(shown.At(start + 0x300), V::NONE);
    EXPECT_EQ(shown.At(at), V::TABLE);
    shown.Forget();
    EXPECT_FALSE(shown.Known());
}

} // namespace
