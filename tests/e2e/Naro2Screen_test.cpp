// The NARO2 screen on the whole station: the real program with the style's
// painted pictures, the embedded database and the master simulator, worked
// by touches and read back from the screen: the racetrack's series bands
// bet the series their captions name, the balance and the maximum win
// shown as the station has them, and every caption readable where it stands.
#include "station/StationScreen.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>


#include "StyleArt.h"
#include "TAnyGameClient.h"
#include "panel-art/PanelArt.h"
#include "support/LayoutProbe.h"
#include "support/LayoutRules.h"
#include "support/OpenedRound.h"
#include "support/PaintedStyle.h"
#include "support/PlayerScreenReading.h"
#include "MyUtils.h"
#include "terminal/round/TBetGrid.h"
#include "terminal/gui/comp/EBoardButtons.h"
#include "terminal/gui/comp/TBoardButton.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/system/TTablePictures.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleLights2.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/styles/NARO2/TBottomPanelNARO2.h"
#include "terminal/gui/styles/NARO2/TNaro2Places.h"

namespace station_test {
namespace {

class Naro2Screen : public OpenedRoundFixture {
protected:
    Naro2Screen()
    {
        EXPECT_TRUE(PaintStyle(folder, "NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel));
        Setting("TERMINAL_FLAVOUR", "NARO2");
        Setting("TOUCH_TYPE", "1");
        Setting("SHOW_MAIN_BALANCE_IN_CREDIT", "1");
        Setting("SCREEN_SAVER", "0");
    }

    static TBottomPanelNARO2* Panel(StationUnderTest& station)
    {
        return dynamic_cast<TBottomPanelNARO2*>(station.pGUI->PlayerPanel());
    }

    // A touch in the middle of a panel widget once it shows.
    static bool TouchShown(StationUnderTest& station, const std::function<const gcn::Widget*()>& widget)
    {
        const SDL_Point at = Find(station, widget);
        if (at.x < 0)
            return false;
        Touch(at);
        return true;
    }

    static bool UserLocked(StationUnderTest& station)
    {
        bool on = false;
        OnLogic(station, [&] { on = station.pClient->Lock.IsIDLocked(TAnyGameClient::LOCK_ID_USER) != 0; });
        return on;
    }

    // The player's lock by touches: LOCK asks a second press.
    static void LockByTouch(StationUnderTest& station)
    {
        ASSERT_TRUE(TouchShown(station, [&] { return Panel(station)->pBtnLock; }));
        ASSERT_TRUE(WaitLong([&] {
            return UserLocked(station) || OnDraw<bool>(station, [&] { return Panel(station)->lockPending; });
        }));
        if (!UserLocked(station)) {
            ASSERT_TRUE(TouchShown(station, [&] { return Panel(station)->pBtnLock; }));
        }
        ASSERT_TRUE(WaitLong([&] { return UserLocked(station); }));
    }

    // To the racetrack by the panel's own button.
    static bool ToTrack(StationUnderTest& station)
    {
        return TouchShown(station, [&] { return Panel(station)->pBtnTrack; }) &&
               WaitFor([&] {
                   // Shown whole on the screen: a touch during the fade places nothing.
                   return OnDraw<bool>(station, [&] {
                              auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
                              return Panel(station)->pBtnBoard->isVisible() && board != nullptr &&
                                     board->ViewShownAt(SDL_GetTicks()) == TBoardShownView::TRACK;
                          }) ||
                          (usleep(20000), false);
               });
    }

    // Where a widget is on the screen.
    static SDL_Rect Area(const gcn::Widget* widget)
    {
        int x = 0, y = 0;
        widget->getAbsolutePosition(x, y);
        return SDL_Rect{x, y, widget->getWidth(), widget->getHeight()};
    }
    // Pixels of a colour in an area of a screen picture.
    static int Strokes(const SDL_Surface* screen, const SDL_Rect& area, Uint32 colour)
    {
        int n = 0;
        for (int y = std::max(area.y, 0); y < area.y + area.h && y < screen->h; ++y)
            for (int x = std::max(area.x, 0); x < area.x + area.w && x < screen->w; ++x)
                n += NearColour(PictureAt(screen, x, y), colour, 12) ? 1 : 0;
        return n;
    }
    static int Changed(const SDL_Surface* a, const SDL_Surface* b, const SDL_Rect& area)
    {
        int n = 0;
        for (int y = area.y; y < area.y + area.h; ++y)
            for (int x = area.x; x < area.x + area.w; ++x)
                n += NearColour(PictureAt(a, x, y), PictureAt(b, x, y), 12) ? 0 : 1;
        return n;
    }

    static SDL_Point Cell(int number, bool doubleZero)
    {
        SDL_Point cell{-1, -1};
        EXPECT_TRUE(betgrid::NumberXY(number, doubleZero, cell.x, cell.y));
        return cell;
    }
};

// On the double-zero racetrack each series band bets the zero its caption
// names: "DOUBLE ZERO GAME" 00 and its neighbours, "SINGLE ZERO GAME" 0 and
// its neighbours; the round books the table.
TEST_F(Naro2Screen, TheRacetrackSeriesBandsBetTheZeroTheirCaptionsName)
{
    Setting("IS_DOUBLE_ZERO", "1");
    sim.Control("sim.set_double_zero", 1);
    sim.Control("sim.set_win_number", 5);
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    int64_t placed = 0;
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        ASSERT_NE(Panel(station), nullptr);
        ASSERT_TRUE(ToTrack(station));
        const SDL_Point zero = Cell(0, true), doubleZero = Cell(37, true);
        TBottomPanelNARO2* panel = Panel(station);
        for (TStyleButton2* band : {panel->pBtnBigSeries_inTrack, panel->pBtnSmallSeries_inTrack}) {
            ASSERT_NE(band, nullptr);
            const std::string caption = OnDraw<std::string>(station, [&] { return band->getCaption(); });
            const bool twin = caption == "DOUBLE ZERO GAME";
            ASSERT_TRUE(twin || caption == "SINGLE ZERO GAME") << caption;
            const int64_t before = BetCredit(station);
            ASSERT_TRUE(TouchShown(station, [&] { return band; }));
            ASSERT_TRUE(WaitFor([&] { return (BetCredit(station) > before && TouchesTaken(station)) || (usleep(20000), false); }));
            const SDL_Point named = twin ? doubleZero : zero, other = twin ? zero : doubleZero;
            EXPECT_GT(BetOn(station, named.x, named.y), 0) << caption;
            // The first band left the other zero bare; the second puts no
            // more on the zero of the first.
            if (band == panel->pBtnBigSeries_inTrack) {
                EXPECT_EQ(BetOn(station, other.x, other.y), 0) << caption;
            }
        }
        placed = BetCredit(station);
        EXPECT_TRUE(EndRound(station));
        EXPECT_TRUE(WaitForCredit(station, 1000 - placed));
    });
    EXPECT_GT(placed, 0);
    EXPECT_EQ(Balance(), 1000 - placed);
    EXPECT_TRUE(invariant.Holds());
}

// A bet on the table comes off the balance shown at once; the maximum win
// it can bring is shown with its caption beside it, on the screen.
TEST_F(Naro2Screen, TheBalanceLessTheTableBetAndTheMaximumWinCaptioned)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    sim.Control("sim.set_win_number", 1);
    int64_t bet = 0;
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
        ASSERT_NE(Panel(station), nullptr);
        TBottomPanelNARO2* panel = Panel(station);
        const SDL_Rect credit = OnDraw<SDL_Rect>(station, [&] { return Area(panel->polCurrentCreditValue); });
        const SDL_Rect maxWin = OnDraw<SDL_Rect>(station, [&] { return Area(panel->plMaxWinValue); });
        ScreenPicture before = Screen(station);
        ASSERT_TRUE(before);

