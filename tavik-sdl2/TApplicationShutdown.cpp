// How the application ends: the draw thread's exit sequence, the tear-down,
// the restart and shutdown commands, and the process signals.
#include "TApplication.h"
#include "TEndWatch.h"

#include <SDL2/SDL_image.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <fcntl.h>
#include <fstream>
#include <pthread.h>
#include <semaphore.h>
#include <mutex>
#include <stdexcept>
#include <sys/reboot.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#include <thread>
#include <vector>

namespace tavik_sdl2 {

namespace {

constexpr int HANDLED_SIGNALS[] = {SIGHUP, SIGINT, SIGQUIT, SIGILL, SIGABRT,
                                   SIGFPE, SIGSEGV, SIGTERM, SIGUSR1, SIGUSR2};
constexpr int BACKTRACE_FRAMES = 20;
// Should the crash handling itself hang, the process still ends.
constexpr unsigned int CRASH_ALARM_SECONDS = 10;
// Cache, global, group or own value; the exit commands are never created.
constexpr int PARAM_READ_ANY_DOMAIN = PARAM_CACHE | PARAM_GLOBAL | PARAM_GROUP | PARAM_MINE;

// The process signal handler only writes the signal number here; the logic
// thread reads it and does the work.
int gSignalPipe[2] = {-1, -1};
// Set with every write, so that the logic loop reads the pipe only when
// something is there instead of making a system call each turn.
std::atomic<bool> gSignalPending{false};
// Where the crash handler writes the raw backtrace (empty: stderr only);
// the next start resolves it into the log. Set before the run starts.
char gCrashRecordPath[1024] = "";
// The first crashing thread handles the crash; any other one waits for it.
std::atomic<bool> gCrashHandled{false};
// A terminating signal wakes the end watch (sem_post is async-signal-safe),
// which gives the orderly end its grace and then ends the process itself.
sem_t gEndRequested;
std::atomic<int> gEndSignal{0};
std::atomic<uint32_t> gEndGraceMs{DEFAULT_END_GRACE_MS};

// Async-signal-safe writes of a text and of a decimal number.
void WriteText(int fd, const char* text)
{
    ssize_t ignored = ::write(fd, text, std::strlen(text));
    (void)ignored;
}

void WriteNumber(int fd, int number)
{
    char digits[12];
    int count = 0;
    unsigned int value = static_cast<unsigned int>(number);
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 && count < 11);
    char text[12];
    int length = 0;
    while (count > 0)
        text[length++] = digits[--count];
    ssize_t ignored = ::write(fd, text, static_cast<size_t>(length));
    (void)ignored;
}

// The first backtrace loads the unwinder (dlopen, malloc): done at start,
// never first inside the crash handler.
void PrimeBacktrace()
{
    static std::atomic<bool> primed{false};
    if (primed.exchange(true))
        return;
    void* frames[2];
    backtrace(frames, 2);
}

bool IsCrashSignal(int sig)
{
    return sig == SIGILL || sig == SIGABRT || sig == SIGFPE || sig == SIGSEGV;
}

bool IsTerminatingSignal(int sig)
{
    return sig == SIGTERM || sig == SIGQUIT || sig == SIGINT || sig == SIGHUP;
}

// Async-signal-safe: a fixed text with one number, straight to stderr.
void WriteSignalNotice(int sig)
{
    WriteText(STDERR_FILENO, "Signal ");
    WriteNumber(STDERR_FILENO, sig);
    WriteText(STDERR_FILENO, " received. Exiting...\n");
}

// Run in a forked child before exec: only async-signal-safe calls.
void PrepareChildForExec()
{
    for (int sig : HANDLED_SIGNALS)
        std::signal(sig, SIG_DFL);
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    ::close_range(3, ~0U, 0);
}

// Ends a forked child that did not exec. The system call itself rather than
// _exit: a child of a threaded program must run nothing of the parent's, and
// hooks placed on _exit (a sanitizer's end-of-process check) would judge the
// parent's threads, copied into the child as records only.
[[noreturn]] void EndChild(int status)
{
    for (;;)
        syscall(SYS_exit_group, status);
}

void SleepInChild(uint32_t ms)
{
    struct timespec request;
    request.tv_sec = static_cast<time_t>(ms / 1000);
    request.tv_nsec = static_cast<long>(ms % 1000) * 1000000L;
    while (nanosleep(&request, &request) != 0 && errno == EINTR) {
    }
}

pid_t WaitForChild(pid_t child)
{
    int status = 0;
    pid_t result;
    do {
        result = waitpid(child, &status, 0);
    } while (result < 0 && errno == EINTR);
    return result;
}

// The configured command is a shell line by nature; it is handed to the
// shell as one argument, never spliced into another quoted line.
std::vector<char*> ShellArguments(std::string& command)
{
    static char shell[] = "/bin/sh";
    static char flag[] = "-c";
    return {shell, flag, &command[0], nullptr};
}

// Starts the command in a process of its own after the delay; it runs on
// whatever happens to this program meanwhile.
void StartDetachedShellCommand(std::string command, uint32_t delayMs)
{
    std::vector<char*> args = ShellArguments(command);
    pid_t child = fork();
    if (child == 0) {
        pid_t grandchild = fork();
        if (grandchild == 0) {
            setsid();
            PrepareChildForExec();
            if (delayMs > 0)
                SleepInChild(delayMs);
            execv(args[0], args.data());
            EndChild(127);
        }
        EndChild(0);
    }
    if (child > 0)
        WaitForChild(child);
}

void RunShellCommand(std::string command)
{
    std::vector<char*> args = ShellArguments(command);
    pid_t child = fork();
    if (child == 0) {
        PrepareChildForExec();
        execv(args[0], args.data());
        EndChild(127);
    }
    if (child > 0)
        WaitForChild(child);
}

// Standard output of a program started with an argument list (no shell).
std::string ProgramOutput(std::vector<std::string> arguments)
{
    std::vector<char*> args;
    for (std::string& argument : arguments)
        args.push_back(&argument[0]);
    args.push_back(nullptr);

    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0)
        return "";
    pid_t child = fork();
    if (child == 0) {
        dup2(out[1], STDOUT_FILENO);
        PrepareChildForExec();
        execvp(args[0], args.data());
        EndChild(127);
    }
    ::close(out[1]);
    std::string result;
    if (child > 0) {
        char buffer[128];
        ssize_t count;
        while ((count = ::read(out[0], buffer, sizeof(buffer))) != 0) {
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                break;
            }
            result.append(buffer, static_cast<size_t>(count));
        }
        WaitForChild(child);
    }
    ::close(out[0]);
    while (!result.empty() && (result.back() == '\n' || result.back() == '\r'))
        result.pop_back();
    return result;
}

