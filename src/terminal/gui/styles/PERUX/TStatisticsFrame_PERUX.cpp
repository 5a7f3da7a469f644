#include "terminal/gui/styles/PERUX/TStatisticsFrame_PERUX.h"

namespace {

// The window (1185 x 662 at 46, 226 of the 1280 wide screen) holds the
// history's balls (36 pixels) side by side and row under row, the chart in
// its middle and the hot and cold tiles (40 pixels) in two rows of five on
// the right; it closes through the player panel.
const TStatisticsPlainGeometry kPerux = {
    {14, 10, 291, 97, 303,    // the 1024 wide screen
     {41, 26, 97, 445, 3, "AppFont.ttf", 20},
     {660, 75, 212, 82, 2, "AppFont.ttf", 20},
     {660, 165, 212, 82, 2, "AppFont.ttf", 20},
     31, 0, 0, 0, 0},
    {14, 10, 420, 330, 440,   // the others
     {30, 50, 176, 590, 4, "AppFont.ttf", 20},
     {920, 110, 212, 82, 2, "AppFont.ttf", 20},
     {920, 260, 212, 82, 2, "AppFont.ttf", 20},
     57, 0, 0, 0, 0},
    10, 2, 1,                 // history
    false, 10, 2,             // hot and cold
    gcn::Color(255, 255, 173, 255),
};

} // namespace

TStatisticsFrame_PERUX::TStatisticsFrame_PERUX(gcn::Container* parent, const std::string& imageDir, int x, int y,
                                               int w, int h, int lastNumbersCount)
    : TStatisticsPlainFrame(parent, imageDir, x, y, w, h, lastNumbersCount, kPerux)
{
}
