#include "terminal/gui/styles/NARO/TStatisticsFrame_NARO.h"

namespace {

// The history's balls (32 pixels) side by side and row under row, thirteen
// rows under the newest one; the hot and cold tiles (40 pixels) apart in
// their three rows; the exit button under them, at their left edge (off
// the clear key the window lies over). The window fills the panel; its
// contents keep to the middle of the screen and right of the win-number
// column, which the panel keeps over the window.
const TStatisticsPlainGeometry kNaro = {
    {92, 117, 350, 212, 356,  // the 1024 wide screen
     {92, 151, 181, 484, 5, "AppFontNoBld.ttf", 17},
     {788, 147, 215, 128, 5, "AppFontNoBld.ttf", 22},
     {788, 307, 215, 128, 5, "AppFontNoBld.ttf", 22},
     66, 788, 577, 154, 75},
    {92, 117, 391, 130, 400,  // the others
     {92, 147, 127, 592, 4, "AppFontNoBld.ttf", 17},
     {910, 219, 240, 44, 1, "AppFont.ttf", 22},
     {910, 272, 240, 44, 1, "AppFont.ttf", 22},
     76, 0, 0, 0, 0},
    10, 2, 0,                 // history
    true, 11, 0,              // hot and cold
    gcn::Color(255, 255, 255, 255),
};

} // namespace

TStatisticsFrame_NARO::TStatisticsFrame_NARO(gcn::Container* parent, const std::string& imageDir, int x, int y,
                                             int w, int h, int lastNumbersCount)
    : TStatisticsPlainFrame(parent, imageDir, x, y, w, h, lastNumbersCount, kNaro)
{
}
