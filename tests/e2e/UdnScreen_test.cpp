// The UDN screen on the whole station, read back from the screen: the
// style's painted pictures, in the language whose words the board's even
// and odd cells carry (22): every caption picture the panel loads is
// painted and drawn, the denomination's caption beside its "1 credit ="
// line, not under it; and the keys along the bottom read as one row.
#include "support/OpenedRound.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <map>
#include <vector>

#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "support/BallReading.h"
#include "support/CapturedStdout.h"
#include "support/MissingPictures.h"
#include "support/PaintedStyle.h"
#include "support/PlayerScreenReading.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TBoardButton.h"
#include "terminal/gui/comp/TBoardGraphics.h"
#include "terminal/gui/comp/TBoardShownView.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleNumberBar2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/styles/UDN/TBottomPanelUDN.h"
#include "terminal/gui/styles/UDN/TUdnPlaces.h"

namespace station_test {
namespace {

class UdnScreen : public OpenedRoundFixture {
protected:
    UdnScreen()
    {
        EXPECT_TRUE(PaintStyle(folder, "UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel));
        Setting("TERMINAL_FLAVOUR", "UDN");
        Setting("TOUCH_TYPE", "1");
        Setting("SCREEN_SAVER", "0");
    }

    static TBottomPanelUDN* Udn(StationUnderTest& station)
    {
        return dynamic_cast<TBottomPanelUDN*>(station.pGUI->PlayerPanel());
    }
    static SDL_Rect Area(StationUnderTest& station, const gcn::Widget* w)
    {
        return OnDraw<SDL_Rect>(station, [&] {
            int x = 0, y = 0;
            w->getAbsolutePosition(x, y);
            return SDL_Rect{x, y, w->getWidth(), w->getHeight()};
        });
    }

    // A caption picture as drawn over its button: its solid strokes, in
    // screen places, with their colour.
    struct Strokes {
        std::vector<std::pair<SDL_Point, Uint32>> at;
        int right = -1;  // the rightmost stroke, in the picture
        int bottom = -1; // the lowest stroke, in the picture
    };
    static Strokes CaptionStrokes(const std::string& file, const SDL_Rect& button)
    {
        Strokes strokes;
        SDL_Surface* loaded = IMG_Load(file.c_str());
        if (loaded == nullptr)
            return strokes;
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        for (int y = 0; y < picture->h; ++y)
            for (int x = 0; x < picture->w; ++x) {
                const Uint32 p = PictureAt(picture, x, y);
                if ((p >> 24) == 0xFF) {
                    strokes.at.push_back({SDL_Point{button.x + x, button.y + y}, p & 0xFFFFFF});
                    strokes.right = std::max(strokes.right, x);
                    strokes.bottom = std::max(strokes.bottom, y);
                }
            }
        SDL_FreeSurface(picture);
        return strokes;
    }
    // Strokes the screen shows in their colour.
    static size_t Shown(const SDL_Surface* screen, const Strokes& strokes)
    {
        size_t n = 0;
        for (const auto& [at, colour] : strokes.at)
            n += NearColour(PictureAt(screen, at.x, at.y), colour, 30) ? 1 : 0;
        return n;
    }
};

TEST_F(UdnScreen, CaptionPicturesOfLanguage22AreDrawnAndTheDenominationBesideItsLine)
{
    Setting("DEF_LANGUAGE", "22");
    CapturedStdout out(folder + "/station.out");
    PlayFromOpenBetting(1000, -1, [&](StationUnderTest& station) {
        TBottomPanelUDN* panel = Udn(station);
        ASSERT_NE(panel, nullptr);
        const std::string skin = folder + "/assets/UDN/OEM_SKIN1/";
        // Buttons captioned by a picture of the language, each drawn whole.
        const std::vector<std::pair<TStyleButton2*, int>> captioned = {
            {panel->pBtnLock, 676},   {panel->pbtnHelp, 677},   {panel->pBtnPay, 717},
            {panel->pBtnDenomi, 797}, {panel->pBtnRepeat, 696}, {panel->pBtnNeighb, 694}};
        ScreenPicture screen(nullptr, SDL_FreeSurface);
        for (const auto& [button, message] : captioned) {
            const std::string file = OnDraw<std::string>(station, [&, button = button, message = message] {
                return button->IsStateImageCaption() ? skin + "TextImages/22/" + std::to_string(message) +
                                                           (button->isEnabled() ? "N" : "D") + ".png"
                                                     : std::string();
            });
            EXPECT_FALSE(file.empty()) << message << " shows no caption picture";
            if (file.empty())
                continue;
            SDL_Rect area = Area(station, button);
            area.x += button->drawImgXOfset;
            area.y += button->drawImgYOfset;
            const Strokes strokes = CaptionStrokes(file, area);
            ASSERT_GT(strokes.at.size(), 20u) << file;
            size_t shown = 0;
            EXPECT_TRUE(WaitFor([&] {
                screen = Screen(station);
                shown = screen ? Shown(screen.get(), strokes) : 0;
                return shown > strokes.at.size() * 9 / 10 || (usleep(20000), false);
            })) << file << ": " << shown << " of " << strokes.at.size() << " strokes on the screen";
            // The denomination's caption keeps clear of its "1 credit =" line:
            // the line begins right of it or below it.
            if (button == panel->pBtnDenomi) {
                const SDL_Rect line = Area(station, panel->plDenomi);
                EXPECT_TRUE(area.x + strokes.right < line.x || area.y + strokes.bottom < line.y)
                    << "the caption runs under the 1 credit line: caption to " << area.x + strokes.right << ","
                    << area.y + strokes.bottom << ", line at " << line.x << "," << line.y;
            }
        }
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            if (screen)
                IMG_SavePNG(screen.get(), (std::string(keep) + "/udn-language22.png").c_str());
    });
    out.Stop();
    // Nothing the panel loaded in the language was missing.
    EXPECT_EQ(MissingPictureList(out.Text()), "");
    EXPECT_EQ(Balance(), 1000);
    EXPECT_TRUE(invariant->Holds());
}

// The longest phase text, the new game's, reaches the columns of the "1
// credit =" line at the top right: it passes below that line, not over it.
TEST_F(UdnScreen, ThePhaseLinePassesBelowTheCreditLine)
{
    // The demo's words for the new game.
    tdb.Exec("INSERT INTO LANG_MESSAGES (LANG_MSG_ID, LANG_ID, LANG_MESSAGE) VALUES "
             "(20, 11, 'NEW GAME. GET READY TO PLACE YOUR BETS.')");
    PayIn(1000);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        // The master's new game: its phase text shows.
        ASSERT_NO_FATAL_FAILURE(StepTo(station, "New Game Init"));
        TBottomPanelUDN* panel = Udn(station);
        ASSERT_NE(panel, nullptr);
        const SDL_Rect phase = Area(station, panel->pMainText);
        const SDL_Rect line = Area(station, panel->plDenomi);
        // Light strokes on the felt: the lowest row of them in the line's
        // box, the highest of the phase text left of that box, and how far
        // right the phase text runs below it (the start key's caption further
        // right is not the phase's).
        auto light = [](Uint32 p) {
            const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            return std::min({r, g, b}) >= 110 && std::max({r, g, b}) - std::min({r, g, b}) <= 60;
        };
        int lineBottom = -1, phaseTop = 10000, phaseRight = -1;
        ScreenPicture screen(nullptr, SDL_FreeSurface);
        EXPECT_TRUE(WaitFor([&] {
            screen = Screen(station);
            if (!screen)
                return false;
            lineBottom = -1, phaseTop = 10000, phaseRight = -1;
            for (int y = line.y; y < line.y + line.h; ++y)
                for (int x = line.x; x < line.x + line.w; ++x)
                    if (light(PictureAt(screen.get(), x, y)))
                        lineBottom = std::max(lineBottom, y);
            for (int y = phase.y; y < phase.y + phase.h; ++y)
                for (int x = phase.x; x < phase.x + phase.w; ++x)
                    if ((x < line.x || (x < line.x + line.w && y >= line.y + line.h)) &&
                        light(PictureAt(screen.get(), x, y))) {
                        if (x < line.x)
                            phaseTop = std::min(phaseTop, y);
                        phaseRight = std::max(phaseRight, x);
                    }
            return (lineBottom >= 0 && phaseRight >= line.x) || (usleep(20000), false);
        })) << "the phase text runs to " << phaseRight << ", the line's box starts at " << line.x;
        EXPECT_LT(lineBottom, phaseTop) << "the phase text's top row " << phaseTop << ", the credit line's strokes to "
                                        << lineBottom;
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            if (screen)
                IMG_SavePNG(screen.get(), (std::string(keep) + "/udn-phase-line.png").c_str());
    });
    EXPECT_EQ(Balance(), 1000);
}

// The camera's frame closes around the mini wheel and the picture beside
// it: its top edge runs unbroken over the wheel, and its left edge stands
// at the frame's left, not as a stub between the wheel and the picture.
TEST_F(UdnScreen, TheCameraFrameClosesAroundTheMiniWheel)
{
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        TBottomPanelUDN* panel = Udn(station);
        ASSERT_NE(panel, nullptr);
        const SDL_Rect frame = Area(station, panel->pCameraFrame);
        const SDL_Rect on = Area(station, panel);
        const udn::Place& mini = udn::kMiniTrack;
        const SDL_Rect wheel{on.x + mini.x, on.y + mini.y, mini.w, mini.h};
        ASSERT_TRUE(SDL_HasIntersection(&frame, &wheel)) << "the mini wheel stands in the frame";
        const auto gold = [](Uint32 p) {
            const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
            return r >= 180 && g >= 140 && b <= 90;
        };
        // The frame's pixels that are not gold: along its top edge and down
        // its left edge to the wheel's top.
        std::vector<SDL_Point> gaps;
        ScreenPicture screen(nullptr, SDL_FreeSurface);
        EXPECT_TRUE(WaitFor([&] {
            screen = Screen(station);
            if (!screen)
                return false;
            gaps.clear();
            for (int x = frame.x + 1; x < frame.x + frame.w - 1; ++x)
                if (!gold(PictureAt(screen.get(), x, frame.y + 2)))
                    gaps.push_back({x, frame.y + 2});
            for (int y = frame.y; y < wheel.y + wheel.h / 4; ++y)
                if (!gold(PictureAt(screen.get(), frame.x + 2, y)))
                    gaps.push_back({frame.x + 2, y});
            return gaps.empty() || (usleep(20000), false);
        })) << gaps.size() << " frame pixels not drawn, the first at " << (gaps.empty() ? -1 : gaps.front().x) << ","
            << (gaps.empty() ? -1 : gaps.front().y);
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            if (screen)
                IMG_SavePNG(screen.get(), (std::string(keep) + "/udn-camera-frame.png").c_str());
    });
}

