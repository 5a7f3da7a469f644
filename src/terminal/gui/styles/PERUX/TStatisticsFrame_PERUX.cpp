#include "terminal/gui/styles/PERUX/TStatisticsFrame_PERUX.h"

namespace {

const TStatisticsPlainGeometry kPerux = {
    {291, 97, 303,
     {41, 26, 97, 445, 3, "AppFont.ttf", 27},
     {660, 75, 212, 44, 1, "AppFont.ttf", 27},
     {660, 122, 212, 44, 1, "AppFont.ttf", 27}},
    {391, 130, 400,
     {57, 40, 127, 592, 4, "AppFont.ttf", 27},
     {910, 112, 240, 44, 1, "AppFont.ttf", 27},
     {910, 165, 240, 44, 1, "AppFont.ttf", 27}},
    0,                        // the chart follows the wheel, 00 included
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
