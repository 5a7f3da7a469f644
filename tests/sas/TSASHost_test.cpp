// The station's SAS module against the project's host simulator on a
// pseudo-terminal: what the host sends and what it gets back, byte for byte.
#include <gtest/gtest.h>

#include "TAnyGameClient.h"
#include "support/SasHost.h"
#include "support/SasStation.h"
#include "terminal/meters/TCounterNames.h"

namespace {

using Bytes = std::vector<uint8_t>;

// The pseudo-terminal tests check contents, not timing, on a machine that may
// be loaded: a reply late by the protocol's 20 ms still counts here.
constexpr uint64_t kBusyMachineWindowMs = 1000;

class SasHostTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(0, station.Open(host.Path(), nullptr, 1, kBusyMachineWindowMs));
        // The link answers only once the host's polling has been seen.
        host.Sync();
    }

    void TearDown() override
    {
        for (const std::string& line : station.app.LogLines())
            if (line.find("not sent") != std::string::npos || line.find("discarded") != std::string::npos)
                ADD_FAILURE() << line;
    }

    SasHost host;
    SasStation station;
};

struct LongPollCase {
    uint8_t command;
    Bytes data;
    int length;  // whole reply; 0: no reply, 1: the address alone
};

// Sends each poll and checks the reply's length, address, command and CRC.
void ExpectReplies(SasHost& host, const std::vector<LongPollCase>& cases)
{
    for (const LongPollCase& c : cases) {
        SasHost::Reply reply = host.LongPoll(1, c.command, c.data, c.length == 0 ? SasHost::SILENCE_MS : 0);
        EXPECT_EQ(c.length, static_cast<int>(reply.bytes.size()))
            << std::hex << "poll " << int(c.command) << " got " << SasHost::Hex(reply.bytes);
        if (c.length == 1 && reply.bytes.size() == 1) {
            EXPECT_EQ(0x01, reply.bytes[0]) << std::hex << int(c.command);
        } else if (c.length > 1 && reply.bytes.size() > 1) {
            EXPECT_EQ("ok", reply.crc) << std::hex << int(c.command);
            EXPECT_EQ(0x01, reply.bytes[0]);
            EXPECT_EQ(c.command, reply.bytes[1]);
        }
        // Acknowledge the reply before the next poll.
        host.Sync();
    }
}

TEST_F(SasHostTest, EveryReadPollIsAnsweredWithItsLengthAndCrc)
{
    station.sas->MachineSerialNumberSet("12345");
    ExpectReplies(host, {
        {0x0F, {}, 28}, {0x10, {}, 8}, {0x11, {}, 8}, {0x12, {}, 8}, {0x13, {}, 8}, {0x14, {}, 8},
        {0x15, {}, 8},  {0x16, {}, 8}, {0x17, {}, 8}, {0x18, {}, 8}, {0x19, {}, 24}, {0x1A, {}, 8},
        {0x1B, {}, 24}, {0x1C, {}, 36}, {0x1E, {}, 28}, {0x1F, {}, 24}, {0x20, {}, 8}, {0x27, {}, 8},
        {0x2A, {}, 8},  {0x2B, {}, 8}, {0x2C, {}, 8}, {0x31, {}, 8}, {0x32, {}, 8}, {0x33, {}, 8},
        {0x34, {}, 8},  {0x35, {}, 8}, {0x36, {}, 8}, {0x37, {}, 8}, {0x38, {}, 8}, {0x39, {}, 8},
        {0x3A, {}, 8},  {0x3B, {}, 8}, {0x3C, {}, 8}, {0x3D, {}, 0}, {0x3E, {}, 8}, {0x3F, {}, 8},
        {0x40, {}, 8},  {0x41, {}, 8}, {0x42, {}, 8}, {0x43, {}, 8}, {0x44, {}, 8}, {0x45, {}, 8},
        {0x46, {}, 8},  {0x47, {}, 0}, {0x48, {}, 10}, {0x49, {}, 8}, {0x4A, {}, 8}, {0x51, {}, 6},
        {0x54, {}, 13}, {0x55, {}, 0}, {0x56, {}, 0}, {0x57, {}, 10}, {0x70, {}, 6}, {0x7E, {}, 11},
        {0x8F, {}, 13}, {0xB1, {}, 5}, {0xB2, {}, 7}, {0xB3, {}, 0},
    });
}

