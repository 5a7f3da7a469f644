#pragma once
// The ZELK and FYO panels cut their buttons, chips, time bars and the
// balance list's background from the board pictures, and show the normal
// look as the screen's background: this paints those faces, frames and
// captions into the pictures at the places the panels use.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "StyleArt.h"

namespace styleart {

// Paints a style's panel faces into its table picture of a look (normal:
// the buttons as they stand; hover: pressed and selected; win: disabled);
// other styles' pictures are left as they are. Returns the picture.
SDL_Surface* WithPanelFaces(boardgeo::TBoardStyle style, SDL_Surface* table, TLook look);

// The words painted on a style's keys and fields (a caption's lines split
// by '\n'); none for a style whose faces are not painted here.
std::vector<std::string> PanelFaceCaptions(boardgeo::TBoardStyle style);

// The names of ZELK's announced bets on its wheel: each inside its touch
// area, in the largest size that keeps clear of the wheel's lights and of
// the start button (screen pixels).
struct ZelkName {
    std::string text;
    SDL_Rect box, area;
    int size;
};
std::vector<ZelkName> ZelkWheelNames();

} // namespace styleart
