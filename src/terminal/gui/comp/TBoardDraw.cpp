#include "TBoardDraw.h"

#include "TAppGuiModule.h"
#include "TApplication.h"

namespace boarddraw {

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
