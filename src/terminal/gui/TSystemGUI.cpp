#include "TSystemGUI.h"

#include <cstdio>

int TSystemGUI::Load(void* loadData)
{
    // Opened at the chosen display's size; the module's Load then moves it
    // onto that display.
    int index = 0;
    SDL_Rect bounds = GetScreenBounds(&index);
    int width = bounds.w > 0 ? bounds.w : 1024;
    int height = bounds.h > 0 ? bounds.h : 768;
    int result = CreateWindow("Roulette station", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_OPENGL | SDL_WINDOW_BORDERLESS, -1,
                              SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (result != 0) {
        std::printf("application::Cannot create the window (%d): %s\n", result, SDL_GetError());
        return result;
    }
    return TAppGuiModule::Load(loadData);
}

int TSystemGUI::Unload()
{
    ReleaseGraphics();
    return 0;
}
