// A touch on a painted number of the table, at a point between the bet
// positions as they stood before they were laid to tile the numbers, bets
// that number on the whole station: a straight-up, not nothing.
#include "NaroPeruxTrivexaStyles.h"

#include <cstring>

#include "terminal/round/TBetGrid.h"

namespace station_test {
namespace {

struct TNumberPoint {
    const char* style;
    int number;
    SDL_Point at;   // screen pixels
};

// PERUX: right of its last column's old positions; UDN: in the six pixels
// its positions left between them, across and down, and between its zero's
// position and the zero line's.
const TNumberPoint kFormerGaps[] = {
    {"PERUX", 36, {1160, 280}},
    {"PERUX", 34, {1165, 490}},
    {"UDN", 1, {371, 780}},
    {"UDN", 1, {340, 811}},
    {"UDN", 0, {256, 600}},
};

class PaintedNumberTouch : public StyleScreenFixture {};

TEST_P(PaintedNumberTouch, ATouchBetweenTheOldPositionsBetsTheNumberUnderIt)
{
    Play([&](StationUnderTest& station) {
        for (const TNumberPoint& p : kFormerGaps) {
            if (std::strcmp(p.style, GetParam().name) != 0)
                continue;
            int gx = 0, gy = 0;
            ASSERT_TRUE(betgrid::NumberXY(p.number, false, gx, gy));
            const int64_t before = BetOn(station, gx, gy);
            Touch(p.at);
            EXPECT_TRUE(WaitFor([&] { return BetOn(station, gx, gy) > before || (usleep(20000), false); }))
                << "a touch at " << p.at.x << "," << p.at.y << " did not bet " << p.number;
        }
        Keep(Screen(station), "former-gaps");
        OnLogic(station, [&] { station.pClient->ClearBets(); });
    });
}

const PaintedStyleCase kStyles[] = {
    kNaroPeruxTrivexaStyles[2],
    {"UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel},
};

INSTANTIATE_TEST_SUITE_P(Styles, PaintedNumberTouch, ::testing::ValuesIn(kStyles), StyleName);

} // namespace
} // namespace station_test
