/*
 * Loads images by name through the installed image loader and shares them from one cache, where
 * reference counts decide when an image is deleted. The cache is keyed by the bare name, while the
 * image loader gets the name with the image directory in front. GetImage and GetImages add a
 * reference for the caller, which decRef gives back; the last one takes the image out of the cache
 * and deletes it.
 */
#include "guisan/image.hpp"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "MyUtilsImages.h"
#include "guisan/exception.hpp"
#include "guisan/imageloader.hpp"

namespace gcn {

ImageLoader* Image::mImageLoader = nullptr;
Image::StaticImageLoader Image::loader;

Image* Image::StaticImageLoader::Get(const std::string& name, bool convertToDisplayFormat, int blendMode)
{
    // CreateNew is given the name alone, so the options wait in these members and must be set
    // before GetData.
    loadConvertToDisplayFormat = convertToDisplayFormat;
    loadBlendMode = blendMode;
    return GetData(name);
}

Image* Image::StaticImageLoader::CreateNew(const std::string& name)
{
    // A missing image loader also ends up here, because load throws for it: the caller gets null,
    // not an exception.
    try {
        return Image::load(MyUtils::ImageDir() + name, loadConvertToDisplayFormat, loadBlendMode);
    } catch (const Exception& e) {
        printf("IMAGE LOAD ERROR! File %s%s failed to load due to: %s\n", MyUtils::ImageDir().c_str(), name.c_str(),
               e.getMessage().c_str());
        return nullptr;
    }
}

void Image::StaticImageLoader::Remove(Image* img)
{
    mMappedData.remove_if([img](const Element& element) { return element.Data == img; });
}

void Image::StaticImageLoader::Destroy()
{
    // The pointers are copied first because decRef can call Remove, which erases from mMappedData
    // and would break a loop over it. An image whose count stays above zero remains cached.
    std::vector<Image*> images;
    for (const Element& element : mMappedData)
        images.push_back(element.Data);
    for (Image* image : images)
        Image::decRef(image);
}

Image* Image::GetImage(const std::string& name, bool convertToDisplayFormat, int blendMode)
{
    Image* image = loader.Get(name, convertToDisplayFormat, blendMode);
    incRef(image);
    return image;
}

// The result matches names in order and length, with null for an image that failed. For a, b, a
// with neither cached, the batch loads a and b once, and a gains two references.
std::vector<Image*> Image::GetImages(const std::vector<std::string>& names, bool convertToDisplayFormat, int blendMode)
{
    std::vector<std::string> missing, paths;
    for (const std::string& name : names)
        if (loader.Find(name) == nullptr && std::find(missing.begin(), missing.end(), name) == missing.end()) {
            missing.push_back(name);
            paths.push_back(MyUtils::ImageDir() + name);
        }
    std::vector<std::string> failed;
    if (!missing.empty() && mImageLoader != nullptr) {
        const std::vector<Image*> loaded = mImageLoader->loadAll(paths, convertToDisplayFormat, blendMode);
        // Relies on loadAll giving one entry for each path, in the same order.
        for (size_t k = 0; k < missing.size(); ++k) {
            if (loaded[k] != nullptr) {
                loader.Add(missing[k], loaded[k]);
                continue;
            }
            printf("IMAGE LOAD ERROR! File %s failed to load due to: Unable to load image file: %s\n",
                   paths[k].c_str(), paths[k].c_str());
            failed.push_back(missing[k]);
        }
    }
    std::vector<Image*> images;
    // A name that failed in the batch is not passed to GetImage, which could try the load and
    // print the error again.
    for (const std::string& name : names)
        images.push_back(std::find(failed.begin(), failed.end(), name) != failed.end()
                             ? nullptr
                             : GetImage(name, convertToDisplayFormat, blendMode));
    return images;
}

Image* Image::load(const std::string& filename, bool convertToDisplayFormat, int blendMode)
{
    if (mImageLoader == nullptr)
        throw GCN_EXCEPTION("No image loader is installed.");
    return mImageLoader->load(filename, convertToDisplayFormat, blendMode);
}

int Image::incRef(Image* image)
{
    if (image == nullptr)
        return -1;
    if (image->ReferenceCount >= 0)
        ++image->ReferenceCount;
    return image->ReferenceCount;
}

int Image::decRef(Image* image)
{
    if (image == nullptr || image->ReferenceCount == DESTROYING)
        return -1;
    if (--image->ReferenceCount > 0)
        return -1;
    // Marked before the removal and the delete, so that a nested decRef of the same image returns
    // at once and does not delete it twice.
    image->ReferenceCount = DESTROYING;
    loader.Remove(image);
    delete image;
    return -1;
}

void Image::DestroyImages()
{
    loader.Destroy();
}

std::vector<Image*> ImageLoader::loadAll(const std::vector<std::string>& filenames, bool convertToDisplayFormat,
                                         int blendMode)
{
    std::vector<Image*> images;
    for (const std::string& filename : filenames) {
        try {
            images.push_back(load(filename, convertToDisplayFormat, blendMode));
        } catch (const Exception&) {
            // The null keeps later images at the index of their file name.
            images.push_back(nullptr);
        }
    }
    return images;
}

} // namespace gcn
