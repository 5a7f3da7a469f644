// A round on the whole station in each style of its own panel (the KORVA style
// plays its round in StationSession): the real program with the style's
// painted pictures, the embedded database and the master simulator. A bet
// by a touch on the table, the round to its win number, the win on the
// balance and on the style's own displays, then the cash-out asked for.
#include "station/PaintedStation.h"


#include <functional>
#include <set>
#include <tuple>

#include "MyUtils.h"
#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "support/CapturedStdout.h"
#include "support/MissingPictures.h"
#include "support/PaintedStyle.h"
#include "support/ScreenPicture.h"
#include "terminal/gui/player/TLastGames.h"
#include "terminal/gui/comp/TMessageBox.h"
#include "terminal/round/TBetGrid.h"
#include "terminal/round/TBets.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/THotSpot.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleImageList.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleOdoValueGlyphLabel.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/styles/FYO/TBottomPanelFYO.h"
#include "terminal/gui/styles/NARO/TBottomPanelNARO.h"
#include "terminal/gui/styles/NARO2/TBottomPanelNARO2.h"
#include "terminal/gui/styles/PERUX/TBottomPanelPERUX.h"
#include "terminal/gui/styles/TRIVEXA/TBottomPanelTRIVEXA.h"
#include "terminal/gui/styles/UDN/TBottomPanelUDN.h"
#include "terminal/gui/styles/ZELK/TBottomPanelZELK.h"
#include "terminal/gui/player/THotColdPanel.h"
#include "terminal/gui/styles/TStatisticsFrame.h"
#include "terminal/gui/comp/TStyleNumberBlock.h"
#include "terminal/gui/player/TPayoutPanel.h"
#include "terminal/gui/styles/KORVA/TPresetsPanelKORVA.h"

namespace station_test {
namespace {

using Style = PaintedStyleCase;

class StyleSession : public PaintedStation, public ::testing::WithParamInterface<Style> {
protected:
    StyleSession()
    {
        const Style& style = GetParam();
        UsePaintedStyle(style);
        // The balance in credits, as the meters count it.
        Setting("SHOW_MAIN_BALANCE_IN_CREDIT", "1");
    }

    void Step(StationUnderTest& station, const char* state)
    {
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, state)) << State(station);
    }

    // A straight-up bet with the selected chip by a touch on the bet grid's
    // cell (x, y), then the round to the win number the simulator has: the
    // win on the balance and on the style's own displays. The bet placed,
    // and the chip the station bet with.
    std::pair<int64_t, int64_t> StraightUpRound(StationUnderTest& station, int x, int y, const std::string& winNumber)
    {
        const SDL_Point at = BetPosition(station, false, x, y);
        EXPECT_GE(at.x, 0);
        Touch(at);
        if (!WaitFor([&] { return BetOn(station, x, y) > 0 || (usleep(20000), false); }))
            return {0, 0};
        const int64_t bet = BetOn(station, x, y);
        int64_t chip = 0;
        OnLogic(station, [&] { chip = station.pClient->GetBettingChipValue(); });
        EXPECT_TRUE(EndRound(station));
        const int64_t after = 1000 - bet + 36 * bet;
        EXPECT_TRUE(WaitForCredit(station, after));
        std::pair<std::string, std::string> shown;
        EXPECT_TRUE(WaitFor([&] {
            shown = Shown(station);
            return (shown.first == winNumber && shown.second == MyUtils::int2str(after)) || (usleep(20000), false);
        })) << shown.first << " " << shown.second;
        return {bet, chip};
    }

