// A round on the whole station in each style of its own panel (the KORVA style
// plays its round in StationSession): the real program with the style's
// painted pictures, the embedded database and the master simulator. A bet
// by a touch on the table, the round to its win number, the win on the
// balance and on the style's own displays, then the cash-out asked for.
#include "station/StationHarness.h"

#include <SDL2/SDL_ttf.h>

#include <functional>

#include "MyUtils.h"
#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "support/PaintedArt.h"
#include "terminal/gui/TSystemGUI.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/THotSpot.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/panels/TBottomPanelFYO.h"
#include "terminal/gui/panels/TBottomPanelNARO2.h"
#include "terminal/gui/panels/TBottomPanelZELK.h"
#include "terminal/gui/panels/TPayoutPanel.h"

namespace station_test {
namespace {

struct Style {
    const char* name;
    boardgeo::TBoardStyle board;
    const char* skin;
    bool (*paint)(const std::string&);
};

void PrintTo(const Style& style, std::ostream* out)
{
    *out << style.name;
}

class StyleSession : public StationFixture, public ::testing::WithParamInterface<Style> {
protected:
    StyleSession()
    {
        const Style& style = GetParam();
        const std::string skin = folder + "/assets/" + style.name + "/" + style.skin;
        std::filesystem::create_directories(skin);
        EXPECT_TRUE(CopyPaintedArt(std::string(style.name) + "-style", folder + "/assets", [&](const std::string& root) {
            if (!TTF_WasInit())
                TTF_Init();
            const bool painted = styleart::WriteStyle(style.board, root) == 0;
            styleart::CloseFonts();
            return painted;
        }));
        EXPECT_TRUE(CopyPaintedArt(std::string(style.name) + "-panel", skin, style.paint));
        Setting("TERMINAL_FLAVOUR", style.name);
        Setting("TOUCH_TYPE", "1");
        // The balance in credits, as the meters count it.
        Setting("SHOW_MAIN_BALANCE_IN_CREDIT", "1");
    }

    void Step(StationUnderTest& station, const char* state)
    {
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, state)) << State(station);
    }

    static TStylePanel* Panel(StationUnderTest& station)
    {
        return dynamic_cast<TStylePanel*>(station.pGUI->PlayerPanel());
    }

    // What the style shows of the round's end: the win number and the
    // balance (in the station's number format), as its own widgets have them.
    static std::pair<std::string, std::string> Shown(StationUnderTest& station)
    {
        return OnDraw<std::pair<std::string, std::string>>(station, [&] {
            if (auto* zelk = dynamic_cast<TBottomPanelZELK*>(station.pGUI->PlayerPanel()))
                return std::make_pair(zelk->pBtnStart->getCaption(), zelk->pCreditInfo->GetCellCaption(1, 0));
            if (auto* fyo = dynamic_cast<TBottomPanelFYO*>(station.pGUI->PlayerPanel()))
                return std::make_pair(std::to_string(fyo->pilLastWinNumber->CurrentImage()),
                                      fyo->plCurrentCreditValue->getCaption());
            // NARO2's last-win picture goes 3 s after bets open, which this
            // quick round may pass: its history bar keeps the number.
            if (auto* naro2 = dynamic_cast<TBottomPanelNARO2*>(station.pGUI->PlayerPanel()))
                return std::make_pair(std::to_string(naro2->pWinNumbers->numbers[0].Number),
                                      MyUtils::int2str(naro2->polCurrentCreditValue->getValue()));
            return std::make_pair(std::string(), std::string());
        });
    }
};

TEST_P(StyleSession, ARoundByTouchWithTheWinPaidAndShownThenTheCashOut)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    int64_t bet = 0;
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_NE(Panel(station), nullptr) << "the style's player panel";
        ASSERT_TRUE(WaitForCredit(station, 1000));
        sim.Control("sim.set_win_number", 17);
        Step(station, "New Game Init");
        Step(station, "AllowBets");

        // Straight up on 17 with the selected (second) chip.
        const SDL_Point seventeen = BetPosition(station, false, 12, 3);
        ASSERT_GE(seventeen.x, 0);
        Touch(seventeen);
        ASSERT_TRUE(WaitFor([&] { return BetOn(station, 12, 3) > 0 || (usleep(20000), false); }));
        bet = BetOn(station, 12, 3);
        int64_t chip = 0;
        OnLogic(station, [&] { chip = station.pClient->GetBettingChipValue(); });
        EXPECT_EQ(bet, chip);

        Step(station, "BetsClosing");
        Step(station, "CloseBets");
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, "New Game Init")) << State(station);
        const int64_t after = 1000 - bet + 36 * bet;
        ASSERT_TRUE(WaitForCredit(station, after));
        std::pair<std::string, std::string> shown;
        EXPECT_TRUE(WaitFor([&] {
            shown = Shown(station);
            return (shown.first == "17" && shown.second == MyUtils::int2str(after)) || (usleep(20000), false);
        })) << shown.first << " " << shown.second;

        // The next round opens: the last round's win is off the panel and
        // the cash-out may be asked for, by the pay button where the style
        // has one, else by the button deck's pay key. The button follows
        // the station's state: pressed again until the confirmation shows.
        sim.Control("sim.goto", 0);
        Step(station, "New Game Init");
        Step(station, "AllowBets");
        const auto confirming = [&] {
            return OnDraw<bool>(station, [&] { return Panel(station)->pPnlPlayerPayout->isVisible(); });
        };
        EXPECT_TRUE(WaitFor([&] {
            const SDL_Point pay = OnDraw<SDL_Point>(station, [&] {
                TStyleButton2* button = Panel(station)->pBtnPay;
                if (button == nullptr || !button->isEnabled())
                    return SDL_Point{-1, -1};
                int x = 0, y = 0;
                button->getAbsolutePosition(x, y);
                return SDL_Point{x + button->getWidth() / 2, y + button->getHeight() / 2};
            });
            if (pay.x >= 0)
                Touch(pay);
            else if (Panel(station)->pBtnPay == nullptr)
                OnLogic(station, [&] { Panel(station)->action(gcn::ActionEvent(nullptr, "btnPay")); });
            for (int i = 0; i < 50; ++i) {
                if (confirming())
                    return true;
                usleep(20000);
            }
            return false;
        }));
    });
    // Won once; the cash-out waits for its confirmation.
    EXPECT_EQ(Balance(), 1000 - bet + 36 * bet);
    EXPECT_TRUE(invariant.Holds());
}

