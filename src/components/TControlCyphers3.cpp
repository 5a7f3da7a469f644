#include "TControlCyphers3.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "TAppGuiModule.h"
#include "Ticks.h"

double linearSpinFunction(double t, double)
{
    return std::sqrt(t);
}

float cosFunction(float t)
{
    return 0.5f * (1.0f - std::cos(float(M_PI) * t));
}

float linearFunction(float t)
{
    return t;
}

namespace {

SDL_Texture* Layer(int w, int h)
{
    if (w <= 0 || h <= 0)
        return nullptr;
    SDL_PixelFormat* format = SDL_AllocFormat(SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* layer = tavik_sdl2::TAppGuiModule::CreateLayer(*format, w, h, true);
    SDL_FreeFormat(format);
    return layer;
}

// Draws onto a layer with the renderer's target and colour kept.
class TargetScope {
public:
    TargetScope(SDL_Renderer* renderer, SDL_Texture* target) : mRenderer(renderer)
    {
        mPrevious = SDL_GetRenderTarget(renderer);
        SDL_SetRenderTarget(renderer, target);
    }
    ~TargetScope() { SDL_SetRenderTarget(mRenderer, mPrevious); }
    TargetScope(const TargetScope&) = delete;
    TargetScope& operator=(const TargetScope&) = delete;

private:
    SDL_Renderer* mRenderer;
    SDL_Texture* mPrevious;
};

int64_t Pow10(int n)
{
    int64_t value = 1;
    for (int i = 0; i < n; ++i)
        value *= 10;
    return value;
}

} // namespace

TControlCyphers3::TControlCyphers3(SDL_Renderer* renderer, int x, int y, int width, int height, int,
                                   const std::string&, const std::string& name)
    : TGuiComponent(renderer, x, y, width, height, name), mfSpinFunction(linearSpinFunction)
{
}

TControlCyphers3::~TControlCyphers3()
{
    ClearStrip();
}

void TControlCyphers3::ClearStrip()
{
    for (SDL_Texture** texture : {&mpCyphers, &mpDot, &mpComma}) {
        if (*texture != nullptr)
            SDL_DestroyTexture(*texture);
        *texture = nullptr;
    }
}

void TControlCyphers3::SetSpinFunction(std::function<double(double, double)> function)
{
    mfSpinFunction = function ? std::move(function) : std::function<double(double, double)>(linearSpinFunction);
}

void TControlCyphers3::SetFont(TTF_Font* font, SDL_Color colour)
{
    SDL_Renderer* renderer = GetRenderer();
    if (font == nullptr || renderer == nullptr)
        return;
    ClearStrip();
    int cellW = 0;
    for (int d = 0; d < 10; ++d) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (TTF_GlyphMetrics(font, Uint16('0' + d), &minx, &maxx, &miny, &maxy, &advance) == 0)
            cellW = std::max(cellW, maxx - minx);
    }
    const int cellH = mDestRect.h;
    mGlyphWidth = cellW;
    mGlyphHeight = cellH;
    mpCyphers = Layer(cellW, cellH * 11);
    if (mpCyphers == nullptr)
        return;
    auto render = [&](Uint16 ch) -> SDL_Texture* {
        SDL_Surface* surface = TTF_RenderGlyph_Blended(font, ch, colour);
        if (surface == nullptr)
            return nullptr;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        SDL_FreeSurface(surface);
        return texture;
    };
    {
        TargetScope scope(renderer, mpCyphers);
        for (int cell = 0; cell < 11; ++cell) {
            const int digit = mSpinDirection ? (10 - cell) % 10 : cell % 10;
            SDL_Texture* glyph = render(Uint16('0' + digit));
            if (glyph == nullptr)
                continue;
            int w = 0, h = 0;
            SDL_QueryTexture(glyph, nullptr, nullptr, &w, &h);
            SDL_Rect at = {cellW / 2 - w / 2, cell * cellH + cellH / 2 - h / 2, w, h};
            SDL_RenderCopy(renderer, glyph, nullptr, &at);
            SDL_DestroyTexture(glyph);
        }
    }
    mpDot = render('.');
    mpComma = render(',');
    if (mpDot != nullptr)
        SDL_QueryTexture(mpDot, nullptr, nullptr, &mDotRect.w, &mDotRect.h);
    if (mpComma != nullptr)
        SDL_QueryTexture(mpComma, nullptr, nullptr, &mCommaRect.w, &mCommaRect.h);
    if (mLocale == COMMA_DECIMAL_DOT_THOUSANDS) {
        std::swap(mpDot, mpComma);
        std::swap(mDotRect, mCommaRect);
    }
}

