#pragma once
// Number balls as a player reads them off the screen (the win-number
// histories, the statistics' blocks): each ball whole inside its area, none
// over another, and its number inside the ball's face and readable on it.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "guisan/color.hpp"
#include "support/ScreenPicture.h"

namespace screenballs {

// A ball as drawn: where, the number on it and its text colour.
struct Ball {
    SDL_Rect area;
    std::string number;
    Uint32 text;
};

inline Uint32 Rgb(const gcn::Color& c) { return Uint32(c.r) << 16 | Uint32(c.g) << 8 | Uint32(c.b); }

inline double Luminance(Uint32 c)
{
    double l = 0;
    const double weights[] = {0.0722, 0.7152, 0.2126};
    for (int k = 0; k < 3; ++k) {
        const double v = (c >> (8 * k) & 0xFF) / 255.0;
        l += weights[k] * (v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4));
    }
    return l;
}

inline double Contrast(Uint32 a, Uint32 b)
{
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

inline std::string Named(const Ball& b)
{
    return "ball " + b.number + " at " + std::to_string(b.area.x) + "," + std::to_string(b.area.y) + " " +
           std::to_string(b.area.w) + "x" + std::to_string(b.area.h);
}

// The number's strokes (its text colour) and the face beside them on
// both sides: inside the ball (its ring or edge still lies further
// out), one colour, and the number readable on it (a number running
// over a light ring has the ring beside it).
inline std::string Face(const SDL_Surface* screen, const Ball& b)
{
    int left = b.area.x + b.area.w, right = -1, top = b.area.y + b.area.h, bottom = -1;
    for (int y = b.area.y; y < b.area.y + b.area.h; ++y)
        for (int x = b.area.x; x < b.area.x + b.area.w; ++x)
            if (NearColour(PictureAt(screen, x, y), b.text, 12)) {
                left = std::min(left, x), right = std::max(right, x);
                top = std::min(top, y), bottom = std::max(bottom, y);
            }
    if (right < 0)
        return Named(b) + ": no number drawn\n";
    if (left - 2 < b.area.x || right + 2 >= b.area.x + b.area.w)
        return Named(b) + ": the number runs to the ball's edge\n";
    const int middle = (top + bottom) / 2;
    const Uint32 before = PictureAt(screen, left - 2, middle), after = PictureAt(screen, right + 2, middle);
    // Out from the face to the ball's edge: something else (the ring,
    // the edge) before the area ends.
    const auto enclosed = [&](int from, int step, Uint32 face) {
        for (int x = from; x >= b.area.x && x < b.area.x + b.area.w; x += step)
            if (!NearColour(PictureAt(screen, x, middle), face, 12))
                return true;
        return false;
    };
    if (!enclosed(left - 3, -1, before) || !enclosed(right + 3, 1, after))
        return Named(b) + ": the number runs out of its ball\n";
    std::string faults;
    if (!NearColour(before, after, 40))
        faults += Named(b) + ": not one face on both sides of the number\n";
    for (Uint32 face : {before, after})
        if (Contrast(b.text, face) < 4) {
            faults += Named(b) + ": number hard to read beside it (contrast " +
                      std::to_string(Contrast(b.text, face)) + ")\n";
            break;
        }
    return faults;
}

// What is wrong with the balls on the screen, one line each; `bar` is the
// area they are drawn in.
inline std::string Faults(const SDL_Surface* screen, const SDL_Rect& bar, const std::vector<Ball>& balls)
{
    std::string faults;
    const SDL_Rect whole{0, 0, screen->w, screen->h};
    for (size_t i = 0; i < balls.size(); ++i) {
        const Ball& b = balls[i];
        SDL_Rect inside{};
        if (!SDL_IntersectRect(&b.area, &bar, &inside) || !SDL_RectEquals(&inside, &b.area) ||
            !SDL_IntersectRect(&b.area, &whole, &inside) || !SDL_RectEquals(&inside, &b.area)) {
            faults += Named(b) + " cut by its bar or the screen\n";
            continue;
        }
        for (size_t j = i + 1; j < balls.size(); ++j)
            if (SDL_HasIntersection(&b.area, &balls[j].area))
                faults += Named(b) + " over " + Named(balls[j]) + "\n";
        faults += Face(screen, b);
    }
    return faults;
}

} // namespace screenballs