        const SDL_Point at = BetPosition(station, false, 12, 3);
        ASSERT_GE(at.x, 0);
        Touch(at);
        ASSERT_TRUE(WaitFor([&] { return BetOn(station, 12, 3) > 0 || (usleep(20000), false); }));
        bet = BetOn(station, 12, 3);
        EXPECT_TRUE(WaitFor([&] {
            return OnDraw<bool>(station, [&] {
                       return panel->polCurrentCreditValue->getValue() == 1000 - bet &&
                              panel->plMaxWinValue->getCaption() == std::to_string(36 * bet);
                   }) ||
                   (usleep(20000), false);
        })) << OnDraw<int64_t>(station, [&] { return panel->polCurrentCreditValue->getValue(); });
        // On the screen: the balance drawn anew, and the caption in its
        // colour on the maximum win's row, left of the value.
        const SDL_Rect captionRow{maxWin.x - 220, maxWin.y, 210, maxWin.h};
        ScreenPicture now(nullptr, SDL_FreeSurface);
        EXPECT_TRUE(WaitFor([&] {
            now = Screen(station);
            return (now && Changed(before.get(), now.get(), credit) > 20 && Strokes(now.get(), captionRow, 0xCDCDCD) > 20) ||
                   (usleep(20000), false);
        }));
        EXPECT_EQ(OnDraw<std::string>(station, [&] { return panel->plMaxWinCaption->getCaption(); }), "MAX WIN");
        EXPECT_TRUE(EndRound(station));
        EXPECT_TRUE(WaitForCredit(station, 1000 - bet));
    });
    EXPECT_EQ(Balance(), 1000 - bet);
    EXPECT_TRUE(invariant.Holds());
}