void TControlCyphers3::SetFont(TBitmapFont* font)
{
    SDL_Renderer* renderer = GetRenderer();
    if (font == nullptr || renderer == nullptr || font->GlyphTexture() == nullptr)
        return;
    ClearStrip();
    const int cellW = font->MaxGlyphWidth(), cellH = font->MaxGlyphHeight();
    mGlyphWidth = cellW;
    mGlyphHeight = cellH;
    mpCyphers = Layer(cellW, cellH * 11);
    if (mpCyphers == nullptr)
        return;
    {
        TargetScope scope(renderer, mpCyphers);
        for (int cell = 0; cell < 11; ++cell) {
            const int digit = mSpinDirection ? (10 - cell) % 10 : cell % 10;
            TBitmapFont::TGlyph* glyph = font->FindGlyph('0' + digit);
            if (glyph == nullptr)
                continue;
            SDL_Rect from = {glyph->x, glyph->y, glyph->width, glyph->height};
            SDL_Rect at = {cellW / 2 - glyph->width / 2, cell * cellH + cellH / 2 - glyph->height / 2,
                           glyph->width, glyph->height};
            SDL_RenderCopy(renderer, font->GlyphTexture(), &from, &at);
        }
    }
    auto copyGlyph = [&](int ch, SDL_Rect& rect) -> SDL_Texture* {
        TBitmapFont::TGlyph* glyph = font->FindGlyph(ch);
        if (glyph == nullptr)
            return nullptr;
        SDL_Texture* layer = Layer(glyph->width, glyph->height);
        if (layer == nullptr)
            return nullptr;
        TargetScope scope(renderer, layer);
        SDL_Rect from = {glyph->x, glyph->y, glyph->width, glyph->height};
        SDL_RenderCopy(renderer, font->GlyphTexture(), &from, nullptr);
        rect = {0, 0, glyph->width, glyph->height};
        return layer;
    };
    mpDot = copyGlyph('.', mDotRect);
    mpComma = copyGlyph(',', mCommaRect);
    if (mLocale == COMMA_DECIMAL_DOT_THOUSANDS) {
        std::swap(mpDot, mpComma);
        std::swap(mDotRect, mCommaRect);
    }
}

double TControlCyphers3::CurrentValue(uint32_t timeMs) const
{
    if (mLastChangeTime == 0)
        return double(mFinalValue);
    double p = (double(timeMs) - double(mLastChangeTime)) / mChangeDuration;
    p = std::clamp(p, 0.0, 1.0);
    const double s = mfSpinFunction(p, double(timeMs) - double(mLastChangeTime));
    return mLastValue * (1 - s) + double(mFinalValue) * s;
}

void TControlCyphers3::SetFinalValue(int64_t value)
{
    if (value == mFinalValue)
        return;
    const uint32_t now = tavik_sdl2::GetTicks();
    mLastValue = CurrentValue(now);
    mIsMovingUp = double(value) > mLastValue;
    mFinalValue = value;
    mLastChangeTime = now == 0 ? 1 : now;
}

void TControlCyphers3::SetCurrentValue(double value)
{
    mLastValue = value;
    mIsMovingUp = value < double(mFinalValue);
}

void TControlCyphers3::ResetAnimation()
{
    mLastChangeTime = 0;
    mLastValue = double(mFinalValue);
    for (Cypher& cypher : mCypherPositions)
        cypher.lastChange = 0;
}

void TControlCyphers3::SetLocale(DenominationLocale locale)
{
    if (locale == mLocale)
        return;
    std::swap(mpDot, mpComma);
    std::swap(mDotRect, mCommaRect);
    mLocale = locale;
}

float TControlCyphers3::PositionAt(int i, uint32_t now) const
{
    const Cypher& c = mCypherPositions[i];
    float p = c.lastChange == 0 ? 1.0f : (float(now) - float(c.lastChange)) / mDigitChangeDuration;
    p = std::clamp(p, 0.0f, 1.0f);
    const float e = cosFunction(p * (1 - c.lastTransition) + c.lastTransition);
    const float start = c.digit, target = float(c.targetDigit);
    if (mIsMovingUp && target < start - 0.001f)
        return std::fmod(start + e * (target + 10 - start), 10.0f);
    if (!mIsMovingUp && target > start + 0.001f) {
        float position = start - e * (start + 10 - target);
        if (position < -0.001f)
            position += 10;
        else if (position < 0)
            position = 0;
        return position;
    }
    return start * (1 - e) + target * e;
}

void TControlCyphers3::StartTransitions(int64_t value, uint32_t now)
{
    for (int i = 0; i < POSITIONS; ++i) {
        const int digit = int((value % Pow10(i + 1)) / Pow10(i));
        Cypher& c = mCypherPositions[i];
        if (c.lastChange != 0 && c.targetDigit == digit)
            continue;
        const float reached = PositionAt(i, now);
        float q = c.lastChange == 0 ? 0.0f : (float(now) - float(c.lastChange)) / mDigitChangeDuration;
        q = std::clamp(q, 0.0f, 1.0f);
        c.digit = reached;
        c.lastTransition = 0.5f - std::fabs(0.5f - q);
        c.lastChange = now == 0 ? 1 : now;
        c.targetDigit = digit;
    }
}

