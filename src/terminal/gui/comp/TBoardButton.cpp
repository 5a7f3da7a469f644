/*
 * Cuts the cells of a board out of full-board pictures along their polygons and draws each cell's
 * look, chosen by its state, onto an output texture, with the caption on a layer of its own.
 * setResource has to run before anything can be drawn: it makes the looks and places the caption.
 * The state setters change the state and, if asked, pass a redraw to the draw thread, where the
 * methods with a leading underscore do the work. Cutting and the point test share one winding rule
 * over outlines that repeat their first point at the end.
 */
#include "TBoardButton.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <utility>
#include <vector>

#include "MyUtils.h"
#include "TAppGuiModule.h"
#include "TApplication.h"
#include "TFrameChange.h"
#include "TBoardDraw.h"
#include "TBoardLayer.h"
#include "components/TSpriteAnimation.h"

using tavik_sdl2::TAppGuiModule;

TTF_Font* TBoardButton::pCaptionFont = nullptr;

namespace {
// Where each look is cut before it becomes a texture: one buffer for the
// cells of a board's load, not a new picture per look.
std::vector<Uint32> gCutPixels;
} // namespace

void TBoardButton::ReleaseCutPixels()
{
    // Swapping with an empty vector gives the memory back, which clear() would not. The next cut
    // grows the buffer again.
    std::vector<Uint32>().swap(gCutPixels);
}

