#include "MyUtilsImages.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <functional>
#include <mutex>
#include <shared_mutex>
#include <system_error>
#include <thread>

namespace MyUtils {

SDLTextures loaderTexture;
SDLSurfaces loaderSurface;

namespace {

class DimmedTextures : public SDLTextures {
protected:
    SDL_Texture* CreateNew(const std::string& Name) override
    {
        SDL_Texture* texture = SDLTextures::CreateNew(Name);
        if (texture != nullptr)
            SDL_SetTextureAlphaMod(texture, 128);
        return texture;
    }
};

DimmedTextures loaderDimmedTexture;

std::string mImageDir;

// SDL makes the one pixel format of a kind for the first picture of that
// kind and hands it to every later one, under a spin lock of its own that
// the thread sanitizer cannot see. Loaders on several threads (the sprite
// animations) take their turn here, so the thread that made a format is
// seen to come before every thread that reads it. A batch's workers share
// their turn: they touch the formats only inside SDL, and the caller takes
// their pictures after them.
std::shared_mutex gSurfaceLoadLock;

const char* const FALLBACK_EXTENSIONS[] = {".png", ".jpg", ".jpeg", ".webp", ".tiff", ".gif", ".exif", ".bmp"};

// Loads the path as given, then under its stem with each fallback extension.
template <typename Picture>
Picture* LoadWithFallback(const std::string& path, const std::function<Picture*(const std::string&)>& load)
{
    // Only the file name's own extension counts: a point in a folder name
    // (a checkout under "tmp.X1") is no extension.
    const size_t point = path.rfind('.');
    const size_t slash = path.rfind('/');
    const bool hasExtension = point != std::string::npos && (slash == std::string::npos || point > slash);
    std::string stem = hasExtension ? path.substr(0, point) : path;

    Picture* picture = load(path);
    if (picture != nullptr)
        return picture;
    for (const char* extension : FALLBACK_EXTENSIONS) {
        std::string candidate = stem + extension;
        picture = load(candidate);
        if (picture != nullptr) {
            std::printf("\n******************* Tried to load image file %s, but loaded %s!!!\n\n", path.c_str(),
                        candidate.c_str());
            return picture;
        }
    }
    std::printf("\n******************* Unable to load image file %s!!!\n\n", stem.c_str());
    return nullptr;
}

SDL_Surface* DecodeFile(const std::string& path)
{
    return LoadWithFallback<SDL_Surface>(path, [](const std::string& file) { return IMG_Load(file.c_str()); });
}

// A decoded RGBA picture as ARGB in its own pixels: the two colours swapped
// in place and the pixels handed to a surface of the new format, with no
// second picture made. Null where the surface is of another kind.
SDL_Surface* RgbaAsArgb(SDL_Surface* loaded)
{
    if (loaded->format->format != SDL_PIXELFORMAT_ABGR8888 || SDL_HasColorKey(loaded) ||
        (loaded->flags & (SDL_PREALLOC | SDL_RLEACCEL)) != 0 || SDL_MUSTLOCK(loaded))
        return nullptr;
    SDL_Surface* argb = SDL_CreateRGBSurfaceWithFormatFrom(loaded->pixels, loaded->w, loaded->h, 32, loaded->pitch,
                                                           SDL_PIXELFORMAT_ARGB8888);
    if (argb == nullptr)
        return nullptr;
    for (int y = 0; y < loaded->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(loaded->pixels) + static_cast<size_t>(y) * loaded->pitch);
        for (int x = 0; x < loaded->w; ++x) {
            const Uint32 p = row[x];
            row[x] = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
        }
    }
    // The pixels change owner: freed with the new surface, not the old.
    argb->flags = (argb->flags & ~SDL_PREALLOC) | (loaded->flags & SDL_SIMD_ALIGNED);
    loaded->flags |= SDL_PREALLOC;
    SDL_FreeSurface(loaded);
    return argb;
}

} // namespace

const std::string& ImageDir()
{
    return mImageDir;
}

void SetImageDir(const std::string& Dir)
{
    mImageDir = Dir;
}

