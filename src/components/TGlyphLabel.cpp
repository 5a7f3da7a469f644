#include "TGlyphLabel.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "TBitmapFont.h"

TGlyphLabel::TGlyphLabel(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& defaultText,
                         const std::string& fontName, const std::string& name)
    : TGuiComponent(renderer, x, y, width, height, name)
{
    SetFont(fontName);
    if (mFont == nullptr && renderer != nullptr && !fontName.empty()) {
        // A font that registers itself is shared by later labels of that
        // name; one that does not (a descriptor without glyphs) is dropped.
        try {
            auto* font = new TBitmapFont(renderer, fontName, fontName + ".fnt");
            mFont = TBitmapFont::FindBitmapFont(fontName);
            if (mFont != font)
                delete font;
        } catch (const std::exception&) {
            mFont = nullptr;
        }
    }
    SetText(defaultText);
}

TGlyphLabel::~TGlyphLabel()
{
    if (mpTargetTexture != nullptr)
        SDL_DestroyTexture(mpTargetTexture);
    mpTargetTexture = nullptr;
}

void TGlyphLabel::SetFont(const std::string& fontName)
{
    mFont = TBitmapFont::FindBitmapFont(fontName);
    mSomethingChanged = true;
}

void TGlyphLabel::SetAlignment(TAlignment alignment)
{
    mAlign = alignment;
    mSomethingChanged = true;
}

void TGlyphLabel::SetResize(bool resize)
{
    mResize = resize;
    mResizeOnlyDown = false;
}

void TGlyphLabel::SetResizeOnlyDown(bool /*onlyDown*/)
{
    mResize = true;
    mResizeOnlyDown = true;
}

void TGlyphLabel::SetResizeFactor(double x, double y)
{
    mResizeFactorX = static_cast<float>(x);
    mResizeFactorY = static_cast<float>(y);
}

void TGlyphLabel::SetOffset(int x, int y)
{
    mDrawXOfset = x;
    mDrawYOfset = y;
}

void TGlyphLabel::UpdateCachedTextures()
{
    if (!mSomethingChanged && mNewText == mText && mpTargetTexture != nullptr)
        return;
    mText = mNewText;
    if (mpTargetTexture != nullptr)
        SDL_DestroyTexture(mpTargetTexture);
    mpTargetTexture = nullptr;
    mSomethingChanged = false;
    mTextureW = mTextureH = 0;
    SDL_Renderer* renderer = GetRenderer();
    if (mText.empty() || mFont == nullptr || renderer == nullptr)
        return;
    mpTargetTexture = mFont->RenderText(renderer, mText, &mTextureW, &mTextureH, mAlign);
    if (mpTargetTexture != nullptr)
        SDL_SetTextureBlendMode(mpTargetTexture, SDL_BLENDMODE_BLEND);
}

void TGlyphLabel::draw()
{
    if (!mVisible)
        return;
    UpdateCachedTextures();
    SDL_Renderer* renderer = GetRenderer();
    if (mText.empty() || mpTargetTexture == nullptr || renderer == nullptr)
        return;
    SDL_Rect dest = mDestRect;
    if (mpParent != nullptr) {
        dest.x = static_cast<int>(mpParent->getX() + mOrigPosX * mResizeFactorX);
        dest.y = static_cast<int>(mpParent->getY() + mOrigPosY * mResizeFactorY);
    }
    float lw = static_cast<float>(dest.w), lh = static_cast<float>(dest.h);
    float w = static_cast<float>(mTextureW), h = static_cast<float>(mTextureH);
    if (mResize) {
        double s = std::min(lw / w, lh / h);
        if (mResizeOnlyDown && s > 1)
            s = 1;
        w = static_cast<float>(w * s);
        h = static_cast<float>(h * s);
    } else {
        lw = std::max(lw, w);
        lh = std::max(lh, h);
    }
    float x = static_cast<float>(dest.x), y = static_cast<float>(dest.y);
    switch (AlignmentColumn(mAlign)) {
    case 1:
        x = static_cast<float>(static_cast<int>(x + (lw - w) / 2));
        break;
    case 2:
        x = static_cast<float>(static_cast<int>(x + lw - w));
        break;
    default:
        break;
    }
    switch (AlignmentRow(mAlign)) {
    case 1:
        y = static_cast<float>(static_cast<int>(y + (lh - h) / 2));
        break;
    case 2:
        y = static_cast<float>(static_cast<int>(y + lh - h));
        break;
    default:
        break;
    }
    SDL_Rect out = {static_cast<int>(x) + mDrawXOfset, static_cast<int>(y) + mDrawYOfset, static_cast<int>(w),
                    static_cast<int>(h)};
    if (mResizeFactorX != 1.0f && mResizeFactorY != 1.0f) {
        int nw = static_cast<int>(std::roundf(mResizeFactorX * w));
        int nh = static_cast<int>(std::roundf(mResizeFactorY * h));
        if (mpParent == nullptr) {
            out.x = static_cast<int>(out.x - (nw - w) / 2.0f);
            out.y = static_cast<int>(out.y - (nh - h) / 2.0f);
        }
        out.w = nw;
        out.h = nh;
    }
    mLastDest = out;
    SDL_SetTextureAlphaMod(mpTargetTexture, static_cast<Uint8>(std::clamp(mAlpha, 0, 255)));
    if (mAngle > 0)
        SDL_RenderCopyEx(renderer, mpTargetTexture, nullptr, &out, mAngle, nullptr, SDL_FLIP_NONE);
    else
        SDL_RenderCopy(renderer, mpTargetTexture, nullptr, &out);
}

int hexCharToInt(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'A' && character <= 'Z')
        return character - 55;
    return character - 87;
}