// A round won on the running station, read back from the screen with the
// counters in either frame (alone: LAST BET and LAST WIN in the left frame;
// with the jackpot's display there, in the right frame beside the credit):
// - the history's balls whole in their bar and apart, the newest large, the
//   others of one size, each colour at one height, and each number's strokes
//   (the bitmap font's white) inside its ball's face;
// - LAST BET and LAST WIN, caption and value, with a margin inside the
//   frame's gold edge;
// - the won number's plate and win animation drawn inside its own cell, on
//   the table or on the racetrack.
struct CountersFrame {
    const char* name;
    bool jackpot;
    bool track; // the bet and the win on the racetrack
};
void PrintTo(const CountersFrame& frame, std::ostream* out)
{
    *out << frame.name;
}
class UdnWonRound : public UdnScreen, public ::testing::WithParamInterface<CountersFrame> {
protected:
    UdnWonRound()
    {
        if (GetParam().jackpot) {
            Setting("JACKPOT_AVAILABLE", "1");
            Setting("JACKPOT_ENABLE", "1");
            tdb.Exec("UPDATE OR INSERT INTO JACKPOT_PHASE_DATA (JACKPOT_ID, STATUS) VALUES ('LEVEL1', 'ON') "
                     "MATCHING (JACKPOT_ID)");
        }
        // Two digits of every colour down the bar, zero among them.
        const int numbers[] = {33, 14, 28, 36, 11, 30, 26, 27, 22, 12, 35, 18, 29, 23, 31, 32, 10, 25,
                               24, 16, 13, 34, 15, 21, 17, 0,  20, 19, 3,  5,  8,  1,  2,  4,  6};
        int game = 0;
        for (int number : numbers)
            tdb.Exec("INSERT INTO GAME_PHASE_DATA (GAME_ID, RNG_ID, GAME_STEP, WIN_NUM) VALUES (?, 'WHEEL_1', 50, ?)",
                     {std::to_string(++game), std::to_string(number)});
    }

