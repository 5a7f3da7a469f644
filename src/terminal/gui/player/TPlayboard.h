#pragma once
// The playboard, module "Playboard1": the last event listener, it turns
// touches and mouse input on the betting board and the hardware bet buttons
// into bets through the game client. Two ways of betting by touch: drag and
// drop (a tap bets on release, a held chip can be moved) and paint (a chip on
// every hot spot the finger touches or slides over, repeated while held).
// A touch is looked up in the view the screen showed whole when it was
// made; made while the views cross-fade, it does nothing.
#include <cstdint>
#include <string>

#include "TAppModule.h"

class TRouletteClient;
class TBoardGraphics;
class THotSpot;

class TPlayboard : public tavik_sdl2::TAppModule {
public:
    enum E_BetMode { BM_DRAG_DROP = 0, BM_PAINT = 1 };
    enum E_Mouse_State { M_UP = 0, M_DOWN = 1, M_DOWN_MOVE = 2 };

    int Load(void* initData) override;
    int Unload() override;
    // Offered SDL events: 1 when the event was used up.
    int Ioctl(unsigned int id, unsigned long param) override;

    // 0 when the event hit a hot spot (or was handled on one), -1 when none
    // is under the point. `madeAt`: the tick the touch was made (0: now).
    int HandleInput(int x, int y, E_Mouse_State state, E_BetMode mode, THotSpot* hotSpot, uint32_t madeAt = 0);
    // A hardware bet button: a tap in drag-and-drop mode on the cell.
    int HandleKeyInput(int x, int y);
    int PlaceBet(int x, int y);
    // Bets on the table's hot spots the finger jumped over since the last
    // slide point; the number of bets placed.
    int TouchSlideBet(int x, int y, THotSpot* skip);
    void ResetTouchSlideBet(int x, int y, THotSpot* hotSpot);
    void SetBetModePaint() { BetMode = BM_PAINT; }
    void SetBetModeDrag() { BetMode = BM_DRAG_DROP; }

    uint32_t LastRefresh = 0;
    uint32_t LastBet_ticks = 0;
    uint32_t MouseDown_ticks = 0;
    uint32_t BetDelay = 200;
    uint32_t InitialBetDelay = 700;
    uint32_t LiftoffDelay = 200;
    E_BetMode BetMode = BM_PAINT;
    int64_t mTrackGamesPlainCheval = 1;
    TRouletteClient* pClient = nullptr;
    TBoardGraphics* pBoardGraphics = nullptr;
    THotSpot* pLastHotspot = nullptr;
    THotSpot* pDraggedHotspot = nullptr;
    int LastTouchSlideX = 0;
    int LastTouchSlideY = 0;
    THotSpot* LastIgnoredHotSpot = nullptr;
    int ScreenH = 0;
    bool bLastMouseDown = false;

private:
    void OnSetBetModePaint(std::string, void*, void*) { SetBetModePaint(); }
    void OnSetBetModeDragDrop(std::string, void*, void*) { SetBetModeDrag(); }
    // Ends a drag with the chip drawn back in place.
    void DropDraggedChip();

    bool mLoaded = false;
};
