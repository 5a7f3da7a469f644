/*
 * Draws a chip into the board-sized layers of the shared TBoardChipResource and remembers its
 * rectangle, state, value and text so that it can be erased or repeated. A draw runs in a fixed
 * order: erase at the remembered rectangle, set the new rectangle, copy the picture, write the
 * text, store the new state. Moving and animating only change the drawing point, scale or angle
 * and then call redraw, which reaches _redraw through boarddraw::OnDrawThread. Until
 * setChipResource has supplied a resource, the draw methods for an amount return without effect.
 */
#include "TBoardChip.h"

#include <cmath>
#include <cstdio>

#include "TApplication.h"
#include "TFrameChange.h"
#include "TBoardDraw.h"
#include "TStyleSprite.h"

int TBoardChip::chipW = 0;
int TBoardChip::chipH = 0;

namespace {
// AnimateChip tests the limit after adding a step, so the scale peaks just above it: 14 steps of
// 0.015 from 1.0 give about 1.21.
constexpr double kMaxScale = 1.2;
constexpr double kScaleSpeed = 0.015;
} // namespace

TBoardChip::TBoardChip()
{
    if (!TTF_WasInit() && TTF_Init() != 0)
        std::printf("TTF_Init: %s\n", SDL_GetError());
}

TBoardChip::~TBoardChip()
{
    // The glide-back task belongs to the task manager: retire it so it never
    // calls a chip that is gone.
    if (pAnimationTimer != nullptr && tavik_sdl2::pApp != nullptr)
        tavik_sdl2::pApp->RemoveTimedTasksOf(this);
    pAnimationTimer = nullptr;
    ForgetText();
}

void TBoardChip::ForgetText()
{
    if (mText.texture != nullptr)
        SDL_DestroyTexture(mText.texture);
    // Resetting the whole record, not just the pointer, makes the next comparison in TextTexture
    // fail and render afresh.
    mText = TextCache();
}

SDL_Texture* TBoardChip::TextTexture(SDL_Renderer* renderer, const std::string& text)
{
    // The renderer is part of the key because a texture is usable only with the renderer that made
    // it. pRes and its font must be set here, which drawText checks before calling.
    const bool same = mText.texture != nullptr && mText.text == text && mText.renderer == renderer &&
                      mText.font == pRes->pChipFont && mText.colour.r == TextColor.r &&
                      mText.colour.g == TextColor.g && mText.colour.b == TextColor.b && mText.colour.a == TextColor.a;
    if (same)
        return mText.texture;
    ForgetText();
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(pRes->pChipFont, text.c_str(), TextColor);
    if (rendered == nullptr)
        return nullptr;
    // If this yields null the other fields are still filled, but the comparison above requires a
    // texture, so the next call tries again.
    mText.texture = SDL_CreateTextureFromSurface(renderer, rendered);
    mText.w = rendered->w;
    mText.h = rendered->h;
    SDL_FreeSurface(rendered);
    mText.text = text;
    mText.colour = TextColor;
    mText.font = pRes->pChipFont;
    mText.renderer = renderer;
    return mText.texture;
}

void TBoardChip::setChipResource(TBoardChipResource* resource)
{
    pRes = resource;
    // The colour is read as 0xRRGGBB and is always opaque: 0xFF8000 gives 255, 128, 0. The top
    // byte is ignored.
    if (pRes != nullptr)
        TextColor = {static_cast<Uint8>(pRes->ChipFontColor >> 16 & 0xff),
                     static_cast<Uint8>(pRes->ChipFontColor >> 8 & 0xff),
                     static_cast<Uint8>(pRes->ChipFontColor & 0xff), 255};
    mChipRect = {mSnapX - chipW / 2, mSnapY - chipH / 2, chipW, chipH};
}

int TBoardChip::SetSnapPoint(int x, int y)
{
    mSnapX = mDrawX = x;
    mSnapY = mDrawY = y;
    return 0;
}

// Any drag offset is dropped, since the drawing point lands on the moved snap point. Nothing is
// redrawn here; the layer keeps the old picture until the next draw.
int TBoardChip::MoveSnapPoint(int dx, int dy)
{
    mSnapX += dx;
    mSnapY += dy;
    mDrawX = mSnapX;
    mDrawY = mSnapY;
    return 0;
}

void TBoardChip::resetDrawPoints()
{
    mDrawX = mSnapX;
    mDrawY = mSnapY;
}

