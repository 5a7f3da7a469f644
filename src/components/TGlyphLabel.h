#pragma once
// A text in a bitmap font as a drawable component: rendered into a texture
// only when the text or the alignment changes, then copied into the
// label's rectangle by one of nine alignments, optionally fitted into it
// (both ways or shrinking only), scaled about its centre, shifted, faded by
// the component's alpha and turned by its angle.
#include <SDL2/SDL.h>

#include <string>

#include "TAlignment.h"
#include "TGuiComponent.h"

class TBitmapFont;

class TGlyphLabel : public tavik_sdl2::TGuiComponent {
public:
    // The font is the registered bitmap font of that name, else one made
    // from the name followed by ".fnt" (callers pass the image folder plus
    // the font's file stem).
    TGlyphLabel(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& defaultText,
                const std::string& fontName, const std::string& name);
    ~TGlyphLabel() override;

    void draw() override;
    void SetText(const std::string& text) { mNewText = text; }
    const std::string& Text() const { return mNewText; }
    void SetAlignment(TAlignment alignment);
    void SetResize(bool resize);
    void SetResizeOnlyDown(bool onlyDown);
    void SetResizeFactor(double x, double y);
    void SetOffset(int x, int y);
    void SetRotation(double degrees) { mAngle = degrees; }
    void SetFont(const std::string& fontName);
    TBitmapFont* Font() const { return mFont; }
    void UpdateCachedTextures();
    int TextureWidth() const { return mTextureW; }
    int TextureHeight() const { return mTextureH; }
    // Where the last draw put the text.
    const SDL_Rect& LastDestination() const { return mLastDest; }

protected:
    std::string mText;
    std::string mNewText;
    TBitmapFont* mFont = nullptr;
    TAlignment mAlign = CENTER_CENTER;
    int mDrawXOfset = 0;
    int mDrawYOfset = 0;
    bool mResize = false;
    bool mResizeOnlyDown = false;
    bool mSomethingChanged = true;
    float mResizeFactorX = 1.0f;
    float mResizeFactorY = 1.0f;
    int mTextureW = 0;
    int mTextureH = 0;
    SDL_Rect mLastDest = {0, 0, 0, 0};
};

// The value of a hexadecimal digit ('0'-'9', 'A'-'Z' from 10, others minus 87).
int hexCharToInt(char character);
