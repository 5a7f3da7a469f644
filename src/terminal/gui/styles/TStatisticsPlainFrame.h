#pragma once
// The statistics window of the styles PERUX and NARO: a window picture, the
// frequency circle, the history block and the hot and cold blocks, nothing
// else (no shares, no titles, no last number). The two styles differ in a
// table of places and settings.
#include <string>

#include "terminal/gui/styles/TStatisticsFrame.h"

struct TPlainBlockPlace {
    int x, y, w, h, rows;
    const char* font;
    int fontSize;
};

struct TPlainFrameScreen {
    int noticeX, noticeY;              // the notice's place, left of the hot and cold blocks
    int circleX, circleY, circleSize;  // the chart draws itself at screen places
    TPlainBlockPlace history, hot, cold;
    int historyNumbers;                // as many as the history block shows whole
    int closeX, closeY, closeW, closeH; // the close button; none when 0 wide
};

struct TStatisticsPlainGeometry {
    TPlainFrameScreen small;    // ScreenW 1024
    TPlainFrameScreen other;    // every other screen
    int historyFirstGap, historyNormalGap, historyTextShiftY;
    bool hotColdVertical;
    int hotColdNumbers, hotColdTextShiftY;
    gcn::Color textColour;
};

class TStatisticsPlainFrame : public TStatisticsFrame {
public:
    TStatisticsPlainFrame(gcn::Container* parent, const std::string& imageDir, int x, int y, int w, int h,
                          int lastNumbersCount, const TStatisticsPlainGeometry& geometry);

private:
    TStyleNumberBlock* AddPlacedBlock(const TPlainBlockPlace& place, const gcn::Color& colour);
};
