#pragma once
// The board renderer "BoardGraphics1": the roulette table and racetrack the
// player touches. A style's layout (a subclass) places the board on the
// screen and builds each view's cells and bet positions; the renderer cuts
// the board out of the style's screen pictures, answers which bet position
// lies under a touch or a bet key, draws chips, the current-bet marker and
// the eraser into layers, follows the round (clear, bets open, bets closed,
// win with won and lost chips and their animation, bet hints) and
// cross-fades between table and racetrack. The board panel copies the
// layers to the screen every frame.
//
// Threads: the lookups run on the logic thread (playboard input); every
// change reaches the board on the draw thread, except the stake listeners.
// A touch is looked up in the view the screen showed whole when it was
// made (ViewShownAt), which follows the frames the draw thread presented.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "EBoardButtons.h"
#include "TAppGuiModule.h"
#include "TBoardButton.h"
#include "TBoardChip.h"
#include "TBoardCurrentChip.h"
#include "TBoardLayer.h"
#include "TBoardShownView.h"
#include "THotSpot.h"
#include "terminal/round/TBoardView.h"

namespace tavik_sdl2 {
class TTimedTaskHandler;
}
class TBets;
class TAnyGameClient;
class TRouletteClient;

class TBoardGraphics : public tavik_sdl2::TAppGuiModule, public TBoardView {
public:
    static constexpr int W = 26;
    static constexpr int H = 11;
    static constexpr int CELLS = 60;

    TBoardGraphics();
    ~TBoardGraphics() override;

    // 0, or -1 when "Bets1", "GameClient1" or the GUI module is missing.
    int Load(void* initData) override;
    int Unload() override;
    // Whether Load built the views (the system GUI may register the layout first).
    bool IsLoaded() const { return mLoaded; }

    // ---- lookups (logic thread)
    // The bet position under a screen point (edges of the board included),
    // null off the board or on a position that cannot be bet on. Where two
    // positions overlap, the higher column wins, then the lower row.
    THotSpot* getHotSpotGuiXY(int screenX, int screenY);
    // The same in a given view (the racetrack's when `track`).
    THotSpot* HotSpotUnder(bool track, int screenX, int screenY);
    // The view the screen showed whole at tick `when`: NONE while it showed
    // a view switch, or nothing of the board known then. Before the board
    // was first presented (no screen), the view it is set to.
    TBoardShownView::TView ViewShownAt(uint32_t when) const;
    // The current view's bet position of a hardware bet key (rows 0 to 8).
    THotSpot* getHotSpotXY(int x, int y);

    // ---- bets and chips (draw thread)
    int setBet(int x, int y, int credits);
    int clrBet(int x, int y);
    int drawWon(int x, int y, int credits);
    int drawLost(int x, int y, int credits);
    int clearChips();
    int setCurrent(int x, int y);
    int getCurrentX() const;
    int getCurrentY() const;
    int setEraser(int x, int y);
    void setEraserEnabled(bool enabled);
    bool isEraserEnabled() const { return mEraserEnabled; }
    bool IsEraserEnabled() const { return mEraserEnabled; }
    void setShowValuesInCurrency(bool on);
    void refreshChips();
    void setChipsTransparent(uint32_t ms);
    void setChipsOpaque();
    void toggleChipsTransparent(std::string name, void* data, void* user);
    int clearButtons();
    int clearButtonsMarkedAll();
    void setButtonState(int id, int state);
    // The marks of a command waiting for its touch (TBoardGraphicsMarks.cpp).
    void MarkFinaleCells(bool isUDN);
    void MarkSnakeCells(bool isDoubleZero);
    void MarkMagicRingCells(bool isDoubleZero);
    void ClearCommandMarks();
    void setForceOpaqueOnNextDraw(bool on) { mForceOpaqueOnNextDraw = on; }
    bool isGUIDone() const { return mGUIDone; }
    int getTrackAlpha() const { return mTrackAlpha; }
    bool IsTrackMode() const { return TrackMode; }
    bool isChipAnimationEnabled() const { return FadeStartTimestamp != 0; }

