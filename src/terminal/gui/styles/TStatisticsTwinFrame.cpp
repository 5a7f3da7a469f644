/*
 * Builds a statistics window in one of two layouts, chosen once in the constructor from the
 * client's kiosk flag. Both builders fill the same base pointers for the hot, cold and history
 * blocks, their titles and the close button. The standard layout shifts fixed places by the
 * style's window corner; the kiosk layout takes most places straight from the geometry table.
 * mpStatsLabel is set by the standard build alone, and Show reads it to tell whether there is a
 * title to caption.
 */
#include "terminal/gui/styles/TStatisticsTwinFrame.h"

#include "MyUtilsUTF8.h"
#include "TApplication.h"
#include "terminal/round/TRouletteClient.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleButton2.h"
#include "terminal/gui/comp/TStyleCircleBar.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleNumberBlock.h"

namespace {

const gcn::Color kWhite(255, 255, 255, 255);
const gcn::Color kGold(205, 165, 0, 255);
// Light enough to read on the window's dark green.
const gcn::Color kHotRed(245, 90, 90, 255);
const gcn::Color kColdBlue(41, 171, 226, 255);

// The standard window's places from its corner.
const TFramePoint kNotice{360, 660};
const int kNoticeW = 560;
// Wheel and circle share a centre to within half a pixel: 362 + 557 / 2 is 640.5 and 462 + 356 / 2
// is 640 across, 362.5 and 362 down. Move one and the other has to follow.
const TFrameRect kWheel{362, 84, 557, 557};
const TFrameRect kCircle{462, 184, 356, 356};
const TFrameRect kHistoryTitle{71, 35, 218, 45};
// Starts where the title ends: 35 + 45 is 80.
const TFramePoint kHistory{71, 80};   // as wide as its title
const TFrameRect kHotTitle{415, 695, 450, 54};
const TFrameRect kColdTitle{415, 820, 450, 54};
// Less than the title's height of 54, so the row's top overlaps the title's rectangle by 9 pixels:
// the hot row starts at 695 + 45, which is 740.
const int kRowBelowTitle = 45;
const TFrameRect kStatsTitle{975, 110, 253, 54};
const TFramePoint kShareCaption{990, 225};
const int kShareValueX = 1090;
const TFrameRect kExit{975, 775, 250, 75};
const int kSideStripWidth = 360;

// The kiosk layout's sizes.
const int kKioskTitleW = 450;
const int kKioskTitleH = 54;
const int kKioskRowH = 42;
const int kKioskHistoryTitleH = 45;
const int kFadeH = 80;
const int kKioskCloseW = 492;
const int kKioskCloseH = 74;

// Works on its own copy, so the constants stay as they are; {975, 775, 250, 75} moved by {10, 20}
// gives {985, 795, 250, 75}.
TFrameRect Moved(TFrameRect r, TFramePoint by)
{
    r.x += by.x;
    r.y += by.y;
    return r;
}

// A null client and one of another class both fail the cast and count as no kiosk, which leads to
// the standard layout.
bool KioskMode()
{
    auto* client = dynamic_cast<TRouletteClient*>(TPanelBase::pClient);
    return client != nullptr && client->mKioskMode;
}

} // namespace

TStatisticsTwinFrame::TStatisticsTwinFrame(gcn::Container* parent, const std::string& imageDir, int x, int y, int w,
                                           int h, int lastNumbersCount, const TStatisticsTwinGeometry& geometry)
    : TStatisticsFrame(parent, imageDir, x, y, w, h, lastNumbersCount)
{
    if (KioskMode())
        BuildKiosk(geometry, w, h);
    else
        BuildStandard(geometry, w, h);
}

// The caption is fetched anew at each show, so the title does not depend on the text read at build
// time. In the kiosk layout the pointer is null and just the base's show runs.
int TStatisticsTwinFrame::Show()
{
    if (mpStatsLabel != nullptr)
        mpStatsLabel->setCaption(Upper(1556, "Statistics"), 0);
    return TStatisticsFrame::Show();
}

// Shared by both layouts, which differ in place, height and font; the rest, one horizontal row of
// 8 numbers with equal gaps, is fixed here.
TStyleNumberBlock* TStatisticsTwinFrame::AddHotColdRow(const TFrameRect& r, const char* font)
{
    TStyleNumberBlock* block = AddBlock(r.x, r.y, r.w, r.h, 1, OwnFont(font, 27));
    block->FirstGapWidth = 4;
    block->NormalGapWidth = 4;
    block->NumbersToDraw = 8;
    SetTiles(block, "BlkNumL_empty.png", "RedNumL_empty.png", "GrnNumL_empty.png", true);
    block->SetVertical(false);
    return block;
}

