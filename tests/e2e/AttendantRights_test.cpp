// The demo's operator cards on the whole station where a right or an
// outcome is easy to overstate: a command file dropped in the station's
// command folder acts with the rights of the card in; a setup page saves,
// and the machine page acts, only for a card in with the page's right; the
// attendant's payout of two credit kinds names the part the database
// refused; the attendant's unlock with a door open says the station stays
// locked and who clears it.
#include <fstream>

#include "support/OperatorCardsStation.h"
#include "support/RzBoard.h"
#include "TStandaloneBalanceManager.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/operator/TMachineConfig.h"

namespace station_test {
namespace {

// The entries the attendant's card must never see, each with its right.
const Granted kGuarded[] = {
    {"btnSetup", 22},     // any setup right; the demo's attendant holds none
    {"btnLifetime", 5},   // Lifetime Counter
};

class AttendantRights : public OperatorCardsFixture {
protected:
    static TAdminKeySystem* Keys(StationUnderTest& station)
    {
        return dynamic_cast<TAdminKeySystem*>(station.GetModuleByName("AdminKeySystem1"));
    }

    static int KeyNumber(StationUnderTest& station)
    {
        int number = 0;
        OnLogic(station, [&] { number = Keys(station)->GetCurrentKeyNumber(); });
        return number;
    }

    // A few frames drawn: what an action changed shows by then.
    static void Frames(StationUnderTest& station)
    {
        for (int frame = 0; frame < 10; ++frame)
            OnDraw<int>(station, [] { return 0; });
    }

    static std::string MenuMessage(StationUnderTest& station)
    {
        return OnDraw<std::string>(station, [] { return BoxLastLines(TPanelMenu::Instance()->pMessageBox); });
    }

    // The menu's entry touched twice: a button that asks before it acts.
    void TouchTwice(StationUnderTest& station, const char* id)
    {
        const auto entry = [id] { return Entry(TPanelMenu::Instance(), id); };
        Touch(Find(station, entry));
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                auto* button = dynamic_cast<const TStyleConfirmButton2*>(entry());
                return button == nullptr || button->isInConfirmation();
            });
        }));
        if (OnDraw<bool>(station, [&] { return dynamic_cast<const TStyleConfirmButton2*>(entry()) != nullptr; }))
            Touch(Find(station, entry));
    }
};

TEST_F(AttendantRights, ACommandFileActsWithTheRightsOfTheCardInAndNeverRaisesThem)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        CardIn(station, "attendant");
        ASSERT_EQ(ShownEntries(station, &MainMenu, Ids(kGuarded), {}), std::set<std::string>{});
        Command("OPEN_ADMIN_MENU_FULL_ACCESS");
        ASSERT_TRUE(Logged("Command 'OPEN_ADMIN_MENU_FULL_ACCESS' refused"));
        // A login with the technician's code as PIN would be every right too.
        Command(std::string("OPEN_ADMIN_MENU_CUSTOM_ACCESS_WITH_PIN ") + OperatorKeyCode("technician") + " ");
        ASSERT_TRUE(Logged("Command 'OPEN_ADMIN_MENU_CUSTOM_ACCESS_WITH_PIN' refused"));
        // A software update is the technician's.
        Command("AUTO_START_USB_UPDATE");
        ASSERT_TRUE(Logged("Command 'AUTO_START_USB_UPDATE' refused"));
        Frames(station);
        EXPECT_EQ(ShownEntries(station, &MainMenu, Ids(kGuarded), {}), std::set<std::string>{})
            << "the attendant's card shows what it grants and no more";
        EXPECT_EQ(Count(LogText(), "(_ROOT_PERMIT_) was inserted"), 0);
        EXPECT_EQ(KeyNumber(station), 1) << "the attendant's card is still the key in";
        EXPECT_FALSE(OnDraw<bool>(station, [&] { return Shown(SetupMenu()); }));
        CardOut(station);

        // The technician's card holds every right: full access is its own.
        CardIn(station, "technician");
        Command("OPEN_ADMIN_MENU_FULL_ACCESS");
        ASSERT_TRUE(Logged("Key 9 (_ROOT_PERMIT_) was inserted"));
        const std::set<std::string> all = {"btnSetup", "btnLifetime"};
        EXPECT_EQ(ShownEntries(station, &MainMenu, Ids(kGuarded), all), all);
        Command("AUTO_START_USB_UPDATE");
        ASSERT_TRUE(Logged("Command 'AUTO_START_USB_UPDATE' recived from File", 2));
        EXPECT_EQ(Count(LogText(), "Command 'AUTO_START_USB_UPDATE' refused"), 1) << "the technician's card may";
    });
}

