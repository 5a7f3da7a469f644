#include "TLogManager.h"

#include "MyUtilsTime.h"
#include "Ticks.h"
#include "support/ReadFile.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace fs = std::filesystem;
using tavik_sdl2::ManualTicks;
using tavik_sdl2::TLogEntry;
using tavik_sdl2::TLogManager;

namespace {

const size_t STAMP = 24; // asctime without its line break

// Records what the poll hands to the hook; can expose the protected state.
class RecordingLog : public TLogManager {
public:
    std::vector<std::string> messages;
    std::vector<int> linesToGo;
    bool throwInHook = false;

    void OnWriteLog(const std::shared_ptr<TLogEntry>& entry, int toGo) override
    {
        messages.push_back(entry->Message);
        linesToGo.push_back(toGo);
        if (throwInHook)
            throw std::runtime_error("hook");
    }
    void SetAppendPrefix(bool on) { bAppendPrefix = on; }
    void FakeOpenDate(const std::string& date) { CurrentDateString = date; }
    fs::path FileInUse() const { return mLogFileLocation; }
};

class LogFiles : public ::testing::Test {
protected:
    fs::path dir;

    void SetUp() override
    {
        const char* tmp = std::getenv("STATION_TEST_TMP");
        dir = fs::path(tmp ? tmp : "/tmp") / "TLogManager" /
              ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(dir);
        fs::create_directories(dir);
    }

    std::string Today() const { return MyUtils::GetCurrentDateString(); }
    fs::path DatedFile(const std::string& stem) const { return dir / (stem + "_" + Today() + ".log"); }
};

} // namespace

TEST_F(LogFiles, DatedFileGetsMarkerRunSeparatorAndLines)
{
    ManualTicks clock(1000);
    TLogManager log;
    // Both ".log" and ".txt" are stripped from the base name.
    ASSERT_EQ(log.Init((dir / "terminal.txt.log").string(), nullptr, nullptr, true), 0);
    EXPECT_EQ(log.WriteLog(3, 0, std::string("first")), 0);
    EXPECT_EQ(log.Poll(), 0);
    log.Destroy();

    // A second run appends after two empty lines.
    TLogManager again;
    again.Init((dir / "terminal.txt.log").string(), nullptr, nullptr, true);
    again.WriteLog(std::string("second"));
    again.Poll();
    again.Destroy();

    std::string text = ReadFile(DatedFile("terminal"));
    ASSERT_EQ(text.rfind("== APP CREATED THIS FILE ==\n\n\n", 0), 0u) << text;
    std::istringstream lines(text);
    std::vector<std::string> all;
    for (std::string line; std::getline(lines, line);)
        all.push_back(line);
    ASSERT_EQ(all.size(), 7u) << text;
    EXPECT_EQ(all[3].substr(STAMP), ": INFO: first");
    EXPECT_EQ(all[4], "");
    EXPECT_EQ(all[5], "");
    EXPECT_EQ(all[6].substr(STAMP), ": second");
}

TEST_F(LogFiles, LevelTagsUserTypesAndStamp)
{
    ManualTicks clock(1000);
    RecordingLog log;
    log.Init((dir / "levels.log").string(), nullptr, nullptr, false);
    struct Case {
        tavik_sdl2::TLogType type;
        const char* afterStamp;
    } cases[] = {
        {0, ": t"},          {1, ": t"},           {8, ": t"},           {2, ": debINFO: t"},
        {3, ": INFO: t"},    {0x404, ": WARN: t"}, {0x405, ": ERROR: t"}, {6, ": debERROR: t"},
        {0xD07, ": CRITICAL: t"}, {0x409, "t"},    {0xFF, "t"},          {0x10000, ": t"},
        {0x10003, ": LT_USER_65539: INFO: t"},
    };
    for (const auto& c : cases)
        log.WriteLog(c.type, 0, std::string("t"));
    log.Poll();
    ASSERT_EQ(log.messages.size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const std::string& line = log.messages[i];
        EXPECT_EQ(line.substr(STAMP), cases[i].afterStamp) << "type " << cases[i].type;
        // e.g. "Sat Dec 12 02:04:16 2026"
        EXPECT_EQ(line[3], ' ');
        EXPECT_EQ(line[13], ':');
        EXPECT_EQ(line[16], ':');
        EXPECT_EQ(line[19], ' ');
    }

    log.SetAppendPrefix(false);
    log.WriteLog(0x405, 0, std::string("x"));
    log.WriteLog(0x409, 0, std::string("y"));
    log.Poll();
    EXPECT_EQ(log.messages[std::size(cases)].substr(STAMP), ": x");
    EXPECT_EQ(log.messages[std::size(cases) + 1].substr(STAMP), ": y");
}

