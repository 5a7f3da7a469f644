// The whole station against the real database and the master simulator: two
// rounds, one with a win paid and one lost, through the real start-up, the
// event pump and the game state machine; the money checked with the
// invariant, the meters, and what the master saw.
#include "StationHarness.h"

#include <algorithm>
#include <mutex>

#include "terminal/round/TRouletteStandaloneClient.h"
#include "TRGBAnimations.h"
#include "support/MoneyInvariant.h"
#include "support/PolledSasHost.h"
#include "support/SasHost.h"

namespace station_test {
namespace {

class StationRounds : public StationFixture {
protected:
    int64_t Balance() { return Meter(10) + Meter(11) + Meter(12); }

    // Moves the simulator to the next stage and waits for the station's state.
    void Step(StationUnderTest& station, const std::string& state)
    {
        sim.Control("sim.step", 1);
        EXPECT_TRUE(WaitForState(station, state)) << "waiting for " << state << ", in " << State(station);
    }
};

std::string PresetName(const void* preset)
{
    if (preset == &rgbanimation::BetsOpen)
        return "BetsOpen";
    if (preset == &rgbanimation::BetsClosed)
        return "BetsClosed";
    if (preset == &rgbanimation::CalculatingWins)
        return "CalculatingWins";
    return "other";
}

TEST_F(StationRounds, PlaysAWonAndALostRound)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);

    int placed = 0;
    std::mutex lightsMutex;
    std::vector<std::string> lights;
    RunStation([&](StationUnderTest& station) {
        OnLogic(station, [&] {
            station.AddActionListener("SetRGBIllumination",
                                      new tavik_sdl2::TahLambda(
                                          [&](std::string, void* preset) {
                                              std::lock_guard<std::mutex> lock(lightsMutex);
                                              lights.push_back(PresetName(preset));
                                          },
                                          tavik_sdl2::TActionHandler::ahtExecuteEndless),
                                      tavik_sdl2::ACTION_NORMAL);
        });
        // The station layer's start-up ran last: its tilt lock is in the client's registry.
        OnLogic(station, [&] {
            EXPECT_NE(station.pClient->Lock.LockGroupID(TStandaloneApplication::LOCK_ID_TILT_GROUP), nullptr);
        });
        // Between rounds the station waits for a new game.
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        struct Round {
            int win;
            std::vector<std::array<int, 3>> bets; // x, y, credits
        } rounds[] = {
            {17, {{12, 3, 5}, {15, 7, 10}}}, // straight up 17 wins 180, red loses
            {2, {{15, 7, 10}}},              // red loses on 2
        };
        for (const Round& round : rounds) {
            sim.Control("sim.set_win_number", round.win);
            Step(station, "New Game Init");  // 20: a new game
            Step(station, "AllowBets");      // 21: registered, bets open
            OnLogic(station, [&] {
                for (const auto& bet : round.bets)
                    placed += station.pClient->AddBet(bet[0], bet[1], bet[2]) == 0 ? 1 : 0;
            });
            Step(station, "BetsClosing");    // 24
            Step(station, "CloseBets");      // 30: saved and committed
            Step(station, "New Game Init");  // 31: won, shown, unregistered
            sim.Control("sim.step", 1);      // 40
            sim.Control("sim.step", 1);      // 0: the pause between rounds
        }
    });

    EXPECT_EQ(placed, 3);
    EXPECT_EQ(Balance(), 1000 - 15 + 180 - 10);
    EXPECT_TRUE(invariant.Holds());
    EXPECT_EQ(Meter(TRouletteStandaloneClient::METER_GAMES_WON), 1);
    EXPECT_EQ(Meter(TRouletteStandaloneClient::METER_GAMES_LOST), 1);
    EXPECT_EQ(tdb.QueryInt("select count(*) from BETS_HISTORY where CLIENT_IP=?", {kClient}), 2);
    EXPECT_EQ(tdb.QueryInt("select count(*) from GAME_CLIENTS where CLIENT_IP=?", {kClient}), 0);

    // The master was told the possible wins at bets closing, and saw the bets.
    EXPECT_EQ(sim.Count("RegisterWinValues"), 2);
    int flagged = 0;
    for (const MasterSimulator::Call& call : sim.Calls("GetGameState"))
        if (call.params.size() > 0 && (static_cast<int>(call.params[0]) & 1) != 0)
            ++flagged;
    EXPECT_GE(flagged, 2);

    // The central mechanical counters behind the master followed the bets
    // (counter 3) and the wins (counter 4), each credit once.
    auto central = [&](int counter) {
        int64_t sum = 0;
        for (const MasterSimulator::Call& call : sim.Calls("IncCounters"))
            if (call.params.size() >= 2 && static_cast<int>(call.params[0]) == counter)
                sum += static_cast<int>(call.params[1]);
        return sum;
    };
    EXPECT_TRUE(MasterSimulator::Eventually([&] { return central(3) == 25 && central(4) == 180; }))
        << central(3) << " bet, " << central(4) << " won";

