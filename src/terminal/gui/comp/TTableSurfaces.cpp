/*
 * Gives the shared surface pointers their storage; they start as null, so code that runs before
 * they are assigned finds no picture.
 */
#include "terminal/gui/comp/TTableSurfaces.h"

SDL_Surface* TTableSurfaces::psfcNormal = nullptr;
SDL_Surface* TTableSurfaces::psfcHover = nullptr;
SDL_Surface* TTableSurfaces::psfcDisabled = nullptr;
SDL_Surface* TTableSurfaces::psfcWin = nullptr;
SDL_Surface* TTableSurfaces::psfcTrackNormal = nullptr;
SDL_Surface* TTableSurfaces::psfcTrackHover = nullptr;
SDL_Surface* TTableSurfaces::psfcTrackDisabled = nullptr;
SDL_Surface* TTableSurfaces::psfcTrackWin = nullptr;
