// A payout the attendant settled before the board showed its count, on the
// whole station: the coins and hoppers board pays the player's cash-out of
// 10 at once and falls silent; the attendant comes with the demo's card,
// counts 4 coins in the tray on the settle page (the rest back on the
// credit) and the station restarts. The board answers again with its count
// of 10 while the player cashes out the 6 once more: the 6 coins nobody had
// counted go to the technician's meter, never to the second cash-out, and
// the hopper is not given that cash-out before its count was seen.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "TStandaloneBalanceManager.h"
#include "support/CoinsBoard.h"
#include "support/DemoRows.h"
#include "support/OperatorMenuStation.h"
#include "support/RfidReaderPeer.h"
#include "terminal/drv/money/RiRodod/coinsdrv_data.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleConfirmButton2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/operator/TPayoutSettlePanel.h"
#include "station/StationModules.h"
#include "terminal/keys/TAdminKeySystem.h"

namespace station_test {
namespace {

class StationSettledPayout : public OperatorMenuFixture {
protected:
    StationSettledPayout()
    {
        EXPECT_GT(ApplyDemoRows(tdb), 0u);
        Setting("TOUCH_TYPE", "1");
        Setting("BILL_CURRENCY", "EUR");
        Setting("ADMIN_KEY_TYPE", "1064960");
        Setting("ADMIN_KEY_PORT", keyReader.Path());
        Setting("COIN_SYS_TYPE", std::to_string(TMoneyAcceptor::COIN_HOPPER_BOARD));
        Setting("COIN_SYS_PORT", board.Path());
        board.SetHopperStock(1, 50);
        mAttempts = coinsdrv::gExchangeAttempts;
        coinsdrv::gExchangeAttempts = 2;
    }
    ~StationSettledPayout() override { coinsdrv::gExchangeAttempts = mAttempts; }

    int64_t Settled() { return tdb.QueryInt("select coalesce(max(SETTLED), -1) from DEVICE_PAYOUTS where DEVICE = 1"); }
    static TPayoutSettlePanel* Page() { return TPanelMenu::Instance()->SettlePanel(); }
    // A page's entry; a button that asks before it acts carries the stage
    // of its question after its id.
    static const gcn::Widget* Entry(const gcn::Widget* menu, const std::string& id)
    {
        for (const char* stage : {"", "_PRESS1", "_PRESS2"})
            if (const gcn::Widget* entry = ByAction(menu, id + stage))
                return entry;
        return nullptr;
    }
    static bool Shown(StationUnderTest& station, const std::function<const gcn::Widget*()>& widget)
    {
        return OnDraw<bool>(station, [&] {
            for (const gcn::Widget* w = widget(); w != nullptr; w = w->getParent())
                if (!w->isVisible())
                    return false;
            return widget() != nullptr;
        });
    }
    // The player's CASH OUT and its confirmation, touched.
    static void CashOut(StationUnderTest& station)
    {
        const SDL_Point confirm = CashOutConfirmation(station);
        ASSERT_GE(confirm.x, 0) << "CASH OUT is not offered";
        Touch(confirm);
    }

    // The attendant's card on the reader, Unlock, and on the settle page the
    // coins in the tray counted one by one and settled, the rest back on the
    // credit; the card taken out.
    void AttendantSettles(StationUnderTest& station, int tray)
    {
        // Once nothing but the payout in doubt holds the station.
        ASSERT_TRUE(WaitLong([&] {
            return !Logic<bool>(station, [&] { return station.pClient->Lock.IsIDLocked(TMoneyAcceptor::LOCK_HOPPER_PAYOUT); });
        }));
        keyReader.Card(OperatorCard("attendant"));
        ASSERT_TRUE(WaitLong([&] { return Shown(station, [] { return TPanelMenu::Instance(); }); }));
        Touch(Find(station, [] { return Entry(TPanelMenu::Instance(), "btnUnlock"); }));
        ASSERT_TRUE(WaitLong([&] { return Shown(station, [] { return Page(); }); }))
            << "no settle page: " << OnDraw<std::string>(station, [] { return BoxLastLines(TPanelMenu::Instance()->pMessageBox); });
        for (int i = 0; i < tray; ++i) {
            Touch(Find(station, [] { return ByAction(Page(), "btnSettle1"); }));
            const std::string want = "Paid: " + std::to_string(i + 1);
            ASSERT_TRUE(WaitLong([&] {
                return OnDraw<std::string>(station, [] { return Page()->PaidLabel()->getCaption(); }).rfind(want, 0) == 0;
            }));
        }
        const auto settle = [] { return Entry(Page(), TPayoutSettlePanel::kSettleId); };
        Touch(Find(station, settle));
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                const auto* button = dynamic_cast<const TStyleConfirmButton2*>(settle());
                return button != nullptr && button->isInConfirmation();
            });
        }));
        Touch(Find(station, settle));
        ASSERT_TRUE(WaitLong([&] { return Held() == 0; })) << "not settled";
        keyReader.Card("");
        ASSERT_TRUE(WaitLong([&] { return !OnDraw<bool>(station, [] { return TPanelMenu::IsAttendantMenuOpened(); }); }));
    }


    CoinsBoard board;
    RfidReaderPeer keyReader;
    int mAttempts = 0;
};

