#include "MyUtilsFiles.h"

#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <spawn.h>
#include <sys/wait.h>
#include <system_error>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace fs = std::filesystem;

namespace MyUtils {

namespace {

// Runs work on a detached thread; when no thread can be started the work is
// done on the caller's thread rather than lost.
template <typename Work>
void RunDetached(Work work)
{
    try {
        std::thread(work).detach();
    } catch (const std::system_error&) {
        work();
    }
}

// Status writes run on threads of their own and may finish out of order;
// every call takes a ticket, and a write whose path already holds a later
// ticket's value is dropped. Never destroyed: writers may still be running
// while the process exits.
struct StatusFileState {
    std::atomic<uint64_t> nextTicket{1};
    std::atomic<size_t> pending{0};
    std::mutex writeMutex;
    std::map<std::string, uint64_t> writtenTicket;
};

StatusFileState& StatusFiles()
{
    static StatusFileState* state = new StatusFileState;
    return *state;
}

void WriteStatusFile(const fs::path& folder, const fs::path& path, const std::string& value, uint64_t ticket)
{
    StatusFileState& state = StatusFiles();
    std::lock_guard<std::mutex> lock(state.writeMutex);
    uint64_t& written = state.writtenTicket[path.string()];
    if (written > ticket)
        return;
    std::error_code error;
    fs::create_directories(folder, error);
    // Written beside the target and renamed over it, so a reader sees the
    // old line or the new one, never a half-written file.
    fs::path temporary = path;
    temporary.replace_filename("." + path.filename().string() + ".tmp" + std::to_string(getpid()));
    {
        std::ofstream file(temporary, std::ios::binary | std::ios::trunc);
        if (!file)
            return;
        file << value << '\n';
        file.close();
        if (!file) {
            fs::remove(temporary, error);
            return;
        }
    }
    fs::rename(temporary, path, error);
    if (error) {
        fs::remove(temporary, error);
        return;
    }
    written = ticket;
}

bool IsWordChar(char c)
{
    return std::isalnum(static_cast<unsigned char>(c)) || c == '_';
}

// Whether the text at position has a word boundary right behind needle (as
// grep's \b would see it).
bool BoundaryAfter(const std::string& line, size_t position, const std::string& needle)
{
    size_t next = position + needle.size();
    bool lastIsWord = !needle.empty() && IsWordChar(needle.back());
    bool nextIsWord = next < line.size() && IsWordChar(line[next]);
    return lastIsWord != nextIsWord;
}

// The window id (first blank-separated field) of the first line of a
// wmctrl -l listing that holds "<host> <windowName>" ending at a word boundary.
std::string FindWindowId(const std::string& listing, const std::string& host, const std::string& windowName)
{
    const std::string needle = host + " " + windowName;
    size_t lineStart = 0;
    while (lineStart < listing.size()) {
        size_t lineEnd = listing.find('\n', lineStart);
        if (lineEnd == std::string::npos)
            lineEnd = listing.size();
        std::string line = listing.substr(lineStart, lineEnd - lineStart);
        for (size_t at = line.find(needle); at != std::string::npos; at = line.find(needle, at + 1)) {
            if (BoundaryAfter(line, at, needle))
                return line.substr(0, line.find(' '));
        }
        lineStart = lineEnd + 1;
    }
    return std::string();
}

ProcessRunner& InstalledRunner()
{
    static ProcessRunner runner;
    return runner;
}

std::mutex& RunnerMutex()
{
    static std::mutex mutex;
    return mutex;
}

// A copy of the installed runner, or an empty one; taken under the lock so a
// runner replaced meanwhile is never called half-assigned.
ProcessRunner CurrentRunner()
{
    std::lock_guard<std::mutex> lock(RunnerMutex());
    return InstalledRunner();
}

} // namespace

void SetProcessRunner(ProcessRunner runner)
{
    std::lock_guard<std::mutex> lock(RunnerMutex());
    InstalledRunner() = std::move(runner);
}

void SystemAsync(const std::string& cmd)
{
    if (ProcessRunner runner = CurrentRunner()) {
        runner({"/bin/sh", "-c", cmd}, nullptr);
        return;
    }
    RunDetached([cmd]() {
        int status = system(cmd.c_str());
        (void)status;
    });
}

int RunProcess(const std::vector<std::string>& argv, std::string* output,
               const std::vector<std::string>& extraEnvironment)
{
    if (argv.empty())
        return -1;
    if (ProcessRunner runner = CurrentRunner())
        return runner(argv, output);
    std::vector<char*> arguments;
    for (const std::string& argument : argv)
        arguments.push_back(const_cast<char*>(argument.c_str()));
    arguments.push_back(nullptr);

    // Extra entries first, so that they win over inherited ones of the same name.
    std::vector<char*> environment;
    for (const std::string& entry : extraEnvironment)
        environment.push_back(const_cast<char*>(entry.c_str()));
    for (char** entry = environ; entry && *entry; ++entry)
        environment.push_back(*entry);
    environment.push_back(nullptr);

    int pipeFds[2] = {-1, -1};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (output) {
        if (pipe2(pipeFds, O_CLOEXEC) != 0) {
            posix_spawn_file_actions_destroy(&actions);
            return -1;
        }
        posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    }
    pid_t pid = -1;
    int spawnError = posix_spawnp(&pid, argv[0].c_str(), &actions, nullptr, arguments.data(), environment.data());
    posix_spawn_file_actions_destroy(&actions);
    if (output) {
        close(pipeFds[1]);
        if (spawnError == 0) {
            char chunk[4096];
            ssize_t got;
            while ((got = read(pipeFds[0], chunk, sizeof(chunk))) != 0) {
                if (got < 0) {
                    if (errno == EINTR)
                        continue;
                    break;
                }
                output->append(chunk, static_cast<size_t>(got));
            }
        }
        close(pipeFds[0]);
    }
    if (spawnError != 0)
        return -1;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0) {
        if (errno != EINTR)
            return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void ExecAsync(const std::vector<std::string>& argv)
{
    if (ProcessRunner runner = CurrentRunner()) {
        runner(argv, nullptr);
        return;
    }
    RunDetached([argv]() { RunProcess(argv); });
}

void StatusFileSet(const fs::path& folder, const std::string& filename, const std::string& value)
{
    fs::path path = folder / filename;
    StatusFileState& state = StatusFiles();
    uint64_t ticket = state.nextTicket++;
    ++state.pending;
    RunDetached([folder, path, value, ticket, &state]() {
        WriteStatusFile(folder, path, value, ticket);
        --state.pending;
    });
}

size_t StatusFileWritesPending()
{
    return StatusFiles().pending;
}

std::string StatusFileGet(const fs::path& folder, const std::string& filename)
{
    std::string result = "-";
    std::ifstream file(folder / filename);
    if (file.is_open())
        std::getline(file, result);
    return result;
}

bool FileExists(const fs::path& path, bool checkIfRegFile, bool checkIfLink)
{
    std::error_code error;
    if (!fs::exists(path, error) || error)
        return false;
    if (checkIfRegFile && checkIfLink)
        return fs::is_regular_file(path) || fs::is_symlink(path);
    if (checkIfRegFile)
        return fs::is_regular_file(path);
    if (checkIfLink)
        return fs::is_symlink(path);
    return true;
}

bool FolderExists(const fs::path& path)
{
    return fs::is_directory(path);
}

bool SyncFile(const fs::path& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool synced = ::fdatasync(fd) == 0;
    ::close(fd);
    return synced;
}

void SetWindowsProperties(const std::string& windowName, const std::vector<std::string>& actions,
                          const std::string& extraCommandsInLine)
{
    // Matches the window list's host column as the shell's $HOSTNAME would.
    const char* hostVariable = getenv("HOSTNAME");
    std::string host = hostVariable ? hostVariable : "";
    RunDetached([windowName, actions, extraCommandsInLine, host]() {
        std::string listing;
        RunProcess({"wmctrl", "-l"}, &listing);
        std::string windowId = FindWindowId(listing, host, windowName);
        if (!windowId.empty()) {
            for (const std::string& action : actions)
                RunProcess({"wmctrl", "-i", "-r", windowId, "-b", action});
        }
        if (!extraCommandsInLine.empty())
            RunProcess({"/bin/sh", "-c", extraCommandsInLine}, nullptr, {"WINID=" + windowId});
    });
}

} // namespace MyUtils