// Cross product whose sign tells the side of the edge p0-p1 on which p2 lies; 0 is on its line.
// For the edge (0,0) to (0,10), the point (-5,5) gives 50 and (5,5) gives -50.
int isLeft(TBoardButton::TPoint p0, TBoardButton::TPoint p1, TBoardButton::TPoint p2)
{
    return (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
}

TBoardButton::TBoardButton(int x, int y, int w, int h, const TPoint* polygon, int polygonCount)
    : ButtonRect{x, y, w, h}
{
    // With fewer than three points there is no area, so the cell becomes the plain rectangle.
    if (polygon == nullptr || polygonCount < 3) {
        EdgesCount = 4;
        pEdges = new TPoint[5]{{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}, {x, y}};
        isSqare = true;
    } else {
        EdgesCount = polygonCount;
        pEdges = new TPoint[polygonCount + 1];
        std::copy(polygon, polygon + polygonCount, pEdges);
        // Edge i runs from point i to point i + 1, so the outline needs one point more than it has
        // edges. The row and point tests read that extra point.
        pEdges[polygonCount] = polygon[0];
    }
    int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    for (int i = 0; i < EdgesCount; ++i) {
        minX = std::min(minX, pEdges[i].x);
        minY = std::min(minY, pEdges[i].y);
        maxX = std::max(maxX, pEdges[i].x);
        maxY = std::max(maxY, pEdges[i].y);
    }
    // The polygon's bounding box in board coordinates: the size of the cut looks and their place
    // on the output. Corners with x from 10 to 50 give a width of 40.
    OcrtanKvardat = {minX, minY, maxX - minX, maxY - minY};
}

TBoardButton::~TBoardButton()
{
    freeResource();
    delete[] pEdges;
}

void TBoardButton::setTextures(SDL_Texture* normal, SDL_Texture* hover, SDL_Texture* win, SDL_Texture* disabled)
{
    // The textures are only parked here. The next setResource takes them instead of cutting the
    // pictures, and freeResource destroys those still waiting, so they belong to the cell from now
    // on.
    tmpBtnNormal = normal;
    tmpBtnHover = hover;
    tmpBtnWin = win;
    tmpBtnDisabled = disabled;
}

SDL_Texture* TBoardButton::CutLook(SDL_Surface* view) const
{
    if (view == nullptr || OcrtanKvardat.w <= 0 || OcrtanKvardat.h <= 0)
        return nullptr;
    const size_t pixels = static_cast<size_t>(OcrtanKvardat.w) * static_cast<size_t>(OcrtanKvardat.h);
    // The buffer only grows while cells load, up to the largest one. The cut surface uses it as
    // its pixels, so one look must be finished before the next is started.
    if (gCutPixels.size() < pixels)
        gCutPixels.resize(pixels);
    SDL_Surface* cut = TAppGuiModule::CreateSurfaceFrom(gCutPixels.data(), OcrtanKvardat.w, OcrtanKvardat.h);
    if (cut == nullptr)
        return nullptr;
    SDL_Rect at{0, 0, 0, 0};
    PolygonBlit(view, cut, &at, pEdges, EdgesCount);
    // The key turned into clear pixels and the rest made opaque in the cut's
    // own pixels, which then go to the texture as ARGB: no keyed texture
    // in between.
    SDL_LockSurface(cut);
    for (int y = 0; y < cut->h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(cut->pixels) + static_cast<size_t>(y) * cut->pitch);
        for (int x = 0; x < cut->w; ++x) {
            // The source's top byte is dropped first: 0x00123456 becomes 0xFF123456, while the key
            // 0xFF00FF keeps an alpha of 0.
            const Uint32 rgb = row[x] & 0xFFFFFFu;
            row[x] = rgb == 0xFF00FFu ? rgb : rgb | 0xFF000000u;
        }
    }
    // A second surface over the same pixels, not a copy, so the cut has to outlive it.
    // SDL_FreeSurface accepts the null of a failed creation.
    SDL_Surface* argb =
        SDL_CreateRGBSurfaceWithFormatFrom(cut->pixels, cut->w, cut->h, 32, cut->pitch, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* look =
        argb != nullptr ? TAppGuiModule::TextureFromSurface(argb, 0, 0, OcrtanKvardat.w, OcrtanKvardat.h) : nullptr;
    SDL_FreeSurface(argb);
    SDL_UnlockSurface(cut);
    SDL_FreeSurface(cut);
    return look;
}

int TBoardButton::setResource(SDL_Surface* normal, SDL_Surface* hover, SDL_Surface* win, SDL_Surface* disabled,
                              SDL_Texture* drawOut, SDL_Texture** captionBackground, TBoardLayer* captionOutput,
                              int blendMode)
{
    // Without a renderer nothing is changed, and the call can be repeated later.
    if (boarddraw::Renderer() == nullptr)
        return -1;
    pOutput = drawOut;
    if (captionBackground != nullptr) {
        pCaptionBack[0] = captionBackground[0];
        pCaptionBack[1] = captionBackground[1];
        CaptionBackRect = {0, 0, 0, 0};
        if (pCaptionBack[0] != nullptr)
            SDL_QueryTexture(pCaptionBack[0], nullptr, nullptr, &CaptionBackRect.w, &CaptionBackRect.h);
    } else {
        pCaptionBack[0] = pCaptionBack[1] = nullptr;
    }
    pCaptionOutput = captionOutput;
    // From here ButtonRect is the source area inside a look texture, no longer the place on the
    // board; that is the bounding box.
    ButtonRect = {0, 0, OcrtanKvardat.w, OcrtanKvardat.h};
    // A ready texture goes before a cut one. The old look is destroyed unless the same texture is
    // handed in again, and clearing the parked pointer keeps freeResource from destroying one
    // texture twice.
    auto take = [this](SDL_Texture*& look, SDL_Texture*& ready, SDL_Surface* view) {
        if (look != nullptr && look != ready)
            SDL_DestroyTexture(look);
        look = ready != nullptr ? ready : CutLook(view);
        ready = nullptr;
    };
    take(sfcBtnNormal, tmpBtnNormal, normal);
    take(sfcBtnHover, tmpBtnHover, hover);
    take(sfcBtnWin, tmpBtnWin, win);
    // Without a disabled picture the slot stays as it is; _drawButton shows the hover look when it
    // is null.
    if (disabled != nullptr)
        take(sfcBtnDisabled, tmpBtnDisabled, disabled);
    // The caption's centre lies 27 pixels below the middle of the box: a box at (100,200) of 40 x
    // 60 gives (120,257).
    mButtonCaptionX = OcrtanKvardat.x + OcrtanKvardat.w / 2;
    mButtonCaptionY = OcrtanKvardat.y + OcrtanKvardat.h / 2 + 27;
    // The caption's eraser is made when a caption is first erased.
    if (pEmptyTexture != nullptr)
        SDL_DestroyTexture(pEmptyTexture);
    // Its size follows the caption background, which may just have changed.
    pEmptyTexture = nullptr;
    // A code other than 0, 2 or 3 gives normal alpha blending.
    const SDL_BlendMode mode = blendMode == 0   ? SDL_BLENDMODE_NONE
                               : blendMode == 2 ? SDL_BLENDMODE_ADD
                               : blendMode == 3 ? SDL_BLENDMODE_MOD
                                                : SDL_BLENDMODE_BLEND;
    for (SDL_Texture* look : {sfcBtnNormal, sfcBtnHover, sfcBtnWin, sfcBtnDisabled})
        if (look != nullptr)
            SDL_SetTextureBlendMode(look, mode);
    return 0;
}

int TBoardButton::freeResource()
{
    // Nulling each pointer lets the destructor call this again after an earlier call, or
    // setResource fill the slots anew. The output, the caption backgrounds and the caption layer
    // are borrowed and stay untouched.
    for (SDL_Texture** look : {&sfcBtnNormal, &sfcBtnHover, &sfcBtnWin, &sfcBtnDisabled, &pEmptyTexture, &tmpBtnNormal,
                               &tmpBtnHover, &tmpBtnWin, &tmpBtnDisabled}) {
        if (*look != nullptr)
            SDL_DestroyTexture(*look);
        *look = nullptr;
    }
    delete mpWinAnimation;
    mpWinAnimation = nullptr;
    return 0;
}

void TBoardButton::SetButtonWinAnimation(TSpriteAnimation* sprite)
{
    // The cell owns the animation and deletes it when another replaces it. Setting the same one
    // again must not delete it.
    if (sprite != mpWinAnimation)
        delete mpWinAnimation;
    mpWinAnimation = sprite;
}

// ---- states ------------------------------------------------------------------

namespace {
// Common step of the state setters. With keepWon a won cell ignores highlights, marks and presses,
// so the win stays visible until setNotWon or setDisabled ends it. The result is 1 even when the
// change was ignored.
int Change(TBoardButton* cell, TBoardButton::TDrawState& state, TBoardButton::TDrawState to, bool draw,
           bool keepWon)
{
    if (keepWon && state == TBoardButton::dsWon)
        return 1;
    state = to;
    if (draw)
        cell->drawButton();
    return 1;
}
} // namespace

int TBoardButton::setHigh(bool draw) { return Change(this, mDrawState, dsHigh, draw, true); }
int TBoardButton::setNotHigh(bool draw) { return Change(this, mDrawState, dsNormal, draw, true); }
int TBoardButton::setMarked(bool draw) { return Change(this, mDrawState, dsMarked, draw, true); }
int TBoardButton::setNotMarked(bool draw) { return Change(this, mDrawState, dsNormal, draw, true); }
int TBoardButton::setDown(bool draw) { return Change(this, mDrawState, dsNormal, draw, true); }
int TBoardButton::setDownDelayed(bool draw) { return Change(this, mDrawState, dsNormal, draw, true); }
int TBoardButton::setWon(bool draw) { return Change(this, mDrawState, dsWon, draw, false); }
int TBoardButton::setNotWon(bool draw) { return Change(this, mDrawState, dsNormal, draw, false); }
int TBoardButton::setDisabled(bool draw) { return Change(this, mDrawState, dsDisabled, draw, false); }

// ---- captions ------------------------------------------------------------------

void TBoardButton::SetButtonCaption(const std::string& caption, bool draw, uint8_t backgroundIndex)
{
    ButtonCaption = caption;
    mCapBackIdx = backgroundIndex;
    if (draw)
        drawButtonCaption();
}

void TBoardButton::SetButtonCaptionXY(int x, int y)
{
    // Takes the top left corner of the caption background and stores its centre: (100,50) with a
    // background of 30 x 20 gives (115,60). Call it after setResource, which supplies that size
    // and resets the place.
    mButtonCaptionX = x + CaptionBackRect.w / 2;
    mButtonCaptionY = y + CaptionBackRect.h / 2;
}

void TBoardButton::MoveButtonCaptionXY(int dx, int dy)
{
    mButtonCaptionX += dx;
    mButtonCaptionY += dy;
}

void TBoardButton::CloseCaptionFont()
{
    // The font is shared by the cells and opened again by the next caption that needs it. Once
    // SDL_ttf has shut down it can no longer be closed, so the pointer is just dropped.
    if (pCaptionFont != nullptr && TTF_WasInit())
        TTF_CloseFont(pCaptionFont);
    pCaptionFont = nullptr;
}

// ---- drawing -------------------------------------------------------------------

int TBoardButton::drawButton()
{
    // The work holds a pointer to this cell and may run later, hence the guard tied to the cell's
    // life. The state is read when the work runs, not when it is handed over.
    boarddraw::OnDrawThread(mLife.Guard([this] { _drawButton(); }));
    return 0;
}

int TBoardButton::drawButtonCaption()
{
    boarddraw::OnDrawThread(mLife.Guard([this] { _drawButtonCaption(); }));
    return 0;
}

int TBoardButton::_drawButton()
{
    SDL_Renderer* renderer = boarddraw::Renderer();
    if (renderer == nullptr)
        return -1;
    SDL_Texture* look = sfcBtnNormal;
    switch (mDrawState) {
    case dsHigh: look = sfcBtnHover; break;
    // A marked cell shares the winning look.
    case dsWon:
    case dsMarked: look = sfcBtnWin; break;
    case dsDisabled: look = sfcBtnDisabled != nullptr ? sfcBtnDisabled : sfcBtnHover; break;
    default: break;
    }
    // A missing look or output skips the picture, but the caption is still brought up to date.
    if (look != nullptr && pOutput != nullptr) {
        boarddraw::TargetGuard target(renderer, pOutput);
        SDL_RenderCopy(renderer, look, &ButtonRect, &OcrtanKvardat);
        tavik_sdl2::MarkFrameChanged();
    }
    drawButtonCaption();
    return 0;
}

int TBoardButton::_drawButtonCaption()
{
    SDL_Renderer* renderer = boarddraw::Renderer();
    if (renderer == nullptr)
        return -1;
    // p picks both the background and the text colour. The flag moves it on by one: index 0
    // becomes 1, while index 1 would become 2 and falls back to 0, as does an index without a
    // background.
    int p = mCapBackIdx + (mDrawDifferentCaption ? 1 : 0);
    if (p > 1 || pCaptionBack[p] == nullptr)
        p = 0;
    if (pCaptionBack[0] == nullptr)
        return -1;
    SDL_Rect back{0, 0, 0, 0};
    SDL_QueryTexture(pCaptionBack[p], nullptr, nullptr, &back.w, &back.h);
    if (ButtonCaption.empty()) {
        // Nothing is on the layer, so there is nothing to erase.
        if (ButtonCaptionPrevious.empty())
            return 0;
        ButtonCaptionPrevious.clear();
        // A layer not made yet holds no caption to erase.
        SDL_Texture* layer = pCaptionOutput != nullptr ? pCaptionOutput->Made() : nullptr;
        if (layer == nullptr || CaptionBackRect.w <= 0 || CaptionBackRect.h <= 0)
            return 0;
        if (pEmptyTexture == nullptr) {
            pEmptyTexture = TAppGuiModule::CreateLayer(TAppGuiModule::mGlobalPixelFormat, CaptionBackRect.w,
                                                       CaptionBackRect.h, true, 0, 0, 0, 32);
            if (pEmptyTexture == nullptr)
                return 0;
            // The clear pixels have to replace the caption; blended over it they would change
            // nothing.
            SDL_SetTextureBlendMode(pEmptyTexture, SDL_BLENDMODE_NONE);
        }
        // Centred on the caption's present point, so erase a caption before moving it.
        SDL_Rect erase{mButtonCaptionX - back.w / 2, mButtonCaptionY - back.h / 2, back.w, back.h};
        boarddraw::TargetGuard target(renderer, layer);
        SDL_RenderCopy(renderer, pEmptyTexture, nullptr, &erase);
        tavik_sdl2::MarkFrameChanged();
        return 0;
    }
    // The same text is not drawn again, even with another background index or place; it has to be
    // erased first.
    if (pCaptionOutput == nullptr || ButtonCaption == ButtonCaptionPrevious)
        return -1;
    if (pCaptionFont == nullptr) {
        if (!TTF_WasInit() && TTF_Init() != 0)
            return -1;
        // The size is fixed by the style when the first caption is drawn, for the cells that share
        // the font. The bold file is tried before the regular one.
        const int size = (tavik_sdl2::TerminalFlavour == tavik_sdl2::KORVA_FLAVOUR ||
                          tavik_sdl2::TerminalFlavour == tavik_sdl2::MORVELT_FLAVOUR)
                             ? 14
                             : 12;
        pCaptionFont = TTF_OpenFont((MyUtils::ImageDir() + "/AppFontBold.ttf").c_str(), size);
        if (pCaptionFont == nullptr)
            pCaptionFont = TTF_OpenFont((MyUtils::ImageDir() + "/AppFont.ttf").c_str(), size);
        if (pCaptionFont == nullptr)
            return -1;
    }
    SDL_Texture* layer = pCaptionOutput->Get();
    if (layer == nullptr)
        return -1;
    // The rectangle takes the size of the background asked for by index, while picture p is the
    // one drawn, so p is scaled to that size when the two differ.
    SDL_Texture* asked = pCaptionBack[mCapBackIdx <= 1 && pCaptionBack[mCapBackIdx] ? mCapBackIdx : 0];
    int aw = 0, ah = 0;
    SDL_QueryTexture(asked, nullptr, nullptr, &aw, &ah);
    tr = {mButtonCaptionX - aw / 2, mButtonCaptionY - ah / 2, aw, ah};
    SDL_Surface* text = TTF_RenderUTF8_Blended(pCaptionFont, ButtonCaption.c_str(), mTextColor[p]);
    if (text == nullptr)
        return -1;
    // Text and background share one centre: around (120,257) a text of 20 x 10 starts at
    // (110,252). A wider text runs over the background's edges.
    cr = {mButtonCaptionX - text->w / 2, mButtonCaptionY - text->h / 2, text->w, text->h};
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, text);
    SDL_FreeSurface(text);
    {
        boarddraw::TargetGuard target(renderer, layer);
        SDL_RenderCopy(renderer, pCaptionBack[p], nullptr, &tr);
        if (tex != nullptr)
            SDL_RenderCopy(renderer, tex, nullptr, &cr);
    }
    if (tex != nullptr)
        SDL_DestroyTexture(tex);
    tavik_sdl2::MarkFrameChanged();
    ButtonCaptionPrevious = ButtonCaption;
    // The other colours hold for one drawn caption.
    mDrawDifferentCaption = false;
    return 0;
}