// A caption's text colour against the face it stands on: dark text on a
// light face, light text on a dark one.
struct Readable {
    std::string what;
    SDL_Rect area;
    gcn::Color text;
};

int Lightness(Uint32 argb)
{
    return static_cast<int>(((argb >> 16) & 0xFF) + ((argb >> 8) & 0xFF) + (argb & 0xFF)) / 3;
}

// The most common colour of an area, in steps of 16 a channel.
Uint32 Face(const SDL_Surface* screen, const SDL_Rect& area)
{
    std::map<Uint32, int> count;
    for (int y = std::max(area.y, 0); y < area.y + area.h && y < screen->h; ++y)
        for (int x = std::max(area.x, 0); x < area.x + area.w && x < screen->w; ++x)
            ++count[PictureAt(screen, x, y) & 0xF0F0F0];
    Uint32 most = 0;
    int best = -1;
    for (const auto& [colour, n] : count)
        if (n > best)
            best = n, most = colour;
    return most;
}

// The screen read back in the table view and in the racetrack view: the
// credit caption whole in its place; the game number and the language's
// name apart; the help button and the picture in the video's place not
// empty; every dark caption of the buttons along the bottom and at the
// board's sides on a light face and every light one on a dark face; the
// racetrack's series bands carrying their own caption only.
TEST_F(Naro2Screen, EveryCaptionReadableWhereItStands)
{
    Setting("IS_DOUBLE_ZERO", "1");
    sim.Control("sim.set_double_zero", 1);
    PlayFromOpenBetting(1000, -1, [&](StationUnderTest& station) {
        ASSERT_NE(Panel(station), nullptr);
        TBottomPanelNARO2* panel = Panel(station);
        // Once the round's message over the board is gone.
        ScreenPicture table(nullptr, SDL_FreeSurface);
        ASSERT_TRUE(WaitFor([&] {
            table = Screen(station, [&] { return !panel->pMessageBox->isVisible(); });
            return table != nullptr || (usleep(20000), false);
        }));

        // "CREDIT" whole: drawn in its colour, nothing of it at the label's
        // left edge, where a wider text is cut.
        const SDL_Rect credit = OnDraw<SDL_Rect>(station, [&] { return Area(panel->plCurrentCreditCaption); });
        EXPECT_GT(Strokes(table.get(), credit, 0xD6C292), 40);
        EXPECT_EQ(Strokes(table.get(), SDL_Rect{credit.x, credit.y, 3, credit.h}, 0xD6C292), 0);

        // The game number and the language: black text left and right of
        // the game label's end, none across it.
        const SDL_Rect game = OnDraw<SDL_Rect>(station, [&] { return Area(panel->plRegistrationInfo); });
        const int end = game.x + game.w;
        EXPECT_GT(Strokes(table.get(), SDL_Rect{game.x, game.y, game.w - 8, game.h}, 0x000000), 20);
        EXPECT_GT(Strokes(table.get(), SDL_Rect{end, game.y, 60, game.h}, 0x000000), 20);
        EXPECT_EQ(Strokes(table.get(), SDL_Rect{end - 6, game.y, 6, game.h}, 0x000000), 0);

        // The help button's mark and the promo's title.
        const SDL_Rect help = OnDraw<SDL_Rect>(station, [&] { return Area(panel->pbtnHelp); });
        EXPECT_GT(Strokes(table.get(), SDL_Rect{std::max(help.x, 0), std::max(help.y, 0), help.w, help.h}, 0xFFFFFF), 40);
        EXPECT_GT(Strokes(table.get(), SDL_Rect{17, 23, 398, 201}, 0xF2C43A), 200);

        const auto readable = [&](const std::vector<gcn::Widget*>& widgets) {
            return OnDraw<std::vector<Readable>>(station, [&] {
                std::vector<Readable> found;
                for (gcn::Widget* w : widgets)
                    if (w != nullptr && w->isVisible()) {
                        gcn::Color text = w->getForegroundColor();
                        if (auto* button = dynamic_cast<TStyleButton2*>(w))
                            text = button->TextColor;
                        if (auto* radio = dynamic_cast<TStyleRadioButton*>(w))
                            text = radio->TextColor;
                        found.push_back({w->getActionEventId(), Area(w), text});
                    }
                return found;
            });
        };
        const auto unreadable = [&](const SDL_Surface* screen, const std::vector<Readable>& places) {
            std::string bad;
            for (const Readable& r : places) {
                const int face = Lightness(Face(screen, r.area));
                const int text = (r.text.r + r.text.g + r.text.b) / 3;
                if (std::abs(face - text) < 90)
                    bad += r.what + " text " + std::to_string(text) + " on " + std::to_string(face) + "\n";
            }
            return bad;
        };
        EXPECT_EQ(unreadable(table.get(), readable({panel->pBtnBigSeries, panel->pBtnSmallSeries, panel->pBtnOrphans,
                                                    panel->pBtnMax, panel->pBtnMemory, panel->pBtnPresets,
                                                    panel->pBtnRepeat, panel->pBtnUndo, panel->pBtnNeighb,
                                                    panel->pBtnTrack, panel->pBtnLock, panel->pBtnStatistics,
                                                    panel->pBtnLastGameInfo, panel->pBtnTransparent,
                                                    panel->pbtnIndicaPremios, panel->pBtnDenomi})),
                  "");

        // The game message line's light field whole under its words, along
        // a row near its bottom.
        const SDL_Rect line = OnDraw<SDL_Rect>(station, [&] { return Area(panel->pMainText); });
        const auto fieldWhole = [&](const SDL_Surface* screen) {
            const SDL_Rect row{line.x + 260, line.y + line.h - 3, line.w - 520, 1};
            return Strokes(screen, row, 0xD6CCAA) * 10 >= row.w * 9;
        };
        EXPECT_TRUE(fieldWhole(table.get()));

        ASSERT_TRUE(ToTrack(station));
        ScreenPicture track(nullptr, SDL_FreeSurface);
        ASSERT_TRUE(WaitFor([&] {
            auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
            track = Screen(station, [&] { return board->getTrackAlpha() == 255 && !panel->pMessageBox->isVisible(); });
            return track != nullptr || (usleep(20000), false);
        }));
        EXPECT_TRUE(fieldWhole(track.get())) << "the message line's field cut in the racetrack view";
        EXPECT_EQ(unreadable(track.get(), readable({panel->pBtnWideBet0, panel->pBtnWideBet1, panel->pBtnWideBet2,
                                                    panel->pBtnWideBet4, panel->pBtnBoard,
                                                    panel->pBtnAdditionalRedLeft, panel->pBtnAdditionalBlackLeft,
                                                    panel->pBtnAdditionalRedRight, panel->pBtnAdditionalBlackRight})),
                  "");
        // Each band's caption in white, and no sector name of the board's
        // picture (its cream) under it.
        for (TStyleButton2* band : {panel->pBtnBigSeries_inTrack, panel->pBtnOrphans_inTrack, panel->pBtnSmallSeries_inTrack}) {
            const SDL_Rect area = OnDraw<SDL_Rect>(station, [&] { return Area(band); });
            EXPECT_GT(Strokes(track.get(), area, 0xFFFFFF), 40) << area.x << "," << area.y;
            int cream = 0;
            for (int y = area.y; y < area.y + area.h; ++y)
                for (int x = area.x; x < area.x + area.w; ++x)
                    cream += NearColour(PictureAt(track.get(), x, y), 0xF2F0E4, 6) ? 1 : 0;
            EXPECT_LT(cream, 5) << area.x << "," << area.y;
        }
    });
}

