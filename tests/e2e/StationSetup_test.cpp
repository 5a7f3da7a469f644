// A technician's setup through the station's own operator menu: the card in
// the key reader, the pages opened and their sliders moved by touches, Save
// touched; then what the saved settings do to the parts of the station that
// use them: a bill channel set to REJECT is refused by the validator, a win
// over the new win limit goes to a handpay, and a text language and a SAS
// address hold after the restart the save asked for.
#include "support/OperatorMenuStation.h"

#include "KorvaStyleArt.h"
#include "device-sim/OperatorCards.h"
#include "support/Id003Validator.h"
#include "support/PolledSasHost.h"
#include "support/RfidReaderPeer.h"
#include "support/SasHost.h"
#include "terminal/keys/TAdminKeySystem.h"
#include "terminal/gui/operator/TMachineConfig.h"
#include "terminal/gui/operator/TPlayBoardConfig.h"
#include "terminal/gui/operator/TSASConfigPanel.h"
#include "terminal/gui/comp/TStyleSlider.h"
#include "terminal/gui/operator/TPanelMenu.h"
#include "terminal/gui/operator/TSetupPanel.h"

namespace station_test {
namespace {

const devicesim::OperatorCard& Technician()
{
    return devicesim::kOperatorCards[1];
}

class StationSetup : public OperatorMenuFixture {
protected:
    StationSetup()
    {
        EXPECT_TRUE(PaintKorvaStyle(folder + "/assets"));
        // The validator takes bills of 50 on channel 4 as well.
        TouchesAndBillsOf20(validator.Path());
        Setting("BILL_4_VALUE", "50");
        Setting("ADMIN_KEY_TYPE", "1064960");
        Setting("ADMIN_KEY_PORT", keyReader.Path());
        Setting("KEY_1_CODE", Technician().keyCode);
        Setting("KEY_1_RIGHTS", TAdminKeySystem::FULL_RIGHTS);
        Setting("KEY_1_DESC", "Technician");
        Setting("KEY_1_COUNTER_ID", "1");
        Setting("BILL_CURRENCY", "EUR");
    }

    // Touches the widget once it is shown.
    static void TouchShown(StationUnderTest& station, const std::function<const gcn::Widget*()>& widget)
    {
        SDL_Point at{-1, -1};
        ASSERT_TRUE(WaitLong([&] {
            at = OnDraw<SDL_Point>(station, [&] { return Centre(widget()); });
            return at.x >= 0;
        }));
        Touch(at);
    }

    static bool MenuOpen(StationUnderTest& station)
    {
        return OnDraw<bool>(station, [] { return TPanelMenu::IsAttendantMenuOpened(); });
    }

    // The technician's card in: the operator menu opens.
    void KeyIn(StationUnderTest& station)
    {
        keyReader.Card(Technician().characters);
        EXPECT_TRUE(WaitLong([&] { return MenuOpen(station); })) << "the card opens the menu";
    }

    // The card out: the menu closes.
    void KeyOut(StationUnderTest& station)
    {
        keyReader.Card("");
        EXPECT_TRUE(WaitLong([&] { return !MenuOpen(station); })) << "taking the card out closes the menu";
    }

    // "Setup" touched in the open menu (unless the setup menu is open
    // already), then the page's button; the page once it shows.
    template <class Page>
    Page* Open(StationUnderTest& station, const std::string& button, Page* TSetupPanel::*member)
    {
        const bool setupShown = OnDraw<bool>(station, [] { return SetupMenu() != nullptr && SetupMenu()->isVisible(); });
        if (!setupShown)
            TouchShown(station,
                       [] { return TPanelMenu::Instance() ? ByAction(TPanelMenu::Instance(), "btnSetup") : nullptr; });
        TouchShown(station, [&] { return SetupMenu() ? ByAction(SetupMenu(), button) : nullptr; });
        Page* page = nullptr;
        EXPECT_TRUE(WaitLong([&] {
            page = OnDraw<Page*>(station, [&]() -> Page* {
                Page* shown = SetupMenu() != nullptr ? SetupMenu()->*member : nullptr;
                return shown != nullptr && shown->isVisible() ? shown : nullptr;
            });
            return page != nullptr;
        })) << button;
        return page;
    }

