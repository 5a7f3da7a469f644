// The machine setup page through the operator menu on a real database:
// the bill channels it saves become the station's money conversion rows
// (one transaction, checked first, reported only when stored), a
// denomination changed elsewhere rewrites them, the groups follow the key's
// rights and a saved menu language re-captions the menu.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "MyUtilsFiles.h"
#include "TLangMessages.h"
#include "support/KilledChild.h"
#include "support/SetupMenuTest.h"
#include "support/SliderOnScreen.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/meters/TMoneyConversions.h"
#include "terminal/gui/operator/TCoinsConfig.h"
#include "terminal/gui/operator/TMachineConfig.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/gui/operator/TSetupPanel.h"

using namespace tavik_sdl2;

namespace {

// Drives the machine setup page and its coins page by simulated taps and compares the outcome with
// what a temporary database then holds. The fixture seeds settings and old conversion rows before
// the application starts, then opens the page through the menu with a key of chosen rights. The
// tests change sliders, save, and read back the message box, the configuration and the conversion
// rows as plain text. Two further tests work as a pair: a parent starts this test program again as
// a child, which stops at a chosen statement of a rewrite, and the parent checks which rows
// survived the kill.
constexpr const char* kStation = "TERMINAL_1";

// Writes the settings under the client GLOBAL, so a test that needs other values updates these
// rows instead of adding its own. The starting denomination is 1 EUR for 100 credits, and all 14
// bill and 8 coin channels start at 0, the value that yields no conversion row.
void SeedSettings(const TempDatabase& tdb)
{
    const auto global = [&](const std::string& name, const std::string& value) {
        tdb.Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('GLOBAL', ?, ?)",
                 {name, value});
    };
    global("BILL_CURRENCY", "EUR");
    global("BILL_CURRENCY_TO_CREDIT", "1");
    global("BILL_CREDIT_TO_CURRENCY", "100");
    // 270336 is 0x42000, the number the device list test expects for "SSP Protocol". A device
    // other than NONE is needed here, because NONE disables the bill channel sliders the tests
    // tap.
    global("BILL_ACC_TYPE", "270336");
    global("COIN_SYS_TYPE", "0");
    for (int n = 1; n <= 14; ++n)
        global("BILL_" + std::to_string(n) + "_VALUE", "0");
    for (int n = 1; n <= 8; ++n)
        global("COIN_" + std::to_string(n) + "_VALUE", "0");
    global("MAX_CREDITS", "999999999");
    global("DEF_LANGUAGE", "11");
    global("MENU_LANGUAGE", "11");
}

// "id coefficient description value type" of every row of the station.
std::vector<std::string> Rows(TDBManager* db, const std::string& client = kStation)
{
    // The row is joined into one string by the database, so the numbers come back with their
    // column's decimals, such as 100.000000 or 50.00. The expected strings have to carry the same
    // decimals. Ordering by id makes the vectors comparable and puts the highest channel last,
    // which the tests reading back() rely on.
    return db->ExecuteSync<std::vector<std::string>>(
        [&](TGameDBSrv*, IBPP::Statement& st, IBPP::Transaction&) {
            st->Prepare("SELECT MON_C_ID || ' ' || MON_C_COEFFICIENT || ' ' || MON_DESCRIPTION || ' ' || MON_VALUE "
                        "|| ' ' || MON_CREDIT_TYPE FROM MONETARY_CONVERSION WHERE CLIENT_IP = ? ORDER BY MON_C_ID");
            st->Set(1, client);
            st->Execute();
            std::vector<std::string> rows;
            std::string row;
            while (st->Fetch()) {
                st->Get(1, row);
                rows.push_back(row);
            }
            return rows;
        },
        {"query failed"}, 0, false, true, false);
}

