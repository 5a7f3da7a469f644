#include "terminal/gui/styles/NARO2/TStatisticsFrame_NARO2.h"

const TStatisticsTwinGeometry kNaro2Statistics = {
    {0, 0}, 120, 54,                        // window corner, history bottom, row height
    "AppFont.ttf", "AppFont.ttf",           // history, rows
    false, false,                           // share values in the captions' font, no side strips
    {70, 30}, {755, 30}, false,             // kiosk hot, cold
    {70, 240, 140, 625}, 181,               // kiosk history, its title's y
    {"BlkNum_empty.png", "RedNum_empty.png", "GrnNum_empty.png"},
    20, 0, 27, 50, 14,                      // grid gap, text and tag shifts, data font
    55, 1170, 175, 846, false,              // fade pictures only
    {394, 940},                             // kiosk close
};

TStatisticsFrame_NARO2::TStatisticsFrame_NARO2(gcn::Container* parent, const std::string& imageDir, int x, int y,
                                               int w, int h, int lastNumbersCount)
    : TStatisticsTwinFrame(parent, imageDir, x, y, w, h, lastNumbersCount, kNaro2Statistics)
{
}
