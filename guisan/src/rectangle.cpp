/*
 * Cuts a rectangle down in place to its overlap with another and tells whether any area is left.
 */
#include "guisan/rectangle.hpp"

namespace gcn {

bool Rectangle::intersect(const Rectangle& r)
{
    x -= r.x;
    y -= r.y;
    // With x -3 and width 10, x becomes 0 and width 7.
    if (x < 0) {
        width += x;
        x = 0;
    }
    if (y < 0) {
        height += y;
        y = 0;
    }
    if (x + width > r.width)
        width = r.width - x;
    if (y + height > r.height)
        height = r.height - y;
    bool left = true;
    if (width < 1 || height < 1) {
        width = 0;
        height = 0;
        left = false;
    }
    x += r.x;
    y += r.y;
    return left;
}

} // namespace gcn
