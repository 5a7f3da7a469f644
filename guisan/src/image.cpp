#include "guisan/image.hpp"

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
    loadConvertToDisplayFormat = convertToDisplayFormat;
    loadBlendMode = blendMode;
    return GetData(name);
}

Image* Image::StaticImageLoader::CreateNew(const std::string& name)
{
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
    image->ReferenceCount = DESTROYING;
    loader.Remove(image);
    delete image;
    return -1;
}

void Image::DestroyImages()
{
    loader.Destroy();
}

} // namespace gcn