// The machine page was opened by the technician and stays open (the menu
// is kept at key-out here): neither the seconds after the card went nor
// the attendant's card save it or work its actions.
TEST_F(AttendantRights, ASetupPageSavesAndActsOnlyForACardWithItsRight)
{
    Setting("CLOSE_ADMIN_MENU_ON_KEY_OUT", "0");
    // The grace after a key-out held open for the whole test.
    Setting("ADMIN_KEEP_AUTHENTICATED_DELAY", "600000");
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        CardIn(station, "technician");
        const auto page = [] { return SetupMenu()->pMachineConfig; };
        ASSERT_TRUE(OpenSetupPage(station, "btnMachine", page));
        const std::string chosen = OnDraw<std::string>(station, [&] {
            for (const auto& value : page()->pvsMaxCredits->ValueList())
                if (value.StrValue != page()->pvsMaxCredits->GetstrValue())
                    return value.StrValue;
            return std::string();
        });
        ASSERT_FALSE(chosen.empty());
        const std::string shownFirst = OnDraw<std::string>(station, [&] { return page()->pvsMaxCredits->GetstrValue(); });
        ASSERT_TRUE(Choose(station, [&] { return page()->pvsMaxCredits; }, chosen));
        const auto stored = [&] {
            return tdb.QueryInt("select count(*) from CONFIGURATION where ATTR_NAME = 'MAX_CREDITS' and "
                                "ATTR_STRING_VALUE = ?",
                                {chosen});
        };
        ASSERT_EQ(stored(), 0);
        // Save as a touch or a deck key gives it, whether or not the button
        // shows enabled.
        const auto save = [&] {
            OnLogic(station, [&] { page()->action(gcn::ActionEvent(page(), "btnRepeat")); });
            Frames(station);
        };

        keyReader.Card("");
        ASSERT_TRUE(WaitLong([&] { return KeyNumber(station) == -1; }));
        ASSERT_TRUE(OnDraw<bool>(station, [&] { return Shown(page()); })) << "the page stays open";
        save();
        EXPECT_EQ(stored(), 0) << "saved in the seconds after the card went";
        EXPECT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return !page()->pBtnOK->isEnabled(); }); }))
            << "Save shows no card";

        keyReader.Card(OperatorCard("attendant"));
        ASSERT_TRUE(WaitLong([&] { return KeyNumber(station) == 1; }));
        Frames(station);
        ASSERT_TRUE(OnDraw<bool>(station, [&] { return page()->isVisible(); }));
        save();
        EXPECT_EQ(stored(), 0) << "saved for a card without the page's right";
        // The payment strip's and the coins page's actions, their buttons
        // hidden: nothing for the attendant's card.
        auto* money = dynamic_cast<TMoneyAcceptor*>(station.GetModuleByName("MoneyAcceptor1"));
        ASSERT_NE(money, nullptr);
        OnLogic(station, [&] {
            for (const char* id : {"btnBigSeries", "btnPay", "btnLock"})
                page()->action(gcn::ActionEvent(page(), id));
        });
        Frames(station);
        bool testMode = true;
        OnLogic(station, [&] { testMode = money->isTestMode(); });
        EXPECT_FALSE(testMode) << "refill mode set by a card without the recycler's right";
        EXPECT_FALSE(OnDraw<bool>(station, [&] { return page()->pCoinsSetup->isVisible(); }))
            << "the coins page opened for a card without its right";

        // The technician's card saves.
        keyReader.Card("");
        ASSERT_TRUE(WaitLong([&] { return KeyNumber(station) == -1; }));
        keyReader.Card(OperatorCard("technician"));
        ASSERT_TRUE(WaitLong([&] { return KeyNumber(station) == 2; }));
        ASSERT_TRUE(WaitLong([&] { return OnDraw<bool>(station, [&] { return page()->pBtnOK->isEnabled(); }); }));
        // The card finds the stored value: what was chosen before the card
        // went is not stored by its Save.
        EXPECT_TRUE(OnDraw<bool>(station, [&] {
            return page()->isVisible() && page()->pvsMaxCredits->GetstrValue() == shownFirst;
        })) << "the page shows what is stored";
        // The technician's Save acts, and stores nothing chosen before.
        save();
        EXPECT_TRUE(WaitLong([&] {
            return OnDraw<std::string>(station, [&] { return BoxLastLines(page()->pMessageBox); })
                       .find("PARAMETERS SAVED!") != std::string::npos;
        })) << "the technician's Save";
        EXPECT_EQ(stored(), 0) << "a value chosen before the card went stored";
    });
}

