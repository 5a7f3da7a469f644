// The polling host of the whole-station tests against the station's SAS
// module, when the station's answer leaves after the host stopped waiting
// for it (a station held up on a loaded machine): the exception must still
// reach the host, not be acknowledged unheard.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "support/PolledSasHost.h"
#include "support/SasHost.h"
#include "support/SasStation.h"
#include "support/WaitFor.h"

namespace {

// The real port, whose first answer carrying `late` leaves only once the
// host has sent something after its poll: the host has stopped waiting.
class LateOncePort : public TSASSerialPort {
public:
    explicit LateOncePort(uint8_t late) : mLate(late) {}

    int Read(uint8_t* buffer, int count) override
    {
        const int got = TSASSerialPort::Read(buffer, count);
        if (got > 0)
            mBytesIn += got;
        return got;
    }
    bool WriteBytes(const uint8_t* bytes, int count) override
    {
        if (count == 1 && bytes[0] == mLate && !mHeldUp.exchange(true)) {
            const int before = mBytesIn;
            WaitFor([&] { return mBytesIn > before; });
        }
        return TSASSerialPort::WriteBytes(bytes, count);
    }

private:
    const uint8_t mLate;
    std::atomic<bool> mHeldUp{false};
    std::atomic<int> mBytesIn{0};
};

TEST(PolledSasHostTest, AnExceptionAnsweredAfterTheHostsWaitIsStillHeard)
{
    constexpr uint8_t kDoorOpened = 0x11;
    SasHost host;
    SasStation station;
    station.sas->TransportFactory = [] { return std::unique_ptr<TSASTransport>(new LateOncePort(kDoorOpened)); };
    ASSERT_EQ(0, station.Open(host.Path(), nullptr, 1, 1000));
    PolledSasHost polled(host);
    ASSERT_TRUE(WaitFor([&] { return polled.Answered() > 0; })) << "the link is up";

    station.sas->SASExceptionAdd(kDoorOpened, std::string());
    EXPECT_TRUE(polled.WaitHeard(kDoorOpened));
}

} // namespace
