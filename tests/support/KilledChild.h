#pragma once
// A scenario run to a chosen step in a child process and killed there: the
// test program runs itself again with one test selected and the given
// environment; the child writes one byte to the pipe whose descriptor it
// finds in `fdVariable` when it reached the step (or its end) and then
// waits to be killed.
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// The byte the child reported (0 when it ended without one); the child is
// killed and reaped before the call returns (`killed`: it ended by the kill).
// With `killWhen`, the child is also killed as soon as that holds (a state
// of a peer this process plays), which gives the byte 'P'.
inline char RunChildUntilKilled(const std::string& filter, const std::vector<std::pair<std::string, std::string>>& env,
                                const char* fdVariable, bool* killed = nullptr,
                                const std::function<bool()>& killWhen = nullptr)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return 0;
    const pid_t child = fork();
    if (child == 0) {
        close(pipeFds[0]);
        for (const auto& e : env)
            setenv(e.first.c_str(), e.second.c_str(), 1);
        setenv(fdVariable, std::to_string(pipeFds[1]).c_str(), 1);
        const std::string argument = "--gtest_filter=" + filter;
        execl("/proc/self/exe", "child", argument.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    char byte = 0;
    for (;;) {
        if (killWhen && killWhen()) {
            byte = 'P';
            break;
        }
        pollfd ready{pipeFds[0], POLLIN, 0};
        const int polled = poll(&ready, 1, killWhen ? 1 : -1);
        if (polled == 0 || (polled < 0 && errno == EINTR))
            continue;
        if (read(pipeFds[0], &byte, 1) != 1)
            byte = 0;
        break;
    }
    close(pipeFds[0]);
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (killed != nullptr)
        *killed = WIFSIGNALED(status);
    return byte;
}

// The test program run again with one test selected and one more variable in
// its environment, killed once its standard output has shown `marker`.
// Gives what it printed up to then; `killed`: it ended by the kill.
inline std::string RunChildUntilOutput(const std::string& filter, const std::pair<std::string, std::string>& env,
                                       const std::string& marker, bool* killed = nullptr)
{
    int output[2];
    if (pipe(output) != 0)
        return std::string();
    const pid_t child = fork();
    if (child == 0) {
        // Nothing of this process's state is used: the test program starts anew.
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        setenv(env.first.c_str(), env.second.c_str(), 1);
        const std::string argument = "--gtest_filter=" + filter;
        execl("/proc/self/exe", "child", argument.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(output[1]);
    std::string seen;
    char buffer[512];
    ssize_t n;
    while (seen.find(marker) == std::string::npos && (n = read(output[0], buffer, sizeof buffer)) > 0)
        seen.append(buffer, static_cast<size_t>(n));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    close(output[0]);
    if (killed != nullptr)
        *killed = WIFSIGNALED(status);
    return seen;
}

