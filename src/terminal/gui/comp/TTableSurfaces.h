#pragma once
// The table and racetrack pictures of the style, decoded, one surface per
// look (class-wide): the GUI module loads them, the board and the panels
// cut their pieces from them.
#include <SDL2/SDL.h>

struct TTableSurfaces {
    static SDL_Surface* psfcNormal;
    static SDL_Surface* psfcHover;
    static SDL_Surface* psfcDisabled;
    static SDL_Surface* psfcWin;
    static SDL_Surface* psfcTrackNormal;
    static SDL_Surface* psfcTrackHover;
    static SDL_Surface* psfcTrackDisabled;
    static SDL_Surface* psfcTrackWin;
};
