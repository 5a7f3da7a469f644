// A button that asks for a second touch takes it whenever it comes inside
// its time, on the running station with the demo's cards: the attendant's
// handpay paid by a second touch a while after the first, and the countdown
// of the time left shown on the button meanwhile.
#include <unistd.h>

#include "support/OperatorCardsStation.h"

namespace station_test {
namespace {

class ConfirmTouches : public OperatorCardsFixture, public ::testing::WithParamInterface<int> {};

// The second touch this many milliseconds after the first.
TEST_P(ConfirmTouches, TheHandpayIsPaidByASecondTouchInsideItsTime)
{
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(StartWithABillOf20(station));
        uint64_t handpay = 0;
        ASSERT_NO_FATAL_FAILURE(WinAHandpay(station, handpay));
        const MoneyState atHandpay = invariant.Now();
        CardIn(station, "attendant");
        const auto payout = [] { return Entry(TPanelMenu::Instance(), "btnPayout"); };
        const auto asking = [&] {
            return OnDraw<bool>(station, [&] {
                auto* button = dynamic_cast<const TStyleConfirmButton2*>(payout());
                return button != nullptr && button->isInConfirmation();
            });
        };
        Touch(Find(station, payout));
        ASSERT_TRUE(WaitLong(asking));
        usleep(static_cast<useconds_t>(GetParam()) * 1000);
        const std::string left = OnDraw<std::string>(station, [&] {
            auto* button = dynamic_cast<const TStyleConfirmButton2*>(payout());
            return button != nullptr ? button->getCaption2() : std::string();
        });
        EXPECT_NE(left.find("sec"), std::string::npos) << "the time left is shown: \"" << left << "\"";
        Touch(Find(station, payout));
        EXPECT_TRUE(WaitLong([&] { return !Locked(station, TAdminKeySystem::LOCK_ID_HANDPAY); }))
            << "the second touch " << GetParam() << " ms after the first pays the handpay";
        ExpectHandpayBooked(invariant, atHandpay, handpay);
        CardOut(station);
    });
    EXPECT_TRUE(invariant.Holds());
}

// The player's LOCK locks on a second press inside its four seconds.
TEST_P(ConfirmTouches, ThePlayersLockTakesASecondPressInsideItsTime)
{
    // The lock is there for a player with credit.
    PayIn(100);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 100));
        const auto lock = [&] { return Panel(station)->pBtnLock; };
        Touch(Find(station, lock));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return Panel(station)->lockPending; }); }));
        usleep(static_cast<useconds_t>(GetParam()) * 1000);
        Touch(Find(station, lock));
        EXPECT_TRUE(WaitLong([&] { return Locked(station, TAnyGameClient::LOCK_ID_USER); }))
            << "the second press " << GetParam() << " ms after the first locks";
    });
}

INSTANTIATE_TEST_SUITE_P(After, ConfirmTouches, ::testing::Values(300, 1000, 2500));

} // namespace
} // namespace station_test
