// The real serial port on a pseudo-terminal: the wake-up bit is the parity
// bit, and the port is back in space parity right after a wake-up byte, so
// the reply that follows a chirp pays no parity switch.
#include <gtest/gtest.h>

#include <poll.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <vector>

#include "Ticks.h"
#include "support/SasHost.h"
#include "support/SasStation.h"
#include "terminal/drv/system/SAS/TSASChannel.h"
#include "terminal/drv/system/SAS/TSASTransport.h"

namespace {

// Pauses move the hand-driven clock instead of sleeping.
class ClockedSerialPort : public TSASSerialPort {
public:
    explicit ClockedSerialPort(tavik_sdl2::ManualTicks& clock) : mClock(clock) {}
    void Pause(uint32_t ms) override
    {
        pauses.push_back(ms);
        mClock.Advance(ms);
    }
    std::vector<uint32_t> pauses;

private:
    tavik_sdl2::ManualTicks& mClock;
};

class SasSerialPortTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, openpty(&master, &slave, name, nullptr, nullptr)); }
    void TearDown() override
    {
        close(master);
        close(slave);
    }
    // What the other end received, up to `count` bytes (the terminal may
    // hand them over in pieces).
    std::vector<uint8_t> Receive(size_t count)
    {
        std::vector<uint8_t> bytes;
        for (int tries = 0; tries < 200 && bytes.size() < count; ++tries) {
            pollfd p{master, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0)
                continue;
            uint8_t buffer[64];
            const ssize_t n = read(master, buffer, sizeof buffer);
            if (n > 0)
                bytes.insert(bytes.end(), buffer, buffer + n);
        }
        return bytes;
    }

    int master = -1, slave = -1;
    char name[128] = {};
    tavik_sdl2::ManualTicks clock{5000};
};

TEST_F(SasSerialPortTest, WakeUpByteSwitchesToMarkAndStraightBack)
{
    ClockedSerialPort port(clock);
    ASSERT_TRUE(port.Open(name, TSASChannel::SpeedFlags(19200)));
    EXPECT_FALSE(port.Open(name, TSASChannel::SpeedFlags(19200))) << "open already";
    // (a pseudo-terminal keeps the speed but drops the parity flags: the
    // parity switches show in the pauses they cost)
    termios tio{};
    tcgetattr(slave, &tio);
    EXPECT_EQ(B19200, cfgetospeed(&tio));
    port.pauses.clear();

    // The chirp: mark parity and its settle pause before the byte...
    EXPECT_EQ(1, port.WriteByte(0x01, true));
    EXPECT_EQ(std::vector<uint32_t>{TSASSerialPort::PARITY_SWITCH_PAUSE_MS}, port.pauses);

    // The reply after it: no switch, no pause.
    const uint32_t before = clock.Now();
    const uint8_t reply[] = {0x01, 0x1A, 0x00};
    EXPECT_TRUE(port.WriteBytes(reply, 3));
    EXPECT_EQ(1, port.WriteByte(0x00, false));
    EXPECT_TRUE(port.Drain());
    EXPECT_EQ(before, clock.Now());
    EXPECT_EQ((std::vector<uint8_t>{0x01, 0x01, 0x1A, 0x00, 0x00}), Receive(5));
    // The next chirp switches to mark again: the port had gone back to space.
    EXPECT_EQ(1, port.WriteByte(0x01, true));
    EXPECT_EQ(2u, port.pauses.size());
    port.Close();
    EXPECT_EQ(-1, port.Read(nullptr, 0));
}

TEST_F(SasSerialPortTest, AnyPathLengthAndAMissingDevice)
{
    ClockedSerialPort port(clock);
    const std::string longPath = "/dev/" + std::string(300, 'x');
    EXPECT_FALSE(port.Open(longPath, TSASChannel::SpeedFlags(19200)));
    EXPECT_FALSE(port.IsOpen());
    // A symbolic link with a long name reaches the same device.
    const char* tmp = std::getenv("STATION_TEST_TMP");
    const std::string link = std::string(tmp ? tmp : "/tmp") + "/" + std::string(40, 'p') + std::to_string(getpid());
    unlink(link.c_str());
    ASSERT_EQ(0, symlink(name, link.c_str()));
    EXPECT_TRUE(port.Open(link, TSASChannel::SpeedFlags(9600)));
    unlink(link.c_str());
}

// The link's threads sleep long while nothing comes; a close ends their
// sleep instead of waiting it out.
TEST_F(SasSerialPortTest, AnIdleLinkClosesAtOnce)
{
    SasStation station;
    ASSERT_EQ(0, station.Open(name, nullptr, 1, 1000));
    ASSERT_TRUE(WaitFor([&] { return station.Channel()->SASLink.IsOpen(); }));
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(0, station.sas->Close());
    const auto took =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    EXPECT_LT(took, TSASLink::IDLE_WAIT_MS / 2);
}

TEST(SasSpeed, RatesAndTheDefault)
{
    EXPECT_EQ(static_cast<uint64_t>(B9600), TSASChannel::SpeedFlags(9600));
    EXPECT_EQ(static_cast<uint64_t>(B115200), TSASChannel::SpeedFlags(115200));
    EXPECT_EQ(static_cast<uint64_t>(B19200), TSASChannel::SpeedFlags(14400));
}

// The host polls until the station answers its credits.
bool Answers(SasHost& host, int attempts)
{
    for (int i = 0; i < attempts; ++i) {
        host.Sync();
        if (host.LongPoll(1, 0x1A, {}, 200).bytes.size() == 8) {
            host.Sync();
            return true;
        }
    }
    return false;
}

// A station started again on its port finds it set as it wants it (a
// pseudo-terminal refuses to be set to what it has) and answers.
TEST(SasPortOpen, AStationStartedAgainOnItsPortAnswers)
{
    SasHost host;
    for (int run = 0; run < 2; ++run) {
        SasStation station;
        ASSERT_EQ(0, station.Open(host.Path(), nullptr, 1, 1000));
        EXPECT_TRUE(Answers(host, 20)) << "run " << run;
        EXPECT_EQ(1, station.app.CountLog("channel opened")) << "run " << run;
    }
}

// A port that is not there is a link that is down, logged, and tried again
// until it opens.
TEST(SasPortOpen, APortNotThereIsLoggedAndTriedAgain)
{
    SasHost host;
    SasStation station;
    const std::string path = station.gamesDir + "/sas.tty";
    unlink(path.c_str());
    ASSERT_EQ(0, station.Open(path, nullptr, 1, 1000));
    EXPECT_GE(station.app.CountLog("SAS port " + path + " cannot be opened"), 1);
    EXPECT_EQ(0, station.app.CountLog("channel opened"));
    station.sas->Poll();
    EXPECT_EQ(1, station.app.CountLog("SAS Link Down!"));
    ASSERT_EQ(0, symlink(host.Path().c_str(), path.c_str()));
    EXPECT_TRUE(Answers(host, 60));
    EXPECT_EQ(1, station.app.CountLog("SAS port " + path + " opened"));
    unlink(path.c_str());
}

} // namespace
