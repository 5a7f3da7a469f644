// The player panels' screens on the whole station, each style at its own
// screen size with the demo's cabinet (bill validator, ticket printer, I/O
// board, casino host, key reader), in English and in German, read back from
// the rendered screen and the widgets that draw it: one message for a
// ticket that prints, NARO2's promotion band saying the phase the bar says,
// UDN's lucky ball clear of the silver pot and its win show without empty
// bars, FYO's phase words clear of its jackpot display and the display's
// lines inside the screen, no denomination notice at each round after
// NARO's cash-out, the credit word inside a line as each language writes
// it, NARO's statistics window over the whole screen with the win-number
// column over it. With STYLE_SCREEN_DIR set, each screen looked at is kept
// there as <STYLE>-<en|de>-<step>.png.
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <initializer_list>
#include <regex>
#include <string>
#include <vector>

#include "StyleArt.h"
#include "TAnyGameClient.h"
#include "panel-art/PanelArt.h"
#include "support/LayoutReading.h"
#include "support/LayoutRules.h"
#include "support/CabinetStation.h"
#include "support/PlayerScreenReading.h"
#include "support/RzBoard.h"
#include "terminal/drv/money/TMoneyAcceptor.h"
#include "terminal/gui/player/TJackpotFrame.h"
#include "terminal/gui/styles/NARO2/TBottomPanelNARO2.h"
#include "terminal/gui/styles/NARO2/TNaro2Places.h"
#include "terminal/gui/styles/UDN/TBottomPanelUDN.h"
#include "terminal/gui/styles/TStatisticsFrame.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TStyleCyphers2.h"
#include "terminal/gui/styles/UDN/TUdnPlaces.h"

namespace station_test {
namespace {

struct ScreenCase {
    PaintedStyleCase art;
    int width, height;
    bool german = false;
    // Jackpot levels on (0: no jackpot).
    int jackpotLevels = 0;
};

void PrintTo(const ScreenCase& c, std::ostream* out)
{
    *out << c.art.name << (c.german ? " German" : " English");
}

std::string CaseName(const ::testing::TestParamInfo<ScreenCase>& info)
{
    return std::string(info.param.art.name) + (info.param.german ? "_German" : "_English");
}

const PaintedStyleCase kNaro{"NARO", boardgeo::STYLE_NARO, "OEM_SKIN2", panelart::PaintNaroPanel};
const PaintedStyleCase kNaro2{"NARO2", boardgeo::STYLE_NARO2, "OEM_SKIN2", panelart::PaintNaro2Panel};
const PaintedStyleCase kTrivexa{"TRIVEXA", boardgeo::STYLE_TRIVEXA, "OEM_SKIN1", panelart::PaintTrivexaPanel};
const PaintedStyleCase kFyo{"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2", panelart::PaintFyoStyle};
const PaintedStyleCase kUdn{"UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel};
const PaintedStyleCase kPerux{"PERUX", boardgeo::STYLE_PERUX, "OEM_SKIN2", panelart::PaintPeruxPanel};

// Both languages of a style.
std::vector<ScreenCase> Languages(const PaintedStyleCase& art, int width, int height, int jackpotLevels = 0)
{
    return {ScreenCase{art, width, height, false, jackpotLevels}, ScreenCase{art, width, height, true, jackpotLevels}};
}

// Several styles' cases, one after another.
std::vector<ScreenCase> Joined(std::initializer_list<std::vector<ScreenCase>> lists)
{
    std::vector<ScreenCase> cases;
    for (const auto& list : lists)
        cases.insert(cases.end(), list.begin(), list.end());
    return cases;
}

class PanelScreen : public CabinetFixture, public ::testing::WithParamInterface<ScreenCase> {
protected:
    PanelScreen()
    {
        const ScreenCase& c = GetParam();
        UseCabinet(c.art, c.german, board.Path());
        if (c.jackpotLevels > 0) {
            const std::string levels = std::to_string(c.jackpotLevels);
            Setting("JACKPOT_AVAILABLE", levels);
            Setting("JACKPOT_ENABLE", levels);
            Setting("J_LEVEL1_LUCKY_WHILE_BETS_OPEN", "1");
            Setting("J_LEVEL2_LUCKY_WHILE_BETS_OPEN", "1");
            for (int level = 1; level <= c.jackpotLevels; ++level)
                tdb.Exec("UPDATE OR INSERT INTO JACKPOT_PHASE_DATA (JACKPOT_ID, STATUS) VALUES (?, 'ON') MATCHING "
                         "(JACKPOT_ID)",
                         {"LEVEL" + std::to_string(level)});
        }
    }

    static bool German() { return GetParam().german; }

    // The screen read back once its look stands still over a few frames
    // (a box fading in, an action's caption just set), kept to be looked at.
    ScreenPicture Look(StationUnderTest& station, const std::string& step)
    {
        StandStill(station);
        ScreenPicture picture = Screen(station);
        EXPECT_NE(picture, nullptr) << step;
        if (picture != nullptr) {
            EXPECT_EQ(picture->w, GetParam().width);
            EXPECT_EQ(picture->h, GetParam().height);
        }
        if (const char* keep = std::getenv("STYLE_SCREEN_DIR"); keep != nullptr && picture != nullptr)
            IMG_SavePNG(picture.get(), (std::string(keep) + "/" + GetParam().art.name + (German() ? "-de-" : "-en-") +
                                        step + ".png")
                                           .c_str());
        return picture;
    }

    static SDL_Rect AreaOf(StationUnderTest& station, const std::function<const gcn::Widget*()>& widget)
    {
        return OnDraw<SDL_Rect>(station, [&] {
            const gcn::Widget* w = widget();
            return w != nullptr && ShownOnScreen(w) ? DrawnArea(w) : SDL_Rect{0, 0, 0, 0};
        });
    }

    // The station up with its credit and a round open for bets; the next
    // rounds' win number 17.
    void OpenFirstRound(StationUnderTest& station, int64_t credits)
    {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitForCredit(station, credits));
        ASSERT_TRUE(TicketsMayPrint()) << host.Log();
        sim.Control("sim.set_win_number", 17);
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
    }

    // The station run with that credit paid in, from its first round's
    // open bets.
    void Play(int64_t credits, const std::function<void(StationUnderTest&)>& driver)
    {
        PayIn(credits);
        sim.Control("sim.goto", 0);
        RunStation([&](StationUnderTest& station) {
            ASSERT_NO_FATAL_FAILURE(OpenFirstRound(station, credits));
            driver(station);
        });
    }

    void NextRound(StationUnderTest& station)
    {
        StepTo(station, "BetsClosing");
        StepTo(station, "CloseBets");
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        sim.Control("sim.goto", 0);
        StepTo(station, "New Game Init");
        StepTo(station, "AllowBets");
    }

    // The station's box or the panel's showing a text with that part.
    bool BoxShows(StationUnderTest& station, const std::string& part)
    {
        return WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                for (const TMessageBox* box : {station.pGUI->MessageBox(), Panel(station)->pMessageBox})
                    if (MessageBoxText(box).find(part) != std::string::npos)
                        return true;
                return false;
            });
        });
    }

    RzBoard board;
};