// ---- geometry ------------------------------------------------------------------

int TBoardButton::wn_PnPoly(TPoint p, const TPoint* v, int n)
{
    // Counts how often the outline winds around p; 0 means outside. v needs n + 1 points. An edge
    // counts its upper end but not its lower one, so a corner shared by two edges is not counted
    // twice. In the square (0,0), (10,0), (10,10), (0,10) the point (5,5) meets only the right
    // edge and gives 1.
    int wn = 0;
    for (int i = 0; i < n; ++i) {
        if (v[i].y <= p.y) {
            if (v[i + 1].y > p.y && isLeft(v[i], v[i + 1], p) > 0)
                ++wn;
        } else if (v[i + 1].y <= p.y && isLeft(v[i], v[i + 1], p) < 0) {
            --wn;
        }
    }
    return wn;
}

namespace {
void Bounds(const TBoardButton::TPoint* v, int n, int& minX, int& minY, int& maxX, int& maxY)
{
    // A count of 0 would leave these extremes in place, so the blits refuse it beforehand.
    minX = minY = INT_MAX;
    maxX = maxY = INT_MIN;
    for (int i = 0; i < n; ++i) {
        minX = std::min(minX, v[i].x);
        minY = std::min(minY, v[i].y);
        maxX = std::max(maxX, v[i].x);
        maxY = std::max(maxY, v[i].y);
    }
}
} // namespace