// The nine rows a rewrite stores whatever the channels hold. They differ between denominations
// only in the coefficient, the credits for one currency unit. The last number is the credit type:
// 10 restricted, 11 cashable, 12 non-restricted. The ids are ascending and below 2000, so a test
// can append its bill rows (from 2000) and then its coin rows (from 3000) and still match the
// order of Rows().
std::vector<std::string> CreditKindRows(const std::string& coefficient)
{
    return {"1001 " + coefficient + " Key Restricted 1.00 10",
            "1002 " + coefficient + " Key Cashable 1.00 11",
            "1003 " + coefficient + " AFT Restricted 1.00 10",
            "1004 " + coefficient + " AFT Cashable 1.00 11",
            "1005 " + coefficient + " Ticket Restricted 1.00 10",
            "1006 " + coefficient + " Ticket Cashable 1.00 11",
            "1009 " + coefficient + " Key Non-Restricted 1.00 12",
            "1011 " + coefficient + " AFT Non-Restricted 1.00 12",
            "1013 " + coefficient + " Ticket Non-Restricted 1.00 12"};
}

class MachineSetupTest : public SetupMenuTest {
protected:
    // The order matters: the settings and old rows are in the database before Start(), and the
    // language catalogue is loaded and published before StartMenu() builds the menu that takes its
    // captions from it.
    void SetUp() override
    {
        Prepare();
        SeedSettings(tdb);
        // Language 12 gets just the two messages the recaption test looks for: 921 is the page's
        // title and 1594 the word in front of a bill channel's number.
        tdb.Exec("INSERT INTO LANGUAGES (LANG_ID, LANG_CAPTION, VISIBLE) VALUES (12, 'Deutsch', 1)");
        tdb.Exec("INSERT INTO LANG_MESSAGES (LANG_MSG_ID, LANG_ID, LANG_MESSAGE) VALUES (921, 12, 'Spielautomat')");
        tdb.Exec("INSERT INTO LANG_MESSAGES (LANG_MSG_ID, LANG_ID, LANG_MESSAGE) VALUES (1594, 12, 'Schein')");
        // Rows of another station and an old set of this one.
        const char* row = "INSERT INTO MONETARY_CONVERSION (CLIENT_IP, MON_C_ID, MON_C_COEFFICIENT, MON_DESCRIPTION, "
                          "MON_VALUE, MON_CURRENCY, MON_CREDIT_TYPE) VALUES (?, ?, 1, 'old', 1, 'EUR', 11)";
        tdb.Exec(row, {"TERMINAL_2", "2000"});
        tdb.Exec(row, {kStation, "2026"});
        // Ids 1007 and 2026 are not in the set written for the channels most tests choose, so a
        // rewrite that merely updated or added rows would leave them behind and be noticed.
        tdb.Exec(row, {kStation, "1007"});
        Start();
        catalogue = new TLangMessages();
        ASSERT_EQ(catalogue->Init(&app, "LangMessages1", nullptr, 0), 0);
        ASSERT_EQ(catalogue->Load(nullptr), 0);
        // The catalogue is reached through a static pointer of the panel base, not handed to a
        // page, so it has to be set before any panel asks for a caption.
        TPanelBase::pLangMessages = catalogue;
        StartMenu();
    }

        // Goes through the menu button with a key holding the given rights. Visibility is checked
        // with EXPECT because a function that returns a value cannot use a fatal assertion, so the
        // test goes on after a failure here.
        TMachineConfig* OpenPage(const std::string& rights)
    {
        OpenFromMenu("btnMachine", rights);
        TMachineConfig* page = menu->SetupPanel()->pMachineConfig;
        EXPECT_TRUE(page->isVisible());
        return page;
    }
    // Taps OK as an operator would and lets the resulting work finish, so the message box and the
    // database can be read straight afterwards.
    void Save(TMachineConfig* page)
    {
        TapCentre(h, page->pBtnOK);
        Settle();
    }
    // Sets the pair "currency units = credits" directly in the database: ("3", "10") means 3 EUR
    // buy 10 credits. It bypasses the page and the application's parameters, as a change made by
    // another program would.
    void Denomination(const std::string& currency, const std::string& credits)
    {
        tdb.Exec("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = ? WHERE ATTR_NAME = 'BILL_CURRENCY_TO_CREDIT'",
                 {currency});
        tdb.Exec("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = ? WHERE ATTR_NAME = 'BILL_CREDIT_TO_CURRENCY'",
                 {credits});
    }