TEST_F(LogFiles, FormattedTextIsCutAt2047AndNullFormatIsRefused)
{
    ManualTicks clock(1000);
    RecordingLog log;
    log.Init((dir / "fmt.log").string(), nullptr, nullptr, false);
    std::string longText(3000, 'z');
    EXPECT_EQ(log.WriteLog(0, 7, "%s", longText.c_str()), 0);
    EXPECT_EQ(log.WriteLog(0, 0, "%d-%s", 42, "x"), 0);
    EXPECT_EQ(log.WriteLog(0, 0, static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(tavik_sdl2::logman::WriteLog(0, 0, static_cast<const char*>(nullptr)), -1);
    EXPECT_EQ(log.GetLastLog(), "42-x");
    log.Poll();
    ASSERT_EQ(log.messages.size(), 2u);
    EXPECT_EQ(log.messages[0].substr(STAMP), ": " + std::string(2047, 'z'));
}

TEST_F(LogFiles, OutsideTextCannotForgeLinesAndACutKeepsWholeCharacters)
{
    ManualTicks clock(1000);
    RecordingLog log;
    ASSERT_EQ(log.Init((dir / "forge.log").string(), nullptr, nullptr, false), 0);
    log.WriteLog(4, 0, "Dropped command: %s", "X\nThu Jan  1 00:00:00 2026: CRITICAL: forged\r\x1b[2J\t\x7f");
    log.WriteLog(0, 0, std::string("a\nb"));
    // 2046 one-byte characters, then "é" (2 bytes) does not fit: cut before it.
    const std::string head(2046, 'a');
    log.WriteLog(0, 0, "%s%s", head.c_str(), "\xc3\xa9tail");
    // A 3-byte character that fits exactly is kept.
    const std::string shorter(2044, 'b');
    log.WriteLog(0, 0, "%s%s", shorter.c_str(), "\xe2\x82\xactail");
    log.Poll();
    log.Destroy();

    ASSERT_EQ(log.messages.size(), 4u);
    EXPECT_EQ(log.messages[0].substr(STAMP),
              ": WARN: Dropped command: X\\nThu Jan  1 00:00:00 2026: CRITICAL: forged\\r\\x1b[2J\\t\\x7f");
    EXPECT_EQ(log.messages[1].substr(STAMP), ": a\\nb");
    EXPECT_EQ(log.messages[2].substr(STAMP), ": " + head);
    EXPECT_EQ(log.messages[3].substr(STAMP), ": " + shorter + "\xe2\x82\xac");

    // One line per entry in the file.
    const std::string text = ReadFile(DatedFile("forge"));
    EXPECT_EQ(text.find("\nThu Jan  1 00:00:00 2026"), std::string::npos);
    EXPECT_EQ(text.find('\x1b'), std::string::npos);
}

TEST_F(LogFiles, PollHandsOutLinesToGoAndSurvivesThrowingHooks)
{
    ManualTicks clock(1000);
    struct CallbackLog {
        static void Record(void* user, const std::shared_ptr<TLogEntry>& entry, int toGo)
        {
            auto* seen = static_cast<std::vector<std::pair<uint64_t, int>>*>(user);
            seen->emplace_back(entry->GameId, toGo);
            throw 1;
        }
    };
    std::vector<std::pair<uint64_t, int>> seen;
    RecordingLog log;
    log.Init((dir / "hooks.log").string(), &CallbackLog::Record, &seen, false);
    log.throwInHook = true;
    for (uint64_t game = 11; game <= 13; ++game)
        log.WriteLog(5, game, "game %d", static_cast<int>(game));

    ::testing::internal::CaptureStdout();
    log.Poll();
    std::string out = ::testing::internal::GetCapturedStdout();

    EXPECT_EQ(seen, (std::vector<std::pair<uint64_t, int>>{{11, 2}, {12, 1}, {13, 0}}));
    EXPECT_EQ(log.linesToGo, (std::vector<int>{2, 1, 0}));
    EXPECT_NE(out.find("LogManager:Poll:pfOnWriteLog unhandled exception"), std::string::npos);
    EXPECT_NE(out.find("LogManager:Poll:OnWriteLog unhandled exception"), std::string::npos);
    log.Destroy();
    std::string text = ReadFile(DatedFile("hooks"));
    EXPECT_NE(text.find(": ERROR: game 11\n"), std::string::npos);
    EXPECT_NE(text.find(": ERROR: game 13\n"), std::string::npos);
}

TEST_F(LogFiles, HistoryKeepsTheLastFifty)
{
    ManualTicks clock(1000);
    TLogManager log;
    EXPECT_EQ(log.PopLogHistory(), "");
    log.Init((dir / "history.log").string(), nullptr, nullptr, false);
    for (int i = 0; i < 60; ++i) {
        log.WriteLog(0, 0, "line %d", i);
        if (i % 7 == 0)
            log.Poll(); // spread over several polls
    }
    log.Poll();
    for (int i = 10; i < 60; ++i)
        EXPECT_EQ(log.PopLogHistory().substr(STAMP), ": line " + std::to_string(i));
    EXPECT_EQ(log.PopLogHistory(), "");
    EXPECT_EQ(log.PopLogHistory(), "");
}

TEST_F(LogFiles, KeepsTheNewest39OfItsOwnLogs)
{
    auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 45; ++i) {
        fs::path old = dir / ("terminal_2020-01-" + std::to_string(100 + i) + ".log");
        std::ofstream(old) << "old\n";
        fs::last_write_time(old, now - std::chrono::hours(i + 1)); // i = 0 is the newest
    }
    for (const char* other : {"other_2020-01-01.log", "terminal_2020-01-01.txt"}) {
        std::ofstream(dir / other) << "x\n";
        fs::last_write_time(dir / other, now - std::chrono::hours(1000));
    }
    fs::create_directories(dir / "terminal_sub.log"); // a folder is never touched

    ManualTicks clock(1000);
    TLogManager log;
    log.Init((dir / "terminal.log").string(), nullptr, nullptr, true);
    log.Destroy();

    for (int i = 0; i < 45; ++i)
        EXPECT_EQ(fs::exists(dir / ("terminal_2020-01-" + std::to_string(100 + i) + ".log")), i < 39) << i;
    EXPECT_TRUE(fs::exists(dir / "other_2020-01-01.log"));
    EXPECT_TRUE(fs::exists(dir / "terminal_2020-01-01.txt"));
    EXPECT_TRUE(fs::is_directory(dir / "terminal_sub.log"));
    EXPECT_TRUE(fs::exists(DatedFile("terminal")));

    // Without the flag nothing is deleted.
    TLogManager keep;
    keep.Init((dir / "terminal.log").string(), nullptr, nullptr, false);
    keep.Destroy();
    EXPECT_TRUE(fs::exists(dir / "terminal_2020-01-138.log"));
}

TEST_F(LogFiles, NothingIsLoggedOutsideInitAndDestroy)
{
    ManualTicks clock(1000);
    TLogManager log;
    EXPECT_EQ(tavik_sdl2::logman::WriteLog(std::string("none")), -1);
    EXPECT_EQ(tavik_sdl2::logman::Poll(), -1);
    EXPECT_EQ(tavik_sdl2::logman::GetLastLog(), "");
    EXPECT_EQ(log.WriteLog(0, 0, std::string("early")), -1);
    EXPECT_EQ(log.WriteLog(0, 0, "early %d", 1), -1);
    EXPECT_EQ(log.Poll(), -1);

    log.Init((dir / "life.log").string(), nullptr, nullptr, false);
    EXPECT_EQ(tavik_sdl2::logman::pDefInst.load(), &log);
    // A second manager does not take over the free functions.
    TLogManager second;
    second.Init((dir / "second.log").string(), nullptr, nullptr, false);
    EXPECT_EQ(tavik_sdl2::logman::pDefInst.load(), &log);

    EXPECT_EQ(tavik_sdl2::logman::WriteLog(4, 9, "through %s", "logman"), 0);
    EXPECT_EQ(tavik_sdl2::logman::GetLastLog(), "through logman");
    EXPECT_EQ(tavik_sdl2::logman::Poll(), 0);
    log.WriteLog(std::string("queued, written at the end"));
    log.Destroy();
    EXPECT_EQ(tavik_sdl2::logman::pDefInst.load(), nullptr);
    EXPECT_EQ(log.WriteLog(std::string("late")), -1);
    EXPECT_EQ(tavik_sdl2::logman::WriteLog(std::string("late")), -1);
    second.Destroy();

    std::string text = ReadFile(DatedFile("life"));
    EXPECT_NE(text.find(": WARN: through logman\n"), std::string::npos);
    EXPECT_EQ(text.find("early"), std::string::npos);
    EXPECT_EQ(text.find("late"), std::string::npos);
}

// A run's last lines, queued after the last poll (modules shutting down),
// are in the file once it is closed, in order and after the earlier ones.
TEST_F(LogFiles, DestroyWritesTheQueuedLinesBeforeTheFileCloses)
{
    ManualTicks clock(1000);
    RecordingLog log;
    log.Init((dir / "station.log").string(), nullptr, nullptr, false);
    log.WriteLog(3, 0, std::string("Signal 15 received"));
    log.Poll();
    log.WriteLog(4, 0, std::string("Module DBManager1 shut down successfully!"));
    log.WriteLog(4, 0, std::string("Module LogicModule shut down successfully!"));
    log.Destroy();
    EXPECT_EQ(log.messages.size(), 1u) << "no hook is called at the end";

    const std::string text = ReadFile(DatedFile("station"));
    const size_t signal = text.find("Signal 15 received");
    const size_t first = text.find("Module DBManager1 shut down successfully!\n");
    const size_t last = text.find("Module LogicModule shut down successfully!\n");
    ASSERT_NE(signal, std::string::npos) << text;
    ASSERT_NE(first, std::string::npos) << text;
    ASSERT_NE(last, std::string::npos) << text;
    EXPECT_LT(signal, first);
    EXPECT_LT(first, last);
}

TEST_F(LogFiles, UnopenableFileFallsBackToConsoleAndIsRetried)
{
    ManualTicks clock(1000);
    std::ofstream(dir / "blocker") << "a file where a folder should be\n";
    fs::path wanted = dir / "blocker" / "app.log";

    TLogManager log;
    ::testing::internal::CaptureStdout();
    log.Init(wanted.string(), nullptr, nullptr, false);
    log.WriteLog(3, 0, std::string("to console"));
    log.Poll();
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find(": INFO: to console\n"), std::string::npos);      // echo switched on
    EXPECT_NE(out.find("logman(logfile error): "), std::string::npos); // and the failed write
    EXPECT_EQ(log.Open(), -1);

    // With a callback the lines still have somewhere to go: no error result.
    auto noop = [](void*, const std::shared_ptr<TLogEntry>&, int) {};
    TLogManager withCallback;
    ::testing::internal::CaptureStdout();
    withCallback.Init(wanted.string(), noop, nullptr, false);
    EXPECT_EQ(withCallback.Open(), 0);
    withCallback.Destroy();
    ::testing::internal::GetCapturedStdout();

    // Once the place exists, the next retry after 37 840 ms opens the file.
    fs::remove(dir / "blocker");
    fs::create_directories(dir / "blocker");
    log.SetOutputToConsole(false);
    clock.Advance(37840);
    log.Poll();
    log.WriteLog(std::string("still lost"));
    ::testing::internal::CaptureStdout();
    log.Poll(); // the write fails, then not yet due
    clock.Advance(1);
    log.Poll(); // reopened
    log.WriteLog(std::string("arrives"));
    log.Poll();
    ::testing::internal::GetCapturedStdout();
    log.Destroy();
    fs::path dated = dir / "blocker" / ("app_" + MyUtils::GetCurrentDateString() + ".log");
    EXPECT_EQ(ReadFile(dated).find("still lost"), std::string::npos);
    EXPECT_NE(ReadFile(dated).find(": arrives\n"), std::string::npos);
}