// The bottom row left of the chips, read along a line below the captions:
// every key face painted there takes a touch at its centre.
TEST_F(Naro2Screen, EveryKeyFacePaintedInTheBottomRowTakesATouch)
{
    PlayFromOpenBetting(1000, -1, [&](StationUnderTest& station) {
        ASSERT_NE(Panel(station), nullptr);
        ScreenPicture table(nullptr, SDL_FreeSurface);
        ASSERT_TRUE(WaitFor([&] {
            table = Screen(station, [&] { return !Panel(station)->pMessageBox->isVisible(); });
            return table != nullptr || (usleep(20000), false);
        }));
        const int line = naro2::kRowY + 90, end = naro2::kChipX[0] + naro2::kChipGlow.x;
        const Uint32 felt = PictureAt(table.get(), 2, line);
        std::vector<SDL_Point> faces;
        for (int x = 0; x < end;) {
            int right = x;
            while (right < end && !NearColour(PictureAt(table.get(), right, line), felt, 40))
                ++right;
            if (right - x >= 30)
                faces.push_back({(x + right) / 2, naro2::kRowY + 49});
            x = right + 1;
        }
        // The series keys, the crown, presets, bet mode and memory.
        EXPECT_GE(faces.size(), 7u);
        layout::TouchProbe probe;
        OnLogic(station, [&] { probe.Attach(station.pGUI->Toolkit()->getTop()); });
        for (const SDL_Point& at : faces)
            layout::TouchProbe::Move(at);
        WaitFor([&] { return TouchesTaken(station) || (usleep(10000), false); });
        OnLogic(station, [&] {
            for (const SDL_Point& at : faces) {
                const gcn::Widget* taken = probe.TakenAt(at);
                while (taken != nullptr && taken->getActionEventId().empty())
                    taken = taken->getParent();
                EXPECT_NE(taken, nullptr) << "a face at " << at.x << "," << at.y << " with no key";
            }
            probe.Detach();
        });
    });
}

