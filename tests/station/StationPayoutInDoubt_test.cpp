// A cash-out through the coins and hoppers board in the whole station, the
// player's CASH OUT touched on the screen, whose payout the board never
// answers and never shows: the station neither books nor hands the credits
// to the attendant (the board may still pay them, they stay held for it),
// holds, and its screen says why; the attendant's key lets it go on.
#include "StationScreen.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <set>

#include "TLangMessages.h"
#include "TStandaloneBalanceManager.h"
#include "support/CoinsBoard.h"
#include "support/DemoRows.h"
#include "station/StationModules.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/drv/money/RiRodod/coinsdrv_data.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/player/TLastGames.h"

namespace station_test {
namespace {

class StationPayoutInDoubt : public StationScreenFixture {
protected:
    // german: the demo's catalogue and German as the station's language.
    explicit StationPayoutInDoubt(bool german = false)
    {
        if (german) {
            EXPECT_GT(ApplyDemoRows(tdb), 0u);
            Setting("DEF_LANGUAGE", std::to_string(TLangMessages::GERMAN));
        }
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
    void Screenshot(StationUnderTest& station, const std::string& name = "payout-in-doubt.png")
    {
        std::string made;
        ASSERT_NO_FATAL_FAILURE(ScreenshotByKey(station, made));
        EXPECT_GT(Colours(made), 20u) << made << ": not the station's screen";
        if (const char* keep = std::getenv("STATION_SHOT_DIR"))
            std::filesystem::copy_file(made, std::string(keep) + "/" + name,
                                       std::filesystem::copy_options::overwrite_existing);
    }

    // The player's CASH OUT touched once hopper 1 answers, and its payout
    // sent twice, each sending lost (as the board was scripted).
    void CashOutTheBoardLoses(StationUnderTest& station)
    {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_NE(Money(station), nullptr);
        ASSERT_TRUE(WaitLong([&] { return Logic<bool>(station, [&] { return Money(station)->IsHopperCommunicationOK(1); }); }));
        const SDL_Point confirm = CashOutConfirmation(station);
        ASSERT_GE(confirm.x, 0);
        Touch(confirm);
        ASSERT_TRUE(board.Board().WaitSent(0x18, 2)) << "the payout was sent";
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
        ASSERT_NO_FATAL_FAILURE(CashOutTheBoardLoses(station));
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

// The same on a German station: the lock's head and text in German, the
// amount held in the text; the language switched to English while the lock
// stands turns them into English, and the station restarted with the
// payout still in doubt shows them in its own German again. No text with
// the amount in it goes into the catalogue.
class StationPayoutInDoubtInGerman : public StationPayoutInDoubt {
protected:
    StationPayoutInDoubtInGerman() : StationPayoutInDoubt(true) {}

    static TLangMessages* Catalogue(StationUnderTest& station)
    {
        return dynamic_cast<TLangMessages*>(station.GetModuleByName("LangMessages1"));
    }
    static int Language(StationUnderTest& station)
    {
        return Logic<int>(station, [&] { return Catalogue(station)->CurrentLanguageID.load(); });
    }
    // The catalogue's next language until the station speaks `language`, as
    // the player's key would switch it (the key takes nothing while the
    // station is locked).
    static void SwitchTo(StationUnderTest& station, int language)
    {
        for (int turn = 0; turn < 3 && Language(station) != language; ++turn)
            OnDraw<int>(station, [&] { return Catalogue(station)->NextLanguage(); });
        ASSERT_EQ(Language(station), language);
    }
    // Until the lock's box holds all of `words`; its lines then.
    static std::string LockSays(StationUnderTest& station, const std::vector<std::string>& words)
    {
        std::string message;
        WaitLong([&] {
            message = Message(station);
            return std::all_of(words.begin(), words.end(),
                               [&](const std::string& w) { return message.find(w) != std::string::npos; });
        });
        for (const std::string& w : words)
            EXPECT_NE(message.find(w), std::string::npos) << w << " in\n" << message;
        return message;
    }
    // Texts of the English catalogue holding `part`.
    static std::vector<std::string> EnglishTextsWith(StationUnderTest& station, const std::string& part)
    {
        return Logic<std::vector<std::string>>(station, [&] {
            std::vector<std::string> found;
            if (TLangDescriptor* english = Catalogue(station)->GetDescriptor(TLangDescriptor::ENGLISH))
                for (const auto& [id, text] : english->Messages())
                    if (text.Message.find(part) != std::string::npos)
                        found.push_back(std::to_string(id) + ": " + text.Message);
            return found;
        });
    }
};

const std::vector<std::string> kGermanLock = {"--- HOPPER-FEHLER ---", "Auszahlung vom Gerät nicht bestätigt.",
                                              "3,00 EUR warten auf das Gerät.", "Bitte Personal rufen."};
const std::vector<std::string> kEnglishLock = {"--- HOPPER ERROR ---", "Payout not confirmed by the device.",
                                               "3,00 EUR wait for the device.", "Please call the attendant."};

TEST_F(StationPayoutInDoubtInGerman, TheLockSaysWhyInThePlayersLanguageWithTheAmountHeld)
{
    PayIn(3);
    MoneyInvariant invariant(tdb.Path(), kClient);
    board.Board().Script(0x18, BoardFramePeer::DROP, 2);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(CashOutTheBoardLoses(station));
        ASSERT_EQ(Language(station), TLangMessages::GERMAN);
        const std::string message = LockSays(station, kGermanLock);
        EXPECT_EQ(message.find("wait for the device"), std::string::npos) << message;
        Screenshot(station, "payout-in-doubt-german.png");
        EXPECT_EQ(EnglishTextsWith(station, "3,00"), std::vector<std::string>()) << "the amount went into the catalogue";

        // Switched while the lock stands: its words follow.
        ASSERT_NO_FATAL_FAILURE(SwitchTo(station, TLangDescriptor::ENGLISH));
        LockSays(station, kEnglishLock);
        EXPECT_TRUE(Logic<bool>(station, [&] { return station.pClient->Lock.IsIDLocked(TMoneyAcceptor::LOCK_HOPPER_ERROR); }));
        EXPECT_EQ(Held(), 3);
    });
    EXPECT_EQ(Held(), 3) << "still held for the hopper";

    // Restarted in the station's own German, the payout taken up again and
    // still in doubt.
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitLong([&] {
            return Logic<bool>(station, [&] { return station.pClient->Lock.IsIDLocked(TMoneyAcceptor::LOCK_HOPPER_ERROR); });
        })) << "the payout in doubt does not hold the restarted station";
        LockSays(station, kGermanLock);
        EXPECT_EQ(EnglishTextsWith(station, "3,00"), std::vector<std::string>()) << "the amount went into the catalogue";
    });
    EXPECT_EQ(Held(), 3);
    EXPECT_EQ(board.Paid(1), 0);
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