    // Save touched; the lines of the page's message box once it answered.
    static std::string Save(StationUnderTest& station, TSetupBase* page)
    {
        TouchShown(station, [&] { return page->pBtnOK; });
        std::string lines;
        WaitLong([&] {
            lines = OnDraw<std::string>(station, [&] { return BoxLines(page->pMessageBox); });
            return lines.find("SAVED") != std::string::npos || lines.find("ERROR") != std::string::npos;
        });
        return lines;
    }

    static bool Locked(StationUnderTest& station, int id)
    {
        bool locked = false;
        OnLogic(station, [&] { locked = station.pClient->Lock.IsIDLocked(id) != 0; });
        return locked;
    }

    // A bill offered on the channel: credited (true) or handed back (false).
    bool BillTaken(StationUnderTest& station, uint8_t escrowCode, int64_t creditAfter)
    {
        const size_t returns = validator.Sent(0x43);
        validator.InsertBill(escrowCode);
        bool taken = false;
        EXPECT_TRUE(WaitLong([&] {
            if (validator.Sent(0x43) > returns)
                return true;
            OnLogic(station, [&] { taken = station.pClient->BalanceManager()->GetBalance().Total() == creditAfter; });
            return taken;
        })) << "the bill was neither credited nor handed back";
        return taken;
    }

    RfidReaderPeer keyReader;
    Id003Validator validator;
};

TEST_F(StationSetup, ARejectedBillChannelAndANewWinLimitTakeEffectFromTheSave)
{
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        EXPECT_FALSE(Locked(station, TAnyGameClient::LOCK_ID_RESTART_REQUIRED)) << "nothing asked for a restart";

        KeyIn(station);
        TMachineConfig* machine = Open(station, "btnMachine", &TSetupPanel::pMachineConfig);
        ASSERT_NE(machine, nullptr);
        ASSERT_TRUE(Choose(station, [&] { return machine->pvsBillChannel[3]; }, "0"))
            << "the touches did not choose it";
        ASSERT_TRUE(Choose(station, [&] { return machine->pvsMaxWinLimit; }, "10")) << "the touches did not choose it";
        const std::string saved = Save(station, machine);
        EXPECT_NE(saved.find("PARAMETERS SAVED!"), std::string::npos) << saved;
        EXPECT_EQ(saved.find("RESTART"), std::string::npos) << "neither setting needs a restart: " << saved;
        EXPECT_FALSE(Locked(station, TAnyGameClient::LOCK_ID_RESTART_REQUIRED));
        KeyOut(station);

        // The 50 on channel 4 goes back; the 20 on channel 3 is credited.
        EXPECT_FALSE(BillTaken(station, 0x64, 50));
        EXPECT_TRUE(BillTaken(station, 0x63, 20));
        ASSERT_TRUE(WaitLong([&] { return Balance() == 20; }));

        // A straight-up win of 36 chips is over the limit of 10 credits:
        // the station asks for a handpay.
        sim.Control("sim.set_win_number", 17);
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
        ASSERT_TRUE(BetByTouch(station, 12, 3)) << "straight up on 17";
        ASSERT_TRUE(EndRound(station));
        EXPECT_TRUE(WaitLong([&] { return Locked(station, TAdminKeySystem::LOCK_ID_HANDPAY); }))
            << "a win over the limit is paid by hand";
    });
    EXPECT_EQ(validator.BillsInBox(), 1);
    EXPECT_TRUE(invariant.Holds());
}

