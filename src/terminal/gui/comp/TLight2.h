#pragma once
// One number of a light grid: decides its own look from the bets on every
// frame. The win look stays until it is cleared from outside.
#include "guisan.hpp"

class TBets;

class TLight2 {
public:
    enum TLightState { LS_EMPTY = 0, LS_COVERED = 1, LS_WIN = 2, LS_ACTIVE_ANIMATE = 3 };

    // Holds one reference to each picture that is a texture picture.
    TLight2(int x, int y, TBets* bets, int hideFlags, unsigned int number, gcn::Image* empty, gcn::Image* covered,
            gcn::Image* win, gcn::Image* animate);
    ~TLight2();
    TLight2(const TLight2&) = delete;
    TLight2& operator=(const TLight2&) = delete;

    // The picture of the current state, or null.
    gcn::Image* getImage() const { return ImageOf(mState); }
    gcn::Image* ImageOf(TLightState state) const;
    // The state from the bets; true when it changed.
    bool refresh();
    // The state refresh() would set now.
    TLightState StateFromBets() const;
    // The picture of that state, what the next drawing shows.
    gcn::Image* ImageToDraw() const;
    bool setState(TLightState state);
    void setLastState();

    gcn::Image* mpImgEmpty;
    gcn::Image* mpImgCovered;
    gcn::Image* mpImgWin;
    gcn::Image* mpImgAnimate;
    TLightState mState = LS_EMPTY;
    TLightState mLastState = LS_EMPTY;
    unsigned int mNumber;
    int draw_x;
    int draw_y;
    TBets* Bets;
    // Bet kinds that do not count as covering (bits of TBets::IsNumberCovered).
    int mTBetsHideFlags;
};
