#include "PanelArt.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>

namespace panelart {
namespace {

namespace fs = std::filesystem;

struct Rgba {
    Uint8 r, g, b, a;
};

SDL_Surface* Canvas(int w, int h)
{
    return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
}

void Fill(SDL_Surface* s, const SDL_Rect* area, Rgba c)
{
    SDL_FillRect(s, area, SDL_MapRGBA(s->format, c.r, c.g, c.b, c.a));
}

// A face with a lighter frame: the look of a button in one state.
void Face(SDL_Surface* s, Rgba face, Rgba frame, int border)
{
    Fill(s, nullptr, frame);
    SDL_Rect inner = {border, border, s->w - 2 * border, s->h - 2 * border};
    Fill(s, &inner, face);
}

void Disc(SDL_Surface* s, Rgba c, Rgba ring)
{
    const double cx = (s->w - 1) / 2.0;
    const double cy = (s->h - 1) / 2.0;
    const double r = std::min(s->w, s->h) / 2.0 - 1;
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const double d = std::hypot(x - cx, y - cy);
            Rgba p = d > r ? Rgba{0, 0, 0, 0} : (d > r - 6 ? ring : c);
            auto* row = static_cast<Uint32*>(s->pixels) + y * (s->pitch / 4);
            row[x] = SDL_MapRGBA(s->format, p.r, p.g, p.b, p.a);
        }
    SDL_UnlockSurface(s);
}

void Text(SDL_Surface* s, TTF_Font* font, const std::string& text, SDL_Color colour)
{
    if (font == nullptr || text.empty())
        return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), colour);
    if (glyphs == nullptr)
        return;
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
        fs::copy_file(from, fs::path(mFolder) / name, fs::copy_options::overwrite_existing, error);
        if (error)
            mOk = false;
    }
    bool Ok() const { return mOk; }

private:
    std::string mFolder;
    bool mOk = true;
};

Rgba NumberColour(int n)
{
    if (n == 0 || n == 37)
        return {20, 130, 50, 255};
    const bool lowRange = (n >= 1 && n <= 10) || (n >= 19 && n <= 28);
    const bool red = lowRange ? n % 2 == 1 : n % 2 == 0;
    return red ? Rgba{190, 20, 30, 255} : Rgba{20, 20, 20, 255};
}

} // namespace

bool PaintKorvaPanel(const std::string& folder)
{
    const bool ttfWasUp = TTF_WasInit() != 0;
    if (!ttfWasUp && TTF_Init() != 0)
        return false;
    Painter p(folder);
    p.Copy(kSansFont, "AppFont.ttf");
    p.Copy(kBoldFont, "AppFontBold.ttf");
    p.Copy(kBoldFont, "GameStatusFont.ttf");
    p.Copy(kBoldFont, "NumbersHistoryFont.ttf");
    p.Copy(kBoldFont, "BalanceFont.ttf");
    TTF_Font* numbers = TTF_OpenFont(kBoldFont, 40);

    // Chips: unselected (_D) darker than selected (_N); the eraser is grey.
    const Rgba chipColours[6] = {{150, 150, 150, 255}, {30, 90, 200, 255}, {200, 40, 40, 255},
                                 {30, 150, 60, 255},   {120, 40, 160, 255}, {220, 150, 20, 255}};
    for (int k = 0; k < 6; ++k) {
        const std::string stem = k == 0 ? std::string("chipX") : "chip" + std::to_string(k);
        const int w = k == 0 ? 95 : 106;
        const int h = k == 0 ? 100 : 106;
        const Rgba c = chipColours[k];
        p.Save(stem + "_D.png", w, h, [&](SDL_Surface* s) {
            Disc(s, Rgba{Uint8(c.r / 2), Uint8(c.g / 2), Uint8(c.b / 2), 255}, Rgba{200, 200, 200, 255});
        });
        // The board paints the eraser's selected strip; the others are here.
        if (k != 0)
            p.Save(stem + "_N.png", w, h, [&](SDL_Surface* s) { Disc(s, c, Rgba{255, 255, 255, 255}); });
    }
    p.Save("StartN.png", 96, 95, [](SDL_Surface* s) { Disc(s, {30, 160, 60, 255}, {200, 255, 200, 255}); });
    p.Save("StartP.png", 96, 95, [](SDL_Surface* s) { Disc(s, {20, 110, 40, 255}, {150, 220, 150, 255}); });
    p.Save("StartD.png", 96, 95, [](SDL_Surface* s) { Disc(s, {80, 80, 80, 255}, {130, 130, 130, 255}); });
    p.Save("ClientLock.png", 400, 300, [](SDL_Surface* s) { Face(s, {120, 0, 0, 230}, {255, 200, 0, 255}, 8); });
    p.Flat("SemiTransBackground.png", 64, 64, {0, 0, 0, 170});
    p.Flat("BackgroundOverlay.png", 508, 48, {0, 0, 0, 140});
    // Pop-up backgrounds: the presets pop-up's three looks cover it whole.
    p.Save("PresetsPanelN.png", 1920, 699, [](SDL_Surface* s) { Face(s, {25, 60, 35, 255}, {200, 170, 90, 255}, 4); });
    p.Save("PresetsPanelH.png", 1920, 699, [](SDL_Surface* s) { Face(s, {60, 110, 70, 255}, {240, 210, 120, 255}, 4); });
    p.Save("PresetsPanelD.png", 1920, 699, [](SDL_Surface* s) { Face(s, {70, 70, 70, 255}, {110, 110, 110, 255}, 4); });
    p.Save("PlayerSelectPanel.png", 1920, 1080, [](SDL_Surface* s) {
        // A dimmed screen with the strip the selector's buttons stand on.
        Fill(s, nullptr, {0, 0, 0, 150});
        SDL_Rect strip = {540, 490, 840, 160};
        Fill(s, &strip, {25, 60, 35, 240});
    });
    p.Button("PlayerSelectButton", 148, 80, {40, 80, 140, 255});
    p.Button("kioskButton", 245, 47, {230, 230, 230, 255});
    p.Save("kioskButtonNO.png", 235, 47, [](SDL_Surface* s) { Face(s, {150, 30, 30, 255}, {220, 220, 220, 255}, 3); });
    p.Save("kioskButtonYES.png", 235, 47, [](SDL_Surface* s) { Face(s, {30, 150, 40, 255}, {220, 220, 220, 255}, 3); });
    p.Save("KioskPanel.png", 1280, 1024, [](SDL_Surface* s) { Face(s, {20, 45, 30, 245}, {200, 170, 90, 255}, 6); });
    p.Button("specialButton", 501, 149, {150, 110, 20, 255});
    p.Save("JackpotHistory.png", 1920, 1080, [](SDL_Surface* s) { Face(s, {10, 10, 30, 235}, {205, 165, 0, 255}, 6); });
    // Win-number pictures of the wheel kind, one per number; 37 is "00".
    for (int n = 0; n <= 37; ++n)
        p.Save("WinNumber/WHEEL/" + std::to_string(n) + ".png", 96, 95, [&](SDL_Surface* s) {
            Face(s, NumberColour(n), Rgba{230, 230, 230, 255}, 3);
            Text(s, numbers, n == 37 ? "00" : std::to_string(n), SDL_Color{255, 255, 255, 255});
        });
    if (numbers != nullptr)
        TTF_CloseFont(numbers);
    if (!ttfWasUp)
        TTF_Quit();
    return p.Ok();
}

} // namespace panelart