SDL_Texture* LoadTexture(SDL_Renderer* renderer, const std::string& path)
{
    return LoadWithFallback<SDL_Texture>(
        path, [renderer](const std::string& file) { return IMG_LoadTexture(renderer, file.c_str()); });
}

SDL_Surface* LoadSurface(const std::string& path)
{
    std::lock_guard<std::shared_mutex> turn(gSurfaceLoadLock);
    return DecodeFile(path);
}

struct SurfaceBatch::State {
    enum Step { WAITING, DECODING, DONE, TAKEN };
    struct Item {
        std::string path;
        SDL_Surface* surface = nullptr;
        Step step = WAITING;
    };

    std::vector<Item> items;
    Uint32 format = SDL_PIXELFORMAT_UNKNOWN;
    std::mutex lock;
    std::condition_variable done;
    size_t next = 0;
    bool stop = false;
    std::vector<std::thread> workers;

    SDL_Surface* Decode(const std::string& path) const
    {
        std::shared_lock<std::shared_mutex> turn(gSurfaceLoadLock);
        SDL_Surface* loaded = DecodeFile(path);
        if (loaded == nullptr || format == SDL_PIXELFORMAT_UNKNOWN)
            return loaded;
        if (loaded->format->format == format)
            return loaded;
        if (format == SDL_PIXELFORMAT_ARGB8888)
            if (SDL_Surface* argb = RgbaAsArgb(loaded))
                return argb;
        SDL_Surface* converted = SDL_ConvertSurfaceFormat(loaded, format, 0);
        SDL_FreeSurface(loaded);
        return converted;
    }

    // Decodes item i, claimed by the caller, and hands it over.
    void Finish(size_t i, std::unique_lock<std::mutex>& held)
    {
        held.unlock();
        SDL_Surface* surface = Decode(items[i].path);
        held.lock();
        items[i].surface = surface;
        items[i].step = DONE;
        done.notify_all();
    }

    // In the order asked, so the first files are ready first.
    void Work()
    {
        std::unique_lock<std::mutex> held(lock);
        for (;;) {
            while (next < items.size() && items[next].step != WAITING)
                ++next;
            if (stop || next == items.size())
                return;
            const size_t i = next++;
            items[i].step = DECODING;
            Finish(i, held);
        }
    }
};

SurfaceBatch::SurfaceBatch(std::vector<std::string> paths, Uint32 format) : mState(std::make_unique<State>())
{
    mState->items.resize(paths.size());
    for (size_t i = 0; i < paths.size(); ++i)
        mState->items[i].path = std::move(paths[i]);
    mState->format = format;
    const size_t cores = std::max(1u, std::thread::hardware_concurrency());
    const size_t count = std::min(cores, mState->items.size());
    for (size_t k = 0; k < count; ++k) {
        try {
            mState->workers.emplace_back([state = mState.get()] {
                state->Work();
                // SDL keeps per-thread data (the error text a failed try of
                // a fallback name leaves) for a thread it did not create
                // until that thread lets it go.
                SDL_TLSCleanup();
            });
        } catch (const std::system_error&) {
            break;   // fewer workers; Take decodes what none begins
        }
    }
}

SurfaceBatch::~SurfaceBatch()
{
    {
        std::lock_guard<std::mutex> held(mState->lock);
        mState->stop = true;
    }
    for (std::thread& worker : mState->workers)
        worker.join();
    for (State::Item& item : mState->items)
        if (item.surface != nullptr)
            SDL_FreeSurface(item.surface);
}

size_t SurfaceBatch::size() const
{
    return mState->items.size();
}

SDL_Surface* SurfaceBatch::Take(size_t i)
{
    State& state = *mState;
    if (i >= state.items.size())
        return nullptr;
    std::unique_lock<std::mutex> held(state.lock);
    State::Item& item = state.items[i];
    if (item.step == State::WAITING) {
        item.step = State::DECODING;
        state.Finish(i, held);
    }
    state.done.wait(held, [&item] { return item.step >= State::DONE; });
    SDL_Surface* surface = item.surface;
    item.surface = nullptr;
    item.step = State::TAKEN;
    return surface;
}

