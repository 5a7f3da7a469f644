/*
 * Lays a translucent black rectangle over its own full area, so what was drawn earlier shows
 * through darkened.
 */
#include "terminal/gui/styles/TScreenVeil.h"

#include "guisan/sdl/sdltexturegraphics.hpp"

TScreenVeil::TScreenVeil(gcn::Container* parent, int width, int height) : TPanelBase(parent, 0, 0, width, height)
{
    // A ground of its own: what lies under it is its, not the player's.
    setBackgroundColor(gcn::Color(0, 0, 0));
    setFocusable(false);
}

void TScreenVeil::draw(gcn::Graphics* graphics)
{
    auto* sdl = dynamic_cast<gcn::SDLTextureGraphics*>(graphics);
    SDL_Renderer* renderer = sdl != nullptr ? sdl->getTarget() : nullptr;
    SDL_BlendMode was = SDL_BLENDMODE_NONE;
    // SDL ignores alpha unless the renderer blends, so blending is switched on for the fill and
    // the former mode restored for later drawing.
    if (renderer != nullptr) {
        SDL_GetRenderDrawBlendMode(renderer, &was);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    }
    graphics->setColor(gcn::Color(0, 0, 0));
    graphics->setAlpha(kDim);
    graphics->fillRectangle(gcn::Rectangle(0, 0, getWidth(), getHeight()));
    graphics->setAlpha(255);
    if (renderer != nullptr)
        SDL_SetRenderDrawBlendMode(renderer, was);
}
