// The UDN style on the whole station (the real program with the style's
// painted pictures, none missing, the embedded database and the master
// simulator): the language, the denomination, a jackpot win's show and the
// player's lock, each by touching the panel's own buttons. Its round by touch is a row of
// StyleSession.
#include "support/OpenedRound.h"

#include <SDL2/SDL_image.h>


#include "StyleArt.h"
#include "TBalanceManager.h"
#include "terminal/round/TBetGrid.h"
#include "TLocks.h"
#include "panel-art/PanelArt.h"
#include "support/CapturedStdout.h"
#include "support/MissingPictures.h"
#include "support/PaintedStyle.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/EBoardButtons.h"
#include "terminal/gui/comp/TBoardButton.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleContainer.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleOdoValueGlyphLabel.h"
#include "terminal/gui/styles/UDN/TBottomPanelUDN.h"
#include "terminal/gui/player/TJackpotFrame.h"

namespace station_test {
namespace {

class UdnSession : public OpenedRoundFixture {
protected:
    UdnSession()
    {
        EXPECT_TRUE(PaintStyle(folder, "UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel));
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

    // A touch on 17's cell: the chip it placed, 0 when none came.
    static int64_t ChipOn17(StationUnderTest& station)
    {
        const SDL_Point at = BetPosition(station, false, 12, 3);
        if (at.x < 0)
            return 0;
        Touch(at);
        if (!WaitFor([&] { return BetOn(station, 12, 3) > 0 || (usleep(20000), false); }))
            return 0;
        return BetOn(station, 12, 3);
    }

    // 17's neighbours on the wheel, as table cells: 2 and 25 on one side, 34
    // and 6 on the other.
    static std::vector<std::pair<int, int>> NeighboursOf17()
    {
        std::vector<std::pair<int, int>> cells;
        for (int number : {2, 25, 34, 6}) {
            int x = 0, y = 0;
            if (betgrid::NumberXY(number, false, x, y))
                cells.emplace_back(x, y);
        }
        return cells;
    }

    // Two touches on a widget at once, as a quick finger gives them: both
    // in the station's queue before it takes the first.
    static bool DoubleTouch(StationUnderTest& station, gcn::Widget* widget)
    {
        const SDL_Point at = OnDraw<SDL_Point>(station, [&] { return Centre(widget); });
        if (at.x < 0)
            return false;
        for (int press = 0; press < 2; ++press)
            for (uint32_t type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP})
                if (!PushTouch(type, at))
                    return false;
        return true;
    }

    // Where a label draws itself on the screen.
    static SDL_Rect Area(TStyleGlyphLabel* label)
    {
        return static_cast<tavik_sdl2::TGuiComponent*>(label)->getDestRect();
    }
    // Pixels of a colour in an area of a screen picture: the strokes of a
    // text painted in it.
    static int Strokes(const SDL_Surface* screen, const SDL_Rect& area, Uint32 colour)
    {
        int n = 0;
        for (int y = std::max(area.y, 0); y < area.y + area.h && y < screen->h; ++y)
            for (int x = std::max(area.x, 0); x < area.x + area.w && x < screen->w; ++x)
                n += NearColour(PictureAt(screen, x, y), colour, 12) ? 1 : 0;
        return n;
    }
};

// What the player reads in the style's bitmap fonts, read back from the
// screen: the balance and its caption, BET, WIN, LAST BET, LAST WIN, MAX WIN
// (without the jackpot in both top frames), the phase line, the station
// number, the limits and the game line; and the balance drawn anew when a
// bet takes credit off it.
TEST_F(UdnSession, TheCountersAndLabelsAreDrawnInTheStyleFonts)
{
    Setting("JACKPOT_ENABLE", "0");
    // The phase line's text, as the station's catalogue has it.
    tdb.Exec("INSERT INTO LANG_MESSAGES (LANG_MSG_ID, LANG_ID, LANG_MESSAGE) VALUES (21, 11, 'Place your bets')");
    PlayFromOpenBetting(1000, -1, [&](StationUnderTest& station) {
        TBottomPanelUDN* panel = Panel(station);
        ASSERT_NE(panel, nullptr);

        // The fonts' colours, as the art paints them.
        const Uint32 number = 0xFFFFFF, caption = 0xFFDC78, small = 0xE6E6E6;
        const auto in = [](TStyleGlyphLabel* label, Uint32 colour) { return std::make_pair(label, colour); };
        const std::vector<std::pair<TStyleGlyphLabel*, Uint32>> texts = {
            in(panel->polCurrentCreditValue, number), in(panel->plCurrentCreditCaption, caption),
            in(panel->plCurrentBetCaption, caption),  in(panel->plCurrentWinCaption, caption),
            in(panel->plLastBetCaption, caption),     in(panel->plLastWinCaption, caption),
            in(panel->plMaxWinCaption, caption),      in(panel->plMaxWinValue, number),
            in(panel->pMainText, number),             in(panel->pPlayboardNum, number),
            in(panel->plMinBet, small),               in(panel->plMaxBet, small),
            in(panel->plRegistrationInfo, small)};
        std::vector<SDL_Rect> areas;
        for (const auto& text : texts)
            areas.push_back(OnDraw<SDL_Rect>(station, [&] { return Area(text.first); }));
        const SDL_Rect balance = areas[0];
        ScreenPicture screen(nullptr, SDL_FreeSurface);
        std::string blank;
        const bool drawn = WaitFor([&] {
            screen = Screen(station);
            blank.clear();
            for (size_t k = 0; screen && k < texts.size(); ++k)
                if (Strokes(screen.get(), areas[k], texts[k].second) < 10)
                    blank += std::to_string(k) + " ";
            return (screen && blank.empty()) || (usleep(20000), false);
        });
        EXPECT_TRUE(drawn) << "no text in: " << blank;

        // A chip on 17: the balance drawn is another.
        ASSERT_TRUE(screen);
        ScreenPicture before = std::move(screen);
        ASSERT_GT(ChipOn17(station), 0) << "no chip on 17 after its touch";
        EXPECT_TRUE(WaitFor([&] {
            ScreenPicture now = Screen(station);
            int changed = 0;
            for (int y = balance.y; now && y < balance.y + balance.h; ++y)
                for (int x = balance.x; x < balance.x + balance.w; ++x)
                    changed += NearColour(PictureAt(now.get(), x, y), PictureAt(before.get(), x, y), 12) ? 0 : 1;
            return changed > 10 || (usleep(20000), false);
        }));
    });
}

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
        // missing one is reported below), the repeat buttons among them;
        // every key of either view and of the bet row follows the language.
        EXPECT_TRUE(Until(station, [&] {
            for (TStyleButton2* repeat : {panel->pBtnRepeat, panel->pBtnRepeat_ontrack})
                if (repeat->LanguageID != 12 || !repeat->IsStateImageCaption())
                    return false;
            return true;
        }));
        const std::vector<std::pair<const char*, TStyleButton2*>> keys = {
            {"help", panel->pbtnHelp},
            {"show wins", panel->pbtnIndicaPremios},
            {"last game", panel->pBtnLastGameInfo},
            {"denomination", panel->pBtnDenomi},
            {"lock", panel->pBtnLock},
            {"show credits", panel->pBtnToggleCreditsVisibility},
            {"cash out", panel->pBtnPay},
            {"start", panel->pBtnStart},
            {"clear", dynamic_cast<TStyleButton2*>(panel->pBtnClear)},
            {"clear on the racetrack", panel->pBtnClear_onTrack},
            {"double", panel->pBtnDoubleUp},
            {"double on the racetrack", panel->pBtnDoubleUp_onTrack},
            {"racetrack view", panel->pBtnTrack},
            {"table view", panel->pBtnBoard},
            {"neighbours", panel->pBtnNeighb},
            {"crown", panel->pBtnMax},
            {"finali", panel->pBtnFinali},
            {"snake", panel->pBtnSnake},
            {"series 5/8", panel->pBtnSmallSeries},
            {"big series", panel->pBtnBigSeries},
            {"zero game", panel->pBtnZerroGame},
            {"orphans", panel->pBtnOrphans1}};
        for (const auto& [name, key] : keys) {
            ASSERT_NE(key, nullptr) << name;
            EXPECT_EQ(OnDraw<int>(station, [key = key] { return key->LanguageID; }), 12) << name;
        }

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

// DOUBLE and the neighbours button pressed twice inside their gates: each
// acts once (the bets doubled once, one chip on each neighbour), and the
// round books what lies on the table.
TEST_F(UdnSession, APressRepeatedInsideTheGateActsOnce)
{
    int64_t placed = 0;
    PlayFromOpenBetting(1000, 1, [&](StationUnderTest& station) {
        TBottomPanelUDN* panel = Panel(station);
        ASSERT_NE(panel, nullptr);

        const int64_t chip = ChipOn17(station);
        ASSERT_GT(chip, 0) << "no chip on 17 after its touch";

        ASSERT_TRUE(DoubleTouch(station, panel->pBtnDoubleUp));
        ASSERT_TRUE(WaitFor([&] { return (BetOn(station, 12, 3) > chip && TouchesTaken(station)) || (usleep(20000), false); }));
        EXPECT_EQ(BetOn(station, 12, 3), 2 * chip);

        const std::vector<std::pair<int, int>> neighbours = NeighboursOf17();
        ASSERT_EQ(neighbours.size(), 4u);
        ASSERT_TRUE(DoubleTouch(station, panel->pBtnNeighb));
        ASSERT_TRUE(WaitFor([&] {
            return (BetOn(station, neighbours[0].first, neighbours[0].second) > 0 && TouchesTaken(station)) ||
                   (usleep(20000), false);
        }));
        for (const auto& [x, y] : neighbours)
            EXPECT_EQ(BetOn(station, x, y), chip) << x << "," << y;
        placed = BetCredit(station);
        EXPECT_TRUE(EndRound(station));
        EXPECT_TRUE(WaitForCredit(station, 1000 - placed));
    });
    EXPECT_EQ(Balance(), 1000 - placed);
    EXPECT_TRUE(invariant->Holds());
}

// Two neighbour touches made 1 ms apart that a loaded station gets to 300 ms
// apart: the gate counts from when they were made, so one acts.
TEST_F(UdnSession, TouchesMadeTogetherButTakenLateActOnce)
{
    int64_t placed = 0;
    PlayFromOpenBetting(1000, 1, [&](StationUnderTest& station) {
        TBottomPanelUDN* panel = Panel(station);
        ASSERT_NE(panel, nullptr);
        const int64_t chip = ChipOn17(station);
        ASSERT_GT(chip, 0) << "no chip on 17 after its touch";

        const std::vector<std::pair<int, int>> neighbours = NeighboursOf17();
        ASSERT_EQ(neighbours.size(), 4u);
        const SDL_Point at = OnDraw<SDL_Point>(station, [&] { return Centre(panel->pBtnNeighb); });
        ASSERT_GE(at.x, 0);
        // A touch as SDL stamps it when made; the second one's stamp is kept
        // while the station is made to take it late.
        auto touchMadeAt = [&](uint32_t made) { return TouchMadeAt(at, made); };
        const uint32_t made = SDL_GetTicks();
        ASSERT_TRUE(touchMadeAt(made));
        ASSERT_TRUE(WaitFor([&] {
            return (BetOn(station, neighbours[0].first, neighbours[0].second) > 0 && TouchesTaken(station)) ||
                   (usleep(20000), false);
        }));
        ASSERT_TRUE(WaitFor([&] { return SDL_GetTicks() - made >= 300 || (usleep(20000), false); }));
        ASSERT_TRUE(touchMadeAt(made + 1));
        ASSERT_TRUE(WaitFor([&] { return TouchesTaken(station) || (usleep(20000), false); }));
        for (const auto& [x, y] : neighbours)
            EXPECT_EQ(BetOn(station, x, y), chip) << x << "," << y;
        placed = BetCredit(station);
        EXPECT_TRUE(EndRound(station));
        EXPECT_TRUE(WaitForCredit(station, 1000 - placed));
    });
    EXPECT_EQ(Balance(), 1000 - placed);
    EXPECT_TRUE(invariant->Holds());
}

// The board in language 22 and at a win: the even cell shows the style's
// picture of its word, not the table picture's own, and the won number
// plays its win animation over its cell; read back from the screen.
TEST_F(UdnSession, TheEvenCellInItsLanguageAndTheWonNumberAnimated)
{
    Setting("DEF_LANGUAGE", "22");
    int64_t bet = 0;
    PlayFromOpenBetting(1000, 17, [&](StationUnderTest& station) {
        auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
        ASSERT_NE(board, nullptr);
        const auto onScreen = [&](int id) {
            return OnDraw<SDL_Rect>(station, [&] {
                SDL_Rect at = board->Cell(false, id)->GetBoundingBox();
                return SDL_Rect{at.x + TBoardGraphics::pbX, at.y + TBoardGraphics::pbY, at.w, at.h};
            });
        };
        const auto differing = [](const SDL_Surface* a, const SDL_Surface* b, const SDL_Rect& r) {
            int n = 0;
            for (int y = r.y + 4; y < r.y + r.h - 4; ++y)
                for (int x = r.x + 4; x < r.x + r.w - 4; ++x)
                    n += NearColour(PictureAt(a, x, y), PictureAt(b, x, y), 16) ? 0 : 1;
            return n;
        };

        SDL_Surface* loaded = IMG_Load((folder + "/assets/UDN/OEM_SKIN1/Screen1920_normal.png").c_str());
        ASSERT_NE(loaded, nullptr);
        ScreenPicture table(SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
        SDL_FreeSurface(loaded);
        const SDL_Rect even = onScreen(BEVEN);
        ScreenPicture screen = Screen(station);
        ASSERT_TRUE(screen);
        EXPECT_GT(differing(screen.get(), table.get(), even), even.w * even.h / 10) << "the even cell as the table has it";

        const SDL_Point at = BetPosition(station, false, 12, 3);
        ASSERT_GE(at.x, 0);
        Touch(at);
        ASSERT_TRUE(WaitFor([&] { return BetOn(station, 12, 3) > 0 || (usleep(20000), false); }));
        bet = BetOn(station, 12, 3);
        ASSERT_TRUE(EndRound(station));
        EXPECT_TRUE(WaitForCredit(station, 1000 - bet + 36 * bet));
        ASSERT_TRUE(WaitForStation([&] { return OnDraw<bool>(station, [&] { return board->DrawsWinAnimation(); }); }))
            << "no win animation drawn";
        // The animation moves over the won cell from picture to picture.
        const SDL_Rect won = onScreen(17);
        ScreenPicture first = Screen(station);
        ASSERT_TRUE(first);
        EXPECT_TRUE(WaitFor([&] {
            ScreenPicture now = Screen(station);
            return (now && differing(first.get(), now.get(), won) > 100) || (usleep(20000), false);
        }));
    });
    EXPECT_EQ(Balance(), 1000 - bet + 36 * bet);
    EXPECT_TRUE(invariant->Holds());
}

} // namespace
} // namespace station_test
