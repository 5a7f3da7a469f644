// Each style on the whole station as a player meets it: the style's own
// screen size, the demo's rows and the devices the run command gives it (a
// bill validator, a ticket printer, the SAS host that numbers the tickets;
// FYO's button deck), played by real
// touches: a bill in, a bet by a touch on the table, the round to its win,
// the cash-out to a ticket. After each step the screen read back shows the
// balance, the bet and the win as the station counts them, every button of
// the panel painted, and no message box that says nothing; the money whole
// after it. With STYLE_SCREEN_DIR set, each step's picture is kept there as
// <STYLE>/<step>.png.
#include "station/StationScreen.h"

#include <array>
#include <cctype>
#include <cstring>
#include <map>
#include <set>
#include <vector>

#include "MyUtils.h"
#include "TLocks.h"
#include "terminal/round/TBetGrid.h"
#include "terminal/gui/player/TPlayboard.h"
#include "terminal/round/TBets.h"
#include "terminal/round/TBetStake.h"
#include "terminal/gui/styles/TStatisticsFrame.h"
#include "terminal/gui/player/TVirtualCreditSelect.h"
#include "terminal/gui/player/THelpSystem2.h"
#include "terminal/gui/operator/TLastGamesPanel.h"
#include "terminal/gui/comp/TBoardButton.h"
#include "terminal/gui/styles/KORVA/TPresetsPanelKORVA.h"
#include "terminal/gui/panel/TPanelBase.h"
#include "TLangMessages.h"
#include "device-sim/CabinetKeys.h"
#include "panel-art/PanelArt.h"
#include "support/DemoRows.h"
#include "support/Id003Validator.h"
#include "support/LineJobPrinter.h"
#include "support/KeyboardPeer.h"
#include "support/PaintedStyle.h"
#include "support/PlayerScreenReading.h"
#include "support/RhythmSasHost.h"
#include "support/RunCommandSettings.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/comp/TStyleOdoValueGlyphLabel.h"
#include "terminal/gui/comp/TStyleOdoValueLabel.h"
#include "terminal/gui/styles/KORVA/TBottomPanelKORVA.h"
#include "terminal/gui/styles/NARO2/TBottomPanelNARO2.h"
#include "terminal/gui/styles/TRIVEXA/TBottomPanelTRIVEXA.h"
#include "terminal/gui/styles/UDN/TBottomPanelUDN.h"

namespace station_test {
namespace {

// The widgets that show the balance, the bet and the win, and the one that
// shows the last win where the style has one: the win counter is cleared
// a while after bets open, which a quick round's win can meet.
using Counters = std::array<const gcn::Widget*, 4>;

// The styles with an odometer for each.
template <class P>
Counters Odometers(TBottomPanel* panel)
{
    auto* p = dynamic_cast<P*>(panel);
    if (p == nullptr)
        return {};
    return {p->polCurrentCreditValue, p->polCurrentBetValue, p->polCurrentWinValue, nullptr};
}
template <class P>
Counters OdometersAndLastWin(TBottomPanel* panel)
{
    Counters counters = Odometers<P>(panel);
    if (auto* p = dynamic_cast<P*>(panel))
        counters[3] = p->plLastWinValue;
    return counters;
}
Counters Korva(TBottomPanel* panel)
{
    Counters counters = Odometers<TBottomPanelKORVA>(panel);
    if (auto* p = dynamic_cast<TBottomPanelKORVA*>(panel))
        counters[3] = p->plLastWin;
    return counters;
}
// A label for each.
Counters Labels(TBottomPanel* p)
{
    return {p->plCurrentCreditValue, p->plCurrentBetValue, p->plCurrentWinValue, p->plLastWinValue};
}
// ZELK's list: balance, bet, last bet, last win in its value column.
Counters ZelkList(TBottomPanel* p)
{
    return {p->pCreditInfo->GetCell(1, 0), p->pCreditInfo->GetCell(1, 1), p->pCreditInfo->GetCell(1, 3), nullptr};
}
// NARO's list: each caption with its value under it.
Counters NaroList(TBottomPanel* p)
{
    return {p->pCreditInfo->GetCell(0, 1), p->pCreditInfo->GetCell(0, 3), p->pCreditInfo->GetCell(0, 5), nullptr};
}

// The KORVA panel's pictures and its number widgets', as the run's art has them.
bool PaintKorvaPanelAndNumbers(const std::string& folder)
{
    return panelart::PaintKorvaPanel(folder) && panelart::PaintKorvaNumbers(folder);
}

// The id a disabled button keeps aside while it is disabled.
struct KeptId : TStyleButton2 {
    static constexpr std::string TStyleButton2::*id = &KeptId::sTmpEventId;
};

struct ScreenStyle {
    PaintedStyleCase art;
    int width, height;
    Counters (*counters)(TBottomPanel*);
};

void PrintTo(const ScreenStyle& style, std::ostream* out)
{
    *out << style.art.name;
}

std::string ScreenStyleName(const ::testing::TestParamInfo<ScreenStyle>& info)
{
    return info.param.art.name;
}

// What is known not to be painted whole yet, by style and region (a
// button's action id, a counter, or a step's whole panel): checked and
// reported, not failed. An entry goes when the style paints it.
const std::set<std::pair<std::string, std::string>> kKnownGaps = {
    // Chips 2 to 6 stand at y 940, 145 px high, as the layout places them:
    // their areas' last 5 px lie below the 1080 px screen.
    {"UDN", "btnChip2"}, {"UDN", "btnChip3"}, {"UDN", "btnChip4"}, {"UDN", "btnChip5"}, {"UDN", "btnChip6"},
};

// The styles whose WIN keeps the round's win until the next round's bets
// have been open a while; the others move it to LAST WIN once it is paid.
const std::set<std::string> kWinKept = {"KORVA", "UDN"};

bool KnownGap(const std::string& style, const std::string& region)
{
    return kKnownGaps.count({style, region}) != 0;
}

// The figures a step shows, in credits; -1 where the step does not say.
struct Figures {
    int64_t balance, bet, win;
};

// Buttons that show nothing until the play fills them: the win-number
// history's slots, the strip the round's win lines scroll through.
const std::set<std::string> kEmptyByDesign = {"historyButton", "btnWinStatsButton"};

const char* const kCounterNames[] = {"balance", "bet", "win"};

class StyleScreens : public StationScreenFixture, public ::testing::WithParamInterface<ScreenStyle> {
protected:
    StyleScreens()
    {
        const ScreenStyle& style = GetParam();
        EXPECT_TRUE(PaintStyle(folder, style.art.name, style.art.board, style.art.skin, style.art.paint));
        EXPECT_GT(ApplyDemoRows(tdb), 0u);
        Setting("TERMINAL_FLAVOUR", style.art.name);
        // As scripts/run-station.sh sets them.
        ApplyRunCommandSettings([&](const std::string& name, const std::string& value) { Setting(name, value); },
                                {validator.Path(), printer.Path(), "", "", host.Path(), Deck() ? deck.Path() : ""});
        // The screen is checked here, not the link's timing.
        Setting("ONLINE_SYSTEM_RESPONSE_TIMEOUT_MS", "1000");
        // Touches in the screen's own coordinates: no touch-screen driver,
        // no calibration screen.
        Setting("TOUCH_TYPE", "1");
    }

    static bool Deck() { return std::strcmp(GetParam().art.name, "FYO") == 0; }
    static std::string Name() { return GetParam().art.name; }
    static bool WinKept() { return kWinKept.count(Name()) != 0; }

