#pragma once
// Pictures of the toolkit and the process-wide cache that shares them by
// file name. Images from GetImage belong to the cache: release them with
// decRef, never delete them. Not locked: draw thread only.
#include <climits>
#include <string>
#include <vector>

#include "TMappedData.h"
#include "guisan/color.hpp"

namespace gcn {

class ImageLoader;

// Blend modes of the toolkit.
enum { BLEND_NONE = 0, BLEND_BLEND = 1, BLEND_ADD = 2, BLEND_MOD = 3 };

class Image {
public:
    Image() = default;
    virtual ~Image() = default;
    Image(const Image&) = delete;
    Image& operator=(const Image&) = delete;

    virtual void free() = 0;
    virtual int getWidth() const = 0;
    virtual int getHeight() const = 0;
    virtual Color getPixel(int x, int y) = 0;
    virtual void putPixel(int x, int y, const Color& color) = 0;
    virtual void convertToDisplayFormat() = 0;
    virtual void setBlendMode(int mode) = 0;
    virtual int getBlendMode() const = 0;

    // The shared image of the file (relative to the image folder) with one
    // more reference, or null when it cannot be loaded.
    static Image* GetImage(const std::string& name, bool convertToDisplayFormat = true, int blendMode = BLEND_BLEND);
    // GetImage of each name, in order; the files not cached yet are loaded
    // together (decoded at once by the SDL loader).
    static std::vector<Image*> GetImages(const std::vector<std::string>& names, bool convertToDisplayFormat = true,
                                         int blendMode = BLEND_BLEND);
    // A new, uncached image owned by the caller; throws without a loader or
    // when the file cannot be loaded.
    static Image* load(const std::string& filename, bool convertToDisplayFormat = true, int blendMode = BLEND_BLEND);
    static int incRef(Image* image);
    // Drops one reference; the last one deletes the image and its cache
    // entries. Always -1.
    static int decRef(Image* image);

    // The cache's picture of a file handed to calls that take their own
    // reference (a widget's constructor or setter): the cache's reference
    // goes with the Lent (a temporary: at the end of its statement), so the
    // picture lives exactly as long as its holders. Null when the file
    // cannot be loaded. Keep no bare pointer past the Lent.
    class Lent {
    public:
        explicit Lent(Image* image) : mImage(image) {}
        ~Lent() { decRef(mImage); }
        Lent(const Lent&) = delete;
        Lent& operator=(const Lent&) = delete;
        operator Image*() const { return mImage; }

    private:
        Image* mImage;
    };
    static Lent Lend(const std::string& name, bool convertToDisplayFormat = true, int blendMode = BLEND_BLEND)
    {
        return Lent(GetImage(name, convertToDisplayFormat, blendMode));
    }
    // Drops the cache's own references.
    static void DestroyImages();
    static void setImageLoader(ImageLoader* imageLoader) { mImageLoader = imageLoader; }
    static ImageLoader* getImageLoader() { return mImageLoader; }

    // Marks an image being destroyed by decRef.
    static constexpr int DESTROYING = INT_MIN;
    int ReferenceCount = 0;

    class StaticImageLoader : public TMappedData<Image*> {
    public:
        Image* Get(const std::string& name, bool convertToDisplayFormat, int blendMode);
        // The cached image of the name, or null; loads nothing.
        Image* Find(const std::string& name) { return find(mMappedData, name); }
        void Add(const std::string& name, Image* image) { insert(mMappedData, Element{name, image}); }
        // Removes every entry of the image.
        void Remove(Image* img);
        void Destroy();
        size_t Size() const { return mMappedData.size(); }

        bool loadConvertToDisplayFormat = true;
        int loadBlendMode = BLEND_BLEND;

    protected:
        Image* CreateNew(const std::string& name) override;
    };
    static StaticImageLoader loader;

protected:
    static ImageLoader* mImageLoader;
};

} // namespace gcn
