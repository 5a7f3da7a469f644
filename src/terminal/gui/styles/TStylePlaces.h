#pragma once
// A place on a style's screen, in the screen's pixels: the rectangle a
// widget of the style's places table stands in.

namespace styleplaces {

struct Place {
    int x, y, w, h;
};

} // namespace styleplaces
