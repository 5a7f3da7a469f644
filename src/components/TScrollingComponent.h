#pragma once
// A ticker: a row of child components moved sideways through the
// component's window in an endless cycle, drawn into the component's own
// layer so nothing shows outside the window; and a scrolling image, one wide
// or tall picture shown through a window one step at a time.
#include <SDL2/SDL.h>

#include <climits>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "TGuiComponent.h"
#include "TLifeToken.h"

float defaultMovementFunction(float progress, float durationSeconds);

class TScrollingComponent : public tavik_sdl2::TGuiComponent {
public:
    enum ContentAlign { CENTER = 0, TOP = 1, BOTTOM = 2 };
    struct Content {
        tavik_sdl2::TGuiComponent* component;
        ContentAlign alignment;
    };
    using MovementFunction = std::function<float(float, float)>;

    TScrollingComponent(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& name);
    ~TScrollingComponent() override;

    // Marks the frame whenever the row has moved on since it was drawn.
    void drawLogic() override;
    void draw() override;
    bool MarksItsChanges() const override { return true; }

    void AddContent(tavik_sdl2::TGuiComponent* component, int index, ContentAlign alignment);
    void RemoveAllContents();
    tavik_sdl2::TGuiComponent* ContentAt(int index) const;
    int NumberOfChildren() const { return int(mpContent.size()); }

    void SetScrollSpeedRelative(float speed);
    void SetScrollSpeedFixed(float pixelsPerSecond);
    void SetSpacingFixed(float pixels);
    void SetSpacingRelative(float percent);
    void SetPadding(int pixels) { mPadding = pixels; }
    void SetMovementFunction(MovementFunction function);
    void SetWaitDuration(float seconds);
    void SetVisible(bool visible);

    int64_t ScrollDuration() const { return mScrollDuration; }
    int64_t WaitDuration() const { return mWaitDuration; }
    // The row's offset at a tick (what the next draw at that tick uses).
    double RowOffset(uint32_t now);
    // The row has moved on since it was drawn (as of the last drawLogic).
    bool RowMoved() const { return mRowMoved; }

protected:
    void FoldOwnState(uint64_t& hash) const override;

private:
    double CycleLength() const;
    double Spacing() const;

    float mSpacing = 100;
    bool mIsRelativeSpacing = false;
    int mPadding = 0;
    int64_t mScrollDuration = 1000;
    int64_t mWaitDuration = 0;
    int64_t mWaitChange = 0;
    uint32_t mWaitChangeAt = 0;
    uint32_t mFirstDraw = 0;
    long mDrawnOffset = LONG_MIN;
    bool mRowMoved = false;
    std::vector<Content> mpContent;
    MovementFunction fMovementFunction;
};

class TScrollingImage : public tavik_sdl2::TGuiComponent {
public:
    TScrollingImage(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& name);
    ~TScrollingImage() override;

    void LoadImage(const std::string& path);
    void setOrientation(bool horizontal);
    void SetFromBegin(bool wrap) { mFromBeginning = wrap; }
    void ShowFirst();
    void ShowNext();
    void ShowPrevious();
    void ShowLast();
    void AdvanceFrame();
    SDL_Texture* getTexture() const { return mpTargetTexture; }
    // Draws only its texture, which a deferred draw call replaces.
    bool MarksItsChanges() const override { return true; }
    // Its slide, once made, replaces every pixel of its place.
    bool OpaqueArea(SDL_Rect& area) const override;
    void setTargetTextureFromSurface();
    // Frees the window-sized picture the steps are made in (made again at
    // the next step); draw thread.
    void ReleasePictures();
    SDL_Rect Window() const { return srcRect; }
    void SetRepeatAnimation(bool repeat) { mRepeatAnimation = repeat; }

private:
    static constexpr Uint32 kSlideFormat = SDL_PIXELFORMAT_ARGB8888;
    // Hands the window of the picture to the texture with no copy; false
    // when the window or the picture does not allow it.
    bool UpdateStraight(SDL_Renderer* renderer, const SDL_Rect& source, Uint32 format);
    int& Pos() { return Orientation == 2 ? srcRect.y : srcRect.x; }
    int ImageSize() const { return Orientation == 2 ? mTextureH : mTextureW; }
    int WindowSize() const { return Orientation == 2 ? srcRect.h : srcRect.w; }

    int ImageHeight = 0, ImageWidth = 0;
    int ScreenWidth, ScreenHeight;
    int mConfiguredStep = 1;
    int Orientation = 1;
    int mTextureH = 0, mTextureW = 0;
    bool mRepeatAnimation = true;
    bool mFromBeginning = true;
    SDL_Surface* pTargetSurface = nullptr;
    // The shown part, in the texture's making; draw thread.
    SDL_Surface* mpStaging = nullptr;
    SDL_Rect srcRect = {0, 0, 0, 0};
    // Expires with the image: a texture deferred to the draw thread checks it.
    tavik_sdl2::TLifeToken mLife;
};
