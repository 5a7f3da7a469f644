#pragma once
// The NARO2 statistics window; its player panel fills it right after
// creating it.
#include "terminal/gui/styles/TStatisticsTwinFrame.h"

class TStatisticsFrame_NARO2 : public TStatisticsTwinFrame {
public:
    TStatisticsFrame_NARO2(gcn::Container* parent, const std::string& imageDir, int x, int y, int w, int h,
                           int lastNumbersCount);
};
