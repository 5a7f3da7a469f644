#include "TGlyphLabel.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

TGlyphLabel::TGlyphLabel(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& text,
                         const std::string& fontName, const std::string& name)
    : TGuiComponent(renderer, x, y, width, height, name)
{
    mFont = TBitmapFont::FindBitmapFont(fontName);
    if (mFont == nullptr && !fontName.empty()) {
        try {
            auto* font = new TBitmapFont(GetRenderer(), fontName, fontName + ".fnt");
            // A font that could not be loaded is not registered: not usable.
            if (TBitmapFont::FindBitmapFont(fontName) == font)
                mFont = font;
            else
                delete font;
        } catch (const std::exception&) {
            mFont = nullptr; // a malformed descriptor: the label draws nothing
        }
    }
    SetText(text);
}

TGlyphLabel::~TGlyphLabel()
{
    if (mpTargetTexture != nullptr)
        SDL_DestroyTexture(mpTargetTexture);
    mpTargetTexture = nullptr;
}

void TGlyphLabel::SetAlignment(TAlignment align)
{
    mAlign = align;
    mSomethingChanged = true;
}

void TGlyphLabel::SetResize(bool resize)
{
    mResize = resize;
    mResizeOnlyDown = false;
}

void TGlyphLabel::SetResizeOnlyDown(bool)
{
    mResize = true;
    mResizeOnlyDown = true;
}

void TGlyphLabel::SetResizeFactor(double x, double y)
{
    mResizeFactorX = float(x);
    mResizeFactorY = float(y);
}

void TGlyphLabel::SetOffset(int x, int y)
{
    mDrawXOfset = x;
    mDrawYOfset = y;
}

void TGlyphLabel::SetFont(const std::string& fontName)
{
    mFont = TBitmapFont::FindBitmapFont(fontName);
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
    ++mRenderCount;
}

void TGlyphLabel::FoldOwnState(uint64_t& hash) const
{
    FoldValue(hash, mNewText);
    FoldValue(hash, mFont);
    FoldValue(hash, mAlign);
    FoldValue(hash, mDrawXOfset);
    FoldValue(hash, mDrawYOfset);
    FoldValue(hash, mResize);
    FoldValue(hash, mResizeOnlyDown);
    FoldValue(hash, mResizeFactorX);
    FoldValue(hash, mResizeFactorY);
}

void TGlyphLabel::draw()
{
    if (!mVisible)
        return;
    // Nothing to render stays nothing: an empty text is not re-rendered every frame.
    if (!(mNewText.empty() && mText.empty() && !mSomethingChanged))
        UpdateCachedTextures();
    SDL_Renderer* renderer = GetRenderer();
    if (renderer == nullptr || mText.empty() || mpTargetTexture == nullptr)
        return;
    SDL_Rect dest = mDestRect;
    if (mpParent != nullptr) {
        dest.x = int(float(mpParent->getX()) + float(mOrigPosX) * mResizeFactorX);
        dest.y = int(float(mpParent->getY()) + float(mOrigPosY) * mResizeFactorY);
    }
    float lw = float(dest.w), lh = float(dest.h);
    float w = float(mTextureW), h = float(mTextureH);
    if (mResize) {
        double s = std::min(double(lw) / w, double(lh) / h);
        if (mResizeOnlyDown && s > 1)
            s = 1;
        w = float(w * s);
        h = float(h * s);
    } else {
        lw = std::max(lw, w);
        lh = std::max(lh, h);
    }
    switch (AlignmentColumn(mAlign)) {
    case 1:
        dest.x = int(float(dest.x) + (lw - w) / 2);
        break;
    case 2:
        dest.x = int(float(dest.x) + (lw - w));
        break;
    default:
        break;
    }
    switch (AlignmentRow(mAlign)) {
    case 1:
        dest.y = int(float(dest.y) + (lh - h) / 2);
        break;
    case 2:
        dest.y = int(float(dest.y) + (lh - h));
        break;
    default:
        break;
    }
    dest.x += mDrawXOfset;
    dest.y += mDrawYOfset;
    dest.w = int(w);
    dest.h = int(h);
    if (mResizeFactorX != 1.0f && mResizeFactorY != 1.0f) {
        const int newW = int(std::roundf(mResizeFactorX * w));
        const int newH = int(std::roundf(mResizeFactorY * h));
        if (mpParent == nullptr) {
            dest.x = int(float(dest.x) - float(newW - w) / 2);
            dest.y = int(float(dest.y) - float(newH - h) / 2);
        }
        dest.w = newW;
        dest.h = newH;
    }
    SDL_SetTextureAlphaMod(mpTargetTexture, Uint8(std::clamp(mAlpha, 0, 255)));
    if (mAngle > 0)
        SDL_RenderCopyEx(renderer, mpTargetTexture, nullptr, &dest, mAngle, nullptr, SDL_FLIP_NONE);
    else
        SDL_RenderCopy(renderer, mpTargetTexture, nullptr, &dest);
    mLastDrawRect = dest;
}

Uint32 getpixel(SDL_Surface* surface, int x, int y)
{
    const int bpp = surface->format->BytesPerPixel;
    Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * bpp;
    switch (bpp) {
    case 1:
        return *p;
    case 2:
        return *reinterpret_cast<Uint16*>(p);
    case 3:
        return Uint32(p[0]) | Uint32(p[1]) << 8 | Uint32(p[2]) << 16;
    case 4:
        return *reinterpret_cast<Uint32*>(p);
    default:
        return 0;
    }
}

void putpixel(SDL_Surface* surface, int x, int y, Uint32 pixel, bool)
{
    const int bpp = surface->format->BytesPerPixel;
    Uint8* p = static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * bpp;
    switch (bpp) {
    case 1:
        *p = Uint8(pixel);
        break;
    case 2:
        *reinterpret_cast<Uint16*>(p) = Uint16(pixel);
        break;
    case 3:
        p[0] = Uint8(pixel & 0xFF);
        p[1] = Uint8((pixel >> 8) & 0xFF);
        p[2] = Uint8((pixel >> 16) & 0xFF);
        break;
    case 4:
        *reinterpret_cast<Uint32*>(p) = pixel;
        break;
    default:
        break;
    }
}

int hexCharToInt(char character)
{
    if (character >= '0' && character <= '9')
        return character - '0';
    if (character >= 'A' && character <= 'Z')
        return character - 55;
    return character - 87;
}