TEST_F(LogFiles, DateChangeSwitchesFilesOnTheTenSecondCheck)
{
    ManualTicks clock(1000);
    RecordingLog log;
    log.Init((dir / "days.log").string(), nullptr, nullptr, false);
    log.FakeOpenDate("2000-01-01"); // pretend the file was opened yesterday
    log.WriteLog(std::string("before check"));
    clock.Advance(10000);
    log.Poll(); // exactly 10 s: not checked yet
    clock.Advance(1);
    log.WriteLog(std::string("after check"));
    ::testing::internal::CaptureStdout();
    log.Poll();
    ::testing::internal::GetCapturedStdout();
    log.Destroy();

    std::string text = ReadFile(DatedFile("days"));
    size_t before = text.find(": before check\n");
    size_t switching = text.find("Switching to log with date " + Today() + "\n\n");
    size_t after = text.find(": after check\n");
    ASSERT_NE(before, std::string::npos);
    ASSERT_NE(switching, std::string::npos) << text;
    ASSERT_NE(after, std::string::npos);
    EXPECT_LT(before, switching);
    EXPECT_LT(switching, after);
    EXPECT_EQ(log.FileInUse(), DatedFile("days"));
}

TEST_F(LogFiles, ColouredConsoleEcho)
{
    ManualTicks clock(1000);
    TLogManager log;
    log.Init((dir / "colour.log").string(), nullptr, nullptr, false);
    log.SetOutputToConsole(true);
    ::testing::internal::CaptureStdout();
    log.WriteColoredLog(196, 5, 0, "red %d", 1);
    log.WriteLog(0, 0, "plain");
    std::string out = ::testing::internal::GetCapturedStdout();
    std::string first = out.substr(0, out.find('\n') + 1);
    EXPECT_EQ(first.substr(0, 11), "\x1b[38;5;196m");
    EXPECT_EQ(first.substr(11 + STAMP), ": ERROR: red 1\x1b[0m\n");
    EXPECT_EQ(out.substr(first.size() + STAMP), ": plain\n");
}

TEST_F(LogFiles, ManyWritersOnePoller)
{
    ManualTicks clock(1000);
    TLogManager log;
    log.Init((dir / "threads.log").string(), nullptr, nullptr, false);
    const int writers = 4, perWriter = 2000;
    std::atomic<int> finished{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; i < perWriter; ++i)
                log.WriteLog(0, w, "w%d %d", w, i);
            ++finished;
        });
    while (finished.load() < writers) {
        log.Poll();
        (void)log.GetLastLog();
    }
    for (auto& t : threads)
        t.join();
    log.Poll();
    log.Destroy();

    std::istringstream lines(ReadFile(DatedFile("threads")));
    std::vector<int> next(writers, 0);
    int total = 0;
    for (std::string line; std::getline(lines, line);) {
        if (line.size() <= STAMP || line.rfind("==", 0) == 0)
            continue;
        int w = -1, i = -1;
        ASSERT_EQ(std::sscanf(line.c_str() + STAMP, ": w%d %d", &w, &i), 2) << line;
        ASSERT_EQ(i, next[w]) << "writer " << w; // each writer's lines in order, none lost
        ++next[w];
        ++total;
    }
    EXPECT_EQ(total, writers * perWriter);
}