// While the player's lock holds, each key it disables keeps a caption a
// person reads on the grey face it shows.
TEST_F(Naro2Screen, ALockedKeysCaptionReadsOnItsFace)
{
    PlayFromOpenBetting(1000, -1, [&](StationUnderTest& station) {
        TBottomPanelNARO2* panel = Panel(station);
        ASSERT_NE(panel, nullptr);
        ASSERT_NO_FATAL_FAILURE(LockByTouch(station));
        const std::vector<TStyleButton2*> keys = {panel->pBtnRepeat, panel->pBtnNeighb,      panel->pBtnTrack,
                                                  panel->pBtnUndo,   panel->pBtnPresets,     panel->pBtnLock,
                                                  panel->pBtnPay,    panel->pBtnStatistics};
        ScreenPicture screen(nullptr, SDL_FreeSurface);
        ASSERT_TRUE(WaitFor([&] {
            screen = Screen(station, [&] {
                for (const TStyleButton2* key : keys)
                    if (key->isEnabled())
                        return false;
                return true;
            });
            return screen != nullptr || (usleep(20000), false);
        })) << "the keys stay enabled";
        for (TStyleButton2* key : keys) {
            const auto [what, area, ink] = OnDraw<std::tuple<std::string, SDL_Rect, gcn::Color>>(
                station, [&] { return std::make_tuple(key->getCaption(), Area(key), key->DisabledTextColor()); });
            SCOPED_TRACE(what);
            const Uint32 rgb = static_cast<Uint32>(ink.r) << 16 | static_cast<Uint32>(ink.g) << 8 | ink.b;
            EXPECT_GT(Strokes(screen.get(), area, rgb), 15) << "the caption in its disabled colour";
            const Uint32 face = Face(screen.get(), area);
            const SDL_Color text{static_cast<Uint8>(ink.r), static_cast<Uint8>(ink.g), static_cast<Uint8>(ink.b), 255};
            const SDL_Color ground{static_cast<Uint8>(face >> 16), static_cast<Uint8>(face >> 8), static_cast<Uint8>(face), 255};
            EXPECT_GE(layout::ContrastRatio(text, ground), layout::kReadableContrast)
                << "#" << std::hex << rgb << " on #" << face;
        }
    });
}

// Each number's plate on the racetrack (the possible win SHOW WINS puts
// there, the win after a round) lies inside the track's painted outline:
// the plate as the board draws it, at its caption's place in the size of
// its picture, over no pixel of the felt around the track or inside it,
// and drawn there on the screen.
// The station plays NARO2 on the wheel with 00 only.
TEST_F(Naro2Screen, EveryRacetrackPlateLiesInsideTheTrack)
{
    sim.Control("sim.set_double_zero", 1);
    PlayFromOpenBetting(1000, -1, [&](StationUnderTest& station) {
        struct Plate {
            int number;
            SDL_Rect at;
        };
        std::vector<Plate> plates;
        std::string dir;
        OnDraw<bool>(station, [&] {
            dir = MyUtils::ImageDir();
            auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
            if (board == nullptr)
                return false;
            for (int n = B_0; n <= BDBLZ; ++n)
                if (const TBoardButton* cell = board->ButtonsTableTrack[n])
                    plates.push_back({n, {cell->GetCaptionX() + TBoardGraphics::pbX,
                                          cell->GetCaptionY() + TBoardGraphics::pbY, 0, 0}});
            return true;
        });
        ASSERT_EQ(plates.size(), 38u);
        ScreenPicture plate(LoadPicture(dir + "/IndicoPremioPanel.png"), SDL_FreeSurface);
        ScreenPicture track(LoadPicture(TTablePictures::FileName(dir, true, true, "1280", "_normal.png")),
                            SDL_FreeSurface);
        ASSERT_TRUE(plate && track) << dir;
        // Two looks side by side: each plate is half the picture wide.
        const int w = plate->w / 2, h = plate->h;
        // The felt left of the track, between the keys at its side.
        const Uint32 felt = PictureAt(track.get(), 40, 680);
        for (Plate& p : plates) {
            p.at = {p.at.x - w / 2, p.at.y - h / 2, w, h};
            int off = 0;
            for (int y = p.at.y; y < p.at.y + h; ++y)
                for (int x = p.at.x; x < p.at.x + w; ++x)
                    off += x < 0 || y < 0 || x >= track->w || y >= track->h ||
                                   NearColour(PictureAt(track.get(), x, y), felt, 8)
                               ? 1
                               : 0;
            EXPECT_EQ(off, 0) << (p.number == BDBLZ ? std::string("00") : std::to_string(p.number))
                              << "'s plate at " << p.at.x << "," << p.at.y << " " << w << "x" << h
                              << " lies on the felt";
        }

        // The plates SHOW WINS puts on the numbers a bet on SINGLE ZERO GAME
        // covers are drawn there: the screen differs from the track's
        // picture over most of each.
        ASSERT_TRUE(ToTrack(station));
        TBottomPanelNARO2* panel = Panel(station);
        ASSERT_TRUE(TouchShown(station, [&] { return panel->pBtnSmallSeries_inTrack; }));
        ASSERT_TRUE(WaitLong([&] { return BetCredit(station) > 0 && TouchesTaken(station); }));
        ASSERT_TRUE(TouchShown(station, [&] { return panel->pbtnIndicaPremios; }));
        std::vector<int> shown;
        ScreenPicture screen(nullptr, SDL_FreeSurface);
        ASSERT_TRUE(WaitLong([&] {
            screen = Screen(station, [&] {
                shown.clear();
                auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
                for (const Plate& p : plates)
                    if (!board->ButtonsTableTrack[p.number]->GetButtonCaption().empty())
                        shown.push_back(p.number);
                return !shown.empty();
            });
            return screen != nullptr || (usleep(20000), false);
        })) << "no plate shown";
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            IMG_SavePNG(screen.get(), (std::string(keep) + "/NARO2-track-plates.png").c_str());
        for (const Plate& p : plates) {
            if (std::find(shown.begin(), shown.end(), p.number) == shown.end())
                continue;
            int drawn = 0;
            for (int y = p.at.y; y < p.at.y + p.at.h; ++y)
                for (int x = p.at.x; x < p.at.x + p.at.w; ++x)
                    drawn += NearColour(PictureAt(screen.get(), x, y), PictureAt(track.get(), x, y), 8) ? 0 : 1;
            EXPECT_GT(drawn * 2, p.at.w * p.at.h) << p.number << "'s plate not drawn at " << p.at.x << "," << p.at.y;
        }
    });
}

