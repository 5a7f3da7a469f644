#pragma once
// A software renderer drawing into a memory surface, with the toolkit's SDL
// graphics on it and pixel read-back, for headless toolkit tests.
#include <SDL2/SDL.h>

#include <cstdint>

#include "guisan/sdl/sdltexturegraphics.hpp"

class ToolkitCanvas {
public:
    ToolkitCanvas(int w, int h) : width(w), height(h)
    {
        surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        graphics.setRenderer(renderer, w, h);
        Clear(0, 0, 0);
    }
    ~ToolkitCanvas()
    {
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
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
    // Pixels of the given colour inside the rectangle.
    int Count(uint32_t rgb, int x0 = 0, int y0 = 0, int w = -1, int h = -1)
    {
        if (w < 0)
            w = width - x0;
        if (h < 0)
            h = height - y0;
        int count = 0;
        for (int y = y0; y < y0 + h; ++y)
            for (int x = x0; x < x0 + w; ++x)
                count += Pixel(x, y) == rgb ? 1 : 0;
        return count;
    }
    // The bounding box of pixels different from the background colour;
    // false when there are none.
    bool Ink(uint32_t background, SDL_Rect& box)
    {
        int minX = width, minY = height, maxX = -1, maxY = -1;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                if (Pixel(x, y) != background) {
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
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    gcn::SDLTextureGraphics graphics;
};
