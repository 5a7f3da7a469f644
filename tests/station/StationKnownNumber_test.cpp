// A station that ends after its round's bets closed and starts again while
// the master still names the round's number under the round's game id: the
// round is settled with that number (a winning bet paid), never refunded.
#include "StationHarness.h"

#include "support/MoneyInvariant.h"

namespace station_test {
namespace {

struct KnownNumberCase {
    const char* name;
    int roundsBefore;   // rounds the master drew 17 in before the station's
    int stepsAfterDraw; // stages the master moved on past the draw (31) while off
};

class StationKnownNumber : public StationFixture, public ::testing::WithParamInterface<KnownNumberCase> {};

TEST_P(StationKnownNumber, TheRoundIsSettledWithTheNumberItsGameIdNames)
{
    const KnownNumberCase& c = GetParam();
    // The master's earlier rounds, all on 17: its list of numbers as it is
    // after a run of the same number.
    for (int round = 0; round < c.roundsBefore; ++round) {
        sim.Control("sim.set_win_number", 17);
        sim.Control("sim.goto", 31);
    }
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.set_win_number", 17);
    sim.Control("sim.goto", 20);
    int game = 0;
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        sim.Control("sim.goto", 21);
        ASSERT_TRUE(WaitForState(station, "AllowBets"));
        OnLogic(station, [&] { station.pClient->AddBet(12, 3, 5); });   // 5 on 17
        sim.Control("sim.goto", 24);
        ASSERT_TRUE(WaitForState(station, "BetsClosing"));
        sim.Control("sim.goto", 30);
        ASSERT_TRUE(WaitForState(station, "CloseBets"));
        game = static_cast<int>(sim.Control("sim.state")["gameId"]);
    });
    ASSERT_EQ(SavedBets(), 1);
    ASSERT_EQ(Balance(), 1000 - 5);
    sim.Control("sim.step", 1 + c.stepsAfterDraw);   // 31: 17, and on in the same game
    ASSERT_EQ(static_cast<int>(sim.Control("sim.state")["gameId"]), game);
    ASSERT_EQ(static_cast<int>(sim.Control("sim.state")["winNumber"]), 17);

    RunStation([&](StationUnderTest& station) {
        EXPECT_TRUE(WaitForStation([&] { return Registered() == 0; })) << State(station);
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
    });
    EXPECT_EQ(Balance(), 1000 - 5 + 180);
    EXPECT_EQ(Count(LogText(), "is not known"), 0);
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(Cases, StationKnownNumber,
                         ::testing::Values(KnownNumberCase{"drawn", 0, 0}, KnownNumberCase{"finished", 0, 1},
                                           KnownNumberCase{"paused", 0, 2},
                                           KnownNumberCase{"drawnAfterARunOf17", 22, 0},
                                           KnownNumberCase{"pausedAfterARunOf17", 22, 2}),
                         [](const ::testing::TestParamInfo<KnownNumberCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace station_test