// REPEAT and PAINT do nothing while the player's lock holds, so they look
// disabled then as the lock's other keys do, and enabled again after the
// attendant's unlock; a touch on either while locked changes nothing. Each
// key's face is read from the screen against a key of its row that looks
// as it should in every step: NEIGHBOUR beside the board, PRESETS in the
// bottom row.
TEST_F(Naro2Screen, RepeatAndPaintLookDisabledWhileLockedAndTakeNoTouch)
{
    tdb.Exec("INSERT INTO INSTANCES (INSTANCE_ID, INSTANCE_TYPE, INSTANCE_TYPE_NUMBER, INSTANCE_SUPPORTED_FEATURES) "
             "VALUES ('REMOTE_1', 'PROGRAM', 2, 'REMOTE_CONTROL;')");
    PlayFromOpenBetting(1000, -1, [&](StationUnderTest& station) {
        TBottomPanelNARO2* panel = Panel(station);
        ASSERT_NE(panel, nullptr);
        // The keys' own enabled states, which take their panel's into account.
        struct Pair {
            const char* name;
            const gcn::Widget* key;
            const gcn::Widget* peer;
            std::function<bool()> enabled;
        };
        const Pair pairs[] = {
            {"REPEAT", panel->pBtnRepeat, panel->pBtnNeighb,
             [&] { return panel->pBtnRepeat->isEnabled() && panel->pBtnNeighb->isEnabled(); }},
            {"PAINT", panel->pBtnBetMode, panel->pBtnPresets,
             [&] { return panel->pBtnBetMode->isEnabled() && panel->pBtnPresets->isEnabled(); }}};
        // Every key's face once each key is enabled or disabled as asked.
        struct Faces {
            Uint32 key[2], peer[2];
        };
        const auto faces = [&](bool enabled) {
            Faces f{};
            ScreenPicture screen(nullptr, SDL_FreeSurface);
            EXPECT_TRUE(WaitLong([&] {
                screen = Screen(station, [&] {
                    for (const Pair& p : pairs)
                        if (p.enabled() != enabled)
                            return false;
                    return true;
                });
                return screen != nullptr || (usleep(20000), false);
            })) << (enabled ? "the keys stay disabled" : "the keys stay enabled");
            if (!screen)
                return f;
            for (size_t k = 0; k < std::size(pairs); ++k) {
                const auto [key, peer] = OnDraw<std::pair<SDL_Rect, SDL_Rect>>(
                    station, [&] { return std::make_pair(Area(pairs[k].key), Area(pairs[k].peer)); });
                f.key[k] = Face(screen.get(), key);
                f.peer[k] = Face(screen.get(), peer);
            }
            return f;
        };
        const Faces before = faces(true);

        ASSERT_NO_FATAL_FAILURE(LockByTouch(station));
        const Faces during = faces(false);

        // Touches on both while locked.
        const auto state = [&] {
            return OnDraw<std::tuple<bool, bool, int64_t>>(station, [&] {
                return std::make_tuple(panel->pBtnBetMode->isSelected(), panel->pBtnRepeat->DrawHighInseadOfNormal,
                                       station.pClient->GetBetCredit());
            });
        };
        const auto was = state();
        for (const Pair& p : pairs) {
            const SDL_Point at = OnDraw<SDL_Point>(station, [&] {
                const SDL_Rect a = Area(p.key);
                return SDL_Point{a.x + a.w / 2, a.y + a.h / 2};
            });
            Touch(at);
            ASSERT_TRUE(WaitLong([&] { return TouchesTaken(station); }));
        }
        EXPECT_EQ(state(), was) << "a touch while locked changed the bet mode, the repeat latch or the bet";
        EXPECT_TRUE(UserLocked(station));

        tdb.Exec("INSERT INTO COMMAND_QUEUE (CMD_FROM, CMD_FOR, CMD_NAME) VALUES ('REMOTE_1', ?, 'UNLOCK')", {kClient});
        ASSERT_TRUE(WaitForStation([&] { return !UserLocked(station); }));
        const Faces after = faces(true);

        for (size_t k = 0; k < std::size(pairs); ++k) {
            SCOPED_TRACE(pairs[k].name);
            // The peer changes its look with the lock: the two looks differ.
            EXPECT_NE(before.peer[k], during.peer[k]);
            EXPECT_NE(before.key[k], during.key[k]) << "the same look locked and not";
            EXPECT_EQ(during.key[k], during.peer[k]) << std::hex << "#" << during.key[k] << " while locked, #"
                                                     << before.key[k] << " before";
            EXPECT_EQ(after.key[k], before.key[k]) << std::hex << "#" << after.key[k] << " after the unlock";
        }
    });
    EXPECT_EQ(Balance(), 1000);
}