// Puts position, scale, angle and erasing back to their defaults without touching the layer, the
// state or the value.
void TBoardChip::resetBeforeClear()
{
    resetDrawPoints();
    mDrawEmpty = true;
    mResizeFaktor = 1.0;
    mAnimationAngle = 0;
    mScaleIncreaseResize = true;
}

// Takes the last value not above v, reading the values as ascending and a 0 as the end of the
// list. With 1, 5, 10, 0, 0, 0 an amount of 7 gives index 1, and 50 gives index 2 because the next
// value is 0.
int TBoardChip::ChipIndex(int v) const
{
    if (pRes == nullptr)
        return -1;
    const int* values = pRes->ChipValuesCredits;
    for (int i = 0; i < 6; ++i)
        if (values[i] <= v && (i == 5 || values[i + 1] == 0 || v < values[i + 1]))
            return i;
    return -1;
}

// Only the layer for normal and won chips is asked about, so the draw methods still test the
// pointer they get from their own layer.
bool TBoardChip::Drawable() const
{
    return boarddraw::Renderer() != nullptr && pRes != nullptr && pRes->pNormalWinChipsLayer.CanBeMade();
}

TBoardLayer* TBoardChip::LayerOf(TChipState state) const
{
    switch (state) {
    case csNormal:
    case csWon: return &pRes->pNormalWinChipsLayer;
    case csLost: return &pRes->pLostChipsLayer;
    case csDragged: return &pRes->pDraggedChipsLayer;
    default: return nullptr;
    }
}

// Centres on the drawing point, not the snap point, so a dragged chip is drawn where it is held.
SDL_Rect TBoardChip::CentredRect(int w, int h) const
{
    return {mDrawX - w / 2, mDrawY - h / 2, w, h};
}

// Erases with the rectangle and state of the last drawing, so it has to run before a draw method
// changes either of them.
void TBoardChip::drawEmpty()
{
    if (boarddraw::Renderer() == nullptr)
        return;
    if (mChipState != csEmpty && pRes != nullptr) {
        // A layer not made yet holds nothing to erase.
        TBoardLayer* of = LayerOf(mChipState);
        SDL_Texture* layer = of != nullptr ? of->Made() : nullptr;
        if (layer != nullptr && pRes->pChipEmpty != nullptr) {
            boarddraw::TargetGuard target(boarddraw::Renderer(), layer);
            SDL_RenderCopy(boarddraw::Renderer(), pRes->pChipEmpty, nullptr, &mChipRect);
            tavik_sdl2::MarkFrameChanged();
        }
        mChipState = csEmpty;
    }
    // Value and text are cleared even when the chip was already empty; _redraw takes copies first
    // for this reason.
    mValue = 0;
    mChipValueText.clear();
}

void TBoardChip::drawNormal(int v, const std::string& text)
{
    if (!Drawable())
        return;
    if (mDrawEmpty)
        drawEmpty();
    // An amount of 0 ends here: with erasing on, the chip is now gone and its state is csEmpty.
    if (v == 0)
        return;
    SDL_Renderer* renderer = boarddraw::Renderer();
    mChipRect = CentredRect(chipW, chipH);
    // Both coordinates must match for the chip to count as at home; otherwise it goes to the
    // dragged layer. The state is set before LayerOf, which picks the layer from it.
    const bool home = mDrawX == mSnapX && mDrawY == mSnapY;
    mChipState = home ? csNormal : csDragged;
    TBoardLayer* of = LayerOf(mChipState);
    SDL_Texture* layer = of != nullptr ? of->Get() : nullptr;
    const int index = ChipIndex(v);
    if (index >= 0 && layer != nullptr) {
        SDL_Texture* image = pRes->pChipNormal[index] != nullptr ? pRes->pChipNormal[index] : pRes->pChipNormal[0];
        boarddraw::TargetGuard target(renderer, layer);
        if (image != nullptr)
            SDL_RenderCopy(renderer, image, nullptr, &mChipRect);
        TStyleSprite* ring = pRes->pChipCountDownSprite;
        if (ring != nullptr && ring->GetNumFrames() > 0 && mMaxValue > 0 && !pRes->pChipCountDownAngles.empty()) {
            // The share of the maximum becomes an angle and the nearest listed angle gives the
            // frame number, so the list must run parallel to the sprite's frames. With 0, 90, 180,
            // 270 and a maximum of 100, an amount of 25 gives 90 degrees and frame 1. An amount of
            // 10 gives 36 degrees, nearest to entry 0, for which no ring is drawn.
            const double angle = 360.0 * v / mMaxValue;
            int best = 0;
            for (int i = 1; i < static_cast<int>(pRes->pChipCountDownAngles.size()); ++i)
                if (std::fabs(pRes->pChipCountDownAngles[i] - angle) < std::fabs(pRes->pChipCountDownAngles[best] - angle))
                    best = i;
            if (best != 0) {
                const int fw = ring->GetOriginalWidth(), fh = ring->GetOriginalHeight();
                ring->drawFrame(best, SDL_Rect{mChipRect.x + mChipRect.w / 2 - fw / 2,
                                               mChipRect.y + mChipRect.h / 2 - fh / 2, fw, fh});
            }
        }
    }
    if (layer != nullptr)
        drawText(text, layer);
    tavik_sdl2::MarkFrameChanged();
    mValue = v;
    mChipValueText = text;
}

