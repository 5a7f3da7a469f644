#pragma once
// Drawing a part of the screen again over a kept frame. While a DrawPart
// lives, the frames drawn on its thread clip to its area (screen
// coordinates) and a container leaves out a child outside it. While an
// OwnLookOnly lives, a container's foldLook on its thread leaves out its
// children: the look of each widget alone, to tell which one changed.
#include "guisan/rectangle.hpp"

namespace gcn {

class DrawPart {
public:
    explicit DrawPart(const Rectangle& area);
    ~DrawPart();
    DrawPart(const DrawPart&) = delete;
    DrawPart& operator=(const DrawPart&) = delete;

private:
    const Rectangle* mOuter;
    Rectangle mArea;
};
// The part being drawn, or null while frames are drawn whole.
const Rectangle* drawnPart();

class OwnLookOnly {
public:
    OwnLookOnly();
    ~OwnLookOnly();
    OwnLookOnly(const OwnLookOnly&) = delete;
    OwnLookOnly& operator=(const OwnLookOnly&) = delete;
};
bool foldsOwnLookOnly();

} // namespace gcn
