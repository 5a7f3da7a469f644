#pragma once
// Picture loading for the GUI: the image folder of the current style,
// loaders that also find a picture saved under another image extension,
// name-keyed caches of textures and surfaces, raw pixel access and a
// grayscale conversion. None of it is locked: textures belong to the draw
// thread; LoadSurface and SurfaceBatch alone may run on any thread.
#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "SDLSurfaces.h"
#include "SDLTextures.h"

namespace MyUtils {

// The image folder, ending with a separator once the station has set it.
const std::string& ImageDir();
void SetImageDir(const std::string& Dir);

// A new texture (surface) of the picture, or null; the caller owns it. A
// picture that is missing as named is looked for under the same stem with
// the extensions png, jpg, jpeg, webp, tiff, gif, exif and bmp.
SDL_Texture* LoadTexture(SDL_Renderer* renderer, const std::string& path);
SDL_Surface* LoadSurface(const std::string& path);

// Picture files known in advance, decoded on worker threads at once (one
// per core) as LoadSurface finds them, each converted to `format` unless it
// is SDL_PIXELFORMAT_UNKNOWN. Textures are still made by the caller, on the
// draw thread, from what it takes.
class SurfaceBatch {
public:
    explicit SurfaceBatch(std::vector<std::string> paths, Uint32 format = SDL_PIXELFORMAT_UNKNOWN);
    // Stops the workers after the files they are on; frees what was not taken.
    ~SurfaceBatch();
    SurfaceBatch(const SurfaceBatch&) = delete;
    SurfaceBatch& operator=(const SurfaceBatch&) = delete;

    size_t size() const;
    // The surface of paths[i], waited for (decoded on the calling thread when
    // no worker has begun it); the caller owns it. Null when the file is
    // missing or does not decode, when it was taken already or i is past the
    // end.
    SDL_Surface* Take(size_t i);

private:
    struct State;
    std::unique_ptr<State> mState;
};

// Every file's surface, in the order given, decoded at once; the caller owns
// them. Null in the place of a file that is missing or does not decode.
std::vector<SDL_Surface*> LoadSurfaces(const std::vector<std::string>& paths,
                                       Uint32 format = SDL_PIXELFORMAT_UNKNOWN);

// The cached texture (surface) of the image folder followed by Name; the
// cache owns it. A failed load is not cached.
SDL_Texture* GetTexture(SDL_Renderer* renderer, const std::string& Name);
// The same, drawn at half opacity: a copy of its own, cached beside it.
SDL_Texture* GetDimmedTexture(SDL_Renderer* renderer, const std::string& Name);
SDL_Surface* GetSurface(const std::string& Name);

// Frees every cached surface, then every cached texture: before their
// renderer goes.
void DestroyImages();

// One pixel of 1 to 4 bytes; three-byte pixels store their lowest byte first.
// Other sizes read 0 and store nothing.
uint32_t GetPixel(const uint8_t* pixelStart, uint8_t bytesPerPixel);
void SetPixel(uint8_t* pixelStart, uint8_t bytesPerPixel, const uint32_t* pixelValue);

// Turns the surface to gray in place (sRGB-encoded luminance); alpha stays.
void SDL_ConvertToGrayscale(SDL_Surface* surf);

extern SDLTextures loaderTexture;
extern SDLSurfaces loaderSurface;

} // namespace MyUtils
