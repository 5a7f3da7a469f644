#pragma once
// The pictures of the system GUI and the operator menu a style loads beside
// its board: message, pop-up and hopper boxes, menu and page backgrounds,
// panel buttons, sliders, the on-screen keyboard, the loader's logo, the
// screen saver and the help pages. Sizes come from the places the GUI code
// gives those widgets.
#include <SDL2/SDL.h>

#include <string>

#include "StyleArt.h"
#include "terminal/gui/comp/TBoardGeometry.h"

namespace styleart {

// The application's flavour number of a board style.
int FlavourOf(boardgeo::TBoardStyle style);

// Writes the system pictures of a style into its skin folder; 0, or -1 with
// the reason on standard error.
int WriteSystemArt(boardgeo::TBoardStyle style, const std::string& dir);

// Paints the faces of the special-bet buttons below the table into a table
// picture of the look (their captions are dark on a light face), and the
// sign of the sound button, which has no caption; returns the picture.
SDL_Surface* WithSpecialBetFaces(boardgeo::TBoardStyle style, SDL_Surface* table, TLook look);
// The same faces on a racetrack picture, under the wide-bet buttons.
SDL_Surface* WithWideBetFaces(boardgeo::TBoardStyle style, SDL_Surface* track, TLook look);

// The help pages of a style: its slides side by side, each of the screen's
// size, with the touch areas the help system reacts to drawn as buttons;
// null when the fonts cannot be opened.
SDL_Surface* PaintHelp(boardgeo::TBoardStyle style);

} // namespace styleart
