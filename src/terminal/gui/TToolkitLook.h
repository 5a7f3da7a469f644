#pragma once
// Whether the toolkit's widget tree needs a new frame. Its per-frame logic
// runs every turn (not only on drawn frames), then the look of the shown
// tree is folded and compared with the look of the last drawn frame: an
// unchanged screen is not drawn again. A widget whose look moves with time
// asks for every frame; a screen that shows a widget which does not fold
// its look is left to the caller's periodic redraw.
#include <cstdint>

namespace gcn {
class Gui;
}

class TToolkitLook {
public:
    // On the draw thread before the frame is decided: true when the tree
    // must be drawn.
    bool Changed(gcn::Gui* gui);
    // After the tree was drawn: its look is the one on screen now.
    void Drawn(gcn::Gui* gui);
    // A shown widget does not fold its look.
    bool HasUnknown() const { return mUnknown; }
    // The periodic redraw (the system GUI's poll): marks the frame only
    // while a shown widget does not fold its look.
    void Poll() const;

private:
    uint64_t mDrawn = 0;
    bool mHaveDrawn = false;
    bool mUnknown = false;
};
