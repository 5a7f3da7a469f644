#pragma once
// Picture loading for the GUI: the image folder of the current style,
// loaders that also find a picture saved under another image extension,
// name-keyed caches of textures and surfaces, raw pixel access and a
// grayscale conversion. None of it is locked: textures belong to the draw
// thread; LoadSurface alone may run on any thread.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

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

// The cached texture (surface) of the image folder followed by Name; the
// cache owns it. A failed load is not cached.
SDL_Texture* GetTexture(SDL_Renderer* renderer, const std::string& Name);
SDL_Surface* GetSurface(const std::string& Name);

// Frees every cached surface, then every cached texture.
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