// ---- a ticket that prints: the station's box says it, the lock's sign
// stays away; a lock of the station still shows its sign.

using TicketPrinting = PanelScreen;

TEST_P(TicketPrinting, IsToldByTheStationsBoxAloneAndALockStillShowsItsSign)
{
    Play(1000, [&](StationUnderTest& station) {
        ASSERT_TRUE(BetByTouch(station, 12, 3)) << "a chip on 17";
        // 17 wins over the station's limit: a ticket at once, the printer
        // slow to say it is done.
        printer.LagDone(true);
        StepTo(station, "BetsClosing");
        StepTo(station, "CloseBets");
        sim.Control("sim.step", 1);
        ASSERT_TRUE(WaitLong([&] { return printer.Jobs() >= 1; })) << "no ticket for the win";
        ASSERT_TRUE(WaitLong([&] { return Locked(station, TMoneyAcceptor::LOCK_TICKET_PRINTING); }));
        ASSERT_TRUE(BoxShows(station, German() ? "gedruckt" : "rint")) << Message(station);
        const auto sign = [&] { return AreaOf(station, [&] { return Panel(station)->pLockOverlay; }); };
        const SDL_Rect whole = OnDraw<SDL_Rect>(station, [&] {
            int x = 0, y = 0;
            Panel(station)->pLockOverlay->getAbsolutePosition(x, y);
            return SDL_Rect{x, y, Panel(station)->pLockOverlay->getWidth(), Panel(station)->pLockOverlay->getHeight()};
        });
        // Gold in the sign's place while the ticket prints (the table's
        // chips and marks under it have some), against the sign's own.
        int printingGold = 0;
        {
            const ScreenPicture printing = Look(station, "printing");
            ASSERT_NE(printing, nullptr);
            EXPECT_EQ(sign().w, 0) << "the lock's sign beside the station's box while the ticket prints";
            printingGold = LockSignGold(printing.get(), whole);
            EXPECT_NE(Message(station).find(German() ? "gedruckt" : "rint"), std::string::npos) << Message(station);
        }
        printer.LagDone(false);
        printer.ReleaseDone();
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        ASSERT_TRUE(WaitLong([&] { return !Locked(station, TMoneyAcceptor::LOCK_TICKET_PRINTING); }));

        // The station's own lock: its sign shows.
        OnLogic(station, [&] { station.pClient->Lock.LockID(TAnyGameClient::LOCK_ID_GENERAL); });
        ASSERT_TRUE(WaitLong([&] { return sign().w > 0; })) << "no lock's sign for the station's lock";
        {
            const ScreenPicture locked = Look(station, "lock");
            ASSERT_NE(locked, nullptr);
            const int lockGold = LockSignGold(locked.get(), whole);
            EXPECT_GT(lockGold, printingGold + 2000) << "the lock's sign painted while the ticket prints, or hardly "
                                                        "for the lock";
        }
        OnLogic(station, [&] { station.pClient->Lock.UnlockID(TAnyGameClient::LOCK_ID_GENERAL); });
        ASSERT_TRUE(WaitLong([&] { return sign().w == 0; })) << "the lock's sign stays after the lock";
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, TicketPrinting,
                         ::testing::ValuesIn(Joined({Languages(kNaro2, 1280, 1024), Languages(kTrivexa, 1280, 1024),
                                                     Languages(kFyo, 1024, 768)})),
                         CaseName);

// ---- NARO2's promotion band (the live video's place without a video)
// says the game phase as the bar says it, in the player's language; the
// picture under it leaves the band bare.

using Naro2PromoBand = PanelScreen;

TEST_P(Naro2PromoBand, SaysThePhaseTheBarSays)
{
    // The band of the promotion's picture is one colour: no words painted.
    {
        SDL_Surface* loaded = IMG_Load((folder + "/assets/NARO2/OEM_SKIN2/Promo-LeftUP.png").c_str());
        ASSERT_NE(loaded, nullptr) << IMG_GetError();
        SDL_Surface* promo = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        const SDL_Rect band{naro2::kPromoLine.x - naro2::kVideo.x, naro2::kPromoLine.y - naro2::kVideo.y,
                            naro2::kPromoLine.w, naro2::kPromoLine.h};
        EXPECT_EQ(Edges(promo, band, 24), 0) << "words painted on the promotion's band";
        SDL_FreeSurface(promo);
    }
    Play(1000, [&](StationUnderTest& station) {
        const auto panel = [&] { return dynamic_cast<TBottomPanelNARO2*>(Panel(station)); };
        ASSERT_NE(panel(), nullptr);
        struct Line {
            std::string band, bar;
            SDL_Rect at;
            int width;
            gcn::Color ink;
        };
        const auto line = [&] {
            return OnDraw<Line>(station, [&] {
                const TStyleLabel* band = panel()->plPromoLine;
                if (band == nullptr || !ShownOnScreen(band) || !ShownOnScreen(panel()->pPromo))
                    return Line{"", panel()->pMainText->getCaption(), {0, 0, 0, 0}, 0, {}};
                return Line{band->getCaption(), panel()->pMainText->getCaption(), DrawnArea(band),
                            band->getFont()->getWidth(band->getCaption()), band->getForegroundColor()};
            });
        };
        for (const char* step : {"bets-open", "bets-closed"}) {
            SCOPED_TRACE(step);
            if (std::string(step) == "bets-closed") {
                StepTo(station, "BetsClosing");
                StepTo(station, "CloseBets");
            }
            const std::string expected = std::string(step) == "bets-open" ? (German() ? "MACHEN SIE IHR SPIEL" : "PLACE YOUR BETS")
                                                                          : (German() ? "NICHTS GEHT MEHR" : "NO MORE BETS");
            ASSERT_TRUE(WaitLong([&] { return line().bar == expected; })) << "the bar says " << line().bar;
            EXPECT_TRUE(WaitLong([&] { return line().band == line().bar; }))
                << "the band says \"" << line().band << "\", the bar \"" << line().bar << "\"";
            const Line now = line();
            EXPECT_LE(now.width, now.at.w) << "the band's words run out of it";
            const ScreenPicture picture = Look(station, step);
            ASSERT_NE(picture, nullptr);
            // Its letters are on the screen, in its place.
            int lettered = 0;
            for (int y = now.at.y; y < now.at.y + now.at.h; ++y)
                for (int x = now.at.x; x < now.at.x + now.at.w; ++x)
                    lettered += NearColour(PictureAt(picture.get(), x, y),
                                           (Uint32(now.ink.r) << 16) | (Uint32(now.ink.g) << 8) | now.ink.b, 40)
                                    ? 1
                                    : 0;
            EXPECT_GT(lettered, static_cast<int>(expected.size()) * 4) << "the band's words hardly show";
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, Naro2PromoBand, ::testing::ValuesIn(Languages(kNaro2, 1280, 1024)), CaseName);

// ---- UDN's two-level jackpot display: the lucky number's ball beside
// the silver pot's box, not on its frame; the win's show a dark veil in its
// frame with the amount, no bars over the screen.

using UdnJackpot = PanelScreen;

TEST_P(UdnJackpot, TheLuckyBallClearOfTheSilverPotAndTheWinShowWithoutBars)
{
    Play(1000, [&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(NextRound(station));
        sim.Control("sim.jackpot_game", 1, 17);
        ASSERT_NO_FATAL_FAILURE(NextRound(station));
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                const gcn::Button* ball = Panel(station)->pbLuckyNumber;
                return ball != nullptr && ShownOnScreen(ball) && ball->getCaption() == "17";
            });
        })) << "no lucky number shown";
        const SDL_Rect ball = AreaOf(station, [&] { return Panel(station)->pbLuckyNumber; });
        const SDL_Rect display = AreaOf(station, [&] { return Panel(station)->pJackpotOverlay; });
        const SDL_Rect silver{udn::kSilverBox.x, udn::kSilverBox.y, udn::kSilverBox.w, udn::kSilverBox.h};
        SDL_Rect both{};
        EXPECT_FALSE(SDL_IntersectRect(&ball, &silver, &both))
            << "the ball at " << ball.x << "," << ball.y << " " << ball.w << "x" << ball.h << " on the silver pot's box";
        // Inside the display's rim.
        EXPECT_GE(ball.x, display.x + udn::kJackpotRim);
        EXPECT_LE(ball.x + ball.w, display.x + display.w - udn::kJackpotRim);
        EXPECT_GE(ball.y, display.y + udn::kJackpotRim);
        EXPECT_LE(ball.y + ball.h, display.y + display.h - udn::kJackpotRim);
        {
            const ScreenPicture picture = Look(station, "jackpot-game");
            ASSERT_NE(picture, nullptr);
            // The silver box's right frame, read on the screen: its silver
            // whole, no pixel of the ball on it.
            int ring = 0;
            for (int y = silver.y; y < silver.y + silver.h; ++y)
                for (int x = silver.x + silver.w - udn::kJackpotRim; x < silver.x + silver.w; ++x)
                    ring += NearColour(PictureAt(picture.get(), x, y), 0xC8C8D7, 40) ? 0 : 1;
            EXPECT_EQ(ring, 0) << "the silver box's right frame is covered";
        }

        OnLogic(station, [&] { station.GenerateAction("JackpotWon", reinterpret_cast<void*>(intptr_t(123456))); });
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                const TJackpotFrame* show = Panel(station)->pJackpotWinFrame;
                return show != nullptr && ShownOnScreen(show) && show->mpWinValue->alpha() >= 255;
            });
        })) << "no win show with its amount";
        const SDL_Rect amount = OnDraw<SDL_Rect>(station, [&] {
            return static_cast<tavik_sdl2::TGuiComponent*>(Panel(station)->pJackpotWinFrame->mpWinValue)->getDestRect();
        });
        const ScreenPicture show = Look(station, "jackpot-win-show");
        ASSERT_NE(show, nullptr);
        // Inside the show's frame only the dark veil and the amount: no bar
        // of light over the screen.
        SDL_Point bright{-1, -1};
        for (int y = 40; y < show->h - 40 && bright.x < 0; y += 2)
            for (int x = 40; x < show->w - 40 && bright.x < 0; x += 2) {
                const SDL_Point at{x, y};
                if (SDL_PointInRect(&at, &amount))
                    continue;
                const Uint32 c = PictureAt(show.get(), x, y);
                if (std::max({(c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF}) > 110)
                    bright = at;
            }
        EXPECT_LT(bright.x, 0) << "#" << std::hex << PictureAt(show.get(), bright.x, bright.y) << std::dec << " at "
                               << bright.x << "," << bright.y << " over the screen inside the win show's frame";
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, UdnJackpot, ::testing::ValuesIn(Languages(kUdn, 1920, 1080, 2)), CaseName);

