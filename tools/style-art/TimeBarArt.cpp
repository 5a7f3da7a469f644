#include "TimeBarArt.h"

namespace styleart {

namespace {

// Where the KORVA panel cuts the bar from its board pictures.
constexpr SDL_Rect kKorvaBar{0, 369, 1920, 11};

} // namespace

void PaintTimeBarStrip(SDL_Surface* table, boardgeo::TBoardStyle style, TLook look)
{
    if (table == nullptr || style != boardgeo::STYLE_KORVA || look == LOOK_WIN)
        return;
    const bool full = look == LOOK_NORMAL;
    SDL_Rect r = kKorvaBar;
    SDL_FillRect(table, &r, full ? SDL_MapRGB(table->format, 242, 196, 58) : SDL_MapRGB(table->format, 18, 28, 22));
    // A light edge on top of the full bar and a dark one under the empty
    // bar keep the two apart on any screen.
    r.h = 2;
    SDL_FillRect(table, &r, full ? SDL_MapRGB(table->format, 255, 236, 150) : SDL_MapRGB(table->format, 6, 10, 8));
}

} // namespace styleart