// Calls span(x0, x1) for each run [x0, x1) of row y, within [minX, maxX),
// whose points wn_PnPoly finds inside. Each edge crossing the row adds its
// direction to every point left of it, which is every x below the exact
// ceiling of the crossing: the same points as the test point by point.
template <typename Span>
void TBoardButton::InsideSpans(int y, const TPoint* v, int n, int minX, int maxX, Span&& span)
{
    // Each entry holds the first x at which an edge no longer counts, and the edge's direction.
    std::vector<std::pair<long long, int>> cuts;
    cuts.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const TPoint a = v[i], b = v[i + 1];
        int dir = 0;
        if (a.y <= y && b.y > y)
            dir = 1;
        else if (a.y > y && b.y <= y)
            dir = -1;
        // This also drops horizontal edges, so den below is not zero.
        if (dir == 0)
            continue;
        long long num = static_cast<long long>(b.x - a.x) * (y - a.y);
        long long den = b.y - a.y;
        // The sign moves to num, since the rounding below expects a positive den.
        if (den < 0) {
            num = -num;
            den = -den;
        }
        // Integer division cuts toward zero, so the signs are rounded up separately: 7 / 2 gives 4
        // and -7 / 2 gives -3. Floating point could move a border pixel.
        const long long ceiling = num >= 0 ? (num + den - 1) / den : -((-num) / den);
        cuts.emplace_back(a.x + ceiling, dir);
    }
    std::sort(cuts.begin(), cuts.end());
    // Far to the left every crossing counts, so the sum starts with all of them and loses one at
    // each cut passed. For the square 0 to 10 the cuts are (0,-1) and (10,+1): the sum is 0,
    // passing the cut at 0 makes it 1, and the run 0 to 10 is reported.
    int wn = 0;
    for (const auto& cut : cuts)
        wn += cut.second;
    size_t next = 0;
    long long x = minX;
    // Cuts at or before the first column are taken off before the first run.
    while (next < cuts.size() && cuts[next].first <= x)
        wn -= cuts[next++].second;
    while (x < maxX) {
        const long long end = next < cuts.size() ? std::min<long long>(cuts[next].first, maxX) : maxX;
        if (wn != 0 && end > x)
            span(static_cast<int>(x), static_cast<int>(end));
        x = end;
        while (next < cuts.size() && cuts[next].first <= x)
            wn -= cuts[next++].second;
    }
}

