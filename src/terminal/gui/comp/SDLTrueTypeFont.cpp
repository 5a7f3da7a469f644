/*
 * Opens one font file at one size and turns whole texts into surfaces. Both draw methods go
 * through render, which leaves the graphics, the rectangles and the surface in members for the
 * next step, so a second text must not start in between. drawString draws the surface and frees
 * it; drawString2 draws nothing and leaves the surface for the caller to free.
 */
#include "terminal/gui/comp/SDLTrueTypeFont.h"

#include <SDL2/SDL2_rotozoom.h>

#include <memory>

#include "guisan/exception.hpp"
#include "guisan/sdl/sdltexturegraphics.hpp"

namespace gcn {

SDLTrueTypeFont::SDLTrueTypeFont(const std::string& filename, int size) : mFilename(filename)
{
    mFont = TTF_OpenFont(filename.c_str(), size);
    if (mFont == nullptr)
        throw GCN_EXCEPTION(std::string("Cannot open the TrueType font ") + filename + ": " + SDL_GetError());
    TTF_SetFontKerning(mFont, 1);
}

SDLTrueTypeFont::~SDLTrueTypeFont()
{
    if (mFont != nullptr)
        TTF_CloseFont(mFont);
}

int SDLTrueTypeFont::getWidth(const std::string& text) const
{
    int w = 0;
    int h = 0;
    // Measures the upright text; a waiting rotation is not counted.
    TTF_SizeUTF8(mFont, text.c_str(), &w, &h);
    return w;
}

int SDLTrueTypeFont::getHeight() const
{
    return TTF_FontHeight(mFont) + mRowSpacing;
}

int SDLTrueTypeFont::setRotation(double rotationDeg)
{
    mRotation = rotationDeg;
    return 0;
}

void SDLTrueTypeFont::setStyleNormal()
{
    // SDL_ttf drops its cached glyphs when a style is set, so it is set only when it differs.
    if (TTF_GetFontStyle(mFont) != TTF_STYLE_NORMAL)
        TTF_SetFontStyle(mFont, TTF_STYLE_NORMAL);
}

void SDLTrueTypeFont::setStyleBold()
{
    if ((TTF_GetFontStyle(mFont) & TTF_STYLE_BOLD) == 0)
        TTF_SetFontStyle(mFont, TTF_STYLE_BOLD);
}

SDL_Surface* SDLTrueTypeFont::render(Graphics* graphics, const std::string& text, int x, int y,
                                     const char* function)
{
    if (text.empty())
        return nullptr;
    sdl_graphics = dynamic_cast<SDLTextureGraphics*>(graphics);
    if (sdl_graphics == nullptr)
        throw Exception("The TrueType font draws only on SDL texture graphics.", function, __FILE__, __LINE__);
    // Half the row spacing goes above the text, which centres it in the height getHeight reports:
    // a spacing of 6 moves it down by 3.
    yoffset = mRowSpacing >> 1;
    col = sdl_graphics->getColor();
    sdl_col.r = static_cast<Uint8>(col.r);
    sdl_col.g = static_cast<Uint8>(col.g);
    sdl_col.b = static_cast<Uint8>(col.b);
    sdl_col.a = 255;
    SDL_Surface* surface = mAntiAlias ? TTF_RenderUTF8_Blended(mFont, text.c_str(), sdl_col)
                                      : TTF_RenderUTF8_Solid(mFont, text.c_str(), sdl_col);
    if (surface == nullptr)
        return nullptr;
    if (mRotation > 0) {
        // The rotation makes a new surface, so the upright one is freed at once, even if rotating
        // failed.
        SDL_Surface* rotated = rotozoomSurfaceXY(surface, mRotation, 1.0, 1.0, 0);
        SDL_FreeSurface(surface);
        surface = rotated;
        if (surface == nullptr) {
            mRotation = 0;
            return nullptr;
        }
    }
    // Sizes are taken after the rotation: x and y place the corner of the rotated picture's box.
    src = {0, 0, surface->w, surface->h};
    dst = {x, y + yoffset, surface->w, surface->h};
    text_surface_last = surface;
    return surface;
}

void SDLTrueTypeFont::drawString(Graphics* graphics, const std::string& text, int x, int y)
{
    SDL_Surface* surface = render(graphics, text, x, y, "drawString");
    if (surface == nullptr)
        return;
    mRotation = 0;
    // The owner frees the surface even when the drawing throws.
    std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)> owned(surface, SDL_FreeSurface);
    text_surface_last = nullptr;
    sdl_graphics->drawSDLSurface(surface, src, dst);
}

SDL_Surface* SDLTrueTypeFont::drawString2(Graphics* graphics, const std::string& text, int x, int y)
{
    SDL_Surface* surface = render(graphics, text, x, y, "drawString2");
    mRotation = 0;
    text_surface_last = nullptr;
    return surface;
}

} // namespace gcn