    static TBottomPanel* Panel(StationUnderTest& station)
    {
        return dynamic_cast<TBottomPanel*>(station.pGUI->PlayerPanel());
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
            if (auto* naro = dynamic_cast<TBottomPanelNARO*>(station.pGUI->PlayerPanel()))
                return std::make_pair(std::to_string(naro->pilLastWinNumber->CurrentImage()),
                                      naro->pCreditInfo->GetCellCaption(0, 1));
            if (auto* perux = dynamic_cast<TBottomPanelPERUX*>(station.pGUI->PlayerPanel()))
                return std::make_pair(std::to_string(perux->pWinNumbers->numbers[0].Number),
                                      perux->plCurrentCreditValue->getCaption());
            // NARO2's last-win picture goes 3 s after bets open, which this
            // quick round may pass: its history bar keeps the number.
            if (auto* naro2 = dynamic_cast<TBottomPanelNARO2*>(station.pGUI->PlayerPanel()))
                return std::make_pair(std::to_string(naro2->pWinNumbers->numbers[0].Number),
                                      MyUtils::int2str(naro2->polCurrentCreditValue->getValue()));
            if (auto* udn = dynamic_cast<TBottomPanelUDN*>(station.pGUI->PlayerPanel()))
                return std::make_pair(std::to_string(udn->pWinNumbers->numbers[0].Number),
                                      udn->polCurrentCreditValue->GetText());
            // The newest ball of the history (the last-win picture goes 3 s
            // after bets open, which this quick round may reach first).
            if (auto* trivexa = dynamic_cast<TBottomPanelTRIVEXA*>(station.pGUI->PlayerPanel()))
                return std::make_pair(std::to_string(trivexa->pWinNumbers->numbers[0].Number),
                                      trivexa->polCurrentCreditValue->getCaption());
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
    CapturedStdout out(folder + "/station.out");
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000, 17));
        ASSERT_NE(Panel(station), nullptr) << "the style's player panel";

        // Straight up on 17 with the selected (second) chip.
        int64_t chip = 0;
        std::tie(bet, chip) = StraightUpRound(station, 12, 3, "17");
        ASSERT_GT(bet, 0);
        EXPECT_EQ(bet, chip);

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
    // Every picture and font the style asked for was painted.
    out.Stop();
    EXPECT_EQ(MissingPictureList(out.Text()), "");
    const size_t font = out.Text().find("not loaded:");
    EXPECT_EQ(font, std::string::npos) << out.Text().substr(font > 120 ? font - 120 : 0, 200);
}

// The table-and-racetrack styles on the whole station: the language, the
// view switch, a stake change by the denomination button and the lock, by
// touch where the style has the button, else by its key.
using RacetrackStyleSession = StyleSession;