// ---- FYO's jackpot display in a jackpot game: the phase's words clear of
// it, its lines inside it and the screen.

using FyoJackpot = PanelScreen;

TEST_P(FyoJackpot, ThePhaseWordsClearOfTheDisplayAndItsLinesInsideTheScreen)
{
    Play(1000, [&](StationUnderTest& station) {
        sim.Control("sim.jackpot_game", 1, 17);
        ASSERT_NO_FATAL_FAILURE(NextRound(station));
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] {
                const TStyleLabel* lucky = Panel(station)->plLuckyNumber;
                return lucky != nullptr && ShownOnScreen(lucky) && lucky->getCaption() == "17";
            });
        })) << "no jackpot game shown";
        // The jackpot game open and closed, then the next round's new game
        // with its longest words, the display dimmed.
        const std::string newGame = German() ? "NEUES SPIEL" : "NEW GAME";
        for (const char* step : {"jackpot-game", "jackpot-game-closed", "new-game"}) {
            SCOPED_TRACE(step);
            const std::string now = step;
            if (now == "jackpot-game-closed") {
                StepTo(station, "BetsClosing");
                StepTo(station, "CloseBets");
            } else if (now == "new-game") {
                sim.Control("sim.step", 1);
                ASSERT_TRUE(WaitForState(station, "New Game Init"));
                sim.Control("sim.goto", 0);
                StepTo(station, "New Game Init");
                ASSERT_TRUE(WaitLong([&] {
                    return OnDraw<bool>(station, [&] { return Panel(station)->pMainText->getCaption().rfind(newGame, 0) == 0; });
                })) << "no new game's words";
            }
            ASSERT_NE(Look(station, step), nullptr);
            layout::Reading reading;
            const ScreenPicture picture = OnDraw<ScreenPicture>(station, [&] {
                return layout::ReadScreen(station.pGUI->Toolkit(), station.pGUI->GetRenderer(), {}, reading);
            });
            ASSERT_NE(picture, nullptr);
            SDL_Rect display = AreaOf(station, [&] { return Panel(station)->pJackpotOverlay; });
            if (display.w == 0)
                display = AreaOf(station, [&] { return Panel(station)->pJackpotOverlayHidden; });
            ASSERT_GT(display.w, 0) << "no jackpot display";
            const void* phase = OnDraw<const void*>(station, [&] { return Panel(station)->pMainText; });
            const void* bet = OnDraw<const void*>(station, [&] {
                return ShownOnScreen(Panel(station)->plLuckyBetValue) ? Panel(station)->plLuckyBetValue : nullptr;
            });
            const SDL_Rect screen{0, 0, picture->w, picture->h};
            bool betRead = false, phaseRead = false;
            for (const layout::Text& t : reading.texts) {
                if (t.ink.w <= 0 || t.text.empty())
                    continue;
                SDL_Rect both{};
                if (t.widget == phase) {
                    phaseRead = true;
                    EXPECT_FALSE(SDL_IntersectRect(&t.ink, &display, &both))
                        << "\"" << t.text << "\" at " << t.ink.x << "+" << t.ink.w << " over the jackpot display at "
                        << display.x;
                    SDL_Rect inside{};
                    SDL_IntersectRect(&t.ink, &t.box, &inside);
                    EXPECT_TRUE(SDL_RectEquals(&inside, &t.ink)) << "\"" << t.text << "\" cut by its box";
                }
                if (t.widget == bet) {
                    betRead = true;
                    SDL_Rect inside{};
                    SDL_IntersectRect(&t.ink, &screen, &inside);
                    EXPECT_TRUE(SDL_RectEquals(&inside, &t.ink)) << "\"" << t.text << "\" cut by the screen's edge";
                    SDL_IntersectRect(&t.ink, &t.box, &inside);
                    EXPECT_TRUE(SDL_RectEquals(&inside, &t.ink))
                        << "\"" << t.text << "\" at " << t.ink.x << "+" << t.ink.w << "," << t.ink.y << "+" << t.ink.h
                        << " cut by its box at " << t.box.x << "+" << t.box.w << "," << t.box.y << "+" << t.box.h;
                    // Inside the display's frame, as the pot is.
                    EXPECT_LE(t.ink.x + t.ink.w, display.x + display.w - 4) << "\"" << t.text << "\" on the frame";
                }
            }
            EXPECT_TRUE(phaseRead) << "no phase's words read";
            if (now != "new-game") {
                EXPECT_TRUE(betRead) << "no jackpot bet line read";
            }
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, FyoJackpot, ::testing::ValuesIn(Languages(kFyo, 1024, 768, 1)), CaseName);