    TLangMessages* catalogue = nullptr;
};

TEST_F(MachineSetupTest, SavedBillChannelsBecomeTheStationsConversionRowsAfterTheCheck)
{
    TMachineConfig* page = OpenPage(RightsWithout({}));
    // Taken before the first save, so the later comparison shows that the rewrite's delete is
    // limited to its own station.
    const std::vector<std::string> otherStation = Rows(app.DBManager(), "TERMINAL_2");

    // 1 unit is 100 credits: a 50 note on channel 3 is worth 5000.
    TapChoose(h, page->pvsBillChannel[2], "50");
    Save(page);
    EXPECT_EQ(Message(page), (std::vector<std::string>{"", "PARAMETERS SAVED!", ""}));
    std::vector<std::string> expected = CreditKindRows("100.000000");
    // A bill channel's id is 2000 plus twice its zero-based index: channel 3 has index 2 and gets
    // 2004, channel 14 gets 2026. The coefficient is 50 x 100 = 5000 credits.
    expected.push_back("2004 5000.000000 EUR 50 50.00 11");
    // The old set is gone whole, ids 1007 and 2026 with it.
    EXPECT_EQ(Rows(app.DBManager()), expected);
    EXPECT_EQ(Rows(app.DBManager(), "TERMINAL_2"), otherStation) << "never another station's rows";

    // 3 units are 10 credits, stored behind the page's back: the check
    // reads what is stored and names the first channel that does not divide.
    Denomination("3", "10");
    // Channel 3 goes back to 0 so that channel 2 is the first one to fail: 50 leaves a remainder
    // of 2 when divided by 3, and 50 x 10 / 3 would not be a whole number of credits.
    TapChoose(h, page->pvsBillChannel[2], "0");
    TapChoose(h, page->pvsBillChannel[1], "50");
    Save(page);
    EXPECT_EQ(Message(page), (std::vector<std::string>{"ERROR", "", "\"Bill Channel 2\" must be dividable by 3 EUR"}));
    EXPECT_EQ(Rows(app.DBManager()), expected) << "a refused save writes nothing";
    // The page shows 0 for channel 3 by now, but the refused save must leave the settings alone as
    // well as the rows, so the stored value is still the 50 of the first save.
    EXPECT_EQ(tdb.QueryString("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE ATTR_NAME = 'BILL_3_VALUE'"), "50");

    // 4 credits are a whole multiple of 2 units: odd values pass; channel 3
    // rejects and has no row while channel 2 keeps its id.
    Denomination("2", "4");
    TapChoose(h, page->pvsBillChannel[1], "5");
    Save(page);
    EXPECT_EQ(Message(page), (std::vector<std::string>{"", "PARAMETERS SAVED!", ""}));
    expected = CreditKindRows("2.000000");
    // One unit is 4 / 2 = 2 credits, so the 5 note is worth 10. The 5 is not a multiple of 2,
    // which shows that the remainder check does not apply when the credits divide evenly by the
    // units.
    expected.push_back("2002 10.000000 EUR 5 5.00 11");
    EXPECT_EQ(Rows(app.DBManager()), expected);
}

// The bill device list as an operator steps through it with the arrows:
// each device named by its protocol, read back from the screen at its
// font's size and clear of its neighbours, and the number each one stores
// unchanged.
TEST_F(MachineSetupTest, TheBillDevicesReadAsTheirProtocols)
{
    TMachineConfig* page = OpenPage(RightsWithout({}));
    // The numbers are what the setting stores, so they must stay as they are even if a caption
    // changes. The fixture's own value appears among them: 0x42000 is 270336.
    ExpectSliderEntriesOnScreen(h, page->pvsBillAcceptorType, [this] { Settle(); },
                                {{"NONE", 0},
                                 {"ID0003 Protocol", 0x41000},
                                 {"Single Byte Protocol", 0x48000},
                                 {"EBDS Protocol", 0x44000},
                                 {"SSP Protocol", 0x42000},
                                 {"BSCP Protocol", 0x1040000}});
}

