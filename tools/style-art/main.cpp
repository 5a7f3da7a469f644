// style-art: paints the board pictures, chips, markers and fonts of the
// KORVA, ZELK and FYO styles into <output-root>/<style>/<skin>/, the folder
// layout the station's working folder has.
//
//   style-art <output-root> [KORVA|ZELK|FYO ...]     (all three by default)
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "StyleArt.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s <output-root> [KORVA|ZELK|FYO ...]\n", argv[0]);
        return 2;
    }
    std::vector<boardgeo::TBoardStyle> styles;
    for (int i = 2; i < argc; ++i) {
        if (std::strcmp(argv[i], "KORVA") == 0)
            styles.push_back(boardgeo::STYLE_KORVA);
        else if (std::strcmp(argv[i], "ZELK") == 0)
            styles.push_back(boardgeo::STYLE_ZELK);
        else if (std::strcmp(argv[i], "FYO") == 0)
            styles.push_back(boardgeo::STYLE_FYO);
        else {
            std::fprintf(stderr, "style-art: unknown style %s\n", argv[i]);
            return 2;
        }
    }
    if (styles.empty())
        styles = {boardgeo::STYLE_KORVA, boardgeo::STYLE_ZELK, boardgeo::STYLE_FYO};
    if (TTF_Init() != 0) {
        std::fprintf(stderr, "style-art: TTF_Init: %s\n", TTF_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    int result = 0;
    for (boardgeo::TBoardStyle style : styles)
        if (styleart::WriteStyle(style, argv[1]) != 0)
            result = 1;
    styleart::CloseFonts();
    IMG_Quit();
    TTF_Quit();
    return result;
}
