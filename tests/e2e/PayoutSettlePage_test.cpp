// The attendant's settlement of a payout the RZ board never confirmed, on
// the whole station with the demo's cards: the payout's credits wait held
// for the hopper; the attendant's Unlock opens the settle page, which names
// the device, what it was given and what the board showed; the attendant
// counts the tray and settles, the rest back on the credit, booked once.
// The player's CASH OUT finds nothing to pay meanwhile.
#include <cstdlib>
#include <filesystem>

#include "TStandaloneBalanceManager.h"
#include "support/OperatorCardsStation.h"
#include "support/RzBoard.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/operator/TPayoutSettlePanel.h"

namespace station_test {
namespace {

class PayoutSettlePage : public OperatorCardsFixture {
protected:
    PayoutSettlePage()
    {
        Setting("IOBOARD_TYPE", std::to_string(0x802000));
        Setting("IOBOARD_PORT", board.Path());
        board.SetHopperStock(1, 50);
    }

    static TPayoutSettlePanel* Page() { return TPanelMenu::Instance()->SettlePanel(); }
    static std::string Caption(StationUnderTest& station, TStyleLabel* (TPayoutSettlePanel::*label)() const)
    {
        return OnDraw<std::string>(station, [&] { return (Page()->*label)()->getCaption(); });
    }
    // The label's text fits inside its box.
    static bool Fits(StationUnderTest& station, TStyleLabel* (TPayoutSettlePanel::*label)() const)
    {
        return OnDraw<bool>(station, [&] {
            TStyleLabel* l = (Page()->*label)();
            return l->getFont() != nullptr && l->getFont()->getWidth(l->getCaption()) <= l->getWidth();
        });
    }
    static std::string MenuMessage(StationUnderTest& station)
    {
        return OnDraw<std::string>(station, [] { return BoxLastLines(TPanelMenu::Instance()->pMessageBox); });
    }
    void TouchOnPage(StationUnderTest& station, const char* id)
    {
        Touch(Find(station, [id] { return ByAction(Page(), id); }));
    }


    // The player's CASH OUT of 10, which the board never confirms: held for
    // the attendant.
    void CashOutLeftToTheAttendant(StationUnderTest& station)
    {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 10));
        ASSERT_TRUE(WaitLong([&] {
            bool ready = false;
            OnLogic(station, [&] {
                auto* money = dynamic_cast<TMoneyAcceptor*>(station.GetModuleByName("MoneyAcceptor1"));
                ready = money != nullptr && money->IsHopperCommunicationOK(1);
            });
            return ready;
        }));
        const SDL_Point confirm = CashOutConfirmation(station);
        ASSERT_GE(confirm.x, 0);
        Touch(confirm);
        std::string message;
        ASSERT_TRUE(WaitLong([&] {
            message = Message(station);
            return message.find("Payout not confirmed by the device.") != std::string::npos;
        })) << message;
    }

    RzBoard board;
};

TEST_F(PayoutSettlePage, TheAttendantSettlesAPayoutTheBoardNeverConfirmed)
{
    PayIn(10);
    MoneyInvariant invariant(tdb.Path(), kClient);
    board.Board().Script(0x18, BoardFramePeer::DROP, 20);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(CashOutLeftToTheAttendant(station));
        EXPECT_EQ(Held(), 10);
        EXPECT_EQ(Balance(), 0);
        // The driver has given the command up: nothing more can take it.
        ASSERT_TRUE(WaitLong([&] { return !Locked(station, TMoneyAcceptor::LOCK_HOPPER_PAYOUT); }));

        CardIn(station, "attendant");
        Touch(Find(station, [] { return Entry(TPanelMenu::Instance(), "btnUnlock"); }));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [] { return Page()->isVisible(); }); }))
            << "the settle page opens at the Unlock";
        const std::string device = Caption(station, &TPayoutSettlePanel::DeviceLabel);
        EXPECT_EQ(device, "Hopper 1: 10 given (10,00 EUR), 0 shown paid") << device;
        EXPECT_TRUE(Fits(station, &TPayoutSettlePanel::DeviceLabel)) << device;
        EXPECT_EQ(MenuMessage(station).find("waits for the device") != std::string::npos, true) << MenuMessage(station);
        KeepShot(station, "payout-settle-page.png");

        // The attendant counts three coins in the tray.
        for (int i = 0; i < 3; ++i) {
            TouchOnPage(station, "btnSettle1");
            const std::string want = "Paid: " + std::to_string(i + 1);
            EXPECT_TRUE(WaitLong([&] { return Caption(station, &TPayoutSettlePanel::PaidLabel).rfind(want, 0) == 0; }))
                << Caption(station, &TPayoutSettlePanel::PaidLabel);
        }
        EXPECT_TRUE(Fits(station, &TPayoutSettlePanel::PaidLabel));
        // Its action id carries the stage of its question.
        const TStyleConfirmButton2* settle = OnDraw<const TStyleConfirmButton2*>(station, [] {
            return dynamic_cast<const TStyleConfirmButton2*>(Entry(Page(), TPayoutSettlePanel::kSettleId));
        });
        ASSERT_NE(settle, nullptr);
        Touch(Find(station, [settle] { return settle; }));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return settle->isInConfirmation(); }); }));
        EXPECT_EQ(Held(), 10) << "the first touch only asks";
        Touch(Find(station, [settle] { return settle; }));
        EXPECT_TRUE(WaitLong([&] { return Held() == 0 && Balance() == 7; }))
            << "held " << Held() << ", balance " << Balance();
        const auto said = [&] {
            return OnDraw<std::string>(station, [] { return BoxLastLines(Page()->pMessageBox); });
        };
        EXPECT_TRUE(WaitLong([&] { return said().find("3 of 10 paid") != std::string::npos; })) << said();
        EXPECT_NE(said().find("Rest back on credit"), std::string::npos) << said();
        CardOut(station);
    });
    EXPECT_EQ(Balance(), 7);
    EXPECT_EQ(tdb.QueryInt("select coalesce(sum(COUNTER_VALUE), 0) from DIGITAL_COUNTERS where CLIENT_IP=? and "
                           "COUNTER_INDEX = 401",
                           {kClient}),
              3);
    EXPECT_TRUE(invariant.Holds());
}