// The page's largest bill at 100 credits a unit: a billion credits, past
// what 32 bits hold once in hundredths and scaled, stored exactly.
TEST_F(MachineSetupTest, TheLargestBillIsStoredExactly)
{
    TMachineConfig* page = OpenPage(RightsWithout({}));
    // Index 13 is the last channel, whose id 2026 is the highest a bill row can have, so its row
    // is the last one read. 10000000 x 100 gives the coefficient of 1000000000.
    TapChoose(h, page->pvsBillChannel[13], "10000000");
    Save(page);
    EXPECT_EQ(Message(page), (std::vector<std::string>{"", "PARAMETERS SAVED!", ""}));
    const std::vector<std::string> rows = Rows(app.DBManager());
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.back(), "2026 1000000000.000000 EUR 10000000 10000000.00 11");
}

// Makes the database itself refuse one row in the middle of a rewrite, then checks that the page
// reports the failure, naming the table, and that the delete made earlier in the same transaction
// is undone.
TEST_F(MachineSetupTest, RowsThatCannotBeStoredAreReportedAndTheOldOnesStay)
{
    tdb.Exec("CREATE EXCEPTION E_ROWS_REFUSED 'refused'");
    // The trigger fires on id 1013, one of the nine rows written for any choice of channels, so
    // the failure does not depend on the bill chosen below. The fixture's old rows are already
    // stored and are not affected.
    tdb.Exec("CREATE TRIGGER ROWS_REFUSE FOR MONETARY_CONVERSION BEFORE INSERT AS "
             "BEGIN IF (NEW.MON_C_ID = 1013) THEN EXCEPTION E_ROWS_REFUSED; END");
    TMachineConfig* page = OpenPage(RightsWithout({}));
    const std::vector<std::string> before = Rows(app.DBManager());
    // The two are the fixture's old rows 1007 and 2026. Without this check an empty table before
    // and after would also pass the comparison.
    ASSERT_EQ(before.size(), 2u);
    TapChoose(h, page->pvsBillChannel[0], "20");
    Save(page);
    EXPECT_EQ(Message(page), (std::vector<std::string>{"ERROR", "PARAMETERS NOT SAVED!", "MONETARY_CONVERSION"}));
    EXPECT_EQ(Rows(app.DBManager()), before) << "the delete went back with the failed insert";
}

// The rewrite is started by an action instead of a tap, and the values come from the database, so
// it must work from what is stored and not from sliders that were never filled by showing the
// page.
TEST_F(MachineSetupTest, ADenominationChangedElsewhereRewritesBillAndCoinRowsOfAPageNeverShown)
{
    ASSERT_FALSE(menu->SetupPanel()->pMachineConfig->isVisible());
    tdb.Exec("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = '20' WHERE ATTR_NAME = 'BILL_1_VALUE'");
    tdb.Exec("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = '20' WHERE ATTR_NAME = 'COIN_3_VALUE'");
    tdb.Exec("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = '200' WHERE ATTR_NAME = 'COIN_5_VALUE'");
    app.GenerateAction("UpdateMCIDConfigurationAfterDenomiChange", nullptr, ACTION_ANY);
    Settle();
    std::vector<std::string> expected = CreditKindRows("100.000000");
    expected.push_back("2000 2000.000000 EUR 20 20.00 11");
    // Bill values are whole units but coin values are hundredths: 20 on coin channel 3 is 0.20
    // EUR, worth 20 credits, and 200 on channel 5 is 2.00 EUR, worth 200. Coin ids follow the bill
    // pattern from 3000, so channel 3 gets 3004 and channel 5 gets 3008.
    expected.push_back("3004 20.000000 EUR 20cent 0.20 11");
    expected.push_back("3008 200.000000 EUR 2 2.00 11");
    EXPECT_EQ(Rows(app.DBManager()), expected);

    // A pair the stored channels do not divide: the same check as a save,
    // and the rows stay as they were.
    Denomination("3", "10");
    // The stored 20 EUR bill leaves a remainder of 2 when divided by 3, so the new pair is
    // refused. There is no page on the screen to show a message, and the unchanged rows are the
    // evidence.
    app.GenerateAction("UpdateMCIDConfigurationAfterDenomiChange", nullptr, ACTION_ANY);
    Settle();
    EXPECT_EQ(Rows(app.DBManager()), expected);
}

