/*
 * Picks and creates the SDL renderer for a window. A name forced through the environment comes
 * first, then a remembered one, and only then trials that create a candidate, time a few frames on
 * it and destroy it again. The trial results go into a list from which one index is chosen, and
 * the winner is created anew with the caller's full flags.
 */
#include "TRendererChoice.h"

#include <dirent.h>
#include <time.h>

#include <algorithm>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace tavik_sdl2 {

namespace {

// One frame more than this is drawn: frames 0 to 3 run, and the cost is divided by 3.
constexpr int kMeasuredFrames = 3;

// Counts the CPU time of all threads in the process, so a rasteriser's worker threads are included
// and time spent asleep is not.
double ProcessCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

SDL_Renderer* Make(SDL_Window* window, const char* name, Uint32 flags)
{
    const bool software = std::strcmp(name, "software") == 0;
    // The software renderer writes the window's own framebuffer, not one
    // that OpenGL would carry to the screen again.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, software ? "0" : "1");
    // SDL reads the hints while it creates the renderer, so they must be set first. This one is a
    // preference: SDL may fall back to another driver, so OnGpu checks the name it got.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, name);
    // Both bits are cleared first so the caller's flags cannot contradict the name; others, such
    // as vsync, pass through.
    flags &= ~(SDL_RENDERER_ACCELERATED | SDL_RENDERER_SOFTWARE);
    flags |= software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    return SDL_CreateRenderer(window, -1, flags);
}

// OpenGL whose renderer string names a software rasteriser runs on the CPU.
bool OnGpu(SDL_Renderer* renderer)
{
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || std::strcmp(info.name, "opengl") != 0)
        return false;
    using GetString = const unsigned char* (*)(unsigned int);
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString != nullptr ? getString(kGlRenderer) : nullptr;
    // No text counts as no GPU, which leads to a measurement instead of an immediate choice.
    if (text == nullptr)
        return false;
    const char* name = reinterpret_cast<const char*>(text);
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
        if (std::strstr(name, soft) != nullptr)
            return false;
    return true;
}

// CPU per frame of what a full-screen frame of the station does: a
// full-screen picture and a blended one drawn into the back buffer, which
// is then copied to the window and presented.
double FrameCost(SDL_Renderer* renderer, int w, int h)
{
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (picture == nullptr)
        return -1;
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(picture->pixels) + y * picture->pitch);
        // At 800x600, x = 400 and y = 300 give 127, 127 and 188: pixel 0xFF7F7FBC. x * 255 / w
        // stays below 255, so no colour spills into the next.
        for (int x = 0; x < w; ++x)
            row[x] = 0xFF000000u | static_cast<Uint32>((x * 255 / w) << 16 | (y * 255 / h) << 8 | ((x ^ y) & 0xFF));
    }
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, picture);
    SDL_FreeSurface(picture);
    SDL_Texture* back = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    // Stays -1 when a texture is missing; the caller takes a negative cost as a renderer not
    // available.
    double cost = -1;
    if (texture != nullptr && back != nullptr) {
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureAlphaMod(texture, 160);
        const SDL_Rect part{w / 4, h / 4, w / 2, h / 2};
        double start = 0;
        // The first frame uploads and compiles: not counted.
        for (int frame = 0; frame <= kMeasuredFrames; ++frame) {
            if (frame == 1)
                start = ProcessCpuMs();
            SDL_SetRenderTarget(renderer, back);
            SDL_RenderClear(renderer);
            SDL_RenderCopy(renderer, texture, nullptr, nullptr);
            SDL_RenderCopy(renderer, texture, nullptr, &part);
            // Drawing must return to the window before back is copied: a texture cannot be source
            // and target at once.
            SDL_SetRenderTarget(renderer, nullptr);
            SDL_RenderCopy(renderer, back, nullptr, nullptr);
            SDL_RenderPresent(renderer);
        }
        cost = (ProcessCpuMs() - start) / kMeasuredFrames;
    }
    if (back != nullptr)
        SDL_DestroyTexture(back);
    if (texture != nullptr)
        SDL_DestroyTexture(texture);
    return cost;
}

} // namespace

int ChooseRenderer(const std::vector<RendererTrial>& trials)
{
    int chosen = -1;
    for (size_t i = 0; i < trials.size(); ++i) {
        const RendererTrial& t = trials[i];
        if (!t.made)
            continue;
        if (t.gpu)
            return static_cast<int>(i);
        // Strictly less, so a tie keeps the earlier trial; 9.5 ms then 4.2 ms gives index 1. The
        // test for -1 comes first because it guards the index.
        if (chosen < 0 || t.frameCpuMs < trials[static_cast<size_t>(chosen)].frameCpuMs)
            chosen = static_cast<int>(i);
    }
    return chosen;
}

