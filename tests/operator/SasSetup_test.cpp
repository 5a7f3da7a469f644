// The SAS and ticket setup page through the operator menu on a real
// database: controls show where the current selections make them apply, a
// saved SAS address is stored, and the print queue goes only with the right
// and a second press.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "TDBManager.h"
#include "TGameDBSrv.h"

#include "support/SasHost.h"
#include "support/SasModuleOn.h"
#include "support/SetupMenuTest.h"
#include "support/SliderOnScreen.h"
#include "support/ToolkitEvents.h"
#include "support/WaitFor.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/drv/system/SAS/TSASLink.h"
#include "terminal/gui/widgets/TDBEdit.h"
#include "terminal/gui/operator/TSASConfigPanel.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/gui/operator/TSetupPanel.h"
#include "terminal/gui/operator/TTotalsAllLog.h"

using namespace tavik_sdl2;

namespace {

class SasSetupTest : public SetupMenuTest {
protected:
    void SetUp() override
    {
        Prepare();
        const std::vector<std::pair<const char*, const char*>> settings = {
            {"ONLINE_SYSTEM_TYPE", onlineSystem}, {"ONLINE_SYSTEM_ADDRESS", "1"},    {"AFT_SUPPORTED", "0"},
            {"TICKET_VALIDATION", "0"},        {"TICKET_REDEMPTION", "0"},        {"TICKET_VALIDATION_TYPE", "SYSTEM"},
            {"TICKET_EXPIRATION", "15"},       {"SAS_CASHOUT_PRIORITY", "AFT"},   {"AFT_IN_LIMIT", "100000"},
            {"TICKET_PRINT_HANDPAY_RECEIPT", "1"}, {"BILL_CURRENCY", "EUR"}};
        for (const auto& s : settings)
            if (ticketRows || std::string(s.first).rfind("TICKET_", 0) != 0)
                tdb.Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('GLOBAL', ?, ?)",
                     {s.first, s.second});
        tdb.Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('TERMINAL_1', "
                 "'TICKETS_TO_PRINT', '123456789012345678:500')");
        Start();
        StartMenu();
    }
    TSASConfigPanel* Open(const std::string& rights)
    {
        // The menu opens the page only for a key with its right; the key
        // then holds the rights given, as a page's controls meet them when
        // they act.
        OpenFromMenu("btn13", RightsWithout({}));
        TSASConfigPanel* page = menu->SetupPanel()->pSASConfig;
        EXPECT_TRUE(page->isVisible());
        keys->_SetRightsByKeyNumber(TAdminKeySystem::SOFTWARE_KEY_NUMBER, rights);
        return page;
    }
    void Press(TSASConfigPanel* page, const std::string& id)
    {
        page->action(gcn::ActionEvent(page, id));
        Settle();
    }
    std::string Stored(const std::string& name)
    {
        return tdb.QueryString("SELECT RES_STR_VALUE FROM GET_PARAM('TERMINAL_1', ?, 0)", {name});
    }
    const char* onlineSystem = "0";
    bool ticketRows = true;
};

// The serial number the station built from no name ("-1"), as the demo's.
class SasSerialTest : public SasSetupTest {
protected:
    SasSerialTest()
    {
        onlineSystem = "SAS";
        tdb.Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('TERMINAL_1', "
                 "'SERIAL_NUMBER', '-1')");
    }
};

// No ticket setting stored: the SAS link starts on its own defaults.
class SasDefaultsTest : public SasSetupTest {
protected:
    SasDefaultsTest()
    {
        onlineSystem = "SAS";
        ticketRows = false;
    }
};

// A station whose configuration names its online system as text, as the run
// command stores it: the station runs SAS on it.
class SasByNameTest : public SasSetupTest {
protected:
    SasByNameTest() { onlineSystem = "SAS"; }
};

