/*
 * Shows one texture out of a list and, once an animation is set, moves it in, holds it and moves
 * it out by timed tasks. Display picks the texture and starts the slide; AnimateTask then shifts
 * mOrigPosX or mOrigPosY step by step, and draw turns that position into a place relative to the
 * parent, so without a parent the slide does not show. On arrival a one-time task calls Hide,
 * which sends the image back, and the end of the way out clears the selection. SetAnimation has to
 * come before DisplayImage, or the image is simply swapped in place.
 */
#include "TImageList.h"

#include <algorithm>
#include <cstdio>

#include "ComponentUtils.h"
#include "MyUtilsImages.h"
#include "TApplication.h"
#include "TTaskAdapters.h"

using tavik_sdl2::pApp;

TImageList::TImageList(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& name)
    : TGuiComponent(renderer, x, y, width, height, name), pImages(&Images)
{
    mAlpha = 255;
}

TImageList::~TImageList()
{
    // The images belong to whoever loaded them into the list.
    mpTargetTexture = nullptr;
    // Both timed tasks call back into this object through the pointer they were given, so they
    // must be gone before it is.
    if (pApp != nullptr)
        pApp->RemoveTimedTasksOf(this);
}

// A file that fails to load adds no entry, so images loaded after it get an index one lower than
// their place in the caller's sequence.
void TImageList::LoadImage(const std::string& file)
{
    SDL_Renderer* renderer = GetRenderer();
    if (renderer == nullptr) {
        std::printf("Component %s: The renderer was not yes set!!!\n", mName.c_str());
        return;
    }
    if (file.empty()) {
        std::printf("The image name is empy");
        return;
    }
    SDL_Texture* texture = MyUtils::LoadTexture(renderer, file);
    if (texture != nullptr)
        pImages->push_back(texture);
}

// Goes into whichever list is in use, the shared one after setImages. A null is stored as well and
// keeps its index; Display then shows nothing for it.
void TImageList::pushImage(SDL_Texture* texture)
{
    pImages->push_back(texture);
}

// Leaves the data texture as it is; the other overload replaces it, and removes it when given
// null.
void TImageList::DisplayImage(int index, uint32_t timeMs)
{
    Display(index, timeMs, false, nullptr, 0, 0);
}

void TImageList::DisplayImage(int index, uint32_t timeMs, SDL_Texture* data, int dataOffsetX, int dataOffsetY)
{
    Display(index, timeMs, true, data, dataOffsetX, dataOffsetY);
}

void TImageList::Display(int index, uint32_t timeMs, bool withData, SDL_Texture* data, int dataOffsetX,
                         int dataOffsetY)
{
    const int count = int(pImages->size());
    // With 3 images, -1 or 3 goes on and clears the image, while 4 is ignored. The index already
    // shown is ignored too, so repeating it renews neither the data nor the time.
    if (index > count || index == current_image_index)
        return;
    current_image_index = index;
    if (index < 0 || index >= count) {
        mpTargetTexture = nullptr;
        if (withData) {
            mpDataTexture = nullptr;
            mDataOffsetX = mDataOffsetY = 0;
        }
    } else {
        mpTargetTexture = (*pImages)[size_t(index)];
        int w = 0, h = 0;
        if (mpTargetTexture != nullptr)
            SDL_QueryTexture(mpTargetTexture, nullptr, nullptr, &w, &h);
        mSrcRect = {0, 0, w, h};
        if (withData) {
            mpDataTexture = data;
            mDataOffsetX = dataOffsetX;
            mDataOffsetY = dataOffsetY;
        }
    }
    // While a slide is under way a new image takes over its position and time. Otherwise it starts
    // again from outside; a time of 0 swaps the image with no slide at all.
    const bool running = pAniTask != nullptr && pAniTask->IsEnabled();
    if (mAnimationEnabled && timeMs != 0 && !running) {
        mTimeUntilHide = timeMs;
        mOrigPosX = mAnimationStartRect.x;
        mOrigPosY = mAnimationStartRect.y;
        mIsShowing = true;
        EnableSlideTask();
    }
}

// Takes the present mDestRect as the resting place. draw rewrites mDestRect during a slide, so
// call this while the component stands where it is meant to rest.
void TImageList::SetAnimation(TAnimationDirection direction)
{
    mDirection = direction;
    mAnimationEnabled = true;
    mAnimationDestRect = mDestRect;
    mAnimationStartRect = components::SlideInStart(direction, mDestRect);
}

void TImageList::EnableSlideTask()
{
    if (pApp == nullptr)
        return;
    // One task serves all slides. The application may have dropped it since the last one, so it is
    // asked about the pointer before that is used again.
    if (pAniTask == nullptr || !pApp->IsTimedTaskValid(pAniTask, tavik_sdl2::TASK_ANY)) {
        pAniTask = new tavik_sdl2::TtthMember<TImageList, void>(
            this, &TImageList::AnimateTask, 30, tavik_sdl2::TTimedTaskHandler::ENDLESS, "TImageList::AnimateTask, 30");
        pApp->AddTimedTask(pAniTask, tavik_sdl2::TASK_DRAW);
    }
    pAniTask->Enable();
}