void WatchTheEnd()
{
    while (sem_wait(&gEndRequested) != 0) {
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(gEndGraceMs.load()));
    // Still here: a thread is stuck and the orderly end cannot finish.
    WriteText(STDERR_FILENO, "The orderly end did not finish in time: the program ends now.\n");
    ::sync();
    std::_Exit(gEndSignal.load());
}

void StartEndWatch()
{
    static std::once_flag started;
    std::call_once(started, [] {
        if (sem_init(&gEndRequested, 0, 0) == 0)
            std::thread(WatchTheEnd).detach();
    });
}

} // namespace

void SetEndGrace(uint32_t ms)
{
    gEndGraceMs = ms;
}

std::string SystemCmdResult(const std::string& command)
{
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        throw std::runtime_error("popen() failed!");
    std::string result;
    char buffer[128];
    while (std::fgets(buffer, sizeof(buffer), pipe) != nullptr)
        result += buffer;
    pclose(pipe);
    return result;
}

std::string TApplication::GetBinaryPath()
{
    char path[256];
    ssize_t length = readlink("/proc/self/exe", path, 255);
    if (length <= 0)
        return "";
    path[length] = '\0';
    return path;
}

// ---------------------------------------------------------------------------
// Tear-down and the exit sequence

void TApplication::Destroy()
{
    // What the run logged up to here reaches its hooks (the database log)
    // while the modules behind them still live; the rest goes to the file.
    TLogManager::Poll();
    DestroyModules();
    CloseAudio();
    IMG_Quit();
    TLogManager::Destroy();
    ::sync();
}

void TApplication::DestroyOnce()
{
    if (!mDestroyStarted.exchange(true))
        Destroy();
}

std::string TApplication::ExitCommand() const
{
    const char* name = nullptr;
    if (TerminationType == RESTART)
        name = "SHELL_CMD_RESTART";
    else if (TerminationType == SHUTDOWN)
        name = "SHELL_CMD_SHUTDOWN";
    if (name == nullptr)
        return "";
    TApplication* self = const_cast<TApplication*>(this);
    return self->GetParam(name, PARAM_READ_ANY_DOMAIN)->AsString();
}