// NARO2 on the whole station: its language button, the view switch and the
// lock, each by touch, as the player sees them.
class Naro2Session : public StyleSession {
protected:
    using Pick = std::function<gcn::Widget*(TBottomPanelNARO2*)>;
    // The middle of a panel widget on screen; x -1 while it is hidden.
    static SDL_Point Middle(StationUnderTest& station, const Pick& pick)
    {
        return OnDraw<SDL_Point>(station, [&] {
            auto* naro2 = dynamic_cast<TBottomPanelNARO2*>(station.pGUI->PlayerPanel());
            gcn::Widget* widget = naro2 != nullptr ? pick(naro2) : nullptr;
            if (widget == nullptr || !widget->isVisible())
                return SDL_Point{-1, -1};
            int x = 0, y = 0;
            widget->getAbsolutePosition(x, y);
            return SDL_Point{x + widget->getWidth() / 2, y + widget->getHeight() / 2};
        });
    }
    static bool Shown(StationUnderTest& station, const Pick& pick) { return Middle(station, pick).x >= 0; }
};

TEST_P(Naro2Session, LanguageViewSwitchAndLockByTouch)
{
    tdb.Exec("INSERT INTO LANGUAGES (LANG_ID, LANG_CAPTION, VISIBLE) VALUES (22, 'Romana', 1)", {});
    tdb.Exec("INSERT INTO LANG_MESSAGES VALUES (697, 0, 22, 'Pista de curse')", {});
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    const Pick track = [](TBottomPanelNARO2* p) -> gcn::Widget* { return p->pBtnTrack; };
    const Pick board = [](TBottomPanelNARO2* p) -> gcn::Widget* { return p->pBtnBoard; };
    const Pick wide = [](TBottomPanelNARO2* p) -> gcn::Widget* { return p->pBtnWideBet0; };
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        Step(station, "New Game Init");
        Step(station, "AllowBets");
        const auto trackCaption = [&] {
            return OnDraw<std::string>(station, [&] { return Panel(station)->pBtnTrack->getCaption(); });
        };
        const auto touch = [&](const Pick& pick) {
            const SDL_Point at = Middle(station, pick);
            ASSERT_GE(at.x, 0);
            Touch(at);
        };
        const auto eventually = [&](const std::function<bool()>& done) {
            return WaitFor([&] { return done() || (usleep(20000), false); });
        };

        // The language button: the captions follow.
        ASSERT_EQ(trackCaption(), "TRACK");
        touch([](TBottomPanelNARO2* p) -> gcn::Widget* { return p->pLang; });
        EXPECT_TRUE(eventually([&] { return trackCaption() == "PISTA"; })) << trackCaption();

        // To the racetrack and back: the other view's button takes the place.
        touch(track);
        EXPECT_TRUE(eventually([&] { return Shown(station, board) && !Shown(station, track) && Shown(station, wide); }));
        touch(board);
        EXPECT_TRUE(eventually([&] { return Shown(station, track) && !Shown(station, board) && !Shown(station, wide); }));

        // Lock: the first touch arms it, the second locks the station; the
        // lock picture shows and the panel takes no more input.
        for (int press = 0; press < 2; ++press)
            touch([](TBottomPanelNARO2* p) -> gcn::Widget* { return p->pBtnLock; });
        EXPECT_TRUE(eventually([&] {
            return OnDraw<bool>(station, [&] {
                TStylePanel* panel = Panel(station);
                return station.pClient->Lock.IsLocked() != 0 && panel->pLockOverlay->isVisible() && !panel->isEnabled();
            });
        }));
    });
    EXPECT_EQ(Balance(), 1000);
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(Naro2, Naro2Session,
                         ::testing::Values(Style{"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel}),
                         [](const ::testing::TestParamInfo<Style>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Styles, StyleSession,
                         ::testing::Values(Style{"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkPanel},
                                           Style{"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2", panelart::PaintFyoPanel},
                                           Style{"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel}),
                         [](const ::testing::TestParamInfo<Style>& info) { return std::string(info.param.name); });

} // namespace
} // namespace station_test
