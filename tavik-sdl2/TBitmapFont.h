#pragma once
// Bitmap fonts: a glyph atlas picture plus an XML descriptor in the BMFont
// layout, rendered into textures. Loaded fonts are kept in a process-wide
// registry that owns them (freed by CleanupBitmapFonts at the end).
// Draw thread only: textures are made on the GUI renderer; no lock.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "TAlignment.h"

class TBitmapFont {
public:
    struct TGlyph {
        struct TKerning {
            int second_id = 0;
            int amount = 0;
        };
        int id = 0;
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        int xoffset = 0;
        int yoffset = 0;
        int xadvance = 0;
        std::vector<TKerning> kernings;
    };

    // Loads the descriptor, or shares the glyphs of a registered font loaded
    // from the same file (that copy is not registered). A missing file, a
    // file without a font element or without chars gives an unregistered
    // font. A malformed descriptor (bad XML, a required element or attribute
    // missing) throws std::runtime_error.
    TBitmapFont(SDL_Renderer* renderer, const std::string& name, const std::string& XMLfilename);
    ~TBitmapFont();
    TBitmapFont(const TBitmapFont&) = delete;
    TBitmapFont& operator=(const TBitmapFont&) = delete;

    // The first glyph of the code point, or null.
    TGlyph* FindGlyph(int charCode) const;

    SDL_Texture* GlyphTexture() const { return mpGlyphTexture; }
    const std::string& Name() const { return mName; }
    SDL_Color BackgroundColor() const { return mBackgroundColor; }
    int PaddingTop() const { return mPaddingTop; }
    int PaddingLeft() const { return mPaddingLeft; }
    int PaddingBottom() const { return mPaddingBottom; }
    int PaddingRight() const { return mPaddingRight; }
    int LineHeight() const { return mLineHeight; }
    int Baseline() const { return mBase; }
    int MaxGlyphWidth() const { return mMaxWidth; }
    int MaxGlyphHeight() const { return mMaxHeight; }

    // A new texture with the text (lines split at line feeds, each placed by
    // the alignment's column), owned by the caller; null for an empty text.
    // The out values get its size (0 when there is none).
    SDL_Texture* RenderText(SDL_Renderer* renderer, const std::string& text, int* widthOut, int* heightOut,
                            TAlignment textAlignment);

    // The first registered font of that name, or null.
    static TBitmapFont* FindBitmapFont(const std::string& fontName);
    // Deletes every registered font and empties the registry.
    static void CleanupBitmapFonts();

    // The registry, in registration order.
    static std::vector<TBitmapFont*> BitmapFonts;

private:
    void load(SDL_Renderer* renderer);

    std::vector<TGlyph*> mGlyphChars;
    SDL_Texture* mpGlyphTexture = nullptr;
    std::string mName;
    std::string mXML;
    int mMaxHeight = 0;
    int mMaxWidth = 0;
    int mBase = 0;
    int mLineHeight = 0;
    int mPaddingTop = 0;
    int mPaddingBottom = 0;
    int mPaddingLeft = 0;
    int mPaddingRight = 0;
    SDL_Color mBackgroundColor = {0, 0, 0, 255};
    // False for a font sharing a registered font's glyphs and atlas.
    bool mOwnsGlyphs = true;
};
