// The locked station as a player sees it, in KORVA, ZELK, FYO and UDN: the
// cabinet door opened at the I/O board locks the station; the lock's board
// carries its sign (a door and a padlock), the lock's message stands in an
// opaque box, each line inside it and readable, not under the lock's board,
// and the balance stays readable where the style shows it on the table.
#include "station/PaintedStation.h"

#include <algorithm>
#include <vector>

#include "TLocks.h"
#include "panel-art/PanelArt.h"
#include "support/PaintedStyle.h"
#include "support/PlayerScreenReading.h"
#include "support/RzBoard.h"
#include "terminal/drv/system/TSystemDevices.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleListBox.h"
#include "terminal/gui/styles/FYO/TBottomPanelFYO.h"

namespace station_test {
namespace {

using Style = PaintedStyleCase;

bool PaintKorva(const std::string& folder)
{
    return panelart::PaintKorvaPanel(folder) && panelart::PaintKorvaNumbers(folder);
}

SDL_Rect AreaOf(const gcn::Widget* w)
{
    int x = 0, y = 0;
    w->getAbsolutePosition(x, y);
    return SDL_Rect{x, y, w->getWidth(), w->getHeight()};
}

// The relative luminance of a pixel and the contrast of two.
double Luminance(Uint32 p)
{
    const auto lin = [](int c) {
        const double v = c / 255.0;
        return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * lin(p >> 16 & 0xFF) + 0.7152 * lin(p >> 8 & 0xFF) + 0.0722 * lin(p & 0xFF);
}
double Contrast(Uint32 a, Uint32 b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The sign's colours on the lock's board: the door's gold frame and knob,
// the padlock, the door's wood.
bool SignPixel(Uint32 p)
{
    const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
    return (r > 200 && g > 150 && b < 90) || (r > 120 && r < 180 && g > 70 && g < 120 && b < 70);
}

// One line of a message box as drawn: the cell and its text's width.
struct Line {
    std::string text;
    SDL_Rect cell;
    int textW;
};

class PlayerLockScreen : public PaintedStation, public ::testing::WithParamInterface<Style> {
protected:
    PlayerLockScreen()
    {
        const Style& style = GetParam();
        UsePaintedStyle(style);
        Setting("SCREEN_SAVER", "0");
        Setting("IOBOARD_TYPE", std::to_string(0x802000));
        Setting("IOBOARD_PORT", board.Path());
        Setting("HOPER_1_WAY", "0");
    }

    static void Keep(const ScreenPicture& screen, const std::string& name)
    {
        if (const char* keep = getenv("STYLE_SCREEN_DIR"))
            IMG_SavePNG(screen.get(), (std::string(keep) + "/" + name + ".png").c_str());
    }

    RzBoard board;
};

TEST_P(PlayerLockScreen, TheLockShowsItsSignAndItsMessageReadableInsideItsBox)
{
    PayIn(1000);
    MoneyInvariant invariant(tdb.Path(), kClient);
    RunStation([&](StationUnderTest& station) {
        ASSERT_TRUE(WaitForState(station, "New Game Init"));
        TBottomPanel* panel = Panel(station);
        ASSERT_NE(panel, nullptr);
        board.Input(0x80 | 81);
        const auto locked = [&] {
            return OnDraw<bool>(station, [&] {
                       return station.pClient->Lock.IsIDLocked(TSystemDevices::LOCK_BIG_DOOR) &&
                              panel->pLockOverlay != nullptr && ShownOnScreen(panel->pLockOverlay) &&
                              MessageBoxText(station.pGUI->MessageBox()).find("DOOR") != std::string::npos;
                   }) ||
                   (usleep(20000), false);
        };
        ASSERT_TRUE(WaitLong(locked)) << "no lock board and door message: " << Message(station);

        // Where the message's lines stand: the box, or (a box of bitmap-font
        // lines over the whole screen) the band of its lines.
        SDL_Rect sign{}, boxArea{};
        std::vector<Line> lines;
        OnDraw<bool>(station, [&] {
            TMessageBox* box = station.pGUI->MessageBox();
            sign = AreaOf(panel->pLockOverlay);
            boxArea = AreaOf(box);
            for (int l = 0; l < 5; ++l)
                if (TLBCell* cell = box->GetCell(0, l))
                    if (cell->isVisible() && !cell->getCaption().empty() && cell->getFont() != nullptr)
                        lines.push_back({cell->getCaption(), AreaOf(cell), cell->getFont()->getWidth(cell->getCaption())});
            if (!box->GlyphLines().empty()) {
                SDL_Rect band = AreaOf(box->GlyphLines()[0]);
                for (TStyleGlyphLabel* glyphs : box->GlyphLines()) {
                    const SDL_Rect at = AreaOf(glyphs);
                    SDL_UnionRect(&band, &at, &band);
                    if (!glyphs->GetText().empty())
                        lines.push_back({glyphs->GetText(), at, glyphs->LastDrawRect().w});
                }
                boxArea = band;
            }
            return true;
        });
        // Two readings alike: the fade of the box is over.
        ScreenPicture screen(nullptr, SDL_FreeSurface);
        WaitFor([&] {
            ScreenPicture before = Screen(station);
            usleep(100000);
            screen = Screen(station);
            return (before && screen && ChangedWithin(before.get(), screen.get(), boxArea) == 0) ||
                   (usleep(20000), false);
        });
        ASSERT_TRUE(screen);
        Keep(screen, std::string("lock-") + GetParam().name);
        const SDL_Rect whole{0, 0, screen->w, screen->h};

        // The board's sign beside the message box.
        // (inside the board's frame)
        int signPixels = 0;
        for (int y = sign.y + 12; y < sign.y + sign.h - 12; ++y)
            for (int x = sign.x + 12; x < sign.x + sign.w - 12; ++x) {
                const SDL_Point p{x, y};
                if (!SDL_PointInRect(&p, &boxArea) && SDL_PointInRect(&p, &whole) &&
                    SignPixel(PictureAt(screen.get(), x, y)))
                    ++signPixels;
            }
        EXPECT_GT(signPixels, 2000) << "the lock's board carries no sign";

        // Each line inside its box and the box on the screen; the words stand
        // out from the box (not under the lock's board).
        ASSERT_FALSE(lines.empty());
        SDL_Rect inside{};
        EXPECT_TRUE(SDL_IntersectRect(&boxArea, &whole, &inside) && SDL_RectEquals(&inside, &boxArea));
        for (const Line& line : lines) {
            EXPECT_LE(line.textW, boxArea.w - 8) << "\"" << line.text << "\" wider than its box";
            // The box's ground at its left edge of the line, the words' own
            // colour the one that stands out most from it.
            const Uint32 ground = PictureAt(screen.get(), boxArea.x + 10, line.cell.y + line.cell.h / 2);
            double best = 1;
            for (int y = line.cell.y; y < line.cell.y + line.cell.h; ++y)
                for (int x = boxArea.x + (boxArea.w - line.textW) / 2; x < boxArea.x + (boxArea.w + line.textW) / 2;
                     ++x)
                    best = std::max(best, Contrast(PictureAt(screen.get(), x, y), ground));
            EXPECT_GE(best, 4.5) << "\"" << line.text << "\" hard to read on its box";
        }
        // An opaque box: the table's captions do not show through it.
        EXPECT_LT(Edges(screen.get(), SDL_Rect{boxArea.x + 6, boxArea.y + 6, 40, boxArea.h - 12}), 20)
            << "the table shows through the message box";

        // ZELK's language key keeps its word while the lock hides the panel:
        // the key's face is painted on the table and stays, a face without
        // its word is an empty box. (The styles that draw their keys dim
        // them while locked.)
        if (std::string(GetParam().name) == "ZELK") {
            SDL_Rect key{};
            const bool shown = OnDraw<bool>(station, [&] {
                key = AreaOf(panel->pLang);
                return ShownOnScreen(panel->pLang) && !panel->pLang->getCaption().empty();
            });
            EXPECT_TRUE(shown) << "the language key's word is gone while locked";
            const Uint32 face = PictureAt(screen.get(), key.x + 6, key.y + key.h / 2);
            double best = 1;
            for (int y = key.y + 6; y < key.y + key.h - 6; ++y)
                for (int x = key.x + 6; x < key.x + key.w - 6; ++x)
                    best = std::max(best, Contrast(PictureAt(screen.get(), x, y), face));
            EXPECT_GE(best, 4.5) << "the language key's face is empty while locked";
        }

        // FYO's four values stay shown and filled while the door is open.
        if (auto* fyo = dynamic_cast<TBottomPanelFYO*>(panel)) {
            const std::vector<std::string> values = OnDraw<std::vector<std::string>>(station, [&] {
                std::vector<std::string> v;
                for (const TStyleLabel* l :
                     {fyo->plCurrentCreditValue, fyo->plCurrentWinValue, fyo->plCurrentBetValue, fyo->plCurrentChipValue})
                    v.push_back(ShownOnScreen(l) ? l->getCaption() : std::string());
                return v;
            });
            for (const std::string& value : values)
                EXPECT_FALSE(SaysNothing(value)) << "a blank figure while locked";
        }

        board.Input(81);
        EXPECT_TRUE(WaitLong([&] {
            return OnDraw<bool>(station, [&] { return !ShownOnScreen(panel->pLockOverlay); }) || (usleep(20000), false);
        }));
    });
    EXPECT_TRUE(invariant.Holds());
}

INSTANTIATE_TEST_SUITE_P(Styles, PlayerLockScreen,
                         ::testing::Values(Style{"KORVA", boardgeo::STYLE_KORVA, "OEM_SKIN1", PaintKorva},
                                           Style{"ZELK", boardgeo::STYLE_ZELK, "SKIN1", panelart::PaintZelkStyle},
                                           Style{"FYO", boardgeo::STYLE_FYO, "OEM_SKIN2", panelart::PaintFyoStyle},
                                           Style{"UDN", boardgeo::STYLE_UDN, "OEM_SKIN1", panelart::PaintUdnPanel}),
                         StyleName);

} // namespace
} // namespace station_test
