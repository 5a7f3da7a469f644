#pragma once
// The statistics window of the styles KORVA and NARO2, built from a table
// of places (the two styles differ only in where things stand). Standard
// layout: the wheel with its frequency circle, the history column, the hot
// and cold rows and the shares. Kiosk layout: hot and cold rows over a
// scrollable grid of past numbers with their game ids.
#include <string>

#include "terminal/gui/styles/TStatisticsFrame.h"

struct TFrameRect {
    int x, y, w, h;
};

struct TStatisticsTwinGeometry {
    // Standard layout.
    int noticeX, noticeY, noticeW;
    TFrameRect wheel;
    TFrameRect circle;
    TFrameRect historyTitle;
    TFrameRect history;           // h: the frame's height less this
    const char* historyFont;
    TFrameRect hotTitle, hotBlock, coldTitle, coldBlock;
    const char* blockFont;
    TFrameRect statsTitle;
    int captionX, valueX, shareY0;
    bool valuesOwnFont;           // else the captions' font
    TFrameRect exitButton;
    bool sideStrips;
    // Kiosk layout.
    TFrameRect kioskHotTitle, kioskHotBlock;
    TFrameRect kioskColdTitle, kioskColdBlock;
    bool kioskColdFromRight;      // cold x counts back from the frame's right edge
    TFrameRect kioskHistory;      // w, h: the frame's size less these
    const char* kioskTiles[3];    // black, red, green
    int kioskGapHeight, kioskTextShiftX, kioskTagShiftX, kioskTagShiftY, kioskDataFontSize;
    TFrameRect fadeTop, fadeBottom;
    bool fadeButtonsScroll;       // "btnSwipeUp" and "btnSwipeDown", else pictures only
    TFrameRect kioskHistoryTitle; // w: the frame's width less this
    TFrameRect kioskClose;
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
    // A button with no look of its own but a picture in every state.
    TStyleButton2* AddPictureButton(const std::string& id, const TFrameRect& r, const std::string& picture,
                                    bool asDisabled);
};
