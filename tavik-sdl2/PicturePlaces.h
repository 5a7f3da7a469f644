#pragma once
// Where the pieces of a picture cut at build time stand in the whole: a
// folder's "Places.txt", one line "<file> <x> <y>" per piece, the file named
// under the folder. Loading a small piece where a whole, mostly clear
// picture would be decoded and cropped spares the start its memory.
#include <SDL2/SDL.h>

#include <map>
#include <string>

namespace MyUtils {

class PicturePlaces {
public:
    // The folder ends with a separator. No file (a skin of whole pictures)
    // knows no place; a line that does not read is skipped.
    explicit PicturePlaces(const std::string& folder);

    // The place of the piece in `file` (named under the folder), when known.
    bool Find(const std::string& file, SDL_Point& at) const;

    static const char* const kFileName;

private:
    std::map<std::string, SDL_Point> mPlaces;
};

} // namespace MyUtils