// Opens the page once with full rights and once without each of three rights: 41 gates the payment
// group, 43 the bills and 37 the coins. Each case expects the other groups to stay visible, so a
// right wired to the wrong group fails too.
TEST_F(MachineSetupTest, GroupsFollowTheRightsOfTheKeyIn)
{
    struct Case {
        // The lists in the table below are initialised in place, which keeps their elements alive
        // as long as the table. A copied Case would still point at those elements, so the loop
        // takes its cases by reference.
        std::initializer_list<int> missing;
        bool payment, bills, coins;
    };
    const Case cases[] = {
        {{}, true, true, true},
        {{41}, false, true, true},
        {{43}, true, false, true},
        {{37}, true, true, false},
    };
    for (const Case& c : cases) {
        TMachineConfig* page = OpenPage(RightsWithout(c.missing));
        // Runs one logic pass before the visibility is read, so the groups have been set for the
        // key now in.
        h.Logic();
        EXPECT_EQ(page->mplPaymentTitle->isVisible(), c.payment);
        EXPECT_EQ(page->pvsMaxCredits->isVisible(), c.payment);
        EXPECT_EQ(page->mplBillTitle->isVisible(), c.bills);
        EXPECT_EQ(page->pvsBillChannel[13]->isVisible(), c.bills);
        EXPECT_EQ(page->pCoinType->isVisible(), c.coins);
        EXPECT_TRUE(page->pLanguageVS->isVisible()) << "no right gates the languages";
        EXPECT_EQ(page->pKioskTicketMinPrice, nullptr) << "not a kiosk";
        page->Hide();
        // The key has to leave before the next round, since the page is opened again with a key
        // that holds a different set of rights.
        keys->KeyOut();
        Settle();
    }
    // "NONE" as the bill device greys every channel before it is saved.
    TMachineConfig* page = OpenPage(RightsWithout({}));
    EXPECT_TRUE(page->pvsBillChannel[0]->isEnabled());
    TapChoose(h, page->pvsBillAcceptorType, "0");
    // The channels are disabled in the logic pass after the choice, not by Save, which is never
    // called here. Value 0 is the entry shown as "NONE".
    h.Logic();
    EXPECT_FALSE(page->pvsBillChannel[0]->isEnabled());
    EXPECT_FALSE(page->pvsBillRecycleChannel->isEnabled());
}

TEST_F(MachineSetupTest, ASavedMenuLanguageRecaptionsTheMenu)
{
    TMachineConfig* page = OpenPage(RightsWithout({}));
    EXPECT_EQ(page->pLblCaption->getCaption(), "Gaming Machine Setup");
    TapChoose(h, page->pMenuLanguageVS, "12");
    EXPECT_EQ(page->pLblCaption->getCaption(), "Gaming Machine Setup") << "not before the save";
    Save(page);
    EXPECT_EQ(page->pLblCaption->getCaption(), "Spielautomat");
    // The channel caption is the translated word followed by the one-based channel number, so
    // index 6 reads 7. Checking it beside the title shows that the sliders are recaptioned and not
    // just the heading.
    EXPECT_EQ(page->pvsBillChannel[6]->pLabel->getCaption(), "Schein 7");
    EXPECT_EQ(tdb.QueryString("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE ATTR_NAME = 'MENU_LANGUAGE'"), "12");
}