// One cached picture is set for all four states, so pressing or disabling the button changes
// nothing on screen. asDisabled alters just the order of the first two calls.
TStyleButton2* TStatisticsTwinFrame::AddPictureButton(const std::string& id, const TFrameRect& r,
                                                      const std::string& picture, bool asDisabled)
{
    TStyleButton2* button = AddButton(id, "", r.x, r.y, r.w, r.h, nullptr, "", kWhite);
    gcn::Image* image = CachedImage(picture);
    if (asDisabled) {
        button->setDisabledImage(image);
        button->setDownImage(image);
    } else {
        button->setDownImage(image);
        button->setDisabledImage(image);
    }
    button->setHighImage(image);
    button->setNormalImage(image);
    return button;
}

TStyleLabel* TStatisticsTwinFrame::AddHotColdTitle(int messageId, const std::string& defaultText,
                                                   const TFrameRect& r, const gcn::Color& colour,
                                                   unsigned int alignment)
{
    return AddTitle(Upper(messageId, defaultText), r.x, r.y, r.w, r.h, colour, alignment,
                    OwnFont("AppFontBold.ttf", 28), true);
}

void TStatisticsTwinFrame::BuildStandard(const TStatisticsTwinGeometry& g, int w, int h)
{
    // Added to the fixed places below: with a corner of {100, 50} the notice at {360, 660} lands
    // at {460, 710}. The history's height and the side strips come from the frame's size instead.
    const TFramePoint at = g.window;
    LoadBackground("StatisticsWindow.png");
    PlaceNotice(kNotice.x + at.x, kNotice.y + at.y, kNoticeW);

    const bool dz = DoubleZero();
    // Made before the circle bar, since children draw in the order they were added and the chart
    // has to appear on top of the wheel picture.
    TStyleButton2* wheel =
        AddPictureButton("btnRepeat", Moved(kWheel, at), dz ? "/00_StatisticsWheel.png" : "/StatisticsWheel.png", false);
    // A picture only: nothing enables it, and a touch on it is no press.
    wheel->setEnabled(false);
    // The qualified call goes past any setEnabled of the button class and clears the plain
    // widget's flag too.
    wheel->gcn::Widget::setEnabled(false);

    const TFrameRect circle = Moved(kCircle, at);
    pInnerCircleBar = new TStyleCircleBar(this, circle.x, circle.y, circle.w, circle.h, DoubleZero() ? 1 : 0, pFont);
    pInnerCircleBar->SetMemorySize(LastNumbersCount);

    gcn::Font* titleFont = OwnFont("AppFontBold.ttf", 28);
    const TFrameRect historyTitle = Moved(kHistoryTitle, at);
    pHistoryLabel = AddTitle(Upper(1549, "History"), historyTitle.x, historyTitle.y, historyTitle.w, historyTitle.h,
                             kGold, gcn::Graphics::CENTER, titleFont, true);
    pInnerNumberBar = AddBlock(kHistory.x + at.x, kHistory.y + at.y, historyTitle.w, h - g.historyBottom, 4,
                               OwnFont(g.historyFont, 27));
    SetTiles(pInnerNumberBar, "BlkNumL_empty.png", "RedNumL_empty.png", "GrnNumL_empty.png", true);
    pInnerNumberBar->FirstGapWidth = 10;
    pInnerNumberBar->NormalGapWidth = 2;
    pInnerNumberBar->SetVertical(true);
    pInnerNumberBar->NumbersToDraw = 61;

    // Index 0 is hot and 1 cold throughout; the double pointers let one loop fill the base's
    // members.
    TStyleNumberBlock** rows[] = {&pHotNumberBar, &pColdNumberBar};
    TStyleLabel** titles[] = {&pHotNumbersLabel, &pColdNumbersLabel};
    const TFrameRect places[] = {kHotTitle, kColdTitle};
    for (int k = 0; k < 2; ++k) {
        const TFrameRect title = Moved(places[k], at);
        *titles[k] = k == 0 ? AddHotColdTitle(1729, "Hot Numbers", title, kHotRed, gcn::Graphics::LEFT)
                            : AddHotColdTitle(1730, "Cold Numbers", title, kColdBlue, gcn::Graphics::RIGHT);
        *rows[k] = AddHotColdRow({title.x, title.y + kRowBelowTitle, title.w, g.rowHeight}, g.rowFont);
    }

    const TFrameRect statsTitle = Moved(kStatsTitle, at);
    mpStatsLabel = AddTitle(Upper(1556, "Statistics"), statsTitle.x, statsTitle.y, statsTitle.w, statsTitle.h, kGold,
                            gcn::Graphics::CENTER, OwnFont("AppFontBold.ttf", 28), true);
    gcn::Font* captionFont = OwnFont("AppFontBold.ttf", 20);
    AddShareLabels(kShareCaption.x + at.x, kShareValueX + at.x, kShareCaption.y + at.y, 50, captionFont,
                   g.valuesOwnFont ? OwnFont("BalanceFont.ttf", 20) : captionFont);

    const TFrameRect exit = Moved(kExit, at);
    pBtnStatisticsClose =
        AddButton("btnCloseStatistics", Text(608, "Exit"), exit.x, exit.y, exit.w, exit.h, pPanelBigButtons, "", kWhite);
    pBtnStatisticsClose->setBorderSize(0);
    if (gcn::Font* font = OwnFont("AppFontBold.ttf", 28))
        pBtnStatisticsClose->setFont(font);
    ClearLooks(pBtnStatisticsClose);

    // For a frame 1920 wide the strips cover 0 to 360 and 1560 to 1920, leaving 1200 between them.
    if (g.sideStrips) {
        AddCloseStrip(0, 0, kSideStripWidth, h, "");
        AddCloseStrip(w - kSideStripWidth, 0, kSideStripWidth, h, "");
    }
}

