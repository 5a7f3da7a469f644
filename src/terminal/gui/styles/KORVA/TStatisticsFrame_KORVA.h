#pragma once
// The KORVA statistics window; it loads its history and hot and cold
// numbers once when it is built.
#include "terminal/gui/styles/TStatisticsTwinFrame.h"

class TStatisticsFrame_KORVA : public TStatisticsTwinFrame {
public:
    TStatisticsFrame_KORVA(gcn::Container* parent, const std::string& imageDir, int x, int y, int w, int h,
                           int lastNumbersCount);

    // History with game ids, hot and cold numbers with their hits.
    void ReloadAllData();
};
