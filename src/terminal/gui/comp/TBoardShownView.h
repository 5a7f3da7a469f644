#pragma once
// What the screen has shown of the board, as the draw thread presented it:
// the table whole, the racetrack whole, or a view switch in between. A
// touch acts on the view the screen showed when the player made it, never
// on one the board has only been told to show.
//
// Threads: Drawn and Presented on the draw thread (Presented after the
// frame's present, outside the draw mutex); At and Known on any thread.
#include <cstdint>
#include <mutex>

class TBoardShownView {
public:
    enum TView { NONE = -1, TABLE = 0, TRACK = 1 };

    // The view a drawing of the board shows whole: the view the board is
    // set to, once its cross-fade has reached it.
    static TView Of(bool trackMode, int trackAlpha);

    // The board was drawn as `view` into the frame being made.
    void Drawn(TView view);
    // That frame was presented at tick `at`.
    void Presented(uint32_t at);

    // The view on the screen at tick `when`: NONE while a switch was on the
    // screen, and for a time before the oldest presentation kept.
    TView At(uint32_t when) const;
    // Whether a frame with the board has been presented.
    bool Known() const;
    void Forget();

private:
    // Changes of the view shown, oldest first in a ring.
    static constexpr int kKept = 32;
    struct TShown {
        uint32_t since;
        TView view;
    };

    mutable std::mutex mMutex;
    TShown mShown[kKept] = {};
    int mCount = 0;
    int mNext = 0;
    // Draw thread only: the board drawn into the frame not yet presented.
    TView mDrawn = NONE;
    bool mPending = false;
};
