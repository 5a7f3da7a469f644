/*
 * Draws the marker of the current bet position straight to the renderer, either as a style sprite
 * or from a list of frame textures. setCurrent places it, and a negative coordinate hides it. draw
 * paints the marker and, when no sprite is visible, lets Tick advance the frame number. FoldLook
 * reports the same look as a hash without drawing, so its choice of frame has to agree with
 * drawCurrent.
 */
#include "TBoardCurrentChip.h"

#include "TFrameChange.h"
#include "TBoardDraw.h"
#include "TStyleSprite.h"
#include "Ticks.h"
#include "guisan/widget.hpp"

TBoardCurrentChip::TBoardCurrentChip(int width, int height, uint32_t refresh) : w(width), h(height), refreshMS(refresh)
{
}

TBoardCurrentChip::TBoardCurrentChip(int width, int height, const std::string& spriteFilename)
    : w(width), h(height), refreshMS(40)
{
    mpSprite = new TStyleSprite(nullptr, boarddraw::Renderer(), 0, 0, w, h, spriteFilename, TSpriteAnimation::LOOP,
                                "CurrentChipSprite");
    // Stays hidden until setCurrent supplies a position that is not negative.
    mpSprite->Hide();
}

TBoardCurrentChip::~TBoardCurrentChip()
{
    // The marker owns the textures handed to addFrame, so the caller must not destroy them.
    for (SDL_Texture* frame : pChipFrames)
        if (frame != nullptr)
            SDL_DestroyTexture(frame);
    pChipFrames.clear();
    delete mpSprite;
}

int TBoardCurrentChip::addFrame(SDL_Texture* frame)
{
    pChipFrames.push_back(frame);
    return 0;
}

int TBoardCurrentChip::setCurrent(int guiX, int guiY, int bx, int by)
{
    if (x != guiX || y != guiY)
        tavik_sdl2::MarkFrameChanged();
    x = guiX;
    y = guiY;
    betX = bx;
    betY = by;
    if (mpSprite == nullptr)
        return 0;
    mpSprite->SetPos(guiX - w / 2, guiY - h / 2);
    if (guiX < 0 || guiY < 0) {
        mpSprite->Hide();
    } else {
        mpSprite->Show();
        // Runs on every call with a visible position, so setting the same place again also
        // restarts the animation.
        mpSprite->ResetAnimation();
    }
    return 0;
}

bool TBoardCurrentChip::SpriteShown() const
{
    return mpSprite != nullptr && mpSprite->IsVisible();
}

int TBoardCurrentChip::DrawFrame()
{
    if (SpriteShown()) {
        // The qualified name bypasses virtual dispatch, so an override in TStyleSprite would not
        // run here.
        mpSprite->TSpriteAnimation::draw();
        return 0;
    }
    return drawCurrent(x, y);
}

int TBoardCurrentChip::draw()
{
    DrawFrame();
    if (!SpriteShown())
        Tick();
    return 0;
}

void TBoardCurrentChip::Tick()
{
    const uint32_t now = tavik_sdl2::GetTicks();
    // The comparison is strict: at 40 a frame is replaced after 41 ticks at the earliest. curFrame
    // may run past the end here; drawCurrent wraps it.
    if (now - LastRefresh > refreshMS) {
        LastRefresh = now;
        ++curFrame;
        // A visible marker that animates changes the next frame.
        if (x >= 0 && y >= 0 && pChipFrames.size() > 1)
            tavik_sdl2::MarkFrameChanged();
    }
}

bool TBoardCurrentChip::FoldLook(uint64_t& hash) const
{
    if (SpriteShown()) {
        gcn::Widget::foldValue(hash, mpSprite);
        return true;
    }
    const int frames = static_cast<int>(pChipFrames.size());
    // Applies the same wrap as drawCurrent without storing it: with three frames, curFrame 3
    // counts as 0. A hidden marker or an empty list gives -1.
    const int shown = Shown() && frames > 0 ? (curFrame < frames ? curFrame : 0) : -1;
    const int look[4] = {x, y, shown, frames};
    gcn::Widget::foldValue(hash, look);
    // A frame change waits for the next draw.
    return shown >= 0 && frames > 1 && tavik_sdl2::GetTicks() - LastRefresh > refreshMS;
}

int TBoardCurrentChip::drawCurrent(int sx, int sy)
{
    SDL_Renderer* renderer = boarddraw::Renderer();
    if (renderer == nullptr)
        return -1;
    // Tested before the frame list, so a hidden marker without frames returns 0, not -1.
    if (sx < 0 || sy < 0)
        return 0;
    if (pChipFrames.empty())
        return -1;
    if (curFrame >= static_cast<int>(pChipFrames.size()))
        curFrame = 0;
    SDL_Texture* frame = pChipFrames[static_cast<size_t>(curFrame)];
    if (frame == nullptr)
        return -1;
    SDL_Rect dst{sx - w / 2, sy - h / 2, w, h};
    SDL_RenderCopy(renderer, frame, nullptr, &dst);
    return 0;
}
