// The casino system's link on the whole station: the real program with its
// screen, database, master simulator, bill validator, I/O board and the SAS
// host simulator. The host is answered from its first poll on, also while
// the screen loads, and hears the doors opened then; its registration takes
// effect without a restart; the machine's clock is set only by a station
// that owns it.
#include "station/StationScreen.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <mutex>
#include <string>
#include <vector>

#include "support/AftPoll.h"
#include "support/Id003Validator.h"
#include "support/PolledSasHost.h"
#include "support/RzBoard.h"
#include "support/SasHost.h"
#include "terminal/drv/system/SAS/TStationSAS.h"

namespace station_test {
namespace {

class HostLink : public StationScreenFixture {
protected:
    HostLink()
    {
        TouchesAndBillsOf20(validator.Path());
        RzBoardAndSasHost(board.Path(), host.Path());
    }

    static TStationSAS* Sas(StationUnderTest& station)
    {
        return dynamic_cast<TStationSAS*>(station.GetModuleByName("SAS1"));
    }

    static bool Locked(StationUnderTest& station, int id)
    {
        bool locked = false;
        OnLogic(station, [&] { locked = station.pClient->Lock.IsIDLocked(id) != 0; });
        return locked;
    }

    Id003Validator validator;
    RzBoard board;
    SasHost host;
};

// A door opened and closed at once while the screen still loads (before
// the station has looked at its doors) reaches the host, in order, and the
// host is answered from its first poll on.
TEST_F(HostLink, TheHostIsAnsweredAndHearsTheDoorsFromTheStart)
{
    PolledSasHost polled(host);
    bool loading = false;
    RunStation([&](StationUnderTest& station) {
        loading = station.status() < tavik_sdl2::TApplication::APP_RUNNING;
        board.Input(0x80 | 81);
        board.Input(81);
        ASSERT_TRUE(WaitFor([&] { return polled.Answered() > 0 || (usleep(10000), false); }));
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitFor([&] { return LogText().find("BIG DOOR close") != std::string::npos || (usleep(10000), false); }));
        EXPECT_TRUE(polled.WaitHeard(0x12)) << "slot door closed";
        const std::vector<uint8_t> heard = polled.HeardAll();
        const auto opened = std::find(heard.begin(), heard.end(), 0x11);
        const auto closed = std::find(heard.begin(), heard.end(), 0x12);
        EXPECT_TRUE(opened != heard.end() && opened < closed) << "slot door opened, then closed";
        EXPECT_EQ(std::count(heard.begin(), heard.end(), 0x11), 1);
    });
    EXPECT_TRUE(loading) << "the door moved before the screen was up";
    // A sanitizer build's stretched turns may miss even the wide window.
    if (TestTimeFactor() == 1) {
        EXPECT_EQ(Count(LogText(), "SAS Poll not sent"), 0);
    }
}

// The host registers the machine under its asset number: taken at once, no
// restart asked for, and the next bill is accepted.
TEST_F(HostLink, TheHostsRegistrationTakesEffectWithoutARestart)
{
    MoneyInvariant invariant(tdb.Path(), kClient);
    PolledSasHost polled(host);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        const SasHost::Reply registered = polled.LongPoll(0x73, AftPoll::Registration(0x01, 1234, 0x5A));
        ASSERT_EQ(registered.bytes.size(), 34u);
        EXPECT_EQ(registered.bytes[3], 0x01);
        EXPECT_EQ(registered.bytes[4] | registered.bytes[5] << 8, 1234);
        EXPECT_TRUE(polled.WaitHeard(0x6D)) << "registration acknowledged";
        // Stored as the machine's asset number.
        ASSERT_TRUE(WaitLong([&] {
            return tdb.QueryInt("SELECT COUNT(*) FROM CONFIGURATION WHERE ATTR_NAME = 'AFT_ASSET_NUMBER' AND "
                                "ATTR_STRING_VALUE = '1234'") > 0;
        }));
        EXPECT_FALSE(Locked(station, TAnyGameClient::LOCK_ID_RESTART_REQUIRED));
        validator.InsertBill(0x63);
        EXPECT_TRUE(WaitForCredit(station, 20) || WaitForCredit(station, 20) || WaitForCredit(station, 20));
        EXPECT_FALSE(Locked(station, TAnyGameClient::LOCK_ID_RESTART_REQUIRED));
    });
    EXPECT_EQ(invariant.Now().moneyIn - invariant.Before().moneyIn, 20);
    EXPECT_TRUE(invariant.Holds());
}

// The master's clock is ten minutes behind the machine's, and the host sends
// its date and time: a station that does not own the machine's clock (the
// demo and the tests say OWNS_SYSTEM_CLOCK=0) sets nothing; a cabinet's
// (the setting left out) sets both. What it would run or set is recorded
// here, never done.
struct ClockCase {
    const char* name;
    const char* owns;  // OWNS_SYSTEM_CLOCK, or nullptr: left out
    bool sets;
};

void PrintTo(const ClockCase& c, std::ostream* out) { *out << c.name; }

class HostClock : public HostLink, public ::testing::WithParamInterface<ClockCase> {
protected:
    HostClock()
    {
        if (const char* was = std::getenv("OWNS_SYSTEM_CLOCK"))
            before = was;
        if (GetParam().owns != nullptr)
            setenv("OWNS_SYSTEM_CLOCK", GetParam().owns, 1);
        else
            unsetenv("OWNS_SYSTEM_CLOCK");
    }
    ~HostClock() override { setenv("OWNS_SYSTEM_CLOCK", before.c_str(), 1); }

    std::string before = "0";
};

TEST_P(HostClock, OnlyAStationThatOwnsTheClockSetsIt)
{
    RecordedRunner runner;
    const int master = static_cast<int>(std::time(nullptr) - 600);
    XmlRpc::XmlRpcValue stamp;
    stamp.setSize(2);
    stamp[0] = master;
    stamp[1] = master;
    sim.Control("sim.set_answer", std::string("GetTimestamp"), stamp);
    std::mutex mutex;
    std::vector<time_t> hostSets;
    PolledSasHost polled(host);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        OnLogic(station, [&] {
            Sas(station)->SetClock = [&](time_t when) {
                std::lock_guard<std::mutex> lock(mutex);
                hostSets.push_back(when);
                return true;
            };
        });
        // 15 March 2024, 14:30:05: acknowledged either way.
        EXPECT_EQ(polled.LongPoll(0x7F, {0x03, 0x15, 0x20, 0x24, 0x14, 0x30, 0x05}).bytes,
                  std::vector<uint8_t>{0x01});
    });
    int dates = 0, hardware = 0;
    for (const std::vector<std::string>& call : runner.Calls()) {
        dates += !call.empty() && call[0] == "/bin/date";
        hardware += !call.empty() && call[0] == "hwclock";
    }
    std::lock_guard<std::mutex> lock(mutex);
    if (GetParam().sets) {
        EXPECT_GE(dates, 1) << "to the master's time";
        EXPECT_GE(hardware, 1);
        EXPECT_EQ(hostSets.size(), 1u) << "to the host's time";
    } else {
        EXPECT_EQ(dates + hardware, 0);
        EXPECT_TRUE(hostSets.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Owner, HostClock,
                         ::testing::Values(ClockCase{"NotTheStations", "0", false},
                                           ClockCase{"ACabinets", nullptr, true}),
                         [](const ::testing::TestParamInfo<ClockCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace station_test
