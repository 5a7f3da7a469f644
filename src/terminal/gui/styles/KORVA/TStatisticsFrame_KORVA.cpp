#include "terminal/gui/styles/KORVA/TStatisticsFrame_KORVA.h"

const TStatisticsTwinGeometry kKorvaStatistics = {
    680, 688, 560,                                      // notice
    {682, 112, 557, 557},                               // wheel
    {782, 212, 356, 356},                               // circle
    {391, 63, 218, 45},                                 // history title
    {391, 108, 218, 160}, "BalanceFont.ttf",            // history
    {735, 723, 450, 54}, {735, 768, 450, 53},           // hot
    {735, 848, 450, 54}, {735, 893, 450, 53},           // cold
    "BalanceFont.ttf",
    {1295, 138, 253, 54},                               // statistics title
    1310, 1410, 253, true,                              // shares
    {1295, 803, 250, 75},                               // exit
    true,                                               // side strips
    {100, 40, 450, 54}, {100, 94, 450, 42},             // kiosk hot
    {550, 40, 450, 54}, {550, 94, 450, 42}, true,       // kiosk cold, from the right
    {100, 250, 200, 675},                               // kiosk history
    {"BlkNum_data.png", "RedNum_data.png", "GrnNum_data.png"},
    2, -54, 159, 15, 22,
    {92, 185, 1735, 80}, {92, 905, 1735, 80}, true,     // fade pictures scroll
    {100, 130, 200, 45},                                // kiosk history title
    {714, 999, 492, 74},                                // kiosk close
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
