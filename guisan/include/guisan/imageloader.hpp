#pragma once
// Makes images from files.
#include <string>
#include <vector>

namespace gcn {

class Image;

class ImageLoader {
public:
    virtual ~ImageLoader() = default;
    virtual Image* load(const std::string& filename, bool convertToDisplayFormat, int blendMode) = 0;
    // New images of several files, owned by the caller; null for a file that
    // cannot be loaded. One after another unless the loader can do better.
    virtual std::vector<Image*> loadAll(const std::vector<std::string>& filenames, bool convertToDisplayFormat,
                                        int blendMode);
};

} // namespace gcn
