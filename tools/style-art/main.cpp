// style-art: paints the board pictures, chips, markers and fonts of the
// styles into <output-root>/<style>/<skin>/, the folder layout the
// station's working folder has.
//
//   style-art <output-root> [KORVA|ZELK|FYO|PERUX|UDN|NARO|NARO2|TRIVEXA ...]   (all by default)
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "StyleArt.h"

// Turns the command line into a list of styles and has each one written below the output root.
// Names are checked before any library starts or anything is painted, so a mistyped style leaves
// no partial output. The exit code is 2 for a bad command line, 1 when SDL_ttf does not start or a
// style fails, and 0 otherwise.
int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output-root> [KORVA|ZELK|FYO|PERUX|UDN|NARO|NARO2|TRIVEXA ...]\n", argv[0]);
        return 2;
    }
    std::vector<boardgeo::TBoardStyle> styles;
    const std::vector<boardgeo::TBoardStyle> all = {boardgeo::STYLE_KORVA, boardgeo::STYLE_ZELK,  boardgeo::STYLE_FYO,
                                                    boardgeo::STYLE_PERUX, boardgeo::STYLE_UDN,   boardgeo::STYLE_NARO,
                                                    boardgeo::STYLE_NARO2, boardgeo::STYLE_TRIVEXA};
    for (int i = 2; i < argc; ++i) {
        // The match is exact and case-sensitive, against the folder name in the style's screen
        // data.
        const auto named = std::find_if(all.begin(), all.end(), [&](boardgeo::TBoardStyle s) {
            return std::strcmp(argv[i], boardgeo::Screen(s).folder) == 0;
        });
        if (named == all.end()) {
            std::fprintf(stderr, "style-art: unknown style %s\n", argv[i]);
            return 2;
        }
        styles.push_back(*named);
    }
    if (styles.empty())
        styles = all;
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "style-art: TTF_Init: %s\n", TTF_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    int result = 0;
    // A failed style sets the result to 1 but does not stop the styles after it.
    for (boardgeo::TBoardStyle style : styles)
        if (styleart::WriteStyle(style, argv[1]) != 0)
            result = 1;
    // Fonts have to be closed while SDL_ttf is still running, hence before TTF_Quit.
    styleart::CloseFonts();
    IMG_Quit();
    TTF_Quit();
    return result;
}