int TApplication::RunExitSequence(int result)
{
    if (mRebootOnExit && TerminationType == DEFAULT)
        TerminationType = RESTART;
    std::string command = ExitCommand();
    // Started before the tear-down, so the machine restarts or shuts down
    // even when the tear-down hangs.
    if (!command.empty())
        StartDetachedShellCommand(command, mExitCommandDelayMs);

    try {
        // Both locks are released even when Destroy throws; the logic thread
        // waits for the main mutex and must get it back. Main first, then
        // draw, as the logic thread takes them: a setup save gives the draw
        // mutex up and takes it back while it holds the main one.
        struct MainMutexGuard {
            TApplication* app;
            ~MainMutexGuard() { app->unlockMainMutex(); }
        };
        lockMainMutex();
        MainMutexGuard mainLock{this};
        std::lock_guard<std::recursive_timed_mutex> drawLock(mDrawMutex);
        DestroyOnce();
        // A graceful end leaves the logic loop running: it must see the end
        // before it takes the locks again and calls into destroyed modules.
        setStatus(APP_TERMINATE);
    } catch (...) {
        setStatus(APP_TERMINATE);
    }

    SDL_Quit();
    if (!command.empty())
        RunShellCommand(command);
    return result;
}

// ---------------------------------------------------------------------------
// Signals

void TApplication::InstallSignalHandlers()
{
    PrimeBacktrace();
    StartEndWatch();
    if (gSignalPipe[0] < 0) {
        if (pipe2(gSignalPipe, O_NONBLOCK | O_CLOEXEC) != 0) {
            gSignalPipe[0] = -1;
            gSignalPipe[1] = -1;
        }
    }
    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_handler = &TApplication::QuitSignalHandler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (int sig : HANDLED_SIGNALS)
        sigaction(sig, &action, nullptr);
}

void TApplication::QuitSignalHandler(int sig)
{
    int savedErrno = errno;
    TApplication* app = pApp;
    if (app != nullptr && IsCrashSignal(sig)) {
        // The crashed thread cannot hand over its own end, and whatever it
        // held (the allocator, a lock, the request the database manager
        // waits for) may be broken: only async-signal-safe work from here.
        WriteSignalNotice(sig);
        app->HandleCrashSignal(sig);
    } else if (app != nullptr && gSignalPipe[1] >= 0) {
        unsigned char number = static_cast<unsigned char>(sig);
        ssize_t ignored = ::write(gSignalPipe[1], &number, 1);
        (void)ignored;
        gSignalPending.store(true);
        int none = 0;
        if (IsTerminatingSignal(sig) && gEndSignal.compare_exchange_strong(none, sig))
            sem_post(&gEndRequested);
    } else if (sig != SIGUSR1 && sig != SIGUSR2) {
        WriteSignalNotice(sig);
        ::sync();
        if (sig == SIGTERM || sig == SIGABRT) {
            std::signal(SIGABRT, SIG_DFL);
            std::abort();
        }
        // Without an application there is nothing to end in order.
        std::signal(sig, SIG_DFL);
        std::raise(sig);
    }
    errno = savedErrno;
}

void TApplication::ProcessPendingSignals()
{
    if (gSignalPipe[0] < 0 || !gSignalPending.exchange(false))
        return;
    unsigned char numbers[32];
    ssize_t count;
    while ((count = ::read(gSignalPipe[0], numbers, sizeof(numbers))) > 0) {
        for (ssize_t i = 0; i < count; ++i)
            SignalHandler(numbers[i]);
    }
}

bool TApplication::EndRequested() const
{
    return gEndSignal.load() != 0 || shuttingDown();
}

int TApplication::ExitSignal() const
{
    const int handled = mExitSignal.load();
    return handled != 0 ? handled : gEndSignal.load();
}

bool TApplication::SignalHandler(int sig)
{
    if (sig == SIGUSR1 || sig == SIGUSR2) {
        TLogManager::WriteLog(0, 0, "Signal power status(%d) received.", sig);
        if (sig == SIGUSR1)
            OnPowerFailure();
        else
            OnPowerOK();
        return true;
    }
    TLogManager::WriteLog(0, 0, "Signal %d received. Exiting...", sig);
    if (IsTerminatingSignal(sig)) {
        int none = 0;
        mExitSignal.compare_exchange_strong(none, sig);
        terminate(DEFAULT, true);
    } else if (IsCrashSignal(sig)) {
        HandleCrashSignal(sig);
    }
    return true;
}

