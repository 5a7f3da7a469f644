#pragma once
// A board-sized layer of chips or captions. It is clear until something is
// drawn into it, so it is made at its first drawing: a view nobody bet on
// holds no picture of its size. A layer not made yet is copied as nothing,
// which is what the clear layer would show.
#include <SDL2/SDL.h>

class TBoardLayer {
public:
    TBoardLayer() = default;
    ~TBoardLayer();
    TBoardLayer(const TBoardLayer&) = delete;
    TBoardLayer& operator=(const TBoardLayer&) = delete;

    // The size it gets when first drawn into; 0 x 0 (the default) never
    // makes it.
    void SetSize(int w, int h);
    // The layer to draw into, made clear now if it was not (draw thread);
    // null without a renderer or a size.
    SDL_Texture* Get();
    // The layer when made, else null: enough to copy it, erase in it or set
    // its opacity.
    SDL_Texture* Made() const { return mTexture; }
    bool CanBeMade() const { return mW > 0 && mH > 0; }
    // Destroys the picture; the next drawing makes it again.
    void Free();

private:
    SDL_Texture* mTexture = nullptr;
    int mW = 0, mH = 0;
};
