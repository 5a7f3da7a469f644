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
        : mRenderer(renderer), mPrevious(SDL_GetRenderTarget(renderer))
    {
        CountLayerWrite();
        SDL_SetRenderTarget(renderer, target);
    }
    ~TargetGuard() { SDL_SetRenderTarget(mRenderer, mPrevious); }
    TargetGuard(const TargetGuard&) = delete;
    TargetGuard& operator=(const TargetGuard&) = delete;

private:
    SDL_Renderer* mRenderer;
    SDL_Texture* mPrevious;
};

} // namespace boarddraw
