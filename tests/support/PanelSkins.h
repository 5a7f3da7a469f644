#pragma once
// The full-screen skins of the table and racetrack views as the GUI module
// loads them for the player panels: flat colours (normal dark green, pressed
// bright green, disabled dark red; the racetrack's in blue), so a button's
// state shows in its pixels. Freed with the object, while its renderer is
// still there: declare it after the harness that owns the renderer.
#include <SDL2/SDL.h>

#include <array>
#include <memory>

#include "guisan/sdl/sdltexture.hpp"
#include "support/GuiTestApplication.h"
#include "terminal/gui/panel/TPanelBase.h"

struct PanelSkins {
    PanelSkins(SDL_Renderer* renderer, int w, int h)
    {
        const std::array<Uint8, 3> colours[] = {{0, 90, 0}, {0, 200, 0}, {90, 0, 0},
                                                 {0, 0, 90}, {0, 0, 200}, {90, 0, 90}};
        for (size_t i = 0; i < mSkins.size(); ++i) {
            const auto& c = colours[i];
            mSkins[i].reset(new gcn::SDLTexture(MakeTexture(renderer, w, h, c[0], c[1], c[2]), true));
            *Statics()[i] = mSkins[i].get();
        }
    }
    // The skins are ours even when a fixture has already cleared the panel
    // statics (ResetPanelStatics only drops the pointers); the statics are
    // cleared here only while they still show our skins.
    ~PanelSkins()
    {
        for (size_t i = 0; i < mSkins.size(); ++i)
            if (*Statics()[i] == mSkins[i].get())
                *Statics()[i] = nullptr;
    }
    PanelSkins(const PanelSkins&) = delete;
    PanelSkins& operator=(const PanelSkins&) = delete;

private:
    static std::array<gcn::SDLTexture**, 6> Statics()
    {
        return {&TPanelBase::pimgNormal,      &TPanelBase::pimgHover,      &TPanelBase::pimgDisable,
                &TPanelBase::pimgNormalTrack, &TPanelBase::pimgHoverTrack, &TPanelBase::pimgDisableTrack};
    }
    std::array<std::unique_ptr<gcn::SDLTexture>, 6> mSkins;
};