// The demo's attendant card with its payout right taken away: the Unlock
// still clears the lock, but no settle page is offered, and the page opened
// all the same settles nothing. The credits stay held for the hopper.
TEST_F(PayoutSettlePage, ACardWithoutThePayoutRightSettlesNothing)
{
    std::string slot;
    for (const std::string n : {"1", "2"})
        if (TAdminKeySystem::CodeMatches(Config("KEY_" + n + "_CODE"), OperatorKeyCode("attendant")))
            slot = n;
    ASSERT_FALSE(slot.empty());
    std::string rights = Config("KEY_" + slot + "_RIGHTS");
    ASSERT_GT(rights.size(), static_cast<size_t>(TPayoutSettlePanel::kRightPayout));
    ASSERT_EQ(rights[TPayoutSettlePanel::kRightPayout], 'y');
    rights[TPayoutSettlePanel::kRightPayout] = 'n';
    Setting("KEY_" + slot + "_RIGHTS", rights);

    PayIn(10);
    MoneyInvariant invariant(tdb.Path(), kClient);
    board.Board().Script(0x18, BoardFramePeer::DROP, 20);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(CashOutLeftToTheAttendant(station));
        ASSERT_TRUE(WaitLong([&] { return !Locked(station, TMoneyAcceptor::LOCK_HOPPER_PAYOUT); }));

        CardIn(station, "attendant");
        Touch(Find(station, [] { return Entry(TPanelMenu::Instance(), "btnUnlock"); }));
        ASSERT_TRUE(WaitLong([&] { return !Locked(station, TMoneyAcceptor::LOCK_HOPPER_ERROR); }));
        ASSERT_TRUE(WaitLong([&] { return MenuMessage(station).find("Unlock: OK") != std::string::npos; }))
            << MenuMessage(station);
        EXPECT_FALSE(OnDraw<bool>(station, [] { return Page()->isVisible(); })) << "the settle page is offered";
        EXPECT_FALSE(OnDraw<bool>(station, [] { return TPayoutSettlePanel::Wanted(); }));

        // The page opened all the same: its steps and its settle act for
        // nothing.
        OnDraw<int>(station, [] { return Page()->Show(); });
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [] { return Page()->isVisible(); }); }));
        TouchOnPage(station, "btnSettle1");
        const TStyleConfirmButton2* settle = OnDraw<const TStyleConfirmButton2*>(station, [] {
            return dynamic_cast<const TStyleConfirmButton2*>(Entry(Page(), TPayoutSettlePanel::kSettleId));
        });
        ASSERT_NE(settle, nullptr);
        Touch(Find(station, [settle] { return settle; }));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return settle->isInConfirmation(); }); }));
        Touch(Find(station, [settle] { return settle; }));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return !settle->isInConfirmation(); }); }));
        EXPECT_TRUE(WaitLong([&] { return TouchesTaken(station); }));
        EXPECT_EQ(Held(), 10) << "settled without the right";
        EXPECT_EQ(Balance(), 0);
        CardOut(station);
    });
    EXPECT_EQ(Held(), 10);
    EXPECT_EQ(tdb.QueryInt("select count(*) from DIGITAL_COUNTERS where CLIENT_IP=? and COUNTER_INDEX = 401 and "
                           "COUNTER_VALUE <> 0",
                           {kClient}),
              0);
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
