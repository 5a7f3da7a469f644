// The simulators a test starts end with the test's process: a test that
// crashes must not leave them running, holding the test runner's output
// until its time-out.
#include <gtest/gtest.h>

#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "support/KilledChild.h"
#include "support/MasterSimulator.h"
#include "support/SasHost.h"
#include "support/TempDatabase.h"

namespace {

const char* const kReportFd = "E2E_CHILD_REPORT_FD";
const char* const kPidFile = "E2E_CHILD_PID_FILE";

// Ended, or ended and not yet reaped by whoever adopted it.
bool Gone(pid_t pid)
{
    if (kill(pid, 0) != 0)
        return true;
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string id, name, state;
    stat >> id >> name >> state;
    return state == "Z";
}

// Run as the child below: starts the simulators, writes their ids and waits
// to be killed, as a test that crashes in the middle.
TEST(TestChildren, StartAndWaitToBeKilled)
{
    const char* fd = std::getenv(kReportFd);
    const char* file = std::getenv(kPidFile);
    if (fd == nullptr || file == nullptr)
        GTEST_SKIP() << "run by EndWithTheTestThatStartedThem";
    auto* sim = new MasterSimulator();
    auto* host = new SasHost();
    std::ofstream(file) << sim->Pid() << ' ' << host->Pid() << '\n';
    (void)!write(std::atoi(fd), "R", 1);
    pause();
}

TEST(TestChildren, EndWithTheTestThatStartedThem)
{
    const std::string file = TempDatabase::ScratchDir() + "/children_" + std::to_string(getpid());
    bool killed = false;
    EXPECT_EQ(RunChildUntilKilled("TestChildren.StartAndWaitToBeKilled", {{kPidFile, file}}, kReportFd, &killed),
              'R');
    EXPECT_TRUE(killed);
    pid_t sim = 0, host = 0;
    std::ifstream(file) >> sim >> host;
    std::remove(file.c_str());
    ASSERT_GT(sim, 0);
    ASSERT_GT(host, 0);
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!(Gone(sim) && Gone(host)) && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_TRUE(Gone(sim)) << "master simulator " << sim << " still runs";
    EXPECT_TRUE(Gone(host)) << "SAS host " << host << " still runs";
    // Whatever happened, nothing of this test stays behind.
    for (pid_t pid : {sim, host})
        if (!Gone(pid))
            kill(pid, SIGKILL);
}

} // namespace
