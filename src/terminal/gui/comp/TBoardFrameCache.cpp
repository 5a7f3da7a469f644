/*
 * Keeps two textures the size of the board and redirects normal drawing into them. Ready must have
 * returned true before Begin, CopyUnder or Show is used, since it creates the textures and sets
 * the renderer they all share. Begin saves the renderer's state and End puts it back, so the two
 * must come in pairs without nesting.
 */
#include "TBoardFrameCache.h"


TBoardFrameCache::~TBoardFrameCache()
{
    Forget();
}

void TBoardFrameCache::Forget()
{
    for (SDL_Texture*& picture : mPictures) {
        if (picture != nullptr)
            SDL_DestroyTexture(picture);
        picture = nullptr;
    }
    mRenderer = nullptr;
}

bool TBoardFrameCache::Ready(SDL_Renderer* renderer, const SDL_Rect& board)
{
    if (renderer == nullptr || board.w <= 0 || board.h <= 0)
        return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(renderer, &sx, &sy);
    int lw = 0, lh = 0;
    SDL_RenderGetLogicalSize(renderer, &lw, &lh);
    // A scaled screen would scale the kept frame, not each layer.
    if (sx != 1.0f || sy != 1.0f || lw != 0 || lh != 0)
        return false;
    // A new renderer or a changed rectangle drops both pictures. Fresh target textures hold
    // undefined pixels, so both need a full redraw.
    if (renderer == mRenderer && SDL_RectEquals(&board, &mBoard) && mPictures[UNDER] != nullptr &&
        mPictures[FRAME] != nullptr)
        return true;
    Forget();
    for (SDL_Texture*& picture : mPictures) {
        // The format of the board's layers.
        picture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, board.w, board.h);
        if (picture == nullptr) {
            Forget();
            return false;
        }
        // With no blending, a copy replaces the destination's pixels, alpha included.
        SDL_SetTextureBlendMode(picture, SDL_BLENDMODE_NONE);
    }
    mRenderer = renderer;
    mBoard = board;
    return true;
}

void TBoardFrameCache::Begin(TPicture picture, const SDL_Rect& clip)
{
    mTarget = SDL_GetRenderTarget(mRenderer);
    SDL_RenderGetViewport(mRenderer, &mViewport);
    mClipped = SDL_RenderIsClipEnabled(mRenderer) == SDL_TRUE;
    SDL_RenderGetClipRect(mRenderer, &mClip);
    SDL_SetRenderTarget(mRenderer, mPictures[picture]);
    // Set after the target, because changing the target resets view port and clip.
    const SDL_Rect moved = Moved();
    SDL_RenderSetViewport(mRenderer, &moved);
    SDL_RenderSetClipRect(mRenderer, &clip);
    mPicture = picture;
    mDrawing = true;
}

// A board at (0, 368) sized 1920 x 712 gives {0, -368, 1920, 1080}, so screen y 400 lands on row
// 32.
SDL_Rect TBoardFrameCache::Moved() const
{
    // Screen coordinates land in the picture.
    return SDL_Rect{-mBoard.x, -mBoard.y, mBoard.x + mBoard.w, mBoard.y + mBoard.h};
}

bool TBoardFrameCache::End()
{
    if (!mDrawing)
        return false;
    SDL_Rect viewport;
    SDL_RenderGetViewport(mRenderer, &viewport);
    const SDL_Rect moved = Moved();
    // Must be read before the restore below overwrites the evidence.
    const bool intact = SDL_GetRenderTarget(mRenderer) == mPictures[mPicture] && SDL_RectEquals(&viewport, &moved);
    SDL_SetRenderTarget(mRenderer, mTarget);
    SDL_RenderSetViewport(mRenderer, &mViewport);
    SDL_RenderSetClipRect(mRenderer, mClipped ? &mClip : nullptr);
    mDrawing = false;
    return intact;
}

void TBoardFrameCache::CopyUnder()
{
    SDL_RenderCopy(mRenderer, mPictures[UNDER], nullptr, &mBoard);
}

void TBoardFrameCache::Show()
{
    SDL_RenderCopy(mRenderer, mPictures[FRAME], nullptr, &mBoard);
}