// The printed ticket's number and amount (0x3D) are answered only without
// system or secure-enhanced validation; with them the host reads the
// validation records.
TEST_F(SasHostTest, CashOutTicketInformationOnlyWithoutSystemOrEnhancedValidation)
{
    station.app.SetParam("PRINTED_VALIDATION_NUM", "123456789012", PARAM_CACHE);
    station.app.SetParam("PRINTED_TICKET_AMOUNT", "1250", PARAM_CACHE);
    for (const char* type : {"SYSTEM", "ENHANCED", "STANDARD"}) {
        station.app.SetParam("TICKET_VALIDATION_TYPE", type, PARAM_CACHE);
        const bool answered = std::string(type) == "STANDARD";
        SasHost::Reply reply = host.LongPoll(1, 0x3D, {}, answered ? 0 : SasHost::SILENCE_MS);
        host.Sync();
        if (!answered) {
            EXPECT_TRUE(reply.Empty()) << type << ": " << SasHost::Hex(reply.bytes);
            continue;
        }
        ASSERT_EQ(13u, reply.bytes.size()) << type;
        EXPECT_EQ(Bytes({0x56, 0x78, 0x90, 0x12}), Bytes(reply.bytes.begin() + 2, reply.bytes.begin() + 6));
        EXPECT_EQ(Bytes({0x00, 0x00, 0x00, 0x12, 0x50}), Bytes(reply.bytes.begin() + 6, reply.bytes.begin() + 11));
    }
}

TEST_F(SasHostTest, EveryGamePollIsAnsweredWithItsLengthAndCrc)
{
    const Bytes game0 = {0x00, 0x00};
    ExpectReplies(host, {
        {0x09, {0x00, 0x00, 0x01}, 1}, {0x2D, game0, 10},
        // 0x2F for codes 00, 7F and 99: 99 is no meter and is left out
        {0x2F, {0x05, 0x00, 0x00, 0x00, 0x7F, 0x99}, 17},
        {0x52, game0, 22}, {0x53, game0, 26}, {0x6F, {0x04, 0x00, 0x00, 0x00, 0x00}, 16},
        {0xAF, {0x04, 0x00, 0x00, 0x00, 0x00}, 16}, {0xA0, game0, 12}, {0xB4, {0x00, 0x00, 0x00, 0x00}, 23},
        {0xB5, game0, 18},
    });
}

TEST_F(SasHostTest, EverySetPollIsAnsweredWithItsLengthAndCrc)
{
    ExpectReplies(host, {
        {0x01, {}, 1}, {0x02, {}, 1}, {0x03, {}, 1}, {0x04, {}, 1}, {0x05, {}, 0}, {0x06, {}, 1}, {0x07, {}, 1},
        {0x08, {0, 0, 0, 0, 0}, 0}, {0x0A, {}, 0}, {0x0B, {}, 0}, {0x0C, {0, 0, 0, 0}, 0}, {0x0D, {0, 0, 0, 0}, 0},
        {0x0E, {0x00}, 1}, {0x21, {0, 0}, 0}, {0x2E, {0, 0}, 0}, {0x4C, {0, 0, 0, 0, 0, 0}, 0}, {0x4D, {0}, 35},
        {0x50, {0x00}, 14}, {0x50, {0x40}, 0}, {0x58, {0, 0, 0, 0, 0, 0, 0, 0, 0}, 5}, {0x71, {0x01, 0xFF}, 6},
        {0x72, {0x01, 0x00}, 7}, {0x73, {0x01, 0x00}, 0}, {0x74, {0, 0, 0, 0}, 40}, {0x75, {0x00}, 0},
        {0x76, {0x00}, 0}, {0x7B, {0x00}, 15}, {0x7C, {0x00}, 5}, {0x7D, {0x00}, 5},
        {0x7F, {0x03, 0x15, 0x20, 0x24, 0x14, 0x30, 0x05}, 1}, {0x94, {}, 5}, {0xAA, {0x01}, 1},
    });
    EXPECT_EQ(1u, station.ClockSets().size());
}

