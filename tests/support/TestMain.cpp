// The main of every test program: a headless, harmless environment first
// (offscreen video, dummy audio, never a reboot on exit, a scratch folder),
// then GoogleTest. Values already set by the caller win.
#include <gtest/gtest.h>

#include "ProcessFolder.h"

#include <cstdlib>
#include <string>

namespace {

// The embedded engine keeps its locks and its trace lock in one machine-wide
// folder; a test process killed inside the engine can leave them held and
// freeze every database test on the machine. Each test process (with the
// children it starts, which inherit the setting) gets a folder of its own.
void UseOwnDatabaseLockFolder(const std::string& scratch)
{
    if (std::getenv("FIREBIRD_LOCK") != nullptr)
        return;
    const std::string own = OwnProcessFolder(scratch + "/fb-lock");
    if (!own.empty())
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