    // ---- drawing (board panel, draw thread)
    int drawBoard();
    int drawAnimatedBoardWins();
    // AdvanceChipAnimation, DrawChipLayers, then the markers' Tick and the
    // end of a forced opaque frame.
    int drawChips();
    // The pieces of drawChips, for a caller that draws the chips in parts
    // of the board: the lost-chip animation's step while it moves; the
    // current-bet marker, the chip and caption layers of the views and the
    // eraser; the markers' next frames and the end of one forced frame.
    void AdvanceChipAnimation();
    int DrawChipLayers();
    void EndChipsFrame();
    // The board is drawn into the frame being made (board panel).
    void NoteDrawn();

    // ---- look (draw thread): what the drawing above reads
    // Folds everything but the current-bet marker (layers, view and chip
    // opacities, the chip animation, the win animation, the eraser); true
    // while that look moves with time.
    bool FoldLook(uint64_t& hash) const;
    // The lost and won chips still move: a running animation that is not
    // yet at rest (faded out, or every lost chip fallen off the board).
    bool ChipAnimationMoves() const;
    // A win animation of a cell is drawn this frame.
    bool DrawsWinAnimation() const;

    // ---- round (draw thread unless noted)
    int ShowIncompatibleBetsAsWinsOnNumbers();
    void ShowIncompatibleBetsAsWinsVoid();
    void OnBetsOpen();
    void OnBetsClose();
    void AfterCalculateWins(std::string name, void* data, void* user);
    void FadeOutLostChips(uint32_t now);
    void OnClearAllChipsAnimated();
    void OnClearAllChips();
    void FadeOutAllChips();
    void ToggleTrackVisibility(std::string name, void* data, void* user);
    void FadePlayboardVisibility();
    // Tests: the cross-fade of a view switch stops after `steps` steps
    // (0: at the leaving view, as the switch starts) until called with -1.
    void StopFadeAfter(int steps) { mFadeStop = steps; }
    void OnStakeChange(std::string name, void* data, void* user);
    void togglePossibleWinsOnButtons(std::string name, void* data, void* user);
    void showPossibleWinsOnButtons(uint32_t ms);
    void hidePossibleWinsOnButtons();

    int InitBoardChipResource();
    int InitBoardCurrentChipMarker(int w, int h, const std::string& spriteFile);
    int InitBoardEraser(int w, int h);

    // The view's bet position and cell (null when it has none).
    THotSpot* Spot(bool track, int x, int y) const;
    TBoardButton* Cell(bool track, int id) const;
    TBoardCurrentChip* CurrentMarker() const { return pCurrentChip; }
    TBoardCurrentChip* Eraser() const { return pEraser; }
    TBoardChipResource* ChipResource(bool track) const { return track ? pTrackChipResource : pChipResource; }
    SDL_Texture* BoardLayer(bool track) const { return track ? pTrackLayer : pBoardLayer; }
    // Null until a caption was first written in the view.
    SDL_Texture* CaptionLayer(bool track) const
    {
        return (track ? pButtonCaptionsLayerTrack : pButtonCaptionsLayer).Made();
    }
    const SDL_Rect* BoardRect() const { return pRect; }
    int ChipsAlpha() const { return mChipsFadeOutAlphaValue; }

    static int pbX, pbY, pbW, pbH;
    static uint32_t ChipFontColor;

    // ---- state, as the layouts and the betting client read it
    bool mForceOpaqueOnNextDraw = false;
    bool mShowPossibleWinsInCurrency = false;
    bool mShowChipValuesInCurrency = false;
    std::string Currency;
    double tmp_possible_win = 0;
    TBets* Bets = nullptr;
    TAnyGameClient* pClient = nullptr;
    bool doubleZero = false;
    bool TrackMode = false;
    int64_t showWinValues = 2;
    bool mEraserEnabled = false;
    TBoardButton* ButtonsTable[CELLS] = {};
    TBoardButton* ButtonsTableTrack[CELLS] = {};
    THotSpot* HotSpotsTable[W][H] = {};
    THotSpot* HotSpotsTableTrack[W][H] = {};
    SDL_Rect mEraserArea{0, 0, 0, 0};
    // The racetrack's announced-bet areas on row 10 by column: the bet (0
    // none, else boardgeo::TSectorBet) and its form (boardgeo::TSectorForm).
    // A touch finds them although the bet book has no bet on their cells.
    struct TSector {
        int bet = 0, form = 0;
    };
    TSector TrackSectors[W] = {};

