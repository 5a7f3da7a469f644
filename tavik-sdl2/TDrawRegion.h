#pragma once
// The part of the screen the next frame draws again over the kept one: the
// whole screen, or a few areas (merged where they overlap or touch). Areas
// that together cover much of the screen are drawn as a whole frame, which
// then costs no more than they would. An area under something opaque drawn
// over it is hidden: it is not drawn, and counts as drawn.
#include <SDL2/SDL.h>

#include <vector>

namespace tavik_sdl2 {

class TDrawRegion {
public:
    // Areas beyond this many are drawn as their common bounds.
    static constexpr size_t kMaxAreas = 6;

    // Empty, on a screen of w by h.
    void Reset(int w, int h);
    void AddWhole();
    // Clipped to the screen; an empty area adds nothing.
    void Add(SDL_Rect area);
    bool Whole() const { return mWhole; }
    bool Empty() const { return !mWhole && mAreas.empty(); }
    // The areas to draw (the screen alone when whole).
    const std::vector<SDL_Rect>& Areas() const { return mAreas; }
    // The areas wholly inside `cover` leave those to draw for the hidden ones.
    void Hide(const SDL_Rect& cover);
    bool HasHidden() const { return !mHidden.empty(); }
    // Whether the area lies inside one area drawn or hidden.
    bool Holds(const SDL_Rect& area) const;

private:
    void Merge();

    SDL_Rect mScreen = {0, 0, 0, 0};
    std::vector<SDL_Rect> mAreas;
    std::vector<SDL_Rect> mHidden;
    bool mWhole = false;
};

} // namespace tavik_sdl2
