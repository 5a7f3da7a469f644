#pragma once
// A canvas for headless toolkit tests: the renderer the station would use,
// the toolkit's SDL graphics on it and pixel read-back. SDL's software
// renderer on a memory surface, or OpenGL on a hidden window when
// STATION_RENDERER says "opengl" (the same pixel tests run on each).
#include <SDL2/SDL.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "TRendererChoice.h"
#include "guisan/sdl/sdltexturegraphics.hpp"

class ToolkitCanvas {
public:
    ToolkitCanvas(int w, int h) : width(w), height(h)
    {
        const char* forced = tavik_sdl2::ForcedRenderer();
        if (forced != nullptr && std::strcmp(forced, "opengl") == 0) {
            // Drawn on the window's back buffer, never presented: what a
            // widget sets back as the default target is still the canvas.
            SDL_InitSubSystem(SDL_INIT_VIDEO);
            window = SDL_CreateWindow("canvas", 0, 0, w, h, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
            if (window != nullptr)
                renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, nullptr);
        } else {
            surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
            renderer = SDL_CreateSoftwareRenderer(surface);
        }
        if (renderer == nullptr)
            SDL_Log("canvas: no %s renderer: %s", window != nullptr ? "opengl" : "software", SDL_GetError());
        graphics.setRenderer(renderer, w, h);
        Clear(0, 0, 0);
    }
    ~ToolkitCanvas()
    {
        if (renderer != nullptr)
            SDL_DestroyRenderer(renderer);
        if (surface != nullptr)
            SDL_FreeSurface(surface);
        if (window != nullptr) {
            SDL_DestroyWindow(window);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    ToolkitCanvas(const ToolkitCanvas&) = delete;
    ToolkitCanvas& operator=(const ToolkitCanvas&) = delete;

    void Clear(Uint8 r, Uint8 g, Uint8 b)
    {
        SDL_SetRenderDrawColor(renderer, r, g, b, 255);
        SDL_RenderSetClipRect(renderer, nullptr);
        SDL_RenderClear(renderer);
        SDL_Rect all = {0, 0, width, height};
        SDL_RenderSetClipRect(renderer, &all);
    }
    // 0xRRGGBB of one pixel (alpha dropped).
    uint32_t Pixel(int x, int y)
    {
        SDL_Rect area = {x, y, 1, 1};
        uint32_t pixel = 0;
        SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        return pixel & 0xFFFFFF;
    }
    // Every pixel as 0xRRGGBB, row by row, in one read (a read on OpenGL
    // waits for the whole pipeline).
    std::vector<uint32_t> Pixels()
    {
        std::vector<uint32_t> all(static_cast<size_t>(width) * height);
        SDL_Rect area = {0, 0, width, height};
        SDL_RenderReadPixels(renderer, &area, SDL_PIXELFORMAT_ARGB8888, all.data(), width * 4);
        for (uint32_t& p : all)
            p &= 0xFFFFFF;
        return all;
    }
    // Pixels of the given colour inside the rectangle.
    int Count(uint32_t rgb, int x0 = 0, int y0 = 0, int w = -1, int h = -1)
    {
        if (w < 0)
            w = width - x0;
        if (h < 0)
            h = height - y0;
        const std::vector<uint32_t> all = Pixels();
        int count = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                count += all[static_cast<size_t>(y) * width + x] == rgb ? 1 : 0;
        return count;
    }
    // The bounding box of pixels different from the background colour;
    // false when there are none.
    bool Ink(uint32_t background, SDL_Rect& box)
    {
        const std::vector<uint32_t> all = Pixels();
        int minX = width, minY = height, maxX = -1, maxY = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (all[static_cast<size_t>(y) * width + x] != background) {
                    minX = x < minX ? x : minX;
                    minY = y < minY ? y : minY;
                    maxX = x > maxX ? x : maxX;
                    maxY = y > maxY ? y : maxY;
                }
        if (maxX < 0)
            return false;
        box = {minX, minY, maxX - minX + 1, maxY - minY + 1};
        return true;
    }

    int width;
    int height;
    SDL_Surface* surface = nullptr;  // software
    SDL_Window* window = nullptr;    // OpenGL
    SDL_Renderer* renderer = nullptr;
    gcn::SDLTextureGraphics graphics;
};
