/*
 * Draws a text from cached textures and moves it along one axis for the slide. The setters only
 * record a change; the next draw() has updateCachedTextures render text and shadow again, Place
 * position the result and, with animation on, SetAnimation derive the slide's two ends from that
 * position. ShowFor and Hide choose which end to head for, and one repeating task runs AnimateTask
 * until it is reached. Arriving on the way in starts the hide timer, arriving on the way out makes
 * the label invisible.
 */
#include "Tlabel.h"

#include <algorithm>
#include <cstdlib>

#include "ComponentUtils.h"
#include "TApplication.h"
#include "TFrameChange.h"
#include "TTaskAdapters.h"

using tavik_sdl2::pApp;

Tlabel::Tlabel(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& text,
               TTF_Font* font, SDL_Color color, const std::string& name)
    : TGuiComponent(renderer, x, y, width, height, name), mText(text), mNewText(text),
      mLabelRect{x, y, width, height}, mpFont(font), mColor(color)
{
    mAlpha = 255;
    SetShadow(false, 2, SDL_Color{64, 64, 64, 255});
}

Tlabel::~Tlabel()
{
    // Both tasks call back through a plain pointer to this label, so they must go before its
    // members do.
    if (pApp != nullptr)
        pApp->RemoveTimedTasksOf(this);
    if (mpShadowTexture != nullptr)
        SDL_DestroyTexture(mpShadowTexture);
    if (mpTargetTexture != nullptr)
        SDL_DestroyTexture(mpTargetTexture);
    // This pointer is inherited and outlives this body, so it must not keep the address of a
    // destroyed texture.
    mpTargetTexture = nullptr;
}

void Tlabel::SetColor(SDL_Color color)
{
    mColor = color;
    mSomethingChanged = true;
}

void Tlabel::SetFont(TTF_Font* font)
{
    mpFont = font;
    mSomethingChanged = true;
}

void Tlabel::SetShadow(bool on, int offset, SDL_Color color)
{
    mDrawShadow = on;
    mShadowOffset = offset;
    mShadowColor = color;
    mSomethingChanged = true;
}

void Tlabel::SetAlignment(TAlignment align)
{
    if (align != mAlign)
        mSomethingChanged = true;
    mAlign = align;
    // Works with the size of the last rendered text; a text still waiting is placed again once it
    // is rendered.
    Place();
}

// Aligns the rendered size within mLabelRect. With X 100, W 200 and a text 80 wide, column 1 gives
// 100 + 100 - 40 = 160 and column 2 gives 220. A text wider than the rectangle is not cut: at 260
// wide, column 1 gives 70 and it overhangs on both sides.
void Tlabel::Place()
{
    const int w = mSrcRect.w, h = mSrcRect.h;
    const int X = mLabelRect.x, Y = mLabelRect.y, W = mLabelRect.w, H = mLabelRect.h;
    int x = X, y = Y;
    switch (AlignmentColumn(mAlign)) {
    case 1:
        x = X + W / 2 - w / 2;
        break;
    case 2:
        x = X + W - w;
        break;
    default:
        break;
    }
    switch (AlignmentRow(mAlign)) {
    case 1:
        y = Y + H / 2 - h / 2;
        break;
    case 2:
        y = Y + H - h;
        break;
    default:
        break;
    }
    setX(x);
    setY(y);
}

