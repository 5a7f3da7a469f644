// The exception queue: order, priorities, overflow, and what survives a
// restart through the module's exception file.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

#include "support/KilledChild.h"
#include "support/SasHost.h"
#include "support/SasStation.h"
#include "terminal/drv/system/SAS/TSASExceptions.h"

namespace {

// Drives the exception queue directly and through a polling host, and compares what comes out with
// what was put in and with the text left on disk. The fixture loads the module first, since a
// queue is built on it and shares its stored file. Restarts are played in two ways: a queue that
// is destroyed normally before the module loads again, and a child process killed with its queue
// still alive, whose directory a second station then opens.
class SasExceptionsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        TSASModuleIF::TSASModuleInitData data;
        data.SASSerialPort = "unused";
        ASSERT_EQ(0, station.sas->Load(&data));
    }

    std::string StoredText()
    {
        std::ifstream file(station.gamesDir + "/SAS_exceptions.db");
        std::stringstream text;
        text << file.rdbuf();
        std::string s = text.str();
        // The stored text ends at its first zero byte. If there is none, find gives npos and the
        // whole file is returned.
        return s.substr(0, s.find('\0'));
    }

    std::vector<uint8_t> TakeAll(TSASExceptions& queue)
    {
        std::vector<uint8_t> codes;
        ExceptionEntry entry;
        // Passing true takes the entry out of the queue, without which this loop would not end.
        // Code 0 means there is no exception to report.
        while (queue.GetException(entry, true) && entry.code != 0)
            codes.push_back(entry.code);
        return codes;
    }

    SasStation station;
};

TEST_F(SasExceptionsTest, StoredFormIsHexWithHashes)
{
    // The extra text is written as hex character codes, so its own # becomes 23 and cannot be
    // mistaken for the # that closes an entry: 01#17 turns into 3031233137.
    std::list<ExceptionEntry> queue = {{0x88, "01#17"}, {0x4F, ""}};
    EXPECT_EQ("883031233137#4f#", TSASExceptions::ArrayToExc(queue));
    std::list<ExceptionEntry> back = TSASExceptions::ExcToArray("883031233137#4f#");
    ASSERT_EQ(2u, back.size());
    EXPECT_EQ(0x88, back.front().code);
    EXPECT_EQ("01#17", back.front().extra);
    EXPECT_EQ(0x4F, back.back().code);
    EXPECT_TRUE(TSASExceptions::ExcToArray("no hashes").empty());
    // A damaged piece gives code 0, never a crash.
    EXPECT_EQ(0, TSASExceptions::ExcToArray("z#").front().code);
}

TEST_F(SasExceptionsTest, OrderPrioritiesOverflowAndWinNumber)
{
    TSASExceptions queue(station.sas);
    // Codes 0x10 to 0x30 are 33 entries for 32 places, so 0x10 is pushed out. The overflow report
    // is not part of the queue size, which is why 33 codes are taken from a queue of 32.
    for (int i = 0; i < 33; ++i)
        queue.AddException(static_cast<uint8_t>(0x10 + i), "");
    EXPECT_EQ(32u, queue.QueueSize());
    std::vector<uint8_t> taken = TakeAll(queue);
    ASSERT_EQ(33u, taken.size());
    EXPECT_EQ(0x70, taken[0]) << "the overflow is reported first, once";
    EXPECT_EQ(0x11, taken[1]) << "the oldest entry was lost";

    // Added first but expected last: the priority codes overtake it, and the repeated 0x51 comes
    // out once.
    queue.AddException(0x4F, "");
    queue.AddException(0x3D, "");
    queue.AddException(0x51, "");
    queue.AddException(0x51, "");
    queue.AddException(0x7E, "", true);
    EXPECT_EQ((std::vector<uint8_t>{0x3D, 0x51, 0x7E, 0x4F}), TakeAll(queue));

    queue.AddException(0x88, "01#17");
    ExceptionEntry entry;
    queue.GetException(entry, true);
    EXPECT_EQ(17, queue.getLastExcWinNum());
    // With nothing after the # the number must fall back to 0, not stay at the 17 of the entry
    // before.
    queue.AddException(0x88, "01#");
    queue.GetException(entry, true);
    EXPECT_EQ(0, queue.getLastExcWinNum());
}

