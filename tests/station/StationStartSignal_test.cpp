// Ctrl+C or SIGTERM while the station starts: the station runs in a process
// of its own, as the program runs it, and the signal comes at a chosen step
// of the start (sent to the process by the thread that logs the step, which
// goes on once the signal's handler has run: it is there at that moment). The start stops at that step, the station ends in
// order (the modules shut down, the database last, the end on record) with
// the signal's number as its status, within seconds, never after the grace
// of the end watch.
#include "StationHarness.h"

#include <signal.h>
#include <sys/wait.h>

#include <atomic>
#include <chrono>
#include <cstdlib>

#include "support/KilledChild.h"

namespace station_test {
namespace {

const char* const kChildDB = "START_SIGNAL_DB";
const char* const kChildFolder = "START_SIGNAL_FOLDER";
const char* const kChildSim = "START_SIGNAL_SIM";
const char* const kChildMarker = "START_SIGNAL_MARKER";
const char* const kChildSignal = "START_SIGNAL_NUMBER";
const char* const kChildFd = "START_SIGNAL_FD";

// Sends the signal when the marker's line is logged, once, after telling
// the parent.
class SignalledStation : public StationUnderTest {
public:
    SignalledStation(const std::string& path, std::string marker, int sig, int fd)
        : StationUnderTest(path), mMarker(std::move(marker)), mSignal(sig), mFd(fd)
    {
    }
    int _WriteLog(uint8_t color, tavik_sdl2::TLogType type, uint64_t gameId, const std::string& text) override
    {
        const int result = StationUnderTest::_WriteLog(color, type, gameId, text);
        if (text.find(mMarker) != std::string::npos && !mRaised.exchange(true)) {
            const char byte = 'S';
            (void)!write(mFd, &byte, 1);
            // To the process, as Ctrl+C or a kill sends it: a thread that
            // takes it runs the handler (the drawing thread blocks
            // signals), and this thread goes on once it has run.
            kill(getpid(), mSignal);
            const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
            while (!EndRequested() && std::chrono::steady_clock::now() < until)
                usleep(1000);
        }
        return result;
    }

private:
    std::string mMarker;
    int mSignal;
    int mFd;
    std::atomic<bool> mRaised{false};
};

// Run as the child of the tests below: the program's start and run.
TEST(StationStartSignalChild, StartsUntilSignalled)
{
    const char* path = std::getenv(kChildDB);
    if (path == nullptr)
        GTEST_SKIP() << "only as the child of StationStartSignal";
    const std::string folder = std::getenv(kChildFolder);
    SetStationEnvironment(folder);
    RecordedRunner runner;
    auto* station = new SignalledStation(path, std::getenv(kChildMarker), std::atoi(std::getenv(kChildSignal)),
                                         std::atoi(std::getenv(kChildFd)));
    station->mMasterClockPort = std::atoi(std::getenv(kChildSim));
    const int status = station->StartAndRun();
    delete station;
    std::fflush(nullptr);
    _exit(status);
}

// A step of the start, the signal raised there, and the step the start
// must not reach after it (none: the station was up).
struct StartMoment {
    const char* name;
    const char* marker;
    int sig;
    const char* notReached;
};

class StationStartSignal : public StationFixture, public ::testing::WithParamInterface<StartMoment> {
protected:
    std::string PowerState()
    {
        return tdb.QueryString("select ATTR_STRING_VALUE from CONFIGURATION where CLIENT_IP = ? and ATTR_NAME = "
                               "'POWER_STATE'",
                               {kClient});
    }
};

TEST_P(StationStartSignal, TheStationEndsInOrderAtOnce)
{
    const StartMoment& m = GetParam();
    sim.Control("sim.goto", 0);
    ChildProcess child("StationStartSignalChild.StartsUntilSignalled",
                       {{kChildDB, tdb.Path()},
                        {kChildFolder, folder},
                        {kChildSim, std::to_string(sim.Port())},
                        {kChildMarker, m.marker},
                        {kChildSignal, std::to_string(m.sig)}},
                       kChildFd);
    // The whole start is bounded as the harness bounds it on a loaded machine.
    ASSERT_EQ(child.Read(180000 * TestTimeFactor()), 'S') << "the start never reached: " << m.marker;
    const auto signalled = std::chrono::steady_clock::now();
    // Past the end watch's grace the process would end as well, but not in
    // order: it must be done well before.
    const int status = child.WaitForEnd(25000);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - signalled);
    ASSERT_NE(status, -1) << "still running " << took.count() << " ms after the signal";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == m.sig)
        << "status " << status << ": exited " << WIFEXITED(status) << " with " << WEXITSTATUS(status);
    const std::string log = LogText();
    if (*m.notReached != '\0') {
        EXPECT_EQ(Count(log, m.notReached), 0) << "the start went on to " << m.notReached;
    }
    EXPECT_EQ(Count(log, "Module DBManager1 shut down successfully!"), 1) << "the orderly end";
    EXPECT_EQ(PowerState(), "APP_QUIT");
    EXPECT_LT(took.count(), 15000 * TestTimeFactor()) << "the end took " << took.count() << " ms";
    RecordProperty("end_ms", static_cast<int>(took.count()));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, StationStartSignal,
    ::testing::Values(StartMoment{"DisplaySetUp", "Video initialized.", SIGTERM, "CreateWindow OK!"},
                      StartMoment{"StyleChosen", "Loading images from", SIGTERM, "CreateWindow OK!"},
                      StartMoment{"DevicesLoaded", "System Devices loaded successfully!", SIGINT, "Set localtime OK"},
                      StartMoment{"WaitingForTheMasterClock", "Load System OK", SIGTERM, "Set localtime OK"},
                      StartMoment{"ScreenBuildStarts", "LoadGUI start", SIGTERM, "Help, LastGame, ScreenSaver OK!"},
                      StartMoment{"TablePicturesLoaded", "Main Textures OK!", SIGINT, "Player Interface OK!"},
                      StartMoment{"PlayerPanelBuilt", "BottomPanel OK!", SIGTERM, "MessageBox OK!"},
                      StartMoment{"Running", "Waiting communication with caldrion", SIGTERM, ""}),
    [](const ::testing::TestParamInfo<StartMoment>& info) { return std::string(info.param.name); });

} // namespace
} // namespace station_test
