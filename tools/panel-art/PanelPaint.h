/*
 * Paints small images on in-memory 32-bit surfaces and writes them as PNG files beneath one
 * folder. Painter::Save creates the canvas, lends it to a paint callback, then writes and frees
 * it; the free drawing functions supply the contents of such callbacks. A failed write is
 * remembered in a flag shared by the Painter's methods, so a caller can issue all its calls first
 * and ask Ok at the end.
 */
#pragma once
// The painter the panel art files share: a canvas, flat faces, discs, a
// centred text, the colour of a roulette number, and a folder writer.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace panelart {
namespace paint {

namespace fs = std::filesystem;

struct Rgba {
    Uint8 r, g, b, a;
};

// Returns null on failure; otherwise the caller owns the surface and must free it.
inline SDL_Surface* Canvas(int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

inline void Fill(SDL_Surface* s, const SDL_Rect* area, Rgba c)
{
    // SDL_FillRect overwrites pixels without blending, so a colour with alpha 0 erases to
    // transparent. A null area means the whole surface.
    SDL_FillRect(s, area, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

// A face with a lighter frame: the look of a button in one state.
inline void Face(SDL_Surface* s, Rgba face, Rgba frame, int border)
{
    Fill(s, nullptr, frame);
    SDL_Rect inner = {border, border, s->w - 2 * border, s->h - 2 * border};
    Fill(s, &inner, face);
}

inline void Disc(SDL_Surface* s, Rgba c, Rgba ring)
{
    const double cx = (s->w - 1) / 2.0;
    const double cy = (s->h - 1) / 2.0;
    // A 100 by 100 surface gives centre 49.5 and radius 49: the ring covers distances above 43 up
    // to 49, and the corners beyond stay transparent.
    const double r = std::min(s->w, s->h) / 2.0 - 1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            Rgba p = d > r ? Rgba{0, 0, 0, 0} : (d > r - 6 ? ring : c);
            // The pitch is in bytes and may include padding, so rows are stepped by pitch / 4,
            // which relies on four-byte pixels.
            auto* row = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4);
            row[x] = SDL_MapRGBA(s->format, p.r, p.g, p.b, p.a);
        }
    SDL_UnlockSurface(s);
}

inline void Text(SDL_Surface* s, TTF_Font* font, const std::string& text, SDL_Color colour)
{
    if (font == nullptr || text.empty())
        return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (glyphs == nullptr)
        return;
    // Text larger than the surface gets negative offsets and is clipped evenly on both sides.
    SDL_Rect at = {(s->w - glyphs->w) / 2, (s->h - glyphs->h) / 2, glyphs->w, glyphs->h};
    SDL_BlitSurface(glyphs, nullptr, s, &at);
    SDL_FreeSurface(glyphs);
}

class Painter {
public:
    explicit Painter(const std::string& folder) : mFolder(folder)
    {
        std::error_code error;
        fs::create_directories(mFolder, error);
    }

    bool Save(const std::string& name, int w, int h, const std::function<void(SDL_Surface*)>& paint)
    {
        SDL_Surface* s = Canvas(w, h);
        if (s == nullptr)
            return mOk = false;
        paint(s);
        // The name may contain subfolders, which are created before the write.
        const fs::path file = fs::path(mFolder) / name;
        std::error_code error;
        fs::create_directories(file.parent_path(), error);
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
            // The sum is clamped as an int because a plain cast would wrap: 230 + 60 gives 255,
            // not 34.
            auto clamp = [](int v) { return static_cast<Uint8>(std::max(0, std::min(255, v))); };
            return Rgba{clamp(c.r + d), clamp(c.g + d), clamp(c.b + d), c.a};
        };
        Save(stem + "N.png", w, h, [&](SDL_Surface* s) { Face(s, base, shade(base, 60), 3); });
        Save(stem + "H.png", w, h, [&](SDL_Surface* s) { Face(s, shade(base, 40), shade(base, 90), 3); });
        Save(stem + "P.png", w, h, [&](SDL_Surface* s) { Face(s, shade(base, -40), shade(base, 30), 3); });
        // Ignores the base colour, so this state looks the same for every button.
        Save(stem + "D.png", w, h, [&](SDL_Surface* s) { Face(s, Rgba{90, 90, 90, 255}, Rgba{120, 120, 120, 255}, 3); });
    }
    void Copy(const char* from, const std::string& name)
    {
        std::error_code error;
        // Overwrites an earlier copy, but unlike Save it creates no subfolders for the name.
        fs::copy_file(from, fs::path(mFolder) / name, fs::copy_options::overwrite_existing, error);
        if (error)
            mOk = false;
    }
    bool Ok() const { return mOk; }

private:
    std::string mFolder;
    // Never returns to true, so after one failure Save also reports false for later files.
    bool mOk = true;
};

inline Rgba NumberColour(int n)
{
    if (n == 0 || n == 37)
        return {20, 130, 50, 255};
    // Odd numbers are red within these two ranges and even ones outside them: 9 and 12 are red, 10
    // and 11 black.
    const bool lowRange = (n >= 1 && n <= 10) || (n >= 19 && n <= 28);
    const bool red = lowRange ? n % 2 == 1 : n % 2 == 0;
    return red ? Rgba{190, 20, 30, 255} : Rgba{20, 20, 20, 255};
}

// A digit strip for a counting display: eleven cells from top to bottom,
// "0" to "9" and "0" again.
inline void DigitStrip(SDL_Surface* s, TTF_Font* font, SDL_Color colour)
{
    Fill(s, nullptr, {0, 0, 0, 0});
    // Rounds down: a height of 445 gives cells of 40 and leaves 5 transparent rows at the bottom.
    const int cell = s->h / 11;
    for (int k = 0; k < 11; ++k) {
        SDL_Surface* digit = TTF_RenderUTF8_Blended(font, std::to_string(k % 10).c_str(), colour);
        if (digit == nullptr)
            continue;
        // Copies the glyph's alpha unchanged; blending onto the transparent strip would darken its
        // soft edges.
        SDL_SetSurfaceBlendMode(digit, SDL_BLENDMODE_NONE);
        SDL_Rect at = {(s->w - digit->w) / 2, k * cell + (cell - digit->h) / 2, digit->w, digit->h};
        SDL_BlitSurface(digit, nullptr, s, &at);
        SDL_FreeSurface(digit);
    }
}

// A round dot low in its cell (the decimal point or the thousands mark).
inline void Mark(SDL_Surface* s, Rgba c, bool tail)
{
    Fill(s, nullptr, {0, 0, 0, 0});
    // In a cell 40 high the dot fills rows 20 to 27, and the tail continues directly below in rows
    // 28 to 35.
    SDL_Rect dot = {s->w / 2 - 4, s->h - 20, 8, 8};
    Fill(s, &dot, c);
    if (tail) {
        SDL_Rect down = {s->w / 2 - 2, s->h - 12, 4, 8};
        Fill(s, &down, c);
    }
}

} // namespace paint
} // namespace panelart