    struct HistoryBall {
        screenballs::Ball ball;
        int colour;
    };
    static std::vector<HistoryBall> Balls(StationUnderTest& station, SDL_Rect& bar)
    {
        return OnDraw<std::vector<HistoryBall>>(station, [&] {
            std::vector<HistoryBall> balls;
            auto* numbers = dynamic_cast<TStyleNumberBar2*>(Udn(station)->pWinNumbers);
            if (numbers == nullptr)
                return balls;
            bar = DrawnArea(numbers);
            for (int i = 0; i < TStyleNumberBar::kSlots; ++i) {
                const TStyleButton2* button = numbers->Buttons[i];
                if (button != nullptr && button->isVisible() && numbers->numbers[i].Number >= 0)
                    balls.push_back({{DrawnArea(button), TNumberTiles::NumberText(numbers->numbers[i].Number), 0xFFFFFF},
                                     numbers->numbers[i].Color});
            }
            return balls;
        });
    }
    // The balls' sizes and heights: the newest large, the others one size,
    // each colour at one height.
    static std::string Sizes(const std::vector<HistoryBall>& balls)
    {
        std::string faults;
        std::map<int, int> heights;
        for (size_t i = 1; i < balls.size(); ++i) {
            const SDL_Rect& a = balls[i].ball.area;
            if (a.w != balls[1].ball.area.w || a.h != balls[1].ball.area.h)
                faults += screenballs::Named(balls[i].ball) + ": not the size of the other older balls\n";
            if (!heights.emplace(balls[i].colour, a.y).second && heights[balls[i].colour] != a.y)
                faults += screenballs::Named(balls[i].ball) + ": not at the height of its colour's balls\n";
        }
        if (balls.size() > 1 && balls[0].ball.area.w <= balls[1].ball.area.w)
            faults += screenballs::Named(balls[0].ball) + ": the newest not the large ball\n";
        return faults;
    }

