#pragma once
// The style art tool's painter: the pictures of the eight styles' boards (table and racetrack in their looks), chips, markers, caption
// backgrounds and fonts, painted from the same board geometry the layouts
// build their cells and bet positions from. Software drawing only: no
// window, no display.
#include <SDL2/SDL.h>

#include <string>

#include "terminal/gui/comp/TBoardGeometry.h"

namespace styleart {

enum TLook { LOOK_NORMAL, LOOK_HOVER, LOOK_WIN };

// A new full-screen ARGB surface of the table or the racetrack of a style in
// a look; null when the fonts cannot be opened.
SDL_Surface* PaintTable(boardgeo::TBoardStyle style, bool doubleZero, TLook look);
SDL_Surface* PaintTrack(boardgeo::TBoardStyle style, bool doubleZero, TLook look);
// A vertical strip of two chips (normal, won) of chip index 0..5.
SDL_Surface* PaintChip(int index, int w, int h);
// One chip of index 0..5 in the box (x, y, w, h) of a renderer: won with a
// gold edge; a light inlay carries dark value text, a dark one light text.
void PaintChipOn(SDL_Renderer* renderer, int index, int x, int y, int w, int h, bool won, bool lightInlay);

// The service console's bitmap font: one row of 256 glyph cells of equal
// width on magenta (the console's transparent colour), white printable ASCII
// in cells 32..126, the other cells empty; null when the font cannot be opened.
SDL_Surface* PaintConsoleFont();

// Writes every picture and font of a style into root/<style>/<skin>/; 0, or
// -1 with the reason on standard error.
int WriteStyle(boardgeo::TBoardStyle style, const std::string& root);

// The eraser marker's frame size of a style.
boardgeo::TPoint EraserSize(boardgeo::TBoardStyle style);
// The name printed on a racetrack sector area ("" where the panel names it).
std::string SectorLabel(boardgeo::TBoardStyle style, int id);
// Whether the racetrack's picture marks the neighbour splits between numbers.
bool TrackMarksSplits(boardgeo::TBoardStyle style);
// The pictures a style reads from folders of its own (UDN's chips and
// eraser) as copies of the ones just written into `dir`; 0, or -1.
int WriteStyleFolders(boardgeo::TBoardStyle style, const std::string& dir);

// Closes the fonts the painting opened (before TTF_Quit).
void CloseFonts();

// The free fonts the pictures are written with.
std::string FontPath(bool bold);
std::string MonoFontPath();

} // namespace styleart