    // A deck button pressed and released, as tools/device-sim/deck does.
    void Press(const char* name)
    {
        for (const devicesim::NamedKey& button : devicesim::kDeckButtons)
            if (std::strcmp(button.name, name) == 0)
                return deck.Click(button.key);
        ADD_FAILURE() << "no deck button " << name;
    }

    // Every message box shown now, its text noted.
    void NoteBoxes(StationUnderTest& station)
    {
        // While the draw thread still builds the screens no box can show, and
        // a read queued behind that build would wait as long as it lasts.
        if (station.status() < tavik_sdl2::TApplication::APP_RUNNING)
            return;
        const std::vector<std::string> shown = OnDraw<std::vector<std::string>>(station, [&] {
            std::vector<std::string> texts;
            for (const TMessageBox* box : std::initializer_list<const TMessageBox*>{station.pGUI->MessageBox(),
                                           station.pGUI->PopupMessageBox(),
                                           Panel(station) != nullptr ? Panel(station)->pMessageBox : nullptr})
                if (box != nullptr && ShownOnScreen(box))
                    texts.push_back(MessageBoxText(box));
            return texts;
        });
        boxes.insert(shown.begin(), shown.end());
    }

    // Waits for what the station does, noting the boxes it shows meanwhile.
    bool Await(StationUnderTest& station, const std::function<bool()>& done)
    {
        return WaitForStation([&] { return NoteBoxes(station), done(); });
    }
    void Step(StationUnderTest& station, const char* state)
    {
        sim.Control("sim.step", 1);
        EXPECT_TRUE(Await(station, [&] { return State(station) == state; })) << "waiting for " << state << ", in "
                                                                             << State(station);
    }
    int64_t Credit(StationUnderTest& station)
    {
        int64_t credit = 0;
        OnLogic(station, [&] { credit = station.pClient->BalanceManager()->GetBalance().Total(); });
        return credit;
    }

    // The step's screen: the counters show the figures (their texts, then
    // their pixels: text drawn, drawn anew where the figure changed), every
    // button shown is painted, no box said nothing.
    void Look(StationUnderTest& station, const std::string& step, const Figures& figures)
    {
        SCOPED_TRACE(step);
        const int64_t want[3] = {figures.balance, figures.bet, figures.win};
        std::array<std::string, 3> texts;
        std::array<SDL_Rect, 3> areas{};
        // Read on the draw thread; the picture is taken in the same turn,
        // so it shows what was read (a win shows for its show only).
        // The boxes over the screen, read in the picture's turn: a box that
        // goes a moment later still hid what lay under it in the picture.
        struct Cover {
            const gcn::Widget* box;
            SDL_Rect area;
            bool cashOutQuestion;
        };
        std::vector<Cover> covers;
        const std::function<bool()> counted = [&] {
            covers.clear();
            int n = 0;
            for (const gcn::Widget* cover : std::initializer_list<const gcn::Widget*>{
                     station.pGUI->MessageBox(), station.pGUI->PopupMessageBox(), Panel(station)->pMessageBox,
                     Panel(station)->pPnlPlayerPayout})
                if (++n, cover != nullptr && ShownOnScreen(cover))
                    covers.push_back({cover, DrawnArea(cover), n == 4});
            const Counters counters = GetParam().counters(Panel(station));
            bool all = true;
            for (int k = 0; k < 3; ++k) {
                const auto shows = [&](const gcn::Widget* counter) {
                    texts[k] = counter != nullptr ? LabelText(counter) : "(none)";
                    areas[k] = counter != nullptr ? DrawnArea(counter) : SDL_Rect{};
                    return want[k] < 0 || (ShownOnScreen(counter) && FigureOf(texts[k]) == want[k] * 100);
                };
                all = all && (shows(counters[k]) ||
                              (k == 2 && counters[3] != nullptr && !WinKept() && shows(counters[3])) ||
                              shows(counters[k]));
            }
            return all;
        };
        ScreenPicture screen(nullptr, SDL_FreeSurface);
        if (!Await(station, [&] { return static_cast<bool>(screen = Screen(station, counted)); })) {
            screen = Screen(station, [&] {
                counted();
                return true;
            });
        }
        for (int k = 0; k < 3; ++k)
            if (want[k] >= 0 && FigureOf(texts[k]) != want[k] * 100 && !KnownGap(Name(), kCounterNames[k]))
                ADD_FAILURE() << kCounterNames[k] << " shows \"" << texts[k] << "\", the station has " << want[k];
        ASSERT_TRUE(screen);
        if (const char* keep = getenv("STYLE_SCREEN_DIR")) {
            const std::string dir = std::string(keep) + "/" + Name();
            std::filesystem::create_directories(dir);
            IMG_SavePNG(screen.get(), (dir + "/" + step + ".png").c_str());
        }
        EXPECT_EQ(screen->w, GetParam().width);
        EXPECT_EQ(screen->h, GetParam().height);

        // A counter a shown box stands over is not seen: its figure is
        // checked by its text alone.
        std::array<bool, 3> underBox{};
        for (const Cover& cover : covers)
            for (int k = 0; k < 3; ++k) {
                const SDL_Point middle{areas[k].x + areas[k].w / 2, areas[k].y + areas[k].h / 2};
                underBox[k] = underBox[k] || (!cover.cashOutQuestion && SDL_PointInRect(&middle, &cover.area));
            }
        for (int k = 0; k < 3; ++k) {
            if (want[k] < 0 || underBox[k])
                continue;
            const std::string region = kCounterNames[k];
            const int strokes = Edges(screen.get(), areas[k]);
            const bool drawnAnew = !before || shownBefore[k] < 0 || shownBefore[k] == want[k] ||
                                   ChangedWithin(before.get(), screen.get(), areas[k]) > 3;
            if ((strokes < 10 || !drawnAnew) && !KnownGap(Name(), region) && !KnownGap(Name(), step))
                ADD_FAILURE() << region << " (" << texts[k] << ") at " << areas[k].x << "," << areas[k].y << " "
                              << areas[k].w << "x" << areas[k].h << ": " << strokes << " edges"
                              << (drawnAnew ? "" : ", not drawn anew for the new figure");
        }
        for (int k = 0; k < 3; ++k)
            shownBefore[k] = want[k];

        // The panel's buttons shown now, by action id (or place).
        const auto buttons = OnDraw<std::vector<std::pair<std::string, SDL_Rect>>>(station, [&] {
            std::vector<const gcn::Widget*> found;
            ShownButtons(Panel(station), found);
            // What a box or the cash-out question stood over in the picture
            // is not seen.
            const auto covered = [&](const gcn::Widget* button, const SDL_Rect& area) {
                const SDL_Point middle{area.x + area.w / 2, area.y + area.h / 2};
                for (const Cover& cover : covers) {
                    bool inside = false;
                    for (const gcn::Widget* w = button; w != nullptr; w = w->getParent())
                        inside = inside || w == cover.box;
                    // The cash-out question stands on a veil that dims the
                    // whole screen under it.
                    if (!inside && (cover.cashOutQuestion || SDL_PointInRect(&middle, &cover.area)))
                        return true;
                }
                return false;
            };
            std::vector<std::pair<std::string, SDL_Rect>> placed;
            for (const gcn::Widget* button : found) {
                const SDL_Rect area = DrawnArea(button);
                if (covered(button, area))
                    continue;
                // A disabled button keeps its own id aside.
                std::string id = button->getActionEventId();
                if (auto* style = dynamic_cast<const TStyleButton2*>(button); style != nullptr && id == TStyleButton2::DisabledId)
                    id = style->*KeptId::id;
                if (id.empty())
                    id = std::to_string(area.x) + "," + std::to_string(area.y);
                if (area.w > 0 && area.h > 0 && kEmptyByDesign.count(id) == 0)
                    placed.emplace_back(id, area);
            }
            return placed;
        });
        const bool veiled =
            std::any_of(covers.begin(), covers.end(), [](const Cover& cover) { return cover.cashOutQuestion; });
        EXPECT_FALSE(buttons.empty() && !Deck() && !veiled && !KnownGap(Name(), step)) << "no button shown";
        const SDL_Rect whole{0, 0, screen->w, screen->h};
        for (const auto& [id, area] : buttons) {
            seen.insert(id);
            const int edges = Edges(screen.get(), area);
            SDL_Rect onScreen{};
            const bool cut = !SDL_IntersectRect(&area, &whole, &onScreen) || !SDL_RectEquals(&onScreen, &area);
            if (edges >= kPaintedEdges && !cut)
                continue;
            if (KnownGap(Name(), id) || KnownGap(Name(), step))
                unpainted.insert(id);
            else
                ADD_FAILURE() << "button " << id << " at " << area.x << "," << area.y << " " << area.w << "x"
                              << area.h << (cut ? " is cut by the screen's edge" : " shows the bare ground") << " ("
                              << edges << " edges)";
        }

        NoteBoxes(station);
        for (const std::string& text : boxes)
            EXPECT_FALSE(SaysNothing(text)) << "a message box with \"" << text << "\"";
        boxes.clear();
        before = std::move(screen);
    }

