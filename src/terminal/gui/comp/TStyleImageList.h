#pragma once
// A skinned container that shows one picture out of a list, or a logo, and
// fades in and out when shown or hidden (eight steps of 20 ms on the draw
// thread).
#include <vector>

#include "TStyleContainer.h"

namespace tavik_sdl2 {
class TTimedTaskHandler;
}

class TStyleImageList : public TStyleContainer {
public:
    struct ImageDisplayInfo {
        gcn::Image* image;
        gcn::Rectangle srcRect;
    };
    static constexpr int IMAGE_LOGO = -1;
    static constexpr int IMAGE_EMPTY = -2;

    TStyleImageList(gcn::Container* parent, int x, int y, int width, int height);
    ~TStyleImageList() override;

    void draw(gcn::Graphics* graphics) override;
    // Moving while it fades.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TStyleImageList); }
    virtual void setVisible(bool visible);
    virtual bool isVisible() const { return mVisible; }
    virtual int Show();
    virtual int Hide();

    int AddImage(gcn::Image* image);
    int AddImage(gcn::Image* image, const gcn::Rectangle& source);
    // The picture at the next index; a missing one (null) keeps its index
    // and shows nothing, so the indexes of a list of numbers stay numbers.
    int AddSlot(gcn::Image* image);
    void ClearImages();
    // An index out of the list is refused; the shown picture stays.
    void ChangeImage(int index);
    int CurrentImage() const { return CurrentImageIndex; }
    int ImageCount() const { return static_cast<int>(Images.size()); }
    void enableScale(bool scale) { mScale = scale; }
    int CurrentAlpha() const { return Alpha; }
    void fadeIn();
    void fadeOut();

    // The picture shown for IMAGE_LOGO. The list takes its own reference and
    // drops the one it held; null shows nothing.
    void SetLogo(gcn::Image* logo);
    gcn::Image* Logo() const { return ImageLogo; }

    int ImageDrawX = 0;
    int ImageDrawY = 0;

protected:
    void StopFades();
    bool Fading() const;

    gcn::Image* ImageLogo = nullptr;
    int CurrentImageIndex = IMAGE_LOGO;
    std::vector<ImageDisplayInfo> Images;
    bool mVisible = true;
    bool mScale = false;
    tavik_sdl2::TTimedTaskHandler* pAnimationTaskFadeIn = nullptr;
    tavik_sdl2::TTimedTaskHandler* pAnimationTaskFadeOut = nullptr;
    int Alpha = 255;
};
