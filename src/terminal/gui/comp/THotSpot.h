#pragma once
// A bet position: the touch area of one position of the bet grid in one
// board view, the cells it lights while a finger rests on it, and (being a
// chip) the chip that shows the bet placed there.
#include <SDL2/SDL.h>

#include "TBoardButton.h"
#include "TBoardChip.h"

struct THotSpotButtonList {
    TBoardButton* pButton;
    THotSpotButtonList* pNext;
};

class THotSpot : public TBoardChip {
public:
    // Grid column i and row j; the rectangle x, y, w, h, or the polygon when given.
    THotSpot(int i, int j, int x, int y, int w, int h, const TBoardButton::TPoint* polygon = nullptr,
             int polygonCount = 0);
    ~THotSpot() override;

    // Relative to the origin (the rectangle's corner, or the first vertex).
    int SetSnapPoint(int dx, int dy) override;
    // The chip's top-left corner at (x, y).
    int SetSnapPointAbsolute(int x, int y);
    int checkHotSpotByXY(int x, int y) const;
    int addButton(TBoardButton* button);
    int setButtonsHighlighted();
    int setButtonsNormal();
    // The rectangle, or a polygon's bounding box.
    SDL_Rect GetBounds() const;
    bool CanBeCurrent() const { return ICanBeCurrent != 0; }
    void setCanBeCurrent(bool value) { ICanBeCurrent = value ? 1 : 0; }
    const THotSpotButtonList* Buttons() const { return ButtonsList; }

    int HotSpotBetX;
    int HotSpotBetY;
    int HotSpotGuiX, HotSpotGuiY;
    int ICanBeCurrent = 1;
    int HotSpotGuiH, HotSpotGuiW;

private:
    TBoardButton::TPoint* pEdges = nullptr;
    int EdgesCount = 0;
    THotSpotButtonList* ButtonsList = nullptr;
    // A polygon's bounding box corner (INT_MIN for a rectangle).
    int mBoundsX = -2147483647 - 1, mBoundsY = 0;
};
