/*
 * Measures and draws text as a row of 8 by 8 cells, one per byte, so a multi-byte character takes
 * several cells. Each cell is a plain rectangle whatever the character is.
 */
#include "guisan/defaultfont.hpp"

#include "guisan/graphics.hpp"

namespace gcn {

int DefaultFont::getWidth(const std::string& text) const
{
    return 8 * static_cast<int>(text.size());
}

int DefaultFont::getHeight() const
{
    return 8;
}

int DefaultFont::getStringIndexAt(const std::string& text, int x) const
{
    const int length = static_cast<int>(text.size());
    // Three bytes span 24 pixels: x 17 gives index 2, while x 25 gives the length 3.
    if (x > 8 * length)
        return length;
    return x / 8;
}

int DefaultFont::drawGlyph(Graphics* graphics, unsigned char, int x, int y)
{
    graphics->drawRectangle(Rectangle(x, y, 8, 8));
    return 8;
}

void DefaultFont::drawString(Graphics* graphics, const std::string& text, int x, int y)
{
    for (char c : text)
        x += drawGlyph(graphics, static_cast<unsigned char>(c), x, y);
}

SDL_Surface* DefaultFont::drawString2(Graphics*, const std::string&, int, int)
{
    return nullptr;
}

int DefaultFont::setRotation(double)
{
    return 0;
}

} // namespace gcn
