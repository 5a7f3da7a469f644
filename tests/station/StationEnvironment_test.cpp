// The start script's environment into parameters, the style's folders and
// screens, and the clock from the master (recorded, never set).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "MyUtilsImages.h"
#include "THash.h"
#include "Ticks.h"
#include "terminal/app/TRouletteStandaloneApp.h"
#include "support/MasterSimulator.h"
#include "support/MinimalApplication.h"
#include "support/TempDatabase.h"
#include "StationHarness.h"

namespace {

// Checks how the station turns environment variables, a backup file and a chosen style into
// parameters, how it appends its memory report, and how it takes the master's time and sets the
// clock by running commands. Each fixture test gets a new station and the seven variables below
// set afresh, then reads the results back from the parameter cache. The clock tests do without the
// fixture and compare recorded command lines. Environment variables and the current style belong
// to the whole process, so what one test leaves behind would reach the next.
const char* const kRequired[] = {"TERMINAL_PORT", "TERMINAL_SSH_PORT", "WORKING_DIR", "OLD_GAMES_DIR",
                                 "DB_SRV",        "DB_UNAME",          "DB_PASS"};

// The station with a backup file of the test's choosing in place of the
// installation's.
class BackedUpStation : public TRouletteStandaloneApp {
public:
    // The file is read here, not at the load, so this has to run again after each rewrite and
    // before LoadEnvironmentVariables.
    void UseBackupFile(const std::string& path) { mBackupFile = ReadBackupFile(path); }
};

class StationEnvironment : private NoRebootEnvironment, public ::testing::Test {
protected:
    // The station member is constructed before this body runs, so these values reach it only
    // through LoadEnvironmentVariables. Existing values are overwritten, which keeps the caller's
    // shell out of the results.
    StationEnvironment() : NoRebootEnvironment(true)
    {
        for (const char* name : kRequired)
            setenv(name, "", 1);
        setenv("TERMINAL_PORT", " 6000 ", 1);
        setenv("WORKING_DIR", "/opt/station", 1);
    }

    std::string Cache(const char* name)
    {
        // A distinct text for a missing parameter keeps it apart from one that is stored but
        // empty, as DBPass is.
        tavik_sdl2::TAppParam* p = app.GetParam(name, PARAM_CACHE);
        return p != nullptr ? p->AsString() : std::string("<absent>");
    }

    BackedUpStation app;
};

TEST_F(StationEnvironment, RequiredVariables)
{
    const std::string scrambledUser = ScrambleCredentialForEnvironment("station");
    setenv("DB_UNAME", scrambledUser.c_str(), 1);
    ASSERT_EQ(app.LoadEnvironmentVariables(), 0);
    EXPECT_EQ(Cache("ClientPort"), "6000");
    EXPECT_EQ(Cache("WorkingDir"), "/opt/station");
    // Kept scrambled once more, never in the clear.
    EXPECT_EQ(Cache("DBUser"), HashKey(scrambledUser, true));
    EXPECT_NE(Cache("DBUser"), "station");
    // An empty variable still counts as present; only an unset one makes the load fail.
    EXPECT_EQ(Cache("DBPass"), "");
    EXPECT_NE(Cache("MACAddress"), "<absent>");
    EXPECT_NE(Cache("realClientIP"), "<absent>");

    // The first missing variable ends the reading: nothing after it is read.
    unsetenv("TERMINAL_PORT");
    // A real value here would show up in the cache if the reading went on past the missing port.
    // The parameter is blanked first so that nothing from the successful load is mistaken for it.
    setenv("TERMINAL_SSH_PORT", "2222", 1);
    TRouletteStandaloneApp* other = &app;
    other->SetParam("ClientSSHPort", "", PARAM_CACHE);
    EXPECT_EQ(other->LoadEnvironmentVariables(), -1);
    EXPECT_EQ(Cache("ClientSSHPort"), "");
}

TEST_F(StationEnvironment, StyleFoldersAndScreens)
{
    // The suffix does not always end up in the path as given: "/SKIN1/" becomes OEM_SKIN1 in one
    // style and OEM_SKIN2 in another, an empty one falls back to the style's default, and "/MINE/"
    // is kept.
    struct {
        tavik_sdl2::TFlavour flavour;
        const char* suffix;
        const char* imageDir;
        const char* screenW;
    } cases[] = {
        {tavik_sdl2::TRIVEXA_FLAVOUR, "/OEM_SKIN3/", "/w/TRIVEXA/OEM_SKIN3/", "1280"},
        {tavik_sdl2::TRIVEXA_FLAVOUR, "/SKIN1/", "/w/TRIVEXA/OEM_SKIN1/", "1280"},
        {tavik_sdl2::ZELK_FLAVOUR, "", "/w/ZELK/SKIN1/", "1024"},
        {tavik_sdl2::ZELK_FLAVOUR, "/MINE/", "/w/ZELK/MINE/", "1024"},
        {tavik_sdl2::MORVELT_FLAVOUR, "", "/w/KORVA/OEM_SKIN1/", "1920"},
        {tavik_sdl2::PERUX_FLAVOUR, "/SKIN1/", "/w/PERUX/OEM_SKIN2/", "1280"},
    };
    // The same station goes through all cases, so the zero setting checked after the loop is that
    // of the last row, which must stay the PERUX one.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.imageDir);
        app.SetParam("WorkingDir", "/w", PARAM_CACHE);
        app.SetParam("IMAGE_DIR_SUFFIX", c.suffix, PARAM_CACHE);
        tavik_sdl2::TerminalFlavour = c.flavour;
        // Folder, suffix and style are inputs to this call and have to be set before it.
        app.SetMainParams();
        EXPECT_EQ(MyUtils::ImageDir(), c.imageDir);
        EXPECT_EQ(Cache("ScreenW"), c.screenW);
    }
    // PERUX plays single zero whatever is stored.
    EXPECT_EQ(Cache("IS_DOUBLE_ZERO"), "0");
    tavik_sdl2::TerminalFlavour = tavik_sdl2::UNKNOWN_FLAVOUR;
}

