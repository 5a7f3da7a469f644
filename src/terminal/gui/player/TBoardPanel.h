#pragma once
// The widget that shows the board renderer "BoardGraphics1" on the player
// screen, at the board's rectangle. Each frame it draws the board's layers,
// then its own controls faded with the view they belong to (Tag 0 the table,
// 1 the racetrack, other both), then the win animation and the chips.
//
// A control that fades with a view takes a touch only where the screen
// showed its view whole when the touch was made: never while the views
// cross-fade, whatever the panel has shown or hidden by then.
//
// While the board stands still the frame is kept (TBoardFrameCache) and
// copied; what changed alone (a marker, a control) is drawn again within
// its rectangle, with the same pixels as a whole drawing.
#include <memory>
#include <typeinfo>
#include <vector>

#include <SDL2/SDL.h>

#include "terminal/gui/panel/TPanelBase.h"

class TBoardGraphics;
class TBoardFrameCache;

class TBoardPanel : public TPanelBase {
public:
    TBoardPanel(gcn::Container* parent, int x, int y, int w, int h);
    ~TBoardPanel() override;

    void draw(gcn::Graphics* graphics) override;
    gcn::Widget* getWidgetAt(int x, int y, Selector selector) override;
    // The board's look, and the controls the panel draws with their alpha.
    int foldLook(uint64_t& hash) const override;
    bool foldsItsLook() const override { return typeid(*this) == typeid(TBoardPanel); }

    // Frames kept while the board stands still (on by default); off, every
    // frame draws every layer onto the screen.
    void SetKeepingFrames(bool on);
    // How frames were drawn: every layer on the screen; the kept frame drawn
    // whole; parts of it drawn again; the kept frame copied as it was.
    struct TFrameCounts {
        int direct = 0, whole = 0, parts = 0, kept = 0;
    };
    const TFrameCounts& FrameCounts() const { return mCounts; }

    TBoardGraphics* pBoardGraphics = nullptr;

private:
    // A control as the kept frame shows it.
    struct TControl {
        gcn::Widget* widget;
        uint64_t look;
        int report;
        SDL_Rect at;
    };
    // A rectangle of the kept frame to draw again; `under`: the controls
    // under the chips too, not only the chips and markers.
    struct TPart {
        SDL_Rect at;
        bool under;
    };
    // The alpha a shown control is drawn with: kNoAlpha keeps the
    // graphics' alpha, kNotDrawn for a child the panel does not draw.
    static constexpr int kNoAlpha = -1;
    static constexpr int kNotDrawn = -2;
    int ControlAlpha(const gcn::Widget* child, int track) const;
    void DrawControls(gcn::Graphics* graphics, int track);
    void DrawDirect(gcn::Graphics* graphics);
    // False when this frame cannot be kept (nothing drawn then).
    bool DrawKept(gcn::Graphics* graphics);
    // False when a drawing left the kept pictures' target (then they are not kept).
    bool DrawParts(gcn::Graphics* graphics, const std::vector<TPart>& parts);
    std::vector<TControl> Controls(int track) const;

    std::unique_ptr<TBoardFrameCache> mCache;
    bool mKeeping = true;
    bool mHaveKept = false;
    uint64_t mBoardLook = 0;
    uint64_t mMarkerLook = 0;
    SDL_Rect mMarkerAt{0, 0, 0, 0};
    std::vector<TControl> mControls;
    TFrameCounts mCounts;
};
