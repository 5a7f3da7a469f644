#pragma once
// A text set in a bitmap font as a drawable component: rendered into a
// texture only when the text or alignment changes; drawn placed by one of
// nine alignments, optionally fitted into the rectangle (or only shrunk),
// scaled about its centre, offset, faded by the component's alpha and turned
// by its angle.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "TAlignment.h"
#include "TBitmapFont.h"
#include "TGuiComponent.h"

class TGlyphLabel : public tavik_sdl2::TGuiComponent {
public:
    // The font is the registered bitmap font of that name, else one loaded
    // from the name followed by ".fnt" (which registers itself).
    TGlyphLabel(SDL_Renderer* renderer, int x, int y, int width, int height, const std::string& text,
                const std::string& fontName, const std::string& name);
    ~TGlyphLabel() override;

    void SetText(const std::string& text) { mNewText = text; }
    const std::string& GetText() const { return mNewText; }
    void SetAlignment(TAlignment align);
    void SetResize(bool resize);
    void SetResizeOnlyDown(bool flag);
    void SetResizeFactor(double x, double y);
    void SetOffset(int x, int y);
    void SetRotation(double degrees) { mAngle = degrees; }
    void SetFont(const std::string& fontName);
    TBitmapFont* Font() const { return mFont; }
    void UpdateCachedTextures();
    void draw() override;
    bool MarksItsChanges() const override { return true; }

    int TextureWidth() const { return mTextureW; }
    int TextureHeight() const { return mTextureH; }
    // Where the last draw put the texture (for owners and tests).
    SDL_Rect LastDrawRect() const { return mLastDrawRect; }
    // Texts rendered so far.
    int RenderCount() const { return mRenderCount; }

protected:
    void FoldOwnState(uint64_t& hash) const override;

private:
    std::string mText;
    std::string mNewText;
    TBitmapFont* mFont = nullptr;
    TAlignment mAlign = CENTER_CENTER;
    int mDrawXOfset = 0, mDrawYOfset = 0;
    bool mResize = false;
    bool mResizeOnlyDown = false;
    bool mSomethingChanged = true;
    float mResizeFactorX = 1.0f, mResizeFactorY = 1.0f;
    int mTextureW = 0, mTextureH = 0;
    SDL_Rect mLastDrawRect = {0, 0, 0, 0};
    int mRenderCount = 0;
};

Uint32 getpixel(SDL_Surface* surface, int x, int y);
void putpixel(SDL_Surface* surface, int x, int y, Uint32 pixel, bool flag);
int hexCharToInt(char character);