TEST_F(StationEnvironment, BackupFileOverridesFingerprintsAndVersions)
{
    const std::string path = TempDatabase::ScratchDir() + "/backup_" + std::to_string(getpid()) + ".chk";
    auto write = [&](const std::string& text) {
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the next line reads it.
        std::ofstream(path, std::ios::trunc) << text;
        app.UseBackupFile(path);
    };
    setenv("MASTER_SHA1", "from-environment", 1);
    setenv("MASTER_MD5", "md5-from-environment", 1);

    // Without a file (or with one that is no object) the station's own texts stand.
    for (const char* text : {"", "[\"7.0\"]", "{ not json"}) {
        SCOPED_TRACE(text);
        write(text);
        ASSERT_EQ(app.LoadEnvironmentVariables(), 0);
        EXPECT_EQ(Cache("MasterSHA1"), "from-environment");
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the rest of the version is left open.
        EXPECT_EQ(app.Version().rfind(std::string(TRouletteStandaloneApp::SOFTWARE_VERSION) + "-", 0), 0u);
        EXPECT_EQ(app.RNGVersion(), "RNG version: ERROR FETCHING");
    }

    write(R"({"MasterSHA1": "from-file", "FirmwareMD5": "fw", "Version": "7.1-field", "RNGVersion": "R9"})");
    ASSERT_EQ(app.LoadEnvironmentVariables(), 0);
    EXPECT_EQ(Cache("MasterSHA1"), "from-file");
    EXPECT_EQ(Cache("FirmwareMD5"), "fw");
    // The file has no MasterMD5 key, so the override works key by key and the environment still
    // supplies this one.
    EXPECT_EQ(Cache("MasterMD5"), "md5-from-environment");
    EXPECT_EQ(app.Version(), "7.1-field");
    EXPECT_EQ(app.RNGVersion(), "RNG version: R9");

    unsetenv("MASTER_SHA1");
    unsetenv("MASTER_MD5");
    std::remove(path.c_str());
}

TEST_F(StationEnvironment, MemoryReportIsAppendedToTheHistory)
{
    const std::string folder = TempDatabase::ScratchDir() + "/games_" + std::to_string(getpid());
    std::filesystem::create_directories(folder);
    app.SetParam("OldGamesDir", folder, PARAM_CACHE);
    app.MEM_INFO_2_FILE();
    // The second report proves appending: two star lines must be found, where a truncated file
    // would hold one.
    app.MEM_INFO_2_FILE();
    std::ifstream history(folder + "/mem_history");
    std::vector<std::string> lines;
    for (std::string line; std::getline(history, line);)
        lines.push_back(line);
    std::filesystem::remove_all(folder);

    // Fatal on purpose, since the lines below index up to lines[2].
    ASSERT_GE(lines.size(), 6u);
    EXPECT_EQ(lines[0], std::string(50, '*'));
    EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string(50, '*')), 2);
    EXPECT_EQ(lines[2].rfind("MemTotal:", 0), 0u);
    // Stops at the star line that opens the second report, so only the first one is checked.
    for (size_t i = 2; i < lines.size() && lines[i][0] != '*'; ++i)
        EXPECT_TRUE(lines[i].find("Mem") != std::string::npos || lines[i].find("High") != std::string::npos ||
                    lines[i].find("Cached:") != std::string::npos || lines[i].find("Buffers:") != std::string::npos ||
                    lines[i].find("malloc") != std::string::npos)
            << lines[i];
}

