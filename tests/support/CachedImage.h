#pragma once
// A picture of the image cache whose only reference is the cache's own, as
// a panel leaves it: the test's screen takes it down with the cache.
#include <string>

#include "guisan.hpp"

inline gcn::Image* CachedImage(const std::string& name)
{
    gcn::Image* image = gcn::Image::GetImage(name);
    if (image != nullptr && image->ReferenceCount > 1)
        gcn::Image::decRef(image);
    return image;
}