    static bool Gold(Uint32 p)
    {
        const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        return r >= 180 && g >= 140 && b <= 90;
    }
    // The counters' strokes: the captions' light yellow and the values' white.
    static bool Ink(Uint32 p)
    {
        const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        return r >= 150 && g >= 150 && b >= 100;
    }
    // How far a row's strokes stand from the frame's gold edge to their left,
    // right and below; empty when no stroke is drawn.
    static std::string Margins(const SDL_Surface* screen, const SDL_Rect& frame, const SDL_Rect& row,
                               const std::string& name)
    {
        int x0 = 10000, x1 = -1, y0 = 10000, y1 = -1;
        for (int y = row.y; y < row.y + row.h; ++y)
            for (int x = frame.x; x < frame.x + frame.w; ++x)
                if (Ink(PictureAt(screen, x, y)))
                    x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
        if (x1 < 0)
            return name + ": nothing drawn\n";
        const int middle = (y0 + y1) / 2;
        // Out from the strokes to the first gold pixel of the frame's edge.
        const auto gap = [&](int x, int y, int dx, int dy) {
            int n = 0;
            for (; x >= 0 && y >= 0 && x < screen->w && y < screen->h && !Gold(PictureAt(screen, x, y)); x += dx, y += dy)
                ++n;
            return n;
        };
        const int left = gap(x0 - 1, middle, -1, 0), right = gap(x1 + 1, middle, 1, 0);
        const int below = gap((x0 + x1) / 2, y1 + 1, 0, 1);
        // Half the caption's height: not pressed against the edge.
        constexpr int kMargin = 8;
        std::string faults;
        for (const auto& [side, n] : {std::pair<const char*, int>{"left", left}, {"right", right}, {"below", below}})
            if (n < kMargin)
                faults += name + ": " + std::to_string(n) + " pixels to the frame's edge " + side + "\n";
        // The edge is the frame's own, not something beyond it.
        if (x0 - left - 1 < frame.x || x1 + right + 1 >= frame.x + frame.w || y1 + below + 1 >= frame.y + frame.h)
            faults += name + ": runs out of its frame\n";
        return faults;
    }
};

