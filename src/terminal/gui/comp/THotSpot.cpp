#include "THotSpot.h"

#include <algorithm>
#include <climits>

THotSpot::THotSpot(int i, int j, int x, int y, int w, int h, const TBoardButton::TPoint* polygon, int polygonCount)
    : HotSpotBetX(i), HotSpotBetY(j), HotSpotGuiX(x), HotSpotGuiY(y), HotSpotGuiH(h), HotSpotGuiW(w)
{
    if (polygon == nullptr || polygonCount < 3) {
        EdgesCount = 4;
        pEdges = new TBoardButton::TPoint[5]{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
    } else {
        EdgesCount = polygonCount;
        pEdges = new TBoardButton::TPoint[polygonCount + 1];
        std::copy(polygon, polygon + polygonCount, pEdges);
        pEdges[polygonCount] = polygon[0];
        HotSpotGuiX = polygon[0].x;
        HotSpotGuiY = polygon[0].y;
        // A polygon reports its bounding box (read by the slide bet).
        int maxX = INT_MIN, maxY = INT_MIN, minX = INT_MAX, minY = INT_MAX;
        for (int k = 0; k < polygonCount; ++k) {
            minX = std::min(minX, polygon[k].x);
            minY = std::min(minY, polygon[k].y);
            maxX = std::max(maxX, polygon[k].x);
            maxY = std::max(maxY, polygon[k].y);
        }
        mBoundsX = minX;
        mBoundsY = minY;
        HotSpotGuiW = maxX - minX;
        HotSpotGuiH = maxY - minY;
    }
    const TBoardButton::TPoint c = TBoardButton::compute2DPolygonCentroid(pEdges, EdgesCount);
    TBoardChip::SetSnapPoint(c.x, c.y);
}

THotSpot::~THotSpot()
{
    while (ButtonsList != nullptr) {
        THotSpotButtonList* next = ButtonsList->pNext;
        delete ButtonsList;
        ButtonsList = next;
    }
    delete[] pEdges;
}

int THotSpot::SetSnapPoint(int dx, int dy)
{
    return TBoardChip::SetSnapPoint(HotSpotGuiX + dx, HotSpotGuiY + dy);
}

int THotSpot::SetSnapPointAbsolute(int x, int y)
{
    return TBoardChip::SetSnapPoint(x + chipW / 2, y + chipH / 2);
}

int THotSpot::checkHotSpotByXY(int x, int y) const
{
    return TBoardButton::wn_PnPoly({x, y}, pEdges, EdgesCount) != 0 ? 1 : 0;
}

int THotSpot::addButton(TBoardButton* button)
{
    if (button == nullptr)
        return -1;
    auto* node = new THotSpotButtonList{button, nullptr};
    THotSpotButtonList** last = &ButtonsList;
    while (*last != nullptr)
        last = &(*last)->pNext;
    *last = node;
    return 0;
}

int THotSpot::setButtonsHighlighted()
{
    for (THotSpotButtonList* n = ButtonsList; n != nullptr; n = n->pNext)
        if (n->pButton != nullptr)
            n->pButton->setHigh(true);
    return 0;
}

int THotSpot::setButtonsNormal()
{
    for (THotSpotButtonList* n = ButtonsList; n != nullptr; n = n->pNext)
        if (n->pButton != nullptr)
            n->pButton->setNotHigh(true);
    return 0;
}

SDL_Rect THotSpot::GetBounds() const
{
    if (mBoundsX != INT_MIN)
        return {mBoundsX, mBoundsY, HotSpotGuiW, HotSpotGuiH};
    return {HotSpotGuiX, HotSpotGuiY, HotSpotGuiW, HotSpotGuiH};
}
