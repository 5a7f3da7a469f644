#pragma once
// A number display that builds its own digit strip from a TrueType or bitmap
// font and animates by time: the value glides from the last value to the
// final one over a fixed duration, and each of up to eighteen digit
// positions rolls to its new digit over a short cosine-eased transition.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <cstdint>
#include <functional>
#include <string>

#include "TBitmapFont.h"
#include "TGuiComponent.h"

double linearSpinFunction(double t, double elapsed);
float cosFunction(float t);
float linearFunction(float t);

class TControlCyphers3 : public tavik_sdl2::TGuiComponent {
public:
    enum DenominationLocale { COMMA_THOUSANDS_DOT_DECIMAL = 0, COMMA_DECIMAL_DOT_THOUSANDS = 1 };
    struct Cypher {
        float digit = 0;
        float lastTransition = 0;
        uint32_t lastChange = 0;
        int targetDigit = 0;
    };
    static constexpr int POSITIONS = 18;

    TControlCyphers3(SDL_Renderer* renderer, int x, int y, int width, int height, int count,
                     const std::string& file, const std::string& name);
    ~TControlCyphers3() override;

    void SetFont(TTF_Font* font, SDL_Color colour);
    void SetFont(TBitmapFont* font);
    void SetFinalValue(int64_t value);
    void SetCurrentValue(double value);
    int64_t FinalValue() const { return mFinalValue; }
    double CurrentValue(uint32_t timeMs) const;
    void ResetAnimation();
    void SetLocale(DenominationLocale locale);
    void SetDecimalPlaces(int count) { mDecimalPlaces = count < 0 ? 0 : count; }
    void SetDecimalScale(float size, float offset)
    {
        mDecimalNumberSize = size;
        mDecimalNumberOffset = offset;
    }
    void SetCypherGap(int pixels) { mCypherGap = pixels; }
    void SetCypherWidth(int pixels) { mCypherWidth = pixels; }
    void SetShowLeadingZeros(bool show) { mShowLeadingZeros = show; }
    void SetSpinDirection(bool reversed) { mSpinDirection = reversed; }
    void SetSpinFunction(std::function<double(double, double)> function);
    void SetDigitChangeDuration(float ms) { mDigitChangeDuration = ms; }
    void draw() override;
    bool MarksItsChanges() const override { return true; }

    int64_t ShownValue() const { return mCurrentValue; }
    // The strip position (in cells) of digit position i at a time.
    float PositionAt(int i, uint32_t now) const;
    int GlyphWidth() const { return mGlyphWidth; }
    int GlyphHeight() const { return mGlyphHeight; }
    // Positions drawn by the last draw (leading ones skipped).
    int DrawnPositions() const { return mDrawnPositions; }

protected:
    // The value and the digits' positions as a draw now would show them:
    // they differ from turn to turn while the value glides or a digit rolls.
    void FoldOwnState(uint64_t& hash) const override;

private:
    void ClearStrip();
    void StartTransitions(int64_t value, uint32_t now);

    int64_t mFinalValue = 0;
    double mLastValue = 0;
    int64_t mCurrentValue = 0;
    uint32_t mLastChangeTime = 0;
    float mChangeDuration = 4000;
    float mDigitChangeDuration = 200;
    bool mSpinDirection = false;
    bool mShowLeadingZeros = false;
    float mDecimalNumberSize = 1.0f;
    float mDecimalNumberOffset = 1.0f;
    DenominationLocale mLocale = COMMA_DECIMAL_DOT_THOUSANDS;
    std::function<double(double, double)> mfSpinFunction;
    int mCypherGap = 0;
    int mCypherWidth = 0;
    int mDecimalPlaces = 2;
    SDL_Texture* mpCyphers = nullptr;
    SDL_Rect mDotRect = {0, 0, 0, 0};
    SDL_Texture* mpDot = nullptr;
    SDL_Rect mCommaRect = {0, 0, 0, 0};
    SDL_Texture* mpComma = nullptr;
    int mGlyphHeight = 0, mGlyphWidth = 0;
    bool mIsMovingUp = false;
    Cypher mCypherPositions[POSITIONS];
    int mDrawnPositions = 0;
};
