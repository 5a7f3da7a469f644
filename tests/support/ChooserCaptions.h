#pragma once
// A value select's caption stands right-aligned against its left arrow: as a
// person sees it, its letters end a clear gap before the arrow's face. Read
// from a screen's reading and its drawn pixels.
#include <SDL2/SDL.h>

#include <vector>

#include "support/LayoutRules.h"

namespace gcn {
class Widget;
}

namespace layout {

// The least room between a caption's last letter and its arrow, in pixels.
constexpr int kCaptionClearance = 6;

// A value select shown: its caption's lines and its left arrow.
struct Chooser {
    std::vector<const void*> lines;
    const void* arrow = nullptr;
};

// The value selects with a caption shown under the roots (widgets). Draw
// thread only.
std::vector<Chooser> ChoosersShown(const std::vector<const void*>& roots);

// How far the caption line's letters, read as pixels of its colour, end
// before the face: negative when they run into it; no value (false) when
// none of its letters are drawn.
bool CaptionClearance(const SDL_Surface* picture, const Text& line, const SDL_Rect& face, int& clearance);

// A fault "caption-arrow" for each caption line seen whose letters end
// fewer than kCaptionClearance pixels before its arrow's face; `measured`
// counts the lines read.
std::vector<Fault> CaptionsAgainstArrows(const SDL_Surface* picture, const Reading& reading,
                                         const std::vector<Chooser>& choosers, int* measured = nullptr);

} // namespace layout