void TBoardChip::drawLost(int v, const std::string& text)
{
    if (!Drawable())
        return;
    if (mDrawEmpty)
        drawEmpty();
    if (v == 0)
        return;
    mChipRect = CentredRect(chipW, chipH);
    const int index = ChipIndex(v);
    // A missing picture falls back to the first one. Without an index no picture is copied, but
    // the text is still written.
    SDL_Texture* image = index >= 0 && pRes->pChipLost[index] != nullptr ? pRes->pChipLost[index] : pRes->pChipLost[0];
    if (SDL_Texture* layer = pRes->pLostChipsLayer.Get()) {
        {
            boarddraw::TargetGuard target(boarddraw::Renderer(), layer);
            if (image != nullptr && index >= 0)
                SDL_RenderCopy(boarddraw::Renderer(), image, nullptr, &mChipRect);
        }
        drawText(text, layer);
    }
    tavik_sdl2::MarkFrameChanged();
    mChipState = csLost;
    mValue = v;
    mChipValueText = text;
}

void TBoardChip::drawWon(int v, const std::string& text)
{
    if (!Drawable())
        return;
    if (mDrawEmpty)
        drawEmpty();
    if (v == 0)
        return;
    SDL_Renderer* renderer = boarddraw::Renderer();
    // The scaled size goes into mChipRect, so the next erase covers what was really drawn.
    // Fractions are cut off: a width of 40 at 1.105 becomes 44.
    const int w = static_cast<int>(chipW * mResizeFaktor), h = static_cast<int>(chipH * mResizeFaktor);
    mChipRect = CentredRect(w, h);
    const int index = ChipIndex(v);
    SDL_Texture* layer = pRes->pNormalWinChipsLayer.Get();
    if (layer == nullptr)
        return;
    {
        boarddraw::TargetGuard target(renderer, layer);
        if (index >= 0 && pRes->pChipWon[index] != nullptr)
            SDL_RenderCopyEx(renderer, pRes->pChipWon[index], nullptr, &mChipRect, mAnimationAngle, nullptr,
                             SDL_FLIP_NONE);
        else if (index >= 0 && pRes->pChipLost[0] != nullptr)
            SDL_RenderCopy(renderer, pRes->pChipLost[0], nullptr, &mChipRect);
    }
    drawText(text, layer);
    tavik_sdl2::MarkFrameChanged();
    mChipState = csWon;
    mValue = v;
    mChipValueText = text;
}

// Returns -1 without a renderer, resource or font, and 0 otherwise, even when the text is empty or
// could not be rendered.
int TBoardChip::drawText(const std::string& text, SDL_Texture* dest)
{
    SDL_Renderer* renderer = boarddraw::Renderer();
    if (renderer == nullptr || pRes == nullptr || pRes->pChipFont == nullptr)
        return -1;
    if (text.empty())
        return 0;
    SDL_Texture* tex = TextTexture(renderer, text);
    if (tex == nullptr)
        return 0;
    int w = static_cast<int>(mResizeFaktor * mText.w), h = static_cast<int>(mResizeFaktor * mText.h);
    int x = mDrawX - w / 2 + pRes->TextShiftX, y = mDrawY - h / 2 + pRes->TextShiftY;
    // Text wider than 32 pixels after scaling is shrunk in proportion and kept centred: 64 by 20
    // becomes 32 by 10, moved 16 right and 5 down. Such text therefore does not widen with the
    // pulse.
    if (w > 32) {
        const double r = 32.0 / w;
        const int nh = static_cast<int>(h * r);
        x += (w - 32) / 2;
        y += (h - nh) / 2;
        w = 32;
        h = nh;
    }
    mTmpRect = {x, y, w, h};
    boarddraw::TargetGuard target(renderer, dest);
    // With no centre given, the text turns about the middle of its own rectangle.
    SDL_RenderCopyEx(renderer, tex, nullptr, &mTmpRect, mAnimationAngle, nullptr, SDL_FLIP_NONE);
    return 0;
}