TEST_F(SasHostTest, ReadPollsCarryTheCachedValues)
{
    station.sas->MeterCacheSet(METER_CREDIT, 12345, 0);
    station.sas->MeterCacheSet(METER_GAMES_SINCE_LAST_POWER_UP, 123456, 0);
    station.sas->MachineSerialNumberSet("12345");
    struct Case {
        uint8_t command;
        const char* hex;
    } cases[] = {
        {0x1A, "011a00012345"},              // credits as 4 BCD
        {0x18, "011834560000"},              // 2 BCD keep the last four digits
        {0x54, "015408363032313233343 5"},   // length, "602", the serial
        {0x8F, "018fffffffffffffffffff"},    // no win number yet
    };
    for (const Case& c : cases) {
        std::string expected;
        for (const char* p = c.hex; *p; ++p)
            if (*p != ' ')
                expected += *p;
        SasHost::Reply reply = host.LongPoll(1, c.command);
        ASSERT_GE(reply.bytes.size(), 2u);
        EXPECT_EQ(expected, SasHost::Hex({reply.bytes.begin(), reply.bytes.end() - 2})) << std::hex << int(c.command);
        host.Sync();
    }
    station.sas->SASExceptionAdd(0x88, "01#17");
    EXPECT_EQ(Bytes{0x88}, host.GeneralPoll(1).bytes);
    host.Sync();
    SasHost::Reply reel = host.LongPoll(1, 0x8F);
    ASSERT_GE(reel.bytes.size(), 3u);
    EXPECT_EQ(17, reel.bytes[2]);
}

TEST_F(SasHostTest, EventsGoOutInOrderAndAreRepeatedUntilTaken)
{
    for (uint8_t code : {0x11, 0x12, 0x4F})
        station.sas->SASExceptionAdd(code, "");
    // A general poll repeated without acknowledgement asks again: the same
    // event, three times in all, then the station moves on.
    EXPECT_EQ(Bytes{0x11}, host.GeneralPoll(1).bytes);
    EXPECT_EQ(Bytes{0x11}, host.GeneralPoll(1).bytes);
    EXPECT_EQ(Bytes{0x11}, host.GeneralPoll(1).bytes);
    EXPECT_EQ(Bytes{0x12}, host.GeneralPoll(1).bytes);
    host.Sync();
    EXPECT_EQ(Bytes{0x4F}, host.GeneralPoll(1).bytes);
    host.Sync();
    EXPECT_EQ(Bytes{0x00}, host.GeneralPoll(1).bytes);
    host.Sync();

    // Priority exceptions first, lowest code first; 0x51 twice counts once.
    station.sas->SASExceptionAdd(0x7E, "");
    station.sas->SASExceptionAdd(0x70, "");
    station.sas->SASExceptionAdd(0x51, "");
    station.sas->SASExceptionAdd(0x51, "");
    Bytes order;
    for (int i = 0; i < 4; ++i) {
        order.push_back(host.GeneralPoll(1).bytes.at(0));
        host.Sync();
    }
    EXPECT_EQ((Bytes{0x51, 0x70, 0x7E, 0x00}), order);
}

