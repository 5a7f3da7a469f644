#pragma once
// Makes images from files.
#include <string>

namespace gcn {

class Image;

class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    virtual Image* load(const std::string& filename, bool convertToDisplayFormat, int blendMode) = 0;
};

} // namespace gcn
