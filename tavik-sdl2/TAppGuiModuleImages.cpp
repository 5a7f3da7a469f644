// The GUI module's class-wide image helpers. They draw with the renderer of
// the last window created and put back the render target and draw colour
// they change.
#include "TAppGuiModule.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "MyUtilsImages.h"
#include "TApplication.h"

namespace tavik_sdl2 {

namespace {

// Restores the renderer's target and draw colour on the way out.
class RendererStateGuard {
public:
    // Create the guard before changing anything: what it puts back is the target and colour
    // current at this point.
    explicit RendererStateGuard(SDL_Renderer* renderer)
        : mRenderer(renderer), mTarget(SDL_GetRenderTarget(renderer))
    {
        SDL_GetRenderDrawColor(renderer, &mR, &mG, &mB, &mA);
    }
    // A null mTarget means the window itself was the target, and SDL_SetRenderTarget takes null
    // for exactly that.
    ~RendererStateGuard()
    {
        SDL_SetRenderTarget(mRenderer, mTarget);
        SDL_SetRenderDrawColor(mRenderer, mR, mG, mB, mA);
    }
    // A copy would restore a second time, at whatever later moment it was destroyed.
    RendererStateGuard(const RendererStateGuard&) = delete;
    RendererStateGuard& operator=(const RendererStateGuard&) = delete;

private:
    SDL_Renderer* mRenderer;
    SDL_Texture* mTarget;
    Uint8 mR = 0, mG = 0, mB = 0, mA = 0;
};

// A new 32-bit surface keyed on (r, g, b) and filled with it.
SDL_Surface* Keyed(SDL_Surface* surface, int r, int g, int b)
{
    // Null passes through, so CreateSurface and CreateSurfaceFrom can hand over SDL's result
    // unchecked.
    if (surface == nullptr)
        return nullptr;
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    // With the masks used below, the default (255, 0, 255) maps to 0x00FF00FF. Filling with the
    // same value makes the whole surface transparent until something is drawn on it.
    Uint32 key = SDL_MapRGB(surface->format, static_cast<Uint8>(r), static_cast<Uint8>(g), static_cast<Uint8>(b));
    SDL_SetColorKey(surface, SDL_TRUE, key);
    SDL_FillRect(surface, nullptr, key);
    return surface;
}

} // namespace

void TAppGuiModule::SetGlobalPixelFormat(const SDL_PixelFormat& format)
{
    mGlobalPixelFormat = format;
    // The copy must not point into a format that its owner frees.
    mGlobalPixelFormat.palette = nullptr;
    mGlobalPixelFormat.next = nullptr;
}

// The flags and the colour are ignored. The decoded surface is only a step on the way and is freed
// here; the caller destroys the returned texture.
SDL_Texture* TAppGuiModule::LoadImage(const std::string& file, bool, bool, int, int, int)
{
    if (file.empty())
        return nullptr;
    SDL_Surface* loaded = MyUtils::LoadSurface(file);
    if (loaded == nullptr) {
        std::printf("\n*******************TAppGuiModule::LoadImage: Unable to load image file: %s\n\n", file.c_str());
        return nullptr;
    }
    SDL_Texture* copy = TextureFromSurface(loaded, 0, 0, loaded->w, loaded->h);
    SDL_FreeSurface(loaded);
    return copy;
}

namespace {

// A decoded picture as the module hands it out.
SDL_Surface* Finished(SDL_Surface* surface, const std::string& file)
{
    // A failed picture stays null, which LoadSurfaces relies on to keep its results lined up with
    // the files.
    if (surface == nullptr) {
        std::printf("Error loading: %s\n", file.c_str());
        return nullptr;
    }
    SDL_SetSurfaceBlendMode(surface, SDL_BLENDMODE_BLEND);
    return surface;
}

} // namespace

SDL_Surface* TAppGuiModule::LoadSurface(const std::string& file, bool, bool, int, int, int)
{
    if (file.empty())
        return nullptr;
    return Finished(MyUtils::LoadSurface(file), file);
}

std::vector<SDL_Surface*> TAppGuiModule::LoadSurfaces(const std::vector<std::string>& files)
{
    // ARGB8888 lets TextureFromSurface upload the pixels directly, without its conversion loop.
    std::vector<SDL_Surface*> surfaces = MyUtils::LoadSurfaces(files, SDL_PIXELFORMAT_ARGB8888);
    // Result k is taken to belong to files[k]; a picture that failed keeps its place as a null
    // entry.
    for (size_t k = 0; k < surfaces.size(); ++k)
        surfaces[k] = Finished(surfaces[k], files[k]);
    return surfaces;
}

SDL_Texture* TAppGuiModule::SubImage(SDL_Texture* source, int x, int y, int w, int h)
{
    if (source == nullptr)
        return nullptr;
    // CreateLayer also returns null when there is no renderer, so the code after the check can
    // count on having one. It has restored the target by then, and the guard below saves the
    // caller's.
    SDL_Texture* layer = CreateLayer(mGlobalPixelFormat, w, h, true, 0, 0, 0, 32);
    if (layer == nullptr)
        return nullptr;
    RendererStateGuard restore(mpGUIRendererStatic);
    SDL_BlendMode sourceMode = SDL_BLENDMODE_NONE;
    // The source belongs to the caller, so its blend mode is saved here and put back after the
    // copy.
    SDL_GetTextureBlendMode(source, &sourceMode);
    // A plain copy: the source's pixels, alpha included, replace the layer's.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetRenderTarget(mpGUIRendererStatic, layer);
    SDL_Rect area = {x, y, w, h};
    // The null destination means the whole layer. It is as large as the area, so an area inside
    // the source is copied without scaling.
    SDL_RenderCopy(mpGUIRendererStatic, source, &area, nullptr);
    SDL_SetTextureBlendMode(source, sourceMode);
    return layer;
}

SDL_Texture* TAppGuiModule::TextureFromSurface(SDL_Surface* source, int x, int y, int w, int h)
{
    // The area must lie wholly inside the picture: in one 100 wide, x = 90 with w = 10 passes and
    // w = 11 gives null. The positive w also protects the division by w below.
    if (source == nullptr || mpGUIRendererStatic == nullptr || w <= 0 || h <= 0 || x < 0 || y < 0 ||
        x + w > source->w || y + h > source->h)
        return nullptr;
    // A keyed or paletted picture goes through a texture of its own, which
    // turns the key into transparency.
    if (SDL_HasColorKey(source) || source->format->palette != nullptr || source->format->BytesPerPixel < 2) {
        SDL_Texture* whole = SDL_CreateTextureFromSurface(mpGUIRendererStatic, source);
        if (whole == nullptr)
            return nullptr;
        // SubImage copies without blending, so the transparency made from the key reaches the
        // piece. The whole texture is needed only until then.
        SDL_Texture* piece = SubImage(whole, x, y, w, h);
        SDL_DestroyTexture(whole);
        return piece;
    }
    // Render-target access as in CreateLayer, so the result can be drawn into like any layer.
    SDL_Texture* texture =
        SDL_CreateTexture(mpGUIRendererStatic, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (texture == nullptr)
        return nullptr;
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    // For a surface that needs locking, the pixel pointer holds only while it is locked, so it is
    // read after this.
    if (SDL_MUSTLOCK(source))
        SDL_LockSurface(source);
    const Uint32 format = source->format->format;
    // Address of the area's top left pixel, in bytes: with x = 2, y = 3, a pitch of 400 and 4
    // bytes per pixel it is 3 * 400 + 2 * 4 = 1208 past the start.
    const auto* first = static_cast<const Uint8*>(source->pixels) + static_cast<size_t>(y) * source->pitch +
                        static_cast<size_t>(x) * source->format->BytesPerPixel;
    bool copied = true;
    if (format == SDL_PIXELFORMAT_ARGB8888) {
        // Passing the source's own pitch makes SDL step over the rest of each picture row outside
        // the area.
        copied = SDL_UpdateTexture(texture, nullptr, first, source->pitch) == 0;
    } else {
        // Other pixel formats converted a band of rows at a time through
        // one small buffer.
        const int band = std::max(1, std::min(h, 65536 / w));
        std::vector<Uint32> rows(static_cast<size_t>(w) * band);
        for (int top = 0; top < h && copied; top += band) {
            // The last band may be shorter: 100 rows in bands of 65 go as 65 and then 35.
            const int n = std::min(band, h - top);
            SDL_Rect area = {0, top, w, n};
            copied = SDL_ConvertPixels(w, n, format, first + static_cast<size_t>(top) * source->pitch, source->pitch,
                                       SDL_PIXELFORMAT_ARGB8888, rows.data(), w * 4) == 0 &&
                     SDL_UpdateTexture(texture, &area, rows.data(), w * 4) == 0;
        }
    }
    // Unlock before either return below, on failure as well.
    if (SDL_MUSTLOCK(source))
        SDL_UnlockSurface(source);
    if (!copied) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    return texture;
}

SDL_Surface* TAppGuiModule::SubSurface(SDL_Surface* source, int x, int y, int w, int h)
{
    if (source == nullptr)
        return nullptr;
    // The new surface is filled with its key colour, so where the area reaches past the source,
    // the blit is clipped and those pixels stay transparent.
    SDL_Surface* surface = CreateSurface(mGlobalPixelFormat, w, h, true, 255, 0, 255, 32);
    if (surface == nullptr)
        return nullptr;
    SDL_Rect area = {x, y, w, h};
    SDL_BlitSurface(source, &area, surface, nullptr);
    return surface;
}

SDL_Texture* TAppGuiModule::CreateLayer(const SDL_PixelFormat&, int width, int height, bool, int r, int g, int b,
                                        int)
{
    if (mpGUIRendererStatic == nullptr)
        return nullptr;
    SDL_Texture* layer =
        SDL_CreateTexture(mpGUIRendererStatic, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (layer == nullptr)
        return nullptr;
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_NONE);
    {
        // The inner block ends the guard's life, so the caller's target and colour are back before
        // the layer is returned.
        RendererStateGuard restore(mpGUIRendererStatic);
        // Transparent in every style; only the colour of the clear pixels differs.
        bool keepsColour = TerminalFlavour == KORVA_FLAVOUR || TerminalFlavour == UDN_FLAVOUR ||
                           TerminalFlavour == MORVELT_FLAVOUR;
        SDL_SetRenderTarget(mpGUIRendererStatic, layer);
        // The colour under alpha 0 does not show when the layer is blended, but a copy without
        // blending, such as SubImage's, carries it along.
        if (keepsColour)
            SDL_SetRenderDrawColor(mpGUIRendererStatic, static_cast<Uint8>(r), static_cast<Uint8>(g),
                                   static_cast<Uint8>(b), 0);
        else
            SDL_SetRenderDrawColor(mpGUIRendererStatic, 0, 0, 0, 0);
        // A new target texture has undefined contents. The clear writes the draw colour as it is,
        // alpha 0 included, instead of blending it.
        SDL_RenderClear(mpGUIRendererStatic);
    }
    SDL_SetTextureBlendMode(layer, SDL_BLENDMODE_BLEND);
    return layer;
}

SDL_Surface* TAppGuiModule::CreateSurface(const SDL_PixelFormat&, int width, int height, bool, int r, int g, int b,
                                          int)
{
    // The alpha mask is 0, so transparency comes from the colour key alone.
    return Keyed(SDL_CreateRGBSurface(0, width, height, 32, 0xFF0000, 0xFF00, 0xFF, 0), r, g, b);
}

SDL_Surface* TAppGuiModule::CreateSurfaceFrom(Uint32* pixels, int width, int height, int r, int g, int b)
{
    // SDL uses the caller's memory and does not free it with the surface. Keyed fills it with the
    // key colour, so earlier contents are lost.
    return Keyed(SDL_CreateRGBSurfaceFrom(pixels, width, height, 32, width * 4, 0xFF0000, 0xFF00, 0xFF, 0), r, g, b);
}

SDL_Texture* TAppGuiModule::GetSlideFromImage(SDL_Texture* source, int slideWidth, int slideHeight, int index)
{
    // A slide without size would divide by zero.
    if (source == nullptr || index < 0 || slideWidth <= 0 || slideHeight <= 0)
        return nullptr;
    int w = 0, h = 0;
    // If the query fails, both sizes stay 0, match no slide size and lead to null.
    SDL_QueryTexture(source, nullptr, nullptr, &w, &h);
    SDL_Rect slide = {0, 0, slideWidth, slideHeight};
    // Height is compared first, so a strip as high as one slide is read from left to right. For
    // 350 x 50 with slides of 100 x 50, 350 / 100 gives 3 slides: index 2 starts at x = 200, index
    // 3 is null and the last 50 columns are ignored.
    if (h == slideHeight) {
        if (index >= w / slideWidth)
            return nullptr;
        slide.x = index * slideWidth;
    } else if (w == slideWidth) {
        if (index >= h / slideHeight)
            return nullptr;
        slide.y = index * slideHeight;
    } else {
        return nullptr;
    }
    return SubImage(source, slide.x, slide.y, slide.w, slide.h);
}

SDL_Rect* TAppGuiModule::CreateRect(int x, int y, int w, int h)
{
    // The rectangle is shared: the next call overwrites it, so use the result before then and do
    // not free it. CreateRect2 has a separate one for when two are needed at once.
    GlobalRect = {x, y, w, h};
    return &GlobalRect;
}

SDL_Rect* TAppGuiModule::CreateRect2(int x, int y, int w, int h)
{
    GlobalRect2 = {x, y, w, h};
    return &GlobalRect2;
}

} // namespace tavik_sdl2
