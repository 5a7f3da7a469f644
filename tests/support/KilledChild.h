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

#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

// In the child: reports the byte to the parent and waits to be killed.
[[noreturn]] inline void ReportToParent(int fd, char byte)
{
    (void)!write(fd, &byte, 1);
    for (;;)
        pause();
}

// The test program run again with one test selected, as a child the test
// kills when it likes (from any thread): a scripted device of the parent
// kills it at an exact point of its protocol. The child reports progress
// bytes on the pipe whose descriptor it finds in `fdVariable`.
class ChildProcess {
public:
    ChildProcess(const std::string& filter, const std::vector<std::pair<std::string, std::string>>& env,
                 const char* fdVariable)
    {
        int pipeFds[2];
        if (pipe(pipeFds) != 0)
            return;
        const pid_t child = fork();
        if (child == 0) {
            close(pipeFds[0]);
            // The one selected test runs whatever shard the parent ran in.
            unsetenv("GTEST_TOTAL_SHARDS");
            unsetenv("GTEST_SHARD_INDEX");
            for (const auto& e : env)
                setenv(e.first.c_str(), e.second.c_str(), 1);
            setenv(fdVariable, std::to_string(pipeFds[1]).c_str(), 1);
            const std::string argument = "--gtest_filter=" + filter;
            execl("/proc/self/exe", "child", argument.c_str(), static_cast<char*>(nullptr));
            _exit(127);
        }
        close(pipeFds[1]);
        mFd = pipeFds[0];
        mPid = child;
    }
    ~ChildProcess()
    {
        Kill();
        Reap();
        if (mFd >= 0)
            close(mFd);
    }
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;

    // The next byte the child reports, within timeoutMs (-1: no limit): 1
    // with the byte, 0 when it ended without one (byte 0), -1 on the time.
    int Read(int timeoutMs, char& byte)
    {
        byte = 0;
        if (mFd < 0)
            return 0;
        pollfd ready{mFd, POLLIN, 0};
        int polled;
        while ((polled = poll(&ready, 1, timeoutMs)) < 0 && errno == EINTR) {
        }
        if (polled == 0)
            return -1;
        return read(mFd, &byte, 1) == 1 ? 1 : 0;
    }
    // The byte, or 0 when it ended or the time ran out.
    char Read(int timeoutMs)
    {
        char byte = 0;
        Read(timeoutMs, byte);
        return byte;
    }
    // Waits for a child that ends by itself, within timeoutMs: its wait
    // status, or -1 when it still runs (it is then left to Kill).
    int WaitForEnd(int timeoutMs)
    {
        for (int waited = 0; mPid > 0 && !mReaped; waited += 10) {
            int status = 0;
            const pid_t ended = waitpid(mPid, &status, WNOHANG);
            if (ended == mPid) {
                mReaped = true;
                mKilled = true;
                mSignalled = WIFSIGNALED(status);
                return status;
            }
            if (waited >= timeoutMs)
                return -1;
            usleep(10000);
        }
        return -1;
    }
    // Safe from any thread, once or more.
    void Kill()
    {
        if (mPid > 0 && !mKilled.exchange(true))
            kill(mPid, SIGKILL);
    }
    bool Killed() const { return mKilled; }
    // For a peer of the test that kills the child itself.
    pid_t Pid() const { return mPid; }
    // Waits for the killed child: true when it ended by a signal.
    bool Reap()
    {
        if (mPid > 0 && mKilled && !mReaped) {
            int status = 0;
            waitpid(mPid, &status, 0);
            mReaped = true;
            mSignalled = WIFSIGNALED(status);
        }
        return mSignalled;
    }

private:
    pid_t mPid = -1;
    int mFd = -1;
    std::atomic<bool> mKilled{false};
    bool mReaped = false;
    bool mSignalled = false;
};

// The byte the child reported (0 when it ended without one); the child is
// killed and reaped before the call returns (`killed`: it ended by the kill).
// With `killWhen`, the child is also killed as soon as that holds (a state
// of a peer this process plays), which gives the byte 'P'.
inline char RunChildUntilKilled(const std::string& filter, const std::vector<std::pair<std::string, std::string>>& env,
                                const char* fdVariable, bool* killed = nullptr,
                                const std::function<bool()>& killWhen = nullptr)
{
    ChildProcess child(filter, env, fdVariable);
    char byte = 0;
    for (;;) {
        if (killWhen && killWhen()) {
            byte = 'P';
            break;
        }
        if (child.Read(killWhen ? 1 : -1, byte) >= 0)
            break;
    }
    child.Kill();
    const bool signalled = child.Reap();
    if (killed != nullptr)
        *killed = signalled;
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
        unsetenv("GTEST_TOTAL_SHARDS");
        unsetenv("GTEST_SHARD_INDEX");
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