// The coins page follows the same sequence as the bills: a channel that does not divide is refused
// with its name, and after it is set to 0 the save goes through and its row is written.
TEST_F(MachineSetupTest, TheCoinsPageChecksItsChannelsAndRewritesItsRows)
{
    TMachineConfig* page = OpenPage(RightsWithout({}));
    // The hardware key of "Coins Setup" opens it even with no coin system.
    page->action(gcn::ActionEvent(page, "btnLock"));
    Settle();
    auto* coins = static_cast<TCoinsConfig*>(page->pCoinsSetup);
    ASSERT_TRUE(coins->isVisible());
    EXPECT_EQ(coins->pvsCoinChannel[0]->ValueList().size(), 7u) << "REJECT up to 2 EUR with the euro";

    // 2 EUR now buy 1 credit. A coin of 200 hundredths is 2 EUR and passes, while 100 is 1 EUR and
    // does not divide by 2, so channel 2 is the one named.
    Denomination("2", "1");
    TapChoose(h, coins->pvsCoinChannel[0], "200");
    TapChoose(h, coins->pvsCoinChannel[1], "100");
    TapCentre(h, coins->pBtnOK);
    Settle();
    EXPECT_EQ(Message(coins), (std::vector<std::string>{"ERROR", "", "\"Coin Channel 2\" must be dividable by 2 EUR"}));
    TapChoose(h, coins->pvsCoinChannel[1], "0");
    TapCentre(h, coins->pBtnOK);
    Settle();
    EXPECT_EQ(Message(coins), (std::vector<std::string>{"", "PARAMETERS SAVED!", ""}));
    const std::vector<std::string> rows = Rows(app.DBManager());
    // Channel 1 has the base id 3000 and its 2 EUR coin is worth 1 credit. It is the last row
    // because coin ids sort after all bill ids and channel 2 is back at 0.
    EXPECT_EQ(rows.back(), "3000 1.000000 EUR 2 2.00 11");
}

// The coins page as an operator reads it: its hoppers named, a way stored
// as "off" shown as NONE, each caption clear of its left arrow.
TEST_F(MachineSetupTest, TheCoinsPageReadsAsWritten)
{
    // Set before the page is opened, so it reads them as it is shown. Both 0 and 100 must read as
    // NONE.
    app.SetParam("HOPER_1_WAY", 0, PARAM_CACHE);
    app.SetParam("HOPER_2_WAY", 100, PARAM_CACHE);
    TMachineConfig* page = OpenPage(RightsWithout({}));
    page->action(gcn::ActionEvent(page, "btnLock"));
    Settle();
    auto* coins = static_cast<TCoinsConfig*>(page->pCoinsSetup);
    ASSERT_TRUE(coins->isVisible());
    EXPECT_EQ(coins->mplHopper1Title->getCaption(), "Hopper 1");
    EXPECT_EQ(coins->mplHopper2Title->getCaption(), "Hopper 2");
    EXPECT_EQ(coins->pHoperEmptyAction->pLabel->getCaption() + " " + coins->pHoperEmptyAction->pLabelLine2->getCaption(),
              "Hopper Empty Action");
    EXPECT_EQ(coins->pHoper1Way->valueLabel()->getCaption(), "NONE");
    EXPECT_EQ(coins->pHoper2Way->valueLabel()->getCaption(), "NONE");
    for (const TStyleSlider* slider : {coins->pvsCoinChannel[0], coins->pvsCoinChannel[7], coins->pHoper1Way,
                                       coins->pHoperEmptyAction}) {
        // The arrow's position is relative to the slider, while the labels' positions are in the
        // coordinates of the slider's parent. The slider's own x is therefore added before the two
        // are compared; at least 6 pixels must remain between them.
        const int arrow = slider->getX() + slider->leftArrow()->getX();
        for (const TStyleLabel* label : {slider->pLabel, slider->pLabelLine2})
            EXPECT_GE(arrow - (label->getX() + label->getWidth()), 6) << label->getCaption() << " runs into its arrow";
    }
}

