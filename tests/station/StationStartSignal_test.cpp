// Ctrl+C or SIGTERM while the station starts: the station runs in a process
// of its own, as the program runs it, and the signal comes at a chosen step
// of the start (sent to the process by the thread that logs the step, which
// goes on once the signal's handler has run: it is there at that moment). The start stops at that step, the station ends in
// order (the modules shut down, the database last, the end on record) with
// the signal's number as its status, within seconds, never after the grace
// of the end watch.
#include "StationHarness.h"

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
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
// Set: the station's database server (address/port) instead of its file.
const char* const kChildServer = "START_SIGNAL_DB_SERVER";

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
    if (const char* server = std::getenv(kChildServer))
        setenv("DB_SRV", server, 1);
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
    // A signal while the database still connects (beside the display's
    // set-up) stops the connect: the run never went on record, and the next
    // start finds no improper end either.
    if (Count(log, "the database connect was given up") != 0)
        EXPECT_EQ(PowerState(), "") << "the run was put on record";
    else
        EXPECT_EQ(PowerState(), "APP_QUIT");
    EXPECT_LT(took.count(), 15000 * TestTimeFactor()) << "the end took " << took.count() << " ms";
    RecordProperty("end_ms", static_cast<int>(took.count()));
}

// A loopback port bound and never listened on: a connect to it is refused
// at once, and no other test can take it while this one holds it.
class RefusingPort {
public:
    RefusingPort() : mFd(socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (mFd >= 0 && bind(mFd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
            getsockname(mFd, reinterpret_cast<sockaddr*>(&address), &length) == 0)
            mPort = ntohs(address.sin_port);
    }
    ~RefusingPort()
    {
        if (mFd >= 0)
            close(mFd);
    }
    int Port() const { return mPort; }

private:
    int mFd;
    int mPort = 0;
};

class StationConnectSignal : public StationFixture, public ::testing::WithParamInterface<int> {};

TEST_P(StationConnectSignal, TheDatabaseConnectRetriesStopAtTheSignal)
{
    const int sig = GetParam();
    // The server refuses every try; the signal comes in the pause after
    // the second of ten tries, about a second apart.
    RefusingPort server;
    ASSERT_NE(server.Port(), 0);
    ChildProcess child("StationStartSignalChild.StartsUntilSignalled",
                       {{kChildDB, tdb.Path()},
                        {kChildFolder, folder},
                        {kChildSim, std::to_string(sim.Port())},
                        {kChildServer, "127.0.0.1/" + std::to_string(server.Port())},
                        {kChildMarker, "cannot connect to the database (try 2 of"},
                        {kChildSignal, std::to_string(sig)}},
                       kChildFd);
    ASSERT_EQ(child.Read(180000 * TestTimeFactor()), 'S') << "the second try never failed";
    const auto signalled = std::chrono::steady_clock::now();
    const int status = child.WaitForEnd(25000);
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - signalled);
    ASSERT_NE(status, -1) << "still running " << took.count() << " ms after the signal";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == sig)
        << "status " << status << ": exited " << WIFEXITED(status) << " with " << WEXITSTATUS(status);
    const std::string log = LogText();
    EXPECT_EQ(Count(log, "cannot connect to the database (try 3 of"), 0) << "the tries went on";
    EXPECT_EQ(Count(log, "the database connect was given up"), 1);
    EXPECT_EQ(Count(log, "CreateWindow OK!"), 0) << "the start went on";
    EXPECT_LT(took.count(), 5000 * TestTimeFactor()) << "the end took " << took.count() << " ms";
    RecordProperty("end_ms", static_cast<int>(took.count()));
}

INSTANTIATE_TEST_SUITE_P(Signals, StationConnectSignal, ::testing::Values(SIGTERM, SIGINT),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == SIGTERM ? "Term" : "CtrlC");
                         });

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
