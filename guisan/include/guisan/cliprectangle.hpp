#pragma once
// A clip area: the absolute, already clipped rectangle plus the absolute
// origin that drawing coordinates are relative to.
#include "guisan/rectangle.hpp"

namespace gcn {

class ClipRectangle : public Rectangle {
public:
    ClipRectangle() = default;
    ClipRectangle(int x_, int y_, int width_, int height_, int xOffset_, int yOffset_)
        : Rectangle(x_, y_, width_, height_), xOffset(xOffset_), yOffset(yOffset_)
    {
    }
    // Copies the four rectangle values and keeps both offsets.
    ClipRectangle& operator=(const Rectangle& other)
    {
        x = other.x;
        y = other.y;
        width = other.width;
        height = other.height;
        return *this;
    }

    int xOffset = 0;
    int yOffset = 0;
};

} // namespace gcn
