#pragma once
// The opening the player screen tests share: credit paid in, the station
// run and the next round open for bets, the money's snapshot taken with the
// credit in.

#include <cstdint>
#include <functional>
#include <memory>

#include "station/StationScreen.h"
#include "support/MoneyInvariant.h"

namespace station_test {

class OpenedRoundFixture : public StationScreenFixture {
protected:
    // `credits` paid in, the simulator at the start of its script, the
    // station up to the next round open for bets (the simulator holding
    // `winNumber` when one is given); `play` drives it from there.
    void PlayFromOpenBetting(int64_t credits, int winNumber, const std::function<void(StationUnderTest&)>& play)
    {
        PayIn(credits);
        invariant = std::make_unique<MoneyInvariant>(tdb.Path(), kClient);
        sim.Control("sim.goto", 0);
        RunStation([&](StationUnderTest& station) {
            ASSERT_NO_FATAL_FAILURE(OpenBetting(station, credits, winNumber));
            play(station);
        });
    }

    // The money's snapshot before the station ran.
    std::unique_ptr<MoneyInvariant> invariant;
};

} // namespace station_test