TEST_F(SasHostTest, RealTimeEventsReplaceReplies)
{
    EXPECT_EQ(Bytes{0x01}, host.LongPoll(1, 0x0E, {0x01}).bytes);
    host.Sync();
    SasHost::Reply empty = host.GeneralPoll(1);
    EXPECT_EQ("01ff00", SasHost::Hex({empty.bytes.begin(), empty.bytes.end() - 2}));
    EXPECT_EQ("ok", empty.crc);
    host.Sync();
    station.sas->SASExceptionAdd(0x7E, "5#123456#0#");
    SasHost::Reply event = host.LongPoll(1, 0x1A);
    ASSERT_GE(event.bytes.size(), 2u);
    EXPECT_EQ("01ff7e0005001234560000", SasHost::Hex({event.bytes.begin(), event.bytes.end() - 2}));
    // The same poll again: the host did not take the event.
    SasHost::Reply again = host.LongPoll(1, 0x1A);
    EXPECT_EQ(0x7E, again.bytes.at(2));
    host.Sync();
    SasHost::Reply credits = host.LongPoll(1, 0x1A);
    EXPECT_EQ(0x1A, credits.bytes.at(1));
}

TEST_F(SasHostTest, BroadcastsAreNeverAnsweredAndOnlyTheAllowedOnesAct)
{
    station.sas->HandpayCreditsSet(500, CANCELED_CREDITS);
    // A read poll and a set poll to every machine: silence.
    EXPECT_TRUE(host.LongPoll(0, 0x1A, {}, SasHost::SILENCE_MS).Empty());
    EXPECT_TRUE(host.LongPoll(0, 0x01, {}, SasHost::SILENCE_MS).Empty());
    // The handpay reset is for one machine only: not acted on.
    EXPECT_TRUE(host.LongPoll(0, 0x94, {}, SasHost::SILENCE_MS).Empty());
    station.RunDeferred();
    EXPECT_EQ(CANCELED_CREDITS, station.sas->IsHandpayPending());
    // The date may be set for all at once: acted on, not answered.
    EXPECT_TRUE(host.LongPoll(0, 0x7F, {0x03, 0x15, 0x20, 0x24, 0x14, 0x30, 0x05}, SasHost::SILENCE_MS).Empty());
    const std::vector<time_t> clockSets = station.ClockSets();
    ASSERT_EQ(1u, clockSets.size());
    tm set{};
    gmtime_r(&clockSets[0], &set);
    EXPECT_EQ(2024 - 1900, set.tm_year);
    EXPECT_EQ(2, set.tm_mon);
    EXPECT_EQ(15, set.tm_mday);
    EXPECT_EQ(14, set.tm_hour);
    EXPECT_EQ(30, set.tm_min);
    EXPECT_EQ(5, set.tm_sec);
    // The link still answers its own address.
    EXPECT_EQ(8u, host.LongPoll(1, 0x1A).bytes.size());
}

TEST_F(SasHostTest, BadCrcGarbageAndSilence)
{
    // A set poll with a broken CRC: the NACK byte alone.
    EXPECT_EQ(Bytes{0x81}, host.Raw({0x01, 0x94, 0x12, 0x34}).bytes);
    host.Sync();
    // Wager category 1 is refused with the NACK byte.
    EXPECT_EQ(Bytes{0x81}, host.LongPoll(1, 0xB4, {0x00, 0x00, 0x00, 0x01}).bytes);
    host.Sync();
    // Noise, a truncated poll and an unknown command: no answer, and the
    // link goes on.
    // (closed by the 30 ms gap: with the protocol's window it is past time;
    // with this test's wide one at most the NACK goes out)
    SasHost::Reply truncated = host.Raw({0x01, 0x72, 0x30, 0x01}, SasHost::SILENCE_MS);
    EXPECT_TRUE(truncated.Empty() || truncated.bytes == Bytes{0x81}) << SasHost::Hex(truncated.bytes);
    host.Sync();
    EXPECT_TRUE(host.Raw({0x55, 0xAA, 0x13, 0x37, 0x00, 0xFF}, SasHost::SILENCE_MS).Empty());
    EXPECT_TRUE(host.Raw({0x01, 0x99}, SasHost::SILENCE_MS).Empty());
    host.Sync();
    EXPECT_EQ(8u, host.LongPoll(1, 0x1A).bytes.size());
    host.Sync();
    // A date that is no date is refused and the clock stays.
    EXPECT_EQ(Bytes{0x01}, host.LongPoll(1, 0x7F, {0x02, 0x31, 0x20, 0x24, 0x25, 0x61, 0x99}).bytes);
    EXPECT_TRUE(station.ClockSets().empty());
    host.Sync();
    // Polls to another machine are never answered.
    EXPECT_TRUE(host.GeneralPoll(2, SasHost::SILENCE_MS).Empty());
    EXPECT_TRUE(host.LongPoll(2, 0x1A, {}, SasHost::SILENCE_MS).Empty());
}

