// The bill validator while the whole station starts: its screen loads on the
// draw thread while the logic thread takes no events, so no bill in escrow
// could be decided on. The validator stays inhibited until the station runs,
// and takes bills from then on.
#include "station/StationScreen.h"

#include <atomic>
#include <mutex>
#include <vector>

#include "support/Id003Validator.h"

namespace station_test {
namespace {

class StationValidatorStart : public StationScreenFixture {
protected:
    StationValidatorStart() { TouchesAndBillsOf20(validator.Path()); }

    Id003Validator validator;
};

TEST_F(StationValidatorStart, TheValidatorIsInhibitedUntilTheStationRuns)
{
    MoneyInvariant invariant(tdb.Path(), kClient);
    struct Inhibit {
        bool inhibited;
        bool running;
    };
    std::mutex mutex;
    std::vector<Inhibit> inhibits;
    // Handed to the peer's thread once made: before that the station is
    // still starting. The fixture's own pointer is set on this thread.
    std::atomic<StationUnderTest*> made{nullptr};
    validator.Peer().SetWatcher([&](const Bytes& frame, const Bytes&) {
        if (frame.size() > 3 && frame[2] == 0xC3) {
            StationUnderTest* station = made.load();
            const bool running = station != nullptr && station->status() >= tavik_sdl2::TApplication::APP_RUNNING;
            std::lock_guard<std::mutex> lock(mutex);
            inhibits.push_back({frame[3] != 0, running});
        }
    });
    RunStation(
        [&](StationUnderTest& station) {
            const bool runs = WaitForState(station, "New Game Init");
            // Not called any more once the station ends.
            validator.Peer().SetWatcher(nullptr);
            ASSERT_TRUE(runs);
            {
                std::lock_guard<std::mutex> lock(mutex);
                const Inhibit* lastWhileStarting = nullptr;
                for (const Inhibit& i : inhibits)
                    if (!i.running)
                        lastWhileStarting = &i;
                ASSERT_NE(lastWhileStarting, nullptr) << "the validator was never set while the station started";
                EXPECT_TRUE(lastWhileStarting->inhibited) << "the validator took bills before the station ran";
            }
            ASSERT_TRUE(WaitLong([&] { return !validator.Inhibited(); })) << "never enabled once the station ran";
            validator.InsertBill(0x63);
            EXPECT_TRUE(WaitForCredit(station, 20) || WaitForCredit(station, 20) || WaitForCredit(station, 20));
        },
        [&](StationUnderTest& station) { made = &station; });
    EXPECT_EQ(validator.BillsInBox(), 1);
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