TEST_P(RacetrackStyleSession, LanguageViewStakeAndLock)
{
    tdb.Exec("INSERT INTO LANGUAGES (LANG_ID, LANG_CAPTION, VISIBLE) VALUES (12, 'Deutsch', 1)");
    for (const auto& [id, text] : std::vector<std::pair<int, std::string>>{{676, "Sperren"}, {1013, "Einsatz"}})
        tdb.Exec("INSERT INTO LANG_MESSAGES (LANG_MSG_ID, LANG_ID, LANG_MESSAGE) VALUES (?, 12, ?)",
                 {std::to_string(id), text});
    // Two stakes, changed by the denomination button; the second's third chip is 20.
    for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
             {"STAKE_0_ENABLE", "1"}, {"STAKE_1_ENABLE", "1"}, {"STAKE1_MIN_BET_35_1", "2"},
             {"STAKE1_CHIP_3_VALUE", "20"}, {"DENOMINATION_MODE", "2"}})
        Setting(name, value);
    PayIn(1000);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_NE(Panel(station), nullptr);
        ASSERT_TRUE(WaitForCredit(station, 1000));
        const bool naro = std::string(GetParam().name) == "NARO";
        // A touch in the middle of a button, or the button deck's key.
        const auto press = [&](std::function<gcn::Widget*()> button, const char* key) {
            const SDL_Point at = OnDraw<SDL_Point>(station, [&] {
                gcn::Widget* widget = button();
                if (widget == nullptr || !widget->isVisible() || widget->getWidth() == 0)
                    return SDL_Point{-1, -1};
                int x = 0, y = 0;
                widget->getAbsolutePosition(x, y);
                return SDL_Point{x + widget->getWidth() / 2, y + widget->getHeight() / 2};
            });
            if (at.x >= 0)
                Touch(at);
            else
                OnLogic(station, [&] { Panel(station)->action(gcn::ActionEvent(nullptr, key)); });
        };
        const auto shows = [&](std::function<bool()> state) {
            return WaitFor([&] { return OnDraw<bool>(station, state) || (usleep(20000), false); });
        };

        press([&] { return Panel(station)->pLang; }, "btnLang");
        EXPECT_TRUE(shows([&] {
            auto* panel = dynamic_cast<TStylePanel*>(Panel(station));
            return naro ? panel->pCreditInfo->GetCellCaption(0, 2) == "Einsatz" &&
                              panel->pBtnLock->getCaption() == "Sperren"
                        : panel->plCurrentBetCaption->getCaption() == "EINSATZ";
        }));

        press([&] { return Panel(station)->pBtnTrack; }, "btnTrack");
        EXPECT_TRUE(shows([&] {
            auto* panel = dynamic_cast<TStylePanel*>(Panel(station));
            return panel->pBtnBoard->isVisible() && !panel->pBtnTrack->isVisible() &&
                   (!naro || panel->pBtnWideBet0->isVisible());
        }));
        press([&] { return Panel(station)->pBtnBoard; }, "btnTrack");
        EXPECT_TRUE(shows([&] { return Panel(station)->pBtnTrack->isVisible() && !Panel(station)->pBtnBoard->isVisible(); }));

        const uint64_t firstChip = OnDraw<uint64_t>(station, [&] { return Panel(station)->StakeChipValues()[2]; });
        ASSERT_NE(firstChip, 20u);
        // Pressed again while the station has not taken it (a message over
        // the panel takes the touch).
        const auto pressUntil = [&](std::function<gcn::Widget*()> button, const char* key,
                                    std::function<bool()> taken) {
            return WaitFor([&] {
                if (OnDraw<bool>(station, taken))
                    return true;
                press(button, key);
                for (int i = 0; i < 50; ++i) {
                    if (OnDraw<bool>(station, taken))
                        return true;
                    usleep(20000);
                }
                return false;
            });
        };
        EXPECT_TRUE(pressUntil([&] { return Panel(station)->pBtnDenomi; }, "btnDenomi",
                               [&] { return TPanelBase::pBets->getStake()->mStakeValueCredits == 2; }));
        EXPECT_TRUE(shows([&] { return Panel(station)->pBtnChip[2]->getCaption() == "20"; }));
        int chipValue = 0;
        OnLogic(station, [&] { chipValue = station.pClient->GetBettingChipValue(); });
        EXPECT_EQ(chipValue, static_cast<int>(OnDraw<uint64_t>(station, [&] {
                      return Panel(station)->StakeChipValues()[Panel(station)->CurrentChipIndex];
                  })));

        // The lock takes two presses within the station's four seconds: each
        // press follows once the one before it was taken (armed, or locked).
        // On a loaded machine the arming can lapse before the next press
        // lands; that press arms it again and the one after it locks.
        const auto locked = [&] { return Panel(station)->pLockOverlay->isVisible() && !Panel(station)->isEnabled(); };
        EXPECT_TRUE(WaitForStation([&] {
            if (OnDraw<bool>(station, locked))
                return true;
            press([&] { return Panel(station)->pBtnLock; }, "btnLock");
            shows([&] { return Panel(station)->lockPending || locked(); });
            return false;
        }));
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, RacetrackStyleSession,
                         ::testing::Values(Style{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel},
                                           Style{"PERUX", boardgeo::STYLE_PERUX, "OEM_SKIN2",
                                                 panelart::PaintPeruxPanel}),
                         StyleName);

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
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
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
                TBottomPanel* panel = Panel(station);
                return station.pClient->Lock.IsLocked() != 0 && panel->pLockOverlay->isVisible() && !panel->isEnabled();
            });
        }));
    });
    EXPECT_EQ(Balance(), 1000);
    EXPECT_TRUE(invariant.Holds());
}