int TBoardChip::drawText(int value, SDL_Texture* dest)
{
    drawText(std::to_string(value), dest);
    return 0;
}

// The flag merges requests: when several are queued, the first _redraw to run clears it and the
// others return at once.
void TBoardChip::redraw()
{
    mNeedsRedraw = true;
    boarddraw::OnDrawThread(mLife.Guard([this] { _redraw(); }));
}

void TBoardChip::_redraw()
{
    if (!mNeedsRedraw)
        return;
    // Copies are needed because the draw methods take the text by reference and drawEmpty clears
    // the member; passing the member itself would write an empty caption.
    const int v = mValue;
    const std::string text = mChipValueText;
    switch (mChipState) {
    case csNormal:
    case csDragged: drawNormal(v, text); break;
    case csWon: drawWon(v, text); break;
    case csLost: drawLost(v, text); break;
    case csEmpty: drawEmpty(); break;
    }
    mNeedsRedraw = false;
}

// Keeps the present state, so an empty chip stays empty: its redraw ends in drawEmpty, which sets
// the value back to 0.
void TBoardChip::changeValue(int v, const std::string& text)
{
    mValue = v;
    mChipValueText = text;
    redraw();
}

void TBoardChip::MoveChip(int x, int y, bool forceRedraw)
{
    bool again = forceRedraw;
    if (x == -1) {
        again = again || mDrawX != mSnapX;
    } else {
        again = again || mDrawX != x;
        mDrawX = x;
    }
    if (y == -1) {
        again = again || mDrawY != mSnapY;
    } else {
        again = again || mDrawY != y;
        mDrawY = y;
    }
    if (x == -1 && y == -1 && tavik_sdl2::pApp != nullptr) {
        // The task is created once and kept. AnimateChipToSnapPosition disables it on arrival, and
        // enabling it here starts the next glide.
        if (pAnimationTimer == nullptr)
            pAnimationTimer = tavik_sdl2::pApp->AddTimedTask(
                new tavik_sdl2::TtthMember<TBoardChip, void>(this, &TBoardChip::AnimateChipToSnapPosition, 50,
                                                            tavik_sdl2::TTimedTaskHandler::ENDLESS,
                                                            "TBoardChip::AnimateChipToSnapPosition, 50"),
                tavik_sdl2::TASK_NORMAL);
        if (pAnimationTimer != nullptr)
            pAnimationTimer->Enable();
    }
    if (again)
        redraw();
}

// Each axis moves up to 40 pixels a call and lands exactly on the target once within 40, so the
// equality test below can succeed. A distance of 100 takes three calls, leaving 60, 20 and 0.
void TBoardChip::AnimateChipToSnapPosition()
{
    auto step = [](int& from, int to) {
        if (std::abs(to - from) <= 40)
            from = to;
        else
            from += to > from ? 40 : -40;
    };
    step(mDrawX, mSnapX);
    step(mDrawY, mSnapY);
    redraw();
    if (pAnimationTimer != nullptr && mDrawX == mSnapX && mDrawY == mSnapY)
        pAnimationTimer->Disable();
}

// The angle grows by 10 degrees a call and is not wrapped; false resets it, or the scale, to its
// resting value. Only drawWon applies them to the picture, while drawText applies them in every
// state.
void TBoardChip::AnimateChip(bool rotate, bool scale)
{
    mAnimationAngle = rotate ? mAnimationAngle + 10 : 0;
    if (scale) {
        mResizeFaktor += mScaleIncreaseResize ? kScaleSpeed : -kScaleSpeed;
        if (mScaleIncreaseResize && mResizeFaktor >= kMaxScale)
            mScaleIncreaseResize = false;
        else if (!mScaleIncreaseResize && mResizeFaktor <= 1.0)
            mScaleIncreaseResize = true;
    } else {
        mResizeFaktor = 1.0;
    }
    redraw();
}