int TBoardButton::PolygonBlit(SDL_Surface* src, SDL_Surface* dst, SDL_Rect* dstrect, const TPoint* edges, int count)
{
    if (src == nullptr || dst == nullptr || edges == nullptr || count <= 0)
        return -1;
    int minX, minY, maxX, maxY;
    Bounds(edges, count, minX, minY, maxX, maxY);
    // Moves the bounding box's corner to dstrect; without one, the board coordinates stay. For a
    // box at (100,200) and a target of (0,0) the offsets are -100 and -200, so pixel (110,205)
    // lands on (10,5). The width and height of dstrect are not used.
    const int ox = dstrect != nullptr ? dstrect->x - minX : 0;
    const int oy = dstrect != nullptr ? dstrect->y - minY : 0;
    // Same 32-bit format on both sides: copy the runs directly, the same
    // result as one 1 x 1 blit per inside pixel, in a fraction of the time.
    const bool direct = src->format->BytesPerPixel == 4 && dst->format->format == src->format->format;
    // Stays -1 when no run was copied.
    int result = -1;
    if (direct) {
        SDL_LockSurface(src);
        SDL_LockSurface(dst);
    }
    for (int y = minY; y < maxY; ++y)
        InsideSpans(y, edges, count, minX, maxX, [&](int x0, int x1) {
            const int dy = y + oy;
            if (direct) {
                // Clipped to both surfaces.
                const int from = std::max({x0, 0, -ox});
                const int to = std::min({x1, src->w, dst->w - ox});
                if (y < 0 || y >= src->h || dy < 0 || dy >= dst->h || from >= to)
                    return;
                std::memcpy(static_cast<uint8_t*>(dst->pixels) + dy * dst->pitch + (from + ox) * 4,
                            static_cast<const uint8_t*>(src->pixels) + y * src->pitch + from * 4,
                            static_cast<size_t>(to - from) * 4);
                result = 0;
            } else {
                // SDL clips and converts here. It may write the clipped area back into toRect, so
                // the rectangles are built anew for each run. The result is that of the last run.
                SDL_Rect fromRect{x0, y, x1 - x0, 1}, toRect{x0 + ox, dy, x1 - x0, 1};
                result = SDL_UpperBlit(src, &fromRect, dst, &toRect);
            }
        });
    if (direct) {
        SDL_UnlockSurface(dst);
        SDL_UnlockSurface(src);
    }
    return result;
}