TEST_F(SasExceptionsTest, TheQueueSurvivesARestartInOrderAndTakenOnesStayTaken)
{
    {
        TSASExceptions queue(station.sas);
        for (uint8_t code : {0x11, 0x12, 0x13, 0x14})
            queue.AddException(code, code == 0x13 ? "x" : "");
        ExceptionEntry entry;
        ASSERT_TRUE(queue.GetException(entry, true));
        EXPECT_EQ(0x11, entry.code);
        queue.AddPriorityExc(0x51);
    }  // the writer has stored the latest queue before it ends
    // 0x11 is gone because it was taken, and the x stored with 0x13 appears as its character code
    // 78.
    EXPECT_EQ("12#1378#14#", StoredText());
    // A new start of the module reads the file again.
    TSASModuleIF::TSASModuleInitData data;
    data.SASSerialPort = "unused";
    ASSERT_EQ(0, station.sas->Load(&data));
    TSASExceptions restarted(station.sas);
    EXPECT_EQ((std::vector<uint8_t>{0x12, 0x13, 0x14}), TakeAll(restarted))
        << "priority flags are not kept; taken entries never come back";
}

constexpr const char* kKillDir = "STATION_TEST_SAS_EXC_DIR";
constexpr const char* kKillFd = "STATION_TEST_SAS_EXC_FD";

// Run as a child by the test below: three exceptions queued, then killed.
TEST(SasExceptionsKilledChild, QueuesThreeExceptions)
{
    const char* dir = std::getenv(kKillDir);
    const char* fd = std::getenv(kKillFd);
    // In an ordinary run of all tests the variables are unset, and without this skip the test
    // would wait forever in the loop at its end.
    if (dir == nullptr || fd == nullptr)
        GTEST_SKIP() << "only as the child of SasExceptionsKill";
    SasStation station;
    station.app.SetParam("OldGamesDir", std::string(dir), PARAM_CACHE);
    TSASModuleIF::TSASModuleInitData data;
    data.SASSerialPort = "unused";
    ASSERT_EQ(0, station.sas->Load(&data));
    TSASExceptions queue(station.sas);
    for (uint8_t code : {0x11, 0x12, 0x4F})
        queue.AddException(code, "");
    const char reached = 'Q';
    // Written only after all three calls have returned, so the parent kills a process that has
    // queued everything. The queue's destructor never runs, and only what was already stored by
    // then can survive.
    ASSERT_EQ(1, write(std::atoi(fd), &reached, 1));
    for (;;)
        pause();
}

TEST(SasExceptionsKill, ExceptionsQueuedJustBeforeAKillAreSentAfterTheRestart)
{
    const char* tmp = std::getenv("STATION_TEST_TMP");
    const std::string dir = std::string(tmp ? tmp : "/tmp") + "/sas_kill_" + std::to_string(getpid());
    mkdir(dir.c_str(), 0755);
    // A file left by an earlier process with the same id would add its own exceptions to those
    // heard below.
    unlink((dir + "/SAS_exceptions.db").c_str());
    ASSERT_EQ('Q', RunChildUntilKilled("SasExceptionsKilledChild.*", {{kKillDir, dir}}, kKillFd));

    SasHost host;
    SasStation station;
    station.app.SetParam("OldGamesDir", dir, PARAM_CACHE);
    ASSERT_EQ(0, station.Open(host.Path(), nullptr, 1, 1000));
    std::vector<uint8_t> heard;
    for (int i = 0; i < 60 && heard.size() < 3; ++i) {
        const SasHost::Reply reply = host.GeneralPoll(1);
        // Acknowledges the reply; otherwise the next poll would bring the same exception again and
        // the list would hold repeats.
        host.Sync();
        if (!reply.Empty() && reply.bytes[0] != 0)
            heard.push_back(reply.bytes[0]);
    }
    EXPECT_EQ((std::vector<uint8_t>{0x11, 0x12, 0x4F}), heard);
}

TEST_F(SasExceptionsTest, AMissingFileIsCreatedEmpty)
{
    char buffer[16];
    // Filled with a non-zero byte so that the zero checked below must have been written by the
    // load.
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(0, station.sas->_ExceptionsLoad(buffer, sizeof buffer));
    EXPECT_EQ(0, buffer[0]);
    std::ifstream file(station.gamesDir + "/SAS_exceptions.db", std::ios::binary);
    ASSERT_TRUE(file.good());
    // An empty store is one byte long, the terminating zero alone.
    EXPECT_EQ(1, std::distance(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    EXPECT_EQ(-1, station.sas->_ExceptionsStore(nullptr, 1));
}

} // namespace
