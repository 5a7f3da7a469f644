#pragma once
// The device simulator program the build makes (tools/device-sim), run in a
// folder of its own as the run command runs it, and its commands as a
// person types them (tools/device-sim/<command> <word>) in that folder.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "support/TempDatabase.h"

class DeviceSimProcess {
public:
    explicit DeviceSimProcess(const std::string& name)
        : DeviceSimProcess(std::filesystem::path(TempDatabase::ScratchDir() + "/" + name + "_" + std::to_string(getpid())),
                           true)
    {
    }
    // In `folder`, a new one (`fresh`) or one where another simulator runs
    // (a run started again in its folder).
    DeviceSimProcess(const std::filesystem::path& folder, bool fresh) : run(folder)
    {
        namespace fs = std::filesystem;
        // The build puts the program beside the tests' folder.
        const fs::path program = fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "device-sim";
        if (fresh)
            fs::remove_all(run);
        fs::create_directories(run);
        const std::string parent = std::to_string(getpid());
        pid = fork();
        if (pid == 0) {
            execl(program.c_str(), program.c_str(), run.c_str(), "--parent-pid", parent.c_str(), nullptr);
            _exit(127);
        }
    }
    ~DeviceSimProcess()
    {
        Stop();
        std::filesystem::remove_all(run);
    }
    // Ended as the run command ends it, and waited for.
    void Stop()
    {
        if (pid > 0) {
            kill(pid, SIGTERM);
            waitpid(pid, nullptr, 0);
        }
        pid = -1;
    }
    DeviceSimProcess(const DeviceSimProcess&) = delete;
    DeviceSimProcess& operator=(const DeviceSimProcess&) = delete;

    // Its control pipe and the device link `tty` are there.
    bool Ready(const std::string& tty) const
    {
        for (int i = 0; i < 300; ++i) {
            if (std::filesystem::is_fifo(run / "device-sim.ctl") && std::filesystem::exists(run / tty))
                return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return false;
    }

    // tools/device-sim/<command> <words>, its exit code.
    int Command(const std::string& command, const std::string& words) const
    {
        const char* source = std::getenv("STATION_SOURCE_DIR");
        const std::string line = "STATION_RUN_DIR='" + run.string() + "' '" + std::string(source ? source : ".") +
                                 "/tools/device-sim/" + command + "' " + words + " >/dev/null 2>&1";
        const int status = std::system(line.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    const std::filesystem::path run;
    pid_t pid = -1;
};
