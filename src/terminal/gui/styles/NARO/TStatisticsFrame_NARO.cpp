#include "terminal/gui/styles/NARO/TStatisticsFrame_NARO.h"

namespace {

const TStatisticsPlainGeometry kNaro = {
    {335, 212, 356,           // the 1024 wide screen
     {37, 36, 181, 490, 5, "AppFontNoBld.ttf", 22},
     {788, 5, 198, 128, 5, "AppFontNoBld.ttf", 22},
     {788, 409, 198, 128, 5, "AppFontNoBld.ttf", 22}},
    "AppFontNoBld.ttf",       // the history on the others
    10, -10, 0, 76,           // history
    true, 11, 0,              // hot and cold
    gcn::Color(255, 255, 255, 255),
    true,                     // close touch zone
};

} // namespace

TStatisticsFrame_NARO::TStatisticsFrame_NARO(gcn::Container* parent, const std::string& imageDir, int x, int y,
                                             int w, int h, int lastNumbersCount)
    : TStatisticsPlainFrame(parent, imageDir, x, y, w, h, lastNumbersCount, kNaro)
{
}