// ---- PERUX with both jackpot levels on: each level's pot on a display of
// its own, between jackpot games and in the second level's game, over no
// bet position and inside the screen.

using PeruxTwoLevels = PanelScreen;

TEST_P(PeruxTwoLevels, ShowsBothLevelsPots)
{
    Play(1000, [&](StationUnderTest& station) {
        struct Pot {
            SDL_Rect at;
            int64_t target;
        };
        // The pots shown, where their digits are drawn.
        const auto pots = [&] {
            return OnDraw<std::vector<Pot>>(station, [&] {
                std::vector<Pot> shown;
                for (TStyleCyphers2* pot : Panel(station)->plPotValue)
                    if (pot != nullptr && ShownOnScreen(pot))
                        shown.push_back(Pot{pot->getDestRect(), pot->GetTargetNumber()});
                return shown;
            });
        };
        const auto looks = [&](const std::string& step) {
            SCOPED_TRACE(step);
            ASSERT_TRUE(WaitLong([&] {
                const std::vector<Pot> now = pots();
                return now.size() == 2 && now[0].target > 0 && now[1].target > 0;
            })) << "pots shown: " << pots().size();
            const ScreenPicture picture = Look(station, step);
            ASSERT_NE(picture, nullptr);
            const std::vector<Pot> shown = pots();
            ASSERT_EQ(shown.size(), 2u);
            SDL_Rect both{};
            EXPECT_FALSE(SDL_IntersectRect(&shown[0].at, &shown[1].at, &both)) << "the two pots over each other";
            const SDL_Rect screen{0, 0, picture->w, picture->h};
            for (const Pot& pot : shown) {
                SDL_Rect inside{};
                SDL_IntersectRect(&pot.at, &screen, &inside);
                EXPECT_TRUE(SDL_RectEquals(&inside, &pot.at)) << "a pot at " << pot.at.x << " cut by the screen";
                // Its digits drawn.
                EXPECT_GT(Edges(picture.get(), pot.at), pot.at.h * 4) << "no digits at " << pot.at.x << "," << pot.at.y;
            }
            // No bet position under the second level's display.
            const SDL_Rect display = OnDraw<SDL_Rect>(station, [&] {
                for (const gcn::Widget* d : {Panel(station)->pJackpotLevel2Overlay, Panel(station)->pJackpotLevel2OverlayHidden})
                    if (d != nullptr && ShownOnScreen(d))
                        return DrawnArea(d);
                return SDL_Rect{0, 0, 0, 0};
            });
            ASSERT_GT(display.w, 0) << "no second level's display";
            SDL_Point hidden{-1, -1};
            OnLogic(station, [&] {
                auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
                for (int y = display.y; board != nullptr && y < display.y + display.h && hidden.x < 0; y += 2)
                    for (int x = display.x; x < display.x + display.w && hidden.x < 0; x += 2)
                        if (board->HotSpotUnder(false, x, y) != nullptr || board->HotSpotUnder(true, x, y) != nullptr)
                            hidden = SDL_Point{x, y};
            });
            EXPECT_LT(hidden.x, 0) << "a bet position at " << hidden.x << "," << hidden.y << " under the display";
        };
        ASSERT_NO_FATAL_FAILURE(looks("jackpot-rest"));
        sim.Control("sim.jackpot_game", 2, 17);
        ASSERT_NO_FATAL_FAILURE(NextRound(station));
        ASSERT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] { return ShownOnScreen(Panel(station)->pJackpotLevel2Overlay); });
        })) << "the second level's game not shown on its display";
        ASSERT_NO_FATAL_FAILURE(looks("jackpot-game-level2"));
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, PeruxTwoLevels, ::testing::ValuesIn(Languages(kPerux, 1280, 1024, 2)), CaseName);

