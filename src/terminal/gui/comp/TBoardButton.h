#pragma once
// A cell of a board view: a number, a dozen, a column, an even chance or a
// racetrack pocket. It cuts its own looks (normal, highlighted, won,
// disabled) out of the view's pictures once, at load, shows a state by
// copying one look into the view's layer and writes a caption on a caption
// background into the view's caption layer. The class also carries the
// polygon helpers that the bet positions use.
#include <SDL2/SDL.h>
#include <SDL2/SDL_ttf.h>

#include <string>

#include "TLifeToken.h"

class TBoardLayer;
class TSpriteAnimation;

class TBoardButton {
public:
    struct TPoint {
        int x, y;
    };
    enum TDrawState { dsNormal = 0, dsHigh = 1, dsWon = 2, dsDisabled = 3, dsMarked = 4 };

    // The rectangle x, y, w, h, or the polygon when one is given (three or more vertices).
    TBoardButton(int x, int y, int w, int h, const TPoint* polygon = nullptr, int polygonCount = 0);
    virtual ~TBoardButton();
    TBoardButton(const TBoardButton&) = delete;
    TBoardButton& operator=(const TBoardButton&) = delete;

    int Load(void*) { return 0; }
    int Unload() { return 0; }

    // Ready-made looks that setResource takes in place of cutting.
    void setTextures(SDL_Texture* normal, SDL_Texture* hover, SDL_Texture* win, SDL_Texture* disabled);
    // The view's pictures (board coordinates), its layer, the two caption
    // backgrounds (or null), the caption layer and the blend mode of the looks
    // (0 none, 2 add, 3 modulate, else blend); -1 without a GUI module.
    int setResource(SDL_Surface* normal, SDL_Surface* hover, SDL_Surface* win, SDL_Surface* disabled,
                    SDL_Texture* drawOut, SDL_Texture** captionBackground, TBoardLayer* captionOutput, int blendMode);
    int freeResource();

    // Each returns 1; `draw` asks for a redraw of the look.
    int setHigh(bool draw);
    int setNotHigh(bool draw);
    int setWon(bool draw);
    int setNotWon(bool draw);
    int setMarked(bool draw);
    int setNotMarked(bool draw);
    int setDisabled(bool draw);
    int setDown(bool draw);
    int setDownDelayed(bool draw);
    TDrawState GetDrawState() const { return mDrawState; }

    void SetButtonCaption(const std::string& caption, bool draw, uint8_t backgroundIndex);
    void drawDifferentCaption() { mDrawDifferentCaption = true; }
    void SetButtonCaptionXY(int x, int y);
    void MoveButtonCaptionXY(int dx, int dy);
    const std::string& GetButtonCaption() const { return ButtonCaption; }
    int GetCaptionX() const { return mButtonCaptionX; }
    int GetCaptionY() const { return mButtonCaptionY; }

    // The cell owns the animation.
    void SetButtonWinAnimation(TSpriteAnimation* sprite);
    TSpriteAnimation* GetButtonWinAnimation() const { return mpWinAnimation; }
    SDL_Rect GetBoundingBox() const { return OcrtanKvardat; }
    const TPoint* Edges() const { return pEdges; }
    int EdgeCount() const { return EdgesCount; }

    // Hand the drawing to the draw thread (at once when already there).
    int drawButton();
    int drawButtonCaption();
    int _drawButton();
    int _drawButtonCaption();

    // Winding number of the polygon v (n vertices followed by a copy of the
    // first) around p; non-zero is inside. Left and top edges of a rectangle
    // are inside, right and bottom ones are not.
    static int wn_PnPoly(TPoint p, const TPoint* v, int n);
    static int PolygonBlit(SDL_Surface* src, SDL_Surface* dst, SDL_Rect* dstrect, const TPoint* edges, int count);
    static int PolygonTextureBlit(SDL_Renderer* renderer, SDL_Texture* src, SDL_Texture* dst, SDL_Rect* dstrect,
                                  const TPoint* edges, int count);
    static TPoint compute2DPolygonCentroid(const TPoint* vertices, int vertexCount);
    // The caption font, shared by all cells; closed by the board's last unload.
    static void CloseCaptionFont();
    // Lets go of the buffer the looks were cut in (their load is done).
    static void ReleaseCutPixels();

private:
    SDL_Texture* CutLook(SDL_Surface* view) const;
    template <typename Span>
    static void InsideSpans(int y, const TPoint* v, int n, int minX, int maxX, Span&& span);

    SDL_Rect OcrtanKvardat{0, 0, 0, 0};
    SDL_Texture* sfcBtnNormal = nullptr;
    SDL_Texture* sfcBtnHover = nullptr;
    SDL_Texture* sfcBtnWin = nullptr;
    SDL_Texture* sfcBtnDisabled = nullptr;
    SDL_Rect ButtonRect{0, 0, 0, 0};
    SDL_Texture* tmpBtnNormal = nullptr;
    SDL_Texture* tmpBtnHover = nullptr;
    SDL_Texture* tmpBtnWin = nullptr;
    SDL_Texture* tmpBtnDisabled = nullptr;
    SDL_Texture* pEmptyTexture = nullptr;
    SDL_Texture* pOutput = nullptr;
    TBoardLayer* pCaptionOutput = nullptr;
    TSpriteAnimation* mpWinAnimation = nullptr;
    TDrawState mDrawState = dsNormal;
    TPoint* pEdges = nullptr;
    int EdgesCount = 0;
    bool isSqare = false;
    uint8_t mCapBackIdx = 0;
    SDL_Texture* pCaptionBack[2] = {nullptr, nullptr};
    SDL_Rect CaptionBackRect{0, 0, 0, 0};
    std::string ButtonCaption;
    std::string ButtonCaptionPrevious;
    int mButtonCaptionX = 0, mButtonCaptionY = 0;
    SDL_Rect cr{0, 0, 0, 0}, tr{0, 0, 0, 0};
    SDL_Color mTextColor[3] = {{255, 255, 255, 255}, {25, 25, 25, 255}, {255, 0, 0, 255}};
    bool mDrawDifferentCaption = false;
    // Gone with the cell: a drawing deferred to the draw thread checks it.
    tavik_sdl2::TLifeToken mLife;

    static TTF_Font* pCaptionFont;
};

// The isLeft test of the winding number: > 0 when p2 lies left of p0 -> p1.
int isLeft(TBoardButton::TPoint p0, TBoardButton::TPoint p1, TBoardButton::TPoint p2);