class AttendantMoney : public AttendantRights {
protected:
    AttendantMoney()
    {
        Setting("IOBOARD_TYPE", std::to_string(0x802000));
        Setting("IOBOARD_PORT", board.Path());
        Setting("HOPER_1_WAY", "0");
        Setting("LOCK_IF_BIG_DOOR_OPEN", "1");
    }

    RzBoard board;
};

// The player holds cashable and non-restricted credit; the database refuses
// the non-restricted payout: the menu reports what was paid and names the
// rest, which stays on the player's credit.
TEST_F(AttendantMoney, APayoutOfTwoKindsNamesThePartNotBooked)
{
    PayIn(60, 1008);
    PayIn(40, 1009);
    tdb.Exec("CREATE EXCEPTION E_NO_NON_RESTRICTED_OUT 'non-restricted payout refused'");
    tdb.Exec("CREATE TRIGGER NO_NON_RESTRICTED_OUT FOR MONETARY BEFORE INSERT AS BEGIN IF (NEW.MON_C_ID = 1009 AND "
             "NEW.DIRECTION = 'OUT') THEN EXCEPTION E_NO_NON_RESTRICTED_OUT; END");
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        // The attendant pays what the station has read of the balance.
        ASSERT_TRUE(WaitForCredit(station, 100));
        CardIn(station, "attendant");
        ASSERT_NO_FATAL_FAILURE(TouchTwice(station, "btnPayout"));
        std::string shown;
        EXPECT_TRUE(WaitLong([&] {
            shown = MenuMessage(station);
            return shown.find("paid") != std::string::npos;
        })) << shown;
        EXPECT_EQ(shown.find("Payout OK!"), std::string::npos) << shown;
        EXPECT_NE(shown.find("Not paid"), std::string::npos) << shown;
        EXPECT_TRUE(Logged("not paid, still on the balance: 0 cashable, 40 non-restricted"));
        CardOut(station);
    });
    const MoneyState after = invariant.Now();
    EXPECT_EQ(after.moneyOut - invariant.Before().moneyOut, 60) << "the cashable part booked once";
    EXPECT_EQ(after.balance[2], 40) << "the non-restricted part still the player's";
    EXPECT_EQ(after.balance[1], 0);
    EXPECT_TRUE(invariant.Holds());
}

// The big door open: the attendant's Unlock clears the player's lock, but
// the door's lock stays until the door is closed, and the menu says so.
TEST_F(AttendantMoney, UnlockWithTheDoorOpenSaysTheStationStaysLockedUntilTheDoorCloses)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        board.Input(0x80 | 81);
        ASSERT_TRUE(WaitLong([&] { return Locked(station, TStandaloneBalanceManager::LOCK_DOORS); }));
        CardIn(station, "attendant");
        Touch(Find(station, [] { return Entry(TPanelMenu::Instance(), "btnUnlock"); }));
        std::string shown;
        EXPECT_TRUE(WaitLong([&] {
            shown = MenuMessage(station);
            return shown.find("still locked") != std::string::npos;
        })) << shown;
        EXPECT_EQ(shown.find(": OK"), std::string::npos) << shown;
        EXPECT_NE(shown.find("Close the door"), std::string::npos) << shown;
        EXPECT_TRUE(Locked(station, TStandaloneBalanceManager::LOCK_DOORS)) << "the door's lock rightly stays";
        CardOut(station);
        board.Input(81);
        EXPECT_TRUE(WaitLong([&] { return !Locked(station, TStandaloneBalanceManager::LOCK_DOORS); }))
            << "closing the door unlocks";
    });
}

} // namespace
} // namespace station_test
