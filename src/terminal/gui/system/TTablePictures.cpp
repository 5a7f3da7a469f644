#include "terminal/gui/system/TTablePictures.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include "TAppGuiModule.h"
#include "TApplication.h"
#include "terminal/gui/system/TFirstDrawImage.h"
#include "terminal/gui/system/TPanelBase.h"
#include "terminal/gui/system/TSystemGUI.h"
#include "guisan/sdl/sdltexture.hpp"

using tavik_sdl2::TAppGuiModule;

namespace {

// The file each surface was decoded from.
std::map<SDL_Surface**, std::string> gFiles;

void Look(SDL_Surface** slot, SDL_Surface* surface, const std::string& file)
{
    if (surface == nullptr)
        std::printf("Can not load image file %s\n", file.c_str());
    *slot = surface;
    gFiles[slot] = file;
}

struct LookSet {
    bool track;
    SDL_Surface** normal;
    SDL_Surface** hover;
    SDL_Surface** disabled;
    SDL_Surface** win;
};

// Normal, hover and the disabled-or-win look of each set, decoded at once;
// the separate disabled look only when the combined one is missing.
void LoadSets(const std::string& folder, bool doubleZero, const std::string& width, const std::vector<LookSet>& sets)
{
    auto name = [&](bool track, const char* suffix) {
        return TTablePictures::FileName(folder, track, doubleZero, width, suffix);
    };
    const char* const kLooks[3] = {"_normal.png", "_hover.png", "_disable_win.png"};
    std::vector<std::string> files;
    for (const LookSet& set : sets)
        for (const char* look : kLooks)
            files.push_back(name(set.track, look));
    std::vector<SDL_Surface*> looks = TAppGuiModule::LoadSurfaces(files);
    std::vector<std::string> separate;
    for (size_t k = 0; k < sets.size(); ++k) {
        Look(sets[k].normal, looks[3 * k], files[3 * k]);
        Look(sets[k].hover, looks[3 * k + 1], files[3 * k + 1]);
        Look(sets[k].disabled, looks[3 * k + 2], files[3 * k + 2]);
        *sets[k].win = nullptr;
        if (*sets[k].disabled == nullptr) {
            separate.push_back(name(sets[k].track, "_win.png"));
            separate.push_back(name(sets[k].track, "_disable.png"));
        }
    }
    if (separate.empty())
        return;
    std::vector<SDL_Surface*> split = TAppGuiModule::LoadSurfaces(separate);
    size_t at = 0;
    for (const LookSet& set : sets)
        if (*set.disabled == nullptr) {
            Look(set.disabled, split[at], separate[at]);
            Look(set.win, split[at + 1], separate[at + 1]);
            at += 2;
        }
}

gcn::SDLTexture* PanelImage(SDL_Renderer* renderer, SDL_Surface* surface, int w, int h)
{
    SDL_Texture* texture = nullptr;
    // Straight from the decoded pixels where the screen's area is inside the
    // picture: no whole-picture texture to cut it from.
    if (surface != nullptr && renderer != nullptr)
        texture = TAppGuiModule::TextureFromSurface(surface, 0, 0, w > 0 ? w : surface->w, h > 0 ? h : surface->h);
    if (texture == nullptr && surface != nullptr && renderer != nullptr) {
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

// A look the panels cut pieces from: no texture of the whole screen unless
// it is drawn or cut once the decoded pixels are gone.
gcn::SDLTexture* CutSource(SDL_Surface** slot, int w, int h)
{
    if (*slot == nullptr)
        return nullptr;
    const int width = w > 0 ? std::min(w, (*slot)->w) : (*slot)->w;
    const int height = h > 0 ? std::min(h, (*slot)->h) : (*slot)->h;
    // With the panels' own reference, given back when the run ends.
    return TFirstDrawImage::FromDecoded(gFiles[slot], *slot, width, height, 0);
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
    std::vector<LookSet> sets = {
        {false, &TSystemGUI::psfcNormal, &TSystemGUI::psfcHover, &TSystemGUI::psfcDisabled, &TSystemGUI::psfcWin}};
    if (HasTrack(flavour))
        sets.push_back({true, &TSystemGUI::psfcTrackNormal, &TSystemGUI::psfcTrackHover,
                        &TSystemGUI::psfcTrackDisabled, &TSystemGUI::psfcTrackWin});
    LoadSets(folder, doubleZero, width, sets);
}

void TTablePictures::MakePanelImages(SDL_Renderer* renderer, int screenW, int screenH)
{
    // The normal look is the screen's background; the others only give the
    // panels' buttons their pieces, cut from the decoded pixels.
    TPanelBase::pimgNormal = PanelImage(renderer, TSystemGUI::psfcNormal, screenW, screenH);
    TPanelBase::pimgHover = CutSource(&TSystemGUI::psfcHover, screenW, screenH);
    TPanelBase::pimgDisable = CutSource(&TSystemGUI::psfcDisabled, screenW, screenH);
    if (TSystemGUI::psfcTrackNormal != nullptr || TSystemGUI::psfcTrackHover != nullptr ||
        TSystemGUI::psfcTrackDisabled != nullptr) {
        TPanelBase::pimgNormalTrack = CutSource(&TSystemGUI::psfcTrackNormal, 0, 0);
        TPanelBase::pimgHoverTrack = CutSource(&TSystemGUI::psfcTrackHover, 0, 0);
        TPanelBase::pimgDisableTrack = CutSource(&TSystemGUI::psfcTrackDisabled, 0, 0);
    }
}

void TTablePictures::Release()
{
    for (gcn::SDLTexture* look : {TPanelBase::pimgHover, TPanelBase::pimgDisable, TPanelBase::pimgNormalTrack,
                                  TPanelBase::pimgHoverTrack, TPanelBase::pimgDisableTrack})
        if (auto* source = dynamic_cast<TFirstDrawImage*>(look))
            source->ForgetDecoded();
    for (SDL_Surface** surface :
         {&TSystemGUI::psfcNormal, &TSystemGUI::psfcHover, &TSystemGUI::psfcDisabled, &TSystemGUI::psfcWin,
          &TSystemGUI::psfcTrackNormal, &TSystemGUI::psfcTrackHover, &TSystemGUI::psfcTrackDisabled,
          &TSystemGUI::psfcTrackWin})
        Free(*surface);
}
