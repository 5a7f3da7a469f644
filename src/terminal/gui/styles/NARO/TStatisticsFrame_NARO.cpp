#include "terminal/gui/styles/NARO/TStatisticsFrame_NARO.h"

namespace {

// The history's balls (32 pixels) side by side and row under row, thirteen
// rows under the newest one; the hot and cold tiles (40 pixels) apart in
// their three rows; the exit button under them.
const TStatisticsPlainGeometry kNaro = {
    {335, 212, 356,           // the 1024 wide screen
     {37, 44, 181, 484, 5, "AppFontNoBld.ttf", 17},
     {788, 40, 215, 128, 5, "AppFontNoBld.ttf", 22},
     {788, 200, 215, 128, 5, "AppFontNoBld.ttf", 22},
     66, 813, 470, 154, 75},
    {391, 130, 400,           // the others
     {57, 40, 127, 592, 4, "AppFontNoBld.ttf", 17},
     {910, 112, 240, 44, 1, "AppFont.ttf", 22},
     {910, 165, 240, 44, 1, "AppFont.ttf", 22},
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
