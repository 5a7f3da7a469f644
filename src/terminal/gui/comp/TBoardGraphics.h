#pragma once
// The betting board "BoardGraphics1" as far as the betting client and the
// playboard use it: the chips per bet cell, the current and eraser marks, the
// table and racetrack views and the hot spots under the finger. The board's
// drawing belongs to the board layouts; this keeps the state they draw.
#include <cstdint>
#include <mutex>

#include "EBoardButtons.h"
#include "TAppModule.h"

class TBoardGraphics;


struct TBoardRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool Contains(int px, int py) const { return px >= x && px < x + w && py >= y && py < y + h; }
};

// A bet cell's touch area on one view, relative to the board's origin.
class THotSpot {
public:
    THotSpot(int betX, int betY, const TBoardRect& bounds) : HotSpotBetX(betX), HotSpotBetY(betY), mBounds(bounds) {}
    const TBoardRect& GetBounds() const { return mBounds; }
    void setButtonsHighlighted() { mHighlighted = true; }
    void setButtonsNormal() { mHighlighted = false; }
    bool IsHighlighted() const { return mHighlighted; }

    int HotSpotBetX;
    int HotSpotBetY;

private:
    TBoardRect mBounds;
    bool mHighlighted = false;
};

// The chip drawn on a hot spot; (-1, -1) puts it back on its own place.
class TBoardChip {
public:
    void MoveChip(int x, int y, bool redraw);
    int X() const { return mX; }
    int Y() const { return mY; }

private:
    int mX = -1, mY = -1;
};

class TBoardGraphics : public tavik_sdl2::TAppModule {
public:
    static constexpr int W = 26;
    static constexpr int H = 11;

    TBoardGraphics();
    ~TBoardGraphics() override;
    int Load(void* initData) override;

    // ---- chips and marks (draw thread)
    void setBet(int x, int y, int credits);
    void clrBet(int x, int y);
    void clearChips();
    void setCurrent(int x, int y);
    void setEraser(int x, int y);
    void setChipsOpaque();
    void setChipsTransparent(uint32_t ms);
    void clearButtonsMarkedAll();
    void setButtonState(EBoardButtons button, int state);

    // ---- logic thread
    int getCurrentX() const;
    int getCurrentY() const;
    void setEraserEnabled(bool enabled);
    bool IsEraserEnabled() const;
    bool IsTrackMode() const;
    void SetTrackMode(bool track);
    // The hot spot under a screen point (null off the board or on a cell
    // that cannot be bet on).
    THotSpot* getHotSpotGuiXY(int screenX, int screenY);
    // The hot spot of a cell of rows 0 to 8 in the current view.
    THotSpot* getHotSpotXY(int x, int y);
    // Sets a cell's touch area in the table view (the layouts do).
    void SetHotSpot(int x, int y, const TBoardRect& bounds);
    TBoardChip* Chip(int x, int y);

    // The chip shown on a cell, 0 for none.
    int ChipValue(int x, int y) const;
    int EraserX() const;
    int EraserY() const;
    // A board button's state (0 normal, 3 marked, 7 disabled).
    int ButtonState(EBoardButtons button) const;
    // How long the chips are drawn faint, 0 when opaque.
    uint32_t ChipsTransparentMs() const;

    static int pbX, pbY, pbW, pbH;

private:
    mutable std::mutex mMutex;
    THotSpot* mSpots[W][H] = {};
    TBoardChip mChips[W][H];
    int mChipValues[W][H] = {};
    int mCurrentX = -1, mCurrentY = -1;
    int mEraserX = -100, mEraserY = -100;
    bool mEraserEnabled = false;
    bool mTrackMode = false;
    int mButtonStates[BUTTON_COUNT] = {};
    uint32_t mChipsTransparentMs = 0;
};
