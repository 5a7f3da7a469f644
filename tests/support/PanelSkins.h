#pragma once
// The full-screen skins of the table and racetrack views as the GUI module
// loads them for the player panels: flat colours (normal dark green, pressed
// bright green, disabled dark red; the racetrack's in blue), so a button's
// state shows in its pixels. Freed with the object.
#include <SDL2/SDL.h>

#include "guisan/sdl/sdltexture.hpp"
#include "support/GuiTestApplication.h"
#include "terminal/gui/TPanelBase.h"

struct PanelSkins {
    PanelSkins(SDL_Renderer* renderer, int w, int h)
    {
        auto make = [renderer, w, h](Uint8 r, Uint8 g, Uint8 b) {
            return new gcn::SDLTexture(MakeTexture(renderer, w, h, r, g, b), true);
        };
        TPanelBase::pimgNormal = make(0, 90, 0);
        TPanelBase::pimgHover = make(0, 200, 0);
        TPanelBase::pimgDisable = make(90, 0, 0);
        TPanelBase::pimgNormalTrack = make(0, 0, 90);
        TPanelBase::pimgHoverTrack = make(0, 0, 200);
        TPanelBase::pimgDisableTrack = make(90, 0, 90);
    }
    ~PanelSkins()
    {
        for (gcn::SDLTexture** skin : {&TPanelBase::pimgNormal, &TPanelBase::pimgHover, &TPanelBase::pimgDisable,
                                       &TPanelBase::pimgNormalTrack, &TPanelBase::pimgHoverTrack,
                                       &TPanelBase::pimgDisableTrack}) {
            delete *skin;
            *skin = nullptr;
        }
    }
    PanelSkins(const PanelSkins&) = delete;
    PanelSkins& operator=(const PanelSkins&) = delete;
};
