/*
 * Adds only a constructor that hands TStatisticsPlainFrame a fixed geometry table; all other
 * behaviour is inherited.
 */
#pragma once
// The NARO statistics window.
#include "terminal/gui/styles/TStatisticsPlainFrame.h"

class TStatisticsFrame_NARO : public TStatisticsPlainFrame {
public:
    TStatisticsFrame_NARO(gcn::Container* parent, const std::string& imageDir, int x, int y, int w, int h,
                          int lastNumbersCount);
};
