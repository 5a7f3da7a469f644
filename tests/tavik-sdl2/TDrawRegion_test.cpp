// What a frame draws again: areas merged where they touch, a region over
// half the screen drawn whole, and the areas under an opaque cover hidden
// (not drawn, yet counted as drawn).
#include <gtest/gtest.h>

#include <vector>

#include "TDrawRegion.h"

using tavik_sdl2::TDrawRegion;

namespace {

struct Case {
    const char* name;
    std::vector<SDL_Rect> added;
    SDL_Rect cover;
    // Left to draw, and hidden.
    size_t areas;
    bool hidden;
    bool whole;
};

class DrawRegionCases : public ::testing::TestWithParam<Case> {
};

const Case kCases[] = {
    {"ApartAreasStayApart", {{0, 0, 10, 10}, {50, 50, 10, 10}}, {0, 0, 0, 0}, 2, false, false},
    {"TouchingAreasMerge", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {0, 0, 0, 0}, 1, false, false},
    {"OverHalfTheScreenIsWhole", {{0, 0, 100, 60}}, {0, 0, 0, 0}, 1, false, true},
    {"AnAreaUnderTheCoverIsHidden", {{0, 0, 10, 10}, {50, 50, 10, 10}}, {40, 40, 30, 30}, 1, true, false},
    {"AnAreaPartlyUnderTheCoverIsDrawn", {{35, 35, 10, 10}}, {40, 40, 30, 30}, 1, false, false},
    {"AllUnderTheCoverLeavesNothingToDraw", {{45, 45, 10, 10}}, {40, 40, 30, 30}, 0, true, false},
    {"AWholeFrameIsNotHidden", {{0, 0, 100, 60}}, {0, 0, 100, 100}, 1, false, true},
};

TEST_P(DrawRegionCases, DrawsWhatIsSeen)
{
    const Case& c = GetParam();
    TDrawRegion region;
    region.Reset(100, 100);
    for (const SDL_Rect& area : c.added)
        region.Add(area);
    if (c.cover.w > 0)
        region.Hide(c.cover);
    EXPECT_EQ(c.areas, region.Areas().size());
    EXPECT_EQ(c.hidden, region.HasHidden());
    EXPECT_EQ(c.whole, region.Whole());
    EXPECT_EQ(c.areas == 0, region.Empty());
    // What was added counts as drawn, drawn or hidden.
    for (const SDL_Rect& area : c.added)
        EXPECT_TRUE(region.Holds(area));
    if (!c.whole) {
        EXPECT_FALSE(region.Holds(SDL_Rect{90, 0, 5, 5}));
    }
}

INSTANTIATE_TEST_SUITE_P(Regions, DrawRegionCases, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