TEST_F(SasSetupTest, ControlsShowWhereTheCurrentSelectionsApply)
{
    TSASConfigPanel* page = Open(RightsWithout({}));
    struct Case {
        const char *sas, *aft, *print, *type;
        bool address, aftLimit, cashout, receipt;
    };
    const Case cases[] = {
        {"0", "1", "1", "ENHANCED", false, false, false, false},
        {"2101248", "0", "0", "SYSTEM", true, false, false, false},
        {"2101248", "1", "0", "SYSTEM", true, true, false, false},
        {"2101248", "1", "1", "SYSTEM", true, true, true, false},
        {"2101248", "0", "1", "ENHANCED", true, false, false, true},
        {"2101248", "1", "0", "ENHANCED", true, true, false, false},
    };
    for (const Case& c : cases) {
        // Chosen while shown, the switch of the link last.
        TapChoose(h, page->SliderOf("ONLINE_SYSTEM_TYPE"), "2101248");
        Settle(1);
        TapChoose(h, page->SliderOf("AFT_SUPPORTED"), c.aft);
        TapChoose(h, page->SliderOf("TICKET_VALIDATION"), c.print);
        Settle(1);
        if (page->SliderOf("TICKET_VALIDATION_TYPE")->isVisible())
            TapChoose(h, page->SliderOf("TICKET_VALIDATION_TYPE"), c.type);
        TapChoose(h, page->SliderOf("ONLINE_SYSTEM_TYPE"), c.sas);
        h.Logic();
        EXPECT_EQ(page->SliderOf("ONLINE_SYSTEM_ADDRESS")->isVisible(), c.address) << c.sas << c.aft << c.print;
        EXPECT_EQ(page->EditOf("AFT_IN_LIMIT")->isVisible(), c.aftLimit) << c.sas << c.aft << c.print;
        EXPECT_EQ(page->SliderOf("SAS_CASHOUT_PRIORITY")->isVisible(), c.cashout) << c.sas << c.aft << c.print;
        EXPECT_EQ(page->SliderOf("TICKET_PRINT_HANDPAY_RECEIPT")->isVisible(), c.receipt) << c.type;
    }
    EXPECT_TRUE(page->SliderOf("ONLINE_SYSTEM_TYPE")->isVisible());
}

// The ticket device list as an operator steps through it with the arrows:
// each printer named by how it prints, read back from the screen at its
// font's size, and the number each one stores unchanged.
TEST_F(SasSetupTest, TheTicketDevicesReadAsHowTheyPrint)
{
    TSASConfigPanel* page = Open(RightsWithout({}));
    TapChoose(h, page->SliderOf("ONLINE_SYSTEM_TYPE"), "2101248");
    Settle();
    TStyleSlider* type = page->SliderOf("TICKET_TYPE");
    ASSERT_TRUE(type->isVisible());
    ExpectSliderEntriesOnScreen(h, type, [this] { Settle(); },
                                {{"NONE", 0}, {"LINE JOB PRINTER", 0x401000}, {"TEMPLATE PRINTER", 0x402000}});
}

TEST_F(SasSetupTest, ASavedAddressIsStored)
{
    TSASConfigPanel* page = Open(RightsWithout({}));
    TapChoose(h, page->SliderOf("ONLINE_SYSTEM_TYPE"), "2101248");
    Settle(1);
    TapChoose(h, page->SliderOf("ONLINE_SYSTEM_ADDRESS"), "5");
    TapCentre(h, page->pBtnOK);
    Settle();
    EXPECT_EQ(Stored("ONLINE_SYSTEM_ADDRESS"), "5");
    EXPECT_EQ(Stored("ONLINE_SYSTEM_TYPE"), "2101248");
}

TEST_F(SasSetupTest, ThePrintQueueGoesOnlyWithTheRightAndASecondPress)
{
    TSASConfigPanel* page = Open(RightsWithout({TSASConfigPanel::RIGHT_SAS_SETUP}));
    TapChoose(h, page->SliderOf("ONLINE_SYSTEM_TYPE"), "2101248");
    Settle(1);
    TapChoose(h, page->SliderOf("TICKET_VALIDATION"), "1");
    Settle(1);
    ASSERT_TRUE(page->pbtnResetPrintQueue->isVisible());
    Press(page, "btn26");
    Press(page, "btn26");
    EXPECT_EQ(page->pMessageBox->GetCellCaption(0, 1), "FORBIDDEN");
    EXPECT_EQ(Stored("TICKETS_TO_PRINT"), "123456789012345678:500");

    page->Hide();
    keys->KeyOut();
    Settle();
    page = Open(RightsWithout({}));
    TapChoose(h, page->SliderOf("ONLINE_SYSTEM_TYPE"), "2101248");
    Settle(1);
    TapChoose(h, page->SliderOf("TICKET_VALIDATION"), "1");
    Settle(1);
    Press(page, "btn26");
    EXPECT_EQ(page->pMessageBox->GetCellCaption(0, 3), "Press again to confirm.");
    EXPECT_EQ(Stored("TICKETS_TO_PRINT"), "123456789012345678:500");
    Press(page, "btn26");
    EXPECT_EQ(page->pMessageBox->GetCellCaption(0, 2), "Print QUEUE cleared.");
    EXPECT_TRUE(WaitFor([&] {
        app.Turn(); // the parameters' store queue
        app.Flush();
        return Stored("TICKETS_TO_PRINT").empty();
    }));
}

