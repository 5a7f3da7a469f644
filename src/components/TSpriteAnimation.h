#pragma once
// Frame animation cut from one image: a strip of equal frames (a PNG of
// frames of the component's size) or a texture atlas described by an XML
// file. Atlas frames are cut on a loader thread into surfaces; each frame
// becomes a texture on the draw thread the first time it is drawn.
#include <SDL2/SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "TGuiComponent.h"

class TSprite {
public:
    TSprite() = default;
    ~TSprite();
    TSprite(const TSprite&) = delete;
    TSprite& operator=(const TSprite&) = delete;

    int id = 0;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0;
    double xpivot = 0.5, ypivot = 0.5;
    int original_width = 0, original_height = 0;
    bool rotate = false;
    SDL_Texture* texture = nullptr;
    SDL_Surface* surface = nullptr;
};

class TSpriteAnimation : public tavik_sdl2::TGuiComponent {
public:
    enum TAnimationMode { NONE = 0, LOOP = 1, ONCE = 2 };

    // A name holding ".png" is cut as a strip of frames of width x height;
    // any other name is an atlas descriptor, read from the name plus ".xml".
    TSpriteAnimation(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& spriteFile,
                     TAnimationMode mode, const std::string& name);
    ~TSpriteAnimation() override;

    // Marks the frame while the animation moves or its frames arrive.
    void drawLogic() override;
    void draw() override;
    bool MarksItsChanges() const override { return true; }
    void drawFrame(int index, SDL_Rect rect);
    // A new texture of the untrimmed frame size (owned by the caller), or null.
    SDL_Texture* GetFrame(int index);
    void SetFrame(int index, bool animate);
    void SetFrame(double fraction, bool animate);
    void CopyData(TSpriteAnimation* source);
    void ReverseOrder();
    void ResetAnimation();

    void SetRefreshRate(float fps) { mRefreshRate = fps; }
    void SetPos(int x, int y)
    {
        mDestRect.x = x;
        mDestRect.y = y;
    }
    bool FinishPlaying() const { return mPlayed && mAnimationMode != LOOP; }
    // Its frames are still loading or it still moves between frames.
    bool Animating() const { return mLoadThread != nullptr || Moving(); }
    int GetCurrentFrame() const { return mCurrentFrame; }
    int GetNumFrames() const { return static_cast<int>(mSprites.size()); }
    int GetOriginalWidth() const { return mOriginalWidth; }
    int GetOriginalHeight() const { return mOriginalHeight; }
    bool IsVisible() const { return mVisible; }
    void SetHideAfterEnd(bool hide) { mHideAfterEnd = hide; }
    void SetLoopRange(int start, int stop);
    void SetDrawOffset(int x, int y)
    {
        mDrawXOfset = x;
        mDrawYOfset = y;
    }
    void SetResizeFactor(double x, double y)
    {
        mResizeFactorX = x;
        mResizeFactorY = y;
    }
    const std::string& BlendMode() const { return mBlendMode; }
    // Waits for a running loader (tests and owners that need the frames).
    void WaitForLoader();

protected:
    void FoldOwnState(uint64_t& hash) const override;

private:
    // Whether the animation still moves between frames.
    bool Moving() const;
    void parsePNG(const std::string& file);
    void parseXML(const std::string& file);
    static int loadSpirtesThread(void* data);
    void MakeTexture(TSprite& sprite, bool keepBigSurface);
    void DrawSprite(TSprite& sprite, SDL_Rect rect, bool fromDraw);

    SDL_Rect mRect;
    TAnimationMode mAnimationMode;
    std::string mBlendMode;
    int mDrawXOfset = 0, mDrawYOfset = 0;
    SDL_Point mRotPivot;
    double mResizeFactorX = 1.0, mResizeFactorY = 1.0;
    bool mPlayed = false;
    bool mHideAfterEnd = false;
    uint32_t mLastRefresh = 0;
    float mRefreshRate = 1000.0f / 42.0f;
    float mBuffer = 0;
    int mCurrentFrame = 0, mDestinationFrame = 0;
    int mLoopStartFrame = 0, mLoopStopFrame = 0;
    int mOriginalWidth = 0, mOriginalHeight = 0;
    SDL_Color mBackgroundColor;
    std::string mFileName;
    SDL_Thread* mLoadThread = nullptr;
    SDL_sem* mLoadFinished;
    std::vector<std::shared_ptr<TSprite>> mSprites;
};
