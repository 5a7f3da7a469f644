#pragma once
// The font interface through which widgets measure and draw text.
#include <SDL2/SDL.h>

#include <string>

namespace gcn {

class Graphics;

class Font {
public:
    virtual ~Font() = default;

    virtual int getWidth(const std::string& text) const = 0;
    virtual int getHeight() const = 0;
    // The number of leading bytes whose width first passes x; the text
    // length when none does.
    virtual int getStringIndexAt(const std::string& text, int x) const;
    virtual void drawString(Graphics* graphics, const std::string& text, int x, int y) = 0;
    // The rendered text as a surface the caller frees; null for nothing.
    virtual SDL_Surface* drawString2(Graphics* graphics, const std::string& text, int x, int y) = 0;
    // Rotation of the next text drawn only.
    virtual int setRotation(double rotationDeg) = 0;
};

} // namespace gcn