// The frame trace writes every SAS frame to the log: only a key with the
// SAS setup right switches it on, and it ends by itself after its time.
TEST_F(SasSetupTest, TheFrameTraceNeedsTheRightAndEndsByItself)
{
    tdb.Exec("INSERT INTO CONFIGURATION (CLIENT_IP, ATTR_NAME, ATTR_STRING_VALUE) VALUES ('GLOBAL', "
             "'SAS_TRACE_MINUTES', '2')");
    SasHost host;
    TStationSAS* sas = OpenSasModuleOn(app, host.Path());
    ASSERT_NE(sas, nullptr);
    SAS_setRXTXLog(false);

    TSASConfigPanel* page = Open(RightsWithout({TSASConfigPanel::RIGHT_SAS_SETUP}));
    Press(page, "btn22");
    EXPECT_EQ(page->pMessageBox->GetCellCaption(0, 1), "FORBIDDEN");
    EXPECT_FALSE(SAS_isRXTXLog());
    page->Hide();
    keys->KeyOut();
    Settle();

    page = Open(RightsWithout({}));
    Press(page, "btn22");
    EXPECT_TRUE(SAS_isRXTXLog());
    // Left on when the page goes: it still ends after its two minutes.
    page->Hide();
    keys->KeyOut();
    Settle();
    h.Advance(60 * 1000);
    h.RunTasks();
    EXPECT_TRUE(SAS_isRXTXLog()) << "before its time";
    h.Advance(61 * 1000);
    h.RunTasks();
    EXPECT_FALSE(SAS_isRXTXLog()) << "the trace ends by itself";
    sas->Close();
}

// A save while the database cannot be reached stores nothing and says so;
// the value stays changed and is stored by a save once the database is back.
TEST_F(SasSetupTest, ASaveWhileTheDatabaseIsDownIsNeverReportedAsSaved)
{
    TSASConfigPanel* page = Open(RightsWithout({}));
    TapChoose(h, page->SliderOf("ONLINE_SYSTEM_TYPE"), "2101248");
    Settle(1);
    TapChoose(h, page->SliderOf("ONLINE_SYSTEM_ADDRESS"), "5");

    // The station's attachment dropped and its file gone: the database is
    // down once the station's next request found it so.
    const std::string away = tdb.Path() + ".away";
    bool dropped = false;
    app.DBManager()->ExecuteAsync(
        [&](TGameDBSrv* srv, IBPP::Statement&, IBPP::Transaction&) {
            if (std::exchange(dropped, true))
                return;
            tdb.Exec("DELETE FROM MON$ATTACHMENTS WHERE MON$ATTACHMENT_ID = ?",
                     {std::to_string(srv->db->AttachmentId())});
            std::rename(tdb.Path().c_str(), away.c_str());
            srv->db->AttachmentId();
        },
        false, true, false);
    ASSERT_TRUE(WaitFor([&] {
        h.Advance(1000);
        return !app.DBManager()->Connected();
    }));
    TapCentre(h, page->pBtnOK);
    Settle();
    const std::vector<std::string> message = Message(page);
    ASSERT_EQ(message.size(), 3u);
    EXPECT_EQ(message[1], "PARAMETERS NOT SAVED!");
    EXPECT_NE(message[2].find("ONLINE_SYSTEM_ADDRESS"), std::string::npos) << message[2];

    std::rename(away.c_str(), tdb.Path().c_str());
    ASSERT_TRUE(WaitFor([&] {
        h.Advance(1000);
        return app.DBManager()->Connected();
    }));
    EXPECT_EQ(Stored("ONLINE_SYSTEM_ADDRESS"), "1");
    TapCentre(h, page->pBtnOK);
    Settle();
    EXPECT_EQ(Stored("ONLINE_SYSTEM_ADDRESS"), "5");
}

