#include "terminal/gui/system/TTablePictures.h"

#include <cstdio>

#include "TAppGuiModule.h"
#include "TApplication.h"
#include "terminal/gui/system/TPanelBase.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "guisan/sdl/sdltexture.hpp"

using tavik_sdl2::TAppGuiModule;

namespace {

SDL_Surface* LoadLook(const std::string& file)
{
    SDL_Surface* surface = TAppGuiModule::LoadSurface(file);
    if (surface == nullptr)
        std::printf("Can not load image file %s\n", file.c_str());
    return surface;
}

// Normal, hover and the disabled-or-win look; the separate disabled look
// only when the combined one is missing.
void LoadSet(const std::string& folder, bool track, bool doubleZero, const std::string& width, SDL_Surface*& normal,
             SDL_Surface*& hover, SDL_Surface*& disabled, SDL_Surface*& win)
{
    normal = LoadLook(TTablePictures::FileName(folder, track, doubleZero, width, "_normal.png"));
    hover = LoadLook(TTablePictures::FileName(folder, track, doubleZero, width, "_hover.png"));
    disabled = LoadLook(TTablePictures::FileName(folder, track, doubleZero, width, "_disable_win.png"));
    win = nullptr;
    if (disabled == nullptr) {
        disabled = LoadLook(TTablePictures::FileName(folder, track, doubleZero, width, "_win.png"));
        win = LoadLook(TTablePictures::FileName(folder, track, doubleZero, width, "_disable.png"));
    }
}

gcn::SDLTexture* PanelImage(SDL_Renderer* renderer, SDL_Surface* surface, int w, int h)
{
    SDL_Texture* texture = nullptr;
    if (surface != nullptr && renderer != nullptr) {
        SDL_Texture* whole = SDL_CreateTextureFromSurface(renderer, surface);
        if (whole != nullptr && w > 0 && h > 0) {
            texture = TAppGuiModule::SubImage(whole, 0, 0, w, h);
            SDL_DestroyTexture(whole);
        } else {
            texture = whole;
        }
    }
    // Without its picture a look has no image: an image without texture
    // would stop every drawing of the screen at its size.
    if (texture == nullptr)
        return nullptr;
    auto* image = new gcn::SDLTexture(texture, true);
    image->setBlendMode(0);
    // The panels' own reference, given back when the run ends.
    gcn::Image::incRef(image);
    return image;
}

void Free(SDL_Surface*& surface)
{
    if (surface != nullptr)
        SDL_FreeSurface(surface);
    surface = nullptr;
}

} // namespace

std::string TTablePictures::FileName(const std::string& folder, bool track, bool doubleZero,
                                     const std::string& screenW, const std::string& suffix)
{
    std::string prefix = track ? "Track" : "Screen";
    if (doubleZero)
        prefix = "00_" + prefix;
    return folder + prefix + screenW + suffix;
}

bool TTablePictures::HasTrack(int flavour)
{
    return flavour != tavik_sdl2::FYO_FLAVOUR && flavour != tavik_sdl2::ZELK_FLAVOUR;
}

void TTablePictures::Load(const std::string& folder, int screenW, bool doubleZero, int flavour)
{
    // The width as the parameter stores it.
    std::string width = std::to_string(screenW);
    if (tavik_sdl2::pApp != nullptr) {
        tavik_sdl2::TAppParam* p = tavik_sdl2::pApp->GetParam("ScreenW", 15);
        if (p != nullptr && !p->IsNull())
            width = p->AsString();
    }
    std::printf("Loading images from \"%s\"\n", folder.c_str());
    Release();
    LoadSet(folder, false, doubleZero, width, TSystemGUI::psfcNormal, TSystemGUI::psfcHover,
            TSystemGUI::psfcDisabled, TSystemGUI::psfcWin);
    if (HasTrack(flavour))
        LoadSet(folder, true, doubleZero, width, TSystemGUI::psfcTrackNormal, TSystemGUI::psfcTrackHover,
                TSystemGUI::psfcTrackDisabled, TSystemGUI::psfcTrackWin);
}

void TTablePictures::MakePanelImages(SDL_Renderer* renderer, int screenW, int screenH)
{
    TPanelBase::pimgNormal = PanelImage(renderer, TSystemGUI::psfcNormal, screenW, screenH);
    TPanelBase::pimgHover = PanelImage(renderer, TSystemGUI::psfcHover, screenW, screenH);
    TPanelBase::pimgDisable = PanelImage(renderer, TSystemGUI::psfcDisabled, screenW, screenH);
    if (TSystemGUI::psfcTrackNormal != nullptr || TSystemGUI::psfcTrackHover != nullptr ||
        TSystemGUI::psfcTrackDisabled != nullptr) {
        TPanelBase::pimgNormalTrack = PanelImage(renderer, TSystemGUI::psfcTrackNormal, 0, 0);
        TPanelBase::pimgHoverTrack = PanelImage(renderer, TSystemGUI::psfcTrackHover, 0, 0);
        TPanelBase::pimgDisableTrack = PanelImage(renderer, TSystemGUI::psfcTrackDisabled, 0, 0);
    }
}

void TTablePictures::Release()
{
    for (SDL_Surface** surface :
         {&TSystemGUI::psfcNormal, &TSystemGUI::psfcHover, &TSystemGUI::psfcDisabled, &TSystemGUI::psfcWin,
          &TSystemGUI::psfcTrackNormal, &TSystemGUI::psfcTrackHover, &TSystemGUI::psfcTrackDisabled,
          &TSystemGUI::psfcTrackWin})
        Free(*surface);
}
