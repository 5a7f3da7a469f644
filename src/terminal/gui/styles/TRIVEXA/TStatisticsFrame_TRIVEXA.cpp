/*
 * Builds the statistics window once, in its constructor: it loads the background, creates the
 * number displays and labels at fixed pixel places, and surrounds the window with touch strips
 * that close it. The widgets are kept in members inherited from TStatisticsFrame, and nothing here
 * fills them with results. The wheel type affects two things, the background picture and the
 * circle bar's zero argument. Places are written for one picture layout, so moving the
 * background's window means moving the widgets and the strips with it.
 */
#include "terminal/gui/styles/TRIVEXA/TStatisticsFrame_TRIVEXA.h"

#include "TApplication.h"
#include "terminal/gui/comp/SDLTrueTypeFont.h"
#include "terminal/gui/comp/TStyleCircleBar.h"
#include "terminal/gui/comp/TStyleLabel.h"
#include "terminal/gui/comp/TStyleNumberBar.h"
#include "terminal/gui/comp/TStyleNumberBlock.h"

namespace {

const gcn::Color kStatisticsText(242, 242, 242, 255);

} // namespace

TStatisticsFrame_TRIVEXA::TStatisticsFrame_TRIVEXA(gcn::Container* parent, const std::string& imageDir, int x,
                                                   int y, int w, int h, int lastNumbersCount)
    : TStatisticsFrame(parent, imageDir, x, y, w, h, lastNumbersCount)
{
    // Read once for both uses below, so the picture and the circle always agree on the wheel.
    const bool dz = DoubleZero();
    LoadBackground(dz ? "00_StatisticsWindow.png" : "StatisticsWindow.png");
    PlaceNotice(121, 930, 1041);

    pLastWinNumber = new TStyleNumberBar(this, 157, 133, 112, 112, OwnFont("AppFont.ttf", 72));
    pLastWinNumber->FirstGapWidth = 4;
    pLastWinNumber->NormalGapWidth = 4;
    // One ball only: the bar serves as a single large display of the latest number.
    pLastWinNumber->NumbersToDraw = 1;
    pLastWinNumber->TextColor = kStatisticsText;
    gcn::Image* blackL = CachedImage("statisticNumBlkLast.png");
    gcn::Image* redL = CachedImage("statisticNumRedLast.png");
    gcn::Image* greenL = CachedImage("statisticNumGrnLast.png");
    pLastWinNumber->SetBlkImageL(blackL);
    pLastWinNumber->SetRedImageL(redL);
    pLastWinNumber->SetGrnImageL(greenL);

    pInnerCircleBar = new TStyleCircleBar(this, 451, 422, 384, 384, dz ? 1 : 0, pFont);
    // The circle's memory follows LastNumbersCount, independently of the 66 balls the history
    // block can draw.
    pInnerCircleBar->SetMemorySize(LastNumbersCount);

    const gcn::Color gold(205, 165, 0, 255);
    pHistoryLabel = AddTitle(Upper(1549, "History"), 121, 72, 1041, 45, gold, gcn::Graphics::CENTER,
                             OwnFont("AppFontBold.ttf", 36), true);
    // Three rows of 22 balls (34 pixels, 4 apart) fill the history's place;
    // two digits of the bold 18-pixel font inside a ball.
    pInnerNumberBar = AddBlock(282, 135, 846, 109, 3, OwnFont("AppFontBold.ttf", 18));
    // 3 rows of 22. A row takes 4 + 22 * 34 + 21 * 4 = 836 of the 846 pixels, so a larger ball or
    // gap soon costs a column.
    pInnerNumberBar->NumbersToDraw = 66;
    pInnerNumberBar->NormalGapHeight = 2;
    // A red light enough to read on the window.
    pHotNumbersLabel = AddTitle(Upper(1729, "Hot Numbers"), 151, 245, 383, 54, gcn::Color(235, 70, 70, 255),
                                gcn::Graphics::CENTER, OwnFont("AppFontBold.ttf", 28), true);
    // Ten balls in a row each.
    pHotNumberBar = AddBlock(148, 304, 390, 34, 1, OwnFont("AppFontBold.ttf", 18));
    pColdNumbersLabel = AddTitle(Upper(1730, "Cold Numbers"), 749, 245, 383, 54, gcn::Color(0, 174, 239, 255),
                                 gcn::Graphics::CENTER, OwnFont("AppFontBold.ttf", 28), true);
    pColdNumberBar = AddBlock(757, 304, 390, 34, 1, OwnFont("AppFontBold.ttf", 18));
    for (TStyleNumberBlock* block : {pInnerNumberBar, pHotNumberBar, pColdNumberBar}) {
        block->TextColor = kStatisticsText;
        // For the ten-ball rows, 5 + 10 * 34 + 9 * 4 = 381 of 390 pixels.
        block->FirstGapWidth = block == pInnerNumberBar ? 4 : 5;
        block->NormalGapWidth = 4;
        block->SetVertical(false);
        // The hot block draws its leading number apart with the same balls.
        SetTiles(block, "statisticNumBlk.png", "statisticNumRed.png", "statisticNumGrn.png",
                 block == pHotNumberBar);
    }
    pHotNumberBar->NumbersToDraw = 10;
    pColdNumberBar->NumbersToDraw = 10;

    gcn::Font* shareFont = OwnFont("AppFontBold.ttf", 24);
    AddShareLabels(141, 245, 750, 50, shareFont, shareFont, 911, 1015);
    // Each share and its caption whole in its box, clear of the window's
    // frame: the captions grow to the left, the values to the right.
    for (TStyleLabel* caption : {plRedStatCaption, plGreenStatCaption, plBlackStatCaption, plOddStatCaption,
                                 plZeroStatCaption, plEvenStatCaption}) {
        // The shift is relative to where AddShareLabels put the captions, so this must follow that
        // call and run once.
        caption->setPosition(caption->getX() - 20, caption->getY() - 4);
        caption->setSize(120, 31);
    }
    for (TStyleLabel* value : {plRedStat, plGreenStat, plBlackStat, plOddStat, plZeroStat, plEvenStat}) {
        // Raised by the same 4 pixels as the captions, which keeps each pair on one line; x stays
        // as placed.
        value->setY(value->getY() - 4);
        value->setSize(120, 31);
    }

    // The four strips meet without overlapping around the rectangle x 121 to 1162, y 80 to 960,
    // leaving touches inside it alone. The right and bottom strips take what is left of the frame,
    // so w must exceed 1162 and h 960: at 1280 x 1024 they are 118 wide and 64 high.
    AddCloseStrip(0, 0, w, 80, "menu_back.wav");
    AddCloseStrip(0, 960, w, h - 960, "menu_back.wav");
    AddCloseStrip(0, 80, 121, 880, "menu_back.wav");
    AddCloseStrip(1162, 80, w - 1162, 880, "menu_back.wav");
}
