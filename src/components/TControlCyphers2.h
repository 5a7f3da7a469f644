#pragma once
// A number shown with digit images like a mechanical counter: each position
// is a window onto a vertical strip of eleven cells ("0" to "9" and "0"
// again); a new value is shown at once or rolled to, the units spinning and
// carrying into the next digits. Every frame one image is composed from the
// windows, a dot image every three whole digits, a comma image before the
// decimals and an optional prefix or suffix text in a bitmap font.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>
#include <vector>

#include "TAlignment.h"
#include "TGuiComponent.h"

class TCypher : public tavik_sdl2::TGuiComponent {
public:
    TCypher(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& name);
    ~TCypher() override;

    void LoadImage(const std::string& file);
    void SetImage(SDL_Texture* texture);
    void SetStopPos(int position);
    void SetStopCypher(int digit);
    int GetStopCypher() const;
    int GetCurrentCypher() const;
    void SetCurrentCypher(int digit);
    void SetRepeatAnimation(bool repeat) { mRepeatAnimation = repeat; }
    bool RepeatAnimation() const { return mRepeatAnimation; }
    void SetAnimateStep(int step);
    int AnimateStep() const { return mConfiguredStep; }
    bool isCypherAligned() const;
    void AdvanceFrame();
    int Position() const { return mSrcRect.y; }
    int CellHeight() const { return CyphreHeight; }
    // Draws its window of the strip only: the base state.
    bool MarksItsChanges() const override { return true; }

private:
    int DigitPosition(int digit) const;
    int LastCell() const { return mTextureH - mDestRect.h; }

    int mTextureW = 0;
    int CyphreHeight = 0;
    int mConfiguredStep = 20;
    int mTextureH = 0;
    int mStopPosY = 0;
    int mStep = 0;
    bool mRepeatAnimation = false;
};

class TControlCyphers2 : public tavik_sdl2::TGuiComponent {
public:
    TControlCyphers2(SDL_Renderer* renderer, int x, int y, int width, int height, int positions,
                     const std::string& cypherFile, const std::string& dotFile, const std::string& commaFile,
                     const std::string& name);
    ~TControlCyphers2() override;

    void SetValue(int64_t number, bool target);
    int SetValueAnimate(int64_t target);
    void SetMultiplier(double factor);
    void SetDecimalPlaces(int count) { mDecimalPlaces = count < 0 ? 0 : count; }
    void SetGaps(int whole, int decimals)
    {
        mCyphersGap = whole;
        mCyphersGapDecimals = decimals;
    }
    void SetAlignment(TAlignment align) { mAlign = align; }
    void SetTransparent(bool transparent) { mTransparent = transparent; }
    void SetResize(bool resize) { mResize = resize; }
    void SetRecolor(bool recolor) { mRecolor = recolor; }
    bool IsRecolored() const { return mRecolor; }
    // The texts are rendered with the bitmap font under the image folder.
    void SetPrefix(const std::string& text, const std::string& fontName);
    void SetSuffix(const std::string& text, const std::string& fontName);

    int32_t GetTargetNumber() const { return int32_t(mTargetNumber); }
    int32_t GetDisplayedNumber() const { return int32_t(mDisplayedNumber); }
    int32_t GetTargetNumberNotMultiplied() const { return int32_t(double(mTargetNumber) / mMultiplier); }
    int32_t GetDisplayedNumberNotMultiplied() const { return int32_t(double(mDisplayedNumber) / mMultiplier); }
    int DecimalPlaces() const { return mDecimalPlaces; }
    double Multiplier() const { return mMultiplier; }
    int Positions() const { return int(CypherList.size()); }
    TCypher* Position(int index) const { return CypherList.at(size_t(index)); }
    // The size the last composed image is drawn at.
    SDL_Point DrawSize() const { return SDL_Point{mTargetW, mTargetH}; }

    void drawLogic() override;
    void draw() override;
    bool MarksItsChanges() const override { return true; }
    // One frame of the digits' movement (what drawLogic runs).
    void Advance();

protected:
    void FoldOwnState(uint64_t& hash) const override;

private:
    void FitNumber(int64_t number);
    SDL_Texture* Compose();
    SDL_Texture* RenderText(const std::string& text, const std::string& fontName, const std::string& name);
    void SetSide(bool prefix, const std::string& text, const std::string& fontName);

    std::vector<TCypher*> CypherList;
    std::string mCyphreImageFileName;
    SDL_Texture* mTargetTexture = nullptr;
    SDL_Texture* mDotTexture = nullptr;
    SDL_Texture* mCommaTexture = nullptr;
    SDL_Texture* mpPrefix = nullptr;
    SDL_Texture* mpSuffix = nullptr;
    std::string mPrefixText, mSuffixText;
    std::string mGlyphFont;
    int mCypherWidth = 0, mCypherHeight = 0;
    int mDotWidth = 0, mDotHeight = 0, mCommaWidth = 0, mCommaHeight = 0;
    int mNumberCount;
    int mDecimalPlaces = 2;
    double mMultiplier = 1.0;
    int mCyphersGap = 0, mCyphersGapDecimals = 0;
    int64_t mTargetNumber = -1;
    int64_t mDisplayedNumber = -1;
    int mCyphersRndSpeed = -1;
    bool mTransparent = false;
    bool mResize = false;
    bool mRecolor = false;
    TAlignment mAlign = CENTER_CENTER;
    int mPrevX = INT32_MIN, mPrevY = INT32_MIN;
    int mTargetW = 0, mTargetH = 0;
};
