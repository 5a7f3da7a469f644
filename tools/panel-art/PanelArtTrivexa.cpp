// The TRIVEXA player panel's own pictures: chips, the last win number of
// each source kind, the view buttons, the jackpot display, the history
// balls, the hot and cold panel, the statistics window, the source chooser
// and the pop-up backgrounds. The board's pictures come from the style art.
#include "PanelArt.h"
#include "PanelArtKit.h"

#include <cmath>
#include <utility>
#include <vector>

namespace panelart {

namespace {

using namespace kit;

const Rgba kFelt{20, 60, 35, 255};
const Rgba kGold{230, 180, 30, 255};
const Rgba kLight{230, 230, 230, 255};
const Rgba kHot{230, 60, 40, 255};
const Rgba kCold{60, 150, 230, 255};

Rgba Dim(Rgba c)
{
    return {Uint8(c.r / 2), Uint8(c.g / 2), Uint8(c.b / 2), c.a};
}

// The history balls in their three looks (placed, no bet on it, pressed),
// normal and newest size: a thin ring, so that two digits have the face.
void Balls(Painter& p, const std::string& stem, Rgba c)
{
    const auto ball = [](Rgba face, Rgba ring) {
        return [face, ring](SDL_Surface* s) { Ring(s, 0, 0, s->w, s->h, face, ring, 3); };
    };
    p.Save(stem + "_full.png", 41, 50, ball(c, kLight));
    p.Save(stem + "L_full.png", 41, 50, ball(c, kGold));
    p.Save(stem + "_empty.png", 41, 50, ball(Dim(c), kLight));
    p.Save(stem + "L_empty.png", 41, 50, ball(Dim(c), kGold));
    p.Save(stem + "_down.png", 41, 50, ball(c, Rgba{255, 255, 255, 255}));
    p.Save(stem + "L_down.png", 41, 50, ball(c, Rgba{255, 255, 255, 255}));
}

// The hot and cold panel's tiles: five of them and their gaps fill a bar,
// each a number's disc with a ring of its bar's colour. The disc fills the
// tile's width and its ring is one pixel: a two-digit number in the bar's
// font reaches 14 pixels from the centre, and stands on the face whole.
constexpr int kHotColdBarX[2] = {11, 195};
constexpr int kHotColdBarY = 11, kHotColdBarW = 167, kHotColdTileH = 39, kHotColdGap = 2, kHotColdTiles = 5;
constexpr int kHotColdTileW = (kHotColdBarW - (kHotColdTiles - 1) * kHotColdGap) / kHotColdTiles;
constexpr int kHotColdRing = 1;


// The panel's background: a well per bar in its bar's colour, with the five
// places of its numbers, so that a bar with no numbers yet (no games, or
// fewer different numbers than places) shows its empty places.
void HotColdBackground(SDL_Surface* s, Rgba hot, Rgba cold)
{
    Face(s, {15, 35, 25, 255}, kGold, 2);
    for (int bar = 0; bar < 2; ++bar) {
        const Rgba c = bar == 0 ? hot : cold;
        const Rgba well{Uint8(c.r / 5 + 10), Uint8(c.g / 5 + 10), Uint8(c.b / 5 + 10), 255};
        SDL_Rect frame = {kHotColdBarX[bar] - 4, kHotColdBarY - 4, kHotColdBarW + 8, kHotColdTileH + 8};
        Fill(s, &frame, Dim(c));
        SDL_Rect inside = {frame.x + 2, frame.y + 2, frame.w - 4, frame.h - 4};
        Fill(s, &inside, well);
        for (int k = 0; k < kHotColdTiles; ++k)
            Ring(s, kHotColdBarX[bar] + k * (kHotColdTileW + kHotColdGap), kHotColdBarY, kHotColdTileW, kHotColdTileH,
                 well, Dim(c), 2, 0);
    }
}

// The volume, show-credits and start buttons carry no picture of their own:
// the panel cuts them from the table's pictures, so their faces go there
// (the start's caption is the widget's); both wheels' tables alike.
const std::vector<kit::SkinSpot>& TrivexaSpots()
{
    static const std::vector<kit::SkinSpot> spots = {
        {"VOLUME", 11, 221, 89, 34, kit::Shape::Button, kit::kBlue},
        {"SHOW\nCREDITS", 1182, 221, 89, 34, kit::Shape::Button, kit::kBlue},
        // A dark green: white START reads on it lit for a blink too.
        {"", 1182, 322, 89, 34, kit::Shape::Button, Rgba{16, 90, 44, 255}},
    };
    return spots;
}

bool PaintTrivexaSkin(const std::string& folder)
{
    bool ok = true;
    for (const char* stem : {"Screen", "00_Screen"})
        ok = kit::PaintSpots(folder, stem, "1280", TrivexaSpots()) && ok;
    return ok;
}

} // namespace

bool PaintTrivexaPanel(const std::string& folder)
{
    const bool ttfWasUp = TTF_WasInit() != 0;
    if (!ttfWasUp && TTF_Init() != 0)
        return false;
    Painter p(folder);
    p.Copy(kSansFont, "AppFont.ttf");
    p.Copy(kBoldFont, "AppFontBold.ttf");
    TTF_Font* big = TTF_OpenFont(kBoldFont, 110);
    TTF_Font* digits = TTF_OpenFont(kBoldFont, 40);

    // Chips side by side right of the bet mode's button.
    PaintInlaidChips(p, 80);

    // The lock button: a padlock on its face.
    p.Save("Lock_Button.png", 58, 33, [](SDL_Surface* s) {
        const Rgba face{40, 60, 90, 255}, gold{200, 170, 60, 255};
        Face(s, face, gold, 2);
        Ring(s, 21, 4, 16, 16, face, gold, 3);
        SDL_Rect body = {19, 12, 20, 16};
        Fill(s, &body, gold);
        SDL_Rect hole = {28, 17, 3, 7};
        Fill(s, &hole, face);
    });
    p.Button("RepetirButton", 94, 98, {40, 80, 140, 255});
    p.Button("MesaButton", 94, 98, {40, 110, 60, 255});
    p.Save("ClientLock.png", 400, 300, [](SDL_Surface* s) { LockAndDoor(s, 0.5); });
    p.Flat("SemiTransBackground.png", 64, 64, {0, 0, 0, 170});
    p.Save("PlayerSelectPanel.png", 1280, 1024, [](SDL_Surface* s) {
        Fill(s, nullptr, {0, 0, 0, 150});
        SDL_Rect strip = {0, 0, 1280, 132};
        Fill(s, &strip, {25, 60, 35, 240});
    });
    p.Button("PlayerSelectButton", 148, 80, {40, 80, 140, 255});
    p.Save("JackpotHistory.png", 1280, 1024, [](SDL_Surface* s) { Face(s, {10, 10, 30, 235}, {205, 165, 0, 255}, 6); });

    // The last win number of each source kind, its empty look and the
    // logo; 37 is the double zero's.
    for (const char* kind : {"WHEEL", "RNG"})
        for (const bool twin : {false, true}) {
            const std::string stem = std::string(twin ? "00_WinNumbers/" : "WinNumbers/") + kind + "/LastWin";
            for (int n = 0; n <= (twin ? 37 : 36); ++n) {
                const std::string text = n == 37 ? "00" : std::to_string(n);
                p.Save(stem + text + ".png", 331, 195, [&](SDL_Surface* s) {
                    Face(s, NumberColour(n), kGold, 4);
                    Text(s, big, text, SDL_Color{255, 255, 255, 255});
                });
            }
            p.Save(stem + "None.png", 331, 195, [](SDL_Surface* s) { Face(s, kFelt, kGold, 4); });
        }
    p.Save("WinNumbers/Logo.png", 331, 195, [&](SDL_Surface* s) {
        Face(s, {10, 30, 20, 255}, kGold, 4);
        Text(s, digits, "TRIVEXA", SDL_Color{230, 180, 30, 255});
    });

    // The jackpot display: backgrounds, lucky number, pot digits and marks.
    p.Save("JackpotBack.png", 350, 120, [](SDL_Surface* s) { Face(s, {20, 20, 30, 255}, kGold, 3); });
    p.Save("JackpotBackDisabled.png", 350, 120, [](SDL_Surface* s) { Face(s, {40, 40, 40, 255}, {90, 90, 90, 255}, 3); });
    p.Save("JackpotWin.png", 1280, 1024, [](SDL_Surface* s) { Face(s, {10, 10, 30, 235}, kGold, 8); });
    p.Save("LuckyNumberBlk.png", 67, 67, [](SDL_Surface* s) { Disc(s, NumberColour(2), kGold); });
    p.Save("LuckyNumberRed.png", 67, 67, [](SDL_Surface* s) { Disc(s, NumberColour(1), kGold); });
    p.Save("LuckyNumberGrn.png", 67, 67, [](SDL_Surface* s) { Disc(s, NumberColour(0), kGold); });
    p.Save("JackpotSelector.png", 20, 14, [](SDL_Surface* s) { Fill(s, nullptr, kGold); });
    p.Save("JackpotCypherNumbers.png", 30, 11 * 40,
           [&](SDL_Surface* s) { DigitStrip(s, digits, SDL_Color{230, 180, 30, 255}); });
    p.Save("JackpotCypherDot.gif", 12, 40, [&](SDL_Surface* s) { MarkOnBaseline(s, kGold, false, digits, 40); });
    p.Save("JackpotCypherComma.gif", 12, 40, [&](SDL_Surface* s) { MarkOnBaseline(s, kGold, true, digits, 40); });

    // Number balls: the history bar's, the hot and cold panel's, the source
    // chooser's and the statistics window's.
    const struct {
        const char* colour;
        int number;
    } kinds[] = {{"Blk", 2}, {"Red", 1}, {"Grn", 0}};
    for (const auto& kind : kinds) {
        const Rgba c = NumberColour(kind.number);
        Balls(p, std::string(kind.colour) + "Num", c);
        p.Save(std::string(kind.colour) + "Num.png", 40, 40, [&](SDL_Surface* s) { Disc(s, c, kLight); });
        for (const auto& [bar, ring] : {std::pair{"Hot", kHot}, std::pair{"Cold", kCold}})
            p.Save(std::string(bar) + kind.colour + ".png", kHotColdTileW, kHotColdTileH, [&](SDL_Surface* s) {
                Fill(s, nullptr, {0, 0, 0, 0});
                Ring(s, 0, 0, kHotColdTileW, kHotColdTileH, c, ring, kHotColdRing, 0);
            });
        p.Save(std::string("statisticNum") + kind.colour + ".png", 34, 34,
               [&](SDL_Surface* s) { Ring(s, 0, 0, 34, 34, c, Rgba{190, 190, 190, 255}, 2); });
        p.Save(std::string("statisticNum") + kind.colour + "Last.png", 112, 112, [&](SDL_Surface* s) { Disc(s, c, kGold); });
    }
    PaintStatisticsWheels(p);
    p.Save("hotcold_panel.png", 372, 69, [](SDL_Surface* s) { HotColdBackground(s, kHot, kCold); });
    for (const char* window : {"StatisticsWindow.png", "00_StatisticsWindow.png"})
        p.Save(window, 1280, 1024, [](SDL_Surface* s) {
            Fill(s, nullptr, {0, 0, 0, 160});
            SDL_Rect frame = {121, 80, 1041, 880};
            Fill(s, &frame, kGold);
            SDL_Rect inner = {127, 86, 1029, 868};
            Fill(s, &inner, {15, 40, 25, 250});
        });
    for (const char* kind : {"WHEEL", "RNG"})
        p.Save(std::string("RNG_") + kind + ".png", 580, 380, [&](SDL_Surface* s) {
            Face(s, kFelt, {200, 170, 90, 255}, 6);
            Text(s, digits, kind, SDL_Color{255, 255, 255, 255});
        });
    p.Flat("RNG_Timebar_FULL.png", 580, 19, {40, 170, 60, 255});
    p.Flat("RNG_Timebar_EMPTY.png", 580, 19, {40, 40, 40, 255});

    for (TTF_Font* font : {big, digits})
        if (font != nullptr)
            TTF_CloseFont(font);
    if (!ttfWasUp)
        TTF_Quit();
    return p.Ok() && big != nullptr && digits != nullptr && PaintTrivexaSkin(folder);
}

std::vector<std::string> TrivexaCaptions(bool)
{
    return kit::CaptionsOf(TrivexaSpots());
}

} // namespace panelart
