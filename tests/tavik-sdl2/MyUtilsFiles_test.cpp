#include "MyUtilsFiles.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <mutex>
#include <sstream>
#include <string>
#include <thread>
#include <unistd.h>

#include "support/ReadFile.h"
#include "support/WaitFor.h"

namespace fs = std::filesystem;

namespace {

using namespace MyUtils;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const char* base = getenv("STATION_TEST_TMP");
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        dir = fs::path(base ? base : "/tmp") / ("files_" + std::to_string(getpid()) + "_" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    static void Write(const fs::path& path, const std::string& content)
    {
        std::ofstream(path, std::ios::binary) << content;
    }

    fs::path dir;
};

TEST_F(FilesTest, StatusFileSetCreatesFolderAndWritesOneLine)
{
    fs::path folder = dir / "games" / "VER";
    StatusFileSet(folder, "bill.status", "OK");
    ASSERT_TRUE(WaitFor([&] { return ReadFile(folder / "bill.status") == "OK\n"; }));
    EXPECT_EQ("OK", StatusFileGet(folder, "bill.status"));
    // Only the status file is left behind.
    int entries = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        (void)entry;
        ++entries;
    }
    EXPECT_EQ(1, entries);

    // A folder given with its separator joins the same way.
    StatusFileSet(folder.string() + "/", "bill.status", "JAM");
    ASSERT_TRUE(WaitFor([&] { return ReadFile(folder / "bill.status") == "JAM\n"; }));
}

TEST_F(FilesTest, StatusValueNeverReachesAShell)
{
    fs::path marker = dir / "marker";
    std::string value = "$(touch " + marker.string() + ") `id` \"q\" \\n & ;";
    StatusFileSet(dir, "touch.version", value);
    ASSERT_TRUE(WaitFor([&] { return fs::exists(dir / "touch.version"); }));
    EXPECT_EQ(value + "\n", ReadFile(dir / "touch.version"));
    EXPECT_FALSE(fs::exists(marker));
}

TEST_F(FilesTest, LastStatusWriteWins)
{
    for (int i = 1; i <= 200; ++i)
        StatusFileSet(dir, "coin.status", std::to_string(i));
    ASSERT_TRUE(WaitFor([] { return StatusFileWritesPending() == 0; }));
    EXPECT_EQ("200", StatusFileGet(dir, "coin.status"));
}

TEST_F(FilesTest, StatusFileGet)
{
    Write(dir / "ok", "OK\n");
    Write(dir / "empty", "");
    Write(dir / "two", "first\nsecond\n");
    Write(dir / "noend", "bare");
    EXPECT_EQ("OK", StatusFileGet(dir, "ok"));
    EXPECT_EQ("", StatusFileGet(dir, "empty"));
    EXPECT_EQ("first", StatusFileGet(dir, "two"));
    EXPECT_EQ("bare", StatusFileGet(dir, "noend"));
    EXPECT_EQ("-", StatusFileGet(dir, "missing"));
    EXPECT_EQ("-", StatusFileGet(dir / "nofolder", "ok"));
}

TEST_F(FilesTest, FileAndFolderQuestions)
{
    fs::path file = dir / "file";
    fs::path folder = dir / "folder";
    fs::path linkToFile = dir / "link_file";
    fs::path linkToFolder = dir / "link_folder";
    fs::path dangling = dir / "dangling";
    Write(file, "x");
    fs::create_directory(folder);
    fs::create_symlink(file, linkToFile);
    fs::create_directory_symlink(folder, linkToFolder);
    fs::create_symlink(dir / "nothing", dangling);

    struct Case {
        fs::path path;
        bool plain, regular, link, both;
    } cases[] = {
        {file, true, true, false, true},
        {folder, true, false, false, false},
        {linkToFile, true, true, true, true},
        {linkToFolder, true, false, true, true},
        {dangling, false, false, false, false},
        {dir / "missing", false, false, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.plain, FileExists(c.path)) << c.path;
        EXPECT_EQ(c.regular, FileExists(c.path, true, false)) << c.path;
        EXPECT_EQ(c.link, FileExists(c.path, false, true)) << c.path;
        EXPECT_EQ(c.both, FileExists(c.path, true, true)) << c.path;
    }
    EXPECT_TRUE(FolderExists(folder));
    EXPECT_TRUE(FolderExists(linkToFolder));
    EXPECT_FALSE(FolderExists(file));
    EXPECT_FALSE(FolderExists(dir / "missing"));
}

