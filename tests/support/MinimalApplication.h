#pragma once
// An application object without GUI module for tests: it reaches
// APP_STARTUP on its own, keeps every log line, and never reboots the
// machine (DISABLE_REBOOT_ON_EXIT is forced to "1" before the framework
// reads it; a test that keeps the environment as it is gets the crash
// signals back to their default action instead).
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <string>
#include <vector>
#include <unistd.h>

#include "TApplication.h"

class NoRebootEnvironment {
public:
    explicit NoRebootEnvironment(bool force)
    {
        if (force)
            setenv("DISABLE_REBOOT_ON_EXIT", "1", 1);
    }
};

class MinimalApplication : private NoRebootEnvironment, public tavik_sdl2::TApplication {
public:
    explicit MinimalApplication(bool forceNoReboot = true) : NoRebootEnvironment(forceNoReboot)
    {
        const char* folder = std::getenv("STATION_TEST_TMP");
        std::string file = std::string(folder ? folder : "/tmp") + "/app_" + std::to_string(getpid()) + ".log";
        TLogManager::Init(file, nullptr, nullptr, false);
        // With reboot on exit possibly on, a crash must never reach the
        // framework's crash handler, which would restart the machine.
        if (!forceNoReboot) {
            for (int sig : {SIGILL, SIGABRT, SIGFPE, SIGSEGV})
                std::signal(sig, SIG_DFL);
        }
    }

    ~MinimalApplication() override { StopDrawThread(); }

    // Called by RunOnce; a non-zero result ends the logic loop.
    std::function<int()> onRunOnce;
    std::function<void()> onStartup;
    // Log lines are also printed on stderr (for tests in child processes).
    bool echoLog = false;

    int Init() override { return 0; }
    void Startup() override
    {
        if (onStartup)
            onStartup();
        setStatus(APP_STARTUP);
    }
    int RunOnce() override { return onRunOnce ? onRunOnce() : 0; }
    int DrawOnce() override { return 0; }

    int _WriteLog(uint8_t color, tavik_sdl2::TLogType type, uint64_t gameId, const std::string& text) override
    {
        {
            std::lock_guard<std::mutex> lock(mLogMutex);
            mLogLines.push_back(text);
        }
        if (echoLog)
            std::fprintf(stderr, "LOG: %s\n", text.c_str());
        return tavik_sdl2::TLogManager::_WriteLog(color, type, gameId, text);
    }

    std::vector<std::string> LogLines()
    {
        std::lock_guard<std::mutex> lock(mLogMutex);
        return mLogLines;
    }

    int CountLog(const std::string& text)
    {
        int count = 0;
        for (const std::string& line : LogLines())
            if (line.find(text) != std::string::npos)
                ++count;
        return count;
    }

    // Protected framework parts that tests look at.
    using TApplication::mRebootOnExit;
    using TApplication::mExitCommandDelayMs;
    using TApplication::mLogFile;
    using TApplication::RunExitSequence;
    using TApplication::TerminationType;

private:
    std::mutex mLogMutex;
    std::vector<std::string> mLogLines;
};
