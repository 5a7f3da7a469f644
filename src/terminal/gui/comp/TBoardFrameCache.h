#pragma once
// The board's last drawn frame kept as two board-sized pictures: what lies
// under the chips (the views, the controls on the board, the win
// animation) and the whole frame. The board rectangle is always covered by
// the opaque table picture first, so what is drawn there depends on the
// board alone: drawn into a kept picture with the same operations in the
// same order, it has the same pixels, and an unchanged board is one copy a
// frame. Parts of the board (a marker, a control) are drawn again alone
// within their rectangle.
//
// Drawing into a picture keeps the screen's coordinates (the picture is
// the render target under a view port moved to the board's corner), so the
// board, its controls and markers draw with their usual code.
#include <SDL2/SDL.h>

class TBoardFrameCache {
public:
    TBoardFrameCache() = default;
    ~TBoardFrameCache();
    TBoardFrameCache(const TBoardFrameCache&) = delete;
    TBoardFrameCache& operator=(const TBoardFrameCache&) = delete;

    enum TPicture { UNDER = 0, FRAME = 1 };

    // Pictures for the board rectangle on this renderer; false when they
    // cannot be made or the renderer scales (then the board draws directly).
    bool Ready(SDL_Renderer* renderer, const SDL_Rect& board);
    // Draws into a picture from now to End, only within `clip` (screen
    // coordinates, inside the board).
    void Begin(TPicture picture, const SDL_Rect& clip);
    // False when something drawn in between left another target or view
    // port behind: the picture is then not what was meant.
    bool End();
    // Inside Begin(FRAME): the picture under the chips within the clip.
    void CopyUnder();
    // The whole frame onto the board rectangle of the screen.
    void Show();
    void Forget();

private:
    // The view port that puts the board's corner at the picture's.
    SDL_Rect Moved() const;

    SDL_Renderer* mRenderer = nullptr;
    SDL_Rect mBoard{0, 0, 0, 0};
    SDL_Texture* mPictures[2] = {nullptr, nullptr};
    // The renderer's state before Begin.
    SDL_Texture* mTarget = nullptr;
    SDL_Rect mViewport{0, 0, 0, 0};
    SDL_Rect mClip{0, 0, 0, 0};
    bool mClipped = false;
    bool mDrawing = false;
    TPicture mPicture = UNDER;
};