void TStatisticsTwinFrame::BuildKiosk(const TStatisticsTwinGeometry& g, int w, int h)
{
    mpStatsLabel = nullptr;
    LoadBackground("StatisticsWindow2.png");
    PlaceNotice(0, 5, w);

    // For a frame 1280 wide and a table x of 500, counting from the right puts the title at 780;
    // otherwise x is taken as it stands.
    const TFramePoint cold{g.kioskColdFromRight ? w - g.kioskCold.x : g.kioskCold.x, g.kioskCold.y};
    TStyleNumberBlock** rows[] = {&pHotNumberBar, &pColdNumberBar};
    TStyleLabel** titles[] = {&pHotNumbersLabel, &pColdNumbersLabel};
    const TFramePoint places[] = {g.kioskHot, cold};
    for (int k = 0; k < 2; ++k) {
        const TFrameRect title{places[k].x, places[k].y, kKioskTitleW, kKioskTitleH};
        *titles[k] = k == 0 ? AddHotColdTitle(1729, "Hot Numbers", title, kHotRed, gcn::Graphics::LEFT)
                            : AddHotColdTitle(1730, "Cold Numbers", title, kColdBlue, gcn::Graphics::RIGHT);
        *rows[k] = AddHotColdRow({title.x, title.y + kKioskTitleH, kKioskTitleW, kKioskRowH}, "BalanceFont.ttf");
    }

    // Here r.w is a margin, not a width: a frame of 1080 and an r.w of 100 make block and title
    // 980 wide.
    const TFrameRect& r = g.kioskHistory;
    pInnerNumberBar = AddBlock(r.x, r.y, w - r.w, r.h, 10, OwnFont("BalanceFont.ttf", 27));
    SetTiles(pInnerNumberBar, g.kioskTiles[0], g.kioskTiles[1], g.kioskTiles[2], false);
    pInnerNumberBar->NormalGapWidth = 10;
    pInnerNumberBar->NormalGapHeight = g.kioskGapHeight;
    pInnerNumberBar->TextShiftX = g.kioskTextShiftX;
    pInnerNumberBar->SetVertical(true);
    pInnerNumberBar->NumbersToDraw = 500;
    pInnerNumberBar->ShowData = true;
    pInnerNumberBar->TagShiftX = g.kioskTagShiftX;
    pInnerNumberBar->TagShiftY = g.kioskTagShiftY;
    pInnerNumberBar->SetDataFont(OwnFont("BalanceFont.ttf", g.kioskDataFontSize));
    // It takes swipe gestures and shows where it stands.
    pInnerNumberBar->setFocusable(true);

    TStyleButton2* up = AddPictureButton(g.fadeButtonsScroll ? "btnSwipeUp" : "", {g.fadeX, g.fadeTopY, g.fadeW, kFadeH},
                                         "/StatisticsWindow_fadeTop.png", true);
    TStyleButton2* down = AddPictureButton(g.fadeButtonsScroll ? "btnSwipeDown" : "",
                                           {g.fadeX, g.fadeBottomY, g.fadeW, kFadeH},
                                           "/StatisticsWindow_fadeBottom.png", true);
    // Without scrolling the buttons carry an empty id, and disabled they remain pure pictures; the
    // disabled state has the same picture, so they look no different.
    if (!g.fadeButtonsScroll) {
        up->setEnabled(false);
        down->setEnabled(false);
    }

    pHistoryLabel = AddTitle(Upper(1549, "History"), r.x, g.kioskHistoryTitleY, w - r.w, kKioskHistoryTitleH, kGold,
                             gcn::Graphics::CENTER, OwnFont("AppFontBold.ttf", 28), true);
    pBtnStatisticsClose = AddButton("btnCloseStatistics", "Close", g.kioskClose.x, g.kioskClose.y, kKioskCloseW,
                                    kKioskCloseH, nullptr, "", kWhite);
    if (gcn::Font* font = OwnFont("AppFontBold.ttf", 22))
        pBtnStatisticsClose->setFont(font);
    ClearLooks(pBtnStatisticsClose);
    (void)h;
}