int TBoardButton::PolygonTextureBlit(SDL_Renderer* renderer, SDL_Texture* src, SDL_Texture* dst, SDL_Rect* dstrect,
                                     const TPoint* edges, int count)
{
    if (renderer == nullptr || src == nullptr || dst == nullptr || edges == nullptr || count <= 0)
        return -1;
    int minX, minY, maxX, maxY;
    Bounds(edges, count, minX, minY, maxX, maxY);
    // The same runs as PolygonBlit, copied by the renderer. dst is the render target during the
    // loop and so must have been created with target access.
    boarddraw::TargetGuard target(renderer, dst);
    int result = -1;
    const int ox = dstrect != nullptr ? dstrect->x - minX : 0;
    const int oy = dstrect != nullptr ? dstrect->y - minY : 0;
    for (int y = minY; y < maxY; ++y)
        InsideSpans(y, edges, count, minX, maxX, [&](int x0, int x1) {
            SDL_Rect from{x0, y, x1 - x0, 1};
            SDL_Rect to{x0 + ox, y + oy, x1 - x0, 1};
            result = SDL_RenderCopy(renderer, src, &from, &to);
        });
    return result;
}

TBoardButton::TPoint TBoardButton::compute2DPolygonCentroid(const TPoint* v, int n)
{
    long long s = 1, cx = 0, cy = 0;
    for (int i = 0; i < n; ++i) {
        // The last edge wraps to v[0], so the outline needs no repeated first point here.
        const TPoint a = v[i], b = (i + 1 < n) ? v[i + 1] : v[0];
        const long long f = static_cast<long long>(a.x) * b.y - static_cast<long long>(b.x) * a.y;
        s += f;
        // Edges are weighted by their cross product, so many corners on one side do not pull the
        // centre there. The sums need 64 bits: 1920 x 1080 times an x sum of 3840 is already about
        // 8 billion.
        cx += (a.x + b.x) * f;
        cy += (a.y + b.y) * f;
    }
    // Keeps the division below from dividing by zero.
    if (s == 0)
        s = 1;
    return {static_cast<int>(cx / (3 * s)), static_cast<int>(cy / (3 * s))};
}