    // ---- what the round tells the board (TBoardGraphicsMarks.cpp)
    void OnStakeChanged(int x, int y, int credits) override;
    void OnStakeRemoved(int x, int y) override;
    void OnBookCleared() override;
    void OnCurrentCellChanged(int x, int y) override;
    void OnEraserMoved(int x, int y) override;
    void OnEraserDropped() override;
    bool ShowsCurrentCell() const override;
    void OnFinalePending(bool isUDN) override;
    void OnSnakePending(bool isDoubleZero) override;
    void OnMagicRingPending(bool isDoubleZero) override;
    void OnCommandDone() override;

protected:
    // Each layout builds its views; the base calls them inside Load in the
    // order InitBoardButtons, InitTrackButtons, InitHotSpots, InitTrackHotSpots.
    virtual int InitBoardButtons() = 0;
    virtual int InitHotSpots() = 0;
    virtual int InitTrackButtons() = 0;
    virtual int InitTrackHotSpots() = 0;

    TRouletteClient* Roulette() const;

private:
    // Frees what Load made; safe to run twice.
    void Release();
    // The caption of a possible win or win of `credits` on a number cell.
    std::string WinCaption(int64_t credits);
    std::string ChipText(int credits, int& virtualCredits);
    void DrawChip(THotSpot* spot, int how, int credits);
    void FallFrame(bool track, float t, float p, bool first);
    SDL_Texture* CutLayer(SDL_Surface* surface) const;
    SDL_Texture* Layer() const;
    int CheckCompat() const;
    void SetCurrentAfterSwitch(bool track);
    // The first won cell with a win animation of a view, or null.
    TBoardButton* WinAnimationCell(bool track) const;
    bool ChipsFaint() const;

    SDL_Surface* pBoard = nullptr;
    SDL_Surface* pBoardH = nullptr;
    SDL_Surface* pBoardW = nullptr;
    SDL_Surface* pBoardD = nullptr;
    SDL_Surface* pTrack = nullptr;
    SDL_Surface* pTrackH = nullptr;
    SDL_Surface* pTrackW = nullptr;
    SDL_Surface* pTrackD = nullptr;
    SDL_Texture* pBoardLayer = nullptr;
    SDL_Texture* pTrackLayer = nullptr;
    int mChipsFadeOutAlphaValue = 255;
    SDL_Texture* pCaptionBackground[2] = {nullptr, nullptr};
    TBoardLayer pButtonCaptionsLayer;
    TBoardLayer pButtonCaptionsLayerTrack;
    bool mGUIDone = true;
    bool mBetsOnTable = false;
    int mAnimation = 1;
    int mTrackAlpha = 0;
    float mScreenDpi = 96.0f;
    uint32_t FadeStartTimestamp = 0;
    int ExplosionSource[2] = {0, 0};
    int ExplosionSourceTrack[2] = {0, 0};
    TBoardChipResource* pChipResource = nullptr;
    TBoardChipResource* pTrackChipResource = nullptr;
    TBoardCurrentChip* pCurrentChip = nullptr;
    TBoardCurrentChip* pEraser = nullptr;
    SDL_Rect* pRect = nullptr;
    tavik_sdl2::TTimedTaskHandler* pHidePossibleWinsDelay = nullptr;
    tavik_sdl2::TTimedTaskHandler* pHideChipsTransparentDelay = nullptr;
    tavik_sdl2::TTimedTaskHandler* pTaskFadeAllChips = nullptr;
    tavik_sdl2::TTimedTaskHandler* pPlayboardAnimationTask = nullptr;
    tavik_sdl2::TTimedTaskHandler* pRefreshIncompatibleBetsTask = nullptr;
    bool mLoaded = false;
    TBoardShownView mShown;
    // mShown follows the presents (the board is loaded on a screen).
    bool mFollowsPresents = false;
    int mFadeStop = -1;
};
