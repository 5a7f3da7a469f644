#pragma once
// The glyphs of a figure on a screen picture, read without knowing its
// font or digit pictures: the ink is whatever stands out from the area's
// ground colour as a text must, a glyph a run of inked columns, a digit a
// glyph of the figure's common height. Two glyphs read as one digit when
// their inks match.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <map>
#include <vector>

#include "support/LayoutRules.h"

namespace figure_glyphs {

struct Glyph {
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0; // x1, y1 exclusive
    int Height() const { return y1 - y0; }
    int Width() const { return x1 - x0; }
};

class FigureGlyphs {
public:
    // `pixel` reads the screen's ARGB at a point of `area` (on the screen).
    FigureGlyphs(std::function<Uint32(int, int)> pixel, const SDL_Rect& area) : mPixel(std::move(pixel)), mArea(area)
    {
        std::map<Uint32, int> colours;
        ForArea([&](int x, int y) { ++colours[mPixel(x, y) & 0xFFFFFF]; });
        if (colours.empty())
            return;
        mGround = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                      return a.second < b.second;
                  })->first;
        Cut();
    }

    const std::vector<Glyph>& Glyphs() const { return mGlyphs; }
    // The glyphs of the figure's own height (the most common one, within a
    // tenth): its digits, without marks, frames or a mark run into a digit.
    std::vector<Glyph> Digits() const
    {
        std::map<int, int> heights;
        for (const Glyph& g : mGlyphs)
            ++heights[g.Height()];
        if (heights.empty())
            return {};
        const int h = std::max_element(heights.begin(), heights.end(), [](auto& a, auto& b) {
                          return a.second < b.second;
                      })->first;
        std::vector<Glyph> digits;
        for (const Glyph& g : mGlyphs)
            if (std::abs(g.Height() - h) * 10 <= h)
                digits.push_back(g);
        return digits;
    }
    // Whether two glyphs show the same digit: nearly all their ink alike.
    bool Alike(const Glyph& a, const Glyph& b) const
    {
        if (std::abs(a.Width() - b.Width()) > 1 || std::abs(a.Height() - b.Height()) > 1)
            return false;
        const int w = std::min(a.Width(), b.Width()), h = std::min(a.Height(), b.Height());
        int same = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                same += Ink(a.x0 + x, a.y0 + y) == Ink(b.x0 + x, b.y0 + y) ? 1 : 0;
        return w * h > 0 && same * 100 >= w * h * 92;
    }

private:
    template <class F>
    void ForArea(F f) const
    {
        for (int y = mArea.y; y < mArea.y + mArea.h; ++y)
            for (int x = mArea.x; x < mArea.x + mArea.w; ++x)
                f(x, y);
    }
    static SDL_Color Colour(Uint32 c) { return SDL_Color{Uint8(c >> 16), Uint8(c >> 8), Uint8(c), 255}; }
    bool Ink(int x, int y) const
    {
        return layout::ContrastRatio(Colour(mPixel(x, y)), Colour(mGround)) >= layout::kReadableContrast;
    }
    void Cut()
    {
        const int left = mArea.x, right = mArea.x + mArea.w;
        const int top = mArea.y, bottom = mArea.y + mArea.h;
        Glyph run;
        bool open = false;
        for (int x = left; x <= right; ++x) {
            int y0 = bottom, y1 = top;
            for (int y = top; x < right && y < bottom; ++y)
                if (Ink(x, y)) {
                    y0 = std::min(y0, y);
                    y1 = std::max(y1, y + 1);
                }
            const bool inked = y1 > y0;
            if (inked && !open) {
                run = {x, x + 1, y0, y1};
                open = true;
            } else if (inked) {
                run.x1 = x + 1;
                run.y0 = std::min(run.y0, y0);
                run.y1 = std::max(run.y1, y1);
            } else if (open) {
                mGlyphs.push_back(run);
                open = false;
            }
        }
    }

    std::function<Uint32(int, int)> mPixel;
    SDL_Rect mArea;
    Uint32 mGround = 0;
    std::vector<Glyph> mGlyphs;
};

} // namespace figure_glyphs