// The mini displays of the double-zero game, the small wheel beside the
// table and the small table beside the racetrack, read back from the
// screen against their own pictures: each display's frame drawn whole and
// each number's spot as the display's picture has it, nothing over it; a
// bet on 17 covers 17's spot, and the win of 17 lights it, on each display
// and no other spot.
class Naro2MiniDisplays : public Naro2Screen {
protected:
    struct Display {
        std::string folder;
        ScreenPicture background{nullptr, SDL_FreeSurface};
        std::vector<ScreenPicture> covered, lit; // each number's lights, 0 to 37
    };
    Display Pictures(const std::string& name)
    {
        const std::string dir = folder + "/assets/NARO2/OEM_SKIN2/" + name;
        const auto load = [](const std::string& file) {
            SDL_Surface* loaded = IMG_Load(file.c_str());
            ScreenPicture argb(loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr,
                               SDL_FreeSurface);
            if (loaded != nullptr)
                SDL_FreeSurface(loaded);
            return argb;
        };
        Display d;
        d.folder = name;
        d.background = load(dir + "Background.png");
        for (int n = 0; n <= 37; ++n) {
            d.covered.push_back(load(dir + "normal/MiniLight-" + std::to_string(n) + ".png"));
            d.lit.push_back(load(dir + "win/MiniLight-" + std::to_string(n) + ".png"));
        }
        return d;
    }

    // What differs from the display as it should show with 17 covered, lit
    // or neither: its frame's edges, then every spot, one line each.
    enum Seventeen { BARE, COVERED, LIT };
    static std::string Faults(const SDL_Surface* screen, const SDL_Rect& at, const Display& d, Seventeen state)
    {
        std::string faults;
        if (!d.background || d.background->w != at.w || d.background->h != at.h)
            return d.folder + ": its picture is not the display's size\n";
        const SDL_Rect whole{0, 0, screen->w, screen->h};
        SDL_Rect inside{};
        if (!SDL_IntersectRect(&at, &whole, &inside) || !SDL_RectEquals(&inside, &at))
            return d.folder + ": cut by the screen's edge\n";
        // The frame: the picture's outermost rows and columns.
        int frame = 0, frameOff = 0;
        for (int x = 0; x < at.w; ++x)
            for (int y : {0, at.h - 1}) {
                ++frame;
                frameOff += NearColour(PictureAt(screen, at.x + x, at.y + y), PictureAt(d.background.get(), x, y), 24) ? 0 : 1;
            }
        for (int y = 0; y < at.h; ++y)
            for (int x : {0, at.w - 1}) {
                ++frame;
                frameOff += NearColour(PictureAt(screen, at.x + x, at.y + y), PictureAt(d.background.get(), x, y), 24) ? 0 : 1;
            }
        if (frameOff > 0)
            faults += d.folder + ": " + std::to_string(frameOff) + " of the frame's " + std::to_string(frame) +
                      " edge pixels not drawn\n";
        // Each spot: where its light covers, the light 17 shows, else the
        // background.
        for (int n = 0; n <= 37; ++n) {
            const SDL_Surface* light = d.lit[n].get();
            const SDL_Surface* shows = n != 17 || state == BARE ? d.background.get()
                                       : state == LIT           ? light
                                                                : d.covered[n].get();
            if (light == nullptr || light->w != at.w || light->h != at.h || shows == nullptr) {
                faults += d.folder + ": no light picture of " + std::to_string(n) + "\n";
                continue;
            }
            int pixels = 0, off = 0;
            for (int y = 0; y < at.h; ++y)
                for (int x = 0; x < at.w; ++x) {
                    const Uint32 l = PictureAt(light, x, y);
                    if ((l >> 24) != 0xFF)
                        continue;
                    ++pixels;
                    Uint32 want = PictureAt(shows, x, y);
                    if ((want >> 24) != 0xFF)
                        want = PictureAt(d.background.get(), x, y);
                    off += NearColour(PictureAt(screen, at.x + x, at.y + y), want, 24) ? 0 : 1;
                }
            if (pixels == 0 || off * 20 > pixels)
                faults += d.folder + ": spot of " + std::to_string(n) + " shows " +
                          std::to_string(pixels - off) + " of its " + std::to_string(pixels) + " pixels\n";
        }
        return faults;
    }