void TControlCyphers3::FoldOwnState(uint64_t& hash) const
{
    const uint32_t now = tavik_sdl2::GetTicks();
    FoldValue(hash, std::llround(CurrentValue(now)));
    for (int i = 0; i < POSITIONS; ++i) {
        FoldValue(hash, std::lround(PositionAt(i, now) * float(mGlyphHeight)));
        FoldValue(hash, mCypherPositions[i].targetDigit);
        FoldValue(hash, mCypherPositions[i].lastChange == 0);
    }
    for (SDL_Texture* texture : {mpCyphers, mpDot, mpComma})
        FoldValue(hash, texture);
    FoldValue(hash, mGlyphWidth);
    FoldValue(hash, mGlyphHeight);
    FoldValue(hash, mCypherGap);
    FoldValue(hash, mCypherWidth);
    FoldValue(hash, mDecimalPlaces);
    FoldValue(hash, mDecimalNumberSize);
    FoldValue(hash, mDecimalNumberOffset);
    FoldValue(hash, mShowLeadingZeros);
    FoldValue(hash, mSpinDirection);
    FoldValue(hash, mLocale);
}

void TControlCyphers3::draw()
{
    SDL_Renderer* renderer = GetRenderer();
    mDrawnPositions = 0;
    if (!mVisible || renderer == nullptr || mpCyphers == nullptr || mGlyphHeight <= 0)
        return;
    const uint32_t now = tavik_sdl2::GetTicks();
    SDL_Rect box = mDestRect;
    if (mpParent != nullptr) {
        box.x = mpParent->getX() + mOrigPosX;
        box.y = mpParent->getY() + mOrigPosY;
    }
    const int posW = mCypherWidth > 0 ? mCypherWidth : mGlyphWidth;
    int64_t v = std::llround(CurrentValue(now));
    if (v < 0)
        v = 0;
    StartTransitions(v, now);
    const float scale = float(box.h) / float(mGlyphHeight);
    const int glyphW = int(std::lround(mGlyphWidth * scale));
    SDL_SetTextureAlphaMod(mpCyphers, Uint8(std::clamp(mAlpha, 0, 255)));
    bool leadingFound = false;
    for (int i = POSITIONS - 1; i >= 0; --i) {
        const float position = PositionAt(i, now);
        const bool atZero = std::fabs(position) < 0.001f || std::fabs(position - 10) < 0.001f;
        if (!leadingFound) {
            if (!atZero || i == mDecimalPlaces)
                leadingFound = true;
            else if (!mShowLeadingZeros)
                continue;
        }
        const bool leading = mDrawnPositions == 0;
        ++mDrawnPositions;
        const float cell = mSpinDirection ? 10 - position : position;
        SDL_Rect from = {0, int(std::lround(mGlyphHeight * cell)), mGlyphWidth, mGlyphHeight};
        const int cx = box.x + box.w + mCypherGap + posW / 2 - (i + 1) * (mCypherGap + posW);
        SDL_Rect to = {cx - glyphW / 2, box.y, glyphW, box.h};
        if (leading && i > mDecimalPlaces && position < 1 && !mShowLeadingZeros) {
            const float part = position;
            from.h = int(std::lround(mGlyphHeight * part));
            to.h = int(std::lround(box.h * part));
            if (!mSpinDirection) {
                to.y += int(std::lround((1 - part) * box.h));
                from.y += int(std::lround((1 - part) * mGlyphHeight));
            }
        }
        if (i < mDecimalPlaces && mDecimalNumberSize != 1.0f) {
            const int w = int(std::lround(to.w * mDecimalNumberSize));
            const int h = int(std::lround(to.h * mDecimalNumberSize));
            to.x += (to.w - w) / 2;
            to.y += int(mDecimalNumberOffset * float(to.h - h) / 2);
            to.w = w;
            to.h = h;
        }
        if (from.h > 0 && to.h > 0)
            SDL_RenderCopy(renderer, mpCyphers, &from, &to);
        if (i - mDecimalPlaces > 0 && (i - mDecimalPlaces) % 3 == 0 && mpComma != nullptr) {
            const int w = int(std::lround(mCommaRect.w * scale)), h = int(std::lround(mCommaRect.h * scale));
            SDL_Rect at = {box.x + box.w + (mCypherGap - w) / 2 - (mCypherGap + posW) * i, box.y + box.h - h, w, h};
            SDL_RenderCopy(renderer, mpComma, nullptr, &at);
        }
    }
    if (mDecimalPlaces > 0 && mpDot != nullptr) {
        const int w = int(std::lround(mDotRect.w * scale)), h = int(std::lround(mDotRect.h * scale));
        SDL_Rect at = {box.x + box.w + (mCypherGap - w) / 2 - mDecimalPlaces * (mCypherGap + posW), box.y + box.h - h,
                       w, h};
        SDL_RenderCopy(renderer, mpDot, nullptr, &at);
    }
    mCurrentValue = v;
}
