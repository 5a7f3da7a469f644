/*
 * Text becomes a surface through SDL_ttf, is copied to the renderer and is freed at once, so
 * callers of the text functions have nothing to release. Pictures go the other way: Paint hands
 * its caller a surface, and the writer takes it over, saves it and frees it. A null from Paint may
 * go straight to the writer, which records it as a failure. SDL_ttf must be initialised first, or
 * no font opens, text is left out and widths come back as 0.
 */
#include "SystemArtDraw.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "StyleArt.h"

namespace sysart {

namespace {

// Opened for each text: the pictures hold few texts, and no font outlives
// the painting.
SDL_Surface* Render(const std::string& text, int size, Colour c, bool bold)
{
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(TTF_OpenFont(styleart::FontPath(bold).c_str(), size),
                                                       TTF_CloseFont);
    // Empty text gives null just as an unopened font does, so TextAt then draws nothing and
    // returns 0.
    if (!font || text.empty())
        return nullptr;
    return TTF_RenderUTF8_Blended(font.get(), text.c_str(), SDL_Color{c.r, c.g, c.b, c.a});
}

// Takes over t and frees it, so a caller must not touch the surface afterwards.
int Blit(SDL_Renderer* r, SDL_Surface* t, int x, int y)
{
    if (t == nullptr)
        return 0;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(r, t);
    SDL_Rect at{x, y, t->w, t->h};
    SDL_RenderCopy(r, texture, nullptr, &at);
    SDL_DestroyTexture(texture);
    const int h = t->h;
    SDL_FreeSurface(t);
    return h;
}

} // namespace

SDL_Surface* Paint(int w, int h, const std::function<void(SDL_Renderer*)>& paint)
{
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (s == nullptr)
        return nullptr;
    // Zero is alpha 0 in ARGB8888, so whatever paint leaves untouched stays transparent.
    SDL_FillRect(s, nullptr, 0);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    if (r == nullptr) {
        SDL_FreeSurface(s);
        return nullptr;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    paint(r);
    SDL_RenderPresent(r);
    // The software renderer draws into s without owning it; the picture outlives it and belongs to
    // the caller.
    SDL_DestroyRenderer(r);
    return s;
}

void Text(SDL_Renderer* r, const std::string& text, int cx, int cy, int size, Colour c)
{
    SDL_Surface* t = Render(text, size, c, true);
    // A 101 x 20 text centred on (200, 50) starts at x = 200 - 50 = 150 and y = 50 - 10 = 40.
    if (t != nullptr)
        Blit(r, t, cx - t->w / 2, cy - t->h / 2);
}

int TextWidth(const std::string& text, int size, bool bold)
{
    std::unique_ptr<TTF_Font, void (*)(TTF_Font*)> font(TTF_OpenFont(styleart::FontPath(bold).c_str(), size),
                                                       TTF_CloseFont);
    int w = 0, h = 0;
    if (!font || TTF_SizeUTF8(font.get(), text.c_str(), &w, &h) != 0)
        return 0;
    return w;
}

int TextAt(SDL_Renderer* r, const std::string& text, int x, int y, int size, Colour c, bool bold)
{
    return Blit(r, Render(text, size, c, bold), x, y);
}

void TWriter::Save(const std::string& name, SDL_Surface* picture) { Write(name, picture, false); }

void TWriter::SaveJpeg(const std::string& name, SDL_Surface* picture) { Write(name, picture, true); }

void TWriter::Write(const std::string& name, SDL_Surface* picture, bool jpeg)
{
    const std::string file = (std::filesystem::path(mDir) / name).string();
    if (picture == nullptr) {
        std::fprintf(stderr, "style-art: nothing painted for %s\n", file.c_str());
        // Nothing sets mOk back to true, so one failure lasts for the writer's lifetime while
        // later pictures are still written.
        mOk = false;
        return;
    }
    const int result = jpeg ? IMG_SaveJPG(picture, file.c_str(), 90) : IMG_SavePNG(picture, file.c_str());
    SDL_FreeSurface(picture);
    if (result != 0) {
        std::fprintf(stderr, "style-art: cannot write %s: %s\n", file.c_str(), SDL_GetError());
        mOk = false;
    }
}

} // namespace sysart
