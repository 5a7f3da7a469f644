#pragma once
// The betting-time bar's two pictures are cut from the board picture's
// normal and hover looks: the normal look carries the bar full, the hover
// look carries it empty, so that a player sees the time run.
#include <SDL2/SDL.h>

#include "StyleArt.h"

namespace styleart {

// Paints the bar's strip into a table picture of a style in a look; styles
// whose panel cuts no bar from it are left as they are.
void PaintTimeBarStrip(SDL_Surface* table, boardgeo::TBoardStyle style, TLook look);

} // namespace styleart
