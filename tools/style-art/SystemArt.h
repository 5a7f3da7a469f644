#pragma once
// The pictures of the system GUI and the operator menu a style loads beside
// its board: message, pop-up and hopper boxes, menu and page backgrounds,
// panel buttons, sliders, the on-screen keyboard, the loader's logo, the
// screen saver and the help pages. Sizes come from the places the GUI code
// gives those widgets.
#include <SDL2/SDL.h>

#include <string>
#include <vector>

#include "StyleArt.h"
#include "terminal/gui/comp/TBoardGeometry.h"
#include "terminal/gui/player/THelpSystem2.h"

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

// What a help page shows and where: its texts (the title first) and the
// keys the help system reacts to, each painted where it acts.
struct HelpText {
    std::string text;
    THelpSystem2::Area box;
    int size;
    bool bold;
};
struct HelpKey {
    THelpSystem2::Area area;
    HelpText caption;
    bool acts;  // moves the pages or closes them on this page
};
struct HelpPage {
    int w, h;
    std::vector<HelpText> texts;
    std::vector<HelpKey> keys;
};
// The pages of a style's help in a language (a catalogue language id), for
// the wheel with or without 00.
std::vector<HelpPage> LayOutHelp(boardgeo::TBoardStyle style, int language, bool doubleZero);
// Those pages painted side by side, each of the screen's size; null when
// the fonts cannot be opened.
SDL_Surface* PaintHelp(boardgeo::TBoardStyle style, int language, bool doubleZero);

} // namespace styleart
