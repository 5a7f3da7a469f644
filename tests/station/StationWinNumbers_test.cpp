// The whole station against the master simulator when the master's game
// state carries a 00: a double-zero station plays on with it, a single-zero
// station takes the rest of the answer, logs the element once, keeps taking
// bets, and gives back the round of a 00 it cannot pay. A win number that is
// no pocket of the wheel is never the round's: the calculation tilt gives the
// bets back, which clears it, and tells the player so.
#include "StationScreen.h"

#include <algorithm>
#include <optional>
#include <set>

#include "TRNGManager.h"
#include "calclient/calclient_drv.h"
#include "support/MoneyInvariant.h"

namespace station_test {
namespace {

class StationWinNumbers : public StationScreenFixture {
protected:
    void Step(StationUnderTest& station, const std::string& state)
    {
        sim.Control("sim.step", 1);
        EXPECT_TRUE(WaitForState(station, state)) << "waiting for " << state << ", in " << State(station);
    }
    static bool LinkUp(StationUnderTest& station)
    {
        bool up = false;
        OnLogic(station, [&] {
            RNGDataPtr current = TRNGManager::GetCurrent();
            up = current && calclientdrv::IsServerCommunicationOK(current->pRPC);
        });
        return up;
    }
    int64_t Balance()
    {
        return tdb.QueryInt("select coalesce(sum(COUNTER_VALUE), 0) from DIGITAL_COUNTERS where CLIENT_IP=? and "
                            "COUNTER_INDEX in (10, 11, 12)",
                            {kClient});
    }
};

TEST_F(StationWinNumbers, DoubleZeroStationPlaysOnAfterA00)
{
    Setting("IS_DOUBLE_ZERO", "1");
    sim.Control("sim.set_double_zero", 1);
    sim.Control("sim.set_win_number", 37);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        Step(station, "New Game Init");  // 20
        Step(station, "AllowBets");      // 21
        Step(station, "BetsClosing");    // 24
        Step(station, "CloseBets");      // 30
        Step(station, "New Game Init");  // 31: 00 drawn, the round settled
        sim.Control("sim.step", 1);      // 40
        sim.Control("sim.step", 1);      // 0
        // The next round, with 00 in the history.
        sim.Control("sim.set_win_number", 5);
        Step(station, "New Game Init");
        Step(station, "AllowBets");
        EXPECT_TRUE(LinkUp(station));
    });
    EXPECT_EQ(Registered(), 1);
}

TEST_F(StationWinNumbers, SingleZeroStationKeepsBettingPastA00InTheHistoryAndTiltsOnA00)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    XmlRpc::XmlRpcValue history;
    history.setSize(2);
    history[0] = 37;
    history[1] = 5;
    sim.Control("sim.set_element", static_cast<int>(calclientdrv::HISTORY), history);
    sim.Control("sim.set_double_zero", 1);
    sim.Control("sim.set_win_number", 37);
    sim.Control("sim.goto", 20);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        Step(station, "AllowBets");
        EXPECT_TRUE(WaitFor([&] {
            int64_t onTable = 0;
            OnLogic(station, [&] {
                if (station.pClient->GetBetCredit() == 0)
                    station.pClient->AddBet(12, 3, 5);
                onTable = station.pClient->GetBetCredit();
            });
            return onTable == 5;
        }));
        Step(station, "BetsClosing");
        Step(station, "CloseBets");
        sim.Control("sim.step", 1);  // 31: the master draws 00
        EXPECT_TRUE(WaitFor([&] { return Balance() == 1000; })) << Balance();
        EXPECT_TRUE(WaitForState(station, "New Game Init")) << State(station);
        EXPECT_TRUE(LinkUp(station));
    });
    // The round is given back.
    EXPECT_EQ(Registered(), 0);
    EXPECT_EQ(Balance(), 1000);
    EXPECT_TRUE(invariant.Holds({.meters = true, .gameMeters = false}));
    const std::string log = LogText();
    EXPECT_EQ(Count(log, "GetGameState answer element 43 is an array whose win number 0 is 37"), 1) << "logged once";
    EXPECT_EQ(Count(log, "GetGameState answer element 3 is 37"), 1);
}

// A win number that is no pocket of this single-zero wheel, reported while
// the station waits for it or while it is off: never stored or calculated,
// the round given back (with its bets or without), the player told that the
// round is void and the bets given back (no tilt, no call for the attendant:
// the station plays on by itself), the log naming the master's number as
// the fault without asking for a restart, and the next round played. The
// meters count the round as the recovery counts a round given back: its bet
// in Total Bet and, given back, in Total Win.
struct BadNumberCase {
    const char* name;
    int number;      // kText: a text in place of the number
    bool withBets;
    bool whileOff;   // drawn while the station was off
};
constexpr int kText = 1000;

class StationBadWinNumber : public StationWinNumbers, public ::testing::WithParamInterface<BadNumberCase> {
protected:
    static std::vector<std::string> Events(StationUnderTest& station)
    {
        std::vector<std::string> lines;
        OnLogic(station, [&] {
            for (size_t i = 0;; ++i) {
                std::optional<TGameEvent> event = station.pClient->GetGameEvent(i);
                if (!event)
                    break;
                lines.push_back(event->Description);
            }
        });
        return lines;
    }
};

