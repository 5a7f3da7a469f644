#include "terminal/gui/system/TTablePictures.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "MyUtilsImages.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "terminal/gui/comp/TTableSurfaces.h"
#include "terminal/gui/comp/TFirstDrawImage.h"
#include "terminal/gui/panel/TPanelBase.h"
#include "guisan/sdl/sdltexture.hpp"

using tavik_sdl2::TAppGuiModule;

namespace {

// The file each surface was decoded from.
std::map<SDL_Surface**, std::string> gFiles;
// The texture the normal screen was decoded into, psfcNormal a view of its
// pixels; until the panel images take it.
SDL_Texture* gNormalPixels = nullptr;

// Whether the PNG carries a gamma, chromaticity or colour profile chunk
// before its pixels: the file's colours then depend on the decoder.
bool HasColourChunks(const std::string& file)
{
    std::ifstream in(file, std::ios::binary);
    unsigned char head[8];
    if (!in.read(reinterpret_cast<char*>(head), sizeof head))
        return true;
    for (;;) {
        unsigned char chunk[8];
        if (!in.read(reinterpret_cast<char*>(chunk), sizeof chunk))
            return true;
        const unsigned long length = (static_cast<unsigned long>(chunk[0]) << 24) | (chunk[1] << 16) |
                                     (chunk[2] << 8) | chunk[3];
        const std::string type(reinterpret_cast<char*>(chunk + 4), 4);
        if (type == "IDAT")
            return false;
        if (type == "gAMA" || type == "cHRM" || type == "iCCP" || type == "sBIT")
            return true;
        if (!in.seekg(static_cast<std::streamoff>(length) + 4, std::ios::cur))
            return true;
    }
}

// On the software renderer a texture's pixels are plain memory that stays
// in place: the normal screen, an 8-bit RGB(A) PNG, is decoded straight
// into the texture of the panels' background and the decoded surface is a
// view of it, so the screen is not held twice. Null elsewhere (the picture
// is then decoded as the others).
SDL_Texture* DecodeIntoTexture(const std::string& file, SDL_Surface** view)
{
    tavik_sdl2::TAppGuiModule* gui = tavik_sdl2::pApp != nullptr ? tavik_sdl2::pApp->GUI() : nullptr;
    SDL_Renderer* renderer = gui != nullptr ? gui->GetRenderer() : nullptr;
    SDL_RendererInfo info;
    if (renderer == nullptr || SDL_GetRendererInfo(renderer, &info) != 0 || info.name == nullptr ||
        std::strcmp(info.name, "software") != 0 || HasColourChunks(file))
        return nullptr;
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (png_image_begin_read_from_file(&image, file.c_str()) == 0)
        return nullptr;
    const int w = static_cast<int>(image.width), h = static_cast<int>(image.height);
    if ((image.format & (PNG_FORMAT_FLAG_COLOR | PNG_FORMAT_FLAG_LINEAR | PNG_FORMAT_FLAG_COLORMAP)) !=
            PNG_FORMAT_FLAG_COLOR ||
        w <= 0 || h <= 0) {
        png_image_free(&image);
        return nullptr;
    }
    // ARGB8888 as it lies in memory.
    image.format = SDL_BYTEORDER == SDL_LIL_ENDIAN ? PNG_FORMAT_BGRA : PNG_FORMAT_ARGB;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    void* pixels = nullptr;
    int pitch = 0;
    if (texture == nullptr || SDL_LockTexture(texture, nullptr, &pixels, &pitch) != 0) {
        png_image_free(&image);
        if (texture != nullptr)
            SDL_DestroyTexture(texture);
        return nullptr;
    }
    const bool read = png_image_finish_read(&image, nullptr, pixels, pitch, nullptr) != 0;
    SDL_UnlockTexture(texture);
    png_image_free(&image);
    *view = read ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888) : nullptr;
    if (*view == nullptr) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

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
    // The table's normal screen into its texture while the others decode.
    std::vector<SDL_Surface*> looks(files.size(), nullptr);
    const size_t first = !sets.empty() && !sets[0].track ? 1 : 0;
    {
        MyUtils::SurfaceBatch batch(std::vector<std::string>(files.begin() + static_cast<long>(first), files.end()),
                                    SDL_PIXELFORMAT_ARGB8888);
        if (first == 1)
            gNormalPixels = DecodeIntoTexture(files[0], &looks[0]);
        for (size_t i = 0; i < batch.size(); ++i) {
            looks[first + i] = batch.Take(i);
            if (looks[first + i] != nullptr)
                SDL_SetSurfaceBlendMode(looks[first + i], SDL_BLENDMODE_BLEND);
        }
    }
    if (first == 1 && looks[0] == nullptr)
        looks[0] = TAppGuiModule::LoadSurfaces({files[0]})[0];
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

gcn::SDLTexture* PanelImage(SDL_Texture* texture)
{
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
    return PanelImage(texture);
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
        {false, &TTableSurfaces::psfcNormal, &TTableSurfaces::psfcHover, &TTableSurfaces::psfcDisabled, &TTableSurfaces::psfcWin}};
    if (HasTrack(flavour))
        sets.push_back({true, &TTableSurfaces::psfcTrackNormal, &TTableSurfaces::psfcTrackHover,
                        &TTableSurfaces::psfcTrackDisabled, &TTableSurfaces::psfcTrackWin});
    LoadSets(folder, doubleZero, width, sets);
}