void Tlabel::updateCachedTextures()
{
    // SetText sets no flag, so a new text is noticed only by this comparison.
    if (!mSomethingChanged && mText == mNewText)
        return;
    mText = mNewText;
    mSomethingChanged = false;
    if (mpFont == nullptr) {
        mSomethingChanged = true; // render once a font is set
        return;
    }
    SDL_Renderer* renderer = GetRenderer();
    if (mText.empty()) {
        // An empty text has nothing to render: both textures go, and the listener is told with a
        // null texture.
        if (mpTargetTexture != nullptr)
            SDL_DestroyTexture(mpTargetTexture);
        if (mpShadowTexture != nullptr)
            SDL_DestroyTexture(mpShadowTexture);
        mpTargetTexture = mpShadowTexture = nullptr;
        if (mpLabelChangedListener != nullptr)
            mpLabelChangedListener->OnLabelChanged(mpTargetTexture);
        return;
    }
    if (renderer == nullptr) {
        // mText already equals mNewText here, so without the flag the next call would see no
        // change and the text would never be rendered.
        mSomethingChanged = true;
        return;
    }
    SDL_Surface* surface = TTF_RenderUTF8_Blended(mpFont, mText.c_str(), mColor);
    if (surface == nullptr) {
        if (mpTargetTexture != nullptr)
            SDL_DestroyTexture(mpTargetTexture);
        mpTargetTexture = nullptr;
        return;
    }
    mSrcRect = {0, 0, surface->w, surface->h};
    if (mpTargetTexture != nullptr)
        SDL_DestroyTexture(mpTargetTexture);
    mpTargetTexture = SDL_CreateTextureFromSurface(renderer, surface);
    if (mpTargetTexture != nullptr)
        SDL_SetTextureAlphaMod(mpTargetTexture, Uint8(std::clamp(mAlpha, 0, 255)));
    SDL_FreeSurface(surface);
    // Same text and font as above, only another colour, so the shadow shares mSrcRect with the
    // text.
    SDL_Surface* shadow = TTF_RenderUTF8_Blended(mpFont, mText.c_str(), mShadowColor);
    if (mpShadowTexture != nullptr)
        SDL_DestroyTexture(mpShadowTexture);
    mpShadowTexture = nullptr;
    if (shadow != nullptr) {
        mpShadowTexture = SDL_CreateTextureFromSurface(renderer, shadow);
        if (mpShadowTexture != nullptr)
            SDL_SetTextureAlphaMod(mpShadowTexture, Uint8(std::clamp(mAlpha, 0, 255)));
        SDL_FreeSurface(shadow);
    }
    // The size must be set before Place, and Place must run before SetAnimation, which copies
    // mDestRect as the end of the slide.
    mDestRect.w = mSrcRect.w;
    mDestRect.h = mSrcRect.h;
    Place();
    if (mAnimationEnabled)
        SetAnimation(mDirection);
    if (mpLabelChangedListener != nullptr)
        mpLabelChangedListener->OnLabelChanged(mpTargetTexture);
}

void Tlabel::FoldOwnState(uint64_t& hash) const
{
    // Folds the requested text, not the rendered one, so a SetText alters the hash before draw()
    // has rendered it.
    FoldValue(hash, mNewText);
    FoldValue(hash, mpFont);
    FoldValue(hash, mColor);
    FoldValue(hash, mDrawShadow);
    FoldValue(hash, mShadowOffset);
    FoldValue(hash, mShadowColor);
    FoldValue(hash, mAlign);
}

void Tlabel::draw()
{
    {
        // The new text is placed and drawn in this very frame.
        tavik_sdl2::QuietFrameChanges placed;
        updateCachedTextures();
    }
    SDL_Renderer* renderer = GetRenderer();
    if (mDrawShadow && mpShadowTexture != nullptr && renderer != nullptr) {
        SDL_Rect rect = mDestRect;
        if (mpParent != nullptr) {
            rect.x = mpParent->getX() + mOrigPosX;
            rect.y = mpParent->getY() + mOrigPosY;
        }
        // A negative offset moves the shadow left but still down: -2 gives x - 2 and y + 2.
        rect.x += mShadowOffset;
        rect.y += std::abs(mShadowOffset);
        // Set at every draw, so a changed mAlpha takes effect without rendering again. The clamp
        // matters because a plain cast to Uint8 would turn 300 into 44.
        SDL_SetTextureAlphaMod(mpShadowTexture, Uint8(std::clamp(mAlpha, 0, 255)));
        if (mAngle >= 0)
            SDL_RenderCopyEx(renderer, mpShadowTexture, &mSrcRect, &rect, mAngle, nullptr, SDL_FLIP_NONE);
        else
            SDL_RenderCopy(renderer, mpShadowTexture, &mSrcRect, &rect);
    }
    TGuiComponent::draw();
}

// The coordinate the slide changes: the offset from the parent when there is one, otherwise the
// position in mDestRect.
int& Tlabel::AxisPos()
{
    const bool horizontal = mDirection == LEFT || mDirection == RIGHT;
    if (mpParent != nullptr)
        return horizontal ? mOrigPosX : mOrigPosY;
    return horizontal ? mDestRect.x : mDestRect.y;
}

