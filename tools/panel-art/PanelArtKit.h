#pragma once
// The painting kit the player panels' art is made with: flat shapes, discs,
// centred texts, bitmap fonts, digit strips, and a painter that saves each
// picture into a style folder.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "terminal/gui/player/TChooserPlaces.h"
#include "terminal/gui/player/TPresetButtons.h"

namespace panelart {
namespace kit {

struct Rgba {
    Uint8 r, g, b, a;
};

SDL_Surface* Canvas(int w, int h);
void Fill(SDL_Surface* s, const SDL_Rect* area, Rgba c);
// A spot in its ring on a clear surface (the light of a mini view).
void PaintSpot(SDL_Surface* s, const SDL_Rect& at, Rgba fill, Rgba ring);
// A face with a lighter frame: the look of a button in one state.
void Face(SDL_Surface* s, Rgba face, Rgba frame, int border);
void Disc(SDL_Surface* s, Rgba c, Rgba ring);
// A disc of `inner` inside the surface's own disc, `inset` pixels in.
void Inlay(SDL_Surface* s, Rgba inner, int inset);
// A disc filling the area (x0, y0, w, h), with a ring of that thickness;
// its edge `inset` pixels inside the area's shorter side.
void Ring(SDL_Surface* s, int x0, int y0, int w, int h, Rgba fill, Rgba ring, int thickness, double inset = 1);
// A text centred on the surface.
void Text(SDL_Surface* s, TTF_Font* font, const std::string& text, SDL_Color colour);
// The colour of a number's pocket (0 and 37 green).
Rgba NumberColour(int n);
// A bitmap font of the printable ASCII characters in one colour:
// "<stem>.png" and "<stem>.fnt" under the folder.
bool BitmapFont(const std::string& folder, const std::string& stem, int size, SDL_Color colour);
// Eleven cells from top to bottom, "0" to "9" and "0" again.
void DigitStrip(SDL_Surface* s, TTF_Font* font, SDL_Color colour);
// A round dot low in its cell (the decimal point or the thousands mark).
void Mark(SDL_Surface* s, Rgba c, bool tail);
// The locked station's sign on its red board: a door beside a padlock,
// centred on the height midY.
void LockAndDoor(SDL_Surface* s, int midY, int border);
// The same sign on an 8-pixel frame, its middle at that share of the
// surface's height.
void LockAndDoor(SDL_Surface* s, double middle);
// A pot display's mark sitting on the baseline of its digit strip's font.
void MarkOnBaseline(SDL_Surface* s, Rgba c, bool tail, TTF_Font* digits, int cell);
// A style's history balls sized to its bar, as Windows bitmaps ("BlkNum",
// "RedNum", "GrnNum", "EmptyNum"), with a thin frame so that the number has
// the whole face; the newest ball's set ("...L") with a gold frame when the
// style uses one; tiles with round corners instead of discs where asked.
bool PaintSizedBalls(const std::string& folder, int size, bool newest, bool tile);
// The wheels' pocket orders.
extern const int kWheelSingle[37];
extern const int kWheelDouble[38];

class Painter {
public:
    explicit Painter(const std::string& folder) : mFolder(folder)
    {
        std::error_code error;
        std::filesystem::create_directories(mFolder, error);
    }

    bool Save(const std::string& name, int w, int h, const std::function<void(SDL_Surface*)>& paint)
    {
        SDL_Surface* s = Canvas(w, h);
        if (s == nullptr)
            return mOk = false;
        paint(s);
        const std::filesystem::path file = std::filesystem::path(mFolder) / name;
        std::error_code error;
        std::filesystem::create_directories(file.parent_path(), error);
        if (IMG_SavePNG(s, file.string().c_str()) != 0)
            mOk = false;
        SDL_FreeSurface(s);
        return mOk;
    }
    void Flat(const std::string& name, int w, int h, Rgba c)
    {
        Save(name, w, h, [c](SDL_Surface* s) { Fill(s, nullptr, c); });
    }
    void Button(const std::string& stem, int w, int h, Rgba base)
    {
        auto shade = [](Rgba c, int d) {
            auto clamp = [](int v) { return static_cast<Uint8>(std::max(0, std::min(255, v))); };
            return Rgba{clamp(c.r + d), clamp(c.g + d), clamp(c.b + d), c.a};
        };
        Save(stem + "N.png", w, h, [&](SDL_Surface* s) { Face(s, base, shade(base, 60), 3); });
        Save(stem + "H.png", w, h, [&](SDL_Surface* s) { Face(s, shade(base, 40), shade(base, 90), 3); });
        Save(stem + "P.png", w, h, [&](SDL_Surface* s) { Face(s, shade(base, -40), shade(base, 30), 3); });
        Save(stem + "D.png", w, h, [&](SDL_Surface* s) { Face(s, Rgba{90, 90, 90, 255}, Rgba{120, 120, 120, 255}, 3); });
    }
    void Copy(const char* from, const std::string& name)
    {
        std::error_code error;
        std::filesystem::copy_file(from, std::filesystem::path(mFolder) / name, std::filesystem::copy_options::overwrite_existing, error);
        if (error)
            mOk = false;
    }
    bool Ok() const { return mOk; }

private:
    std::string mFolder;
    bool mOk = true;
};

// The colour of a roulette number's pocket (37 is the double zero).
Rgba NumberColour(int n);

// The six chips' pictures ("chipX_D", "chip1_D" ... with "_N" for the
// chosen look but the eraser's) at a size: a coloured ring round a light
// inlay for a dark value (PanelArtChips.cpp).
bool PaintInlaidChips(Painter& p, int size);
// The pop-ups every 1920-wide style shares: the denomination chooser's
// screen and buttons, the jackpot history's background.
void PaintChooserPictures(Painter& p);
// The denomination chooser of the 1024-wide styles at its place: its
// background and its buttons' four looks.
void PaintChooser(Painter& p, const chooser::Place& place);
// The preset-bets pop-up's three looks, at the style's places.
void PaintPresetsPictures(Painter& p, const presets::Look& place);
// The wheels under the statistics' frequency circle, single and double zero.
void PaintStatisticsWheels(Painter& p);

// The faces of the widgets a panel cuts from its full-screen table and
// racetrack pictures (PanelArtSkin.cpp): what is painted at a widget's place.
enum class Shape {
    Button,  // a framed face with its caption
    Disc,    // a round button with its caption
    Chip,    // a chip; the widget writes its value on the light inlay ("X": the eraser)
    Frame,   // a dark framed field the panel writes or draws on
    Bar      // the time bar: full in the normal picture, empty in the hover one
};

struct SkinSpot {
    const char* caption;  // lines split by '\n'; empty: the widget writes its own
    int x, y, w, h;
    Shape shape;
    Rgba base;
};

extern const Rgba kBlue, kRed, kGreen, kGoldFace, kLightFace;
extern const Rgba kChipColours[6];

// The spots painted, in the normal, pressed and disabled looks, into the
// pictures "<stem><width>_normal.png", "_hover.png" and "_disable_win.png"
// of the folder (stem "Screen", "Track", "00_Screen" or "00_Track"); a
// picture the folder lacks is left out: the panel's own pictures are
// painted without the board's. Each face covers what it paints, so painting
// again gives the same picture.
bool PaintSpots(const std::string& folder, const std::string& stem, const std::string& width,
                const std::vector<SkinSpot>& spots);
// The words the spots of a table and a racetrack picture carry, as painted
// (a chip's mark is no word).
std::vector<std::string> CaptionsOf(const std::vector<SkinSpot>& table, const std::vector<SkinSpot>& track = {});

} // namespace kit
} // namespace panelart
