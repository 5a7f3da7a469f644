#pragma once
// The TRIVEXA statistics window: the last win number, a three-row history,
// the hot and cold numbers, the frequency circle and the shares, framed by
// four invisible strips that close it.
#include "terminal/gui/styles/TStatisticsFrame.h"

class TStatisticsFrame_TRIVEXA : public TStatisticsFrame {
public:
    TStatisticsFrame_TRIVEXA(gcn::Container* parent, const std::string& imageDir, int x, int y, int w, int h,
                             int lastNumbersCount);
};
