#include "terminal/gui/styles/KORVA/TStatisticsFrame_KORVA.h"

const TStatisticsTwinGeometry kKorvaStatistics = {
    {320, 28}, 160, 53,                     // window corner, history bottom, row height
    "BalanceFont.ttf", "BalanceFont.ttf",   // history, rows
    true, true,                             // share values in their own font, side strips
    {100, 40}, {550, 40}, true,             // kiosk hot, cold from the right
    {100, 250, 200, 675}, 130,              // kiosk history, its title's y
    {"BlkNum_data.png", "RedNum_data.png", "GrnNum_data.png"},
    2, -54, 159, 15, 22,                    // grid gap, text and tag shifts, data font
    92, 1735, 185, 905, true,               // fade pictures that scroll
    {714, 999},                             // kiosk close
};

TStatisticsFrame_KORVA::TStatisticsFrame_KORVA(gcn::Container* parent, const std::string& imageDir, int x, int y,
                                               int w, int h, int lastNumbersCount)
    : TStatisticsTwinFrame(parent, imageDir, x, y, w, h, lastNumbersCount, kKorvaStatistics)
{
    ReloadAllData();
}

void TStatisticsFrame_KORVA::ReloadAllData()
{
    ClearAll();
    Read(true, true, false, true);
}