// The page reads a stored "SAS" as the station does: SAS on, its controls
// shown, and nothing changed by opening it and pressing Save.
TEST_F(SasByNameTest, AStoredSasNameShowsSasEnabled)
{
    TSASConfigPanel* page = Open(RightsWithout({}));
    Settle();
    TStyleSlider* sas = page->SliderOf("ONLINE_SYSTEM_TYPE");
    ASSERT_GE(sas->getIndex(), 0);
    EXPECT_EQ(sas->ValueList()[size_t(sas->getIndex())].ValueCaption, "YES");
    EXPECT_TRUE(page->SliderOf("ONLINE_SYSTEM_ADDRESS")->isVisible());
    EXPECT_TRUE(page->EditOf("AFT_ASSET_NUMBER")->isVisible());
    EXPECT_TRUE(page->SliderOf("TICKET_TYPE")->isVisible());
    TapCentre(h, page->pBtnOK);
    Settle();
    EXPECT_EQ(Stored("ONLINE_SYSTEM_TYPE"), "SAS");

    // Switched off and on again: the controls follow, the name is kept.
    TapChoose(h, sas, "0");
    Settle(1);
    EXPECT_FALSE(page->SliderOf("ONLINE_SYSTEM_ADDRESS")->isVisible());
    TapChoose(h, sas, "SAS");
    Settle(1);
    EXPECT_TRUE(page->SliderOf("ONLINE_SYSTEM_ADDRESS")->isVisible());
    TapCentre(h, page->pBtnOK);
    Settle();
    EXPECT_EQ(Stored("ONLINE_SYSTEM_TYPE"), "SAS");
}

// An unset serial number shows as unset, on the SAS page and the totals;
// its field takes digits only, and a number typed is stored and shown.
TEST_F(SasSerialTest, TheSerialNumberIsDigitsAndAnUnsetOneShowsAsUnset)
{
    EXPECT_EQ(TTotalsAllLog::SerialCaption(), "Serial Number: not set");
    TSASConfigPanel* page = Open(RightsWithout({}));
    Settle();
    TDBEdit* serial = page->EditOf("SERIAL_NUMBER");
    ASSERT_TRUE(serial->isVisible());
    EXPECT_EQ(serial->getText(), "") << "an unset number shows no figure";
    TapCentre(h, serial);
    using namespace toolkit_events;
    for (SDL_Keycode key : {SDLK_a, SDLK_MINUS, SDLK_7, SDLK_SPACE, SDLK_4}) {
        Push(KeyEvent(true, key));
        Push(KeyEvent(false, key));
    }
    Drain(h.input);
    h.Logic();
    Settle();
    EXPECT_EQ(serial->getText(), "74");
    page->HideMessage(true);
    // The digits after the minus belong to the entry it refused.
    const std::string unset = Stored("SERIAL_NUMBER");
    TapCentre(h, page->pBtnOK);
    Settle();
    EXPECT_EQ(Stored("SERIAL_NUMBER"), unset);
    page->HideMessage(true);
    // Emptied and typed again, the number is taken.
    TapCentre(h, serial);
    for (SDL_Keycode key : {SDLK_BACKSPACE, SDLK_BACKSPACE}) {
        Push(KeyEvent(true, key));
        Push(KeyEvent(false, key));
    }
    Drain(h.input);
    h.Logic();
    for (SDL_Keycode key : {SDLK_7, SDLK_4}) {
        Push(KeyEvent(true, key));
        Push(KeyEvent(false, key));
    }
    Drain(h.input);
    h.Logic();
    Settle();
    EXPECT_EQ(serial->getText(), "74");
    TapCentre(h, page->pBtnOK);
    Settle();
    EXPECT_EQ(Stored("SERIAL_NUMBER"), "74");
    EXPECT_EQ(TTotalsAllLog::SerialCaption(), "Serial Number: 74");
}

// The SAS link started after the menu was made, on its own defaults:
// the page shows the ticket settings the link works with.
TEST_F(SasDefaultsTest, TheTicketSettingsShowWhatTheLinkUses)
{
    SasHost host;
    TStationSAS* sas = OpenSasModuleOn(app, host.Path());
    ASSERT_NE(sas, nullptr);
    TSASConfigPanel* page = Open(RightsWithout({}));
    Settle();
    const auto shown = [&](const char* key) {
        TStyleSlider* slider = page->SliderOf(key);
        const int index = slider->getIndex();
        return index >= 0 ? slider->ValueList()[size_t(index)].ValueCaption : std::string("<none>");
    };
    const auto uses = [&](const char* key) { return app.GetParam(key, 15)->AsString() == "1" ? "YES" : "NO"; };
    for (const char* key : {"TICKET_REDEMPTION", "TICKET_VALIDATION"}) {
        EXPECT_EQ(shown(key), "YES") << key;
        EXPECT_EQ(shown(key), uses(key)) << key;
    }
    page->Hide();
    keys->KeyOut();
    Settle();
    sas->Close();
}

} // namespace
