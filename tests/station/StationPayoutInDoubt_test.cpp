// A cash-out through the coins and hoppers board in the whole station, the
// player's CASH OUT touched on the screen, whose payout the board never
// answers and never shows: the station neither books nor hands the credits
// to the attendant (the board may still pay them, they stay held for it),
// holds, and its screen says why; the attendant's key lets it go on.
#include "StationScreen.h"

#include <cstdlib>
#include <filesystem>
#include <set>

#include "TStandaloneBalanceManager.h"
#include "support/CoinsBoard.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/drv/money/RiRodod/coinsdrv_data.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/player/TLastGames.h"

namespace station_test {
namespace {

class StationPayoutInDoubt : public StationScreenFixture {
protected:
    StationPayoutInDoubt()
    {
        // Touches in the screen's coordinates; hopper 1 pays 1 EUR coins.
        Setting("TOUCH_TYPE", "1");
        Setting("COIN_SYS_TYPE", std::to_string(TMoneyAcceptor::COIN_HOPPER_BOARD));
        Setting("COIN_SYS_PORT", board.Path());
        Setting("BILL_CURRENCY", "EUR");
        board.SetHopperStock(1, 50);
        mAttempts = coinsdrv::gExchangeAttempts;
        coinsdrv::gExchangeAttempts = 2;  // an unanswered command is given up sooner
    }
    ~StationPayoutInDoubt() override { coinsdrv::gExchangeAttempts = mAttempts; }

    // F6: the screen as a picture, kept in STATION_SHOT_DIR when that is set.
    void Screenshot(StationUnderTest& station)
    {
        std::string made;
        ASSERT_NO_FATAL_FAILURE(ScreenshotByKey(station, made));
        EXPECT_GT(Colours(made), 20u) << made << ": not the station's screen";
        if (const char* keep = std::getenv("STATION_SHOT_DIR"))
            std::filesystem::copy_file(made, std::string(keep) + "/payout-in-doubt.png",
                                       std::filesystem::copy_options::overwrite_existing);
    }

    CoinsBoard board;
    int mAttempts = 0;
};

TEST_F(StationPayoutInDoubt, APayoutTheBoardNeverConfirmsHoldsTheStationAndTheScreenSaysWhy)
{
    PayIn(3);
    MoneyInvariant invariant(tdb.Path(), kClient);
    // Every sending of the payout is lost.
    board.Board().Script(0x18, BoardFramePeer::DROP, 2);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        auto* money = dynamic_cast<TMoneyAcceptor*>(station.GetModuleByName("MoneyAcceptor1"));
        ASSERT_NE(money, nullptr);
        ASSERT_TRUE(WaitLong([&] {
            bool ready = false;
            OnLogic(station, [&] { ready = money->IsHopperCommunicationOK(1); });
            return ready;
        }));
        const SDL_Point confirm = CashOutConfirmation(station);
        ASSERT_GE(confirm.x, 0);
        Touch(confirm);
        ASSERT_TRUE(board.Board().WaitSent(0x18, 2)) << "the payout was sent";

        std::string message;
        EXPECT_TRUE(WaitLong([&] {
            message = Message(station);
            return message.find("Payout not confirmed by the device.") != std::string::npos;
        })) << message;
        EXPECT_NE(message.find("--- HOPPER ERROR ---"), std::string::npos) << message;
        EXPECT_NE(message.find("Please call the attendant."), std::string::npos) << message;
        EXPECT_NE(message.find("3,00 EUR wait for the device."), std::string::npos) << message;
        Screenshot(station);

        bool handpay = true;
        OnLogic(station, [&] {
            auto* keys = dynamic_cast<TAdminKeySystem*>(station.GetModuleByName("AdminKeySystem1"));
            handpay = keys == nullptr || keys->isHandpayInsteadOfPayout();
        });
        EXPECT_FALSE(handpay) << "no handpay for credits the board may still pay";
        EXPECT_EQ(board.Paid(1), 0);
        EXPECT_EQ(Held(), 3) << "nothing booked, all held for the hopper";
        EXPECT_EQ(Balance(), 0);
        EXPECT_TRUE(invariant.Holds());

        // The attendant's key, in and out at once: the hold is released.
        OnLogic(station, [&] {
            auto* balance = dynamic_cast<TStandaloneBalanceManager*>(station.pClient->BalanceManager());
            ASSERT_NE(balance, nullptr);
            balance->OnAdminKeyIn();
            balance->OnAdminKeyOut();
        });
        EXPECT_TRUE(WaitLong([&] {
            bool held = true;
            OnLogic(station, [&] { held = station.pClient->Lock.IsIDLocked(TMoneyAcceptor::LOCK_HOPPER_ERROR); });
            return !held && Message(station).find("Payout not confirmed") == std::string::npos;
        })) << Message(station);
    });
    EXPECT_EQ(Held(), 3) << "released, the credits still wait for the hopper";
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