TEST_P(UdnWonRound, HistoryBallsCountersAndTheWinAnimationEachInsideItsPlace)
{
    int64_t bet = 0;
    PlayFromOpenBetting(1000, 17, [&](StationUnderTest& station) {
        TBottomPanelUDN* panel = Udn(station);
        ASSERT_NE(panel, nullptr);
        auto* board = dynamic_cast<TBoardGraphics*>(station.GetModuleByName("BoardGraphics1"));
        ASSERT_NE(board, nullptr);
        const bool track = GetParam().track;
        if (track) {
            Touch(OnDraw<SDL_Point>(station, [&] { return Centre(panel->pBtnTrack); }));
            ASSERT_TRUE(WaitFor([&] {
                return OnDraw<bool>(station, [&] {
                    return board->IsTrackMode() && board->ViewShownAt(SDL_GetTicks()) == TBoardShownView::TRACK;
                }) || (usleep(20000), false);
            })) << "the racetrack not shown";
            const SDL_Point at = BetPosition(station, true, 12, 3);
            ASSERT_GE(at.x, 0);
            Touch(at);
            ASSERT_TRUE(WaitFor([&] { return BetOn(station, 12, 3) > 0 || (usleep(20000), false); }));
        } else {
            ASSERT_TRUE(BetByTouch(station, 12, 3)) << "a chip on 17";
        }
        bet = BetOn(station, 12, 3);
        // The cell as it stands before the win.
        const SDL_Rect cell = OnDraw<SDL_Rect>(station, [&] {
            SDL_Rect at = board->Cell(track, 17)->GetBoundingBox();
            return SDL_Rect{at.x + TBoardGraphics::pbX, at.y + TBoardGraphics::pbY, at.w, at.h};
        });
        // The board around the cell with the chip on it, before the win.
        // On the board only: the history bar above it takes the win number.
        const SDL_Rect onBoard{TBoardGraphics::pbX, TBoardGraphics::pbY, TBoardGraphics::pbW, TBoardGraphics::pbH},
            around{cell.x - 40, cell.y - 40, cell.w + 80, cell.h + 80};
        SDL_Rect look{};
        SDL_IntersectRect(&around, &onBoard, &look);
        ScreenPicture before = Screen(station);
        ASSERT_TRUE(before);
        ASSERT_TRUE(EndRound(station));
        ASSERT_TRUE(WaitForCredit(station, 1000 - bet + 36 * bet));
        ScreenPicture screen(nullptr, SDL_FreeSurface);

        // The win's plate and animation: around the won cell only its own
        // pixels differ from the board before the win, and the animation
        // moves from frame to frame inside it.
        ASSERT_TRUE(WaitForStation([&] { return OnDraw<bool>(station, [&] { return board->DrawsWinAnimation(); }); }))
            << "no win animation drawn";
        ScreenPicture first = Screen(station);
        ASSERT_TRUE(first);
        int moved = 0, outside = 0;
        SDL_Point out{-1, -1};
        EXPECT_TRUE(WaitFor([&] {
            ScreenPicture now = Screen(station);
            if (!now || !OnDraw<bool>(station, [&] { return board->DrawsWinAnimation(); }))
                return usleep(20000), false;
            for (int y = look.y; y < look.y + look.h; ++y)
                for (int x = look.x; x < look.x + look.w; ++x) {
                    const SDL_Point p{x, y};
                    const Uint32 shown = PictureAt(now.get(), x, y);
                    if (SDL_PointInRect(&p, &cell))
                        moved += NearColour(PictureAt(first.get(), x, y), shown, 16) ? 0 : 1;
                    else if (!NearColour(PictureAt(before.get(), x, y), shown, 16))
                        ++outside, out = p;
                }
            screen = std::move(now);
            return moved > 200 || (usleep(20000), false);
        })) << "the animation does not move in its cell";
        EXPECT_EQ(outside, 0) << "the win shows pixels outside its cell " << cell.x << "," << cell.y << " " << cell.w
                              << "x" << cell.h << ", e.g. at " << out.x << "," << out.y;
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            if (screen)
                IMG_SavePNG(screen.get(), (std::string(keep) + "/udn-win-" + GetParam().name + ".png").c_str());

        // The history, the won 17 newest.
        SDL_Rect bar{};
        std::vector<HistoryBall> balls;
        std::string faults;
        EXPECT_TRUE(WaitFor([&] {
            balls = Balls(station, bar);
            if (balls.size() < 34 || balls[0].ball.number != "17")
                return usleep(20000), false;
            screen = Screen(station);
            std::vector<screenballs::Ball> plain;
            for (const HistoryBall& b : balls)
                plain.push_back(b.ball);
            faults = screen ? screenballs::Faults(screen.get(), bar, plain) + Sizes(balls) : "no picture";
            return faults.empty() || (usleep(20000), false);
        })) << balls.size() << " balls\n" << faults;

        // LAST BET and LAST WIN in their frame.
        const bool alone = !GetParam().jackpot;
        const udn::Place& f = alone ? udn::kLeftCountersFrame : udn::kCountersFrame;
        const SDL_Rect frame{f.x, f.y, f.w, f.h};
        const auto row = [&](const udn::CounterRow& r) {
            const udn::CounterPlaces& at = alone ? r.alone : r.withJackpot;
            return SDL_Rect{at.caption.x, at.caption.y, at.value.x + at.value.w - at.caption.x, at.caption.h};
        };
        EXPECT_TRUE(OnDraw<bool>(station, [&] { return ShownOnScreen(panel->plLastWinValue); }));
        // The round's bet and win, one credit a unit of money.
        EXPECT_EQ(OnDraw<int64_t>(station, [&] { return FigureOf(LabelText(panel->plLastBetValue)); }), bet * 100);
        EXPECT_EQ(OnDraw<int64_t>(station, [&] { return FigureOf(LabelText(panel->plLastWinValue)); }), 36 * bet * 100);
        EXPECT_TRUE(WaitFor([&] {
            screen = Screen(station);
            faults = screen ? Margins(screen.get(), frame, row(udn::kLastBetFigure), "LAST BET") +
                                  Margins(screen.get(), frame, row(udn::kLastWinFigure), "LAST WIN")
                            : "no picture";
            return faults.empty() || (usleep(20000), false);
        })) << faults;
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            if (screen)
                IMG_SavePNG(screen.get(), (std::string(keep) + "/udn-won-round-" + GetParam().name + ".png").c_str());
    });
    EXPECT_EQ(Balance(), 1000 - bet + 36 * bet);
    EXPECT_TRUE(invariant->Holds());
}