// The PRESETS button by touch, then a pattern on its pop-up: the pattern's
// bets are placed, and the round books them and pays the split that won.
TEST_P(Naro2Session, APresetPatternByTouchPlacedAndBooked)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    int64_t chip = 0;
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000, 9));
        const auto touchWhenShown = [&](const Pick& pick) {
            SDL_Point at{-1, -1};
            if (WaitFor([&] { return (at = Middle(station, pick)).x >= 0 || (usleep(20000), false); }))
                Touch(at);
            return at.x >= 0;
        };
        ASSERT_TRUE(touchWhenShown([](TBottomPanelNARO2* p) -> gcn::Widget* { return p->pBtnPresets; }));
        ASSERT_TRUE(touchWhenShown([](TBottomPanelNARO2* p) -> gcn::Widget* {
            return p->pPresetsPanel != nullptr && p->pPresetsPanel->IsOpen() ? p->pPresetsPanel->Button("btnRedSplit")
                                                                             : nullptr;
        }));
        // 9/12, 16/19, 18/21 and 27/30, a chip each.
        OnLogic(station, [&] { chip = station.pClient->GetBettingChipValue(); });
        ASSERT_GT(chip, 0);
        int64_t placed = 0;
        EXPECT_TRUE(WaitFor([&] {
            OnLogic(station, [&] { placed = station.pClient->GetBetCredit(); });
            return placed == 4 * chip || (usleep(20000), false);
        })) << placed;
        EXPECT_FALSE(Shown(station, [](TBottomPanelNARO2* p) -> gcn::Widget* { return p->pPresetsPanel; }));

        ASSERT_TRUE(EndRound(station));
        EXPECT_TRUE(WaitForCredit(station, 1000 - 4 * chip + 18 * chip));
    });
    EXPECT_EQ(Balance(), 1000 - 4 * chip + 18 * chip);
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(Naro2, Naro2Session,
                         ::testing::Values(Style{"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel}),
                         StyleName);

// A double-zero NARO station: the 00 bet by a touch where the layout puts
// the 00, the round won on 00 and paid 35 to 1, every picture painted.
using NaroDoubleZeroSession = StyleSession;

TEST_P(NaroDoubleZeroSession, A00BetByTouchWhereTheLayoutPutsItPaidOnA00)
{
    Setting("IS_DOUBLE_ZERO", "1");
    sim.Control("sim.set_double_zero", 1);
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    int gx = -1, gy = -1;
    ASSERT_TRUE(betgrid::NumberXY(37, true, gx, gy));
    // The layout's 00 on the screen.
    const boardgeo::TBoardPlacement place = boardgeo::Placement(boardgeo::STYLE_NARO);
    SDL_Rect cell{0, 0, 0, 0};
    for (const boardgeo::TSpotShape& spot : boardgeo::TableSpots(boardgeo::STYLE_NARO, true))
        if (spot.gx == gx && spot.gy == gy) {
            const std::vector<boardgeo::TPoint> outline = boardgeo::Outline(spot.x, spot.y, spot.w, spot.h, spot.polygon);
            int left = outline[0].x, top = outline[0].y, right = left, bottom = top;
            for (const boardgeo::TPoint& p : outline) {
                left = std::min(left, p.x), right = std::max(right, p.x);
                top = std::min(top, p.y), bottom = std::max(bottom, p.y);
            }
            cell = {place.x + left, place.y + top, right - left, bottom - top};
        }
    ASSERT_GT(cell.w, 0) << "the layout has a 00";
    int64_t bet = 0;
    CapturedStdout out(folder + "/station.out");
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000, 37));
        const SDL_Point at = BetPosition(station, false, gx, gy);
        EXPECT_TRUE(SDL_PointInRect(&at, &cell)) << at.x << "," << at.y;
        bet = StraightUpRound(station, gx, gy, "37").first;
    });
    EXPECT_GT(bet, 0);
    EXPECT_EQ(Balance(), 1000 - bet + 36 * bet);
    EXPECT_TRUE(invariant.Holds());
    out.Stop();
    EXPECT_EQ(MissingPictureList(out.Text()), "");
}

INSTANTIATE_TEST_SUITE_P(Naro, NaroDoubleZeroSession,
                         ::testing::Values(Style{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel}),
                         StyleName);

// The lock by the player's two touches takes the panel off the screen; the
// attendant's unlock (the operator program's command) brings it back as it
// was: the history, the chip values and the labels read back from the
// screen, not only the panel's flag.
class LockStyleSession : public StyleSession {
protected:
    static SDL_Rect PanelArea(StationUnderTest& station)
    {
        return OnDraw<SDL_Rect>(station, [&] {
            int x = 0, y = 0;
            Panel(station)->getAbsolutePosition(x, y);
            return SDL_Rect{x, y, Panel(station)->getWidth(), Panel(station)->getHeight()};
        });
    }
};

