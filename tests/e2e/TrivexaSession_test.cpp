// The TRIVEXA screen on the whole station: the real program with the style's
// painted pictures (none missing), the embedded database and the master
// simulator, worked by touches: the language, the denomination, the
// player's lock; then a jackpot win's show.
#include "station/StationHarness.h"


#include <set>

#include "StyleArt.h"
#include "TLangMessages.h"
#include "panel-art/PanelArt.h"
#include "support/CapturedStdout.h"
#include "support/MissingPictures.h"
#include "support/PaintedStyle.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleContainer.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/styles/TRIVEXA/TBottomPanelTRIVEXA.h"
#include "terminal/gui/player/TVideoPanel.h"

namespace station_test {
namespace {

class TrivexaSession : public StationFixture {
protected:
    TrivexaSession()
    {
        EXPECT_TRUE(PaintStyle(folder, "TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1", panelart::PaintTrivexaPanel));
        Setting("TERMINAL_FLAVOUR", "TRIVEXA");
        Setting("TOUCH_TYPE", "1");
        Setting("SHOW_MAIN_BALANCE_IN_CREDIT", "1");
        // A second language with the repeat button's and the pay button's texts.
        tdb.Exec("INSERT INTO LANGUAGES (LANG_ID, LANG_CAPTION, VISIBLE) VALUES (12, ?, 1)", {"Deutsch"});
        for (const auto& [id, text] : {std::pair<int, const char*>{696, "Wiederholen Dazu"}, {717, "Auszahlen"}})
            tdb.Exec("INSERT INTO LANG_MESSAGES (LANG_MSG_ID, LANG_ID, LANG_MESSAGE) VALUES (?, 12, ?)",
                     {std::to_string(id), text});
    }

    static TBottomPanelTRIVEXA* Panel(StationUnderTest& station)
    {
        return dynamic_cast<TBottomPanelTRIVEXA*>(station.pGUI->PlayerPanel());
    }

    // The middle of a widget once it is shown and enabled; (-1, -1) before.
    static SDL_Point Where(StationUnderTest& station, const std::function<gcn::Widget*(TBottomPanelTRIVEXA*)>& pick)
    {
        return OnDraw<SDL_Point>(station, [&] {
            gcn::Widget* widget = pick(Panel(station));
            if (widget == nullptr || !widget->isVisible() || !widget->isEnabled())
                return SDL_Point{-1, -1};
            int x = 0, y = 0;
            widget->getAbsolutePosition(x, y);
            return SDL_Point{x + widget->getWidth() / 2, y + widget->getHeight() / 2};
        });
    }

    // Touches the widget once it can be touched.
    static bool TouchWhenReady(StationUnderTest& station, const std::function<gcn::Widget*(TBottomPanelTRIVEXA*)>& pick)
    {
        SDL_Point at{-1, -1};
        if (!WaitFor([&] {
                at = Where(station, pick);
                return at.x >= 0 || (usleep(20000), false);
            }))
            return false;
        Touch(at);
        return true;
    }
};

TEST_F(TrivexaSession, TheScreenWorkedByTouchWithEveryPicturePainted)
{
    PayIn(1000);
    CapturedStdout out(folder + "/station.out");
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_NE(Panel(station), nullptr) << "the style's player panel";
        ASSERT_TRUE(WaitForCredit(station, 1000));

        // The language button: every caption in the next language.
        ASSERT_TRUE(TouchWhenReady(station, [](TBottomPanelTRIVEXA* p) { return p->pLang; }));
        std::pair<std::string, std::string> repeat;
        EXPECT_TRUE(WaitFor([&] {
            repeat = OnDraw<std::pair<std::string, std::string>>(station, [&] {
                return std::make_pair(Panel(station)->pBtnRepeat->getCaption(),
                                      Panel(station)->pBtnRepeat->getCaption2());
            });
            return repeat == std::make_pair(std::string("wiederholen"), std::string("dazu")) || (usleep(20000), false);
        })) << repeat.first << " " << repeat.second;
        EXPECT_EQ(OnDraw<std::string>(station, [&] { return Panel(station)->pBtnPay->getCaption(); }), "AUSZAHLEN");

        // The denomination button steps to the next coefficient; the label
        // tells one credit's new worth.
        const std::string before = OnDraw<std::string>(station, [&] { return Panel(station)->plDenomi->getCaption(); });
        ASSERT_TRUE(TouchWhenReady(station, [](TBottomPanelTRIVEXA* p) { return p->pBtnDenomi; }));
        int32_t coefficient = 1;
        EXPECT_TRUE(WaitFor([&] {
            OnLogic(station, [&] { coefficient = station.pClient->GetVirtualCreditCoefficient(); });
            return coefficient != 1 || (usleep(20000), false);
        }));
        EXPECT_TRUE(WaitFor([&] {
            return OnDraw<std::string>(station, [&] { return Panel(station)->plDenomi->getCaption(); }) != before ||
                   (usleep(20000), false);
        }));

        // The player's lock: two touches within four seconds.
        for (int press = 0; press < 2; ++press)
            ASSERT_TRUE(TouchWhenReady(station, [](TBottomPanelTRIVEXA* p) { return p->pBtnLock; }));
        bool locked = false;
        EXPECT_TRUE(WaitFor([&] {
            OnLogic(station, [&] { locked = station.pClient->Lock.IsIDLocked(TBottomPanel::USER_LOCK_ID) != 0; });
            return locked || (usleep(20000), false);
        }));
        EXPECT_TRUE(WaitFor([&] {
            return OnDraw<bool>(station, [&] { return Panel(station)->pLockOverlay->isVisible(); }) ||
                   (usleep(20000), false);
        }));

        // A jackpot win: its show with the amount, the next round held back.
        OnLogic(station, [&] { station.GenerateAction("JackpotWon", reinterpret_cast<void*>(intptr_t(1234))); });
        std::string amount;
        EXPECT_TRUE(WaitFor([&] {
            amount = OnDraw<std::string>(station, [&] {
                TBottomPanelTRIVEXA* p = Panel(station);
                const bool shown = p->pJackpotWinPanel != nullptr ? p->pJackpotWinPanel->isVisible()
                                                                  : p->pJackpotWinPanelImage->isVisible();
                return shown && p->pJackpotWinPanelWinValue->isVisible() ? p->pJackpotWinPanelWinValue->getCaption()
                                                                          : std::string();
            });
            return !amount.empty() || (usleep(20000), false);
        }));
        EXPECT_NE(amount, "INIT");
        EXPECT_FALSE(OnDraw<bool>(station, [&] { return Panel(station)->isReadyForNewGame(); }));
    });
    out.Stop();
    const std::set<std::string> missing = MissingPictures(out.Text());
    EXPECT_TRUE(missing.empty()) << *missing.begin();
}

} // namespace
} // namespace station_test