INSTANTIATE_TEST_SUITE_P(Frames, UdnWonRound,
                         ::testing::Values(CountersFrame{"AloneOnTheTable", false, false},
                                           CountersFrame{"WithJackpotOnTheRacetrack", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The keys along the bottom, two groups beside the chips, read as one row of
// keys: every caption in one size, each within its key, and on one baseline
// (the double-zero wheel's long series names on two lines, the second on it).
struct BottomRow {
    const char* name;
    const char* language;
    bool doubleZero;
};
void PrintTo(const BottomRow& row, std::ostream* out)
{
    *out << row.name;
}
class UdnBottomRow : public UdnScreen, public ::testing::WithParamInterface<BottomRow> {
protected:
    // A caption's light strokes on the dark felt.
    static bool Ink(Uint32 p)
    {
        const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
        return std::min({r, g, b}) >= 110 && std::max({r, g, b}) - std::min({r, g, b}) <= 60;
    }
    struct Caption {
        SDL_Rect ink{0, 0, 0, 0}; // the strokes' box
        int baseline = -1;        // the lowest row of the last line's body
        int body = 0;             // that body's height (the small or capital letters)
    };
    // The key's face as a player sees it: the part no chip stands over.
    static SDL_Rect Face(const SDL_Rect& face, const std::vector<SDL_Rect>& chips)
    {
        int left = face.x, right = face.x + face.w;
        for (const SDL_Rect& chip : chips) {
            if (!SDL_HasIntersection(&face, &chip))
                continue;
            if (chip.x + chip.w / 2 < face.x + face.w / 2)
                left = std::max(left, chip.x + chip.w);
            else
                right = std::min(right, chip.x);
        }
        return {left, face.y, std::max(0, right - left), face.h};
    }
    // The caption as the screen shows it within the face.
    static Caption Read(const SDL_Surface* screen, const SDL_Rect& face)
    {
        std::vector<int> rows(face.h, 0);
        int x0 = face.x + face.w, x1 = -1, y0 = face.y + face.h, y1 = -1;
        for (int y = face.y; y < face.y + face.h; ++y)
            for (int x = face.x; x < face.x + face.w; ++x) {
                if (!Ink(PictureAt(screen, x, y)))
                    continue;
                ++rows[y - face.y];
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
        Caption c;
        if (x1 < 0)
            return c;
        c.ink = {x0, y0, x1 - x0 + 1, y1 - y0 + 1};
        // The last line: up from the lowest strokes to the first empty row.
        int lineTop = y1 - face.y;
        while (lineTop > 0 && rows[lineTop - 1] > 0)
            --lineTop;
        // Descenders and dots are thin: the body's rows carry a good part of
        // the line's densest row's strokes.
        const int peak = *std::max_element(rows.begin() + lineTop, rows.end());
        int y = face.h - 1;
        while (y >= 0 && rows[y] * 100 < peak * 35)
            --y;
        c.baseline = face.y + y;
        int top = y;
        while (top > 0 && rows[top - 1] * 100 >= peak * 35)
            --top;
        c.body = y - top + 1;
        return c;
    }
};

TEST_P(UdnBottomRow, CaptionsStandInOneSizeOnOneBaselineEachWithinItsKey)
{
    Setting("DEF_LANGUAGE", GetParam().language);
    Setting("IS_DOUBLE_ZERO", GetParam().doubleZero ? "1" : "0");
    PlayFromOpenBetting(1000, -1, [&](StationUnderTest& station) {
        TBottomPanelUDN* panel = Udn(station);
        ASSERT_NE(panel, nullptr);
        const bool twin = GetParam().doubleZero;
        const std::vector<TStyleButton2*> row = {panel->pBtnNeighb,      panel->pBtnMax,      panel->pBtnFinali,
                                                 panel->pBtnSnake,       panel->pBtnSmallSeries, panel->pBtnBigSeries,
                                                 twin ? panel->pBtnOrphans : panel->pBtnZerroGame, panel->pBtnOrphans1};
        std::vector<SDL_Rect> faces, chips;
        for (TStyleRadioButton* chip : panel->pBtnChip)
            if (chip != nullptr)
                chips.push_back(Area(station, chip));
        for (TStyleButton2* key : row) {
            ASSERT_NE(key, nullptr);
            faces.push_back(Face(Area(station, key), chips));
        }
        std::vector<Caption> captions;
        ScreenPicture screen(nullptr, SDL_FreeSurface);
        // Drawn once every key shows a caption.
        EXPECT_TRUE(WaitFor([&] {
            screen = Screen(station);
            captions.clear();
            for (const SDL_Rect& face : faces)
                if (screen)
                    captions.push_back(Read(screen.get(), face));
            return (screen && std::all_of(captions.begin(), captions.end(),
                                          [](const Caption& c) { return c.baseline >= 0; })) ||
                   (usleep(20000), false);
        }));
        ASSERT_EQ(captions.size(), faces.size());
        int lowest = 0, highest = 10000, smallest = 10000, largest = 0;
        for (size_t k = 0; k < faces.size(); ++k) {
            const SDL_Rect& f = faces[k];
            const SDL_Rect& ink = captions[k].ink;
            // Whole within its face, clear of its edges (not cut by them).
            EXPECT_TRUE(ink.x > f.x && ink.y > f.y && ink.x + ink.w < f.x + f.w && ink.y + ink.h < f.y + f.h)
                << "key " << k << ": caption " << ink.x << "," << ink.y << " " << ink.w << "x" << ink.h
                << " not within its face " << f.x << "," << f.y << " " << f.w << "x" << f.h;
            lowest = std::max(lowest, captions[k].baseline);
            highest = std::min(highest, captions[k].baseline);
            smallest = std::min(smallest, captions[k].body);
            largest = std::max(largest, captions[k].body);
        }
        EXPECT_LE(lowest - highest, 1) << "the captions' baselines run from " << highest << " to " << lowest;
        // Small letters and capitals of one size differ by less than a third.
        EXPECT_LE(largest * 3, smallest * 4) << "caption bodies from " << smallest << " to " << largest << " pixels";
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            if (screen)
                IMG_SavePNG(screen.get(), (std::string(keep) + "/udn-bottom-row-" + GetParam().name + ".png").c_str());
    });
    EXPECT_EQ(Balance(), 1000);
}

// The demo's language on the single-zero wheel; the longest captions, the
// double-zero wheel's series in German.
INSTANTIATE_TEST_SUITE_P(Wheels, UdnBottomRow,
                         ::testing::Values(BottomRow{"SingleZeroEnglish", "11", false},
                                           BottomRow{"DoubleZeroGerman", "12", true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace station_test
