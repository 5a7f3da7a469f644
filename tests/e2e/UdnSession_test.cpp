// The UDN style on the whole station (the real program with the style's
// painted pictures, none missing, the embedded database and the master
// simulator): the language, the denomination, a jackpot win's show and the
// player's lock, each by touching the panel's own buttons. Its round by touch is a row of
// StyleSession.
#include "station/StationHarness.h"

#include <SDL2/SDL_ttf.h>

#include "StyleArt.h"
#include "TBalanceManager.h"
#include "TLocks.h"
#include "panel-art/PanelArt.h"
#include "support/CapturedStdout.h"
#include "support/MissingPictures.h"
#include "support/PaintedArt.h"
#include "terminal/gui/TSystemGUI.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleContainer.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/panels/TBottomPanelUDN.h"
#include "terminal/gui/panels/TJackpotFrame.h"

namespace station_test {
namespace {

class UdnSession : public StationFixture {
protected:
    UdnSession()
    {
        const std::string skin = folder + "/assets/UDN/OEM_SKIN1";
        std::filesystem::create_directories(skin);
        EXPECT_TRUE(CopyPaintedArt("UDN-style", folder + "/assets", [&](const std::string& root) {
            if (!TTF_WasInit())
                TTF_Init();
            const bool painted = styleart::WriteStyle(boardgeo::STYLE_UDN, root) == 0;
            styleart::CloseFonts();
            return painted;
        }));
        EXPECT_TRUE(CopyPaintedArt("UDN-panel", skin, panelart::PaintUdnPanel));
        Setting("TERMINAL_FLAVOUR", "UDN");
        Setting("TOUCH_TYPE", "1");
        Setting("SHOW_MAIN_BALANCE_IN_CREDIT", "1");
        Setting("JACKPOT_ENABLE", "1");
        // A second language with a text of its own for a caption of the panel.
        tdb.Exec("INSERT INTO LANGUAGES (LANG_ID, LANG_CAPTION, VISIBLE) VALUES (12, 'Deutsch', 1)");
        tdb.Exec("INSERT INTO LANG_MESSAGES (LANG_MSG_ID, LANG_ID, LANG_MESSAGE) VALUES (1013, 12, 'Einsatz')");
    }

    static TBottomPanelUDN* Panel(StationUnderTest& station)
    {
        return dynamic_cast<TBottomPanelUDN*>(station.pGUI->PlayerPanel());
    }
    // A touch in the middle of a widget of the panel, once it is enabled.
    static bool TouchWhenEnabled(StationUnderTest& station, gcn::Widget* widget)
    {
        const SDL_Point at = OnDraw<SDL_Point>(station, [&] {
            if (!widget->isEnabled() || !widget->isVisible())
                return SDL_Point{-1, -1};
            int x = 0, y = 0;
            widget->getAbsolutePosition(x, y);
            return SDL_Point{x + widget->getWidth() / 2, y + widget->getHeight() / 2};
        });
        if (at.x < 0)
            return false;
        Touch(at);
        return true;
    }
    static bool Tap(StationUnderTest& station, gcn::Widget* widget)
    {
        return WaitFor([&] { return TouchWhenEnabled(station, widget) || (usleep(20000), false); });
    }
    template <class F>
    static bool Until(StationUnderTest& station, F shown)
    {
        return WaitFor([&] { return OnDraw<bool>(station, shown) || (usleep(20000), false); });
    }
};

TEST_F(UdnSession, LanguageDenominationLockAndTheJackpotShowByTouch)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    CapturedStdout out(folder + "/station.out");
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        TBottomPanelUDN* panel = Panel(station);
        ASSERT_NE(panel, nullptr) << "the UDN player panel";
        ASSERT_TRUE(panel->IsComplete());
        ASSERT_TRUE(WaitForCredit(station, 1000));
        // Between rounds, the denomination button: one credit is worth two,
        // the line beside it says so.
        const std::string before = OnDraw<std::string>(station, [&] { return panel->plDenomi->GetText(); });
        ASSERT_TRUE(Tap(station, panel->pBtnDenomi));
        EXPECT_TRUE(Until(station, [&] { return station.pClient->GetVirtualCreditCoefficient() == 2; }))
            << OnDraw<std::string>(station, [&] {
                   return std::to_string(station.pClient->GetVirtualCreditCoefficient()) + " hot " +
                          std::to_string(panel->DenomiHotChange) + " round " +
                          std::to_string(station.pClient->BalanceManager()->ActiveGameround());
               });
        EXPECT_TRUE(Until(station, [&] { return panel->plDenomi->GetText() != before; }));
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, "New Game Init")) << State(station);
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, "AllowBets")) << State(station);

        // The language button: the captions follow in the next language.
        ASSERT_TRUE(Tap(station, panel->pLang));
        EXPECT_TRUE(Until(station, [&] {
            return panel->pLang->LanguageID == 12 && panel->plCurrentBetCaption->GetText() == "EINSATZ";
        })) << OnDraw<std::string>(station, [&] { return panel->plCurrentBetCaption->GetText(); });
        // The picture-captioned buttons show the language's pictures (a
        // missing one is reported below), the repeat buttons among them.
        EXPECT_TRUE(Until(station, [&] {
            for (TStyleButton2* repeat : {panel->pBtnRepeat, panel->pBtnRepeat_ontrack})
                if (repeat->LanguageID != 12 || !repeat->IsStateImageCaption())
                    return false;
            return true;
        }));

        // The lock button twice: the station is the player's, the overlay over it.
        ASSERT_TRUE(Tap(station, panel->pBtnLock));
        EXPECT_TRUE(Until(station, [&] { return panel->lockPending; }));
        ASSERT_TRUE(Tap(station, panel->pBtnLock));
        EXPECT_TRUE(Until(station, [&] {
            return station.pClient->Lock.IsIDLocked(TBottomPanel::USER_LOCK_ID) && panel->pLockOverlay->isVisible();
        }));

        // A jackpot win of the station: the message, then the win frame; the
        // next round waits while it shows.
        OnLogic(station, [&] { station.GenerateAction("JackpotWon", reinterpret_cast<void*>(intptr_t(50075))); });
        EXPECT_TRUE(Until(station, [&] { return panel->JackpotWinIsShowing && !panel->isReadyForNewGame(); }));
        EXPECT_TRUE(Until(station, [&] { return panel->pJackpotWinFrame->isVisible(); }));
    });
    out.Stop();
    // Every picture the panel loaded, in both languages, was painted.
    const std::set<std::string> missing = MissingPictures(out.Text());
    EXPECT_TRUE(missing.empty()) << *missing.begin();
    EXPECT_EQ(Balance(), 1000);
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