void TTablePictures::MakePanelImages(SDL_Renderer* renderer, int screenW, int screenH)
{
    // The normal look is the screen's background; the others only give the
    // panels' buttons their pieces, cut from the decoded pixels.
    SDL_Surface* normal = TTableSurfaces::psfcNormal;
    if (gNormalPixels != nullptr && normal != nullptr && (screenW <= 0 || screenW == normal->w) &&
        (screenH <= 0 || screenH == normal->h)) {
        // The texture the screen was decoded into is the background itself.
        TPanelBase::pimgNormal = PanelImage(gNormalPixels);
        gNormalPixels = nullptr;
    } else {
        TPanelBase::pimgNormal = PanelImage(renderer, normal, screenW, screenH);
    }
    TPanelBase::pimgHover = CutSource(&TTableSurfaces::psfcHover, screenW, screenH);
    TPanelBase::pimgDisable = CutSource(&TTableSurfaces::psfcDisabled, screenW, screenH);
    if (TTableSurfaces::psfcTrackNormal != nullptr || TTableSurfaces::psfcTrackHover != nullptr ||
        TTableSurfaces::psfcTrackDisabled != nullptr) {
        TPanelBase::pimgNormalTrack = CutSource(&TTableSurfaces::psfcTrackNormal, 0, 0);
        TPanelBase::pimgHoverTrack = CutSource(&TTableSurfaces::psfcTrackHover, 0, 0);
        TPanelBase::pimgDisableTrack = CutSource(&TTableSurfaces::psfcTrackDisabled, 0, 0);
    }
}

void TTablePictures::Release()
{
    for (gcn::SDLTexture* look : {TPanelBase::pimgHover, TPanelBase::pimgDisable, TPanelBase::pimgNormalTrack,
                                  TPanelBase::pimgHoverTrack, TPanelBase::pimgDisableTrack})
        if (auto* source = dynamic_cast<TFirstDrawImage*>(look))
            source->ForgetDecoded();
    for (SDL_Surface** surface :
         {&TTableSurfaces::psfcNormal, &TTableSurfaces::psfcHover, &TTableSurfaces::psfcDisabled, &TTableSurfaces::psfcWin,
          &TTableSurfaces::psfcTrackNormal, &TTableSurfaces::psfcTrackHover, &TTableSurfaces::psfcTrackDisabled,
          &TTableSurfaces::psfcTrackWin})
        Free(*surface);
    // The normal screen's pixels, when no panel image took them.
    if (gNormalPixels != nullptr)
        SDL_DestroyTexture(gNormalPixels);
    gNormalPixels = nullptr;
}
