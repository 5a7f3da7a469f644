#include "PicturePlaces.h"

#include <fstream>
#include <sstream>

namespace MyUtils {

const char* const PicturePlaces::kFileName = "Places.txt";

PicturePlaces::PicturePlaces(const std::string& folder)
{
    std::ifstream in(folder + kFileName);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        std::string file;
        SDL_Point at{0, 0};
        std::string rest;
        if (fields >> file >> at.x >> at.y && !(fields >> rest) && at.x >= 0 && at.y >= 0)
            mPlaces[file] = at;
    }
}

bool PicturePlaces::Find(const std::string& file, SDL_Point& at) const
{
    const auto found = mPlaces.find(file);
    if (found == mPlaces.end())
        return false;
    at = found->second;
    return true;
}

} // namespace MyUtils
