#include "support/RhythmSasHost.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "support/ExecArgs.h"
#include "support/WaitFor.h"

RhythmSasHost::RhythmSasHost(const std::string& folder) : mFolder(folder)
{
    const char* source = std::getenv("STATION_SOURCE_DIR");
    const std::string script = std::string(source ? source : ".") + "/tools/sas-host/sas_host.py";
    const std::string link = folder + "/sas.tty";
    std::vector<std::string> argv = {PythonInterpreter(), "-u", script, "rhythm", "--parent-pid",
                                     std::to_string(getpid()), "--link", link, "--tickets", folder + "/sas-tickets.json",
                                     // A loaded test machine answers later than a cabinet.
                                     "--timeout-ms", "1000"};
    const std::string log = folder + "/sas-host.log";
    mPid = fork();
    if (mPid == 0) {
        if (!freopen(log.c_str(), "w", stdout))
            _exit(127);
        ExecArgs(argv);
    }
    // Python alone takes seconds to start on a loaded machine, far more
    // than the waits for a running peer: the host is waited for until its
    // link is there or it has ended, bounded as a station start is.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(180 * TestTimeFactor());
    while (mPid > 0 && !std::filesystem::is_symlink(link) && std::chrono::steady_clock::now() < until) {
        if (waitpid(mPid, nullptr, WNOHANG) == mPid)
            mPid = -1;
        else
            usleep(20000);
    }
    if (std::filesystem::is_symlink(link))
        mPath = link;
}

RhythmSasHost::~RhythmSasHost()
{
    if (mPid > 0) {
        kill(mPid, SIGTERM);
        waitpid(mPid, nullptr, 0);
    }
}

std::string RhythmSasHost::Log() const
{
    std::ifstream in(mFolder + "/sas-host.log");
    std::stringstream all;
    all << in.rdbuf();
    return all.str();
}

int RhythmSasHost::Count(const std::string& part) const
{
    std::istringstream lines(Log());
    int n = 0;
    for (std::string line; std::getline(lines, line);)
        n += line.find(part) != std::string::npos;
    return n;
}
