#pragma once
// A TrueType font of the toolkit: SDL_ttf at a fixed point size, whole UTF-8
// texts rendered into a surface (optionally rotated) and placed by the SDL
// graphics. One text at a time: draw thread only. TTF_Init must have run.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>

#include "guisan/color.hpp"
#include "guisan/font.hpp"

namespace gcn {

class SDLTextureGraphics;

class SDLTrueTypeFont : public Font {
public:
    // Throws gcn::Exception when the file cannot be opened.
    SDLTrueTypeFont(const std::string& filename, int size);
    ~SDLTrueTypeFont() override;
    SDLTrueTypeFont(const SDLTrueTypeFont&) = delete;
    SDLTrueTypeFont& operator=(const SDLTrueTypeFont&) = delete;

    int getWidth(const std::string& text) const override;
    int getHeight() const override;
    void drawString(Graphics* graphics, const std::string& text, int x, int y) override;
    SDL_Surface* drawString2(Graphics* graphics, const std::string& text, int x, int y) override;
    // Degrees, for the next text only; 0 or below draws upright.
    int setRotation(double rotationDeg) override;

    virtual void setRowSpacing(int spacing) { mRowSpacing = spacing; }
    virtual int getRowSpacing() const { return mRowSpacing; }
    virtual void setGlyphSpacing(int spacing) { mGlyphSpacing = spacing; }
    virtual int getGlyphSpacing() const { return mGlyphSpacing; }
    virtual void setAntiAlias(bool antiAlias) { mAntiAlias = antiAlias; }
    virtual bool isAntiAlias() const { return mAntiAlias; }

    void setStyleNormal();
    void setStyleBold();
    const std::string& getFilename() const { return mFilename; }
    TTF_Font* getTTFFont() const { return mFont; }

protected:
    // Renders the text in the graphics' colour, rotated when asked; null for
    // an empty text or a failed render.
    SDL_Surface* render(Graphics* graphics, const std::string& text, int x, int y, const char* function);

    TTF_Font* mFont = nullptr;
    int mGlyphSpacing = 0;
    int mRowSpacing = 0;
    std::string mFilename;
    bool mAntiAlias = true;
    double mRotation = 0.0;

    SDL_Color sdl_col = {0, 0, 0, 255};
    Color col;
    int yoffset = 0;
    SDLTextureGraphics* sdl_graphics = nullptr;
    SDL_Surface* text_surface_last = nullptr;
    SDL_Rect dst = {0, 0, 0, 0};
    SDL_Rect src = {0, 0, 0, 0};
};

} // namespace gcn