TEST_F(StationSettledPayout, LateCoinsAfterASettlementAndARestartNeverPayTheNextCashOut)
{
    PayIn(10);
    int64_t in = 10;
    MoneyInvariant invariant(tdb.Path(), kClient);
    // The board pays each payout at once, and its count ends where the last
    // payout's (also 10) did: it cannot tell what it paid.
    board.SetHopperPaid(1, 10);
    board.PayInBurst(true);
    int64_t handpaid = 0;
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitLong([&] { return Logic<bool>(station, [&] { return Money(station)->IsHopperCommunicationOK(1); }); }));
        CashOut(station);
        std::string message;
        ASSERT_TRUE(WaitLong([&] {
            message = Message(station);
            return message.find("Payout not confirmed by the device.") != std::string::npos;
        })) << message;
        EXPECT_EQ(board.Paid(1), 10) << "the board paid it all at once";
        EXPECT_EQ(Held(), 10);
        // The attendant counts 4 of the 10 coins in the tray.
        ASSERT_NO_FATAL_FAILURE(AttendantSettles(station, 4));
        EXPECT_EQ(Balance(), 6);
        EXPECT_EQ(Meter(401), 4);
        EXPECT_EQ(Settled(), 1);
        EXPECT_TRUE(Logic<bool>(station, [&] { return Money(station)->AwaitsCountAfterSettlement(1); }));

        // The player cashes out the 6: the hopper, whose count is not seen
        // yet, is not given it; the attendant pays it.
        const size_t sendings = board.Board().Sent(0x18);
        ASSERT_TRUE(WaitLong([&] { return CashOutConfirmation(station).x >= 0; })) << "CASH OUT is not offered";
        CashOut(station);
        ASSERT_TRUE(WaitLong([&] { return Logic<bool>(station, [&] { return Keys(station)->isHandpayInsteadOfPayout(); }); }));
        handpaid = static_cast<int64_t>(Logic<uint64_t>(station, [&] { return Keys(station)->GetPayoutCredit(); }));
        EXPECT_EQ(handpaid, 6);
        EXPECT_EQ(Logic<int>(station, [&] { return Keys(station)->HandpayCommit(); }), 0);
        EXPECT_EQ(board.Board().Sent(0x18), sendings) << "the hopper was given the second cash-out";
        EXPECT_EQ(Settled(), 1) << "the settled record was replaced";

        // The attendant's Unlock says why the hopper pays nothing, inside
        // the menu's message box.
        keyReader.Card(OperatorCard("attendant"));
        ASSERT_TRUE(WaitLong([&] { return Shown(station, [] { return TPanelMenu::Instance(); }); }));
        Touch(Find(station, [] { return Entry(TPanelMenu::Instance(), "btnUnlock"); }));
        const std::string why = "Hopper 1: settled\nno payout until its count is seen\n";
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<std::string>(station, [] { return BoxLines(TPanelMenu::Instance()->pMessageBox); })
                       .find(why) != std::string::npos;
        })) << OnDraw<std::string>(station, [] { return BoxLastLines(TPanelMenu::Instance()->pMessageBox); });
        EXPECT_TRUE(OnDraw<bool>(station, [&] {
            TMessageBox* box = TPanelMenu::Instance()->pMessageBox;
            for (int line = 0; line < 5; ++line)
                if (TLBCell* cell = box->GetCell(0, line))
                    if (cell->getFont() == nullptr || cell->getFont()->getWidth(cell->getCaption()) > cell->getWidth())
                        return false;
            return true;
        })) << "a text runs out of its line";
        KeepShot(station, "settled-awaits-count-unlock.png");
        keyReader.Card("");
        ASSERT_TRUE(WaitLong([&] { return !OnDraw<bool>(station, [] { return TPanelMenu::IsAttendantMenuOpened(); }); }));
    });
    EXPECT_EQ(Balance(), 0);
    EXPECT_TRUE(invariant.Holds());

    // Restarted: the board answers with its count of 10, which is that
    // payout's; the 6 nobody counted go to the technician's meter, then the
    // hopper pays again.
    PayIn(3);
    in += 3;
    MoneyInvariant restarted(tdb.Path(), kClient);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitLong([&] { return !Logic<bool>(station, [&] { return Money(station)->AwaitsCountAfterSettlement(1); }); }));
        EXPECT_EQ(Meter(TMoneyAcceptor::METER_PAID_AFTER_SETTLEMENT), 6);
        EXPECT_EQ(Settled(), 2);
        EXPECT_EQ(Balance(), 3) << "a late coin touched the balance";
        ASSERT_TRUE(WaitLong([&] { return CashOutConfirmation(station).x >= 0; })) << "CASH OUT is not offered";
        CashOut(station);
        EXPECT_TRUE(WaitLong([&] { return board.Paid(1) == 13 && Meter(401) == 4 + 3 && Balance() == 0; }))
            << "coins " << board.Paid(1) << ", booked " << Meter(401) << ", balance " << Balance();
        EXPECT_LE(Settled(), 0) << "the next payout's hold replaced the settled record";
    });
    EXPECT_EQ(Meter(TMoneyAcceptor::METER_PAID_AFTER_SETTLEMENT), 6) << "the new payout's coins counted late";
    EXPECT_EQ(Meter(401) + Meter(TMoneyAcceptor::METER_PAID_AFTER_SETTLEMENT), board.Paid(1)) << "each coin once";
    // What left: every coin and the attendant's handpay; the 6 coins the
    // attendant did not count left as well as their credit, which the
    // technician's meter names.
    EXPECT_EQ(board.Paid(1) + handpaid + Balance(), in + Meter(TMoneyAcceptor::METER_PAID_AFTER_SETTLEMENT))
        << "coins " << board.Paid(1) << ", handpaid " << handpaid;
    EXPECT_TRUE(restarted.Holds());
}

} // namespace
} // namespace station_test