std::vector<SDL_Surface*> LoadSurfaces(const std::vector<std::string>& paths, Uint32 format)
{
    SurfaceBatch batch(paths, format);
    std::vector<SDL_Surface*> surfaces(paths.size());
    for (size_t i = 0; i < surfaces.size(); ++i)
        surfaces[i] = batch.Take(i);
    return surfaces;
}

SDL_Texture* GetTexture(SDL_Renderer* renderer, const std::string& Name)
{
    return loaderTexture.Get(renderer, Name);
}

SDL_Texture* GetDimmedTexture(SDL_Renderer* renderer, const std::string& Name)
{
    return loaderDimmedTexture.Get(renderer, Name);
}

SDL_Surface* GetSurface(const std::string& Name)
{
    return loaderSurface.Get(Name);
}

void DestroyImages()
{
    loaderSurface.Destroy();
    loaderTexture.Destroy();
    loaderDimmedTexture.Destroy();
}

// Pixels need not be aligned to their size: copy bytes rather than cast.
uint32_t GetPixel(const uint8_t* pixelStart, uint8_t bytesPerPixel)
{
    switch (bytesPerPixel) {
    case 1:
        return pixelStart[0];
    case 2: {
        uint16_t value;
        std::memcpy(&value, pixelStart, sizeof(value));
        return value;
    }
    case 3:
        return pixelStart[0] | (pixelStart[1] << 8) | (static_cast<uint32_t>(pixelStart[2]) << 16);
    case 4: {
        uint32_t value;
        std::memcpy(&value, pixelStart, sizeof(value));
        return value;
    }
    default:
        return 0;
    }
}

void SetPixel(uint8_t* pixelStart, uint8_t bytesPerPixel, const uint32_t* pixelValue)
{
    uint32_t value = *pixelValue;
    switch (bytesPerPixel) {
    case 1:
        pixelStart[0] = static_cast<uint8_t>(value);
        break;
    case 2: {
        uint16_t narrow = static_cast<uint16_t>(value);
        std::memcpy(pixelStart, &narrow, sizeof(narrow));
        break;
    }
    case 3:
        pixelStart[0] = static_cast<uint8_t>(value);
        pixelStart[1] = static_cast<uint8_t>(value >> 8);
        pixelStart[2] = static_cast<uint8_t>(value >> 16);
        break;
    case 4:
        std::memcpy(pixelStart, &value, sizeof(value));
        break;
    default:
        break;
    }
}

void SDL_ConvertToGrayscale(SDL_Surface* surf)
{
    if (surf == nullptr)
        return;
    bool locked = SDL_MUSTLOCK(surf) && SDL_LockSurface(surf) == 0;
    const uint8_t bytesPerPixel = surf->format->BytesPerPixel;
    uint8_t* pixels = static_cast<uint8_t*>(surf->pixels);
    for (int y = 0; y < surf->h; ++y) {
        for (int x = 0; x < surf->w; ++x) {
            uint8_t* pixel = pixels + y * surf->pitch + x * bytesPerPixel;
            uint8_t r, g, b, a;
            SDL_GetRGBA(GetPixel(pixel, bytesPerPixel), surf->format, &r, &g, &b, &a);
            // Luminance of the encoded values, encoded once more with the sRGB curve.
            double luminance = 0.2126 * (r / 255.0) + 0.7152 * (g / 255.0) + 0.0722 * (b / 255.0);
            double encoded =
                luminance <= 0.0031308 ? 12.92 * luminance : 1.055 * std::pow(luminance, 1.0 / 2.4) - 0.055;
            long level = std::lround(encoded * 255.0);
            uint8_t gray = static_cast<uint8_t>(level < 0 ? 0 : (level > 255 ? 255 : level));
            uint32_t value = SDL_MapRGBA(surf->format, gray, gray, gray, a);
            SetPixel(pixel, bytesPerPixel, &value);
        }
    }
    if (locked)
        SDL_UnlockSurface(surf);
}

} // namespace MyUtils