    // A button's area with fewer edges shows only the ground.
    static constexpr int kPaintedEdges = 20;

    RhythmSasHost host{folder};
    Id003Validator validator;
    LineJobPrinter printer;
    KeyboardPeer deck;
    std::set<std::string> boxes;
    std::set<std::string> unpainted, seen;
    ScreenPicture before{nullptr, SDL_FreeSurface};
    int64_t shownBefore[3] = {-1, -1, -1};
};

TEST_P(StyleScreens, ABillABetByTouchTheWinAndTheCashOutAsThePlayerSeesThem)
{
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    int64_t bet = 0, paidOut = 0;
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(Await(station, [&] { return State(station) == "New Game Init"; }));
        ASSERT_NE(Panel(station), nullptr) << "the style's player panel";
        // The host has given the station its validation ID (tickets need it).
        ASSERT_TRUE(Await(station, [&] { return host.Count("poll 4c -> OK 014c") > 0; })) << host.Log();

        // A bill of 100 (the validator's channel 5).
        validator.InsertBill(0x65);
        ASSERT_TRUE(Await(station, [&] { return Credit(station) == 100; }));
        ASSERT_NO_FATAL_FAILURE(Look(station, "1-bill", {100, 0, 0}));

        // A chip on 17 by a touch where the table shows it; 17 wins.
        sim.Control("sim.set_win_number", 17);
        Step(station, "New Game Init");
        Step(station, "AllowBets");
        ASSERT_TRUE(BetByTouch(station, 12, 3)) << "no bet by touch";
        bet = BetCredit(station);
        ASSERT_NO_FATAL_FAILURE(Look(station, "2-bet", {100 - bet, bet, 0}));

        // A quick round: its bets close before the panel's clearing of the
        // last round's figures comes due.
        // The win while the station shows it, then on the balance.
        Step(station, "BetsClosing");
        Step(station, "CloseBets");
        sim.Control("sim.step", 1);
        ASSERT_NO_FATAL_FAILURE(Look(station, "3-win", {-1, -1, 36 * bet}));
        ASSERT_TRUE(Await(station, [&] { return State(station) == "New Game Init"; })) << State(station);
        ASSERT_TRUE(Await(station, [&] { return Credit(station) == 100 - bet + 36 * bet; }));
        // The round's bet may still show until the next one opens; so does
        // its win where WIN keeps it.
        ASSERT_NO_FATAL_FAILURE(
            Look(station, "4-next-round", {100 - bet + 36 * bet, -1, WinKept() ? 36 * bet : -1}));

        // The cash-out in the next round: the question by the pay button
        // (the deck's in FYO), its PAYOUT by touch, a ticket for it all.
        sim.Control("sim.goto", 0);
        Step(station, "New Game Init");
        Step(station, "AllowBets");
        paidOut = Credit(station);
        SDL_Point confirm{-1, -1};
        if (Deck())
            ASSERT_TRUE(Await(station, [&] {
                Press("cashout");
                return WaitFor([&] { return (confirm = PayButton(station, true)).x >= 0 || (usleep(20000), false); });
            }));
        else
            ASSERT_TRUE(Await(station, [&] { return (confirm = CashOutConfirmation(station)).x >= 0; }));
        ASSERT_TRUE(Await(station, [&] {
            return OnDraw<bool>(station, [&] {
                const TPayoutPanel* question = Panel(station)->pPnlPlayerPayout;
                return !question->IsFadingIn() && question->Alpha == 255;
            });
        }));
        ASSERT_NO_FATAL_FAILURE(Look(station, "5-cashout-question", {paidOut, 0, -1}));
        // PAYOUT touched again only while the question still stands.
        ASSERT_TRUE(Await(station, [&] {
            if ((confirm = PayButton(station, true)).x < 0)
                return true;
            Touch(confirm);
            return WaitFor([&] { return PayButton(station, true).x < 0 || (usleep(20000), false); });
        }));
        ASSERT_TRUE(Await(station, [&] { return printer.Jobs() >= 1 && Credit(station) == 0; }));
        // The ticket out, the printing's lock gone.
        ASSERT_TRUE(Await(station, [&] {
            bool locked = true;
            OnLogic(station, [&] { locked = station.pClient->Lock.IsLocked() != 0; });
            return !locked;
        }));
        // With the lock's picture its message goes (the panels over the
        // shared base): the box does not outlast the lock.
        bool messageStays = false;
        EXPECT_TRUE(Await(station, [&] {
            return OnDraw<bool>(station, [&] {
                if (ShownOnScreen(Panel(station)->pLockOverlay))
                    return false;
                messageStays = dynamic_cast<TStylePanel*>(Panel(station)) != nullptr &&
                               ShownOnScreen(station.pGUI->MessageBox());
                return true;
            });
        })) << "the lock's picture stays after the ticket";
        EXPECT_FALSE(messageStays) << "the printing's message stays after the lock";
        ASSERT_NO_FATAL_FAILURE(Look(station, "6-paid", {0, 0, -1}));
    });
    EXPECT_EQ(Balance(), 0);
    EXPECT_EQ(printer.Jobs(), 1u);
    const MoneyState now = invariant.Now();
    EXPECT_EQ(now.moneyIn - invariant.Before().moneyIn, 100);
    EXPECT_EQ(now.moneyOut - invariant.Before().moneyOut, paidOut);
    EXPECT_TRUE(invariant.Holds());
    // What the known gaps hold for this style, for whoever empties the table.
    for (const auto& [style, id] : kKnownGaps)
        if (style == Name() && unpainted.count(id) == 0 && seen.count(id) != 0)
            std::printf("known gap no more: %s %s is painted whole\n", style.c_str(), id.c_str());
}

