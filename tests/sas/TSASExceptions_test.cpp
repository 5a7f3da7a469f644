// The exception queue: order, priorities, overflow, and what survives a
// restart through the module's exception file.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>

#include "support/SasStation.h"
#include "terminal/drv/system/SAS/TSASExceptions.h"

namespace {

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
        return s.substr(0, s.find('\0'));
    }

    std::vector<uint8_t> TakeAll(TSASExceptions& queue)
    {
        std::vector<uint8_t> codes;
        ExceptionEntry entry;
        while (queue.GetException(entry, true) && entry.code != 0)
            codes.push_back(entry.code);
        return codes;
    }

    SasStation station;
};

TEST_F(SasExceptionsTest, StoredFormIsHexWithHashes)
{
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
    for (int i = 0; i < 33; ++i)
        queue.AddException(static_cast<uint8_t>(0x10 + i), "");
    EXPECT_EQ(32u, queue.QueueSize());
    std::vector<uint8_t> taken = TakeAll(queue);
    ASSERT_EQ(33u, taken.size());
    EXPECT_EQ(0x70, taken[0]) << "the overflow is reported first, once";
    EXPECT_EQ(0x11, taken[1]) << "the oldest entry was lost";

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
    EXPECT_EQ("12#1378#14#", StoredText());
    // A new start of the module reads the file again.
    TSASModuleIF::TSASModuleInitData data;
    data.SASSerialPort = "unused";
    ASSERT_EQ(0, station.sas->Load(&data));
    TSASExceptions restarted(station.sas);
    EXPECT_EQ((std::vector<uint8_t>{0x12, 0x13, 0x14}), TakeAll(restarted))
        << "priority flags are not kept; taken entries never come back";
}

TEST_F(SasExceptionsTest, AMissingFileIsCreatedEmpty)
{
    char buffer[16];
    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(0, station.sas->_ExceptionsLoad(buffer, sizeof buffer));
    EXPECT_EQ(0, buffer[0]);
    std::ifstream file(station.gamesDir + "/SAS_exceptions.db", std::ios::binary);
    ASSERT_TRUE(file.good());
    EXPECT_EQ(1, std::distance(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()));
    EXPECT_EQ(-1, station.sas->_ExceptionsStore(nullptr, 1));
}

} // namespace
