#pragma once
// The screen saver's slides: a strip of two slides of the screen's size side
// by side (the saver steps it sideways), the title and the call to bet in a
// language on each.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "SystemArtDraw.h"
#include "terminal/gui/comp/TBoardGeometry.h"

namespace styleart {

// The catalogue's language ids the saver is painted in; the first
// (English) is also the strip of every other language.
const std::vector<int>& SaverLanguages();

// The strip of a language's slides for a screen of w x h; null when it
// cannot be painted.
SDL_Surface* PaintSaver(int w, int h, int language);

// The file the station loads for a language's strip in a style: the plain
// name for the first language, the name with "_<language>" for the others
// (UDN's pictures are PNG, the others' JPEG).
std::string SaverFile(boardgeo::TBoardStyle style, int language);

// Every language's strip of a style, into its skin folder.
void WriteSaverArt(boardgeo::TBoardStyle style, int w, int h, sysart::TWriter& out);

} // namespace styleart