void TApplication::HandleCrashSignal(int sig)
{
    if (gCrashHandled.exchange(true)) {
        // Another thread is handling its crash and ends the process.
        for (;;)
            pause();
    }
    struct sigaction alarmDefault;
    std::memset(&alarmDefault, 0, sizeof(alarmDefault));
    alarmDefault.sa_handler = SIG_DFL;
    sigemptyset(&alarmDefault.sa_mask);
    sigaction(SIGALRM, &alarmDefault, nullptr);
    alarm(CRASH_ALARM_SECONDS);

    WriteText(STDERR_FILENO, "Error: signal ");
    WriteNumber(STDERR_FILENO, sig);
    WriteText(STDERR_FILENO, ":\n");
    void* frames[BACKTRACE_FRAMES];
    const int count = backtrace(frames, BACKTRACE_FRAMES);
    backtrace_symbols_fd(frames, count, STDERR_FILENO);
    if (gCrashRecordPath[0] != '\0') {
        const int fd = ::open(gCrashRecordPath, O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0) {
            WriteText(fd, "Signal ");
            WriteNumber(fd, sig);
            WriteText(fd, "\n");
            backtrace_symbols_fd(frames, count, fd);
            ::fsync(fd);
            ::close(fd);
        }
    }
    ::sync();

    if (mRebootOnExit) {
        WriteText(STDERR_FILENO, "================ WILL REBOOT ON EXIT!!!!! ================\n");
        ::reboot(RB_AUTOBOOT);
    }
    // End as the signal normally ends the process.
    struct sigaction byDefault;
    std::memset(&byDefault, 0, sizeof(byDefault));
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(sig, &byDefault, nullptr);
    sigset_t crashed;
    sigemptyset(&crashed);
    sigaddset(&crashed, sig);
    pthread_sigmask(SIG_UNBLOCK, &crashed, nullptr);
    raise(sig);
}

std::string TApplication::CrashRecordPath() const
{
    return FullLogFileFilename.empty() ? std::string() : FullLogFileFilename + "_backtrace.crash";
}

void TApplication::PrepareCrashRecord()
{
    PrimeBacktrace();
    const std::string path = CrashRecordPath();
    ReportPreviousCrash(path);
    if (path.size() < sizeof(gCrashRecordPath)) {
        gCrashRecordPath[0] = '\0';
        std::memcpy(gCrashRecordPath, path.c_str(), path.size() + 1);
    }
}

namespace {

// A frame as the crash handler wrote it, "file(offset) [address]" (one
// character may stand between the parentheses and the brackets): its three
// parts, or false for a line of another shape.
bool SplitFrame(const std::string& line, std::string& file, std::string& offset, std::string& address)
{
    size_t from = 0;
    for (size_t open = line.find('('); open != std::string::npos; from = open + 1, open = line.find('(', from)) {
        const size_t close = line.find(')', open + 1);
        if (close == std::string::npos)
            return false;
        for (size_t bracket : {close + 2, close + 1}) {
            if (bracket >= line.size() || line[bracket] != '[')
                continue;
            const size_t end = line.find(']', bracket + 1);
            if (end == std::string::npos)
                continue;
            file = line.substr(from, open - from);
            offset = line.substr(open + 1, close - open - 1);
            address = line.substr(bracket + 1, end - bracket - 1);
            return true;
        }
    }
    return false;
}

} // namespace

void TApplication::ReportPreviousCrash(const std::string& path)
{
    if (path.empty())
        return;
    std::ifstream record(path);
    if (!record)
        return;
    std::vector<std::string> lines;
    for (std::string line; std::getline(record, line);)
        lines.push_back(line);
    record.close();
    std::remove(path.c_str());
    if (lines.empty())
        return;

    // Resolved now, in an orderly program: the crash handler could only
    // write the raw frames.
    TLogManager::WriteLog(0, 0, "Crash in the last run: %s", lines[0].c_str());
    TLogManager::WriteLog(0, 0, "================== BACKTRACE ==================");
    for (size_t i = 1; i < lines.size(); ++i) {
        const int index = static_cast<int>(i - 1);
        std::string file, offset, address;
        if (!SplitFrame(lines[i], file, offset, address)) {
            TLogManager::WriteLog(0, 0, "(%d) %s", index, lines[i].c_str());
            continue;
        }
        TLogManager::WriteLog(0, 0, "(%d) %s (%s) [%s]", index, file.c_str(), offset.c_str(), address.c_str());
        // Resolved by a program started with an argument list: the frame
        // texts never pass through a shell.
        std::string where = offset.empty() ? address : offset;
        std::string resolved = ProgramOutput({"addr2line", where, "-e", file});
        TLogManager::WriteLog(0, 0, "(%d) %s", index, resolved.c_str());
    }
    TLogManager::WriteLog(0, 0, "================ BACKTRACE END ================");
    // The boot screen shows the last line logged: the start's, not a frame
    // of the last run.
    TLogManager::WriteLog(0, 0, "Starting after a crash of the last run.");
}

} // namespace tavik_sdl2