// Takes the present mDestRect as the resting place, so the label must be placed first; it then
// moves to the start at once.
void Tlabel::SetAnimation(TAnimationDirection direction)
{
    mAnimationEnabled = true;
    mDirection = direction;
    mAnimationDestRect = mDestRect;
    mAnimationStartRect = components::SlideInStart(direction, mDestRect);
    setX(mAnimationStartRect.x);
    setY(mAnimationStartRect.y);
}

void Tlabel::EnableSlideTask()
{
    if (pApp == nullptr)
        return;
    // One task serves both directions, as AnimateTask only disables it on arrival. A new one is
    // made when the application no longer knows the old pointer.
    if (pAniTask == nullptr || !pApp->IsTimedTaskValid(pAniTask, tavik_sdl2::TASK_ANY)) {
        pAniTask = new tavik_sdl2::TtthMember<Tlabel, void>(this, &Tlabel::AnimateTask, SLIDE_PERIOD_MS,
                                                            tavik_sdl2::TTimedTaskHandler::ENDLESS,
                                                            "Tlabel::AnimateTask, 30");
        pApp->AddTimedTask(pAniTask, tavik_sdl2::TASK_NORMAL);
    }
    pAniTask->Enable();
}

// A call on a visible label is ignored and does not extend its time. With 0 milliseconds, or
// without animation, no slide and no hide timer start, and the label stays until Hide is called.
void Tlabel::ShowFor(uint32_t milliseconds)
{
    if (mVisible)
        return;
    if (pApp != nullptr)
        pApp->DeferToDraw(mLife.Guard([this]() { onShow(); }));
    mVisible = true;
    if (mAnimationEnabled && milliseconds > 0) {
        mTimeUntilHide = milliseconds;
        setX(mAnimationStartRect.x);
        setY(mAnimationStartRect.y);
        mIsShowing = true;
        EnableSlideTask();
    }
}

void Tlabel::Hide()
{
    if (!mVisible)
        return;
    onHide();
    if (!mAnimationEnabled) {
        mVisible = false;
        return;
    }
    // The way out begins at the resting place even when Hide interrupts the way in. mVisible stays
    // true until AnimateTask reaches the start, or the slide would not be seen.
    setX(mAnimationDestRect.x);
    setY(mAnimationDestRect.y);
    mIsShowing = false;
    EnableSlideTask();
}

void Tlabel::AnimateTask()
{
    const bool horizontal = mDirection == LEFT || mDirection == RIGHT;
    const int dest = horizontal ? mAnimationDestRect.x : mAnimationDestRect.y;
    const int start = horizontal ? mAnimationStartRect.x : mAnimationStartRect.y;
    const int target = mIsShowing ? dest : start;
    int pos = AxisPos();
    // The last step is shortened to land exactly on the target: from 100 to 103 the positions are
    // 102, then 103. Without that, an odd distance would swing around the target and never end.
    if (pos < target)
        pos = std::min(target, pos + SLIDE_STEP);
    else if (pos > target)
        pos = std::max(target, pos - SLIDE_STEP);
    if (horizontal)
        setX(pos);
    else
        setY(pos);
    if (pos != target)
        return;
    if (pAniTask != nullptr)
        pAniTask->Disable();
    if (mIsShowing) {
        if (pApp != nullptr) {
            // The time runs from arrival, not from ShowFor: over 60 pixels the slide takes 30
            // steps of 30 ms, about 900 ms, and only then does mTimeUntilHide start.
            pHideTask = new tavik_sdl2::TtthMember<Tlabel, void>(
                this, &Tlabel::Hide, mTimeUntilHide, tavik_sdl2::TTimedTaskHandler::EXECUTE_ONCE,
                "Tlabel::Hide, " + std::to_string(mTimeUntilHide));
            pHideTask->SetExecutionsLimit(1);
            pHideTask->Enable();
            pApp->AddTimedTask(pHideTask, tavik_sdl2::TASK_NORMAL);
        }
    } else {
        mVisible = false;
    }
}
