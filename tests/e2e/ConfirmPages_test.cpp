// The operator pages' buttons that ask for a second touch take it whenever
// it comes inside their time, on the running station with the demo's
// attendant card: PayIN books the amount once, and the stations page's Lock
// locks the own station; the time left shows on the button meanwhile.
#include <unistd.h>

#include "support/OperatorCardsStation.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/operator/TOtherStationsPanel.h"
#include "terminal/gui/operator/TPayinPanel.h"

namespace station_test {
namespace {

// The second touch this many milliseconds after the first.
class ConfirmPages : public OperatorCardsFixture, public ::testing::WithParamInterface<int> {
protected:
    // The confirm button armed by a first touch, the second touch made
    // after the wait; the countdown read on the button in between.
    void ConfirmLate(StationUnderTest& station, const std::function<const gcn::Widget*()>& button)
    {
        const auto armed = [&] {
            return OnDraw<bool>(station, [&] {
                auto* confirm = dynamic_cast<const TStyleConfirmButton2*>(button());
                return confirm != nullptr && confirm->isInConfirmation();
            });
        };
        Touch(Find(station, button));
        ASSERT_TRUE(WaitLong(armed)) << "the first touch asks for a second";
        usleep(static_cast<useconds_t>(GetParam()) * 1000);
        const std::string left = OnDraw<std::string>(station, [&] {
            auto* confirm = dynamic_cast<const TStyleConfirmButton2*>(button());
            return confirm != nullptr ? confirm->getCaption2() : std::string();
        });
        EXPECT_NE(left.find("sec"), std::string::npos) << "the time left is shown: \"" << left << "\"";
        Touch(Find(station, button));
    }

    // A command of the stations page, at whichever stage of its question.
    static const gcn::Widget* StationCommand(const std::string& id)
    {
        const gcn::Widget* stations = TPanelMenu::Instance()->OtherStations();
        for (const char* stage : {"", "_PRESS1", "_PRESS2", "_PRESS3"})
            if (const gcn::Widget* w = ByAction(stations, id + stage); Shown(w))
                return w;
        return nullptr;
    }
};

TEST_P(ConfirmPages, PayinIsBookedOnceByASecondTouchInsideItsTime)
{
    Setting("ALLOW_PAYIN_BY_ATTENDANT", "1");
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunStation([&](StationUnderTest& station) {
        int64_t credits = 0;
        ASSERT_NO_FATAL_FAILURE(AttendantOpensPayin(station, 10.0, credits));
        const MoneyState before = invariant.Now();
        TouchPayinSteps(station, {"btnPayin10"});
        ASSERT_TRUE(PayinAmountReads(station, "10"));
        ASSERT_NO_FATAL_FAILURE(ConfirmLate(station, [] { return Entry(PayinPage(), TPayinPanel::kPayinId); }));
        SCOPED_TRACE("the second touch " + std::to_string(GetParam()) + " ms after the first");
        ExpectPaidIn(station, invariant, before, credits);
        CardOut(station);
    });
    EXPECT_TRUE(invariant.Holds());
}

TEST_P(ConfirmPages, TheStationsPagesLockLocksByASecondTouchInsideItsTime)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        CardIn(station, "attendant");
        Touch(Find(station, [] { return Entry(TPanelMenu::Instance(), "btnStations"); }));
        const auto lock = [] { return StationCommand("btnOdd"); };
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return lock() != nullptr; }); }))
            << "no Lock on the stations page";
        ASSERT_NO_FATAL_FAILURE(ConfirmLate(station, lock));
        EXPECT_TRUE(WaitLong([&] { return Locked(station, TAnyGameClient::LOCK_ID_GENERAL); }))
            << "the second touch " << GetParam() << " ms after the first locks";
        CardOut(station);
    });
}

INSTANTIATE_TEST_SUITE_P(After, ConfirmPages, ::testing::Values(300, 1000, 2500));

} // namespace
} // namespace station_test
