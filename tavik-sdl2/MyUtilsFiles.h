#pragma once
// MyUtils: commands run without waiting, the one-line device status files
// that every station publishes, and file and folder questions.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace MyUtils {

// Runs a whole shell command line on a detached thread; returns at once.
// Only for command lines the program writes itself: never splice outside
// text into one, use ExecAsync with an argument list instead.
void SystemAsync(const std::string& cmd);

// Runs argv[0] (searched on PATH) with the given arguments, no shell, and
// waits for it. extraEnvironment adds "NAME=value" entries. output, when
// given, receives the program's standard output. The exit status, or -1
// when the program could not be started.
int RunProcess(const std::vector<std::string>& argv, std::string* output = nullptr,
               const std::vector<std::string>& extraEnvironment = {});
// RunProcess on a detached thread; returns at once.
void ExecAsync(const std::vector<std::string>& argv);

// The one door through which the program starts other programs. When a
// runner is set, RunProcess, ExecAsync and SystemAsync hand it their argument
// list (a shell line as {"/bin/sh", "-c", line}) instead of starting anything:
// tests record what would have run, so they never set the clock or reboot.
// The runner's result is RunProcess's exit status. An empty runner restores
// the real one.
using ProcessRunner = std::function<int(const std::vector<std::string>& argv, std::string* output)>;
void SetProcessRunner(ProcessRunner runner);

// Writes value and a line end as folder/filename in the background (the
// folder is created when missing); the file is replaced whole, and a later
// call's value is never overwritten by an earlier one.
void StatusFileSet(const std::filesystem::path& folder, const std::string& filename, const std::string& value);
// Status writes started and not yet finished, for waiting on them (before
// the process exits, or in tests).
size_t StatusFileWritesPending();
// First line of folder/filename without its line end; "-" when it cannot be opened.
std::string StatusFileGet(const std::filesystem::path& folder, const std::string& filename);

// Existence (links followed); with checkIfRegFile a regular file, with
// checkIfLink the path itself a symbolic link, with both either of them.
bool FileExists(const std::filesystem::path& path, bool checkIfRegFile = false, bool checkIfLink = false);
bool FolderExists(const std::filesystem::path& path);

// Has the file's written data reach the disk (that file's alone, not the
// machine's); false when it cannot be opened or synchronised.
bool SyncFile(const std::filesystem::path& path);

// Applies window-manager state actions (for example "add,above") with wmctrl
// to this machine's window titled windowName, in the background. The
// caller's extraCommandsInLine run afterwards in a shell that has the
// window id in $WINID.
void SetWindowsProperties(const std::string& windowName, const std::vector<std::string>& actions,
                          const std::string& extraCommandsInLine = std::string());

} // namespace MyUtils
