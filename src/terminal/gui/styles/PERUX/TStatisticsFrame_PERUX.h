#pragma once
// The PERUX statistics window; it closes through its player panel.
#include "terminal/gui/styles/TStatisticsPlainFrame.h"

class TStatisticsFrame_PERUX : public TStatisticsPlainFrame {
public:
    TStatisticsFrame_PERUX(gcn::Container* parent, const std::string& imageDir, int x, int y, int w, int h,
                           int lastNumbersCount);
};
