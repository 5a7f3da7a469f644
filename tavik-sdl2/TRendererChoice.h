#pragma once
// The window's renderer, chosen by measurement at start. Where OpenGL runs
// on a graphics processor it is taken at once; where it runs on a software
// rasteriser (a virtual display, no GPU) both it and SDL's software renderer
// on the window's own framebuffer (SDL_FRAMEBUFFER_ACCELERATION=0) draw the
// same full-screen frames, and the one that spends less CPU on them is kept.
// The outcome is remembered for the display it was measured on, so later
// starts there take it at once.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

namespace tavik_sdl2 {

struct RendererTrial {
    std::string name;        // "opengl" or "software"
    bool made = false;       // the renderer could be created
    bool gpu = false;        // OpenGL on a graphics processor
    double frameCpuMs = 0;   // process CPU per measured frame
};

// The trial to keep: a GPU's OpenGL, else the cheapest renderer made; -1
// when none was made.
int ChooseRenderer(const std::vector<RendererTrial>& trials);

// The renderer STATION_RENDERER names ("opengl" or "software"), taken
// without trials (to run the same frames on each); null when unset or
// another name.
const char* ForcedRenderer();

// What a measured choice holds for: the video driver, the display, the
// window's size and the graphics devices present, so a graphics card put in
// or taken out asks for new trials.
std::string RendererDisplayKey(int w, int h);

// The renderer `remembered` ("<display key>=<renderer>", as stored after a
// start's trials) holds for `key`; null when it holds none or another
// display's.
const char* RememberedRenderer(const std::string& remembered, const std::string& key);

// Creates the window's renderer as chosen, with the given flags (the
// acceleration flags are the choice's), and describes the choice and every
// trial's figures in `why`. A `remembered` renderer is taken without trials
// while it can be made. Null when no renderer could be created.
SDL_Renderer* CreateChosenRenderer(SDL_Window* window, int w, int h, Uint32 flags, std::string& why,
                                   const char* remembered = nullptr);

} // namespace tavik_sdl2
