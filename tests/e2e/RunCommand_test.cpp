// The run command's display: each style runs on a screen of the size the
// station draws that style for, and a signal to the run ends its display
// with it, whether the station has started or not.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/TempDatabase.h"
#include "support/WaitFor.h"
#include "terminal/gui/comp/TBoardGeometry.h"

namespace {

// What scripts/style-screen-size.sh prints for `style`, and its exit code.
std::string ScreenSizeOf(const std::string& style, int& code)
{
    const char* source = std::getenv("STATION_SOURCE_DIR");
    const std::string command =
        "'" + std::string(source ? source : ".") + "/scripts/style-screen-size.sh' " + style + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    std::string out;
    if (pipe == nullptr)
        return out;
    char buffer[64];
    while (std::fgets(buffer, sizeof buffer, pipe) != nullptr)
        out += buffer;
    const int status = pclose(pipe);
    code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return out;
}

TEST(RunCommand, EachStyleRunsOnAScreenOfItsOwnSize)
{
    for (boardgeo::TBoardStyle style :
         {boardgeo::STYLE_KORVA, boardgeo::STYLE_ZELK, boardgeo::STYLE_FYO, boardgeo::STYLE_PERUX, boardgeo::STYLE_UDN,
          boardgeo::STYLE_NARO, boardgeo::STYLE_NARO2, boardgeo::STYLE_TRIVEXA}) {
        const boardgeo::TStyleScreen screen = boardgeo::Screen(style);
        SCOPED_TRACE(screen.folder);
        int code = -1;
        EXPECT_EQ(ScreenSizeOf(screen.folder, code),
                  std::to_string(screen.screenW) + "x" + std::to_string(screen.screenH) + "\n");
        EXPECT_EQ(code, 0);
    }
    int code = -1;
    EXPECT_EQ(ScreenSizeOf("MORVELT", code), "");
    EXPECT_EQ(code, 2) << "an unknown style has no size";
}

std::string SourceDir()
{
    const char* source = std::getenv("STATION_SOURCE_DIR");
    return source != nullptr ? source : ".";
}

// The live Xvfb processes whose parent is this process. A run's servers
// become this process's children once the run has ended (it is the
// children's subreaper), whichever display each took: a run started beside
// another one may give up a display to it and take the next.
std::vector<pid_t> OwnDisplayServers()
{
    std::vector<pid_t> found;
    for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // A process may end while it is read: its line then reads empty.
        std::ifstream in(entry.path() / "stat");
        std::string stat;
        std::getline(in, stat);
        // "pid (comm) state ppid ..."
        const size_t close = stat.rfind(')');
        if (stat.compare(0, name.size() + 7, name + " (Xvfb)") != 0 || close == std::string::npos)
            continue;
        char state = 0;
        int parent = 0;
        if (std::sscanf(stat.c_str() + close + 1, " %c %d", &state, &parent) == 2 && state != 'Z' &&
            parent == getpid())
            found.push_back(std::stoi(name));
    }
    return found;
}

struct SignalMoment {
    const char* name;
    int sig;
    bool programStarted;
};

class RunOnVirtualDisplay : public ::testing::TestWithParam<SignalMoment> {
protected:
    RunOnVirtualDisplay() : folder(TempDatabase::ScratchDir() + "/virtual_display_" + std::to_string(getpid()))
    {
        std::filesystem::create_directories(folder);
        prctl(PR_SET_CHILD_SUBREAPER, 1);
    }
    ~RunOnVirtualDisplay() override
    {
        // Whatever a failed run left behind.
        if (script > 0) {
            kill(script, SIGKILL);
            waitpid(script, nullptr, 0);
        }
        // SIGTERM: a server so ended takes its display's lock file with it.
        for (pid_t server : OwnDisplayServers()) {
            kill(server, SIGTERM);
            waitpid(server, nullptr, 0);
        }
        while (waitpid(-1, nullptr, WNOHANG) > 0) {
        }
        std::filesystem::remove_all(folder);
    }

    std::string folder;
    std::string display;
    pid_t script = -1;
};

TEST_P(RunOnVirtualDisplay, ASignalEndsTheProgramAndThenTheDisplay)
{
    if (access("/usr/bin/Xvfb", X_OK) != 0)
        GTEST_SKIP() << "no Xvfb";
    const SignalMoment& m = GetParam();
    const std::string displayFile = folder + "/display";
    const std::string started = folder + "/started";
    const std::string runner = SourceDir() + "/scripts/run-on-virtual-display.sh";
    const std::string program = "touch '" + started + "'; exec sleep 600";
    script = fork();
    if (script == 0) {
        execl("/bin/sh", "sh", runner.c_str(), "640x480", displayFile.c_str(), "/bin/sh", "-c", program.c_str(),
              static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(script, 0);
    // The display's name is written as soon as its server is started, well
    // before the server takes clients and the program starts.
    ASSERT_TRUE(WaitFor([&] {
        std::ifstream in(displayFile);
        return static_cast<bool>(std::getline(in, display)) && !display.empty();
    }));
    if (m.programStarted) {
        ASSERT_TRUE(WaitFor([&] { return std::filesystem::exists(started); })) << "the program never started";
    }
    ASSERT_EQ(kill(script, m.sig), 0);
    int status = -1;
    ASSERT_TRUE(WaitFor([&] { return waitpid(script, &status, WNOHANG) == script; })) << "the run did not end";
    script = -1;
    EXPECT_TRUE(OwnDisplayServers().empty()) << "a display of the run outlived it (the first was " << display << ")";
    EXPECT_FALSE(std::filesystem::exists(displayFile));
    ASSERT_TRUE(WIFEXITED(status)) << status;
    if (!std::filesystem::exists(started)) {
        EXPECT_EQ(WEXITSTATUS(status), 128 + m.sig) << "never started: the signal's status";
    } else {
        EXPECT_EQ(WEXITSTATUS(status), 128 + SIGTERM) << "the program's status: it was ended by SIGTERM";
    }
}

INSTANTIATE_TEST_SUITE_P(Moments, RunOnVirtualDisplay,
                         ::testing::Values(SignalMoment{"TermBeforeTheProgram", SIGTERM, false},
                                           SignalMoment{"CtrlCBeforeTheProgram", SIGINT, false},
                                           SignalMoment{"TermWhileItRuns", SIGTERM, true},
                                           SignalMoment{"CtrlCWhileItRuns", SIGINT, true}),
                         [](const ::testing::TestParamInfo<SignalMoment>& info) { return std::string(info.param.name); });

} // namespace