const char* ForcedRenderer()
{
    const char* name = std::getenv("STATION_RENDERER");
    if (name == nullptr)
        return nullptr;
    for (const char* known : {"opengl", "software"})
        if (std::strcmp(name, known) == 0)
            return known;
    return nullptr;
}

std::string RendererDisplayKey(int w, int h)
{
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* display = SDL_GetDisplayName(0);
    std::string key = std::string(driver != nullptr ? driver : "?") + " " + (display != nullptr ? display : "?") +
                      " " + std::to_string(w) + "x" + std::to_string(h) + " devices:";
    std::vector<std::string> devices;
    if (DIR* dri = opendir("/dev/dri")) {
        while (const dirent* entry = readdir(dri))
            if (entry->d_name[0] != '.')
                devices.emplace_back(entry->d_name);
        closedir(dri);
    }
    // readdir promises no order; unsorted, the same devices could give another key and needless
    // trials.
    std::sort(devices.begin(), devices.end());
    for (const std::string& device : devices)
        key += " " + device;
    // '=' parts the key from the renderer where it is stored.
    std::replace(key.begin(), key.end(), '=', '-');
    return key;
}

const char* RememberedRenderer(const std::string& remembered, const std::string& key)
{
    // Neither the key nor a renderer name contains '=', so the last one is the mark: "... devices:
    // card0=software" gives "software".
    const size_t mark = remembered.rfind('=');
    if (mark == std::string::npos || remembered.compare(0, mark, key) != 0 || mark != key.size())
        return nullptr;
    const std::string name = remembered.substr(mark + 1);
    for (const char* known : {"opengl", "software"})
        if (name == known)
            return known;
    return nullptr;
}

SDL_Renderer* CreateChosenRenderer(SDL_Window* window, int w, int h, Uint32 flags, std::string& why,
                                   const char* remembered)
{
    if (const char* forced = ForcedRenderer()) {
        why = std::string(forced) + " (set by STATION_RENDERER)";
        return Make(window, forced, flags);
    }
    // A remembered renderer that cannot be created falls through to the trials; a forced one does
    // not.
    if (remembered != nullptr) {
        if (SDL_Renderer* renderer = Make(window, remembered, flags)) {
            why = std::string(remembered) + " (measured at an earlier start on this display)";
            return renderer;
        }
    }
    std::vector<RendererTrial> trials;
    for (const char* name : {"opengl", "software"}) {
        RendererTrial trial;
        trial.name = name;
        // Trials are never presented with the display's pace: it would be
        // measured as waiting, not as work.
        SDL_Renderer* renderer = Make(window, name, flags & ~SDL_RENDERER_PRESENTVSYNC);
        if (renderer != nullptr) {
            trial.made = true;
            trial.gpu = OnGpu(renderer);
            if (!trial.gpu)
                trial.frameCpuMs = FrameCost(renderer, w, h);
            // A renderer that was created but could not be measured is dropped here, so its cost
            // of -1 never wins as the cheapest.
            trial.made = trial.gpu || trial.frameCpuMs >= 0;
            // A window holds one renderer at a time, so the next Make on it would fail without
            // this.
            SDL_DestroyRenderer(renderer);
        }
        trials.push_back(trial);
        if (trial.gpu)
            break;
    }
    const int chosen = ChooseRenderer(trials);
    why.clear();
    for (const RendererTrial& t : trials) {
        char line[96];
        if (!t.made)
            std::snprintf(line, sizeof line, "%s not available", t.name.c_str());
        else if (t.gpu)
            std::snprintf(line, sizeof line, "%s on a graphics processor", t.name.c_str());
        else
            std::snprintf(line, sizeof line, "%s %.1f ms CPU a frame", t.name.c_str(), t.frameCpuMs);
        why += (why.empty() ? "" : "; ") + std::string(line);
    }
    if (chosen < 0)
        return nullptr;
    // For example "software (opengl 9.5 ms CPU a frame; software 4.2 ms CPU a frame)".
    why = trials[static_cast<size_t>(chosen)].name + " (" + why + ")";
    return Make(window, trials[static_cast<size_t>(chosen)].name.c_str(), flags);
}

} // namespace tavik_sdl2