    void Check(StationUnderTest& station, TStyleLights2* TBottomPanelNARO2::*member, const Display& d,
               Seventeen state, const std::string& step)
    {
        SCOPED_TRACE(step);
        SDL_Rect at{};
        std::string faults;
        ScreenPicture screen(nullptr, SDL_FreeSurface);
        EXPECT_TRUE(WaitFor([&] {
            const bool shown = OnDraw<bool>(station, [&] {
                TStyleLights2* lights = Panel(station)->*member;
                if (lights == nullptr || !ShownOnScreen(lights))
                    return false;
                at = Area(lights);
                return true;
            });
            if (!shown)
                return faults = d.folder + " not shown", usleep(20000), false;
            screen = Screen(station);
            faults = screen ? Faults(screen.get(), at, d, state) : "no picture";
            return faults.empty() || (usleep(20000), false);
        })) << faults;
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            if (screen)
                IMG_SavePNG(screen.get(), (std::string(keep) + "/naro2-mini-" + step + ".png").c_str());
    }
};

TEST_F(Naro2MiniDisplays, EachWholeInItsPlaceAndTheWonNumberLit)
{
    Setting("IS_DOUBLE_ZERO", "1");
    sim.Control("sim.set_double_zero", 1);
    const Display wheel = Pictures("00MiniTrack/"), table = Pictures("00MiniTable/");
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    int64_t bets = 0;
    RunStation([&](StationUnderTest& station) {
        const SDL_Point seventeen = Cell(17, true);
        // A round on the table: the small wheel beside it.
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000, 17));
        ASSERT_NE(Panel(station), nullptr);
        Check(station, &TBottomPanelNARO2::pMiniTrackLights, wheel, BARE, "wheel-open");
        ASSERT_TRUE(BetByTouch(station, seventeen.x, seventeen.y));
        int64_t bet = BetOn(station, seventeen.x, seventeen.y);
        bets += bet;
        Check(station, &TBottomPanelNARO2::pMiniTrackLights, wheel, COVERED, "wheel-bet");
        ASSERT_TRUE(EndRound(station));
        ASSERT_TRUE(WaitForCredit(station, 1000 + 35 * bets));
        Check(station, &TBottomPanelNARO2::pMiniTrackLights, wheel, LIT, "wheel-won");
        // A round on the racetrack: the small table beside it.
        sim.Control("sim.goto", 0);
        sim.Control("sim.set_win_number", 17);
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
        ASSERT_TRUE(ToTrack(station));
        Check(station, &TBottomPanelNARO2::pMiniTableLights, table, BARE, "table-open");
        const SDL_Point at = BetPosition(station, true, seventeen.x, seventeen.y);
        ASSERT_GE(at.x, 0);
        Touch(at);
        ASSERT_TRUE(WaitFor([&] { return BetOn(station, seventeen.x, seventeen.y) > 0 || (usleep(20000), false); }));
        bet = BetOn(station, seventeen.x, seventeen.y);
        bets += bet;
        Check(station, &TBottomPanelNARO2::pMiniTableLights, table, COVERED, "table-bet");
        ASSERT_TRUE(EndRound(station));
        ASSERT_TRUE(WaitForCredit(station, 1000 + 35 * bets));
        Check(station, &TBottomPanelNARO2::pMiniTableLights, table, LIT, "table-won");
    });
    EXPECT_EQ(Balance(), 1000 + 35 * bets);
    EXPECT_TRUE(invariant.Holds());
}

} // namespace
} // namespace station_test
