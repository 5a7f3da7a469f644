// The main of every test program: a headless, harmless environment first
// (offscreen video, dummy audio, never a reboot on exit, a scratch folder),
// then GoogleTest. Values already set by the caller win.
#include <gtest/gtest.h>

#include <cstdlib>

int main(int argc, char** argv)
{
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Forced: no inherited setting may let a test reboot the machine.
    setenv("DISABLE_REBOOT_ON_EXIT", "1", 1);
    setenv("STATION_TEST_TMP", STATION_TEST_TMP_DEFAULT, 0);
    setenv("STATION_SOURCE_DIR", STATION_SOURCE_DIR, 0);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