TEST_F(FilesTest, RunProcessPassesArgumentsUntouched)
{
    std::string output;
    EXPECT_EQ(0, RunProcess({"printf", "%s|", "a b", "$(id)", "'q'"}, &output));
    EXPECT_EQ("a b|$(id)|'q'|", output);

    output.clear();
    EXPECT_EQ(3, RunProcess({"/bin/sh", "-c", "printf \"$V\"; exit 3"}, &output, {"V=extra"}));
    EXPECT_EQ("extra", output);

    EXPECT_EQ(-1, RunProcess({"no-such-program-here"}));
    EXPECT_EQ(-1, RunProcess({}));
}

TEST_F(FilesTest, AsyncCommandsRunInTheBackground)
{
    fs::path viaShell = dir / "via shell";
    SystemAsync("echo shell > '" + viaShell.string() + "'");
    fs::path viaExec = dir / "via exec";
    ExecAsync({"/bin/sh", "-c", "echo exec > \"$0\"", viaExec.string()});
    EXPECT_TRUE(WaitFor([&] { return ReadFile(viaShell) == "shell\n"; }));
    EXPECT_TRUE(WaitFor([&] { return ReadFile(viaExec) == "exec\n"; }));
}

TEST_F(FilesTest, AnInstalledRunnerTakesEveryCommandInsteadOfStartingIt)
{
    std::mutex mutex;
    std::vector<std::vector<std::string>> calls;
    SetProcessRunner([&](const std::vector<std::string>& argv, std::string* output) {
        std::lock_guard<std::mutex> lock(mutex);
        calls.push_back(argv);
        if (output)
            *output = "recorded";
        return 7;
    });
    fs::path marker = dir / "must not appear";
    std::string output;
    EXPECT_EQ(7, RunProcess({"touch", marker.string()}, &output));
    EXPECT_EQ("recorded", output);
    ExecAsync({"touch", marker.string()});
    SystemAsync("touch '" + marker.string() + "'");
    SetProcessRunner(nullptr);

    ASSERT_EQ(3u, calls.size());
    EXPECT_EQ((std::vector<std::string>{"touch", marker.string()}), calls[0]);
    EXPECT_EQ(calls[0], calls[1]);
    EXPECT_EQ((std::vector<std::string>{"/bin/sh", "-c", "touch '" + marker.string() + "'"}), calls[2]);
    EXPECT_FALSE(fs::exists(marker));
    // The real runner is back.
    EXPECT_EQ(0, RunProcess({"touch", marker.string()}));
    EXPECT_TRUE(fs::exists(marker));
}

TEST_F(FilesTest, WindowPropertiesGoToThisHostsWindow)
{
    // A stand-in wmctrl on PATH lists windows and records every other call.
    fs::path bin = dir / "bin";
    fs::create_directories(bin);
    fs::path log = dir / "wmctrl.log";
    Write(bin / "wmctrl",
          "#!/bin/sh\n"
          "if [ \"$1\" = \"-l\" ]; then\n"
          "  echo '0x0a000001  0 otherhost Station Window'\n"
          "  echo '0x0b000002  0 station1 Station Window2'\n"
          "  echo '0x0c000003  0 station1 Station Window - extra'\n"
          "  exit 0\n"
          "fi\n"
          "echo \"$*\" >> '" + log.string() + "'\n");
    fs::permissions(bin / "wmctrl", fs::perms::owner_all);
    setenv("PATH", (bin.string() + ":" + getenv("PATH")).c_str(), 1);
    setenv("HOSTNAME", "station1", 1);

    fs::path extra = dir / "extra";
    SetWindowsProperties("Station Window", {"add,above", "remove,hidden"},
                         "echo \"$WINID\" > '" + extra.string() + "'");
    ASSERT_TRUE(WaitFor([&] { return ReadFile(extra) == "0x0c000003\n"; }));
    EXPECT_EQ("-i -r 0x0c000003 -b add,above\n-i -r 0x0c000003 -b remove,hidden\n", ReadFile(log));
}

} // namespace
