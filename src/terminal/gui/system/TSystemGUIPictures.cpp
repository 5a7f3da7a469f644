/*
 * Defines static SDL surface pointers of TSystemGUI, a plain set and a track set, which are all
 * null at start-up.
 */
#include "terminal/gui/system/TSystemGUI.h"

SDL_Surface* TSystemGUI::psfcNormal = nullptr;
SDL_Surface* TSystemGUI::psfcHover = nullptr;
SDL_Surface* TSystemGUI::psfcDisabled = nullptr;
SDL_Surface* TSystemGUI::psfcWin = nullptr;
SDL_Surface* TSystemGUI::psfcTrackNormal = nullptr;
SDL_Surface* TSystemGUI::psfcTrackHover = nullptr;
SDL_Surface* TSystemGUI::psfcTrackDisabled = nullptr;
SDL_Surface* TSystemGUI::psfcTrackWin = nullptr;
