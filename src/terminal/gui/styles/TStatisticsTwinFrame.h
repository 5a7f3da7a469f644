#pragma once
// The statistics window of the styles KORVA and NARO2, built from a table
// of places (the two styles differ in where things stand and in fonts).
// Standard layout: the wheel with its frequency circle, the history column,
// the hot and cold rows and the shares, one window placed where the style's
// picture has it. Kiosk layout: hot and cold rows over a scrollable grid of
// past numbers with their game ids.
#include <string>

#include "terminal/gui/styles/TStatisticsFrame.h"

struct TFramePoint {
    int x, y;
};

struct TFrameRect {
    int x, y, w, h;
};

// Where a style's pictures put the two layouts; the rest of both stands in
// the frame's code.
struct TStatisticsTwinGeometry {
    // Standard layout: the same window in every style, its corner where the
    // style's window picture has it.
    TFramePoint window;
    int historyBottom;            // the history column ends this far above the frame's bottom
    int rowHeight;                // of the hot and cold rows
    const char* historyFont;
    const char* rowFont;
    bool valuesOwnFont;           // else the captions' font
    bool sideStrips;              // the areas left and right of the window close it
    // Kiosk layout.
    TFramePoint kioskHot, kioskCold;  // a title, its row right under it
    bool kioskColdFromRight;      // cold x counts back from the frame's right edge
    TFrameRect kioskHistory;      // w: the frame's width less this; its title shares x and w
    int kioskHistoryTitleY;
    const char* kioskTiles[3];    // black, red, green
    int kioskGapHeight, kioskTextShiftX, kioskTagShiftX, kioskTagShiftY, kioskDataFontSize;
    int fadeX, fadeW, fadeTopY, fadeBottomY;
    bool fadeButtonsScroll;       // "btnSwipeUp" and "btnSwipeDown", else pictures only
    TFramePoint kioskClose;
};

class TStatisticsTwinFrame : public TStatisticsFrame {
public:
    TStatisticsTwinFrame(gcn::Container* parent, const std::string& imageDir, int x, int y, int w, int h,
                         int lastNumbersCount, const TStatisticsTwinGeometry& geometry);

    // Captions the statistics title, then the base's show.
    int Show() override;

    // The statistics title of the standard layout; null in the kiosk layout.
    TStyleLabel* mpStatsLabel = nullptr;

private:
    void BuildStandard(const TStatisticsTwinGeometry& g, int w, int h);
    void BuildKiosk(const TStatisticsTwinGeometry& g, int w, int h);
    // A hot or cold row: 8 numbers, the "_empty" balls in both sizes.
    TStyleNumberBlock* AddHotColdRow(const TFrameRect& r, const char* font);
    // A title over its row, the standard layout's or the kiosk's.
    TStyleLabel* AddHotColdTitle(int messageId, const std::string& defaultText, const TFrameRect& r,
                                 const gcn::Color& colour, unsigned int alignment);
    // A button with no look of its own but a picture in every state.
    TStyleButton2* AddPictureButton(const std::string& id, const TFrameRect& r, const std::string& picture,
                                    bool asDisabled);
};
