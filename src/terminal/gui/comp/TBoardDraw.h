#pragma once
// Small drawing helpers shared by the board's cells, chips and renderer.
#include <SDL2/SDL.h>

#include <cstdint>
#include <functional>

namespace boarddraw {

// The GUI module's renderer, null while there is no GUI.
SDL_Renderer* Renderer();
// Runs the call on the draw thread: at once when already there (outside the
// run of deferred calls), else queued before the next frame.
void OnDrawThread(const std::function<void()>& call);

// How many times something drew into a board layer (each TargetGuard
// counts): the layers' pictures are unchanged while the count stands.
uint64_t LayerWrites();
void CountLayerWrite();

// Makes a texture the render target and restores the previous one.
class TargetGuard {
public:
    TargetGuard(SDL_Renderer* renderer, SDL_Texture* target)
        : mRenderer(renderer), mPrevious(SDL_GetRenderTarget(renderer)),
          mClipped(SDL_RenderIsClipEnabled(renderer) == SDL_TRUE)
    {
        CountLayerWrite();
        SDL_RenderGetClipRect(renderer, &mClip);
        SDL_SetRenderTarget(renderer, target);
    }
    // A change of target drops the clip: the frame drawn in part keeps it.
    ~TargetGuard()
    {
        SDL_SetRenderTarget(mRenderer, mPrevious);
        SDL_RenderSetClipRect(mRenderer, mClipped ? &mClip : nullptr);
    }
    TargetGuard(const TargetGuard&) = delete;
    TargetGuard& operator=(const TargetGuard&) = delete;

private:
    SDL_Renderer* mRenderer;
    SDL_Texture* mPrevious;
    bool mClipped;
    SDL_Rect mClip = {0, 0, 0, 0};
};

} // namespace boarddraw