void TImageList::Hide()
{
    if (!mAnimationEnabled) {
        TGuiComponent::Hide();
        return;
    }
    // Starts the way out from the resting place, even if the way in had not got that far.
    if (mDirection == LEFT || mDirection == RIGHT)
        mOrigPosX = mAnimationDestRect.x;
    else
        mOrigPosY = mAnimationDestRect.y;
    mIsShowing = false;
    EnableSlideTask();
}

void TImageList::AnimateTask()
{
    const bool horizontal = mDirection == LEFT || mDirection == RIGHT;
    // A reference, so the step below moves whichever coordinate belongs to the direction.
    int& pos = horizontal ? mOrigPosX : mOrigPosY;
    int target;
    if (mIsShowing) {
        target = horizontal ? mAnimationDestRect.x : mAnimationDestRect.y;
    } else {
        int dataWidth = 0;
        if (mpDataTexture != nullptr)
            SDL_QueryTexture(mpDataTexture, nullptr, nullptr, &dataWidth, nullptr);
        // An image leaving sideways takes its data texture along, so the data moves the end point.
        // For LEFT, a start x of -400 and an offset of 100 give -500, which puts the left edge of
        // the data at -400.
        switch (mDirection) {
        case LEFT:
            target = mAnimationStartRect.x - mDataOffsetX;
            break;
        case RIGHT:
            target = mAnimationStartRect.x - mDataOffsetX - dataWidth;
            break;
        default:
            target = mAnimationStartRect.y;
            break;
        }
    }
    // The last step is cut short so that the position meets the target exactly: at 12 with a
    // target of 10, the larger of 10 and 7 is 10. Without that the equality test below could be
    // missed forever.
    if (pos < target)
        pos = std::min(target, pos + SLIDE_STEP);
    else if (pos > target)
        pos = std::max(target, pos - SLIDE_STEP);
    if (pos != target)
        return;
    // Disabled, not removed, so that EnableSlideTask can use it again.
    if (pAniTask != nullptr)
        pAniTask->Disable();
    if (mIsShowing) {
        if (pApp != nullptr) {
            auto* hide = new tavik_sdl2::TtthMember<TImageList, void>(
                this, &TImageList::Hide, mTimeUntilHide, tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE,
                "TImageList::Hide, " + std::to_string(mTimeUntilHide));
            hide->SetExecutionsLimit(1);
            hide->Enable();
            pApp->AddTimedTask(hide, tavik_sdl2::TASK_NORMAL);
        }
    } else {
        // Index -1 clears image and data and lets the same image be chosen again later; the time
        // of 0 keeps this call from starting another slide.
        Display(-1, 0, true, nullptr, 0, 0);
    }
}

void TImageList::FoldOwnState(uint64_t& hash) const
{
    FoldValue(hash, mpDataTexture);
    FoldValue(hash, mDataOffsetX);
    FoldValue(hash, mDataOffsetY);
}

void TImageList::draw()
{
    SDL_Renderer* renderer = GetRenderer();
    if (renderer == nullptr)
        return;
    try {
        // mDestRect is worked out anew at each draw, so the image follows both the slide and a
        // parent that moves.
        if (mpParent != nullptr) {
            mDestRect.x = mpParent->getX() + mOrigPosX;
            mDestRect.y = mpParent->getY() + mOrigPosY;
        }
        // Opacity belongs to the texture, which a shared list may show elsewhere with another
        // value, so it is set again before each copy.
        const Uint8 alpha = Uint8(std::clamp(mAlpha, 0, 255));
        // The data goes first and the image is laid over it.
        if (mpDataTexture != nullptr) {
            int w = 0, h = 0;
            SDL_QueryTexture(mpDataTexture, nullptr, nullptr, &w, &h);
            SDL_Rect rect = {mDestRect.x + mDataOffsetX, mDestRect.y + mDataOffsetY, w, h};
            SDL_SetTextureAlphaMod(mpDataTexture, alpha);
            SDL_RenderCopy(renderer, mpDataTexture, nullptr, &rect);
        }
        if (mpTargetTexture != nullptr) {
            SDL_SetTextureAlphaMod(mpTargetTexture, alpha);
            if (mAngle > 0)
                SDL_RenderCopyEx(renderer, mpTargetTexture, &mSrcRect, &mDestRect, mAngle, nullptr, SDL_FLIP_NONE);
            else
                SDL_RenderCopy(renderer, mpTargetTexture, &mSrcRect, &mDestRect);
        }
    } catch (...) {
    }
}