TEST_P(StationBadWinNumber, TheRoundIsGivenBackAndTheStationPlaysOn)
{
    const BadNumberCase& c = GetParam();
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.set_double_zero", c.number == 37 ? 1 : 0);
    if (c.number != kText)
        sim.Control("sim.set_win_number", c.number);
    sim.Control("sim.goto", 0);
    int game = 0;
    const auto closeBets = [&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        Step(station, "New Game Init");  // 20
        Step(station, "AllowBets");      // 21
        if (c.withBets)
            OnLogic(station, [&] { station.pClient->AddBet(12, 3, 5); });
        Step(station, "BetsClosing");    // 24
        Step(station, "CloseBets");      // 30
        game = static_cast<int>(sim.Control("sim.state")["gameId"]);
        ASSERT_EQ(Balance(), c.withBets ? 1000 - 5 : 1000);
    };
    // Every message box line shown from the bets' close to the round's end,
    // in the station's box and in the player panel's.
    std::set<std::string> shown;
    const auto watch = [&](StationUnderTest& station, const std::function<bool()>& until) {
        return StationWait([&] {
            for (const std::string& lines : OnDraw<std::vector<std::string>>(station, [&] {
                     auto* panel = dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
                     return std::vector<std::string>{BoxLines(station.pGUI->MessageBox()),
                                                     BoxLines(panel != nullptr ? panel->pMessageBox : nullptr)};
                 }))
                if (!lines.empty())
                    shown.insert(lines);
            return until() || (usleep(10000), false);
        });
    };
    const auto givenBack = [&](StationUnderTest& station) {
        EXPECT_TRUE(watch(station, [&] { return State(station) == "New Game Init" && Balance() == 1000; }))
            << State(station);
        // The box stays a while after the round: its line is seen.
        watch(station, [&] {
            for (const std::string& lines : shown)
                if (lines.find("VOID ROUND") != std::string::npos)
                    return true;
            return false;
        });
        EXPECT_EQ(Balance(), 1000);
        EXPECT_EQ(Registered(), 0);
        const std::vector<std::string> events = Events(station);
        EXPECT_NE(std::find(events.begin(), events.end(), "Game:The win number was not valid. The bets were given back."),
                  events.end());
        // The next round is played. The number the master drew behind the
        // text stays unseen until the game is over: this game shows none.
        if (c.number == kText)
            sim.Control("sim.set_element", 3, -1);
        sim.Control("sim.set_win_number", 5);
        sim.Control("sim.step", 2);      // 40, 0
        Step(station, "New Game Init");  // 20
        sim.Control("sim.clear_elements");
        Step(station, "AllowBets");      // 21
        EXPECT_TRUE(WaitFor([&] { return Registered() == 1; }));
    };
    const auto draw = [&] {
        if (c.number == kText)
            sim.Control("sim.set_element", 3, std::string("seventeen"));
        sim.Control("sim.step", 1);   // 31: the bad number
    };
    if (c.whileOff) {
        RunStation(closeBets);
        draw();
        RunStation(givenBack);
    } else {
        RunStation([&](StationUnderTest& station) {
            closeBets(station);
            shown.clear();
            draw();
            givenBack(station);
        });
    }
    std::string seen;
    for (const std::string& lines : shown)
        seen += "[" + lines + "]";
    EXPECT_NE(seen.find("VOID ROUND - BETS GIVEN BACK"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("TILT"), std::string::npos) << seen;
    EXPECT_EQ(seen.find("attendant"), std::string::npos) << seen;
    EXPECT_EQ(tdb.QueryInt("select count(*) from GAME_PHASE_DATA where GAME_ID = ? and WIN_NUM is not null",
                           {std::to_string(game)}),
              0);
    const std::string log = LogText();
    EXPECT_EQ(Count(log, "Calculating wins with WINNUMBER"), 0);
    // What happened, and no restart asked for by a station that plays on.
    EXPECT_EQ(Count(log, "The round of game " + std::to_string(game) + " is void: its bets are given back."), 1);
    EXPECT_EQ(Count(log, "is no number of this wheel"), 1);
    EXPECT_EQ(Count(log, "a technician should check the master") + Count(log, "A technician should check the master"),
              1);
    EXPECT_EQ(Count(log, "NOT CONFIGURED"), 0);
    EXPECT_EQ(Count(log, "restart is required") + Count(log, "restart may be required"), 0);
    EXPECT_EQ(Balance(), 1000);
    // The bet counts as played and, given back, as won; nothing else moves.
    EXPECT_TRUE(invariant.Holds({.meters = true, .gameMeters = true, .restoresWon = true}));
    const MoneyState now = invariant.Now();
    const int64_t bet = c.withBets ? 5 : 0;
    EXPECT_EQ(now.meterBet - invariant.Before().meterBet, bet);
    EXPECT_EQ(now.meterWin - invariant.Before().meterWin, bet);
    EXPECT_EQ(now.Roulette(), invariant.Before().Roulette());
}

INSTANTIATE_TEST_SUITE_P(Cases, StationBadWinNumber,
                         ::testing::Values(BadNumberCase{"n99", 99, true, false},
                                           BadNumberCase{"n00OnSingleZero", 37, true, false},
                                           BadNumberCase{"minus3", -3, true, false},
                                           BadNumberCase{"n99WithoutBets", 99, false, false},
                                           BadNumberCase{"n99WhileOff", 99, true, true},
                                           BadNumberCase{"minus3WhileOff", -3, true, true},
                                           BadNumberCase{"text", kText, true, false},
                                           BadNumberCase{"textWhileOff", kText, true, true}),
                         [](const ::testing::TestParamInfo<BadNumberCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
} // namespace station_test