// The pair is read once at start-up: a change of either half keeps the
// station locked until it restarts on the new conversion.
TEST_F(StationSetup, EitherHalfOfTheDenominationPairMarksTheRestart)
{
    struct Half {
        const char* key;
        TStyleSlider* TPlayBoardConfig::*slider;
        const char* value;
    };
    // Both keep the bills of 20 and 50 whole in credits.
    const Half halves[] = {
        {"BILL_CREDIT_TO_CURRENCY", &TPlayBoardConfig::pvsCredit, "4"},
        {"BILL_CURRENCY_TO_CREDIT", &TPlayBoardConfig::pvsCurrency, "5"},
    };
    for (const Half& half : halves) {
        SCOPED_TRACE(half.key);
        RunStation([&](StationUnderTest& station) {
            ASSERT_TRUE(WaitForState(station, "New Game Init"));
            ASSERT_FALSE(Locked(station, TAnyGameClient::LOCK_ID_RESTART_REQUIRED));
            KeyIn(station);
            TPlayBoardConfig* page = Open(station, "btnPlayboard", &TSetupPanel::pPlayBoardConfig);
            ASSERT_NE(page, nullptr);
            ASSERT_TRUE(Choose(station, [&] { return page->*half.slider; }, half.value))
                << "the touches did not choose it";
            const std::string saved = Save(station, page);
            EXPECT_NE(saved.find("PARAMETERS SAVED!"), std::string::npos) << saved;
            EXPECT_EQ(tdb.QueryString("SELECT ATTR_STRING_VALUE FROM CONFIGURATION WHERE CLIENT_IP = 'GLOBAL' "
                                      "AND ATTR_NAME = ?",
                                      {half.key}),
                      half.value);
            EXPECT_TRUE(WaitLong([&] { return Locked(station, TAnyGameClient::LOCK_ID_RESTART_REQUIRED); }));
            KeyOut(station);
        });
    }
}

class StationLinkSetup : public StationSetup {
protected:
    StationLinkSetup()
    {
        Setting("ONLINE_SYSTEM_TYPE", "2101248");
        Setting("ONLINE_SYSTEM_PORT", host.Path());
        Setting("ONLINE_SYSTEM_ADDRESS", "1");
        Setting("ONLINE_SYSTEM_RESPONSE_TIMEOUT_MS", "1000");
        tdb.Exec("INSERT INTO LANGUAGES (LANG_ID, LANG_CAPTION, VISIBLE) VALUES (12, 'Deutsch', 1)");
        for (const char* id : {"21", "22"})
            tdb.Exec("UPDATE OR INSERT INTO LANG_MESSAGES (LANG_MSG_ID, LANG_ID, LANG_MESSAGE) VALUES (?, 12, ?) "
                     "MATCHING (LANG_MSG_ID, LANG_ID)",
                     {id, kBets});
    }

    static constexpr const char* kBets = "BITTE SETZEN";
    SasHost host;
};

TEST_F(StationLinkSetup, ATextLanguageAndASasAddressHoldAfterTheRestart)
{
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        KeyIn(station);
        TMachineConfig* machine = Open(station, "btnMachine", &TSetupPanel::pMachineConfig);
        ASSERT_NE(machine, nullptr);
        ASSERT_TRUE(Choose(station, [&] { return machine->pLanguageVS; }, "12")) << "the touches did not choose it";
        EXPECT_NE(Save(station, machine).find("PARAMETERS SAVED!"), std::string::npos);
        // The card taken out and put back: the menu opens again.
        KeyOut(station);
        KeyIn(station);

        TSASConfigPanel* sas = Open(station, "btn13", &TSetupPanel::pSASConfig);
        ASSERT_NE(sas, nullptr);
        ASSERT_TRUE(Choose(station, [&] { return sas->SliderOf("ONLINE_SYSTEM_ADDRESS"); }, "5"))
            << "the touches did not choose it";
        EXPECT_NE(Save(station, sas).find("RESTART"), std::string::npos) << "the save asks for the restart";
        EXPECT_TRUE(Locked(station, TAnyGameClient::LOCK_ID_RESTART_REQUIRED));
        KeyOut(station);
    });

    sim.Control("sim.goto", 0);
    PolledSasHost polled(host, 5);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        EXPECT_FALSE(Locked(station, TAnyGameClient::LOCK_ID_RESTART_REQUIRED)) << "the restart was made";
        // The machine's ID and information: the reply starts with its address.
        const SasHost::Reply info = polled.LongPoll(0x1F);
        ASSERT_FALSE(info.Empty());
        EXPECT_EQ(info.bytes[0], 5);
        EXPECT_TRUE(polled.With([](SasHost& h) { return h.LongPoll(1, 0x1F, {}, SasHost::SILENCE_MS); }).Empty())
            << "the old address is not answered";

        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, "AllowBets"));
        EXPECT_TRUE(WaitLong([&] {
            return OnDraw<std::string>(station, [&] {
                       const gcn::Label* line = Panel(station)->pMainText;
                       return line != nullptr ? line->getCaption() : std::string();
                   }) == kBets;
        })) << "the game line in the saved text language";
    });
}

} // namespace
} // namespace station_test
