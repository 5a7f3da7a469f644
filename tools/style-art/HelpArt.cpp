// The help pages: how to play, what each bet pays (from the stake table's
// multipliers), the racetrack bets and the player's buttons.
#include <SDL2/SDL2_gfxPrimitives.h>

#include <algorithm>
#include <string>
#include <vector>

#include "SystemArt.h"
#include "SystemArtDraw.h"
#include "calclient/TRouletteStake.h"
#include "terminal/gui/player/THelpSystem2.h"
#include "terminal/gui/comp/TBoardLayouts.h"

namespace styleart {

namespace {

struct Slide {
    std::string title;
    std::vector<std::string> lines;
};

std::vector<Slide> Slides()
{
    Slide play{"HOW TO PLAY",
               {"Insert a bill or a ticket: the credit shows at the top right.",
                "Touch a chip at the bottom right, then touch the table or the racetrack to bet.",
                "Bets are taken while the round is open; the last bets are called before it closes.",
                "When the ball has fallen the win number shows and every winning bet is paid.",
                "REPEAT places the last round's bets again, UNDO takes back the last chip.",
                "CASH OUT pays the credit out by a ticket or the hopper, after a question."}};
    Slide pays{"PAYOUTS", {}};
    for (int style = BET_PLAIN; style < BET_STYLE_COUNT; ++style)
        pays.lines.push_back(BetNames[style] + ":  " + std::to_string(WinMultipliers[style] - 1) + " to 1");
    Slide track{"RACETRACK BETS",
                {"TRACK LAYOUT shows the wheel's order of numbers; a touch bets a number and its neighbours.",
                 "ZERO GAME: the numbers closest to zero on the wheel.",
                 "BIG SERIES: the numbers between 22 and 25 on the wheel, zero among them.",
                 "SERIE 5/8: the numbers between 27 and 33 on the wheel, opposite zero.",
                 "ORPHANS: the numbers that belong to neither series.",
                 "Each bet stakes the chip on each of its splits and numbers."}};
    Slide buttons{"BUTTONS",
                  {"INFO: the statistics of the last games (hot and cold numbers).",
                   "LAST GAME: the last round played here, with its bets and win.",
                   "LOCK: locks the station for a pause; an attendant unlocks it.",
                   "SHOW CREDITS: shows or hides the balance.",
                   "The language button changes the language of the texts.",
                   "PRESETS: bets of a pattern (splits, snakes, hot and cold numbers) in one touch.",
                   "SHOW WINS: shows what each number would pay with the bets on the table.",
                   "HELP: these pages."}};
    return {play, pays, track, buttons};
}

void Button(SDL_Renderer* r, const THelpSystem2::Area& a, int dx, const std::string& caption)
{
    roundedBoxRGBA(r, static_cast<Sint16>(dx + a.x0), static_cast<Sint16>(a.y0), static_cast<Sint16>(dx + a.x1),
                   static_cast<Sint16>(a.y1), 10, sysart::kGold.r, sysart::kGold.g, sysart::kGold.b, 255);
    roundedBoxRGBA(r, static_cast<Sint16>(dx + a.x0 + 4), static_cast<Sint16>(a.y0 + 4),
                   static_cast<Sint16>(dx + a.x1 - 4), static_cast<Sint16>(a.y1 - 4), 8, sysart::kBand.r,
                   sysart::kBand.g, sysart::kBand.b, 255);
    // The caption inside the rim.
    int size = (a.y1 - a.y0) / 3;
    while (size > 8 && sysart::TextWidth(caption, size, true) > a.x1 - a.x0 - 16)
        --size;
    sysart::Text(r, caption, dx + (a.x0 + a.x1) / 2, (a.y0 + a.y1) / 2, size, sysart::kText);
}

// The flavour whose help this is: the touch areas are the station's for that
// flavour.
int HelpFlavour(boardgeo::TBoardStyle style)
{
    for (int f = 0; f <= tavik_sdl2::MORVELT_FLAVOUR; ++f)
        if (boardlayouts::StyleOf(static_cast<tavik_sdl2::TFlavour>(f)) == style)
            return f;
    return tavik_sdl2::KORVA_FLAVOUR;
}

} // namespace

SDL_Surface* PaintHelp(boardgeo::TBoardStyle style)
{
    const boardgeo::TStyleScreen screen = boardgeo::Screen(style);
    const int w = screen.screenW, h = screen.screenH;
    const std::vector<Slide> slides = Slides();
    THelpSystem2::Areas areas{};
    const bool drawnAreas = THelpSystem2::AreasOf(HelpFlavour(style), areas);
    // The text keeps clear of the buttons: below one at the top, between
    // those at the sides, in a size whose longest line fits.
    int left = w / 12, right = w - w / 12, top = 0;
    if (drawnAreas)
        for (const THelpSystem2::Area& a : {areas.next, areas.close, areas.previous}) {
            if (a.y1 < h / 5)
                top = std::max(top, a.y1);
            else if (a.y0 < h * 3 / 4 && a.x1 < w / 4)
                left = std::max(left, a.x1 + w / 40);
            else if (a.y0 < h * 3 / 4 && a.x0 > w * 3 / 4)
                right = std::min(right, a.x0 - w / 40);
        }
    int body = h / 34;
    for (const Slide& slide : slides)
        for (const std::string& line : slide.lines)
            while (body > 8 && sysart::TextWidth(line, body) > right - left)
                --body;
    const int title = h / 16, titleY = std::max(h / 10, top + title);
    const int n = static_cast<int>(slides.size());
    return sysart::Paint(w * n, h, [&](SDL_Renderer* r) {
        for (int k = 0; k < n; ++k) {
            const int dx = k * w;
            boxRGBA(r, static_cast<Sint16>(dx), 0, static_cast<Sint16>(dx + w - 1), static_cast<Sint16>(h - 1),
                    sysart::kPage.r, sysart::kPage.g, sysart::kPage.b, 255);
            sysart::Text(r, slides[k].title, dx + w / 2, titleY, title, sysart::kGold);
            int y = titleY + title * 3 / 2;
            for (const std::string& line : slides[k].lines)
                y += sysart::TextAt(r, line, dx + left, y, body, sysart::kText) * 3 / 2;
            sysart::Text(r, std::to_string(k + 1) + " / " + std::to_string(n), dx + w - w / 12, h / 10, body,
                         sysart::kText);
            if (drawnAreas) {
                if (k > 0)
                    Button(r, areas.previous, dx, "BACK");
                if (k < n - 1)
                    Button(r, areas.next, dx, "NEXT");
                Button(r, areas.close, dx, "CLOSE");
            } else {
                // These styles leaf with three keys in the top corner and
                // close on a touch below them.
                Button(r, THelpSystem2::kCornerKeys.first, dx, "FIRST");
                Button(r, THelpSystem2::kCornerKeys.previous, dx, "BACK");
                Button(r, THelpSystem2::kCornerKeys.next, dx, "NEXT");
                sysart::Text(r, "Touch to close", dx + w / 2, h - h / 12, body, sysart::kText);
            }
        }
    });
}

} // namespace styleart
