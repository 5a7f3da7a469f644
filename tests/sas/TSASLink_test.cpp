// The link and channel on a port that records the wake-up bit of every byte
// (which a pseudo-terminal cannot carry), with a hand-driven clock: chirps,
// the reply window, the ring and the framing of replies.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "support/SasStation.h"

namespace {

// Lets the link's threads finish the turn in which they took the input.
void Settle()
{
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
}

class SasLinkTest : public ::testing::Test {
protected:
    tavik_sdl2::ManualTicks clock{100000};
    FakeSasTransport port{&clock};
    SasStation station;

    void Open() { ASSERT_EQ(0, station.Open("fake", &port)); }

    // Feeds bytes and waits until the link has read them.
    void Feed(const std::vector<uint8_t>& bytes)
    {
        port.Feed(bytes);
        ASSERT_TRUE(WaitFor([&] { return port.InputTaken(); }));
        Settle();
    }

    std::vector<FakeSasTransport::Written> WaitForWritten(size_t count)
    {
        EXPECT_TRUE(WaitFor([&] { return port.WrittenCount() >= count; }));
        return port.Written_();
    }
};

TEST_F(SasLinkTest, ChirpsCarryTheWakeUpBitAndTheFirstReplyIsInTheWindow)
{
    const uint32_t opened = clock.Now();
    Open();
    // The clock moves in steps: a jump of a second or more reads as a
    // stopped process, after which the link waits the whole silence again.
    auto advanceUntilWritten = [&](size_t count, uint32_t step) {
        for (int i = 0; i < 400 && port.WrittenCount() < count; ++i) {
            clock.Advance(step);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return WaitForWritten(count);
    };
    auto written = advanceUntilWritten(1, 100);
    ASSERT_EQ(1u, written.size());
    EXPECT_EQ(0x01, written[0].byte);
    EXPECT_TRUE(written[0].wakeUp);
    EXPECT_GT(written[0].at - opened, 5000u) << "no chirp before the silence time";
    written = advanceUntilWritten(2, 20);
    EXPECT_TRUE(written[1].wakeUp);
    EXPECT_GT(written[1].at - written[0].at, 200u);
    EXPECT_LE(written[1].at - written[0].at, 260u);
    EXPECT_EQ(1, station.app.CountLog("SAS communication broken."));

    // The host comes back: a sync, then a general poll to the station.
    port.ClearWritten();
    Feed({0x80});
    const uint32_t polled = clock.Now();
    port.Feed({0x81});
    written = WaitForWritten(1);
    ASSERT_EQ(1u, written.size());
    EXPECT_EQ(0x00, written[0].byte);
    EXPECT_FALSE(written[0].wakeUp) << "a reply never carries the wake-up bit";
    EXPECT_GE(written[0].at - polled, 5u) << "not before the minimum delay";
    EXPECT_LE(written[0].at - polled, 20u) << "inside the reply window";
}

TEST_F(SasLinkTest, RepliesCarryNoWakeUpBitAndLateOnesAreDropped)
{
    Open();
    Feed({0x80});
    port.Feed({0x01, 0x1A});
    auto written = WaitForWritten(8);
    ASSERT_EQ(8u, written.size());
    for (const auto& w : written)
        EXPECT_FALSE(w.wakeUp);
    EXPECT_EQ(0x1A, written[1].byte);

    // A set poll one byte short is closed by the 30 ms gap: by then the
    // window has passed and nothing goes out.
    port.ClearWritten();
    Feed({0x80});
    Feed({0x01, 0x94, 0x00});
    clock.Advance(31);
    ASSERT_TRUE(WaitFor([&] { return station.app.CountLog("not sent") == 1; }));
    EXPECT_EQ(0u, port.WrittenCount());
}

TEST_F(SasLinkTest, TheRingHoldsSixtyFourPollsAndDropsTheNext)
{
    TSASModuleIF::TSASModuleInitData data;
    data.SASSerialPort = "fake";
    ASSERT_EQ(0, station.sas->Load(&data));
    // A channel whose thread does not run: nobody takes from the ring.
    TSASChannel channel(station.sas);
    channel.SASChannelConf.sSerialDeviceFileName = "fake";
    auto owned = std::make_unique<FakeSasTransport>(&clock);
    FakeSasTransport* fake = owned.get();
    channel.SASLink.SetTransport(std::move(owned));
    ASSERT_EQ(1, channel.SASLink.Load(&channel));
    for (int i = 0; i < 65; ++i)
        fake->Feed({static_cast<uint8_t>(0x82 + (i % 2))});
    ASSERT_TRUE(WaitFor([&] { return station.app.CountLog("Polls input buffer is full") == 1; }));
    TSASPoll poll;
    for (int i = 0; i < 64; ++i) {
        ASSERT_TRUE(channel.SASLink.ReadPoll(poll, &channel));
        EXPECT_EQ(0x82 + (i % 2), poll.GetByte(0)) << i;
    }
    channel.SASLink.Unload();
    EXPECT_EQ(-1, channel.SASLink.Unload()) << "a closed link unloads no more";
}

TEST_F(SasLinkTest, BackToBackPollsAreCutByLength)
{
    Open();
    Feed({0x80});
    // Two read polls in one burst: the first is cut at its two bytes.
    port.Feed({0x01, 0x1A, 0x80, 0x01, 0x10});
    auto written = WaitForWritten(16);
    ASSERT_EQ(16u, written.size());
    EXPECT_EQ(0x1A, written[1].byte);
    EXPECT_EQ(0x10, written[9].byte);
}

TEST_F(SasLinkTest, AClosedModuleOpensAgainAndShutsDownWithoutHanging)
{
    Open();
    Feed({0x80});
    port.Feed({0x01, 0x1A});
    WaitForWritten(8);
    ASSERT_EQ(0, station.sas->Close());
    EXPECT_EQ(2, station.sas->ChannelStateGet(nullptr));
    ASSERT_EQ(0, station.sas->Open());
    port.ClearWritten();
    Feed({0x80});
    port.Feed({0x01, 0x1A});
    EXPECT_EQ(8u, WaitForWritten(8).size()) << "the reopened channel answers";
}

} // namespace
