#pragma once
// A rectangle of signed integers: widget dimensions and clip areas.
namespace gcn {

class Rectangle {
public:
    Rectangle() = default;
    Rectangle(int x_, int y_, int width_, int height_) : x(x_), y(y_), width(width_), height(height_) {}

    void setAll(int x_, int y_, int width_, int height_)
    {
        x = x_;
        y = y_;
        width = width_;
        height = height_;
    }

    // Right and bottom edges are outside.
    bool isPointInRect(int px, int py) const { return px >= x && py >= y && px < x + width && py < y + height; }

    // Clips this rectangle to r; false (and an empty size) when nothing is left.
    bool intersect(const Rectangle& r);

    bool operator==(const Rectangle& r) const
    {
        return x == r.x && y == r.y && width == r.width && height == r.height;
    }
    bool operator!=(const Rectangle& r) const { return !(*this == r); }

    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

} // namespace gcn
