// The faces of the widgets a panel cuts from its full-screen table and
// racetrack pictures, painted into those pictures at each widget's place.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "PanelArt.h"
#include "PanelArtKit.h"

namespace panelart {
namespace kit {

namespace fs = std::filesystem;

const Rgba kBlue{28, 62, 128, 255};
const Rgba kRed{150, 28, 34, 255};
const Rgba kGreen{24, 120, 60, 255};
const Rgba kGoldFace{242, 196, 58, 255};
const Rgba kLightFace{214, 204, 170, 255};
const Rgba kChipColours[6] = {{200, 30, 40, 255}, {30, 150, 70, 255}, {30, 80, 190, 255},
                              {120, 40, 160, 255}, {30, 30, 34, 255}, {220, 120, 20, 255}};

// A disc of `inner` inside the surface's own disc, `inset` pixels in.
void Inlay(SDL_Surface* s, Rgba inner, int inset)
{
    SDL_Surface* in = Canvas(s->w - 2 * inset, s->h - 2 * inset);
    if (in == nullptr)
        return;
    Disc(in, inner, inner);
    SDL_Rect at = {inset, inset, in->w, in->h};
    SDL_BlitSurface(in, nullptr, s, &at);
    SDL_FreeSurface(in);
}

namespace {

// The three pictures a panel cuts its widgets from: normal, pressed or
// marked (hover), disabled.
enum Look { NORMAL, HOVER, DISABLED };

Rgba Shade(Rgba c, int d)
{
    auto clamp = [](int v) { return static_cast<Uint8>(std::max(0, std::min(255, v))); };
    return {clamp(c.r + d), clamp(c.g + d), clamp(c.b + d), c.a};
}

// Lines centred on the surface, in the largest size up to `size` that fits.
void Caption(SDL_Surface* s, const std::string& caption, int size, SDL_Color colour)
{
    std::vector<std::string> lines;
    std::istringstream in(caption);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    if (lines.empty())
        return;
    TTF_Font* font = nullptr;
    for (; size >= 8; size -= 1) {
        font = TTF_OpenFont(kBoldFont, size);
        if (font == nullptr)
            return;
        int widest = 0;
        for (const std::string& line : lines) {
            int w = 0, h = 0;
            TTF_SizeUTF8(font, line.c_str(), &w, &h);
            widest = std::max(widest, w);
        }
        if (widest <= s->w - 10 && TTF_FontLineSkip(font) * static_cast<int>(lines.size()) <= s->h - 8)
            break;
        TTF_CloseFont(font);
        font = nullptr;
    }
    if (font == nullptr)
        return;
    const int skip = TTF_FontLineSkip(font);
    int top = (s->h - skip * static_cast<int>(lines.size())) / 2;
    for (const std::string& line : lines) {
        SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, line.c_str(), colour);
        if (glyphs != nullptr) {
            SDL_Rect at = {(s->w - glyphs->w) / 2, top + (skip - glyphs->h) / 2, glyphs->w, glyphs->h};
            SDL_BlitSurface(glyphs, nullptr, s, &at);
            SDL_FreeSurface(glyphs);
        }
        top += skip;
    }
    TTF_CloseFont(font);
}

// One widget's face in one look; every pixel it covers is opaque, so
// painting it again over itself gives the same picture.
SDL_Surface* PaintSpot(const SkinSpot& spot, Look look)
{
    SDL_Surface* s = Canvas(spot.w, spot.h);
    if (s == nullptr)
        return nullptr;
    Fill(s, nullptr, {0, 0, 0, 0});
    // A light face keeps its dark caption readable when disabled too.
    const bool lightFace = spot.base.r + spot.base.g + spot.base.b > 3 * 150;
    const Rgba grey = lightFace ? Rgba{168, 168, 162, 255} : Rgba{70, 72, 74, 255};
    const Rgba face = look == DISABLED ? grey : (look == HOVER ? Shade(spot.base, 50) : spot.base);
    // A disabled button keeps a frame that stands out: it is still there.
    const Rgba frame = look == HOVER ? kGoldFace : (look == DISABLED ? Shade(grey, 72) : Shade(spot.base, 110));
    const SDL_Color text = look == DISABLED ? SDL_Color{150, 150, 150, 255} : SDL_Color{255, 255, 255, 255};
    const int size = std::min({spot.h * 2 / 5, spot.w / 4, 26});
    switch (spot.shape) {
    case Shape::Button:
        Face(s, face, frame, 3);
        Caption(s, spot.caption, size, text);
        break;
    case Shape::Disc:
        Disc(s, face, frame);
        Caption(s, spot.caption, std::min(spot.h / 4, 30), text);
        break;
    case Shape::Chip:
        Disc(s, face, look == HOVER ? kGoldFace : Rgba{245, 245, 240, 255});
        Inlay(s, look == DISABLED ? Rgba{170, 170, 170, 255} : Rgba{250, 248, 240, 255},
              std::min(spot.w, spot.h) / 5);
        // The first chip is the eraser (its value 0 shows no number).
        if (spot.caption[0] == 'X')
            Caption(s, "X", std::min(spot.h / 2, 40), look == DISABLED ? text : SDL_Color{200, 30, 40, 255});
        break;
    case Shape::Frame:
        Face(s, {10, 18, 30, 255}, {230, 180, 30, 255}, 2);
        Caption(s, spot.caption, size, SDL_Color{255, 255, 255, 255});
        break;
    case Shape::Bar:
        if (look == NORMAL)
            Face(s, kGoldFace, {255, 236, 150, 255}, 2);
        else
            Face(s, {18, 28, 22, 255}, {6, 10, 8, 255}, 2);
        break;
    }
    return s;
}

} // namespace

bool PaintSpots(const std::string& folder, const std::string& prefix, const std::string& width,
                const std::vector<SkinSpot>& spots)
{
    const std::pair<Look, const char*> looks[] = {{NORMAL, "_normal.png"}, {HOVER, "_hover.png"},
                                                  {DISABLED, "_disable_win.png"}};
    const bool ttfWasUp = TTF_WasInit() != 0;
    if (!ttfWasUp && TTF_Init() != 0)
        return false;
    bool ok = true;
    for (const auto& [look, suffix] : looks) {
        const fs::path file = fs::path(folder) / (prefix + width + suffix);
        if (!fs::exists(file))
            continue;
        SDL_Surface* loaded = IMG_Load(file.string().c_str());
        SDL_Surface* picture = loaded != nullptr ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (loaded != nullptr)
            SDL_FreeSurface(loaded);
        if (picture == nullptr) {
            ok = false;
            continue;
        }
        for (const SkinSpot& spot : spots) {
            // The time bar is cut from the normal and the hover pictures only.
            if (spot.shape == Shape::Bar && look == DISABLED)
                continue;
            SDL_Surface* face = PaintSpot(spot, look);
            if (face == nullptr) {
                ok = false;
                continue;
            }
            SDL_Rect at = {spot.x, spot.y, spot.w, spot.h};
            SDL_BlitSurface(face, nullptr, picture, &at);
            SDL_FreeSurface(face);
        }
        ok = IMG_SavePNG(picture, file.string().c_str()) == 0 && ok;
        SDL_FreeSurface(picture);
    }
    if (!ttfWasUp)
        TTF_Quit();
    return ok;
}

std::vector<std::string> CaptionsOf(const std::vector<SkinSpot>& table, const std::vector<SkinSpot>& track)
{
    std::vector<std::string> captions;
    for (const std::vector<SkinSpot>* spots : {&table, &track})
        for (const SkinSpot& spot : *spots)
            if (spot.shape != Shape::Chip && spot.caption[0] != '\0')
                captions.emplace_back(spot.caption);
    return captions;
}

} // namespace kit
} // namespace panelart