TEST(StationClock, FromTheMasterThroughArgumentLists)
{
    NoRebootEnvironment noReboot(true);
    station_test::RecordedRunner runner;
    MasterSimulator sim;
    const time_t master = TRouletteStandaloneApp::FetchMasterClock("127.0.0.1", sim.Port(), 1.0);
    EXPECT_GT(master, 1600000000);
    // 3723 s is 1 h 2 min 3 s. date takes month, day, hour, minute, year and seconds, giving 01 01
    // 01 02 2026 .03.
    ASSERT_TRUE(TRouletteStandaloneApp::SetSystemClock(1767225600 + 3723));   // 2026-01-01 01:02:03 UTC
    auto calls = runner.Calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], (std::vector<std::string>{"/bin/date", "-u", "010101022026.03"}));
    EXPECT_EQ(calls[1], (std::vector<std::string>{"hwclock", "--utc", "--systohc"}));

    // Times no master sends are never set, and a clock that agrees is left alone.
    EXPECT_FALSE(TRouletteStandaloneApp::SetSystemClock(0));
    EXPECT_FALSE(TRouletteStandaloneApp::SetSystemClock(-5));
    EXPECT_FALSE(TRouletteStandaloneApp::SyncClock(master, master + 1));
    EXPECT_FALSE(TRouletteStandaloneApp::SyncClock(master + 1, master));
    EXPECT_EQ(runner.Calls().size(), 2u);
    // One second of difference either way is tolerated, two are not; setting the clock adds a date
    // and an hwclock call, so the count goes from 2 to 4.
    EXPECT_TRUE(TRouletteStandaloneApp::SyncClock(master, master - 2));
    EXPECT_EQ(runner.Calls().size(), 4u);

    // A master that does not answer: no time, within the time-out.
    sim.Fault("GetTimestamp", "silent");
    const uint32_t before = SDL_GetTicks();
    EXPECT_EQ(TRouletteStandaloneApp::FetchMasterClock("127.0.0.1", sim.Port(), 1.0), 0);
    // Unsigned subtraction stays right even if the tick counter wraps. The limit leaves 2 s of
    // slack over the 1 s time-out.
    EXPECT_LT(SDL_GetTicks() - before, 3000u);
}

// The station's look for the master's time, with no master: looked for
// again until 5 s have passed, then logged as missing.
class ClockStation : public TRouletteStandaloneApp {
public:
    using TRouletteStandaloneApp::LookForMasterClock;
    int _WriteLog(uint8_t, tavik_sdl2::TLogType, uint64_t, const std::string& text) override
    {
        lines.push_back(text);
        return 0;
    }
    std::vector<std::string> lines;
};

TEST(StationClock, NoMasterTimeIsLoggedAsSuchAndSetsNothing)
{
    NoRebootEnvironment noReboot(true);
    station_test::RecordedRunner runner;
    uint32_t now = 1000;
    // The source holds a reference to the local variable, so assigning to it moves the clock
    // without waiting. It must be removed before the variable goes out of scope.
    tavik_sdl2::SetTickSource([&now] { return now; });
    ClockStation station;
    now = 6000;
    // Started at 1000, exactly 5000 ms have passed at 6000 and the search goes on; at 6001 it
    // ends. True means the search is over, not that a time was found.
    EXPECT_FALSE(station.LookForMasterClock(1000));
    EXPECT_TRUE(station.lines.empty());
    now = 6001;
    EXPECT_TRUE(station.LookForMasterClock(1000));
    tavik_sdl2::SetTickSource(nullptr);
    EXPECT_EQ(station.lines, (std::vector<std::string>{"Can not fetch time from master!", "Set localtime OK"}));
    EXPECT_TRUE(runner.Calls().empty());
}

} // namespace
