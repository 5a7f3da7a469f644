// The casino system hears the cabinet's doors and the power as they
// happen, from the link's first answer on: not once the logic's event loop
// runs, which it does only after the screen has loaded. The test holds that
// loop (it runs only with the draw lock) while the doors move during the
// start, and reads what the SAS host simulator heard meanwhile.
#include "station/StationScreen.h"

#include <algorithm>
#include <vector>

#include "support/Id003Validator.h"
#include "support/PolledSasHost.h"
#include "support/RzBoard.h"
#include "support/SasHost.h"

namespace station_test {
namespace {

class HostHearsTheStart : public StationScreenFixture {
protected:
    HostHearsTheStart()
    {
        TouchesAndBillsOf20(validator.Path());
        RzBoardAndSasHost(board.Path(), host.Path());
    }

    Id003Validator validator;
    RzBoard board;
    SasHost host;
};

TEST_F(HostHearsTheStart, DoorsAndPowerArriveWhileTheLogicsEventLoopIsHeldInOrderAndOnce)
{
    PolledSasHost polled(host);
    std::vector<uint8_t> heldHeard;
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitFor([&] { return polled.Answered() > 0 || (usleep(10000), false); }))
            << "the link's first answer";
        station.lockDrawMutex();
        board.Input(0x80 | 81);  // slot door opened
        board.Input(81);         // and closed
        const bool heard = polled.WaitHeard(0x17) && polled.WaitHeard(0x11) && polled.WaitHeard(0x12);
        heldHeard = polled.HeardAll();
        station.unlockDrawMutex();
        EXPECT_TRUE(heard) << "power and the slot door heard while the logic's event loop was held";

        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitFor([&] { return LogText().find("BIG DOOR close") != std::string::npos || (usleep(10000), false); }))
            << "the loop has taken the switches since";
        // The card cage opened: anything the loop added before it comes first.
        board.Input(0x80 | 83);
        EXPECT_TRUE(polled.WaitHeard(0x15));
    });
    const auto at = [&](uint8_t code) { return std::find(heldHeard.begin(), heldHeard.end(), code); };
    EXPECT_TRUE(at(0x17) < at(0x11) && at(0x11) < at(0x12)) << "power applied, slot door opened, then closed";
    const std::vector<uint8_t> all = polled.HeardAll();
    for (uint8_t code : {0x17, 0x11, 0x12})
        EXPECT_EQ(std::count(all.begin(), all.end(), code), 1) << "exception 0x" << std::hex << int(code);
    EXPECT_EQ(Count(LogText(), "SAS Poll not sent"), 0);
}

} // namespace
} // namespace station_test
