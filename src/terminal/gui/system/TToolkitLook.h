#pragma once
// Whether the toolkit's widget tree needs a new frame, and where. Its
// per-frame logic runs every turn (not only on drawn frames), then the look
// of the shown tree is folded and compared with the look of the last drawn
// frame: an unchanged screen is not drawn again. Given a region, a changed
// tree is looked at widget by widget (each one's own look and place against
// those on screen), and only the places of the widgets that changed, before
// and after, are added to it. A widget whose look moves with time asks for
// its place every frame; a screen that shows a widget which does not fold
// its look is left to the caller's periodic redraw.
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace gcn {
class Gui;
class Widget;
} // namespace gcn
namespace tavik_sdl2 {
class TDrawRegion;
}

class TToolkitLook {
public:
    // On the draw thread before the frame is decided: true when the tree
    // must be drawn; with a region, the areas to draw go into it (the whole
    // screen for the first frame).
    bool Changed(gcn::Gui* gui, tavik_sdl2::TDrawRegion* region = nullptr);
    // After the tree was drawn (in the region's areas when given): its look
    // is the one on screen now.
    void Drawn(gcn::Gui* gui, const tavik_sdl2::TDrawRegion* region = nullptr);
    // Draws the tree, clipped to the part given (screen coordinates) or
    // whole; a widget outside the part is not drawn.
    static void Draw(gcn::Gui* gui, const SDL_Rect* part);
    // Off the draw thread, under the draw mutex: whether the tree's look
    // differs from the one drawn last (a change that nothing marked).
    bool DiffersFromDrawn(const gcn::Gui* gui) const;
    // A shown widget does not fold its look.
    bool HasUnknown() const { return mUnknown; }
    // The periodic redraw (the system GUI's poll): marks the frame only
    // while a shown widget does not fold its look.
    void Poll() const;

private:
    // A shown widget as it is on screen: its own look (without its
    // children's) and its place, border included.
    struct Place {
        uint64_t look = 0;
        SDL_Rect area = {0, 0, 0, 0};
        uint32_t seen = 0;
    };
    using Visit = std::function<void(const gcn::Widget*, uint64_t look, int report, const SDL_Rect& area)>;
    static void Walk(gcn::Gui* gui, const Visit& visit);

    uint64_t mDrawn = 0;
    bool mHaveDrawn = false;
    bool mUnknown = false;
    // A widget changed outside the areas drawn: the screen is not yet what
    // the tree's look says.
    bool mBehind = false;
    std::unordered_map<const gcn::Widget*, Place> mPlaces;
    uint32_t mWalk = 0;
};