TEST_F(SasHostTest, TicketTextsFromTheHostArePrintableAndCapped)
{
    // 0x7C: location (code 0x00) with control bytes, address 1 far too long.
    Bytes data = {0, 0x00, 6, 'A', 0x1B, 'B', '\n', 'C', 0x7F, 0x01, 60};
    for (int i = 0; i < 60; ++i)
        data.push_back(static_cast<uint8_t>('0' + i % 10));
    data[0] = static_cast<uint8_t>(data.size() - 1);
    SasHost::Reply reply = host.LongPoll(1, 0x7C, data);
    ASSERT_EQ(5u, reply.bytes.size());
    EXPECT_EQ(0x01, reply.bytes[2]) << "texts stored";
    std::string location, address;
    ASSERT_TRUE(station.sas->ParamGet("TICKET_LOCATION", &location));
    ASSERT_TRUE(station.sas->ParamGet("TICKET_ADDRESS_1", &address));
    EXPECT_EQ("ABC", location);
    EXPECT_EQ(40u, address.size());
    host.Sync();
    // 0x7D whose declared text lengths run past the poll: cut at its end.
    SasHost::Reply set = host.LongPoll(1, 0x7D, {0x08, 0x34, 0x12, 30, 200, 'X', 'Y'});
    ASSERT_EQ(5u, set.bytes.size());
    ASSERT_TRUE(station.sas->ParamGet("TICKET_LOCATION", &location));
    EXPECT_EQ("XY", location);
    std::string hostID;
    ASSERT_TRUE(station.sas->ParamGet("HOST_ID", &hostID));
    EXPECT_EQ("4660", hostID);
}

TEST_F(SasHostTest, HandpayIsReportedAndResetOnlyWhilePending)
{
    station.app.GenerateAction("DoHandpay", reinterpret_cast<void*>(intptr_t{500}), tavik_sdl2::ACTION_ANY);
    station.app.ProcessActions();
    station.app.ExecuteActionsAndTasks(false);
    ASSERT_TRUE(WaitFor([&] { return station.sas->IsHandpayPending() == CANCELED_CREDITS; }));
    EXPECT_EQ(Bytes{0x51}, host.GeneralPoll(1).bytes);
    SasHost::Reply info = host.LongPoll(1, 0x1B);
    EXPECT_EQ("011b0080000000050000000000000000000000000000", SasHost::Hex({info.bytes.begin(), info.bytes.end() - 2}));
    host.Sync();
    SasHost::Reply reset = host.LongPoll(1, 0x94);
    EXPECT_EQ(0x00, reset.bytes.at(2));
    host.Sync();
    // The station pays it: the amount stays for the host, nothing pending.
    station.app.GenerateAction("OnAttendantHandpayDone", reinterpret_cast<void*>(intptr_t{500}),
                               tavik_sdl2::ACTION_ANY);
    station.app.ProcessActions();
    station.app.ExecuteActionsAndTasks(false);
    ASSERT_TRUE(WaitFor([&] { return station.sas->IsHandpayPending() == NO; }));
    EXPECT_EQ(500u, station.sas->HandpayCreditsGet());
    uint64_t noReceipt = 0;
    station.sas->MeterGet(METER_HANDPAY_FROM_CASHOUT_NORECEIPT, &noReceipt, 0);
    EXPECT_EQ(500u, noReceipt);
    // A reset now must not reach the station again.
    SasHost::Reply late = host.LongPoll(1, 0x94);
    EXPECT_EQ(0x02, late.bytes.at(2));
}

} // namespace