const ScreenStyle kScreenStyles[] = {
    ScreenStyle{{"KORVA", boardgeo::STYLE_KORVA, "OEM_SKIN1", PaintKorvaPanelAndNumbers}, 1920, 1080,
                Korva},
    ScreenStyle{{"UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel}, 1920, 1080,
                OdometersAndLastWin<TBottomPanelUDN>},
    ScreenStyle{{"TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1", panelart::PaintTrivexaPanel}, 1280, 1024,
                OdometersAndLastWin<TBottomPanelTRIVEXA>},
    ScreenStyle{{"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel}, 1280, 1024,
                Odometers<TBottomPanelNARO2>},
    ScreenStyle{{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel}, 1024, 768, NaroList},
    ScreenStyle{{"PERUX", boardgeo::STYLE_PERUX, "OEM_SKIN2", panelart::PaintPeruxPanel}, 1280, 1024, Labels},
    ScreenStyle{{"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkStyle}, 1024, 768, ZelkList},
    ScreenStyle{{"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2", panelart::PaintFyoStyle}, 1024, 768, Labels},
};

INSTANTIATE_TEST_SUITE_P(Styles, StyleScreens, ::testing::ValuesIn(kScreenStyles), ScreenStyleName);

// The game line names the round the station plays in and, between rounds,
// the last one; before the first round it shows no number. A player never
// reads the registration's "in no game" (0, or -1 before the first) as a game.
using StyleGameLine = StyleScreens;

// The digits of a text, in their order ("GAME: 1.003" -> "1003").
std::string DigitsOf(const std::string& text)
{
    std::string digits;
    for (char c : text)
        if (std::isdigit(static_cast<unsigned char>(c)))
            digits += c;
    return digits;
}

TEST_P(StyleGameLine, ShowsTheRoundOrTheLastOneNeverNoGame)
{
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        const auto registration = [&] {
            std::pair<long, long> ids;
            OnLogic(station, [&] { ids = {station.pClient->RegisteredGameID, station.pClient->mLastValidGameID}; });
            return ids;
        };
        // The line as the screen shows it, awaited until it holds the number.
        std::string shown;
        const auto shows = [&](const std::string& number) {
            return Await(station, [&] {
                shown = OnDraw<std::string>(station, [&] {
                    // UDN's line is its own glyph label.
                    auto* udn = dynamic_cast<TBottomPanelUDN*>(Panel(station));
                    const gcn::Widget* line =
                        udn != nullptr ? static_cast<const gcn::Widget*>(udn->plRegistrationInfo)
                                       : Panel(station)->plRegistrationInfo;
                    return ShownOnScreen(line) ? LabelText(line) : std::string("(not shown)");
                });
                return DigitsOf(shown) == number;
            });
        };
        ASSERT_TRUE(Await(station, [&] { return State(station) == "New Game Init"; }));
        ASSERT_NE(Panel(station), nullptr) << "the style's player panel";
        ASSERT_LE(registration().second, 0) << "a game before the first round";
        EXPECT_TRUE(shows("")) << "at start-up: " << shown;
        EXPECT_EQ(MyUtils::ToLowercase(shown.substr(0, 5)), "game:") << shown;

        Step(station, "New Game Init");
        Step(station, "AllowBets");
        const long game = registration().first;
        ASSERT_GT(game, 0) << "registered in the round";
        EXPECT_TRUE(shows(std::to_string(game))) << "in game " << game << ": " << shown;

        Step(station, "BetsClosing");
        Step(station, "CloseBets");
        sim.Control("sim.step", 1);
        ASSERT_TRUE(Await(station, [&] {
            const auto ids = registration();
            return State(station) == "New Game Init" && ids.first <= 0 && ids.second == game;
        })) << State(station);
        EXPECT_TRUE(shows(std::to_string(game))) << "after game " << game << ": " << shown;
    });
}

// The styles whose line is the panels' shared one, and UDN's and PERUX's own.
std::vector<ScreenStyle> GameLineStyles()
{
    std::vector<ScreenStyle> styles;
    for (const ScreenStyle& style : kScreenStyles)
        if (std::strcmp(style.art.name, "KORVA") != 0)
            styles.push_back(style);
    return styles;
}

INSTANTIATE_TEST_SUITE_P(Styles, StyleGameLine, ::testing::ValuesIn(GameLineStyles()), ScreenStyleName);

// Every button the style's panel shows enabled and painted while bets are
// open, touched in the middle of its painted area on the running station:
// each does what it says, read from the station (the bets on the table, the
// view, the language, the sound, the windows it opens) or, where the action
// shows only as a picture, from the screen read back.
class StyleButtons : public StyleScreens {
public:
    StyleButtons()
    {
        // Two stakes for the denomination button to change between.
        for (const auto& [name, value] : std::vector<std::pair<const char*, const char*>>{
                 {"STAKE_0_ENABLE", "1"}, {"STAKE_1_ENABLE", "1"}, {"STAKE1_MIN_BET_35_1", "2"},
                 {"DENOMINATION_MODE", "2"}})
            Setting(name, value);
        // No screen saver over the panel in the middle of the run.
        Setting("SCREEN_SAVER", "0");
    }

    // Waits for the station's state alone: no draw-thread read of the
    // boxes at each turn, which a loaded start-up holds past its bound.
    static bool Await(StationUnderTest&, const std::function<bool()>& done) { return WaitForStation(done); }

    // A button as the test touches it: its id and the area it draws.
    struct Target {
        std::string id;
        SDL_Rect area;
        SDL_Point Middle() const { return {area.x + area.w / 2, area.y + area.h / 2}; }
    };
    using Check = void (StyleButtons::*)(StationUnderTest&, const Target&);
    struct ButtonCase {
        const char* id;
        Check check;
    };

    // The panel's buttons shown and enabled now (draw thread).
    static std::vector<Target> Enabled(StationUnderTest& station)
    {
        return OnDraw<std::vector<Target>>(station, [&] {
            std::vector<const gcn::Widget*> found;
            ShownButtons(Panel(station), found);
            std::vector<Target> enabled;
            for (const gcn::Widget* button : found) {
                const SDL_Rect area = DrawnArea(button);
                const std::string id = button->getActionEventId();
                if (!button->isEnabled() || id.empty() || id == TStyleButton2::DisabledId || area.w <= 0 ||
                    area.h <= 0 || kEmptyByDesign.count(id) != 0)
                    continue;
                enabled.push_back({id, area});
            }
            return enabled;
        });
    }

    // The boxes that take a touch where they stand, shown now (draw thread).
    static bool Covered(StationUnderTest& station, SDL_Point at)
    {
        for (const gcn::Widget* box : std::initializer_list<const gcn::Widget*>{
                 station.pGUI->MessageBox(), station.pGUI->PopupMessageBox(), Panel(station)->pMessageBox,
                 static_cast<const gcn::Widget*>(Panel(station)->pPnlPlayerPayout),
                 static_cast<const gcn::Widget*>(Panel(station)->pVirtualCreditSelectPanel)})
            if (box != nullptr && ShownOnScreen(box)) {
                const SDL_Rect area = DrawnArea(box);
                if (SDL_PointInRect(&at, &area))
                    return true;
            }
        return false;
    }

    // A touch at a point once no box stands over it, and taken by the station.
    bool TouchAt(StationUnderTest& station, SDL_Point at)
    {
        if (!Await(station, [&] { return !OnDraw<bool>(station, [&] { return Covered(station, at); }); }))
            return false;
        Touch(at);
        return Await(station, [&] { return TouchesTaken(station); });
    }
    bool Press(StationUnderTest& station, const Target& button) { return TouchAt(station, button.Middle()); }

    // A press as SDL stamps it when made, at `made` (SDL's ticks), once no
    // box stands over the button; true once the station has taken it.
    bool PressMadeAt(StationUnderTest& station, const Target& button, uint32_t made)
    {
        const SDL_Point at = button.Middle();
        if (!Await(station, [&] { return !OnDraw<bool>(station, [&] { return Covered(station, at); }); }))
            return false;
        if (!TouchMadeAt(at, made))
            return false;
        return Await(station, [&] { return TouchesTaken(station); });
    }
    // A second press of a button that places a set of bets, made 150 ms
    // after the one at `made` (taken, its bets placed) but taken by the
    // station more than 300 ms after that one, as a busy loop would: it
    // counts as the same press and changes nothing on the table.
    void SecondPressInsideTheGate(StationUnderTest& station, const Target& button, uint32_t made)
    {
        const auto before = Table(station);
        const uint32_t taken = SDL_GetTicks();
        ASSERT_TRUE(Await(station, [&] { return SDL_GetTicks() - taken > 300 || (usleep(10000), false); }));
        ASSERT_TRUE(PressMadeAt(station, button, made + 150));
        EXPECT_EQ(Table(station), before) << "a second press 150 ms after the first placed its bets again";
    }

    static TBoardGraphics* Board(StationUnderTest& station)
    {
        return dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
    }

    // The table's cell of a number.
    static std::pair<int, int> CellOf(int number)
    {
        int x = -1, y = -1;
        betgrid::NumberXY(number, false, x, y);
        return {x, y};
    }
    // A touch on the table at (x, y); true once the bet there changed.
    bool TouchBet(StationUnderTest& station, int x, int y)
    {
        const SDL_Point at = BetPosition(station, false, x, y);
        const int64_t before = BetOn(station, x, y);
        return at.x >= 0 && TouchAt(station, at) && Await(station, [&] { return BetOn(station, x, y) != before; });
    }
    bool TouchNumber(StationUnderTest& station, int number)
    {
        const auto [x, y] = CellOf(number);
        return TouchBet(station, x, y);
    }
    int64_t On(StationUnderTest& station, int number)
    {
        const auto [x, y] = CellOf(number);
        return BetOn(station, x, y);
    }

    // The bets on the table, by cell.
    std::map<std::pair<int, int>, int64_t> Table(StationUnderTest& station)
    {
        std::map<std::pair<int, int>, int64_t> bets;
        OnLogic(station, [&] {
            for (int x = 0; x < TBoardGraphics::W; ++x)
                for (int y = 0; y < TBoardGraphics::H; ++y)
                    if (const int64_t bet = station.pClient->GetBet(x, y))
                        bets[{x, y}] = bet;
        });
        return bets;
    }
    // The table emptied between the cases, as the round's end would.
    void ClearTable(StationUnderTest& station)
    {
        OnLogic(station, [&] { station.pClient->ClearBets(); });
        EXPECT_TRUE(Await(station, [&] { return BetCredit(station) == 0; }));
    }

    // The screen's area changes from `before` (the board's or a button's
    // picture), read back until it does.
    bool AreaChanges(StationUnderTest& station, const SDL_Surface* before, const SDL_Rect& area)
    {
        return Await(station, [&] {
            ScreenPicture now = Screen(station);
            return now && ChangedWithin(before, now.get(), area) > 20;
        });
    }
    // A small square round a bet position's snap point.
    static SDL_Rect Around(SDL_Point at, int half = 8) { return {at.x - half, at.y - half, 2 * half, 2 * half}; }

    // ---- the checks, one per kind of button

    // A chip selects its value: the next touch on 17 places that value.
    void ChipPlacesItsValue(StationUnderTest& station, const Target& chip)
    {
        ClearTable(station);
        const int index = chip.id.back() - '1';
        const int64_t value = OnDraw<int64_t>(station, [&] {
            return static_cast<int64_t>(Panel(station)->StakeChipValues()[index]);
        });
        ASSERT_TRUE(Press(station, chip));
        const int64_t before = On(station, 17);
        ASSERT_TRUE(TouchNumber(station, 17)) << "no bet on 17 after the chip";
        if (value != kMaxChip) {
            EXPECT_EQ(On(station, 17) - before, value) << "the chip's value on 17";
            return;
        }
        // The max chip: the most 17 may hold, no chip more at a second touch.
        const int64_t most = On(station, 17);
        const SDL_Point at = BetPosition(station, false, CellOf(17).first, CellOf(17).second);
        ASSERT_TRUE(TouchAt(station, at));
        EXPECT_EQ(On(station, 17), most) << "the max chip left room on 17";
        EXPECT_GT(most, before);
    }

    // The eraser: the next touch on a chip takes it off.
    void EraserTakesOff(StationUnderTest& station, const Target& eraser)
    {
        ClearTable(station);
        ASSERT_TRUE(TouchNumber(station, 17));
        const int64_t placed = On(station, 17);
        ASSERT_TRUE(Press(station, eraser));
        const SDL_Point at = BetPosition(station, false, CellOf(17).first, CellOf(17).second);
        ASSERT_TRUE(TouchAt(station, at));
        EXPECT_TRUE(Await(station, [&] { return On(station, 17) < placed; })) << "17 keeps " << On(station, 17);
        // Back to a chip for the cases after it.
        for (const Target& chip : Enabled(station)) {
            if (chip.id == "btnChip2") {
                ASSERT_TRUE(Press(station, chip));
            }
        }
        EXPECT_TRUE(Await(station, [&] {
            return OnDraw<bool>(station, [&] { return !Board(station)->isEraserEnabled(); });
        }));
    }

    // Repeat, on an empty table: the last round's bets again.
    void RepeatPlacesTheLastRound(StationUnderTest& station, const Target& repeat)
    {
        ClearTable(station);
        const uint32_t made = SDL_GetTicks();
        ASSERT_TRUE(PressMadeAt(station, repeat, made));
        EXPECT_TRUE(Await(station, [&] { return BetCredit(station) == lastRound && On(station, 17) == lastRound; }))
            << "the table holds " << BetCredit(station) << ", the last round " << lastRound;
        SecondPressInsideTheGate(station, repeat, made);
    }

    // Double: every bet on the table twice over.
    void DoubleDoublesTheTable(StationUnderTest& station, const Target& twice)
    {
        ClearTable(station);
        ASSERT_TRUE(TouchNumber(station, 17));
        ASSERT_TRUE(TouchNumber(station, 20));
        const int64_t on17 = On(station, 17), on20 = On(station, 20);
        const uint32_t made = SDL_GetTicks();
        ASSERT_TRUE(PressMadeAt(station, twice, made));
        EXPECT_TRUE(Await(station, [&] { return On(station, 17) == 2 * on17 && On(station, 20) == 2 * on20; }))
            << "17 holds " << On(station, 17) << ", 20 " << On(station, 20) << " after " << on17 << " and " << on20;
        SecondPressInsideTheGate(station, twice, made);
    }

    // Undo: the last chip placed goes, the one before it stays.
    void UndoTakesTheLastChip(StationUnderTest& station, const Target& undo)
    {
        ClearTable(station);
        ASSERT_TRUE(TouchNumber(station, 17));
        ASSERT_TRUE(TouchNumber(station, 20));
        const int64_t on17 = On(station, 17);
        ASSERT_TRUE(Press(station, undo));
        EXPECT_TRUE(Await(station, [&] { return On(station, 20) == 0 && On(station, 17) == on17; }))
            << "17 holds " << On(station, 17) << ", 20 " << On(station, 20);
    }

    // Clear: bets come off the table.
    void ClearTakesBetsOff(StationUnderTest& station, const Target& clear)
    {
        ClearTable(station);
        ASSERT_TRUE(TouchNumber(station, 17));
        ASSERT_TRUE(TouchNumber(station, 20));
        const int64_t placed = BetCredit(station);
        ASSERT_TRUE(Press(station, clear));
        EXPECT_TRUE(Await(station, [&] { return BetCredit(station) < placed; }));
    }

    // Max: every bet that holds the last chip's number gets a chip (the
    // splits and corners round 17).
    void MaxCoversTheNumber(StationUnderTest& station, const Target& max)
    {
        ClearTable(station);
        ASSERT_TRUE(TouchNumber(station, 17));
        ASSERT_TRUE(Press(station, max));
        EXPECT_TRUE(Await(station, [&] { return Table(station).size() >= 5 && On(station, 17) > 0; }))
            << Table(station).size() << " cells hold a bet";
    }

    // Finals: the last chip's final digit on every number that ends in it.
    void FinalsOfTheLastNumber(StationUnderTest& station, const Target& finals)
    {
        ClearTable(station);
        ASSERT_TRUE(TouchNumber(station, 17));
        ASSERT_TRUE(Press(station, finals));
        EXPECT_TRUE(Await(station, [&] { return On(station, 7) > 0 && On(station, 27) > 0 && On(station, 17) > 0; }))
            << "7 holds " << On(station, 7) << ", 27 " << On(station, 27);
    }

    // A series button places its series on an empty table, a series no
    // other series button of the style places.
    void SeriesPlacesItsOwnBets(StationUnderTest& station, const Target& series)
    {
        ClearTable(station);
        const uint32_t made = SDL_GetTicks();
        ASSERT_TRUE(PressMadeAt(station, series, made));
        ASSERT_TRUE(Await(station, [&] { return BetCredit(station) > 0; })) << "no bet placed";
        SecondPressInsideTheGate(station, series, made);
        // A second place of a series (ZELK's on its racetrack picture) places
        // the same one.
        if (kOwnSeries.count(series.id) == 0)
            return;
        const auto placed = Table(station);
        for (const auto& [other, bets] : seriesPlaced)
            EXPECT_NE(bets, placed) << "the same bets as " << other;
        seriesPlaced[series.id] = placed;
    }

    // Snake: armed by the button, placed on the colour field touched next
    // (red: 1, 5, 9, 12, 14, 16, 19, 23, 27, 30, 32, 34).
    void SnakeOnTheColourTouched(StationUnderTest& station, const Target& snake)
    {
        ClearTable(station);
        ASSERT_TRUE(Press(station, snake));
        const SDL_Point red = BetPosition(station, false, kRedField.first, kRedField.second);
        ASSERT_TRUE(TouchAt(station, red));
        EXPECT_TRUE(Await(station, [&] { return On(station, 1) > 0 && On(station, 34) > 0 && On(station, 2) == 0; }))
            << Table(station).size() << " cells hold a bet";
    }

    // Neighbours: the wheel's neighbours of the last bet's number get a
    // bet too (as many on each side as the style's width).
    void NeighboursOfTheLastBet(StationUnderTest& station, const Target& neighbours)
    {
        ClearTable(station);
        ASSERT_TRUE(TouchNumber(station, 17));
        ASSERT_TRUE(Press(station, neighbours));
        EXPECT_TRUE(Await(station, [&] { return Table(station).size() >= 3; }))
            << Table(station).size() << " cells hold a bet";
    }

    // Memory: with a bet on the table, it is saved, and says so.
    void MemorySavesTheTable(StationUnderTest& station, const Target& memory)
    {
        ClearTable(station);
        ASSERT_TRUE(TouchNumber(station, 17));
        ASSERT_TRUE(Press(station, memory));
        EXPECT_TRUE(Await(station, [&] {
            return MessageBoxText(OnDraw<TMessageBox*>(station, [&] { return Panel(station)->pMessageBox; }))
                       .find("MEMORY") != std::string::npos;
        }));
    }

    // The racetrack switch: the board turns to the racetrack, and back by a
    // touch of the view button the racetrack shows.
    void TrackSwitchesTheView(StationUnderTest& station, const Target& toggle)
    {
        ClearTable(station);
        const auto board = [&] { return Board(station); };
        // No chip animation, and the view shown whole: a view's buttons act
        // only then.
        const auto settled = [&] {
            return OnDraw<bool>(station, [&] {
                TBoardGraphics* b = board();
                const auto whole = b->IsTrackMode() ? TBoardShownView::TRACK : TBoardShownView::TABLE;
                return !b->isChipAnimationEnabled() && b->ViewShownAt(SDL_GetTicks()) == whole;
            });
        };
        const auto track = [&] { return OnDraw<bool>(station, [&] { return board()->IsTrackMode(); }); };
        const bool tableView = !track();
        ASSERT_TRUE(Await(station, settled));
        ASSERT_TRUE(Press(station, toggle));
        EXPECT_TRUE(Await(station, [&] { return track() == tableView; }))
            << "the view did not change";
        ASSERT_TRUE(Await(station, settled));
        // Back by the view button this view shows (UDN's stands elsewhere).
        std::vector<Target> back;
        for (const Target& button : Enabled(station))
            if (button.id == toggle.id)
                back.push_back(button);
        ASSERT_EQ(back.size(), 1u) << "view buttons shown with the view turned";
        ASSERT_TRUE(Press(station, back.front()));
        EXPECT_TRUE(Await(station, [&] { return track() != tableView; }))
            << "the view did not come back";
        ASSERT_TRUE(Await(station, settled));
    }

    // The bet mode: painting and drag-and-drop in turn.
    void BetModeToggles(StationUnderTest& station, const Target& mode)
    {
        const auto current = [&] {
            int now = -1;
            OnLogic(station, [&] { now = station.pPlayboard->BetMode; });
            return now;
        };
        const int first = current();
        for (int touch = 0; touch < 2; ++touch) {
            const int before = current();
            ASSERT_TRUE(Press(station, mode));
            EXPECT_TRUE(Await(station, [&] { return current() != before; })) << "touch " << touch + 1;
        }
        EXPECT_EQ(current(), first);
    }

    // Possible wins: the win a number would bring shows on its cell (20's,
    // with a split on 17 and 20).
    void PossibleWinsShowOnTheNumbers(StationUnderTest& station, const Target& wins)
    {
        ClearTable(station);
        const auto [x17, y17] = CellOf(17);
        const auto [x20, y20] = CellOf(20);
        ASSERT_TRUE(TouchBet(station, (x17 + x20) / 2, (y17 + y20) / 2)) << "no split on 17 and 20";
        ASSERT_TRUE(Press(station, wins));
        EXPECT_TRUE(Await(station, [&] {
            return OnDraw<bool>(station,
                                [&] { return FigureOf(Board(station)->Cell(false, 20)->GetButtonCaption()) > 0; });
        })) << "20's cell shows no win";
    }

    // Transparent chips: a chip on the table (17's, the marker on 20's)
    // shows the table through it.
    void ChipsTurnTransparent(StationUnderTest& station, const Target& transparent)
    {
        ClearTable(station);
        ASSERT_TRUE(TouchNumber(station, 17));
        ASSERT_TRUE(TouchNumber(station, 20));
        const SDL_Rect chip = Around(BetPosition(station, false, CellOf(17).first, CellOf(17).second));
        ScreenPicture before = Screen(station);
        ASSERT_TRUE(before);
        ASSERT_TRUE(Press(station, transparent));
        EXPECT_TRUE(AreaChanges(station, before.get(), chip)) << "17's chip unchanged";
    }

    // The language: the next one at each touch, round to the first, through
    // every language the demo carries (the built-in Romanian too), each
    // answering in its own words.
    void LanguageChanges(StationUnderTest& station, const Target& language)
    {
        TLangMessages* catalogue = TPanelBase::pLangMessages;
        const auto current = [&] { return catalogue->CurrentLanguageID.load(); };
        const int first = current();
        std::set<int> seen = {first};
        for (int touch = 0; touch < 12 && (touch == 0 || current() != first); ++touch) {
            const int before = current();
            ASSERT_TRUE(Press(station, language));
            ASSERT_TRUE(Await(station, [&] { return current() != before; })) << "still language " << before;
            seen.insert(current());
        }
        EXPECT_EQ(current(), first) << "not round to the first language";
        EXPECT_EQ(seen, (std::set<int>{11, 12, 22})) << "the demo's languages";
        // The round's call and the help button's caption, as each language says them.
        for (int id : {21, 677})
            for (int other : {12, 22})
                EXPECT_NE(catalogue->GetMessage2(id, "", other), catalogue->GetMessage2(id, "", 11))
                    << "message " << id << " in English in language " << other;
    }

    // Sound: muted, or its volume another.
    void SoundChanges(StationUnderTest& station, const Target& sound)
    {
        const auto state = [&] { return std::make_pair(station.IsMuted(), station.GetVolume(-1)); };
        const auto before = state();
        ASSERT_TRUE(Press(station, sound));
        EXPECT_TRUE(Await(station, [&] { return state() != before; }));
    }

    // The balance shown in money or in credits: its text changes, and back.
    void BalanceDisplayToggles(StationUnderTest& station, const Target& toggle)
    {
        ClearTable(station);
        const auto balance = [&] {
            return OnDraw<std::string>(station, [&] { return LabelText(GetParam().counters(Panel(station))[0]); });
        };
        const std::string before = balance();
        ASSERT_TRUE(Press(station, toggle));
        EXPECT_TRUE(Await(station, [&] { return balance() != before; })) << "the balance stays \"" << before << "\"";
        ASSERT_TRUE(Press(station, toggle));
        EXPECT_TRUE(Await(station, [&] { return balance() == before; })) << "the balance \"" << balance() << "\"";
    }

    // The counters hidden and shown.
    void CountersHideAndShow(StationUnderTest& station, const Target& toggle)
    {
        const auto shown = [&] {
            return OnDraw<bool>(station, [&] { return ShownOnScreen(Panel(station)->pCreditsPanel); });
        };
        const bool before = shown();
        ASSERT_TRUE(Press(station, toggle));
        EXPECT_TRUE(Await(station, [&] { return shown() != before; }));
        ASSERT_TRUE(Press(station, toggle));
        EXPECT_TRUE(Await(station, [&] { return shown() == before; }));
    }

    // Help opens, and its painted CLOSE leaves it.
    void HelpOpensAndCloses(StationUnderTest& station, const Target& help)
    {
        auto* pages = dynamic_cast<THelpSystem2*>(station.GetModuleByName("Help1"));
        ASSERT_NE(pages, nullptr);
        const auto open = [&] {
            return OnDraw<bool>(station, [&] { return pages->isVisible() && !pages->Animating(); });
        };
        ASSERT_TRUE(Press(station, help));
        ASSERT_TRUE(Await(station, open)) << "no help";
        THelpSystem2::Areas areas{};
        SDL_Point close{GetParam().width / 2, GetParam().height / 2};
        if (THelpSystem2::AreasOf(tavik_sdl2::TerminalFlavour, areas))
            close = {(areas.close.x0 + areas.close.x1) / 2, (areas.close.y0 + areas.close.y1) / 2};
        Touch(close);
        EXPECT_TRUE(Await(station, [&] { return !OnDraw<bool>(station, [&] { return pages->isVisible(); }); }))
            << "CLOSE at " << close.x << "," << close.y << " left the help shown";
    }

    // The statistics window opens, and closes.
    void StatisticsOpenAndClose(StationUnderTest& station, const Target& statistics)
    {
        const auto shown = [&] { return OnDraw<bool>(station, [&] { return ShownOnScreen(Panel(station)->pStat); }); };
        ASSERT_TRUE(Press(station, statistics));
        ASSERT_TRUE(Await(station, shown)) << "no statistics";
        const SDL_Point close = OnDraw<SDL_Point>(station, [&] {
            return Centre(ByAction(Panel(station)->pStat, "btnCloseStatistics"));
        });
        ASSERT_TRUE(TouchAt(station, close.x >= 0 ? close : statistics.Middle()));
        EXPECT_TRUE(Await(station, [&] { return !shown(); })) << "the statistics stay";
    }

    // The last game's picture, and Exit leaves it.
    void LastGameShowsAndLeaves(StationUnderTest& station, const Target& last)
    {
        const auto shown = [&] {
            return OnDraw<bool>(station, [&] { return ShownOnScreen(Panel(station)->pLastGames); });
        };
        ASSERT_TRUE(Press(station, last));
        ASSERT_TRUE(Await(station, [&] {
            return OnDraw<bool>(station, [&] {
                return ShownOnScreen(Panel(station)->pLastGames) && Panel(station)->pLastGames->PictureShown();
            });
        })) << "no last game";
        const SDL_Point exit = Find(station, [&] { return Panel(station)->pLastGames->Control("btnClear"); });
        ASSERT_GE(exit.x, 0);
        Touch(exit);
        EXPECT_TRUE(Await(station, [&] { return !shown(); })) << "the last game stays";
    }

    // The presets pop up; a pattern on them is placed and closes them.
    void PresetsPlaceAPattern(StationUnderTest& station, const Target& presets)
    {
        ClearTable(station);
        const auto panel = [&] { return dynamic_cast<TPresetsPanelKORVA*>(Panel(station)->getPresetsPanel()); };
        ASSERT_TRUE(Press(station, presets));
        const SDL_Point pattern = Find(station, [&]() -> const gcn::Widget* {
            return panel() != nullptr && panel()->IsOpen() ? panel()->Button("btnRedSplit") : nullptr;
        });
        ASSERT_GE(pattern.x, 0) << "no presets";
        ASSERT_TRUE(TouchAt(station, pattern));
        EXPECT_TRUE(Await(station, [&] {
            return BetCredit(station) > 0 && !OnDraw<bool>(station, [&] { return panel()->IsOpen(); });
        }));
    }

    // Cash-out asks its question; CANCEL leaves the credit as it was.
    void CashOutAsks(StationUnderTest& station, const Target& pay)
    {
        ClearTable(station);
        const int64_t credit = Credit(station);
        ASSERT_TRUE(Press(station, pay));
        ASSERT_TRUE(Await(station, [&] { return PayButton(station, true).x >= 0; })) << "no question";
        const SDL_Point cancel =
            Find(station, [&] { return ByAction(Panel(station)->pPnlPlayerPayout, "btnPayoutCancel"); });
        ASSERT_GE(cancel.x, 0);
        Touch(cancel);
        EXPECT_TRUE(Await(station, [&] { return PayButton(station, true).x < 0; })) << "the question stays";
        EXPECT_EQ(Credit(station), credit);
    }

    // The denomination: another stake, and back.
    void DenominationChanges(StationUnderTest& station, const Target& denomination)
    {
        ClearTable(station);
        const auto stake = [&] {
            int64_t state = 0;
            OnLogic(station, [&] {
                state = TPanelBase::pBets->getStake()->mStakeValueCredits * 1000 +
                        station.pClient->GetVirtualCreditCoefficient();
            });
            return state;
        };
        const int64_t before = stake();
        ASSERT_TRUE(Press(station, denomination));
        EXPECT_TRUE(Await(station, [&] { return stake() != before; })) << "the stake stays";
        for (int touch = 0; touch < 3 && stake() != before; ++touch) {
            const int64_t now = stake();
            ASSERT_TRUE(Press(station, denomination));
            ASSERT_TRUE(Await(station, [&] { return stake() != now; }));
        }
        EXPECT_EQ(stake(), before) << "not back to the first stake";
    }

    // Start: the round's start sent, the button greyed until the next round.
    void StartSendsTheStart(StationUnderTest& station, const Target& start)
    {
        ASSERT_TRUE(Press(station, start));
        EXPECT_TRUE(Await(station, [&] {
            return !OnDraw<bool>(station, [&] { return Panel(station)->pBtnStart->isEnabled(); });
        }));
    }

    // Lock: the first touch asks for the second (not given: the lock would
    // need the attendant).
    void LockAsksAgain(StationUnderTest& station, const Target& lock)
    {
        ASSERT_TRUE(Press(station, lock));
        EXPECT_TRUE(Await(station, [&] {
            return OnDraw<bool>(station, [&] {
                return Panel(station)->lockPending && !SaysNothing(MessageBoxText(Panel(station)->pMessageBox));
            });
        }));
    }

    // The table's red field.
    static constexpr std::pair<int, int> kRedField{15, 7};
    // The chip value that stands for the most a bet may hold.
    static constexpr int64_t kMaxChip = 33333;
    // The series buttons that each place a series of their own.
    const std::set<std::string> kOwnSeries = {"btnZerroGame", "btnBigSeries", "btnOrphans", "btnSeries58",
                                              "btnSnake"};
    std::map<std::string, std::map<std::pair<int, int>, int64_t>> seriesPlaced;
    // The bet of the round before the buttons are touched (on 17 alone).
    int64_t lastRound = 0;
};

// In the order touched: the bet buttons on a table emptied before each, the
// view and display toggles, the windows, then what ends the round's play.
const std::vector<StyleButtons::ButtonCase>& ButtonCases()
{
    using B = StyleButtons;
    static const std::vector<B::ButtonCase> cases = {
        {"btnRepeat", &B::RepeatPlacesTheLastRound},
        {"btnChip2", &B::ChipPlacesItsValue},
        {"btnChip3", &B::ChipPlacesItsValue},
        {"btnChip4", &B::ChipPlacesItsValue},
        {"btnChip5", &B::ChipPlacesItsValue},
        {"btnChip6", &B::ChipPlacesItsValue},
        {"btnChip1", &B::EraserTakesOff},
        {"btnUndo", &B::UndoTakesTheLastChip},
        {"btnClear", &B::ClearTakesBetsOff},
        {"btnMax", &B::MaxCoversTheNumber},
        {"btnZerroGame", &B::SeriesPlacesItsOwnBets},
        {"btnBigSeries", &B::SeriesPlacesItsOwnBets},
        {"btnBigSeries1", &B::SeriesPlacesItsOwnBets},
        {"btnOrphans", &B::SeriesPlacesItsOwnBets},
        {"btnOrphans1", &B::SeriesPlacesItsOwnBets},
        {"btnSeries58", &B::SeriesPlacesItsOwnBets},
        {"btnFinali", &B::FinalsOfTheLastNumber},
        {"btnSnake", &B::SnakeOnTheColourTouched},
        {"btnNeighb", &B::NeighboursOfTheLastBet},
        {"btnMem", &B::MemorySavesTheTable},
        {"btnDoubleUp", &B::DoubleDoublesTheTable},
        {"btnTrack", &B::TrackSwitchesTheView},
        {"btnBetMode", &B::BetModeToggles},
        {"btnShowPossibleWins", &B::PossibleWinsShowOnTheNumbers},
        {"btnShowChipsTransparent", &B::ChipsTurnTransparent},
        {"btnLang", &B::LanguageChanges},
        {"btnMute", &B::SoundChanges},
        {"btnCreditDisplayToggle", &B::BalanceDisplayToggles},
        {"btnCreditsVisibility", &B::CountersHideAndShow},
        {"btnHelp", &B::HelpOpensAndCloses},
        {"btnStatistics", &B::StatisticsOpenAndClose},
        {"btnPresets", &B::PresetsPlaceAPattern},
        {"btnLastGame", &B::LastGameShowsAndLeaves},
        {"btnPay", &B::CashOutAsks},
        {"btnDenomi", &B::DenominationChanges},
        {"btnStart", &B::StartSendsTheStart},
        {"btnLock", &B::LockAsksAgain},
    };
    return cases;
}

TEST_P(StyleButtons, EveryPaintedButtonActsWhereItIsPainted)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_NE(Panel(station), nullptr);
        ASSERT_TRUE(Await(station, [&] { return Credit(station) == 1000; }));
        // A round with a chip on 17 that loses: what repeat places again.
        sim.Control("sim.set_win_number", 5);
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
        ASSERT_TRUE(TouchNumber(station, 17));
        lastRound = BetCredit(station);
        StepTo(station, "BetsClosing");
        StepTo(station, "CloseBets");
        sim.Control("sim.step", 1);
        ASSERT_TRUE(Await(station, [&] { return State(station) == "New Game Init"; })) << State(station);
        sim.Control("sim.goto", 0);
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
        ASSERT_TRUE(Await(station, [&] { return Credit(station) == 1000 - lastRound; }));

        // The buttons shown enabled and painted now, each to be touched.
        ScreenPicture screen = Screen(station);
        ASSERT_TRUE(screen);
        std::set<std::string> painted;
        for (const Target& button : Enabled(station)) {
            if (Edges(screen.get(), button.area) >= kPaintedEdges)
                painted.insert(button.id);
            else
                std::printf("%s %s at %d,%d not painted: not touched\n", Name().c_str(), button.id.c_str(),
                            button.area.x, button.area.y);
        }
        std::set<std::string> touched;
        for (const ButtonCase& each : ButtonCases()) {
            if (painted.count(each.id) == 0)
                continue;
            // What the case before left on the table greys some buttons.
            ClearTable(station);
            // Each button of the id where it stands now (NARO2 has two
            // denomination buttons).
            std::vector<Target> now;
            for (const Target& button : Enabled(station))
                if (button.id == each.id)
                    now.push_back(button);
            EXPECT_FALSE(now.empty()) << each.id << " went";
            for (const Target& button : now) {
                SCOPED_TRACE(Name() + " " + button.id + " at " + std::to_string(button.area.x) + "," +
                             std::to_string(button.area.y));
                (this->*each.check)(station, button);
                if (HasFatalFailure())
                    return;
            }
            touched.insert(each.id);
        }
        for (const std::string& id : painted)
            EXPECT_EQ(touched.count(id), 1u) << "no check for " << Name() << "'s " << id;
        ClearTable(station);
    });
    EXPECT_TRUE(invariant.Holds());
}

// PERUX's denomination steps and neighbour widths and FYO's deck keys have
// no case here yet; their other buttons are the shared ones.
const ScreenStyle kButtonStyles[] = {kScreenStyles[0], kScreenStyles[1], kScreenStyles[2],
                                     kScreenStyles[3], kScreenStyles[4], kScreenStyles[6]};

INSTANTIATE_TEST_SUITE_P(Styles, StyleButtons, ::testing::ValuesIn(kButtonStyles), ScreenStyleName);

} // namespace
} // namespace station_test