    // The cabinet lights follow each round (the first may match what was shown before).
    const std::vector<std::string> round = {"BetsOpen", "BetsClosed", "CalculatingWins"};
    std::vector<std::string> expected = round;
    expected.insert(expected.end(), round.begin(), round.end());
    ASSERT_GE(lights.size(), expected.size() - 1);
    ASSERT_LE(lights.size(), expected.size()) << testing::PrintToString(lights);
    EXPECT_TRUE(std::equal(expected.rbegin(), expected.rbegin() + static_cast<long>(lights.size()), lights.rbegin()))
        << testing::PrintToString(lights);

    // Whatever the station started, it started from argument lists.
    for (const auto& argv : runner.Calls())
        EXPECT_NE(argv[0], "/bin/sh") << "no shell line";
}

// A casino host on the SAS link hears a round with a wager as a game
// (started, the win number, ended) and a round without one as no game; the
// game meters count only the round with a wager.
TEST_F(StationRounds, OnlyARoundWithAWagerIsAGame)
{
    SasHost host;
    Setting("ONLINE_SYSTEM_TYPE", "SAS");
    Setting("ONLINE_SYSTEM_PORT", host.Path());
    PayIn(1000);
    sim.Control("sim.goto", 0);
    std::vector<uint8_t> games;
    RunStation([&](StationUnderTest& station) {
        PolledSasHost polled(host);
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        for (bool wager : {true, false}) {
            sim.Control("sim.set_win_number", 17);
            Step(station, "New Game Init");
            Step(station, "AllowBets");
            if (wager)
                OnLogic(station, [&] { station.pClient->AddBet(12, 3, 5); });
            Step(station, "BetsClosing");
            Step(station, "CloseBets");
            Step(station, "New Game Init");
            sim.Control("sim.step", 1);
            sim.Control("sim.step", 1);
        }
        EXPECT_TRUE(polled.WaitHeard(0x17)) << "power applied";
        // The second round's win number is the last game event.
        ASSERT_TRUE(MasterSimulator::Eventually([&] {
            games.clear();
            for (uint8_t code : polled.HeardAll())
                if (code == 0x7E || code == 0x7F || code == 0x88)
                    games.push_back(code);
            return games.size() >= 4;
        })) << SasHost::Hex(games);
        auto meter = [&](uint8_t command) {
            const SasHost::Reply reply = polled.LongPoll(command);
            uint64_t value = 0;
            for (size_t i = 2; i < 6 && i < reply.bytes.size(); ++i)
                value = value * 100 + (reply.bytes[i] >> 4) * 10 + (reply.bytes[i] & 0x0F);
            return value;
        };
        EXPECT_EQ(meter(0x15), 1u) << "games played";
        EXPECT_EQ(meter(0x16) + meter(0x17), 1u) << "games won and lost";
    });
    EXPECT_EQ(games, (std::vector<uint8_t>{0x7E, 0x88, 0x7F, 0x88}));
    EXPECT_EQ(Meter(TRouletteStandaloneClient::METER_GAMES_WON), 1);
    EXPECT_EQ(Meter(TRouletteStandaloneClient::METER_GAMES_LOST), 0);
    EXPECT_EQ(Balance(), 1000 - 5 + 180);
}

// A bet placed during last bets is in the possible wins the master is told.
TEST_F(StationRounds, TheMasterIsToldTheWinsOfLateBetsToo)
{
    PayIn(1000);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        Step(station, "New Game Init");   // 20
        Step(station, "AllowBets");       // 21
        OnLogic(station, [&] { station.pClient->AddBet(12, 3, 5); });    // 17
        Step(station, "BetsClosing");     // 24: last bets
        int64_t onTable = 0;
        OnLogic(station, [&] {
            station.pClient->AddBet(24, 1, 10);                          // 36, a late bet
            onTable = station.pClient->GetBetCredit();
        });
        ASSERT_EQ(onTable, 15);
        Step(station, "CloseBets");       // 30
        int64_t cents17 = 0, cents36 = 0;
        OnLogic(station, [&] {
            cents17 = station.pClient->CreditToMoneyCents(180);
            cents36 = station.pClient->CreditToMoneyCents(360);
        });
        EXPECT_TRUE(MasterSimulator::Eventually([&] {
            const std::vector<MasterSimulator::Call> calls = sim.Calls("RegisterWinValues");
            if (calls.empty() || calls.back().params.size() != 38)
                return false;
            XmlRpc::XmlRpcValue values = calls.back().params;
            return static_cast<int>(values[17]) == cents17 && static_cast<int>(values[36]) == cents36;
        }));
    });
}

} // namespace
} // namespace station_test
