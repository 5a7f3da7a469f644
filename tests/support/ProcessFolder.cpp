/*
 * Gives the calling process its own folder under a shared root, after removing those whose owning
 * process has ended.
 */
#include "ProcessFolder.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <system_error>

std::string OwnProcessFolder(const std::string& root)
{
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::create_directories(root, ec);
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        char* rest = nullptr;
        const long pid = std::strtol(name.c_str(), &rest, 10);
        // Signal 0 only probes; EPERM means a live process, so its folder stays. "812-99" yields
        // 812, "12abc" is skipped.
        if (pid > 0 && rest != nullptr && (*rest == '\0' || *rest == '-') && kill(static_cast<pid_t>(pid), 0) != 0 &&
            errno == ESRCH) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
    // Pids get reused: the clock count tells this folder from an earlier process's, which the
    // sweep just spared.
    const auto started = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path own = fs::path(root) / (std::to_string(getpid()) + "-" + std::to_string(started));
    fs::create_directories(own, ec);
    return ec ? std::string() : own.string();
}
