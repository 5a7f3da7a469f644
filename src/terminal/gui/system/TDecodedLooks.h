#pragma once
// Pictures decoded together only to cut pieces from, let go when this goes:
// no texture of a whole picture is made for them.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

class TFirstDrawImage;
namespace gcn {
class SDLTexture;
}

class TDecodedLooks {
public:
    // The files by name in folder, decoded side by side.
    TDecodedLooks(const std::string& folder, const std::vector<std::string>& files);
    ~TDecodedLooks();
    TDecodedLooks(const TDecodedLooks&) = delete;
    TDecodedLooks& operator=(const TDecodedLooks&) = delete;

    // The picture of the i-th file, null where it did not decode; valid
    // while this lives.
    gcn::SDLTexture* operator[](size_t i) const;

private:
    std::vector<SDL_Surface*> mSurfaces;
    std::vector<TFirstDrawImage*> mLooks;
};
