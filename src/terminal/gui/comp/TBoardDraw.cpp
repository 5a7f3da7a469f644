/*
 * Finds the renderer and the deferred-call queue through the global application pointer, which may
 * be null: Renderer then returns null, and OnDrawThread drops the call without running it.
 */
#include "TBoardDraw.h"

#include "TAppGuiModule.h"
#include "TApplication.h"

namespace boarddraw {

namespace {
// Draw thread only, as every layer drawing.
uint64_t gLayerWrites = 0;
} // namespace

uint64_t LayerWrites() { return gLayerWrites; }
void CountLayerWrite() { ++gLayerWrites; }

SDL_Renderer* Renderer()
{
    tavik_sdl2::TApplication* app = tavik_sdl2::pApp;
    return app != nullptr && app->GUI() != nullptr ? app->GUI()->GetRenderer() : nullptr;
}

void OnDrawThread(const std::function<void()>& call)
{
    if (tavik_sdl2::pApp != nullptr)
        tavik_sdl2::pApp->DeferToDraw(call, false);
}

} // namespace boarddraw
