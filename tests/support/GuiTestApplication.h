#pragma once
// Fixtures for drawing tests: an application whose draw thread has ended
// before any GUI module exists, so the test thread itself draws frames and
// moves the application state; a GUI module with a software-rendered window
// on SDL's offscreen driver; and helpers to make textures and read pixels.
#include <SDL2/SDL.h>

#include <cstdint>
#include <string>

#include "MinimalApplication.h"
#include "TAppGuiModule.h"
#include "TRendererChoice.h"

class GuiTestApplication : public MinimalApplication {
public:
    GuiTestApplication()
    {
        // With no GUI module at APP_LOADING the draw thread ends at once.
        setStatus(APP_LOADING);
        SDL_WaitThread(mpDrawThread, nullptr);
        mpDrawThread = nullptr;
    }
    void UseGui(tavik_sdl2::TAppGuiModule* gui) { pAppGUI = gui; }
};

class TestGuiModule : public tavik_sdl2::TAppGuiModule {
public:
    // The software renderer, picked by index: the module asks SDL for
    // OpenGL by name, which only an index overrides.
    // The software renderer, or the one STATION_RENDERER names (the same
    // pixel tests run on each).
    int OpenSoftwareWindow(int w, int h)
    {
        const char* forced = tavik_sdl2::ForcedRenderer();
        const std::string name = forced != nullptr ? forced : "software";
        int index = -1;
        for (int i = 0; i < SDL_GetNumRenderDrivers(); ++i) {
            SDL_RendererInfo info;
            if (SDL_GetRenderDriverInfo(i, &info) == 0 && name == info.name)
                index = i;
        }
        return CreateWindow("test", 0, 0, w, h, SDL_WINDOW_HIDDEN, index,
                            (name == "software" ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED) |
                                SDL_RENDERER_TARGETTEXTURE);
    }
    SDL_Texture* BackBuffer() const { return mpBackBuffer; }
    SDL_Rect CurrentSize() const { return WindowCurrentSize; }
    int SelectedScreen() const { return selected_screen; }
    void SelectScreen(int screen) { selected_screen = screen; }
    bool RefreshPending() const { return mbRefreshSize; }
    int TargetFps() const { return mTargetFPS; }
    bool Vsync() const { return mVsync; }
};

// A texture of one colour.
inline SDL_Texture* MakeTexture(SDL_Renderer* renderer, int w, int h, Uint8 r, Uint8 g, Uint8 b, Uint8 a = 255)
{
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(surface, nullptr, SDL_MapRGBA(surface->format, r, g, b, a));
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    SDL_FreeSurface(surface);
    return texture;
}

// One pixel of the current render target as 0xAARRGGBB.
inline uint32_t ReadPixel(SDL_Renderer* renderer, int x, int y)
{
    SDL_Rect area = {x, y, 1, 1};
    uint32_t pixel = 0;
    SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
    return pixel;
}

// One pixel of the window (what the last present showed), as 0xAARRGGBB;
// the render target is left as it was.
inline uint32_t ReadWindowPixel(SDL_Renderer* renderer, int x, int y)
{
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    SDL_SetRenderTarget(renderer, nullptr);
    uint32_t pixel = ReadPixel(renderer, x, y);
    SDL_SetRenderTarget(renderer, target);
    return pixel;
}

inline int Red(uint32_t pixel) { return (pixel >> 16) & 0xFF; }
inline int Green(uint32_t pixel) { return (pixel >> 8) & 0xFF; }
inline int Blue(uint32_t pixel) { return pixel & 0xFF; }
