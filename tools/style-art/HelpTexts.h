#pragma once
// The words of the help pages: for each style the buttons and places a
// player finds on its own screen, in each language the help is painted in.
#include <string>
#include <vector>

#include "terminal/gui/comp/TBoardGeometry.h"

namespace styleart {

struct HelpSlide {
    std::string title;
    std::vector<std::string> lines;
};

// The catalogue's language ids the help pages are painted for: English (the
// fallback), German and Romanian.
const std::vector<int>& HelpLanguages();

// The slides of a style's help in a language (an unknown language gets the
// English ones); `doubleZero` for the wheel with 00.
std::vector<HelpSlide> HelpSlides(boardgeo::TBoardStyle style, int language, bool doubleZero);

// A key or a field of the style that a help line names for the player to
// find, as the line writes it; `onCabinet` for a key of the cabinet's button
// deck or keyboard rather than of the screen.
struct NamedKey {
    std::string name;
    std::string line;
    bool onCabinet;
};
std::vector<NamedKey> NamedKeys(boardgeo::TBoardStyle style, int language, bool doubleZero);

// The line under the pages of the styles that close on a touch anywhere
// below their three keys.
std::string TouchToClose(int language);

} // namespace styleart
