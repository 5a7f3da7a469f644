// Paints the player panels' pictures and fonts (KORVA, ZELK, FYO, NARO, NARO2,
// PERUX, UDN, TRIVEXA), and the video, into a style folder:
//   panel-art <output-root>    writes <output-root>/KORVA/OEM_SKIN1/,
//                              ZELK/SKIN1/, FYO/OEM_SKIN2/, NARO/OEM_SKIN2/,
//                              NARO2/OEM_SKIN2/, PERUX/OEM_SKIN2/, UDN/OEM_SKIN1/
//                              and TRIVEXA/OEM_SKIN1/
#include <SDL2/SDL.h>

#include <cstdio>
#include <string>

#include "PanelArt.h"
#include "support/TestVideo.h"

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "usage: panel-art <output-root>\n");
        return 2;
    }
    if (SDL_Init(0) != 0)
        return 1;
    const std::string folder = std::string(argv[1]) + "/KORVA/OEM_SKIN1";
    // The jackpot-win video behind the win texts: a short loop brightening
    // from dark, made with the encoder the tests make their clips with.
    TestVideoSpec win;
    win.width = 320;
    win.height = 180;
    win.frames = 50;
    const std::string root = argv[1];
    const bool ok = panelart::PaintKorvaPanel(folder) && panelart::PaintKorvaNumbers(folder) &&
                    MakeTestVideo(folder + "/JackpotWin.mp4", win) && panelart::PaintZelkStyle(root + "/ZELK/SKIN1") &&
                    panelart::PaintFyoStyle(root + "/FYO/OEM_SKIN2") &&
                    MakeTestVideo(root + "/FYO/OEM_SKIN2/JackpotWin.mp4", win) &&
                    panelart::PaintNaroPanel(root + "/NARO/OEM_SKIN2") &&
                    MakeTestVideo(root + "/NARO/OEM_SKIN2/JackpotWin.mp4", win) &&
                    panelart::PaintPeruxPanel(root + "/PERUX/OEM_SKIN2") &&
                    MakeTestVideo(root + "/PERUX/OEM_SKIN2/JackpotWin.mp4", win) &&
                    panelart::PaintNaro2Panel(root + "/NARO2/OEM_SKIN2") &&
                    panelart::PaintUdnPanel(root + "/UDN/OEM_SKIN1") &&
                    panelart::PaintTrivexaPanel(root + "/TRIVEXA/OEM_SKIN1") &&
                    MakeTestVideo(root + "/TRIVEXA/OEM_SKIN1/JackpotWin.mp4", win);
    SDL_Quit();
    return ok ? 0 : 1;
}
