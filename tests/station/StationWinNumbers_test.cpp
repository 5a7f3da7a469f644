// The whole station against the master simulator when the master's game
// state carries a 00: a double-zero station plays on with it, a single-zero
// station takes the rest of the answer, logs the element once, keeps taking
// bets, and sends a 00 it cannot pay to the calculation tilt.
#include "StationHarness.h"

#include <filesystem>
#include <fstream>
#include <sstream>

#include "TRNGManager.h"
#include "calclient/calclient_drv.h"
#include "support/MoneyInvariant.h"

namespace station_test {
namespace {

class StationWinNumbers : public StationFixture {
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
    // The station's log files of this run, whole.
    std::string LogText()
    {
        std::string text;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            if (entry.path().filename().string().rfind("station", 0) == 0) {
                std::ifstream in(entry.path());
                std::stringstream all;
                all << in.rdbuf();
                text += all.str();
            }
        return text;
    }
    static int Count(const std::string& text, const std::string& part)
    {
        int n = 0;
        for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1))
            ++n;
        return n;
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
        EXPECT_TRUE(WaitForState(station, "ErrorCalculateWinTilt")) << State(station);
        EXPECT_TRUE(LinkUp(station));
    });
    // The round stays as it was for the restart: bet booked, nothing refunded.
    EXPECT_EQ(Registered(), 1);
    EXPECT_EQ(Balance(), 1000 - 5);
    EXPECT_TRUE(invariant.Holds());
    const std::string log = LogText();
    EXPECT_EQ(Count(log, "GetGameState answer element 43 is an array whose win number 0 is 37"), 1) << "logged once";
    EXPECT_EQ(Count(log, "GetGameState answer element 3 is 37"), 1);
}

} // namespace
} // namespace station_test
