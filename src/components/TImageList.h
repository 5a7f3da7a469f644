#pragma once
// Shows one image of a list (its own or a shared one) at a time, plainly or
// sliding in from outside the screen, staying, and sliding back out, 5 pixels
// every 30 ms; a data texture can be shown with the image at an offset.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "TGuiComponent.h"
#include "TTimedTaskHandler.h"

class TImageList : public tavik_sdl2::TGuiComponent {
public:
    enum TAnimationDirection { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };
    static constexpr int SLIDE_STEP = 5;

    TImageList(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& name);
    // Frees the list, not the images; removes the slide and hide tasks.
    ~TImageList() override;

    void LoadImage(const std::string& file);
    void pushImage(SDL_Texture* texture);
    void setImages(std::vector<SDL_Texture*>* images) { pImages = images != nullptr ? images : &Images; }
    void DisplayImage(int index, uint32_t timeMs);
    void DisplayImage(int index, uint32_t timeMs, SDL_Texture* data, int dataOffsetX, int dataOffsetY);
    void SetAnimation(TAnimationDirection direction);
    void Hide();
    void draw() override;
    bool MarksItsChanges() const override { return true; }

    int CurrentIndex() const { return current_image_index; }
    bool IsShowing() const { return mIsShowing; }
    void AnimateTask();

protected:
    void FoldOwnState(uint64_t& hash) const override;

private:
    void Display(int index, uint32_t timeMs, bool withData, SDL_Texture* data, int dataOffsetX, int dataOffsetY);
    void EnableSlideTask();

    int current_image_index = -1;
    uint32_t mTimeUntilHide = 0;
    TAnimationDirection mDirection = LEFT;
    tavik_sdl2::TTimedTaskHandler* pAniTask = nullptr;
    bool mAnimationEnabled = false;
    bool mIsShowing = false;
    SDL_Rect mAnimationDestRect = {0, 0, 0, 0};
    SDL_Rect mAnimationStartRect = {0, 0, 0, 0};
    SDL_Texture* mpDataTexture = nullptr;
    int mDataOffsetX = 0, mDataOffsetY = 0;
    std::vector<SDL_Texture*> Images;
    std::vector<SDL_Texture*>* pImages;
};
