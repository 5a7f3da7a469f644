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
#include <cstring>
#include <set>

#include "TLocks.h"
#include "device-sim/DeckButtons.h"
#include "panel-art/PanelArt.h"
#include "support/DemoRows.h"
#include "support/Id003Validator.h"
#include "support/IthacaPrinter.h"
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
    // The jackpot history's area is an invisible touch area over the jackpot
    // display, which the demo has off.
    {"TRIVEXA", "btnJackpotHistory"},
    // From the win until bets open the start button is disabled with no
    // caption: its plain disabled face.
    {"TRIVEXA", "btnStart"},
    // Help's area starts 3 px off the screen's corner, where the style
    // places it; its picture fills the rest.
    {"NARO2", "btnHelp"},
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
        for (const devicesim::DeckButton& button : devicesim::kDeckButtons)
            if (std::strcmp(button.name, name) == 0)
                return deck.Click(button.key);
        ADD_FAILURE() << "no deck button " << name;
    }

    // Every message box shown now, its text noted.
    void NoteBoxes(StationUnderTest& station)
    {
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
                    if (!inside && SDL_PointInRect(&middle, &cover.area))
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
        EXPECT_FALSE(buttons.empty() && !Deck() && !KnownGap(Name(), step)) << "no button shown";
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
    IthacaPrinter printer;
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

INSTANTIATE_TEST_SUITE_P(
    Styles, StyleScreens,
    ::testing::Values(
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
        ScreenStyle{{"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2", panelart::PaintFyoStyle}, 1024, 768, Labels}),
    ScreenStyleName);

} // namespace
} // namespace station_test