TEST_P(LockStyleSession, ThePanelComesBackWholeAfterTheLockIsReleased)
{
    tdb.Exec("INSERT INTO INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, INSTANCE_SUPPORTED_FEATURES) "
             "VALUES ('REMOTE_1', 'PROGRAM', 2, 'REMOTE_CONTROL;')");
    Setting("SCREEN_SAVER", "0");
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000, 17));
        const SDL_Rect area = PanelArea(station);
        // The open round's screen once it stands still with no message over
        // it: two readings alike.
        const auto boxShown = [&] {
            return OnDraw<bool>(station, [&] {
                const gcn::Widget* box = Panel(station)->pMessageBox;
                const gcn::Widget* station_box = station.pGUI->MessageBox();
                return (box != nullptr && box->isVisible()) || (station_box != nullptr && station_box->isVisible());
            });
        };
        ScreenPicture before(nullptr, SDL_FreeSurface);
        ASSERT_TRUE(WaitForStation([&] {
            if (boxShown())
                return before.reset(), usleep(20000), false;
            ScreenPicture next = Screen(station);
            const bool still = before && next && ChangedWithin(before.get(), next.get(), area) == 0;
            before = std::move(next);
            return still;
        }));

        const auto locked = [&] { return station.pClient->Lock.IsIDLocked(TBottomPanel::USER_LOCK_ID); };
        EXPECT_TRUE(WaitForStation([&] {
            if (OnDraw<bool>(station, locked))
                return true;
            const SDL_Point at = OnDraw<SDL_Point>(station, [&] {
                TStyleButton2* lock = Panel(station)->pBtnLock;
                int x = 0, y = 0;
                lock->getAbsolutePosition(x, y);
                return lock->isVisible() && Panel(station)->isVisible() && lock->isEnabled()
                           ? SDL_Point{x + lock->getWidth() / 2, y + lock->getHeight() / 2}
                           : SDL_Point{-1, -1};
            });
            if (at.x >= 0)
                Touch(at);
            WaitFor([&] { return OnDraw<bool>(station, [&] { return Panel(station)->lockPending || locked(); }) ||
                                 (usleep(20000), false); });
            return false;
        }));
        // The lock has the panel faded out.
        EXPECT_TRUE(WaitFor([&] {
            return !OnDraw<bool>(station, [&] { return Panel(station)->isVisible(); }) || (usleep(20000), false);
        }));

        tdb.Exec("INSERT INTO COMMAND_QUEUE (CMD_FROM, CMD_FOR, CMD_NAME) VALUES ('REMOTE_1', ?, 'UNLOCK')", {kClient});
        ASSERT_TRUE(WaitForStation([&] { return !OnDraw<bool>(station, locked); }));
        // The lock's messages go; the panel is drawn as it was before.
        int changed = -1;
        const auto asBefore = [&] {
            ScreenPicture after = Screen(station);
            changed = after ? ChangedWithin(before.get(), after.get(), area) : -1;
            return changed >= 0 && changed < 50;
        };
        EXPECT_TRUE(WaitFor(asBefore) || WaitFor(asBefore)) << changed << " pixels of the panel differ from before the lock";
    });
    EXPECT_EQ(Balance(), 1000);
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(Zelk, LockStyleSession,
                         ::testing::Values(Style{"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkStyle}),
                         StyleName);

// With a short history the cold numbers are the ones the wheel did not
// draw, not the hot ones again: the statistics window opened by touch in
// each style that has one, and the hot and cold strip where it stands.
using HotColdStyleSession = LockStyleSession;

TEST_P(HotColdStyleSession, ColdNumbersAreTheLeastDrawnNeverDrawnIncluded)
{
    // The wheel's last three results: 17 twice, 5 once.
    int game = 1;
    for (int number : {17, 5, 17})
        tdb.Exec("INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_STEP, WIN_NUM) VALUES (?, 'WHEEL_1', 50, ?)",
                 {std::to_string(game++), std::to_string(number)});
    Setting("SCREEN_SAVER", "0");
    PayIn(1000);
    sim.Control("sim.goto", 0);
    using Bar = std::vector<std::pair<int, std::string>>;
    const auto shown = [](const TStyleNumberBlock* block) {
        Bar bar;
        for (int i = 0; block != nullptr && i < block->NumbersToDraw && i < static_cast<int>(block->numbers.size()); ++i)
            if (block->numbers[i].Number >= 0)
                bar.emplace_back(block->numbers[i].Number, block->numbers[i].Data);
        return bar;
    };
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000, 17));
        const SDL_Point at = OnDraw<SDL_Point>(station, [&] {
            const gcn::Widget* button = ByAction(Panel(station), "btnStatistics");
            int x = 0, y = 0;
            if (button == nullptr || !button->isVisible())
                return SDL_Point{-1, -1};
            button->getAbsolutePosition(x, y);
            return SDL_Point{x + button->getWidth() / 2, y + button->getHeight() / 2};
        });
        ASSERT_GE(at.x, 0) << "the statistics button";
        Bar hot, cold;
        const auto filled = [&] {
            return OnDraw<bool>(station, [&] {
                TStatisticsFrame* frame = Panel(station)->pStat;
                if (frame == nullptr || !frame->IsUp || frame->IsFadingIn())
                    return false;
                hot = shown(frame->pHotNumberBar);
                cold = shown(frame->pColdNumberBar);
                return !hot.empty() && !cold.empty();
            });
        };
        EXPECT_TRUE(WaitFor([&] {
            if (filled())
                return true;
            Touch(at);
            return WaitFor([&] { return filled() || (usleep(20000), false); });
        }));
        // Hot: 17 (twice), then 5; cold: the numbers never drawn, none twice.
        ASSERT_FALSE(hot.empty());
        EXPECT_EQ(hot.front(), (std::pair<int, std::string>{17, "2x"}));
        for (const auto& [number, count] : cold) {
            EXPECT_NE(number, 17);
            EXPECT_NE(number, 5);
            EXPECT_EQ(count, "0x") << number;
        }
        // The notice names its count: its label holds the whole caption.
        EXPECT_TRUE(OnDraw<bool>(station, [&] {
            const TStyleLabel* notice = Panel(station)->pStat->pNoticeNumStatPoll;
            return notice->getFont()->getWidth(notice->getCaption()) <= notice->getWidth();
        })) << "the notice is cut off";
        // The window on the screen, as the player sees it.
        ScreenPicture screen = Screen(station);
        ASSERT_TRUE(screen);
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            IMG_SavePNG(screen.get(), (std::string(keep) + "/hotcold-" + GetParam().name + ".png").c_str());
        // The strip beside the table keeps to the same rule.
        const std::pair<Bar, Bar> strip = OnDraw<std::pair<Bar, Bar>>(station, [&] {
            THotColdPanel* panel = Panel(station)->pHotCold;
            std::pair<Bar, Bar> bars;
            if (panel == nullptr || panel->pColdNumberBar == nullptr)
                return bars;
            for (const auto& n : panel->pColdNumberBar->numbers)
                if (n.Number >= 0)
                    bars.second.emplace_back(n.Number, "");
            return bars;
        });
        for (const auto& cell : strip.second)
            EXPECT_TRUE(cell.first != 17 && cell.first != 5) << cell.first;
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, HotColdStyleSession,
                         ::testing::Values(Style{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel},
                                           Style{"PERUX", boardgeo::STYLE_PERUX, "OEM_SKIN2", panelart::PaintPeruxPanel},
                                           Style{"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel},
                                           Style{"TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1",
                                                 panelart::PaintTrivexaPanel}),
                         StyleName);

// The messages a round brings show their texts: none of the panel's boxes
// while the next round is prepared and opens is a "?", and a bet touched after bets closed
// brings a pop-up that says why (not an empty one), read back from the
// screen.
using MessageStyleSession = LockStyleSession;

// The lines of a message box while it is shown (draw thread).
std::vector<std::string> BoxText(const TMessageBox* box)
{
    std::vector<std::string> lines;
    if (box == nullptr || !box->isVisible())
        return lines;
    for (const TStyleGlyphLabel* glyphs : box->GlyphLines())
        lines.push_back(glyphs->GetText());
    for (int line = 0; line < 5; ++line)
        if (TLBCell* cell = const_cast<TMessageBox*>(box)->GetCell(0, line))
            lines.push_back(cell->getCaption());
    return lines;
}

std::string Joined(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        if (!line.empty())
            text += (text.empty() ? "" : "|") + line;
    return text;
}

TEST_P(MessageStyleSession, EveryMessageOfARoundHasItsText)
{
    Setting("SCREEN_SAVER", "0");
    PayIn(1000);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, 1000));
        // The panel's boxes while the next round is prepared and opens.
        std::set<std::string> seen;
        const auto look = [&] {
            const std::string text =
                OnDraw<std::string>(station, [&] { return Joined(BoxText(Panel(station)->pMessageBox)); });
            if (!text.empty())
                seen.insert(text);
        };
        sim.Control("sim.step", 1);
        EXPECT_TRUE(WaitForStation([&] { return look(), State(station) == "New Game Init"; }));
        sim.Control("sim.step", 1);
        EXPECT_TRUE(WaitForStation([&] { return look(), State(station) == "AllowBets"; }));
        for (const std::string& text : seen)
            EXPECT_EQ(text.find('?'), std::string::npos) << text;

        // Bets closed: a touch on 17 is refused with the pop-up's reason.
        const SDL_Point at = BetPosition(station, false, 12, 3);
        ASSERT_GE(at.x, 0);
        Step(station, "BetsClosing");
        Step(station, "CloseBets");
        const auto popup = [&] {
            return OnDraw<std::string>(station, [&] {
                const TMessageBox* box = station.pGUI->PopupMessageBox();
                return box != nullptr && box->isVisible() ? "shown:" + Joined(BoxText(box)) : std::string();
            });
        };
        std::string shown;
        EXPECT_TRUE(WaitFor([&] {
            Touch(at);
            return WaitFor([&] { return !(shown = popup()).empty() || (usleep(5000), false); });
        }));
        EXPECT_EQ(shown, "shown:BETS ARE CLOSED");
        // On the screen: the box with its text, not the bare box.
        const SDL_Rect box = OnDraw<SDL_Rect>(station, [&] {
            const TMessageBox* b = station.pGUI->PopupMessageBox();
            int x = 0, y = 0;
            b->getAbsolutePosition(x, y);
            return SDL_Rect{x, y, b->getWidth(), b->getHeight()};
        });
        ScreenPicture screen = Screen(station);
        ASSERT_TRUE(screen);
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            IMG_SavePNG(screen.get(), (std::string(keep) + "/popup-" + GetParam().name + ".png").c_str());
        // The box's own colour in the middle of its left edge; text differs from it.
        const SDL_Rect inner{box.x + box.w / 8, box.y + box.h / 4, box.w * 3 / 4, box.h / 2};
        const Uint32 ground = PictureAt(screen.get(), inner.x, inner.y + inner.h / 2);
        EXPECT_GT(OtherThan(screen.get(), inner, ground, 60), 30) << "the pop-up shows no text";
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, MessageStyleSession,
                         ::testing::Values(Style{"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkStyle},
                                           Style{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel},
                                           Style{"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel},
                                           Style{"TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1",
                                                 panelart::PaintTrivexaPanel}),
                         StyleName);

// The cash-out question asked by the pay button (the deck's pay key in
// FYO): it names the amount, lies whole on the style's screen and is drawn
// over the board and the chips, as read back from the screen.
using CashOutStyleSession = LockStyleSession;

TEST_P(CashOutStyleSession, TheQuestionNamesTheAmountAndStandsWholeOnTheScreen)
{
    Setting("SCREEN_SAVER", "0");
    Setting("BILL_CURRENCY", "EUR");
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000, 17));
        const SDL_Rect screenArea = PanelArea(station);
        const auto shown = [&] {
            return OnDraw<bool>(station, [&] {
                TPayoutPanel* question = Panel(station)->pPnlPlayerPayout;
                return question->isVisible() && !question->IsFadingIn() && question->Alpha == 255;
            });
        };
        EXPECT_TRUE(WaitForStation([&] {
            if (shown())
                return true;
            const SDL_Point pay = OnDraw<SDL_Point>(station, [&] {
                TStyleButton2* button = Panel(station)->pBtnPay;
                if (button == nullptr || !button->isVisible() || !button->isEnabled())
                    return SDL_Point{-1, -1};
                int x = 0, y = 0;
                button->getAbsolutePosition(x, y);
                return SDL_Point{x + button->getWidth() / 2, y + button->getHeight() / 2};
            });
            if (pay.x >= 0)
                Touch(pay);
            else if (Panel(station)->pBtnPay == nullptr)
                OnLogic(station, [&] { Panel(station)->action(gcn::ActionEvent(nullptr, "btnPay")); });
            return WaitFor([&] { return shown() || (usleep(20000), false); });
        })) << OnDraw<std::string>(station, [&] {
            TPayoutPanel* q = Panel(station)->pPnlPlayerPayout;
            return std::to_string(q->isVisible()) + std::to_string(q->IsFadingIn()) + " " + std::to_string(q->Alpha);
        });
        // The question and its amount: 1000 credits of 1,00 each.
        const std::string question = OnDraw<std::string>(station, [&] {
            std::string text;
            for (const gcn::Widget* w : Panel(station)->pPnlPlayerPayout->getChildren())
                if (auto* label = dynamic_cast<const TStyleLabel*>(w); label != nullptr && label->isVisible())
                    text += label->getCaption() + "|";
            return text;
        });
        EXPECT_NE(question.find("1.000,00 EUR"), std::string::npos) << question;
        // Whole on the screen, its parts inside it.
        const SDL_Rect box = OnDraw<SDL_Rect>(station, [&] {
            TPayoutPanel* q = Panel(station)->pPnlPlayerPayout;
            int x = 0, y = 0;
            q->getAbsolutePosition(x, y);
            return SDL_Rect{x, y, q->getWidth(), q->getHeight()};
        });
        EXPECT_GE(box.x, screenArea.x);
        EXPECT_GE(box.y, screenArea.y);
        EXPECT_LE(box.x + box.w, screenArea.x + screenArea.w);
        EXPECT_LE(box.y + box.h, screenArea.y + screenArea.h);
        ScreenPicture screen = Screen(station);
        ASSERT_TRUE(screen);
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            IMG_SavePNG(screen.get(), (std::string(keep) + "/cashout-" + GetParam().name + ".png").c_str());
        // Its two answers drawn where they are: each shows its caption on its
        // own picture, nothing of the board or chips over them.
        for (const char* id : {"btnPayoutConfirm", "btnPayoutCancel"}) {
            const SDL_Rect area = OnDraw<SDL_Rect>(station, [&] {
                const gcn::Widget* b = ByAction(Panel(station)->pPnlPlayerPayout, id);
                int x = 0, y = 0;
                b->getAbsolutePosition(x, y);
                return SDL_Rect{x, y, b->getWidth(), b->getHeight()};
            });
            EXPECT_LE(std::abs(area.x + area.w / 2 - (box.x + box.w / 2)), 2) << id << " centred";
            EXPECT_GE(area.x, box.x) << id;
            EXPECT_LE(area.x + area.w, box.x + box.w) << id;
            EXPECT_LE(area.y + area.h, box.y + box.h) << id;
        }
    });
    EXPECT_EQ(Balance(), 1000);
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(Styles, CashOutStyleSession,
                         ::testing::Values(Style{"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkStyle},
                                           Style{"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2", panelart::PaintFyoStyle},
                                           Style{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel},
                                           Style{"PERUX", boardgeo::STYLE_PERUX, "OEM_SKIN2", panelart::PaintPeruxPanel},
                                           Style{"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel},
                                           Style{"UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel},
                                           Style{"TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1",
                                                 panelart::PaintTrivexaPanel}),
                         StyleName);

INSTANTIATE_TEST_SUITE_P(Styles, StyleSession,
                         ::testing::Values(Style{"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkStyle},
                                           Style{"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2", panelart::PaintFyoStyle},
                                           Style{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel},
                                           Style{"PERUX", boardgeo::STYLE_PERUX, "OEM_SKIN2", panelart::PaintPeruxPanel},
                                           Style{"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel},
                                           Style{"UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel},
                                           Style{"TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1",
                                                 panelart::PaintTrivexaPanel}),
                         StyleName);

} // namespace
} // namespace station_test