// The network key pings the address set: the outcome in the message box.
TEST_F(MachineSetupTest, TheNetworkKeyPingsTheAddressSetAndShowsTheOutcome)
{
    TMachineConfig* page = OpenPage(RightsWithout({}));
    // Puts the address into the parameter the page reads, triggers the key's action directly and
    // returns the three message lines.
    const auto ping = [&](const std::string& address) {
        app.SetParam("PING_ADDRESS", address, PARAM_CACHE);
        page->action(gcn::ActionEvent(page, "btnLang"));
        Settle();
        return Message(page);
    };
    const std::vector<std::string> reached = ping("127.0.0.1");
    // Fatal, because the lines below index into the vector.
    ASSERT_EQ(reached.size(), 3u);
    EXPECT_EQ(reached[0], "PING RESULT");
    // Whether the ping can be sent depends on the rights of the process running the test, so both
    // outcomes are accepted, but each with its full wording.
    if (reached[1] == "Host '127.0.0.1' response ok.")
        EXPECT_EQ(reached[2].rfind("Took ", 0), 0u) << reached[2];
    else // no raw socket for this process
        EXPECT_EQ(reached, (std::vector<std::string>{"PING RESULT", "ERROR - Ping to '127.0.0.1' was not successful.",
                                                     "Error executing ping procedure."}));
    // Names under .invalid are reserved and do not resolve, so this failure comes from the name
    // lookup whatever network the test runs on.
    EXPECT_EQ(ping("no-such-host.invalid"),
              (std::vector<std::string>{"PING RESULT", "ERROR - Ping to 'no-such-host.invalid' was not successful.",
                                        "Bad host name."}));
}

TEST_F(MachineSetupTest, TheVolumePlaysOnceAfterItsLastChangeAndStaysOnlyWhenSaved)
{
    std::vector<std::string> levels;
    // Stands in for running programs: the volume script's argument is recorded and any other
    // command is answered with 0 without being run. It holds a reference to the local list above.
    MyUtils::SetProcessRunner([&](const std::vector<std::string>& argv, std::string*) {
        if (argv.size() == 2 && argv[0] == "./set_audio_volume_terminal.sh")
            levels.push_back(argv[1]);
        return 0;
    });
    app.SetParam("USER_PLAYBACK_VOLUME", 60, PARAM_CACHE);
    TMachineConfig* page = OpenPage(RightsWithout({}));
    const auto wait = [&](uint32_t ms) {
        h.Advance(ms);
        h.RunTasks();
    };
    // 30 is replaced by 50 after 300 ms and must never be played. Another 300 ms is still too
    // short, and 250 ms more is enough, so the waits place the delay between 300 and 550 ms after
    // the last change.
    TapChoose(h, page->pSVolumeSelect, "30");
    wait(300);
    TapChoose(h, page->pSVolumeSelect, "50");
    wait(300);
    EXPECT_TRUE(levels.empty()) << "still moving";
    wait(250);
    EXPECT_EQ(levels, std::vector<std::string>{"50"});
    wait(1000);
    EXPECT_EQ(levels.size(), 1u) << "once per run of changes";

    // Left without a save: the volume in force before comes back.
    page->Hide();
    Settle();
    // The 50 was heard but not saved, so closing the page must run the script again with the 60
    // set at the start.
    EXPECT_EQ(levels.back(), "60");

    std::vector<intptr_t> announced;
    app.AddActionListener("OnAudioLevelChange",
                          new TahLambda([&](std::string, void* data) { announced.push_back(intptr_t(data)); },
                                        TActionHandler::ahtExecuteEndless),
                          ACTION_NORMAL);
    page = OpenPage(RightsWithout({}));
    TapChoose(h, page->pSVolumeSelect, "30");
    wait(600);
    Save(page);
    page->Hide();
    Settle();
    EXPECT_EQ(levels.back(), "30");
    // The level travels as a number inside the action's data pointer. Exactly one entry is
    // expected, so playing, saving and closing together announce the new level once.
    EXPECT_EQ(announced, std::vector<intptr_t>{30});
    // Removes the runner while the list it refers to still exists. A fatal assertion above would
    // leave the test without reaching this line, which is why the checks here are EXPECTs.
    MyUtils::SetProcessRunner(nullptr);
}

// ---------------------------------------------------------------- kill

