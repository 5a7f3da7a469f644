// The main of every test program: a headless, harmless environment first
// (offscreen video, dummy audio, never a reboot on exit, a scratch folder),
// then GoogleTest. Values already set by the caller win.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

namespace {

// The embedded engine keeps its locks and its trace lock in one machine-wide
// folder; a test process killed inside the engine can leave them held and
// freeze every database test on the machine. Each test process (with the
// children it starts, which inherit the setting) gets a folder of its own;
// folders of processes that are gone are removed.
void UseOwnDatabaseLockFolder(const std::string& scratch)
{
    if (std::getenv("FIREBIRD_LOCK") != nullptr)
        return;
    namespace fs = std::filesystem;
    const fs::path root = fs::path(scratch) / "fb-lock";
    std::error_code ec;
    fs::create_directories(root, ec);
    for (fs::directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        char* rest = nullptr;
        const long pid = std::strtol(name.c_str(), &rest, 10);
        if (pid > 0 && rest != nullptr && (*rest == '\0' || *rest == '-') && kill(static_cast<pid_t>(pid), 0) != 0 &&
            errno == ESRCH) {
            std::error_code ignored;
            fs::remove_all(it->path(), ignored);
        }
    }
    // The start time in the name: a new process that reuses the pid of a gone
    // one, while another process clears the gone one's folder, keeps its own.
    const auto started = std::chrono::steady_clock::now().time_since_epoch().count();
    const fs::path own = root / (std::to_string(getpid()) + "-" + std::to_string(started));
    fs::create_directories(own, ec);
    if (!ec)
        setenv("FIREBIRD_LOCK", own.c_str(), 1);
}

} // namespace

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Forced: no inherited setting may let a test reboot the machine.
    setenv("DISABLE_REBOOT_ON_EXIT", "1", 1);
    // Forced too: no test's station sets the machine's clock.
    setenv("OWNS_SYSTEM_CLOCK", "0", 1);
    setenv("STATION_TEST_TMP", STATION_TEST_TMP_DEFAULT, 0);
    setenv("STATION_SOURCE_DIR", STATION_SOURCE_DIR, 0);
    UseOwnDatabaseLockFolder(std::getenv("STATION_TEST_TMP"));
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