// ---- PERUX's least jackpot bet in a jackpot game: the line in the
// player's language, in PERUX's capitals, with no fault the layout check's
// rules find in it.

using PeruxJackpotBet = PanelScreen;

TEST_P(PeruxJackpotBet, TheLeastBetLineInThePlayersLanguage)
{
    Play(1000, [&](StationUnderTest& station) {
        sim.Control("sim.jackpot_game", 1, 17);
        ASSERT_NO_FATAL_FAILURE(NextRound(station));
        const std::string head = German() ? "JACKPOT-EINSATZ: " : "JACKPOT BET: ";
        std::string caption;
        ASSERT_TRUE(WaitLong([&] {
            caption = OnDraw<std::string>(station, [&] {
                const TStyleLabel* line = Panel(station)->plLuckyBetValue;
                return line != nullptr && ShownOnScreen(line) ? line->getCaption() : std::string();
            });
            return caption.rfind(head, 0) == 0;
        })) << "the least bet's line reads \"" << caption << "\"";
        EXPECT_EQ(caption.substr(caption.size() - 4), " EUR") << caption;
        ASSERT_NE(Look(station, "jackpot-bet"), nullptr);
        layout::Reading reading;
        const ScreenPicture picture = OnDraw<ScreenPicture>(station, [&] {
            return layout::ReadScreen(station.pGUI->Toolkit(), station.pGUI->GetRenderer(), {}, reading);
        });
        ASSERT_NE(picture, nullptr);
        const void* bet = OnDraw<const void*>(station, [&] { return Panel(station)->plLuckyBetValue; });
        bool read = false;
        for (const layout::Text& t : reading.texts)
            read = read || (t.widget == bet && t.ink.w > 0 && t.text == caption);
        // The layout check's own rules: no fault of the line's.
        for (const layout::Fault& fault : layout::CheckScreen(picture.get(), reading))
            EXPECT_NE(fault.text, caption) << fault.kind << ": " << fault.detail;
        EXPECT_TRUE(read) << "the least bet's line not drawn";
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, PeruxJackpotBet, ::testing::ValuesIn(Languages(kPerux, 1280, 1024, 1)), CaseName);

// ---- the credit word inside a line, shown in credits: small in English
// ("1 credit = 0,01 EUR"), German's noun with its capital ("1 Guthaben =
// 0,01 EUR"), on each style's line of a credit's worth and NARO2's last win.

using CreditWordInLine = PanelScreen;

struct ShownLine {
    const void* widget = nullptr;
    std::string caption;
};

// A style's line of a credit's worth, where the screen shows it.
ShownLine CreditWorthLine(TBottomPanel* panel)
{
    if (auto* udn = dynamic_cast<TBottomPanelUDN*>(panel))
        return udn->plDenomi != nullptr && ShownOnScreen(udn->plDenomi) ? ShownLine{udn->plDenomi, udn->plDenomi->GetText()}
                                                                         : ShownLine{};
    if (panel->plDenomi != nullptr && ShownOnScreen(panel->plDenomi))
        return {panel->plDenomi, panel->plDenomi->getCaption()};
    if (panel->pBtnDenomi != nullptr && ShownOnScreen(panel->pBtnDenomi))
        return {panel->pBtnDenomi, panel->pBtnDenomi->getCaption()};
    return {};
}

std::string Trimmed(const std::string& text)
{
    return std::regex_replace(text, std::regex(R"(^\s+|\s+$)"), "");
}

TEST_P(CreditWordInLine, IsWrittenAsTheLanguageWritesIt)
{
    Setting("SHOW_MAIN_BALANCE_IN_CREDIT", "1");
    const std::string word = German() ? "Guthaben" : "credit";
    // The line read back off the screen: drawn whole, and no fault the
    // layout check's rules find in it.
    const auto readBack = [&](StationUnderTest& station, const ShownLine& line, const std::string& step) {
        ASSERT_NE(Look(station, step), nullptr);
        layout::Reading reading;
        const ScreenPicture picture = OnDraw<ScreenPicture>(station, [&] {
            return layout::ReadScreen(station.pGUI->Toolkit(), station.pGUI->GetRenderer(), {}, reading);
        });
        ASSERT_NE(picture, nullptr);
        bool read = false;
        for (const layout::Text& t : reading.texts)
            read = read || (t.widget == line.widget && t.ink.w > 0 && Trimmed(t.text) == Trimmed(line.caption));
        EXPECT_TRUE(read) << "\"" << line.caption << "\" not drawn";
        for (const layout::Fault& fault : layout::CheckScreen(picture.get(), reading))
            EXPECT_NE(Trimmed(fault.text), Trimmed(line.caption)) << fault.kind << ": " << fault.detail;
    };
    Play(1000, [&](StationUnderTest& station) {
        const std::string worth = OnDraw<std::string>(station, [&] {
            return "1 " + word + " = " + Panel(station)->VirtualCreditMoney(1) + " " + TPanelBase::Currency;
        });
        // The line as the screen shows it once it says what is expected,
        // else the last words it showed.
        const auto shows = [&](const std::function<ShownLine()>& shown, const std::function<bool(const std::string&)>& says,
                               ShownLine& line) {
            return WaitLong([&] {
                const ShownLine now = OnDraw<ShownLine>(station, shown);
                if (!now.caption.empty())
                    line = now;
                return says(now.caption);
            });
        };
        ShownLine line;
        if (shows([&] { return CreditWorthLine(Panel(station)); },
                  [&](const std::string& caption) { return Trimmed(caption) == worth; }, line))
            ASSERT_NO_FATAL_FAILURE(readBack(station, line, "credit-worth"));
        else
            ADD_FAILURE() << "the credit's worth reads \"" << line.caption << "\", not \"" << worth << "\"";

        if (std::string(GetParam().art.name) != "NARO2")
            return;
        ASSERT_TRUE(BetByTouch(station, 12, 3)) << "a chip on 17";
        ASSERT_NO_FATAL_FAILURE(NextRound(station));
        const std::regex won((German() ? "GEWONNEN: " : "LAST WIN: ") + std::string("[0-9]+ ") + word);
        line = ShownLine{};
        if (shows(
                [&] {
                    const TStyleLabel* last = dynamic_cast<TBottomPanelNARO2*>(Panel(station))->plLastWin;
                    return last != nullptr && ShownOnScreen(last) ? ShownLine{last, last->getCaption()} : ShownLine{};
                },
                [&](const std::string& caption) { return std::regex_match(caption, won); }, line))
            ASSERT_NO_FATAL_FAILURE(readBack(station, line, "last-win"));
        else
            ADD_FAILURE() << "the last win reads \"" << line.caption << "\"";
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, CreditWordInLine,
                         ::testing::ValuesIn(Joined({Languages(kNaro2, 1280, 1024), Languages(kTrivexa, 1280, 1024),
                                                     Languages(kUdn, 1920, 1080)})),
                         CaseName);

// ---- NARO after a cash-out: the rounds that follow at zero credit open
// without a denomination notice.

using NaroAfterCashOut = PanelScreen;

TEST_P(NaroAfterCashOut, NoDenominationBoxAtTheRoundsThatFollow)
{
    Play(100, [&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(CashOutByTicket(station));
        const std::string notice = "1 " + std::string(German() ? "Guthaben" : "Credit") + " =";
        const auto noticeShown = [&] {
            return OnDraw<bool>(station, [&] {
                for (const TMessageBox* box : {station.pGUI->MessageBox(), Panel(station)->pMessageBox})
                    if (MessageBoxText(box).find(notice) != std::string::npos)
                        return true;
                return false;
            });
        };
        // Two rounds' openings, each looked at frame by frame while its
        // bets are open (the notice would stand for two seconds).
        for (int round = 0; round < 2; ++round) {
            ASSERT_NO_FATAL_FAILURE(NextRound(station));
            bool seen = false;
            for (int frame = 0; frame < 150 && !seen; ++frame)
                seen = noticeShown();
            EXPECT_FALSE(seen) << "\"" << notice << "\" shown at the round's opening after the cash-out";
            ASSERT_NE(Look(station, "after-cash-out-" + std::to_string(round + 1)), nullptr);
        }
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, NaroAfterCashOut, ::testing::ValuesIn(Languages(kNaro, 1024, 768)), CaseName);

// ---- NARO's statistics window over the whole screen: the keys under it
// whole and out of reach; its key over the win-number column and its Exit
// close it.

using NaroStatistics = PanelScreen;

TEST_P(NaroStatistics, CoversTheScreenWholeAndClosesByItsKeyAndItsExit)
{
    Play(100, [&](StationUnderTest& station) {
        const auto up = [&] {
            return OnDraw<bool>(station, [&] {
                const TStatisticsFrame* frame = Panel(station)->pStat;
                return ShownOnScreen(frame) && frame->IsUp;
            });
        };
        const SDL_Point key = Find(station, [&] { return Panel(station)->pBtnStatistics; });
        const SDL_Point pay = Find(station, [&] { return Panel(station)->pBtnPay; });
        ASSERT_GE(key.x, 0);
        ASSERT_GE(pay.x, 0);
        const SDL_Rect column = AreaOf(station, [&] { return Panel(station)->pBtnStatistics; });
        const ScreenPicture table = Look(station, "table");
        ASSERT_NE(table, nullptr);
        Touch(key);
        ASSERT_TRUE(WaitLong(up)) << "no statistics for a touch on the win-number column";
        const SDL_Rect window = AreaOf(station, [&] { return Panel(station)->pStat; });
        EXPECT_EQ(window.x, 0);
        EXPECT_EQ(window.y, 0);
        EXPECT_EQ(window.w, GetParam().width);
        EXPECT_EQ(window.h, GetParam().height);
        // The column (its field, its balls) as clear over the window as on
        // the table: under it, it would fade to the window's ground.
        const ScreenPicture shown = Look(station, "statistics");
        ASSERT_NE(shown, nullptr);
        const int tableEdges = Edges(table.get(), column);
        EXPECT_GT(tableEdges, 100) << "no column on the table";
        EXPECT_GT(Edges(shown.get(), column), tableEdges / 2) << "the column faded under the statistics";

        // A touch where CASH OUT lies under the window asks nothing and
        // leaves the window up: the key's touch after it closes it (it
        // would open a window the first touch had closed).
        Touch(pay);
        Touch(key);
        EXPECT_TRUE(WaitLong([&] { return !up(); })) << "the statistics stay, or a touch on the window closed them";
        EXPECT_EQ(PayButton(station, true).x, -1) << "a cash-out question for a touch on the window";
        EXPECT_TRUE(WaitForCredit(station, 100)) << "the credit moved";

        Touch(key);
        ASSERT_TRUE(WaitLong(up)) << "no statistics for a second touch on the column";
        const SDL_Point exit = Find(station, [&] { return Panel(station)->pStat->pBtnStatisticsClose; });
        ASSERT_GE(exit.x, 0) << "no Exit in the statistics";
        Touch(exit);
        EXPECT_TRUE(WaitLong([&] { return !up(); })) << "the statistics stay after Exit";
    });
}

INSTANTIATE_TEST_SUITE_P(Styles, NaroStatistics, ::testing::ValuesIn(Languages(kNaro, 1024, 768)), CaseName);

} // namespace
} // namespace station_test
