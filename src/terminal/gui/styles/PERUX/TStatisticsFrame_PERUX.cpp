#include "terminal/gui/styles/PERUX/TStatisticsFrame_PERUX.h"

namespace {

const TStatisticsPlainGeometry kPerux = {
    {291, 97, 303,            // the 1024 wide screen
     {41, 26, 97, 445, 3, "AppFont.ttf", 27},
     {660, 75, 212, 44, 1, "AppFont.ttf", 27},
     {660, 122, 212, 44, 1, "AppFont.ttf", 27}},
    "AppFont.ttf",            // the history on the others
    13, -15, 2, 73,           // history
    false, 10, 2,             // hot and cold
    gcn::Color(255, 255, 173, 255),
    false,                    // closes through the player panel
};

} // namespace

TStatisticsFrame_PERUX::TStatisticsFrame_PERUX(gcn::Container* parent, const std::string& imageDir, int x, int y,
                                               int w, int h, int lastNumbersCount)
    : TStatisticsPlainFrame(parent, imageDir, x, y, w, h, lastNumbersCount, kPerux)
{
}
