#include "terminal/gui/styles/NARO2/TStatisticsFrame_NARO2.h"

const TStatisticsTwinGeometry kNaro2Statistics = {
    360, 660, 560,                                      // notice
    {362, 84, 557, 557},                                // wheel
    {462, 184, 356, 356},                               // circle
    {71, 35, 218, 45},                                  // history title
    {71, 80, 218, 120}, "AppFont.ttf",                  // history
    {415, 695, 450, 54}, {415, 740, 450, 54},           // hot
    {415, 820, 450, 54}, {415, 865, 450, 54},           // cold
    "AppFont.ttf",
    {975, 110, 253, 54},                                // statistics title
    990, 1090, 225, false,                              // shares
    {975, 775, 250, 75},                                // exit
    false,                                              // no side strips
    {70, 30, 450, 54}, {70, 84, 450, 42},               // kiosk hot
    {755, 30, 450, 54}, {755, 84, 450, 42}, false,      // kiosk cold
    {70, 240, 140, 625},                                // kiosk history
    {"BlkNum_empty.png", "RedNum_empty.png", "GrnNum_empty.png"},
    20, 0, 27, 50, 14,
    {55, 175, 1170, 80}, {55, 846, 1170, 80}, false,    // fade pictures only
    {70, 181, 140, 45},                                 // kiosk history title
    {394, 940, 492, 74},                                // kiosk close
};

TStatisticsFrame_NARO2::TStatisticsFrame_NARO2(gcn::Container* parent, const std::string& imageDir, int x, int y,
                                               int w, int h, int lastNumbersCount)
    : TStatisticsTwinFrame(parent, imageDir, x, y, w, h, lastNumbersCount, kNaro2Statistics)
{
}
