#pragma once
// A one-line TrueType text as a drawable component: rendered once into a
// texture (with its drop shadow) and drawn from it until the text, font,
// colour, shadow or alignment changes; placed in its rectangle by one of
// nine alignments; optionally slides in from a screen edge, stays and slides
// out again.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>

#include "TAlignment.h"
#include "TGuiComponent.h"
#include "TLifeToken.h"
#include "TTimedTaskHandler.h"

class LabelChangedListener {
public:
    virtual ~LabelChangedListener() = default;
    virtual void OnLabelChanged(SDL_Texture* texture) = 0;
};

class Tlabel : public tavik_sdl2::TGuiComponent {
public:
    enum TAnimationDirection { LEFT = 0, RIGHT = 1, UP = 2, DOWN = 3 };
    static constexpr int SLIDE_STEP = 2;
    static constexpr uint32_t SLIDE_PERIOD_MS = 30;

    Tlabel(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& text, TTF_Font* font,
           SDL_Color color, const std::string& name);
    // Removes the label's slide and hide tasks, so none runs on a label that is gone.
    ~Tlabel() override;

    void SetText(const std::string& text) { mNewText = text; }
    const std::string& GetText() const { return mNewText; }
    void SetColor(SDL_Color color);
    void SetFont(TTF_Font* font);
    void SetShadow(bool on, int offset, SDL_Color color);
    void SetAlignment(TAlignment align);
    void updateCachedTextures();
    void draw() override;
    bool MarksItsChanges() const override { return true; }

    void SetAnimation(TAnimationDirection direction);
    void ShowFor(uint32_t milliseconds);
    void Hide();
    void SetLabelChangedListener(LabelChangedListener* listener) { mpLabelChangedListener = listener; }

    SDL_Texture* ShadowTexture() const { return mpShadowTexture; }
    bool IsShowing() const { return mIsShowing; }
    SDL_Rect AnimationStart() const { return mAnimationStartRect; }
    SDL_Rect AnimationDest() const { return mAnimationDestRect; }

protected:
    void FoldOwnState(uint64_t& hash) const override;

private:
    void Place();
    void AnimateTask();
    void EnableSlideTask();
    int& AxisPos();

    std::string mText;
    std::string mNewText;
    SDL_Rect mLabelRect;
    TTF_Font* mpFont;
    SDL_Color mColor;
    LabelChangedListener* mpLabelChangedListener = nullptr;
    bool mDrawShadow = false;
    int mShadowOffset = 2;
    SDL_Color mShadowColor = {64, 64, 64, 255};
    bool mSomethingChanged = true;
    bool mAnimationEnabled = false;
    bool mIsShowing = false;
    SDL_Rect mAnimationDestRect = {0, 0, 0, 0};
    SDL_Rect mAnimationStartRect = {0, 0, 0, 0};
    TAlignment mAlign = LEFT_CENTER;
    uint32_t mTimeUntilHide = 0;
    TAnimationDirection mDirection = LEFT;
    tavik_sdl2::TTimedTaskHandler* pAniTask = nullptr;
    tavik_sdl2::TTimedTaskHandler* pHideTask = nullptr;
    SDL_Texture* mpShadowTexture = nullptr;
    // The show waits for the draw thread; it does nothing once the label is gone.
    tavik_sdl2::TLifeToken mLife;
};