// The child: rewrites the bill rows of the database file and, after the
// chosen statement (its transaction still open), tells the parent and
// waits to be killed.
TEST(MachineSetupKillChild, RewritesUntilKilled)
{
    const char* path = std::getenv("CONVERSION_CHILD_DB");
    // A normal run of the whole test program also reaches this test and skips it. The path decides
    // that alone; the parent has to supply the step and the descriptor together with it.
    if (path == nullptr)
        GTEST_SKIP() << "runs only as the child of ConversionRewriteKill";
    const int killAt = std::atoi(std::getenv("CONVERSION_CHILD_STEP"));
    const int fd = std::atoi(std::getenv("CONVERSION_CHILD_FD"));
    DBTestApplication app(path);
    ASSERT_EQ(app.Start(), 0);
    int steps = 0;
    const auto outcome = TMoneyConversions::Rewrite(app.DBManager(), TMoneyConversions::Set::BILLS, kStation, "EUR",
                                                    [&] {
                                                        // The callback runs after each statement, so the
                                                        // count covers the delete as 1 and the 9 + 14
                                                        // inserts as 2 to 24. At 24 everything is written
                                                        // but not committed; 999 is never reached.
                                                        if (++steps == killAt)
                                                            ReportToParent(fd, 'K');
                                                    });
    // Reached when no step matched. 'F' is not a result the parent accepts, so a rewrite that
    // failed by itself makes the parent's test fail too.
    ReportToParent(fd, outcome == TMoneyConversions::Outcome::WRITTEN ? 'D' : 'F');
}

// The parameter is the number of the statement after which the child reports and is killed.
class ConversionRewriteKill : public ::testing::TestWithParam<int> {};

TEST_P(ConversionRewriteKill, LeavesTheOldRowsOrTheNewNeverAMix)
{
    TempDatabase file;
    SeedSettings(file);
    // Values of 10 to 140 make all 14 channels produce a row, and at 100 credits a unit they all
    // divide, so the number of inserts is known in advance.
    for (int n = 1; n <= 14; ++n)
        file.Exec("UPDATE CONFIGURATION SET ATTR_STRING_VALUE = ? WHERE ATTR_NAME = ?",
                  {std::to_string(n * 10), "BILL_" + std::to_string(n) + "_VALUE"});
    const char* row = "INSERT INTO MONETARY_CONVERSION (CLIENT_IP, MON_C_ID, MON_C_COEFFICIENT, MON_DESCRIPTION, "
                      "MON_VALUE, MON_CURRENCY, MON_CREDIT_TYPE) VALUES (?, ?, 1, 'old', 1, 'EUR', 11)";
    // These ids also occur in the new set, so an id cannot tell an old row from a new one. The
    // description 'old' does that.
    for (const char* id : {"1001", "2000", "2002"})
        file.Exec(row, {kStation, id});
    const char* count = "SELECT COUNT(*) FROM MONETARY_CONVERSION WHERE CLIENT_IP = 'TERMINAL_1'";
    const char* old = "SELECT COUNT(*) FROM MONETARY_CONVERSION WHERE MON_DESCRIPTION = 'old'";

    bool killed = false;
    const char byte = RunChildUntilKilled("MachineSetupKillChild.RewritesUntilKilled",
                                          {{"CONVERSION_CHILD_DB", file.Path()},
                                           {"CONVERSION_CHILD_STEP", std::to_string(GetParam())}},
                                          "CONVERSION_CHILD_FD", &killed);
    // Checked first, because the row counts say something about an interrupted rewrite only if the
    // child really was killed and did not leave by itself.
    ASSERT_TRUE(killed);
    if (byte == 'K') {
        // The delete had already run in the child, yet all three old rows must be back and nothing
        // else beside them, since the open transaction ended with the process.
        EXPECT_EQ(file.QueryInt(count), 3);
        EXPECT_EQ(file.QueryInt(old), 3);
    } else {
        ASSERT_EQ(byte, 'D');
        // 14 bill rows and the 9 fixed ones. Together with no row left named 'old', this shows
        // that a finished rewrite survives the kill whole.
        EXPECT_EQ(file.QueryInt(count), 14 + 9);
        EXPECT_EQ(file.QueryInt(old), 0);
    }
}

// After the delete, in the middle of the inserts, after the last insert
// (still uncommitted), and a rewrite that ran to its end.
INSTANTIATE_TEST_SUITE_P(Steps, ConversionRewriteKill, ::testing::Values(1, 12, 24, 999));

} // namespace
