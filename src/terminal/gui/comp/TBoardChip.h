#pragma once
// The chip of a bet position: the chip picture chosen by the amount, the
// amount written on it, and its movement (dragged by the finger, gliding
// back, pulsing when won, falling away when lost). A chip draws itself into
// one of its view's board-sized chip layers only when it changes; the board
// copies the layers to the screen every frame.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>
#include <vector>

#include "TBoardLayer.h"
#include "TLifeToken.h"

namespace tavik_sdl2 {
class TTimedTaskHandler;
}
class TStyleSprite;

// The images, layers, font and chip values shared by the chips of one view.
struct TBoardChipResource {
    int ChipValuesCredits[6] = {0, 0, 0, 0, 0, 0};
    SDL_Texture* pChipNormal[6] = {};
    SDL_Texture* pChipWon[6] = {};
    SDL_Texture* pChipLost[6] = {};
    TBoardLayer pNormalWinChipsLayer;
    TBoardLayer pLostChipsLayer;
    TBoardLayer pDraggedChipsLayer;
    TStyleSprite* pChipCountDownSprite = nullptr;
    std::vector<double> pChipCountDownAngles;
    SDL_Texture* pChipEmpty = nullptr;
    TTF_Font* pChipFont = nullptr;
    uint32_t ChipFontColor = 0;
    int TextShiftX = 0, TextShiftY = 0;
};

class TBoardChip {
public:
    enum TChipState { csNormal = 0, csWon = 1, csLost = 2, csEmpty = 3, csDragged = 4 };

    TBoardChip();
    virtual ~TBoardChip();
    TBoardChip(const TBoardChip&) = delete;
    TBoardChip& operator=(const TBoardChip&) = delete;

    void setChipResource(TBoardChipResource* resource);
    TBoardChipResource* getChipResource() const { return pRes; }
    // Snap point and drawing point become (x, y).
    virtual int SetSnapPoint(int x, int y);
    int MoveSnapPoint(int dx, int dy);
    void resetDrawPoints();
    void setMaxCredits(int virtualCredits) { mMaxValue = virtualCredits; }

    void drawNormal(int virtualCredits, const std::string& text);
    void drawWon(int virtualCredits, const std::string& text);
    void drawLost(int virtualCredits, const std::string& text);
    void drawEmpty();
    int drawText(const std::string& text, SDL_Texture* dest);
    int drawText(int value, SDL_Texture* dest);
    void redraw();
    void _redraw();
    void changeValue(int virtualCredits, const std::string& text);

    // x or y of -1 keeps that coordinate; (-1, -1) glides the chip home.
    void MoveChip(int x, int y, bool forceRedraw);
    void AnimateChipToSnapPosition();
    void AnimateChip(bool rotate, bool scale);
    void setAnimationSpeed(float sx, float sy)
    {
        mAnimationSpeed[0] = sx;
        mAnimationSpeed[1] = sy;
    }
    float getAnimationSpeedX() const { return mAnimationSpeed[0]; }
    float getAnimationSpeedY() const { return mAnimationSpeed[1]; }
    void setAnimationFinalPos(int x, int y)
    {
        mAnimationPosX = x;
        mAnimationPosY = y;
    }
    int getAnimationPosX() const { return mAnimationPosX; }
    int getAnimationPosY() const { return mAnimationPosY; }
    void disableDrawEmpty() { mDrawEmpty = false; }
    void resetBeforeClear();

    TChipState getChipState() const { return mChipState; }
    int getDrawX() const { return mDrawX; }
    int getDrawY() const { return mDrawY; }
    int GetSnapPointX() const { return mSnapX; }
    int GetSnapPointY() const { return mSnapY; }
    int getValue() const { return mValue; }
    const std::string& getValueText() const { return mChipValueText; }
    double getResizeFactor() const { return mResizeFaktor; }
    double getAngle() const { return mAnimationAngle; }
    SDL_Rect getChipRect() const { return mChipRect; }
    // The picture index an amount takes, -1 for none.
    int ChipIndex(int virtualCredits) const;

    static int chipW, chipH;

protected:
    tavik_sdl2::TTimedTaskHandler* pAnimationTimer = nullptr;
    TBoardChipResource* pRes = nullptr;
    int mDrawX = -1, mDrawY = -1;
    int mSnapX = -1, mSnapY = -1;

private:
    TBoardLayer* LayerOf(TChipState state) const;
    SDL_Rect CentredRect(int w, int h) const;
    bool Drawable() const;
    // The value's text as a texture: rendered with TrueType only when the
    // text, colour, font or renderer changed (the win animation redraws
    // every chip in every frame).
    SDL_Texture* TextTexture(SDL_Renderer* renderer, const std::string& text);
    void ForgetText();

    float mAnimationSpeed[2] = {0, 0};
    int mAnimationPosX = 0, mAnimationPosY = 0;
    bool mNeedsRedraw = false;
    bool mDrawEmpty = true;
    double mResizeFaktor = 1.0;
    double mAnimationAngle = 0;
    bool mScaleIncreaseResize = true;
    TChipState mChipState = csEmpty;
    int mValue = 0;
    int mMaxValue = 0;
    std::string mChipValueText;
    SDL_Rect mTmpRect{0, 0, 0, 0};
    SDL_Rect mChipRect{0, 0, 0, 0};
    SDL_Color TextColor{0, 0, 0, 255};
    struct TextCache {
        SDL_Texture* texture = nullptr;
        std::string text;
        SDL_Color colour{0, 0, 0, 0};
        const void* font = nullptr;
        SDL_Renderer* renderer = nullptr;
        int w = 0, h = 0;
    } mText;
    // Gone with the chip: a redraw deferred to the draw thread checks it.
    tavik_sdl2::TLifeToken mLife;
};
