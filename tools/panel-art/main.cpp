// Paints the KORVA player panel's pictures and fonts into a style folder:
//   panel-art <output-root>    writes <output-root>/KORVA/OEM_SKIN1/
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "PanelArt.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: panel-art <output-root>\n");
        return 2;
    }
    if (SDL_Init(0) != 0)
        return 1;
    const std::string folder = std::string(argv[1]) + "/KORVA/OEM_SKIN1";
    const bool ok = panelart::PaintKorvaPanel(folder) && panelart::PaintKorvaNumbers(folder);
    SDL_Quit();
    return ok ? 0 : 1;
}
