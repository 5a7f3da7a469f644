#pragma once
// The built-in fallback font: every byte is an 8 by 8 box.
#include "guisan/font.hpp"

namespace gcn {

class DefaultFont : public Font {
public:
    int getWidth(const std::string& text) const override;
    int getHeight() const override;
    int getStringIndexAt(const std::string& text, int x) const override;
    void drawString(Graphics* graphics, const std::string& text, int x, int y) override;
    SDL_Surface* drawString2(Graphics* graphics, const std::string& text, int x, int y) override;
    int setRotation(double rotationDeg) override;
    virtual int drawGlyph(Graphics* graphics, unsigned char glyph, int x, int y);
};

} // namespace gcn
