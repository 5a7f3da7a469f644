// The UDN screen on the whole station, read back from the screen: the
// style's painted pictures, in the language whose words the board's even
// and odd cells carry (22): every caption picture the panel loads is
// painted and drawn, the denomination's caption beside its "1 credit ="
// line, not under it; and the keys along the bottom read as one row.
#include "station/StationScreen.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <vector>

#include "StyleArt.h"
#include "panel-art/PanelArt.h"
#include "support/CapturedStdout.h"
#include "support/MissingPictures.h"
#include "support/MoneyInvariant.h"
#include "support/PaintedStyle.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleGlyphLabel.h"
#include "terminal/gui/comp/TStyleRadioButton.h"
#include "terminal/gui/styles/UDN/TBottomPanelUDN.h"
#include "terminal/gui/styles/UDN/TUdnPlaces.h"

namespace station_test {
namespace {

class UdnScreen : public StationScreenFixture {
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
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    sim.Control("sim.goto", 0);
    CapturedStdout out(folder + "/station.out");
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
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
    EXPECT_TRUE(invariant.Holds());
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
    PayIn(1000);
    sim.Control("sim.goto", 0);
    RunStation([&](StationUnderTest& station) {
        ASSERT_NO_FATAL_FAILURE(OpenBetting(station, 1000));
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
